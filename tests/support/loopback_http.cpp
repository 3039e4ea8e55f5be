// One connection at a time: read the request line, log the path, send the handler's answer.
#include "loopback_http.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace testing_support {
namespace {

// Answers HTTP requests on the loopback interface with whatever the handler returns. The serve
// loop accepts a client and hands it to answer, which finishes the whole exchange before the next
// client is taken. A pipe interrupts the waits when stop is called, and a mutex guards the path
// log, which other threads may read while requests come in.
bool sendAll(int fd, const char* data, size_t n) {
    for (size_t sent = 0; sent < n;) {
        // A send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that
        // hung up into a failed send instead of a SIGPIPE, which would by default end the process.
        ssize_t w = send(fd, data + sent, n - sent, MSG_NOSIGNAL);
        if (w <= 0) return false;
        sent += size_t(w);
    }
    return true;
}

const char* reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

}  // namespace

LoopbackHttp::LoopbackHttp(Handler handler) : handler_(std::move(handler)) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int yes = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // The port in addr is still 0, so the kernel picks a free one and getsockname reads it back.
    // On failure no thread is started and port_ is not set here.
    if (bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listener_, 64) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0 || pipe(wake_) != 0) {
        std::perror("loopback_http");
        return;
    }
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { serve(); });
}

LoopbackHttp::~LoopbackHttp() {
    // Joins the serving thread first, so that no descriptor is closed while that thread still
    // polls it.
    stop();
    if (listener_ >= 0) close(listener_);
    for (int fd : wake_) {
        if (fd >= 0) close(fd);
    }
}

void LoopbackHttp::stop() {
    if (stopping_.exchange(true)) return;
    // The byte is never read, so the pipe stays readable and also ends later polls, in answer as
    // well as in serve. The flag is already set by then, which ends the serve loop.
    if (wake_[1] >= 0) (void)!write(wake_[1], "x", 1);
    if (thread_.joinable()) thread_.join();
}

void LoopbackHttp::serveHere() {
    if (thread_.joinable()) {
        thread_.join();  // already serving on its own thread until stopped
        return;
    }
    serve();
}

std::vector<std::string> LoopbackHttp::paths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return paths_;
}

int LoopbackHttp::count(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return int(std::count(paths_.begin(), paths_.end(), path));
}

void LoopbackHttp::serve() {
    while (!stopping_) {
        pollfd fds[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) <= 0 || (fds[1].revents & POLLIN)) continue;
        int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        answer(client);
        close(client);
    }
}

void LoopbackHttp::answer(int client) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        pollfd fds[2] = {{client, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (poll(fds, 2, 5000) <= 0 || (fds[1].revents & POLLIN)) return;
        ssize_t got = recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) return;
        request.append(buffer, size_t(got));
    }
    std::string path;
    // In "GET /a HTTP/1.1" the second space is at 6, and 6 - 4 = 2 characters give /a. Another
    // method leaves the path empty but is still logged and handled.
    if (request.rfind("GET ", 0) == 0) path = request.substr(4, request.find(' ', 4) - 4);
    int index = 0;
    {
        // The lock ends before the handler runs, so a handler may call paths or count without a
        // deadlock.
        std::lock_guard<std::mutex> lock(mutex_);
        index = int(paths_.size());
        paths_.push_back(path);
    }
    const HttpReply reply = handler_(path, index);
    std::fprintf(stderr, "loopback_http: GET %s %d\n", path.c_str(), reply.stall ? 0 : reply.status);
    if (reply.stall) {
        // Until the client hangs up or the server stops.
        pollfd fds[2] = {{client, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        while (poll(fds, 2, -1) > 0 && !(fds[1].revents & POLLIN)) {
            if (recv(client, buffer, sizeof buffer, 0) <= 0) return;
        }
        return;
    }
    // A body of 1000 bytes with repeat 3 announces 3000 and is sent three times below, so a large
    // answer needs no large string.
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason(reply.status) +
                       "\r\nContent-Type: " + reply.contentType +
                       "\r\nContent-Length: " + std::to_string(reply.body.size() * reply.repeat) +
                       "\r\nConnection: close\r\n";
    if (!reply.location.empty()) head += "Location: " + reply.location + "\r\n";
    head += "\r\n";
    if (!sendAll(client, head.data(), head.size())) return;
    for (size_t i = 0; i < reply.repeat && !stopping_; ++i) {
        if (!sendAll(client, reply.body.data(), reply.body.size())) return;
    }
}

}  // namespace testing_support
