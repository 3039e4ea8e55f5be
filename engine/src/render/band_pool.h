// Worker threads that fill the software renderer's bands of rows in parallel.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace lantern::raster {

class BandPool {
public:
    // The process's pool: one thread fewer than the available cores (the caller is the last),
    // at most kMaxThreads in all; started on first use.
    static BandPool& shared();
    static constexpr int kMaxThreads = 8;
    static constexpr int kMaxBands = 64;

    explicit BandPool(int threads);
    ~BandPool();
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;

    int workers() const { return int(workers_.size()); }

    // Calls band(i) for every i in 0..count-1 (at most kMaxBands), spread over the workers and
    // the calling thread; returns when all are done. While another job runs (on this thread or
    // another) the bands run on the caller.
    void run(int count, const std::function<void(int)>& band);

    // Hands band(i), i in 0..count-1, to the workers and returns at once, or returns false when
    // the pool is busy with another job (nothing is started then). Worker k takes band k - 1
    // first, so the same rows stay in the same core's cache frame after frame. band must stay
    // alive until finish().
    bool start(int count, const std::function<void(int)>& band);
    // Runs the bands of the started job that no worker has taken on the caller, and waits for all.
    void finish();

private:
    void work(int slot);
    // Runs bands of the job until none are left, slot's own band first.
    void take(int slot, const std::function<void(int)>& band, int count);

    std::mutex runLock_;  // held from start() to finish(): one job at a time
    std::mutex lock_;
    std::condition_variable wake_, done_;
    const std::function<void(int)>* job_ = nullptr;
    int count_ = 0;
    std::atomic<bool> taken_[kMaxBands] = {};
    std::atomic<int> finished_{0};
    int active_ = 0;  // workers inside the current job
    unsigned generation_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace lantern::raster
