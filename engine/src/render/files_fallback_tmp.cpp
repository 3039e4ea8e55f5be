// TEMPORARY stand-in for the two file helpers the renderer needs until the file utilities land;
// weak, so the real definitions win. Delete this file when they are merged.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "lantern/files.h"

namespace lantern::files {

__attribute__((weak)) std::string fullPath(const std::string& name) {
    std::error_code ec;
    return std::filesystem::exists(name, ec) ? name : std::string();
}

__attribute__((weak)) std::optional<std::vector<uint8_t>> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace lantern::files
