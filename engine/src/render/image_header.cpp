// PNG and JPEG header probes: only the fields that give the image's size.
#include "image_header.h"

#include <cstring>

namespace lantern {
namespace {

uint32_t bigEndian(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

std::optional<DeclaredSize> pngSize(const std::vector<uint8_t>& b) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    if (b.size() < 24 || std::memcmp(b.data(), kSignature, 8) != 0 || std::memcmp(&b[12], "IHDR", 4) != 0)
        return std::nullopt;
    // Every chunk (length, type, data, CRC) must lie inside the data, up to IEND: the decoder
    // otherwise tries to skip a chunk that claims gigabytes, and never ends.
    for (size_t at = 8;;) {
        if (b.size() - at < 12) return std::nullopt;
        const uint64_t length = bigEndian(&b[at], 4);
        if (length > b.size() - at - 12) return std::nullopt;
        if (std::memcmp(&b[at + 4], "IEND", 4) == 0) break;
        at += 12 + length;
    }
    return DeclaredSize{DeclaredSize::Format::Png, bigEndian(&b[16], 4), bigEndian(&b[20], 4)};
}

std::optional<DeclaredSize> jpegSize(const std::vector<uint8_t>& b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    size_t i = 2;
    while (i + 4 <= b.size()) {
        if (b[i] != 0xFF) return std::nullopt;
        const uint8_t marker = b[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        const size_t length = bigEndian(&b[i + 2], 2);
        // Start-of-frame markers C0..CF, except DHT (C4), JPG (C8) and DAC (CC).
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (i + 9 > b.size()) return std::nullopt;
            return DeclaredSize{DeclaredSize::Format::Jpeg, bigEndian(&b[i + 7], 2), bigEndian(&b[i + 5], 2)};
        }
        if (length < 2) return std::nullopt;
        i += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<DeclaredSize> declaredImageSize(const std::vector<uint8_t>& bytes) {
    if (auto png = pngSize(bytes)) return png;
    return jpegSize(bytes);
}

}  // namespace lantern
