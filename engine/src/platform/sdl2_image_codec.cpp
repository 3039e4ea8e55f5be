// PNG/JPEG decoding (sizes checked on the header first; PNG through libpng straight into the
// image, JPEG through SDL2_image). The game ships no JPEG: SDL2_image, with the JPEG, TIFF and WebP
// libraries it brings, is opened by the first JPEG (the browser build links it).
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "lantern/image.h"
#include "lantern/log.h"
#include "render/image_header.h"
#include "render/png_decode.h"
#ifndef __EMSCRIPTEN__
#include "core/shared_library.h"
#endif

namespace lantern {
namespace {

// Checked on the header before decoding. The largest texture the game ships is 2048 pixels a
// side; the caps allow four times that area, and a screenshot of the largest allowed screen,
// while keeping a tiny crafted file from asking for gigabytes.
constexpr uint32_t kMaxImageSide = 8192;
constexpr uint64_t kMaxImagePixels = 4096ull * 4096ull;

using LoadJpg = decltype(&::IMG_LoadJPG_RW);

// SDL2_image's JPEG decoder; null (logged once) when SDL2_image cannot be loaded.
LoadJpg jpegDecoder() {
#ifdef __EMSCRIPTEN__
    return &::IMG_LoadJPG_RW;
#else
    static const LoadJpg decoder = [] {
        static const SharedLibrary library("libSDL2_image-2.0.so.0", "image", "JPEG pictures are not shown");
        LoadJpg found = nullptr;
        return library.find("IMG_LoadJPG_RW", found) ? found : nullptr;
    }();
    return decoder;
#endif
}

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
    const LoadJpg loadJpg = jpegDecoder();
    if (!loadJpg) {
        logLine("image", "cannot decode " + whatForLog + ": no JPEG decoder");
        return {};
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* loaded = rw ? loadJpg(rw) : nullptr;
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

}  // namespace lantern
