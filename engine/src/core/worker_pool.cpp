// The background threads of the engine's asynchronous loads.
#include "core/worker_pool.h"

#include <algorithm>

#include "core/cores.h"

namespace lantern {

// Runs posted jobs on a fixed set of threads that share one locked queue. post adds a job under
// mutex_ and wakes one thread; the threads loop in work, taking the front job and running it with
// the lock released. The destructor sets stopping_, empties the queue and joins the threads.
WorkerPool::WorkerPool(unsigned threads) {
    const unsigned count = threadsAvailable() ? std::max(1u, threads) : 0u;
    threads_.reserve(count);
    for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
    // Outlives the lock's scope, so the destructors of whatever the dropped jobs captured run
    // without mutex_ held.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(jobs_);
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void WorkerPool::post(std::function<void()> job) {
    if (threads_.empty()) {
        job();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerPool::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

unsigned WorkerPool::defaultThreads() {
    if (!threadsAvailable()) return 0;
    // One for the main thread: a run pinned to two cores gets one worker.
    const unsigned cores = unsigned(availableCores());
    // 1 core gives 1 worker, 4 cores give 3, 16 give 4.
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u);
}

}  // namespace lantern
