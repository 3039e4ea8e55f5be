// The window's Renderer over an SDL_Renderer: quads batched into SDL_RenderGeometry calls,
// drawn into an off-screen picture that is letterboxed onto the window at present time.
#pragma once

#include <SDL.h>

#include <memory>
#include <unordered_set>
#include <vector>

#include "lantern/renderer.h"
#include "platform/letterbox.h"

namespace lantern::platform {

class SdlRenderer final : public Renderer {
public:
    // Hardware-accelerated where available, else SDL's software renderer; null and a log line
    // when neither can be made.
    static std::unique_ptr<SdlRenderer> create(SDL_Window* window, Size logical, bool vsync);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    Size logicalSize() const override { return logical_; }
    float pixelsPerPoint() const override { return scaleY_; }

    void beginFrame(Color4B clear) override;
    void drawQuad(const Texture* texture, const Vertex corners[4], BlendMode blend) override;
    void setClip(const Rect& points) override;
    void clearClip() override;
    void endFrame() override;
    // Reads the off-screen picture, so it is valid after endFrame() too.
    Image readPixels() override;
    // Surfaces are kept as target textures of this renderer (in Texture::backendData).
    bool beginSurface(Texture& surface, Size points, bool clear) override;
    void endSurface() override;

    const char* driverName() const;
    // Shows the last finished picture again (the window was uncovered while no frames are
    // drawn, e.g. in the background). Does nothing during a frame.
    void repaint();

    // The uploads this renderer made that are still alive; an upload removes itself when its
    // Texture dies, and skips SDL_DestroyTexture once the renderer (which frees them all) is gone.
    struct UploadRegistry {
        std::unordered_set<const void*> live;
    };

private:
    explicit SdlRenderer(SDL_Renderer* renderer, Size logical);

    void updateLayout();
    void flush();
    SDL_Texture* textureFor(const Texture& texture);
    SDL_Texture* liveUpload(const Texture& texture, bool* target = nullptr) const;
    SDL_Texture* surfaceTarget(Texture& surface);
    SDL_Rect pictureRect() const;
    void applyClip();
    void presentPicture(const Letterbox& box);

    SDL_Renderer* renderer_;
    Size logical_;
    int outputWidth_ = 0, outputHeight_ = 0;
    Letterbox box_;                 // the picture in output pixels
    int pictureWidth_ = 1, pictureHeight_ = 1;
    float scaleX_ = 1, scaleY_ = 1;  // picture pixels per point
    // Drawing goes here so the finished frame can be read back; null when the renderer cannot
    // draw into textures, and then quads go straight to the window.
    SDL_Texture* picture_ = nullptr;
    bool useTarget_ = true;
    bool inFrame_ = false;

    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Normal;

    bool clipped_ = false;
    SDL_Rect clip_{};

    // Points to target pixels while a surface is drawn: x * sx, (height - y) * sy.
    struct SurfaceMapping {
        float sx = 1, sy = 1, height = 0;
    };
    bool inSurface_ = false;
    const Texture* surfaceTexture_ = nullptr;
    SurfaceMapping surface_;

    std::shared_ptr<UploadRegistry> uploads_;
    bool warnedEmptyTexture_ = false;
    bool warnedDrawFailure_ = false;
};

}  // namespace lantern::platform
