// Length of an OGG Vorbis file from its identification header and its last page.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lantern/audio.h"
#include "lantern/files.h"

namespace lantern {
namespace {

uint64_t littleEndian(const std::vector<uint8_t>& d, size_t at, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | d[at + size_t(i)];
    return v;
}

size_t find(const std::vector<uint8_t>& d, const std::string& what, bool last) {
    if (d.size() < what.size()) return std::string::npos;
    std::string_view hay(reinterpret_cast<const char*>(d.data()), d.size());
    return last ? hay.rfind(what) : hay.find(what);
}

}  // namespace

double soundSeconds(const std::string& path) {
    auto data = files::readAll(path);
    if (!data) return 0;
    const std::vector<uint8_t>& d = *data;
    // The identification header: packet type 1, "vorbis", version (4 bytes), channels (1), rate (4).
    const size_t id = find(d, std::string("\x01vorbis", 7), false);
    // The last page's granule position counts the samples played by its end.
    const size_t page = find(d, "OggS", true);
    if (id == std::string::npos || page == std::string::npos || id + 16 > d.size() || page + 14 > d.size()) return 0;
    const double rate = double(littleEndian(d, id + 12, 4));
    const uint64_t samples = littleEndian(d, page + 6, 8);
    if (rate <= 0 || samples == ~uint64_t(0)) return 0;
    return double(samples) / rate;
}

}  // namespace lantern
