// PNG/JPEG decoding (sizes checked on the header first; PNG through libpng straight into the
// image, JPEG through SDL2_image) and PNG writing of lantern::Image through SDL2_image.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "lantern/image.h"
#include "lantern/log.h"
#include "render/image_header.h"
#include "render/png_decode.h"

namespace lantern {
namespace {

// Checked on the header before decoding. The largest texture the game ships is 2048 pixels a
// side; the caps allow four times that area, and a screenshot of the largest allowed screen,
// while keeping a tiny crafted file from asking for gigabytes.
constexpr uint32_t kMaxImageSide = 8192;
constexpr uint64_t kMaxImagePixels = 4096ull * 4096ull;

}  // namespace

Image decodeImage(const std::vector<uint8_t>& bytes, const std::string& whatForLog) {
    if (bytes.empty()) {
        logLine("image", "no data to decode: " + whatForLog);
        return {};
    }
    auto declared = declaredImageSize(bytes);
    if (!declared) {
        logLine("image", "not a PNG or JPEG image: " + whatForLog);
        return {};
    }
    if (declared->width > kMaxImageSide || declared->height > kMaxImageSide ||
        uint64_t(declared->width) * declared->height > kMaxImagePixels) {
        logLine("image", whatForLog + " declares " + std::to_string(declared->width) + "x" +
                             std::to_string(declared->height) + " pixels, more than allowed; not decoded");
        return {};
    }
    // The decoder of the format the header names, not a guess from the content.
    if (declared->format == DeclaredSize::Format::Png) {
        std::string error;
        Image out = decodePng(bytes, declared->width, declared->height, error);
        if (out.empty()) logLine("image", "cannot decode " + whatForLog + ": " + error);
        return out;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_LoadJPG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!loaded) {
        logLine("image", "cannot decode " + whatForLog + ": " + SDL_GetError());
        return {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        logLine("image", "cannot convert " + whatForLog + ": " + SDL_GetError());
        return {};
    }
    Image out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    const size_t rowBytes = size_t(out.width) * 4;
    for (int y = 0; y < out.height; ++y) {
        std::memcpy(&out.pixels[size_t(y) * rowBytes], src + size_t(y) * size_t(rgba->pitch), rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

bool savePng(const Image& image, const std::string& path) {
    if (image.empty()) {
        logLine("image", "refusing to save an empty image to " + path);
        return false;
    }
    // SDL only reads the buffer here; the cast is for its non-const signature.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logLine("image", std::string("cannot wrap pixels for ") + path + ": " + SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) logLine("image", "cannot write " + path + ": " + SDL_GetError());
    return ok;
}

}  // namespace lantern
