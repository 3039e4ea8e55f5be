// The band workers: a job is a count of bands, each taken once by whichever thread claims it first.
#include "band_pool.h"

#include <algorithm>

#include "core/cores.h"

namespace lantern::raster {

// Splits a job into numbered bands shared between worker threads and the caller. start publishes
// the job under lock_ and raises generation_, which wakes the workers; finish makes the caller
// claim bands too, then waits until the job is done and frees the pool. run joins the two, or
// loops over the bands itself when start refuses.
BandPool& BandPool::shared() {
    static BandPool pool(std::min(availableCores(), kMaxThreads));
    return pool;
}

// Slot 0 is the thread that calls finish, so workers count from 1: threads = 4 starts slots 1 to
// 3, and 1 starts none.
BandPool::BandPool(int threads) {
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this, i] { work(i); });
}

BandPool::~BandPool() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& w : workers_) w.join();
}

void BandPool::run(int count, const std::function<void(int)>& band) {
    if (count <= 0) return;
    if (count == 1 || !start(count, band)) {
        for (int i = 0; i < count; ++i) band(i);
        return;
    }
    finish();
}

bool BandPool::start(int count, const std::function<void(int)>& band) {
    if (workers_.empty() || count <= 0 || count > kMaxBands || !runLock_.try_lock()) return false;
    {
        std::lock_guard<std::mutex> hold(lock_);
        job_ = &band;
        count_ = count;
        for (int i = 0; i < count; ++i) taken_[i].store(false, std::memory_order_relaxed);
        finished_.store(0, std::memory_order_relaxed);
        ++generation_;
    }
    wake_.notify_all();
    return true;
}

void BandPool::finish() {
    const std::function<void(int)>* job = nullptr;
    int count = 0;
    {
        std::lock_guard<std::mutex> hold(lock_);
        job = job_;
        count = count_;
    }
    if (!job) return;
    take(0, *job, count);
    {
        std::unique_lock<std::mutex> hold(lock_);
        // No worker may still hold the job once it is gone: the next one reuses the claims.
        done_.wait(hold, [&] { return finished_.load() == count && active_ == 0; });
        job_ = nullptr;
    }
    runLock_.unlock();
}

void BandPool::take(int slot, const std::function<void(int)>& band, int count) {
    auto claim = [&](int i) {
        // The plain load skips taken bands cheaply; the exchange settles a race, since one thread
        // alone gets false back.
        if (taken_[i].load(std::memory_order_relaxed) || taken_[i].exchange(true, std::memory_order_acq_rel)) return;
        band(i);
        if (finished_.fetch_add(1, std::memory_order_acq_rel) + 1 == count) {
            // With lock_ held, the notify cannot fall between finish's test of its condition and
            // its sleep, where it would be lost.
            std::lock_guard<std::mutex> hold(lock_);
            done_.notify_all();
        }
    };
    if (slot > 0 && slot <= count) claim(slot - 1);
    for (int i = 0; i < count; ++i) claim(i);
}

void BandPool::work(int slot) {
    unsigned seen = 0;
    std::unique_lock<std::mutex> hold(lock_);
    while (true) {
        wake_.wait(hold, [&] { return stopping_ || generation_ != seen; });
        if (stopping_) return;
        seen = generation_;
        // A worker that wakes after finish has cleared the job just waits for the next generation.
        if (!job_) continue;
        const std::function<void(int)>& band = *job_;
        const int count = count_;
        // Counted before lock_ is released, so finish cannot return while this worker still uses
        // band.
        ++active_;
        hold.unlock();
        take(slot, band, count);
        hold.lock();
        if (--active_ == 0) done_.notify_all();
    }
}

}  // namespace lantern::raster
