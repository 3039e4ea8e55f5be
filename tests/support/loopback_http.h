// A small HTTP server on the loopback interface for tests: a free port, a handler per request,
// a log of the paths asked for. Started and stopped by the test (or by a helper program).
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/octet-stream";
    std::string location;  // sent as Location (a redirect)
    size_t repeat = 1;     // the body is sent this many times (large answers without the memory)
    bool stall = false;    // headers never come; the connection is held until the client gives up
};

class LoopbackHttp {
public:
    // path, and how many requests came before this one
    using Handler = std::function<HttpReply(const std::string& path, int index)>;

    explicit LoopbackHttp(Handler handler);
    ~LoopbackHttp();  // stops
    LoopbackHttp(const LoopbackHttp&) = delete;
    LoopbackHttp& operator=(const LoopbackHttp&) = delete;

    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<std::string> paths() const;  // in the order asked
    int count(const std::string& path) const;
    void stop();
    // Serves in the calling thread until stop() (helper programs).
    void serveHere();

private:
    void serve();
    void answer(int client);

    Handler handler_;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> paths_;
    std::thread thread_;
};

}  // namespace testing_support
