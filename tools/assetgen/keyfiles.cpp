// The key files of the protected store and the fonts: both small byte-exact outputs.
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "generate.h"

namespace assetgen {
namespace fs = std::filesystem;

namespace {

// Printable key bytes from a fixed linear congruential sequence.
std::string keyText(size_t n, uint32_t seed) {
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        s += alphabet[(seed >> 16) % (sizeof alphabet - 1)];
    }
    return s;
}

bool addEntry(zip_t* z, const char* name, const std::string& data) {
    zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
    if (!src) return false;
    zip_int64_t idx = zip_file_add(z, name, src, ZIP_FL_ENC_UTF_8);
    if (idx < 0) {
        zip_source_free(src);
        return false;
    }
    // Stored, with a fixed time, so the archive's bytes never change.
    zip_set_file_compression(z, static_cast<zip_uint64_t>(idx), ZIP_CM_STORE, 0);
    zip_file_set_dostime(z, static_cast<zip_uint64_t>(idx), 0x6000, 0x5821, 0);
    return true;
}

}  // namespace

bool generateKeyFiles(const std::string& out, std::string& error) {
    std::string dir = out + "/internal/data";
    fs::create_directories(dir);
    std::string tmp = dir + "/.key.zip";
    const std::string first = keyText(128, 20240611u), second = keyText(8, 7u);
    int zerr = 0;
    zip_t* z = zip_open(tmp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &zerr);
    if (!z || !addEntry(z, "k1.dat", first) || !addEntry(z, "k2.dat", second) || zip_close(z) != 0) {
        if (z) zip_discard(z);
        error = "cannot write the key archive";
        return false;
    }
    std::ifstream in(tmp, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    fs::remove(tmp);
    size_t half = bytes.size() / 2;
    std::ofstream(dir + "/aadt.zuvo", std::ios::binary) << bytes.substr(0, half);
    std::ofstream(dir + "/abdt.zuvo", std::ios::binary) << bytes.substr(half);
    return true;
}

bool copyFonts(const std::string& out, std::string& error) {
    struct Font {
        const char* from;
        const char* to;
    };
    // Comic Neue Bold (SIL OFL 1.1) for the rounded playful face; DejaVu Sans Condensed Bold
    // (Bitstream Vera licence) for the bold condensed one.
    const Font fonts[] = {{"/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf", "Dimbo.ttf"},
                          {"/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf", "CANTEDFX BOLD.ttf"}};
    fs::create_directories(out + "/fonts");
    for (auto& f : fonts) {
        std::error_code ec;
        fs::copy_file(f.from, out + "/fonts/" + f.to, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            error = std::string("cannot copy font ") + f.from + ": " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace assetgen
