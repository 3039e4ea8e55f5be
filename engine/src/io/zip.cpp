// ZipArchive: the archive bytes kept in memory, its central directory read at open, entries stored
// or deflated (inflated by libdeflate, CRC-checked). Every offset and size the archive declares is
// checked against the bytes before it is used; zip64, split and encrypted archives are refused.
#include "lantern/zip.h"

#include <libdeflate.h>

#include <cstring>

#include "lantern/files.h"
#include "lantern/log.h"

namespace lantern {
namespace {

// The game's archives are the two key files (a few kilobytes); the caps leave room for far larger
// ones while keeping a crafted directory from asking for gigabytes.
constexpr uint64_t kMaxArchiveBytes = 64ull << 20;
constexpr uint64_t kMaxEntryBytes = 16ull << 20;
constexpr uint64_t kMaxEntries = 4096;

constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kDirectorySignature = 0x02014b50;
constexpr uint32_t kLocalSignature = 0x04034b50;
// The fixed parts of the three records; names, extra fields and comments follow them and are added
// separately.
constexpr size_t kEndBytes = 22, kDirectoryBytes = 46, kLocalBytes = 30;
// The comment length is a 16-bit field, so the end record starts at most 22 + 65535 bytes before
// the end of the archive, which bounds the search in findEnd.
constexpr size_t kMaxCommentBytes = 0xffff;
constexpr uint16_t kStored = 0, kDeflated = 8;
constexpr uint16_t kEncryptedFlag = 1;

// Little-endian fields of the bytes at [at, at + n), n checked by the caller.
uint32_t le(const std::vector<uint8_t>& b, size_t at, int n) {
    // The last byte is shifted in first, so the bytes 50 4b 05 06 with n = 4 give 0x06054b50. More
    // than four bytes would not fit the result.
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | b[at + size_t(i)];
    return v;
}

// The end record: the last signature from which a whole record and exactly its comment reach the end.
std::optional<size_t> findEnd(const std::vector<uint8_t>& b) {
    if (b.size() < kEndBytes) return std::nullopt;
    const size_t lowest = b.size() - kEndBytes > kMaxCommentBytes ? b.size() - kEndBytes - kMaxCommentBytes : 0;
    // The index is lowered inside the test, so the body runs from size - 22 down to lowest
    // inclusive and never sees a wrapped value: for 100 bytes, 78 down to 0.
    for (size_t at = b.size() - kEndBytes + 1; at-- > lowest;) {
        if (le(b, at, 4) == kEndSignature && at + kEndBytes + le(b, at + 20, 2) == b.size()) return at;
    }
    return std::nullopt;
}

// What read needs to find and check an entry's bytes. openBytes fills it only from fields it has
// compared with the archive's size.
struct Located {
    uint16_t method = 0;
    uint32_t crc = 0;
    uint64_t packed = 0;
    size_t data = 0;  // where the entry's bytes start
};

}  // namespace

// located runs parallel to entries_, one index serving both, and its data offsets count from the
// start of bytes, so the three must be replaced together.
struct ZipArchive::Impl {
    std::vector<uint8_t> bytes;
    std::vector<Located> located;  // one per entry
    std::string name;
};

ZipArchive::ZipArchive() = default;
ZipArchive::~ZipArchive() = default;
ZipArchive::ZipArchive(ZipArchive&&) noexcept = default;
ZipArchive& ZipArchive::operator=(ZipArchive&&) noexcept = default;

bool ZipArchive::isOpen() const { return impl_ != nullptr; }

void ZipArchive::close() {
    impl_.reset();
    entries_.clear();
}

// Closes first, so a failed open leaves the object closed and not still showing the previous
// archive. An empty full path is treated like a file that cannot be read.
bool ZipArchive::open(const std::string& path) {
    close();
    std::string full = files::fullPath(path);
    auto bytes = full.empty() ? std::nullopt : files::readAll(full, kMaxArchiveBytes);
    if (!bytes) {
        logLine("zip", "cannot read archive " + path);
        return false;
    }
    return openBytes(std::move(*bytes), path);
}

// Builds the new state in the locals impl and list and moves it into the members only after every
// directory entry has passed. One damaged entry therefore refuses the whole archive and leaves the
// object closed.
bool ZipArchive::openBytes(std::vector<uint8_t> bytes, const std::string& nameForLog) {
    close();
    if (bytes.size() > kMaxArchiveBytes) {
        logLine("zip", "archive " + nameForLog + " is larger than " + std::to_string(kMaxArchiveBytes) + " bytes");
        return false;
    }
    auto unreadable = [&](const std::string& why) {
        logLine("zip", "not a readable zip archive: " + nameForLog + " (" + why + ")");
        return false;
    };
    const std::vector<uint8_t>& b = bytes;
    if (b.empty()) return unreadable("no data");
    const std::optional<size_t> end = findEnd(b);
    if (!end) return unreadable("no end of the central directory");
    const uint32_t disk = le(b, *end + 4, 2), directoryDisk = le(b, *end + 6, 2);
    const uint64_t onDisk = le(b, *end + 8, 2), count = le(b, *end + 10, 2);
    const uint64_t directorySize = le(b, *end + 12, 4), directoryAt = le(b, *end + 16, 4);
    // In zip64 archives these all-ones values mean that the real number is kept in another record,
    // so they must not be used as a count, size or offset.
    if (count == 0xffff || directorySize == 0xffffffff || directoryAt == 0xffffffff) {
        return unreadable("a zip64 archive");
    }
    if (disk != 0 || directoryDisk != 0 || onDisk != count) return unreadable("split over several disks");
    // Both fields are 32 bits wide and summed in 64, so the sum cannot wrap. From here on,
    // directoryEnd is no greater than the end record's offset, itself inside the bytes.
    if (directoryAt + directorySize > *end) return unreadable("the central directory lies outside the archive");
    if (count > kMaxEntries) {
        logLine("zip",
                nameForLog + " lists " + std::to_string(count) + " entries, more than " + std::to_string(kMaxEntries));
        return false;
    }

    auto impl = std::make_unique<Impl>();
    std::vector<ZipEntry> list;
    size_t at = size_t(directoryAt);
    const size_t directoryEnd = size_t(directoryAt + directorySize);
    for (uint64_t i = 0; i < count; ++i) {
        auto damaged = [&] {
            logLine("zip", "damaged directory entry " + std::to_string(i) + " in " + nameForLog);
            return false;
        };
        // at never passes directoryEnd, so this unsigned difference cannot wrap. The check of
        // fieldBytes below keeps that true when at moves to the next entry.
        if (directoryEnd - at < kDirectoryBytes || le(b, at, 4) != kDirectorySignature) return damaged();
        const size_t nameBytes = le(b, at + 28, 2);
        const size_t fieldBytes = nameBytes + le(b, at + 30, 2) + le(b, at + 32, 2);
        // Covers the name, extra field and comment together, before the name is copied out.
        if (directoryEnd - at - kDirectoryBytes < fieldBytes) return damaged();
        Located entry;
        const uint16_t flags = uint16_t(le(b, at + 8, 2));
        entry.method = uint16_t(le(b, at + 10, 2));
        entry.crc = le(b, at + 16, 4);
        entry.packed = le(b, at + 20, 4);
        const uint64_t size = le(b, at + 24, 4);
        const size_t local = le(b, at + 42, 4);
        std::string name(reinterpret_cast<const char*>(b.data() + at + kDirectoryBytes), nameBytes);
        if ((flags & kEncryptedFlag) != 0 || entry.packed == 0xffffffff || size == 0xffffffff) return damaged();
        // The entry's own header must agree with the directory: same method, same name.
        if (local >= *end || *end - local < kLocalBytes || le(b, local, 4) != kLocalSignature ||
            le(b, local + 8, 2) != entry.method || le(b, local + 26, 2) != nameBytes) {
            return damaged();
        }
        // The local header has its own extra field length, which may differ from the directory's,
        // so the data position is worked out from it: a header at 100 with a 5-byte name and 4
        // extra bytes puts the data at 139.
        const size_t data = local + kLocalBytes + nameBytes + le(b, local + 28, 2);
        // Once data is known to lie at or before the end record, the name in front of it is inside
        // the bytes too, so memcmp may read it.
        if (data > *end || *end - data < entry.packed ||
            std::memcmp(b.data() + local + kLocalBytes, name.data(), nameBytes) != 0) {
            return damaged();
        }
        entry.data = data;
        impl->located.push_back(entry);
        list.push_back({std::move(name), size});
        at += kDirectoryBytes + fieldBytes;
    }
    // b refers to this vector and must not be read after the move. The located entries stay valid
    // because they hold offsets, not pointers.
    impl->bytes = std::move(bytes);
    impl->name = nameForLog;
    impl_ = std::move(impl);
    entries_ = std::move(list);
    return true;
}

std::optional<std::vector<uint8_t>> ZipArchive::read(size_t index) const {
    if (!impl_ || index >= entries_.size()) {
        logLine("zip", "no entry " + std::to_string(index) + (impl_ ? " in " + impl_->name : std::string()));
        return std::nullopt;
    }
    const ZipEntry& entry = entries_[index];
    const Located& where = impl_->located[index];
    // The size comes from the archive's directory: checked before anything is allocated for it.
    if (entry.size > kMaxEntryBytes) {
        logLine("zip", "entry " + entry.name + " in " + impl_->name + " claims " + std::to_string(entry.size) +
                           " bytes, more than " + std::to_string(kMaxEntryBytes));
        return std::nullopt;
    }
    if (where.method != kStored && where.method != kDeflated) {
        logLine("zip", "cannot open entry " + entry.name + " in " + impl_->name + ": compression method " +
                           std::to_string(where.method) + " is not read");
        return std::nullopt;
    }
    // No range check is needed here: openBytes accepted the entry only if packed bytes from this
    // offset lie before the end record.
    const uint8_t* in = impl_->bytes.data() + where.data;
    std::vector<uint8_t> data(entry.size);
    bool whole = false;
    if (where.method == kStored) {
        // A stored entry is copied unchanged, so both sizes must agree. The test precedes the copy
        // because memcpy takes the declared size and could otherwise run past the entry's bytes.
        whole = where.packed == entry.size;
        if (whole && entry.size) std::memcpy(data.data(), in, data.size());
    } else {
        // If no decompressor can be allocated, d is null, whole stays false and the entry is
        // reported as damaged.
        libdeflate_decompressor* d = libdeflate_alloc_decompressor();
        size_t got = 0;
        // The inflated stream must fill exactly the size the directory declares.
        whole = d &&
                libdeflate_deflate_decompress(d, in, size_t(where.packed), data.data(), data.size(), &got) ==
                    LIBDEFLATE_SUCCESS &&
                got == data.size();
        libdeflate_free_decompressor(d);
    }
    // The CRC is taken over the unpacked bytes for both methods; an empty entry must therefore
    // declare a CRC of 0.
    if (!whole || libdeflate_crc32(0, data.data(), data.size()) != where.crc) {
        logLine("zip", "damaged entry " + entry.name + " in " + impl_->name);
        return std::nullopt;
    }
    return data;
}

// Compares names byte for byte in directory order, so the first of several entries with the same
// name is the one read.
std::optional<std::vector<uint8_t>> ZipArchive::read(const std::string& name) const {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == name) return read(i);
    }
    logLine("zip", "no entry " + name + (impl_ ? " in " + impl_->name : std::string()));
    return std::nullopt;
}

}  // namespace lantern
