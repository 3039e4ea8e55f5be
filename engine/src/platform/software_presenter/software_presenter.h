// The window's Renderer where OpenGL would only be emulated: the engine's software renderer draws
// each frame at the letterboxed picture's pixel size, and the frame is copied into the window's
// own surface (bars black). Off-screen surfaces and textures work as in the software renderer;
// textures keep their CPU pixels.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/window_renderer.h"
#include "render/software_frames.h"

namespace lantern::platform {

class SoftwarePresenter final : public WindowRenderer {
public:
    // Null and a log line when the window gives no surface to copy into.
    static std::unique_ptr<SoftwarePresenter> create(SDL_Window* window, Size logical);
    SoftwarePresenter(const SoftwarePresenter&) = delete;
    SoftwarePresenter& operator=(const SoftwarePresenter&) = delete;

    Size logicalSize() const override { return logical_; }
    float pixelsPerPoint() const override { return frames_->pixelsPerPoint(); }

    // Rebuilds the frame at the picture's new size first when the window's size changed.
    void beginFrame(Color4B clear) override;
    void drawQuad(const Texture* texture, const Vertex corners[4], BlendMode blend) override {
        frames_->drawQuad(texture, corners, blend);
    }
    void setClip(const Rect& points) override { frames_->setClip(points); }
    void clearClip() override { frames_->clearClip(); }
    // Fills the frame and copies it into the window.
    void endFrame() override;
    Image readPixels() override { return finished().readPixels(); }
    bool beginSurface(Texture& surface, Size points, bool clear) override {
        return frames_->beginSurface(surface, points, clear);
    }
    void endSurface() override { frames_->endSurface(); }

    void repaint() override;
    void exposed() override { wholeWindow_ = true; }
    std::string name() const override { return "engine software"; }

private:
    SoftwarePresenter(SDL_Window* window, Size logical) : window_(window), logical_(logical) {}

    // The window's surface, and the letterbox within it; false when there is none.
    bool fetchSurface();
    // A software renderer for the current surface's picture, if the frame's size is not that.
    void fitFrames();
    SoftwareFrames& finished() { return framesFinished_ || !retired_ ? *frames_ : *retired_; }
    // Copies frame into the window: 1:1 at the picture when its size is the picture's, else
    // scaled into it; the bars too with whole.
    void present(const Image& frame, bool whole);

    SDL_Window* window_;
    Size logical_;
    std::unique_ptr<SoftwareFrames> frames_;
    // The renderer of the size before, read back and repainted until frames_ finishes a frame.
    std::unique_ptr<SoftwareFrames> retired_;
    bool framesFinished_ = false;
    SDL_Surface* surface_ = nullptr;
    int surfaceWidth_ = 0, surfaceHeight_ = 0;
    int framesWidth_ = 0, framesHeight_ = 0;  // the surface size frames_ was made for
    SDL_Rect picture_{0, 0, 1, 1};
    bool wholeWindow_ = true;  // the bars need drawing too (new surface, or the window uncovered)
    bool inFrame_ = false;
    bool warned_ = false;
};

}  // namespace lantern::platform
