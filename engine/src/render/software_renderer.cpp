// The off-screen renderer: rasterizes quads into an RGBA frame buffer on the CPU.
//
// Quads are recorded as they arrive, in drawing order, with the rows they may touch and a guess of
// their cost spread over those rows. At the end of the frame (or before a surface changes hands)
// the rows are cut into bands of about equal cost, and each band's thread sets up and fills, in
// order, every quad that crosses its rows (a quad across two bands is set up by both, to the same
// primitive). A pixel belongs to one band only, so the picture is the same whatever the number of
// threads.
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
constexpr int kMinBandRows = 16;
// Two bands a thread: a thread held up by other work leaves its second band to the others.
constexpr int kBandsPerThread = 2;
// The cost guess of a quad, in pixels: each row it covers costs its width and this much more,
// and each band that sets it up this much.
constexpr int64_t kRowCost = 12;
constexpr int64_t kSetupCost = 160;

// A quad as drawn, waiting for its band: corners in target pixels, and the rows it may touch.
struct QuadRecord {
    PixelVertex p[4];
    Vec2 uv[4];
    Color4B color[4];
    const Image* texture;
    uint32_t clip;  // index in the flush's clips
    BlendMode blend;
};
struct RowSpan {
    int y0, y1;  // half-open, within the clip
};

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
    // The index of the current clip among the flush's clips.
    uint32_t clipIndex() {
        const PixelBox& last = clips_.empty() ? PixelBox{-1, -1, -1, -1} : clips_.back();
        if (clips_.empty() || last.x0 != clip_.x0 || last.y0 != clip_.y0 || last.x1 != clip_.x1 || last.y1 != clip_.y1)
            clips_.push_back(clip_);
        return uint32_t(clips_.size() - 1);
    }

    void endFrame() override {
        flush();
        std::swap(front_.pixels, back_.pixels);
    }

    Image readPixels() override {
        if (options_.order == PixelOrder::Rgba) return front_;
        Image rgba = front_;
        uint8_t* p = rgba.pixels.data();
        for (size_t i = 0, n = rgba.pixels.size() / 4; i < n; ++i)
            storePixel(p + i * 4, swapRedBlue(loadPixel(p + i * 4)));
        return rgba;
    }
    const Image& finishedFrame() const override { return front_; }

    bool beginSurface(Texture& surface, Size points, bool clear) override;
    void endSurface() override;

private:
    PixelVertex toPixels(Vec2 p) const { return {p.x * scaleX_, float(height_) - p.y * scaleY_}; }
    // The current target is the frame in BGRA (surfaces are RGBA).
    bool swapped() const { return options_.order == PixelOrder::Bgra && !surface_; }

    // Bands of the current target: as many as threads, none under kMinBandRows rows; the cost
    // of the rows starts at nothing.
    void setBands() {
        bandCount_ = size_t(
            std::clamp(height_ / kMinBandRows, 1, options_.threads > 1 ? options_.threads * kBandsPerThread : 1));
        rowCost_.assign(size_t(height_) + 1, 0);
    }
    // Band edges (bandRows_[0] = 0 .. bandRows_[bandCount_] = height_) at equal shares of the cost.
    void cutBands();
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

    // Quads waiting to be filled and the rows of each, in drawing order.
    std::vector<QuadRecord> pending_;
    std::vector<RowSpan> rows_;
    std::vector<PixelBox> clips_;
    // The cost of the pending quads by row, as differences: row y costs the sum of entries 0..y
    // (the widths of the quads that cover it, and the set-up of those that start on it).
    std::vector<int64_t> rowCost_;
    std::vector<int> bandRows_;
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
    QuadRecord& q = pending_.emplace_back();
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        q.p[i] = toPixels(corners[i].position);
        q.uv[i] = corners[i].uv;
        q.color[i] = corners[i].color;
        if (swapped()) std::swap(q.color[i].r, q.color[i].b);
        minX = i ? std::min(minX, q.p[i].x) : q.p[i].x;
        maxX = i ? std::max(maxX, q.p[i].x) : q.p[i].x;
        minY = i ? std::min(minY, q.p[i].y) : q.p[i].y;
        maxY = i ? std::max(maxY, q.p[i].y) : q.p[i].y;
    }
    // The rows and columns set-up may keep (it clamps the same way); none: nothing to draw.
    if (!(maxY >= float(clip_.y0)) || !(minY <= float(clip_.y1)) || !(maxX >= float(clip_.x0)) ||
        !(minX <= float(clip_.x1))) {
        pending_.pop_back();
        return;
    }
    const int y0 = int(std::floor(std::max(minY, float(clip_.y0))));
    const int y1 = int(std::ceil(std::min(maxY, float(clip_.y1))));
    const int x0 = int(std::floor(std::max(minX, float(clip_.x0))));
    const int x1 = int(std::ceil(std::min(maxX, float(clip_.x1))));
    if (y0 >= y1 || x0 >= x1) {
        pending_.pop_back();
        return;
    }
    q.texture = texture ? &texture->image() : nullptr;
    q.clip = clipIndex();
    q.blend = blend;
    rows_.push_back({y0, y1});
    const int64_t perRow = int64_t(x1 - x0) + kRowCost;
    rowCost_[size_t(y0)] += perRow + kSetupCost;
    rowCost_[size_t(y0) + 1] -= kSetupCost;
    rowCost_[size_t(y1)] -= perRow;
    if (texture && (keep_.empty() || keep_.back().get() != texture)) {
        if (auto shared = texture->weak_from_this().lock()) keep_.push_back(std::move(shared));
    }
}

void SoftwareRenderer::cutBands() {
    bandRows_.assign(bandCount_ + 1, height_);
    bandRows_[0] = 0;
    if (bandCount_ == 1) return;
    // Cost of each row, and in all (an empty row still costs its clear).
    std::vector<int64_t>& cost = rowCost_;
    int64_t running = 0, total = 0;
    for (int y = 0; y < height_; ++y) {
        running += cost[size_t(y)];
        cost[size_t(y)] = running + width_ / 4;
        total += cost[size_t(y)];
    }
    size_t band = 1;
    int64_t sum = 0;
    for (int y = 0; y < height_ && band < bandCount_; ++y) {
        sum += cost[size_t(y)];
        // The band ends after the row that brings it to its share; every band keeps a row.
        while (band < bandCount_ && sum * int64_t(bandCount_) >= total * int64_t(band)) {
            bandRows_[band] = std::max(y + 1, bandRows_[band - 1] + 1);
            ++band;
        }
    }
    for (size_t b = 1; b < bandCount_; ++b) {
        bandRows_[b] = std::min(bandRows_[b], height_ - int(bandCount_ - b));
        bandRows_[b] = std::max(bandRows_[b], bandRows_[b - 1] + 1);
    }
}

void SoftwareRenderer::fillBand(size_t band) {
    const int y0 = bandRows_[band];
    const int y1 = bandRows_[band + 1];
    const bool swap = swapped();
    if (clearPending_) {
        uint32_t c = uint32_t(clear_.r) | uint32_t(clear_.g) << 8 | uint32_t(clear_.b) << 16 | uint32_t(clear_.a) << 24;
        if (swap) c = swapRedBlue(c);
        uint8_t* p = back_.pixels.data() + size_t(y0) * size_t(width_) * 4;
        const size_t n = size_t(y1 - y0) * size_t(width_);
        for (size_t i = 0; i < n; ++i) storePixel(p + i * 4, c);
    }
    const size_t count = pending_.size();
    for (size_t i = 0; i < count; ++i) {
        if (rows_[i].y1 <= y0 || rows_[i].y0 >= y1) continue;
        const QuadRecord& q = pending_[i];
        QuadPrimitives prims = setupQuad(q.p, q.uv, q.color, q.texture, q.blend, clips_[q.clip], options_.fastPaths);
        for (int k = 0; k < prims.count; ++k) {
            prims.items[k].swapTexels = swap && q.texture;
            fillPrimitive(prims.items[k], back_, y0, y1);
        }
    }
}

void SoftwareRenderer::flush() {
    if (pending_.empty() && !clearPending_) return;
    cutBands();
    if (bandCount_ == 1) {
        fillBand(0);
    } else {
        BandPool::shared().run(int(bandCount_), [this](int band) { fillBand(size_t(band)); });
    }
    clearPending_ = false;
    pending_.clear();
    rows_.clear();
    clips_.clear();
    std::fill(rowCost_.begin(), rowCost_.end(), 0);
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
