// The off-screen renderer: rasterizes quads into an RGBA frame buffer on the CPU.
//
// Quads are set up as they arrive and kept in drawing order; at the end of the frame (or before a
// surface changes hands) they are filled band by band, each band of rows by one thread going
// through its quads in order. A pixel belongs to one band only, so the picture is the same
// whatever the number of threads.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "band_pool.h"
#include "core/cores.h"
#include "lantern/renderer.h"
#include "pixel_blend.h"
#include "quad_raster.h"
#include "software_frames.h"

namespace lantern {
namespace {

using namespace raster;

// A band smaller than this is not worth a thread.
constexpr int kMinBandRows = 32;

class SoftwareRenderer final : public SoftwareFrames {
public:
    SoftwareRenderer(Size logical, float ppp, const SoftwareRendererOptions& options)
        : logical_(logical), ppp_(ppp > 0 ? ppp : 1.0f), options_(options) {
        if (options_.threads <= 0) options_.threads = std::min(availableCores(), BandPool::kMaxThreads);
        width_ = std::max(1, int(std::lround(logical.width * ppp_)));
        height_ = std::max(1, int(std::lround(logical.height * ppp_)));
        scaleX_ = logical.width > 0 ? float(width_) / logical.width : 1.0f;
        scaleY_ = logical.height > 0 ? float(height_) / logical.height : 1.0f;
        back_ = Image(width_, height_, {0, 0, 0, 255});
        front_ = back_;
        clearClip();
        setBands();
    }

    Size logicalSize() const override { return logical_; }
    float pixelsPerPoint() const override { return ppp_; }

    void beginFrame(Color4B clear) override {
        flush();
        clear_ = clear;
        clearPending_ = true;
        clearClip();
    }

    void drawQuad(const Texture* texture, const Vertex corners[4], BlendMode blend) override;

    void setClip(const Rect& r) override {
        if (surface_) return;  // a surface is drawn whole
        clip_.x0 = std::clamp(int(std::lround(r.minX() * scaleX_)), 0, width_);
        clip_.x1 = std::clamp(int(std::lround(r.maxX() * scaleX_)), 0, width_);
        clip_.y0 = std::clamp(int(std::lround(float(height_) - r.maxY() * scaleY_)), 0, height_);
        clip_.y1 = std::clamp(int(std::lround(float(height_) - r.minY() * scaleY_)), 0, height_);
    }
    void clearClip() override { clip_ = {0, 0, width_, height_}; }

    void endFrame() override {
        flush();
        std::swap(front_.pixels, back_.pixels);
    }

    Image readPixels() override { return front_; }
    const Image& finishedFrame() const override { return front_; }

    bool beginSurface(Texture& surface, Size points, bool clear) override;
    void endSurface() override;

private:
    PixelVertex toPixels(Vec2 p) const { return {p.x * scaleX_, float(height_) - p.y * scaleY_}; }

    // Bands of the current target: as many as threads, none under kMinBandRows rows. Their lists
    // keep their room from target to target.
    void setBands() {
        bandCount_ = size_t(std::clamp(height_ / kMinBandRows, 1, options_.threads));
        if (bands_.size() < bandCount_) bands_.resize(bandCount_);
    }
    int bandTop(size_t band) const { return int(int64_t(height_) * int64_t(band) / int64_t(bandCount_)); }
    // Fills what was drawn since the last flush into the current target.
    void flush();
    void fillBand(size_t band);

    Size logical_;
    float ppp_;
    SoftwareRendererOptions options_;
    int width_ = 0, height_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
    Image back_, front_;
    PixelBox clip_;

    // Set-up quads waiting to be filled, each listed in the bands its rows fall in.
    std::vector<Primitive> pending_;
    std::vector<std::vector<uint32_t>> bands_;
    size_t bandCount_ = 1;
    // Textures of pending quads that the caller shares, held until they are filled.
    std::vector<std::shared_ptr<const Texture>> keep_;
    bool clearPending_ = false;
    Color4B clear_;

    // While a surface is drawn its pixels stand in for back_ (swapped, not copied).
    struct FrameTarget {
        int width = 0, height = 0;
        float scaleX = 1, scaleY = 1;
        PixelBox clip;
    };
    Texture* surface_ = nullptr;
    FrameTarget frame_;
};

bool SoftwareRenderer::beginSurface(Texture& surface, Size points, bool clear) {
    Image& pixels = surface.surfacePixels();
    if (surface_ || pixels.empty() || !(points.width > 0) || !(points.height > 0)) return false;
    flush();
    const size_t bytes = size_t(pixels.width) * size_t(pixels.height) * 4;
    if (pixels.pixels.size() != bytes) {
        pixels.pixels.assign(bytes, 0);
    } else if (clear) {
        std::fill(pixels.pixels.begin(), pixels.pixels.end(), uint8_t{0});
    }
    frame_ = {width_, height_, scaleX_, scaleY_, clip_};
    surface_ = &surface;
    std::swap(back_, pixels);
    width_ = back_.width;
    height_ = back_.height;
    scaleX_ = float(width_) / points.width;
    scaleY_ = float(height_) / points.height;
    clearClip();
    setBands();
    return true;
}

void SoftwareRenderer::endSurface() {
    if (!surface_) return;
    flush();
    std::swap(back_, surface_->surfacePixels());
    surface_ = nullptr;
    width_ = frame_.width;
    height_ = frame_.height;
    scaleX_ = frame_.scaleX;
    scaleY_ = frame_.scaleY;
    clip_ = frame_.clip;
    setBands();
}

void SoftwareRenderer::drawQuad(const Texture* texture, const Vertex corners[4], BlendMode blend) {
    if (texture && texture->image().empty()) return;
    if (surface_ && texture == surface_) return;  // a surface never draws itself into itself
    PixelVertex p[4];
    for (int i = 0; i < 4; ++i) p[i] = toPixels(corners[i].position);
    const QuadPrimitives quad =
        setupQuad(p, corners, texture ? &texture->image() : nullptr, blend, clip_, options_.fastPaths);
    if (quad.count == 0) return;
    if (texture && (keep_.empty() || keep_.back().get() != texture)) {
        if (auto shared = texture->weak_from_this().lock()) keep_.push_back(std::move(shared));
    }
    for (int k = 0; k < quad.count; ++k) {
        const Primitive& prim = quad.items[k];
        const auto index = uint32_t(pending_.size());
        pending_.push_back(prim);
        // Bands are equal slices of the rows, so the first one touched is found by division.
        size_t band = size_t(int64_t(prim.box.y0) * int64_t(bandCount_) / int64_t(height_));
        while (band + 1 < bandCount_ && bandTop(band + 1) <= prim.box.y0) ++band;
        for (; band < bandCount_ && bandTop(band) < prim.box.y1; ++band) bands_[band].push_back(index);
    }
}

void SoftwareRenderer::fillBand(size_t band) {
    const int y0 = bandTop(band);
    const int y1 = band + 1 < bandCount_ ? bandTop(band + 1) : height_;
    if (clearPending_) {
        const uint32_t c =
            uint32_t(clear_.r) | uint32_t(clear_.g) << 8 | uint32_t(clear_.b) << 16 | uint32_t(clear_.a) << 24;
        uint8_t* p = back_.pixels.data() + size_t(y0) * size_t(width_) * 4;
        const size_t n = size_t(y1 - y0) * size_t(width_);
        for (size_t i = 0; i < n; ++i) storePixel(p + i * 4, c);
    }
    for (uint32_t index : bands_[band]) fillPrimitive(pending_[index], back_, y0, y1);
}

void SoftwareRenderer::flush() {
    if (pending_.empty() && !clearPending_) return;
    if (bandCount_ == 1) {
        fillBand(0);
    } else {
        BandPool::shared().run(int(bandCount_), [this](int band) { fillBand(size_t(band)); });
    }
    clearPending_ = false;
    pending_.clear();
    for (auto& b : bands_) b.clear();
    keep_.clear();
}

}  // namespace

std::unique_ptr<SoftwareFrames> createSoftwareFrames(Size logicalSize, float pixelsPerPoint,
                                                     const SoftwareRendererOptions& options) {
    return std::make_unique<SoftwareRenderer>(logicalSize, pixelsPerPoint, options);
}

std::unique_ptr<Renderer> createSoftwareRenderer(Size logicalSize, float pixelsPerPoint,
                                                 const SoftwareRendererOptions& options) {
    return createSoftwareFrames(logicalSize, pixelsPerPoint, options);
}

std::unique_ptr<Renderer> createSoftwareRenderer(Size logicalSize, float pixelsPerPoint) {
    return createSoftwareRenderer(logicalSize, pixelsPerPoint, SoftwareRendererOptions{});
}

}  // namespace lantern
