// The off-screen renderer: rasterizes quads into an RGBA frame buffer on the CPU.
//
// Quads are recorded as they arrive, in drawing order, with the rows they may touch and a guess of
// their cost spread over those rows. The rows are cut into bands of about equal cost, and each
// band's thread sets up and fills, in order, every quad that crosses its rows (a quad across two
// bands is set up by both, to the same primitive). A pixel belongs to one band only, so the
// picture is the same whatever the number of threads.
//
// A light flush is filled at its end (the frame's, or before a surface changes hands). Once a
// frame holds streamAfter quads, the bands start on the pool's workers while the rest is still
// recorded, cut by the cost of the frame before, and follow the recording thread through the
// quad log; the end of the frame then only waits for them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "band_pool.h"
#include "core/cores.h"
#include "lantern/renderer.h"
#include "pixel_blend.h"
#include "quad_log.h"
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

// A streaming flush makes its newest quads visible to the bands this often.
constexpr size_t kPublishEvery = 64;

class SoftwareRenderer final : public SoftwareFrames {
public:
    SoftwareRenderer(Size logical, float ppp, const SoftwareRendererOptions& options, BandPool* pool)
        : logical_(logical), ppp_(ppp > 0 ? ppp : 1.0f), options_(options), pool_(pool) {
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
    ~SoftwareRenderer() override { endStream(); }
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    Size logicalSize() const override { return logical_; }
    float pixelsPerPoint() const override { return ppp_; }

    void beginFrame(Color4B clear) override {
        flush();
        // The frame before's cost cuts this frame's streaming bands.
        std::swap(lastFrameCost_, frameCost_);
        std::fill(frameCost_.begin(), frameCost_.end(), 0);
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
    BandPool& pool() {
        if (!pool_) pool_ = &BandPool::shared();
        return *pool_;
    }
    PixelVertex toPixels(Vec2 p) const { return {p.x * scaleX_, float(height_) - p.y * scaleY_}; }
    // The current target is the frame in BGRA (surfaces are RGBA).
    bool swapped() const { return options_.order == PixelOrder::Bgra && !surface_; }

    // Bands of the current target: as many as threads, none under kMinBandRows rows; the cost
    // of the rows starts at nothing. A streaming flush has a band for each worker it may use.
    void setBands() {
        const int most = height_ / kMinBandRows;
        bandCount_ = size_t(std::clamp(most, 1, options_.threads > 1 ? options_.threads * kBandsPerThread : 1));
        const bool streams = !surface_ && options_.streamAfter > 0 && options_.threads > 2;
        const int workers = streams ? std::min(options_.threads - 1, pool().workers()) : 0;
        streamBands_ = size_t(std::clamp(workers, 0, most));
        rowCost_.assign(size_t(height_) + 1, 0);
        if (!surface_ && frameCost_.size() != size_t(height_)) {
            frameCost_.assign(size_t(height_), 0);
            lastFrameCost_.assign(size_t(height_), 0);
        }
    }
    // The cost of each row of the current flush (from rowCost_'s differences), added to the
    // frame's when the target is the frame.
    const std::vector<int64_t>& flushCost();
    // Band edges (bandRows_[0] = 0 .. bandRows_[count] = height_) at equal shares of cost (all
    // zero: equal rows; an empty row still costs its clear).
    void cutBands(size_t count, const std::vector<int64_t>& cost);
    // Starts the bands on the workers while the frame is still recorded.
    void startStream();
    // Ends a streaming flush: the bands fill what is left and stop; false when none runs.
    bool endStream();
    // Fills what was drawn since the last flush into the current target.
    void flush();
    void fillBand(size_t band);

    Size logical_;
    float ppp_;
    SoftwareRendererOptions options_;
    BandPool* pool_;
    int width_ = 0, height_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
    Image back_, front_;
    PixelBox clip_;

    // Quads waiting to be filled, in drawing order.
    QuadLog log_;
    // The cost of the pending quads by row, as differences: row y costs the sum of entries 0..y
    // (the widths of the quads that cover it, and the set-up of those that start on it).
    std::vector<int64_t> rowCost_;
    std::vector<int64_t> cost_;                       // flushCost()'s
    std::vector<int64_t> frameCost_, lastFrameCost_;  // this frame's and the one before's, by row
    std::vector<int> bandRows_;
    size_t bandCount_ = 1;
    size_t streamBands_ = 0;  // 0: this target never streams
    bool streaming_ = false;
    const std::function<void(int)> fillJob_ = [this](int band) { fillBand(size_t(band)); };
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
    QuadRecord& q = log_.next();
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
        return;
    }
    const int y0 = int(std::floor(std::max(minY, float(clip_.y0))));
    const int y1 = int(std::ceil(std::min(maxY, float(clip_.y1))));
    const int x0 = int(std::floor(std::max(minX, float(clip_.x0))));
    const int x1 = int(std::ceil(std::min(maxX, float(clip_.x1))));
    if (y0 >= y1 || x0 >= x1) return;
    q.texture = texture ? &texture->image() : nullptr;
    q.clip = clip_;
    q.blend = blend;
    const int64_t perRow = int64_t(x1 - x0) + kRowCost;
    rowCost_[size_t(y0)] += perRow + kSetupCost;
    rowCost_[size_t(y0) + 1] -= kSetupCost;
    rowCost_[size_t(y1)] -= perRow;
    if (texture && (keep_.empty() || keep_.back().get() != texture)) {
        if (auto shared = texture->weak_from_this().lock()) keep_.push_back(std::move(shared));
    }
    log_.commit({y0, y1});
    if (streaming_) {
        if (log_.size() % kPublishEvery == 0) log_.publish(false);
    } else if (log_.size() == size_t(options_.streamAfter) && streamBands_ > 1) {
        startStream();
    }
    if (log_.full()) flush();
}

const std::vector<int64_t>& SoftwareRenderer::flushCost() {
    cost_.resize(size_t(height_));
    int64_t running = 0;
    for (int y = 0; y < height_; ++y) {
        running += rowCost_[size_t(y)];
        cost_[size_t(y)] = running;
        if (!surface_) frameCost_[size_t(y)] += running;
    }
    return cost_;
}

void SoftwareRenderer::cutBands(size_t count, const std::vector<int64_t>& cost) {
    bandRows_.assign(count + 1, height_);
    bandRows_[0] = 0;
    if (count == 1) return;
    int64_t total = 0;
    for (int y = 0; y < height_; ++y) total += cost[size_t(y)] + width_ / 4;
    size_t band = 1;
    int64_t sum = 0;
    for (int y = 0; y < height_ && band < count; ++y) {
        sum += cost[size_t(y)] + width_ / 4;
        // The band ends after the row that brings it to its share; every band keeps a row.
        while (band < count && sum * int64_t(count) >= total * int64_t(band)) {
            bandRows_[band] = std::max(y + 1, bandRows_[band - 1] + 1);
            ++band;
        }
    }
    for (size_t b = 1; b < count; ++b) {
        bandRows_[b] = std::min(bandRows_[b], height_ - int(count - b));
        bandRows_[b] = std::max(bandRows_[b], bandRows_[b - 1] + 1);
    }
}

void SoftwareRenderer::startStream() {
    cutBands(streamBands_, lastFrameCost_);
    log_.publish(false);
    streaming_ = pool().start(int(streamBands_), fillJob_);
}

bool SoftwareRenderer::endStream() {
    if (!streaming_) return false;
    log_.publish(true);
    flushCost();  // while the bands finish
    pool().finish();
    streaming_ = false;
    return true;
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
    auto fill = [&](size_t i) {
        const QuadRecord& q = log_.quad(i);
        QuadPrimitives prims = setupQuad(q.p, q.uv, q.color, q.texture, q.blend, q.clip, options_.fastPaths);
        for (int k = 0; k < prims.count; ++k) {
            prims.items[k].swapTexels = swap && q.texture;
            fillPrimitive(prims.items[k], back_, y0, y1);
        }
    };
    // The quads of this band found ahead of the one being filled, their records already asked for
    // (they were written on another core).
    constexpr size_t kAhead = 16;
    size_t ahead[kAhead];
    size_t first = 0, queued = 0;
    for (size_t scanned = 0;;) {
        const QuadLog::Seen seen = log_.await(scanned);
        for (; scanned < seen.count; ++scanned) {
            const RowSpan& rows = log_.rows(scanned);
            if (rows.y1 <= y0 || rows.y0 >= y1) continue;
            if (queued == kAhead) {
                fill(ahead[first]);
                first = (first + 1) % kAhead;
                --queued;
            }
            log_.prefetch(scanned);
            ahead[(first + queued++) % kAhead] = scanned;
        }
        for (; queued; --queued, first = (first + 1) % kAhead) fill(ahead[first]);
        if (seen.ended) return;
    }
}

void SoftwareRenderer::flush() {
    if (!endStream()) {
        if (log_.empty() && !clearPending_) return;
        log_.publish(true);
        cutBands(bandCount_, flushCost());
        if (bandCount_ == 1) {
            fillBand(0);
        } else {
            pool().run(int(bandCount_), fillJob_);
        }
    }
    clearPending_ = false;
    log_.clear();
    std::fill(rowCost_.begin(), rowCost_.end(), 0);
    keep_.clear();
}

}  // namespace

std::unique_ptr<SoftwareFrames> createSoftwareFrames(Size logicalSize, float pixelsPerPoint,
                                                     const SoftwareRendererOptions& options, raster::BandPool* pool) {
    return std::make_unique<SoftwareRenderer>(logicalSize, pixelsPerPoint, options, pool);
}

std::unique_ptr<Renderer> createSoftwareRenderer(Size logicalSize, float pixelsPerPoint,
                                                 const SoftwareRendererOptions& options) {
    return createSoftwareFrames(logicalSize, pixelsPerPoint, options);
}

std::unique_ptr<Renderer> createSoftwareRenderer(Size logicalSize, float pixelsPerPoint) {
    return createSoftwareRenderer(logicalSize, pixelsPerPoint, SoftwareRendererOptions{});
}

}  // namespace lantern
