// A CPU-side RGBA8 pixel buffer (straight alpha, rows top to bottom) and PNG file I/O.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lantern/color.h"

namespace lantern {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes: r, g, b, a

    Image() = default;
    Image(int w, int h, Color4B fill = {0, 0, 0, 0});

    bool empty() const { return width <= 0 || height <= 0; }
    Color4B at(int x, int y) const;  // (0, 0) is the top-left pixel
    void set(int x, int y, Color4B c);
};

// Decodes PNG/JPEG bytes (SDL2_image); an empty image and a log line on failure.
Image decodeImage(const std::vector<uint8_t>& bytes, const std::string& whatForLog);
Image loadImageFile(const std::string& path);
bool savePng(const Image& image, const std::string& path);

}  // namespace lantern
