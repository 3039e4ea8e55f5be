// The band workers: a job is a count of bands taken one by one by whichever thread is free.
#include "band_pool.h"

#include <algorithm>

#include "core/cores.h"

namespace lantern::raster {

// Runs a job of numbered bands on worker threads and the calling thread together. run() publishes
// the job under lock_ and bumps generation_ to wake the workers; they and the caller then take
// indices from next_ in take(), and the caller sleeps until finished_ reaches count_. lock_ guards
// the job fields but is dropped while a band runs.
BandPool& BandPool::shared() {
    static BandPool pool(std::min(availableCores(), kMaxThreads));
    return pool;
}

BandPool::BandPool(int threads) {
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { work(); });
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
    if (workers_.empty() || count == 1) {
        for (int i = 0; i < count; ++i) band(i);
        return;
    }
    // Held until the job is over, so a band must not itself start a job of several bands on this
    // pool.
    std::lock_guard<std::mutex> one(runLock_);
    {
        std::lock_guard<std::mutex> hold(lock_);
        job_ = &band;
        count_ = count;
        next_ = 0;
        finished_ = 0;
        ++generation_;
    }
    wake_.notify_all();
    take();
    std::unique_lock<std::mutex> hold(lock_);
    done_.wait(hold, [this] { return finished_ == count_; });
    // A worker that wakes late finds no job and goes back to waiting, so band is not used after
    // run() returns.
    job_ = nullptr;
}

void BandPool::take() {
    std::unique_lock<std::mutex> hold(lock_);
    while (job_ && next_ < count_) {
        const int i = next_++;
        const auto* job = job_;
        hold.unlock();
        (*job)(i);
        hold.lock();
        if (++finished_ == count_) done_.notify_one();
    }
}

void BandPool::work() {
    unsigned seen = 0;
    std::unique_lock<std::mutex> hold(lock_);
    while (true) {
        wake_.wait(hold, [&] { return stopping_ || generation_ != seen; });
        if (stopping_) return;
        seen = generation_;
        hold.unlock();
        take();
        hold.lock();
    }
}

}  // namespace lantern::raster
