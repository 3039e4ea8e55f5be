// Read-only zip archives, opened from a file or from bytes in memory.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lantern {

struct ZipEntry {
    std::string name;
    uint64_t size = 0;  // uncompressed bytes
};

class ZipArchive {
public:
    ZipArchive();
    ~ZipArchive();
    ZipArchive(ZipArchive&&) noexcept;
    ZipArchive& operator=(ZipArchive&&) noexcept;

    // Relative paths go through files::fullPath. A missing or corrupt archive logs one line and
    // returns false; the archive is then empty.
    bool open(const std::string& path);
    bool openBytes(std::vector<uint8_t> bytes, const std::string& nameForLog = "(memory)");
    void close();
    bool isOpen() const;

    // Entries in the order of the archive's directory.
    const std::vector<ZipEntry>& entries() const { return entries_; }
    // An entry's data; nullopt (and a log line) when the index or name is unknown or the data
    // is damaged.
    std::optional<std::vector<uint8_t>> read(size_t index) const;
    std::optional<std::vector<uint8_t>> read(const std::string& name) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<ZipEntry> entries_;
};

}  // namespace lantern
