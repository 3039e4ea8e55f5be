// Debug log sink shared by the engine and the game.
#include "lantern/log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace lantern {
namespace {

std::mutex logMutex;
// LANTERN_QUIET=1 (set by the test runner) keeps stderr short; the log file still gets all.
FILE* logFile = nullptr;
bool toStderr = [] { const char* q = std::getenv("LANTERN_QUIET"); return !(q && *q == '1'); }();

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
    logFile = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void setLogToStderr(bool enabled) {
    std::lock_guard lock(logMutex);
    toStderr = enabled;
}

}  // namespace lantern
