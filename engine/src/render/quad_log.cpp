// The quad log's hand-over: readers spin for a moment, then sleep on the published count.
#include "quad_log.h"

#include <chrono>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace lantern::raster {
namespace {

// A reader spins this long for more quads before it sleeps.
constexpr auto kSpin = std::chrono::microseconds(50);

void relax() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

}  // namespace

QuadRecord& QuadLog::next() {
    auto& b = blocks_[size_ / kBlockQuads];
    if (!b) b = std::make_unique<Block>();
    return b->quads[size_ % kBlockQuads];
}

void QuadLog::publish(bool end) {
    // The count fits below the flag bit, as kCapacity is 512 * 256 = 131072, far under 2^31. This
    // store and the load of sleepers_ after it mirror await(), which raises sleepers_ and then
    // reloads state_. With all four sequentially consistent, either the writer sees the sleeper or
    // the reader sees the new count.
    state_.store(uint32_t(size_) | (end ? kEnded : 0), std::memory_order_seq_cst);
    // Sleepers may miss smaller publishes until 1024 quads have gathered since the last wake, so a
    // flush has to finish with publish(true).
    if ((end || size_ - woken_ >= kWakeEvery) && sleepers_.load(std::memory_order_seq_cst) > 0) {
        woken_ = size_;
        state_.notify_all();
    }
}

void QuadLog::clear() {
    size_ = 0;
    woken_ = 0;
    state_.store(0, std::memory_order_relaxed);
}

QuadLog::Seen QuadLog::await(size_t seen) const {
    auto ready = [seen](uint32_t s) { return (s & kEnded) || (s & ~kEnded) > seen; };
    uint32_t s = state_.load(std::memory_order_acquire);
    if (!ready(s)) {
        const auto until = std::chrono::steady_clock::now() + kSpin;
        for (int i = 0; !ready(s); ++i) {
            relax();
            s = state_.load(std::memory_order_acquire);
            // The clock is read once in 64 turns, on i = 63, 127 and so on.
            if ((i & 63) == 63 && std::chrono::steady_clock::now() > until) break;
        }
        while (!ready(s)) {
            sleepers_.fetch_add(1, std::memory_order_seq_cst);
            s = state_.load(std::memory_order_seq_cst);
            // Returns at once if state_ no longer holds s, so a publish since the load above is
            // not slept through.
            if (!ready(s)) state_.wait(s, std::memory_order_acquire);
            sleepers_.fetch_sub(1, std::memory_order_relaxed);
            s = state_.load(std::memory_order_acquire);
        }
    }
    return {size_t(s & ~kEnded), (s & kEnded) != 0};
}

}  // namespace lantern::raster
