// Worker threads that fill the software renderer's bands of rows in parallel.
#pragma once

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

    explicit BandPool(int threads);
    ~BandPool();
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;

    int threads() const { return int(workers_.size()) + 1; }
    // Calls band(i) for every i in 0..count-1, spread over the workers and the calling thread;
    // returns when all are done. One job at a time: a second caller waits for the first.
    void run(int count, const std::function<void(int)>& band);

private:
    void work();
    void take();  // runs bands of the current job until none are left

    std::mutex runLock_;  // serialises callers of run()
    std::mutex lock_;
    std::condition_variable wake_, done_;
    const std::function<void(int)>* job_ = nullptr;
    int count_ = 0, next_ = 0, finished_ = 0;
    unsigned generation_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace lantern::raster
