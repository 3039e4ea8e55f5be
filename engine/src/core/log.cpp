// Debug log sink shared by the engine and the game.
#include "lantern/log.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "io/safe_open.h"

namespace lantern {
namespace {

std::mutex logMutex;
// LANTERN_QUIET=1 (set by the test runner) keeps stderr short; the log file still gets all.
FILE* logFile = nullptr;
bool toStderr = [] {
    const char* q = std::getenv("LANTERN_QUIET");
    return !(q && *q == '1');
}();

}  // namespace

void logLine(std::string_view tag, std::string_view message) {
    std::lock_guard lock(logMutex);
    if (toStderr) {
        std::fprintf(stderr, "%.*s: %.*s\n", int(tag.size()), tag.data(), int(message.size()), message.data());
    }
    if (logFile) {
        std::fprintf(logFile, "%.*s: %.*s\n", int(tag.size()), tag.data(), int(message.size()), message.data());
        std::fflush(logFile);
    }
}

void setLogFile(const std::string& path) {
    std::lock_guard lock(logMutex);
    if (logFile) std::fclose(logFile);
    logFile = nullptr;
    if (path.empty()) return;
    // A FIFO or a link planted in place of the log must neither block the start nor redirect it.
    std::string why;
    int fd = io::openForAppend(path, why);
    if (fd >= 0) logFile = ::fdopen(fd, "a");
    if (!logFile) {
        if (fd >= 0) ::close(fd);
        std::fprintf(stderr, "log: no log file (%s)\n", why.c_str());
    }
}

void setLogToStderr(bool enabled) {
    std::lock_guard lock(logMutex);
    toStderr = enabled;
}

}  // namespace lantern
