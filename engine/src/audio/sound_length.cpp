// Ogg page headers: the first page's codec header gives the rate, the last page the length.
#include "sound_length.h"

#include <cstdio>
#include <cstring>

#include "lantern/audio.h"
#include "lantern/files.h"

namespace lantern {
namespace {

constexpr size_t kPageHeader = 27;  // "OggS", version, flags, granule (8), serial, sequence, CRC, segments

uint64_t littleEndian(const uint8_t* p, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

bool isPage(const std::vector<uint8_t>& b, size_t at) {
    return at + kPageHeader <= b.size() && std::memcmp(&b[at], "OggS", 4) == 0;
}

// Samples a second in the stream's granule positions, from the first packet of the first page.
std::optional<uint32_t> granuleRate(const std::vector<uint8_t>& b) {
    if (!isPage(b, 0)) return std::nullopt;
    const size_t packet = kPageHeader + b[26];
    if (packet + 16 <= b.size() && std::memcmp(&b[packet], "\x01vorbis", 7) == 0) {
        auto rate = static_cast<uint32_t>(littleEndian(&b[packet + 12], 4));
        return rate ? std::optional<uint32_t>(rate) : std::nullopt;
    }
    if (packet + 8 <= b.size() && std::memcmp(&b[packet], "OpusHead", 8) == 0) return 48000;  // always
    return std::nullopt;
}

}  // namespace

std::optional<double> oggSeconds(const std::vector<uint8_t>& b) {
    auto rate = granuleRate(b);
    if (!rate) return std::nullopt;
    // The last page that carries a granule position (-1 means no packet ends on that page).
    for (size_t at = b.size() >= kPageHeader ? b.size() - kPageHeader + 1 : 0; at-- > 0;) {
        if (!isPage(b, at)) continue;
        const uint64_t granule = littleEndian(&b[at + 6], 8);
        if (granule != ~uint64_t(0)) return double(granule) / double(*rate);
    }
    return std::nullopt;
}

std::optional<std::string> effectLengthProblem(const std::string& fullPath) {
    auto bytes = files::readAll(fullPath, kMaxEffectFileBytes);
    if (!bytes) {
        return "cannot read " + fullPath + " (or larger than " + std::to_string(kMaxEffectFileBytes) + " bytes)";
    }
    const bool ogg = bytes->size() >= 4 && std::memcmp(bytes->data(), "OggS", 4) == 0;
    if (!ogg) return std::nullopt;
    auto seconds = oggSeconds(*bytes);
    if (!seconds) return "cannot tell the length of " + fullPath;
    if (*seconds > kMaxEffectSeconds) {
        char text[64];
        std::snprintf(text, sizeof text, "%.0f s", *seconds);
        return fullPath + " plays " + text + ", longer than an effect may (" + std::to_string(int(kMaxEffectSeconds)) +
               " s)";
    }
    return std::nullopt;
}

double soundSeconds(const std::string& path) {
    auto bytes = files::readAll(path, kMaxEffectFileBytes);
    if (!bytes) return 0;
    return oggSeconds(*bytes).value_or(0);
}

}  // namespace lantern
