// A few background threads that run jobs in the order they were posted, for work (decoding) that
// must not hold up a frame. Jobs touch only what they were given; results go back through futures.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace lantern {

class WorkerPool {
public:
    explicit WorkerPool(unsigned threads = defaultThreads());
    // Jobs not yet started are dropped (their futures report a broken promise); running ones finish.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // With no threads (a build without them) the job runs here, before post returns.
    void post(std::function<void()> job);

    // The cores this process may run on, less one for the main thread: at least 1, at most 4;
    // 0 in a build without threads.
    static unsigned defaultThreads();

private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace lantern
