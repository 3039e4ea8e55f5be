// The asset search path, whole-file reads and writes, and the writable folder.
#include "lantern/files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

#include "io/atomic_file.h"
#include "lantern/log.h"

namespace fs = std::filesystem;

namespace lantern::files {
namespace {

// Worker threads (downloads) resolve paths too, so the shared settings are guarded.
std::mutex settingsMutex;
std::vector<std::string> roots;
std::string writable;
bool writableReady = false;

bool isFile(const std::string& p) {
    std::error_code ec;
    return !p.empty() && fs::is_regular_file(p, ec);
}

std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

void setSearchPaths(std::vector<std::string> newRoots) {
    std::lock_guard lock(settingsMutex);
    roots = std::move(newRoots);
}

const std::vector<std::string>& searchPaths() { return roots; }

std::string fullPath(const std::string& name) {
    if (name.empty()) return {};
    if (isFile(name)) return name;
    if (fs::path(name).is_absolute()) return {};
    std::lock_guard lock(settingsMutex);
    for (const auto& root : roots) {
        std::string candidate = withSlash(root) + name;
        if (isFile(candidate)) return candidate;
    }
    return {};
}

bool exists(const std::string& path) { return !fullPath(path).empty(); }

std::optional<uint64_t> size(const std::string& path) {
    std::string full = fullPath(path);
    if (full.empty()) return std::nullopt;
    std::error_code ec;
    auto n = fs::file_size(full, ec);
    if (ec) return std::nullopt;
    return static_cast<uint64_t>(n);
}

std::optional<std::vector<uint8_t>> readAll(const std::string& path) {
    std::string full = fullPath(path);
    if (full.empty()) return std::nullopt;
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        logLine("files", "cannot open " + full);
        return std::nullopt;
    }
    std::vector<uint8_t> data;
    char buffer[16384];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        data.insert(data.end(), buffer, buffer + in.gcount());
    }
    if (in.bad()) {
        logLine("files", "cannot read " + full);
        return std::nullopt;
    }
    return data;
}

std::optional<std::string> readText(const std::string& path) {
    auto data = readAll(path);
    if (!data) return std::nullopt;
    return std::string(data->begin(), data->end());
}

bool writeAll(const std::string& path, const std::vector<uint8_t>& data) {
    std::string error;
    if (!io::replaceFileAtomically(path, data.data(), data.size(), error)) {
        logLine("files", "cannot write " + path + " (" + error + ")");
        return false;
    }
    return true;
}

bool writeText(const std::string& path, const std::string& text) {
    std::string error;
    if (!io::replaceFileAtomically(path, text.data(), text.size(), error)) {
        logLine("files", "cannot write " + path + " (" + error + ")");
        return false;
    }
    return true;
}

std::string defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return withSlash(xdg) + "tarvo-klinik/";
    const char* home = std::getenv("HOME");
    if (home && *home) return withSlash(home) + ".local/share/tarvo-klinik/";
    return "tarvo-klinik-data/";
}

void setWritablePath(const std::string& dir) {
    std::lock_guard lock(settingsMutex);
    writable = dir.empty() ? std::string() : withSlash(dir);
    writableReady = false;
}

const std::string& writablePath() {
    std::lock_guard lock(settingsMutex);
    if (writable.empty()) writable = defaultWritablePath();
    if (!writableReady) {
        // Logged but not fatal: writes into it will fail and report on their own.
        writableReady = makeDirectories(writable);
        if (!writableReady) logLine("files", "cannot create the writable folder " + writable);
    }
    return writable;
}

bool makeDirectories(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    return fs::is_directory(dir, ec);
}

bool removeFile(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    return !fs::exists(fs::symlink_status(path, ec));
}

}  // namespace lantern::files
