// The software presentation: frames of the engine's software renderer copied into the window's
// surface (SDL_GetWindowSurface), converted to its pixel format on the way.
#include "platform/software_presenter/software_presenter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "lantern/log.h"
#include "platform/letterbox.h"

namespace lantern::platform {
namespace {

constexpr const char* kTag = "window";

}  // namespace

std::unique_ptr<SoftwarePresenter> SoftwarePresenter::create(SDL_Window* window, Size logical) {
    std::unique_ptr<SoftwarePresenter> presenter(new SoftwarePresenter(window, logical));
    if (!presenter->fetchSurface()) {
        logLine(kTag, std::string("no window surface for the software presentation: ") + SDL_GetError());
        return nullptr;
    }
    presenter->fitFrames();
    return presenter;
}

bool SoftwarePresenter::fetchSurface() {
    // After a resize SDL hands out a new surface of the new size.
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s || s->w <= 0 || s->h <= 0) {
        if (!warned_) logLine(kTag, std::string("no window surface: ") + SDL_GetError());
        warned_ = true;
        return false;
    }
    if (s != surface_ || s->w != surfaceWidth_ || s->h != surfaceHeight_) wholeWindow_ = true;
    surface_ = s;
    surfaceWidth_ = s->w;
    surfaceHeight_ = s->h;
    return true;
}

void SoftwarePresenter::fitFrames() {
    if (frames_ && framesWidth_ == surfaceWidth_ && framesHeight_ == surfaceHeight_) return;
    const Letterbox box = fitLetterbox(logical_, float(surfaceWidth_), float(surfaceHeight_));
    auto frames = createSoftwareFrames(logical_, box.scale, SoftwareRendererOptions{});
    // Until the new renderer has finished a frame, the last picture is the old one's.
    if (frames_ && framesFinished_) retired_ = std::move(frames_);
    frames_ = std::move(frames);
    framesFinished_ = false;
    framesWidth_ = surfaceWidth_;
    framesHeight_ = surfaceHeight_;
    const Image& frame = frames_->finishedFrame();
    picture_ = {int(std::lround(box.x)), int(std::lround(box.y)), frame.width, frame.height};
}

void SoftwarePresenter::beginFrame(Color4B clear) {
    if (fetchSurface()) fitFrames();
    inFrame_ = true;
    frames_->beginFrame(clear);
}

void SoftwarePresenter::endFrame() {
    frames_->endFrame();
    inFrame_ = false;
    framesFinished_ = true;
    retired_.reset();
    present(frames_->finishedFrame(), wholeWindow_);
}

void SoftwarePresenter::repaint() {
    if (inFrame_) return;
    present(finished().finishedFrame(), true);
}

void SoftwarePresenter::present(const Image& frame, bool whole) {
    if (!fetchSurface() || frame.empty()) return;
    whole |= wholeWindow_;
    SDL_Surface* s = surface_;
    // The frame's place: its own picture when made for this surface, else fitted again (a
    // repaint after a resize that no frame followed yet).
    SDL_Rect at = picture_;
    if (frame.width != picture_.w || frame.height != picture_.h || framesWidth_ != s->w || framesHeight_ != s->h) {
        const Letterbox box = fitLetterbox(logical_, float(s->w), float(s->h));
        at = {int(std::lround(box.x)), int(std::lround(box.y)), int(std::lround(box.width)),
              int(std::lround(box.height))};
        whole = true;
    }
    if (whole) SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
    const SDL_Rect bounds{0, 0, s->w, s->h};
    SDL_Rect visible;
    if (!SDL_IntersectRect(&at, &bounds, &visible)) visible = {0, 0, 0, 0};
    const int pitch = frame.width * 4;
    if (at.w == frame.width && at.h == frame.height && visible.w > 0 && visible.h > 0) {
        // 1:1 (every frame): straight from the frame's rows into the surface's, converted.
        if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
        const uint8_t* from =
            frame.pixels.data() + size_t(visible.y - at.y) * size_t(pitch) + size_t(visible.x - at.x) * 4;
        auto* to = static_cast<uint8_t*>(s->pixels) + size_t(visible.y) * size_t(s->pitch) +
                   size_t(visible.x) * size_t(s->format->BytesPerPixel);
        if (SDL_ConvertPixels(visible.w, visible.h, SDL_PIXELFORMAT_RGBA32, from, pitch, s->format->format, to,
                              s->pitch) != 0 &&
            !warned_) {
            logLine(kTag, std::string("cannot copy the frame into the window: ") + SDL_GetError());
            warned_ = true;
        }
        if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    } else if (visible.w > 0 && visible.h > 0) {
        // The pixels stay the frame's; the blit only reads them.
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(frame.pixels.data()), frame.width,
                                                                 frame.height, 32, pitch, SDL_PIXELFORMAT_RGBA32);
        if (source) {
            SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
            SDL_BlitScaled(source, nullptr, s, &at);
            SDL_FreeSurface(source);
        }
    }
    const int updated = whole ? SDL_UpdateWindowSurface(window_) : SDL_UpdateWindowSurfaceRects(window_, &visible, 1);
    if (updated != 0 && !warned_) {
        logLine(kTag, std::string("cannot show the frame: ") + SDL_GetError());
        warned_ = true;
    }
    if (whole) wholeWindow_ = false;
}

}  // namespace lantern::platform
