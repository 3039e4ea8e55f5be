// The quads of one flush of the software renderer, in drawing order: written by the thread that
// records them and read by the band threads while it goes on recording.
//
// Records live in blocks that never move once made (and are kept for the next flush). The writer
// makes what it has appended visible with publish(); a reader waits with await() until there is
// more than it has seen, or the flush has ended.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "lantern/renderer.h"
#include "quad_raster.h"

namespace lantern::raster {

// A quad as drawn, waiting for its bands: corners in target pixels, clip and blend.
struct QuadRecord {
    PixelVertex p[4];
    Vec2 uv[4];
    Color4B color[4];
    const Image* texture;
    PixelBox clip;
    BlendMode blend;
};
// The rows a quad may touch, half-open, within its clip.
struct RowSpan {
    int y0, y1;
};

class QuadLog {
public:
    static constexpr size_t kBlockQuads = 512;
    static constexpr size_t kCapacity = kBlockQuads * 256;  // a fuller flush is filled then

    // Writer side.
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    bool full() const { return size_ == kCapacity; }
    // The slot after the last; it counts once commit() is called (not full()).
    QuadRecord& next();
    void commit(RowSpan rows) {
        blocks_[size_ / kBlockQuads]->rows[size_ % kBlockQuads] = rows;
        ++size_;
    }
    // Everything committed becomes visible to readers; end: nothing more comes this flush.
    void publish(bool end);
    // Forgets every quad; no reader may be inside the log.
    void clear();

    // Reader side.
    struct Seen {
        size_t count;
        bool ended;
    };
    // Returns once more than `seen` quads are published, or the flush has ended.
    Seen await(size_t seen) const;
    const QuadRecord& quad(size_t i) const { return blocks_[i / kBlockQuads]->quads[i % kBlockQuads]; }
    // Asks for quad(i)'s record ahead of its use.
    void prefetch(size_t i) const {
        const char* p = reinterpret_cast<const char*>(&quad(i));
        __builtin_prefetch(p);
        __builtin_prefetch(p + sizeof(QuadRecord) - 1);
    }
    const RowSpan& rows(size_t i) const { return blocks_[i / kBlockQuads]->rows[i % kBlockQuads]; }

private:
    struct alignas(64) Block {
        RowSpan rows[kBlockQuads];
        QuadRecord quads[kBlockQuads];
    };
    static constexpr uint32_t kEnded = 1u << 31;
    // Wake sleeping readers once this many more quads are published (and at the end).
    static constexpr size_t kWakeEvery = 1024;

    // Read by every band: on a line of its own, apart from what the writer changes.
    alignas(64) const std::unique_ptr<std::unique_ptr<Block>[]> blocks_{
        new std::unique_ptr<Block>[kCapacity / kBlockQuads]};
    alignas(64) size_t size_ = 0;
    size_t woken_ = 0;  // the count readers were last woken at
    // The published count, with kEnded once the flush is over; readers asleep on it.
    alignas(64) mutable std::atomic<uint32_t> state_{0};
    alignas(64) mutable std::atomic<int> sleepers_{0};
};

}  // namespace lantern::raster
