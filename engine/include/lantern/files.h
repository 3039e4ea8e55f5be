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

bool exists(const std::string& path);         // after fullPath() for relative names
std::optional<uint64_t> size(const std::string& path);
std::optional<std::vector<uint8_t>> readAll(const std::string& path);
std::optional<std::string> readText(const std::string& path);
// Writes the file whole through a temporary file and a rename; false (and a log line) on error.
bool writeAll(const std::string& path, const std::vector<uint8_t>& data);
bool writeText(const std::string& path, const std::string& text);

// The folder for saved state, downloads and logs (created on first use). Ends with '/'.
void setWritablePath(const std::string& dir);
const std::string& writablePath();
// $XDG_DATA_HOME/tarvo-klinik/, else $HOME/.local/share/tarvo-klinik/ (else a relative folder).
std::string defaultWritablePath();

// Creates dir and its parents; true when it exists as a folder afterwards.
bool makeDirectories(const std::string& dir);
// Removes one file; true when it is gone afterwards (also when it never existed).
bool removeFile(const std::string& path);

}  // namespace lantern::files
