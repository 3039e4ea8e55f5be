// The log sink shared by the engine and the game.
#include "lantern/log.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>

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
LogLevel shown = [] {
    const char* word = std::getenv("LANTERN_LOG");
    return parseLogLevel(word ? word : "").value_or(LogLevel::Warning);
}();

}  // namespace

std::optional<LogLevel> parseLogLevel(std::string_view word) {
    static constexpr std::pair<std::string_view, LogLevel> kWords[] = {{"debug", LogLevel::Debug},
                                                                       {"info", LogLevel::Info},
                                                                       {"warning", LogLevel::Warning},
                                                                       {"error", LogLevel::Error}};
    for (const auto& [name, level] : kWords) {
        if (word == name) return level;
    }
    return std::nullopt;
}

void logLine(LogLevel level, std::string_view tag, std::string_view message) {
    std::lock_guard lock(logMutex);
    if (toStderr && level >= shown) {
        std::fprintf(stderr, "%.*s: %.*s\n", int(tag.size()), tag.data(), int(message.size()), message.data());
    }
    if (logFile && level >= std::min(shown, LogLevel::Info)) {
        std::fprintf(logFile, "%.*s: %.*s\n", int(tag.size()), tag.data(), int(message.size()), message.data());
        std::fflush(logFile);
    }
}

void logLine(std::string_view tag, std::string_view message) { logLine(LogLevel::Warning, tag, message); }

void setLogLevel(LogLevel level) {
    std::lock_guard lock(logMutex);
    shown = level;
}

LogLevel logLevel() {
    std::lock_guard lock(logMutex);
    return shown;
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
