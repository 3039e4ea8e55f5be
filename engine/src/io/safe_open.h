// Opening files that come from outside without blocking, following links or reading unbounded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lantern::io {

struct ReadLimits {
    uint64_t maxBytes = 0;       // a larger file is refused before anything is allocated
    bool followSymlinks = true;  // false: a link in the last path component is refused
};

// Why a read failed: the file is absent, is not a regular file (folder, FIFO, device, link when
// links are refused), is larger than allowed, or could not be opened or read (errno text).
enum class ReadFailure { None, Missing, NotRegular, TooLarge, Unreadable };

struct ReadResult {
    std::optional<std::vector<uint8_t>> data;
    ReadFailure failure = ReadFailure::None;
    std::string why;  // for the log
};

// Reads a regular file whole. Opens with O_NONBLOCK, so a FIFO never blocks.
ReadResult readRegularFile(const std::string& path, const ReadLimits& limits);

// Opens path for appending (created 0644 if missing): never follows a link, never blocks on a
// FIFO, refuses anything but a regular file. A file descriptor, or -1 with why filled in.
int openForAppend(const std::string& path, std::string& why);

}  // namespace lantern::io
