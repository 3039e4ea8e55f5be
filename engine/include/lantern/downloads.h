// HTTP GET requests and file downloads (libcurl), progressed from the frame loop: every
// completion is delivered on the thread that polls, the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace lantern {

// Per-transfer limits. Only http and https are spoken, also after a redirect.
struct TransferLimits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 20000;
    uint64_t maxBytes = 1u << 20;  // a larger body fails the transfer
    long maxRedirects = 3;
};

struct TransferResult {
    bool ok = false;    // a 2xx answer received whole within the limits (and accepted)
    long status = 0;    // the HTTP status, 0 when none arrived
    std::string error;  // why it failed, for the log
    std::string body;   // GET only
};

class Downloads {
public:
    using Id = uint64_t;
    using Done = std::function<void(const TransferResult&)>;
    // Looks at a finished download under its temporary name; false refuses it.
    using Accept = std::function<bool(const std::string& tempPath, std::string& why)>;

    static Downloads& shared();
    ~Downloads();
    Downloads(const Downloads&) = delete;
    Downloads& operator=(const Downloads&) = delete;

    // Starts a GET whose answer body is kept in memory. 0 when it cannot start (done is then
    // still called, at the next poll).
    Id get(const std::string& url, const TransferLimits& limits, Done done);
    // Downloads to path: written to "path.part" and renamed to path only when complete and
    // accepted, so a half-downloaded file is never found under path.
    Id download(const std::string& url, const std::string& path, const TransferLimits& limits, Done done,
                Accept accept = {});
    // Stops a transfer; its callback is never called.
    void cancel(Id id);
    bool isActive(Id id) const;
    size_t activeCount() const;
    // Transfers started in this process (tests check that none was).
    uint64_t startedCount() const { return started_; }

    // Moves the transfers on without blocking and delivers what finished.
    void poll();
    // Polls, waiting for the network up to realSeconds, until no transfer is active (tests and the
    // driver settle the network without advancing game time). False when some are still active.
    bool waitIdle(double realSeconds);

private:
    Downloads();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    uint64_t started_ = 0;
};

}  // namespace lantern
