// Image pixel access and loading image files; the decoder and the PNG writer are the platform's
// (platform/sdl2_image_codec.cpp).
#include "lantern/image.h"

#include "lantern/files.h"
#include "lantern/log.h"

namespace lantern {

// Holds pixels as rows of four bytes each, in r, g, b, a order, and fills an image from a file
// through the decoder. A negative width or height becomes 0, which leaves no pixels. Reads outside
// the image give transparent black and writes there are dropped, so callers need not clip.
Image::Image(int w, int h, Color4B fill) : width(w > 0 ? w : 0), height(h > 0 ? h : 0) {
    pixels.resize(size_t(width) * size_t(height) * 4);  // zeroed: already the transparent default
    if (fill.r == 0 && fill.g == 0 && fill.b == 0 && fill.a == 0) return;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = fill.r;
        pixels[i + 1] = fill.g;
        pixels[i + 2] = fill.b;
        pixels[i + 3] = fill.a;
    }
}

Color4B Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // In an image 10 wide, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::set(int x, int y, Color4B c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

// A missing or unreadable file is logged and gives an empty image.
Image loadImageFile(const std::string& path) {
    std::string full = files::fullPath(path);
    if (full.empty()) {
        logLine("image", "file not found: " + path);
        return {};
    }
    auto bytes = files::readAll(full);
    if (!bytes) {
        logLine("image", "cannot read " + full);
        return {};
    }
    return decodeImage(*bytes, full);
}

}  // namespace lantern
