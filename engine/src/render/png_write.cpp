// PNG writing of lantern::Image (RGBA8, every row as it is) through libpng. libpng reports errors
// by longjmp: the file and the row pointers are plain data owned outside the jump.
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "lantern/image.h"
#include "lantern/log.h"

namespace lantern {
namespace {

struct Writer {
    char error[160];
};

void onError(png_structp png, png_const_charp message) {
    auto* w = static_cast<Writer*>(png_get_error_ptr(png));
    std::snprintf(w->error, sizeof w->error, "%s", message);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// The image into an open file; false with w.error set on failure.
bool writeInto(std::FILE* file, Writer& w, const Image& image, png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &w, onError, onWarning);
    if (!png) {
        std::snprintf(w.error, sizeof w.error, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool savePng(const Image& image, const std::string& path) {
    if (image.empty()) {
        logLine("image", "refusing to save an empty image to " + path);
        return false;
    }
    std::vector<png_bytep> rows(size_t(image.height));
    // libpng only reads the rows here; the cast is for its non-const signature.
    auto* pixels = const_cast<uint8_t*>(image.pixels.data());
    for (size_t y = 0; y < rows.size(); ++y) rows[y] = pixels + y * size_t(image.width) * 4;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        logLine("image", "cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    Writer w{};
    bool ok = writeInto(file, w, image, rows.data());
    ok = (std::fclose(file) == 0) && ok;
    if (!ok) logLine("image", "cannot write " + path + ": " + (w.error[0] ? w.error : "the file could not be closed"));
    return ok;
}

}  // namespace lantern
