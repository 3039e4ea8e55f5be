// Text rasterization with SDL2_ttf: line layout, word wrap, outline and box alignment.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "lantern/assets_report.h"
#include "lantern/files.h"
#include "lantern/font.h"
#include "lantern/log.h"

namespace lantern {
namespace {

struct OpenFont {
    std::vector<uint8_t> bytes;  // SDL_ttf reads from this memory for as long as the font lives
    TTF_Font* font = nullptr;
};

class FontCache {
public:
    ~FontCache() { clear(); }

    // Null when the file is missing or unreadable; the first failure of a path is logged.
    TTF_Font* get(const std::string& path, int pixelSize, int outline, bool quiet) {
        if (!ready()) return nullptr;
        const std::string full = files::fullPath(path);
        auto key = std::make_tuple(full, pixelSize, outline);
        if (auto it = fonts_.find(key); it != fonts_.end()) return it->second->font;
        auto bytes = full.empty() ? std::nullopt : files::readAll(full);
        TTF_Font* font = nullptr;
        auto entry = std::make_unique<OpenFont>();
        if (bytes && !bytes->empty()) {
            entry->bytes = std::move(*bytes);
            SDL_RWops* rw = SDL_RWFromConstMem(entry->bytes.data(), int(entry->bytes.size()));
            font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
        }
        if (!font) {
            if (!quiet && failed_.insert(path).second) {
                logLine("font", "cannot open font " + path + (full.empty() ? " (not found)" : ": " + std::string(TTF_GetError())));
                reportMissingAsset("font", path);
            }
            return nullptr;
        }
        if (outline > 0) TTF_SetFontOutline(font, outline);
        entry->font = font;
        fonts_[key] = std::move(entry);
        return font;
    }

    void clear() {
        for (auto& [key, entry] : fonts_) TTF_CloseFont(entry->font);
        fonts_.clear();
        failed_.clear();
    }

private:
    bool ready() {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            if (!initFailedLogged_) logLine("font", std::string("text engine unavailable: ") + TTF_GetError());
            initFailedLogged_ = true;
            return false;
        }
        return true;
    }

    std::map<std::tuple<std::string, int, int>, std::unique_ptr<OpenFont>> fonts_;
    std::set<std::string> failed_;
    bool initFailedLogged_ = false;
};

float pixelScale = 1.0f;

FontCache& fontCache() {
    static FontCache cache;
    return cache;
}

int textWidth(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Splits on '\n' and, when maxWidth > 0, wraps greedily at spaces. A word wider than the box
// keeps a line of its own.
std::vector<std::string> layoutLines(TTF_Font* font, const std::string& text, int maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string paragraph = text.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        if (maxWidth <= 0 || textWidth(font, paragraph) <= maxWidth) {
            lines.push_back(paragraph);
        } else {
            std::string line;
            size_t pos = 0;
            while (pos < paragraph.size()) {
                size_t space = paragraph.find(' ', pos);
                if (space == std::string::npos) space = paragraph.size();
                std::string word = paragraph.substr(pos, space - pos);
                std::string candidate = line.empty() ? word : line + " " + word;
                if (!line.empty() && textWidth(font, candidate) > maxWidth) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                pos = space + 1;
            }
            lines.push_back(line);
        }
        start = end + 1;
    }
    return lines;
}

// Draws the line in colour with straight-alpha "over" onto the canvas at (x, y) (top-left).
void blitLine(Image& canvas, TTF_Font* font, const std::string& line, Color4B color, int x, int y) {
    if (line.empty()) return;
    SDL_Color c{color.r, color.g, color.b, color.a};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.c_str(), c);
    if (!rendered) return;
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
            const int dstW = d[3] * (255 - a) / 255;
            const int outA = a + dstW;
            for (int k = 0; k < 3; ++k) d[k] = uint8_t((s[k] * a + d[k] * dstW + outA / 2) / outA);
            d[3] = uint8_t(outA);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

}  // namespace

Image renderText(const std::string& utf8, const TextStyle& style, float scale) {
    if (!(scale > 0)) scale = 1;
    const int pixelSize = std::max(1, int(std::lround(style.fontSize * scale)));
    const int outline = std::max(0, int(std::lround(style.outlineWidth * scale)));
    const int boxW = std::max(0, int(std::lround(style.box.width * scale)));
    const int boxH = std::max(0, int(std::lround(style.box.height * scale)));

    TTF_Font* fill = fontCache().get(style.fontPath, pixelSize, 0, false);
    TTF_Font* stroke = outline > 0 && fill ? fontCache().get(style.fontPath, pixelSize, outline, true) : nullptr;
    if (!fill) return {};

    const auto lines = layoutLines(fill, utf8, boxW > 0 ? boxW - 2 * outline : 0);
    const int lineSkip = std::max(1, TTF_FontLineSkip(fill));
    int contentW = 0;
    for (const auto& l : lines) contentW = std::max(contentW, textWidth(fill, l));
    contentW += 2 * outline;
    const int contentH = int(lines.size()) * lineSkip + 2 * outline;

    const int width = boxW > 0 ? boxW : contentW;
    const int height = boxH > 0 ? boxH : contentH;
    if (width <= 0 || height <= 0 || (utf8.empty() && boxW == 0 && boxH == 0)) return {};
    Image canvas(width, height, {style.color.r, style.color.g, style.color.b, 0});

    int top = 0;
    if (style.verticalAlign == TextVAlign::Center) top = (height - contentH) / 2;
    if (style.verticalAlign == TextVAlign::Bottom) top = height - contentH;

    for (size_t i = 0; i < lines.size(); ++i) {
        const int w = textWidth(fill, lines[i]) + 2 * outline;
        int left = 0;
        if (style.align == TextAlign::Center) left = (width - w) / 2;
        if (style.align == TextAlign::Right) left = width - w;
        const int y = top + int(i) * lineSkip;
        if (stroke) blitLine(canvas, stroke, lines[i], style.outlineColor, left, y);
        blitLine(canvas, fill, lines[i], style.color, left + outline, y + outline);
    }
    return canvas;
}

void setTextPixelScale(float scale) { pixelScale = scale > 0 ? scale : 1.0f; }
float textPixelScale() { return pixelScale; }

bool fontLoads(const std::string& path) { return fontCache().get(path, 12, 0, true) != nullptr; }

void clearFontCache() { fontCache().clear(); }

}  // namespace lantern
