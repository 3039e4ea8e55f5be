// ZipArchive on libzip: the archive bytes are kept in memory and read through a buffer source.
#include "lantern/zip.h"

#include <zip.h>

#include "lantern/files.h"
#include "lantern/log.h"

namespace lantern {
namespace {

// The game's archives are the two key files (a few kilobytes); the caps leave room for far larger
// ones while keeping a crafted directory from asking for gigabytes.
constexpr uint64_t kMaxArchiveBytes = 64ull << 20;
constexpr uint64_t kMaxEntryBytes = 16ull << 20;
constexpr zip_int64_t kMaxEntries = 4096;

}  // namespace

struct ZipArchive::Impl {
    std::vector<uint8_t> bytes;
    zip_t* archive = nullptr;
    std::string name;

    ~Impl() {
        if (archive) zip_discard(archive);
    }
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

bool ZipArchive::openBytes(std::vector<uint8_t> bytes, const std::string& nameForLog) {
    close();
    if (bytes.size() > kMaxArchiveBytes) {
        logLine("zip", "archive " + nameForLog + " is larger than " + std::to_string(kMaxArchiveBytes) + " bytes");
        return false;
    }
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    impl->name = nameForLog;

    // libzip reads zero bytes as an empty archive; a real one has at least its end record.
    if (impl->bytes.empty()) {
        logLine("zip", "not a readable zip archive: " + nameForLog + " (no data)");
        return false;
    }
    zip_error_t error;
    zip_error_init(&error);
    // The source borrows impl->bytes, which lives as long as the archive handle.
    zip_source_t* source = zip_source_buffer_create(impl->bytes.data(), impl->bytes.size(), 0, &error);
    if (source) {
        impl->archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        if (!impl->archive) zip_source_free(source);
    }
    if (!impl->archive) {
        logLine("zip", "not a readable zip archive: " + nameForLog + " (" + zip_error_strerror(&error) + ")");
        zip_error_fini(&error);
        return false;
    }
    zip_error_fini(&error);

    std::vector<ZipEntry> list;
    zip_int64_t count = zip_get_num_entries(impl->archive, 0);
    if (count > kMaxEntries) {
        logLine("zip",
                nameForLog + " lists " + std::to_string(count) + " entries, more than " + std::to_string(kMaxEntries));
        return false;
    }
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(impl->archive, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE)) {
            logLine("zip", "damaged directory entry " + std::to_string(i) + " in " + nameForLog);
            return false;
        }
        list.push_back({st.name, st.size});
    }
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
    // The size comes from the archive's directory: checked before anything is allocated for it.
    if (entry.size > kMaxEntryBytes) {
        logLine("zip", "entry " + entry.name + " in " + impl_->name + " claims " + std::to_string(entry.size) +
                           " bytes, more than " + std::to_string(kMaxEntryBytes));
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(impl_->archive, index, 0);
    if (!file) {
        logLine("zip", "cannot open entry " + entry.name + " in " + impl_->name + ": " + zip_strerror(impl_->archive));
        return std::nullopt;
    }
    std::vector<uint8_t> data(entry.size);
    zip_int64_t got = entry.size ? zip_fread(file, data.data(), data.size()) : 0;
    // Reading one byte more reveals an entry longer than its directory claims.
    uint8_t extra = 0;
    zip_int64_t more = zip_fread(file, &extra, 1);
    int closed = zip_fclose(file);  // checks the CRC
    if (got != static_cast<zip_int64_t>(data.size()) || more != 0 || closed != 0) {
        logLine("zip", "damaged entry " + entry.name + " in " + impl_->name);
        return std::nullopt;
    }
    return data;
}

std::optional<std::vector<uint8_t>> ZipArchive::read(const std::string& name) const {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == name) return read(i);
    }
    logLine("zip", "no entry " + name + (impl_ ? " in " + impl_->name : std::string()));
    return std::nullopt;
}

}  // namespace lantern
