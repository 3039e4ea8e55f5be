// The asset search path, whole-file reads and writes, and the writable folder.
#include "lantern/files.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>

#include "io/atomic_file.h"
#include "io/folder_lock.h"
#include "io/safe_open.h"
#include "lantern/log.h"

namespace fs = std::filesystem;

namespace lantern::files {
namespace {

// Worker threads (downloads) resolve paths too, so the shared settings are guarded.
std::mutex settingsMutex;
// Tried in order, so a file in an earlier root hides one of the same name in a later root.
std::vector<std::string> roots;
std::string writable;
// Set once the folder exists, so later calls skip the creation; setWritablePath clears it.
bool writableReady = false;
// Held while this process uses the writable folder; another process holding it keeps this one
// from touching any file there (writableFolderUsable says so).
std::unique_ptr<io::FolderLock> folderLock;
bool folderInUse = false;

// The error_code overload reports trouble as false instead of throwing.
bool isFile(const std::string& p) {
    std::error_code ec;
    return !p.empty() && fs::is_regular_file(p, ec);
}

// An empty folder stays empty, so joining a name to it gives a relative path and not one starting
// at "/".
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// Temporaries of a whole-file write end in ".tmp-" and mkstemp's six characters; any left in the
// writable folder belong to a run that was killed mid-write.
bool isStaleTemporary(const std::string& name) {
    // Asking for the prefix of an empty path yields just the marker, so this test follows the
    // naming used by the writer.
    const std::string marker = io::temporaryPrefix("");
    constexpr size_t kUniquePart = 6;
    // The strict comparison demands something before the marker. In "save.dat.tmp-a1B2c3", 19
    // characters long, the marker is compared at 19 - 6 - 5 = 8, right after "save.dat".
    return name.size() > marker.size() + kUniquePart &&
           name.compare(name.size() - kUniquePart - marker.size(), marker.size(), marker) == 0;
}

void removeStaleTemporaries(const std::string& dir) {
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (!isStaleTemporary(it->path().filename().string())) continue;
        // Separate from ec, so one file that cannot be removed does not end the loop.
        std::error_code rmEc;
        if (it->is_regular_file(rmEc) && fs::remove(it->path(), rmEc)) {
            logLine("files", "removed " + it->path().string() + " left by an interrupted save");
        }
    }
}

}  // namespace

void setSearchPaths(std::vector<std::string> newRoots) {
    std::lock_guard lock(settingsMutex);
    roots = std::move(newRoots);
}

const std::vector<std::string>& searchPaths() { return roots; }

// Tries the name as given, then under each root, and returns an empty string when nothing matches.
// Only regular files count, so a folder is never found.
std::string fullPath(const std::string& name) {
    if (name.empty()) return {};
    if (isFile(name)) return name;
    // An absolute path that was not found has no meaning under a root.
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
    // The file may vanish after fullPath found it; that also gives no value.
    std::error_code ec;
    auto n = fs::file_size(full, ec);
    if (ec) return std::nullopt;
    return static_cast<uint64_t>(n);
}

// A name that resolves to nothing returns quietly, while a file that was found but could not be
// read is logged with its reason.
std::optional<std::vector<uint8_t>> readAll(const std::string& path, uint64_t maxBytes) {
    std::string full = fullPath(path);
    if (full.empty()) return std::nullopt;
    auto result = io::readRegularFile(full, {maxBytes, true});
    if (!result.data) logLine("files", result.why);
    return std::move(result.data);
}

std::optional<std::string> readText(const std::string& path, uint64_t maxBytes) {
    auto data = readAll(path, maxBytes);
    if (!data) return std::nullopt;
    return std::string(data->begin(), data->end());
}

// Uses the path as given, without the search roots that reading goes through.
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

// An environment variable that is set but empty counts as unset. With neither available, the
// result is relative to the current directory.
std::string defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return withSlash(xdg) + "tarvo-klinik/";
    const char* home = std::getenv("HOME");
    if (home && *home) return withSlash(home) + ".local/share/tarvo-klinik/";
    return "tarvo-klinik-data/";
}

// Only records the choice; the next writablePath call creates and locks the folder. The old lock
// object and the in-use flag belong to the previous folder, so both are reset.
void setWritablePath(const std::string& dir) {
    std::lock_guard lock(settingsMutex);
    writable = dir.empty() ? std::string() : withSlash(dir);
    writableReady = false;
    folderLock.reset();
    folderInUse = false;
}

const std::string& writablePath() {
    std::lock_guard lock(settingsMutex);
    if (writable.empty()) writable = defaultWritablePath();
    // Creation is tried again on each call until it succeeds; after that, the lock outcome stands
    // until setWritablePath.
    if (!writableReady) {
        // Logged but not fatal: writes into it will fail and report on their own.
        writableReady = makeDirectories(writable);
        if (!writableReady) {
            logLine("files", "cannot create the writable folder " + writable);
        } else if (!folderLock) {
            // The lock must be tried before the cleanup, as its outcome decides whether the
            // temporaries here may be deleted.
            folderInUse = io::FolderLock::take(writable, folderLock) == io::FolderLock::Outcome::HeldByOther;
            // The other program's temporaries are its saves in progress.
            if (!folderInUse) removeStaleTemporaries(writable);
        }
    }
    return writable;
}

bool appendLine(const std::string& path, const std::string& line) {
    std::string why;
    int fd = io::openForAppend(path, why);
    if (fd < 0) {
        logLine("files", "cannot append to " + path + ": " + why);
        return false;
    }
    // Joined first so that the line and its newline go out in a single write.
    std::string text = line + '\n';
    // A short write counts as a failure too.
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // close stands first in the condition so that it runs even after a failed write.
    ok = ::close(fd) == 0 && ok;
    if (!ok) logLine("files", "cannot append to " + path);
    return ok;
}

bool writableFolderUsable(std::string& why) {
    // Called before settingsMutex is taken below: writablePath locks it too, and a std::mutex
    // cannot be locked twice by one thread.
    std::string dir = writablePath();
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        // The first part of the path that exists and is no folder is what is in the way.
        fs::path blocker = dir;
        // Climbs towards the root until something exists: if /a/b is a file, /a/b/c leads to /a/b.
        // symlink_status does not follow links, so a dangling link is found as well.
        while (blocker.has_parent_path() && !fs::exists(fs::symlink_status(blocker, ec)))
            blocker = blocker.parent_path();
        why = "the data folder " + dir + " cannot be made: " + blocker.string() + " is not a folder";
        return false;
    }
    std::lock_guard lock(settingsMutex);
    if (folderInUse) {
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        why = "another copy of the game is running with the data folder " + dir + "; close it first";
        return false;
    }
    return true;
}

// Judged by the end state, because create_directories also returns false when the folder was
// already there.
bool makeDirectories(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    return fs::is_directory(dir, ec);
}

// Success means that nothing is left at the path, so a file that never existed counts. A dangling
// link still counts as present.
bool removeFile(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    return !fs::exists(fs::symlink_status(path, ec));
}

}  // namespace lantern::files
