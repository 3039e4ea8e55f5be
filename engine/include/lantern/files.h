// File utilities: the asset search path, whole-file reads and writes, and the writable folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lantern::files {

// Asset roots tried in order when a relative name is resolved (e.g. the generated asset tree).
void setSearchPaths(std::vector<std::string> roots);
const std::vector<std::string>& searchPaths();
// The first existing "root/name" of the search path; absolute names and names that exist as
// given are returned unchanged; empty when nothing is found.
std::string fullPath(const std::string& name);

bool exists(const std::string& path);  // after fullPath() for relative names
std::optional<uint64_t> size(const std::string& path);
// Whole regular files only (a folder or FIFO is refused without blocking). Files larger than
// maxBytes are refused before anything is allocated; the default is far above any asset the
// game ships (the largest is under 1 MB) and keeps a crafted file from exhausting memory.
constexpr uint64_t kMaxReadBytes = 256ull << 20;
std::optional<std::vector<uint8_t>> readAll(const std::string& path, uint64_t maxBytes = kMaxReadBytes);
std::optional<std::string> readText(const std::string& path, uint64_t maxBytes = kMaxReadBytes);
// Writes the file whole through a temporary file and a rename; false (and a log line) on error.
bool writeAll(const std::string& path, const std::vector<uint8_t>& data);
bool writeText(const std::string& path, const std::string& text);
// Appends one line (and '\n') to a regular file, created if missing; a link, FIFO or folder in
// its place is refused without blocking. False (and a log line) on failure.
bool appendLine(const std::string& path, const std::string& line);

// The folder for saved state, downloads and logs (created on first use, when this process takes
// its instance lock, held until the folder is set again, and then removes temporaries left by
// an interrupted save). Ends with '/'.
void setWritablePath(const std::string& dir);
const std::string& writablePath();
// False (and why) when the writable folder is not a folder and cannot be made one, or when
// another program holds its instance lock (then no file of the folder has been touched). A
// read-only folder passes: what is saved can be read, and each save reports its own failure.
bool writableFolderUsable(std::string& why);
// $XDG_DATA_HOME/tarvo-klinik/, else $HOME/.local/share/tarvo-klinik/ (else a relative folder).
std::string defaultWritablePath();

// Creates dir and its parents; true when it exists as a folder afterwards.
bool makeDirectories(const std::string& dir);
// Removes one file; true when it is gone afterwards (also when it never existed).
bool removeFile(const std::string& path);

}  // namespace lantern::files
