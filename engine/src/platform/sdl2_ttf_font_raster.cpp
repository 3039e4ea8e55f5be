// SDL2_ttf behind the font rasteriser: faces opened from memory and cached, lines measured and
// drawn onto an Image. SDL2_ttf is opened by the first font (platform/ttf_library.h).
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "lantern/assets_report.h"
#include "lantern/files.h"
#include "lantern/log.h"
#include "platform/font_raster.h"
#include "platform/ttf_library.h"

namespace lantern::platform {

// Opens font files as SDL_ttf faces and uses them to measure text and draw single lines onto an
// Image. openRasterFont goes through one shared FontCache, which loads the text library on demand
// and owns each face together with the bytes it reads from. The measuring and drawing functions
// call through the shared ttf pointer, so a successful openRasterFont must come first.
// closeRasterFonts closes the cached faces, after which pointers handed out earlier must not be
// used.
struct RasterFont {
    std::vector<uint8_t> bytes;  // SDL_ttf reads from this memory for as long as the font lives
    TTF_Font* font = nullptr;
};

namespace {

// SDL2_ttf's functions, set by the first font asked for (every RasterFont comes after it).
const TtfLibrary* ttf = nullptr;

class FontCache {
public:
    ~FontCache() { clear(); }

    // Null when the file is missing or unreadable; the first failure of a path is logged.
    RasterFont* get(const std::string& path, int pixelSize, int outline, bool quiet) {
        if (!ready()) return nullptr;
        const std::string full = files::fullPath(path);
        // The outline is part of the key because it is set on the face itself: plain and outlined
        // text of one size need separate faces.
        auto key = std::make_tuple(full, pixelSize, outline);
        if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
        auto bytes = full.empty() ? std::nullopt : files::readAll(full);
        TTF_Font* font = nullptr;
        auto entry = std::make_unique<RasterFont>();
        if (bytes && !bytes->empty()) {
            entry->bytes = std::move(*bytes);
            // The bytes move into the entry before their address is taken, and the entry stays on
            // the heap, so the address still holds once the map owns the entry.
            SDL_RWops* rw = SDL_RWFromConstMem(entry->bytes.data(), int(entry->bytes.size()));
            font = rw ? ttf->TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
        }
        if (!font) {
            // A quiet failure is not recorded, so a later request that is not quiet still logs it.
            // The failure itself is not cached: the next request tries again.
            if (!quiet && failed_.insert(path).second) {
                logLine("font", "cannot open font " + path +
                                    (full.empty() ? " (not found)" : ": " + std::string(TTF_GetError())));
                reportMissingAsset("font", path);
            }
            return nullptr;
        }
        if (outline > 0) ttf->TTF_SetFontOutline(font, outline);
        entry->font = font;
        RasterFont* opened = entry.get();
        fonts_[key] = std::move(entry);
        return opened;
    }

    // Forgets failures as well, so a path that still cannot be opened is logged once more.
    void clear() {
        for (auto& [key, entry] : fonts_) ttf->TTF_CloseFont(entry->font);
        fonts_.clear();
        failed_.clear();
    }

private:
    bool ready() {
        if (!ttf) ttf = ttfLibrary();
        if (!ttf) return false;  // the library's loader said why
        if (ttf->TTF_WasInit() == 0 && ttf->TTF_Init() != 0) {
            if (!initFailedLogged_) logLine("font", std::string("text engine unavailable: ") + TTF_GetError());
            initFailedLogged_ = true;
            return false;
        }
        return true;
    }

    std::map<std::tuple<std::string, int, int>, std::unique_ptr<RasterFont>> fonts_;
    std::set<std::string> failed_;
    bool initFailedLogged_ = false;
};

FontCache& fontCache() {
    static FontCache cache;
    return cache;
}

}  // namespace

RasterFont* openRasterFont(const std::string& path, int pixelSize, int outline, bool quiet) {
    return fontCache().get(path, pixelSize, outline, quiet);
}

int rasterTextWidth(RasterFont* font, const std::string& s) {
    int w = 0, h = 0;
    // Empty text and a failed measurement both give width 0.
    if (s.empty() || ttf->TTF_SizeUTF8(font->font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

int rasterLineSkip(RasterFont* font) { return ttf->TTF_FontLineSkip(font->font); }

void rasterBlitLine(Image& canvas, RasterFont* font, const std::string& line, Color4B color, int x, int y) {
    if (line.empty()) return;
    SDL_Color c{color.r, color.g, color.b, color.a};
    SDL_Surface* rendered = ttf->TTF_RenderUTF8_Blended(font->font, line.c_str(), c);
    if (!rendered) return;
    // The conversion fixes the byte order to R, G, B, A, which the reads of s[0] to s[3] below
    // rely on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return;
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int sy = 0; sy < rgba->h; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= canvas.height) continue;
        const uint8_t* s = src + size_t(sy) * size_t(rgba->pitch);
        for (int sx = 0; sx < rgba->w; ++sx, s += 4) {
            const int dx = x + sx;
            const int a = s[3];
            if (a == 0 || dx < 0 || dx >= canvas.width) continue;
            uint8_t* d = &canvas.pixels[(size_t(dy) * size_t(canvas.width) + size_t(dx)) * 4];
            // Source-over with straight alpha. With a = 128 over an opaque pixel, dstW is 127 and
            // outA 255, and a channel of 255 over 0 becomes (32640 + 127) / 255 = 128. Skipping a
            // == 0 above keeps outA from being zero.
            const int dstW = d[3] * (255 - a) / 255;
            const int outA = a + dstW;
            for (int k = 0; k < 3; ++k) d[k] = uint8_t((s[k] * a + d[k] * dstW + outA / 2) / outA);
            d[3] = uint8_t(outA);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

void closeRasterFonts() { fontCache().clear(); }

}  // namespace lantern::platform
