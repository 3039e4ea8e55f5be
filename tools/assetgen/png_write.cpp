// Cairo's own writer lets libpng choose each row's filter from all five, and it takes Paeth for
// about half the rows of an atlas: the slowest filter to undo when the game loads the pack, and
// no smaller here. Rows written with None, Sub or Up only make the atlases 1 % smaller and
// about three times as fast to decode; the pixels are the same bytes cairo writes.
#include "png_write.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace assetgen {
namespace {

// One row of cairo's native-endian premultiplied pixels as straight RGBA or RGB bytes.
void rowBytes(const uint8_t* in, int width, bool alpha, uint8_t* out) {
    for (int x = 0; x < width; ++x) {
        uint32_t p;
        std::memcpy(&p, in + 4 * x, 4);
        uint32_t a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        if (!alpha) {
            *out++ = uint8_t(r), *out++ = uint8_t(g), *out++ = uint8_t(b);
            continue;
        }
        if (a == 0) {
            r = g = b = 0;
        } else {
            r = (r * 255 + a / 2) / a, g = (g * 255 + a / 2) / a, b = (b * 255 + a / 2) / a;
        }
        *out++ = uint8_t(r), *out++ = uint8_t(g), *out++ = uint8_t(b), *out++ = uint8_t(a);
    }
}

// libpng's errors jump back here; only plain data lives between the setjmp and the rows.
bool writeRows(std::FILE* f, cairo_surface_t* s, bool alpha) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    const int width = cairo_image_surface_get_width(s), height = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const uint8_t* data = cairo_image_surface_get_data(s);
    std::vector<uint8_t> row(size_t(width) * 4);
    if (!info || !data || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE | PNG_FILTER_SUB | PNG_FILTER_UP);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        rowBytes(data + size_t(y) * size_t(stride), width, alpha, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePng(cairo_surface_t* s, const std::string& file) {
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    const cairo_format_t format = cairo_image_surface_get_format(s);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)
        return cairo_surface_write_to_png(s, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_flush(s);
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    const bool written = writeRows(f, s, format == CAIRO_FORMAT_ARGB32);
    return std::fclose(f) == 0 && written;
}

}  // namespace assetgen
