// libpng reports errors by longjmp: everything between setjmp and the rows being read is plain
// data, and the one owning object (the Image) lives in the caller, outside the jump.
#include "render/png_decode.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "render/png_fast.h"

namespace lantern {
namespace {

struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at;
    char error[160];
};

void readBytes(png_structp png, png_bytep out, png_size_t n) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    if (n > r->size - r->at) png_error(png, "truncated data");
    std::memcpy(out, r->data + r->at, n);
    r->at += n;
}

void onError(png_structp png, png_const_charp message) {
    auto* r = static_cast<Reader*>(png_get_error_ptr(png));
    std::snprintf(r->error, sizeof r->error, "%s", message);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// Fills rows (height pointers into the caller's buffer); false with r.error set on failure.
bool readInto(Reader& r, png_bytep* rows, uint32_t width, uint32_t height) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, onError, onWarning);
    if (!png) {
        std::snprintf(r.error, sizeof r.error, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_set_read_fn(png, &r, readBytes);
    png_read_info(png, info);
    if (png_get_image_width(png, info) != width || png_get_image_height(png, info) != height) {
        png_error(png, "size differs from the header read before");
    }
    const int colour = png_get_color_type(png, info);
    png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, tRNS to alpha
    png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);  // no effect where the file has alpha
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != png_size_t(width) * 4) png_error(png, "unexpected row layout");
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

Image decodePngLibpng(const std::vector<uint8_t>& bytes, uint32_t width, uint32_t height, std::string& error) {
    if (width == 0 || height == 0) {
        error = "the header declares no pixels";
        return {};
    }
    Image out{int(width), int(height)};
    std::vector<png_bytep> rows(height);
    for (uint32_t y = 0; y < height; ++y) rows[y] = &out.pixels[size_t(y) * width * 4];
    Reader r{bytes.data(), bytes.size(), 0, {}};
    if (!readInto(r, rows.data(), width, height)) {
        error = r.error;
        return {};
    }
    return out;
}

Image decodePng(const std::vector<uint8_t>& bytes, uint32_t width, uint32_t height, std::string& error) {
    if (width == 0 || height == 0) {
        error = "the header declares no pixels";
        return {};
    }
    // A file the fast path finds broken gets libpng's verdict too, which lets some damage pass
    // (data after the image, a missing end chunk): the fast path only ever speeds a decode up.
    Image out;
    if (decodePngFast(bytes, width, height, out, error) == FastPng::Decoded) return out;
    error.clear();
    return decodePngLibpng(bytes, width, height, error);
}

}  // namespace lantern
