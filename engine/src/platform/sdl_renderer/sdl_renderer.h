// The window's Renderer over an SDL_Renderer: quads batched into SDL_RenderGeometry calls (on
// SDL's software renderer upright textured ones go as SDL_RenderCopyF, which is what it would make
// of them) and drawn straight into the window's back buffer, letterboxed. What a frame drew is kept until the
// next one ends, so the finished picture can be drawn again into a texture and read back (a
// screenshot) or shown again (the window uncovered in the background).
#pragma once

#include <SDL.h>

#include <memory>
#include <unordered_set>
#include <vector>

#include "lantern/renderer.h"
#include "platform/letterbox.h"
#include "platform/window_renderer.h"

namespace lantern::platform {

class SdlRenderer final : public WindowRenderer {
public:
    // SDL's accelerated renderer, or the driver SDL_RENDER_DRIVER names; null and a log line
    // when none can be made.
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
    // The last finished frame, drawn again off-screen and read.
    Image readPixels() override;
    // Surfaces are kept as target textures of this renderer (in Texture::backendData).
    bool beginSurface(Texture& surface, Size points, bool clear) override;
    void endSurface() override;

    const char* driverName() const;
    std::string name() const override { return driverName(); }
    void repaint() override;

    // The uploads this renderer made that are still alive; an upload removes itself when its
    // Texture dies, and skips SDL_DestroyTexture once the renderer (which frees them all) is gone.
    struct UploadRegistry {
        std::unordered_set<const void*> live;
    };

private:
    explicit SdlRenderer(SDL_Renderer* renderer, Size logical);

    // An upright textured quad on SDL's software renderer, drawn as one SDL_RenderCopyF: what
    // that renderer would make of its two triangles itself, without their vertices and its
    // search for rectangles among them.
    struct Copy {
        SDL_Rect src;
        SDL_FRect dst;
        Color4B color;  // the texture's colour and alpha modulation
        SDL_RendererFlip flip;
    };
    // One SDL_RenderGeometry call (its vertices and indices) or a run of copies, and the state
    // it was drawn in.
    struct Batch {
        SDL_Texture* texture = nullptr;
        void* upload = nullptr;  // the texture's upload record (held by the frame's uploads)
        BlendMode blend = BlendMode::Normal;
        SDL_ScaleMode scale = SDL_ScaleModeLinear;
        bool copies = false;
        size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        size_t firstCopy = 0, copyCount = 0;
        bool clipped = false;
        SDL_Rect clip{};
    };
    // What one frame drew into the window, in window pixels, enough to draw it again.
    struct FrameRecord {
        Color4B clear;
        SDL_Rect picture{};  // the picture in the window (the letterbox)
        bool finished = false;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;  // relative to their batch's first vertex
        std::vector<Copy> copies;
        std::vector<Batch> batches;
        std::vector<std::shared_ptr<void>> uploads;  // keeps the batches' textures alive
    };

    void updateLayout();
    void openBatch(const Texture* texture, SDL_Texture* sdlTexture, float uScale, float vScale, BlendMode blend,
                   SDL_ScaleMode scale, bool copies);
    // The copy of an upright, one-coloured quad of whole texels, and the sampling it needs; false
    // for any other quad.
    bool copyOf(const Vertex corners[4], Copy& copy, SDL_ScaleMode& scale) const;
    void addCopy(const Copy& copy);
    void flush();
    void submit(const FrameRecord& record, const Batch& batch, float dx, float dy);
    // One copy of the batch's texture; mod is the texture's modulation, kept up to date.
    void drawCopy(SDL_Texture* texture, const Copy& copy, float dx, float dy, Color4B& mod);
    void endCopies(SDL_Texture* texture, Color4B& mod);
    SDL_Texture* textureFor(const Texture& texture);
    SDL_Texture* liveUpload(const Texture& texture, bool* target = nullptr) const;
    SDL_Texture* surfaceTarget(Texture& surface);
    void setScaleMode(void* upload, SDL_ScaleMode mode);
    bool pictureFillsOutput() const;
    void applyClip();
    void clearPicture(const SDL_Rect& picture, Color4B clear);
    // Draws the finished frame into picture_ (made to its size); false when there is none.
    bool replayIntoPicture();
    void presentPicture(const Letterbox& box);

    SDL_Renderer* renderer_;
    Size logical_;
    int outputWidth_ = 0, outputHeight_ = 0;
    Letterbox box_;  // the picture in output pixels
    int pictureWidth_ = 1, pictureHeight_ = 1;
    float scaleX_ = 1, scaleY_ = 1;     // picture pixels per point
    SDL_Rect pictureRect_{0, 0, 1, 1};  // the picture in the window
    // Frames drawn again for read-back and repaint; null until needed, or when the renderer
    // cannot draw into textures.
    SDL_Texture* picture_ = nullptr;
    int pictureTextureWidth_ = 0, pictureTextureHeight_ = 0;
    bool canTarget_ = true;
    bool inFrame_ = false;
    // SDL's software renderer: upright textured quads go as copies (see Copy).
    bool copyRects_ = false;
    Color4B copyMod_;  // the open copy batch's texture modulation

    // The frame being drawn, and the last finished one.
    FrameRecord frame_, finished_;
    // Quads of the open batch start here (in frame_.vertices and frame_.indices).
    Batch batch_;
    bool batchOpen_ = false;
    // The open batch's texture with its upload held, so that its next quads need no look-up.
    struct BatchSource {
        const Texture* texture = nullptr;
        std::shared_ptr<void> upload;
        float uScale = 0, vScale = 0;
    };
    BatchSource batchSource_;

    bool clipped_ = false;
    SDL_Rect clip_{};

    // Points to target pixels while a surface is drawn: x * sx, (height - y) * sy.
    struct SurfaceMapping {
        float sx = 1, sy = 1, height = 0;
    };
    bool inSurface_ = false;
    const Texture* surfaceTexture_ = nullptr;
    // A point in points to the current target's pixels (the window's picture, or the surface).
    SDL_FPoint toTarget(Vec2 p) const;
    SurfaceMapping surface_;

    std::shared_ptr<UploadRegistry> uploads_;
    std::vector<SDL_Vertex> shifted_;  // scratch for drawing a record again elsewhere
    std::vector<uint8_t> convert_;     // scratch for uploads in the renderer's pixel order
    bool warnedEmptyTexture_ = false;
    bool warnedDrawFailure_ = false;
};

}  // namespace lantern::platform
