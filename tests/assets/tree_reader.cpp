// Test-side readers of the asset tree.
#include "tree_reader.h"

#include <pugixml.hpp>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace assettest {

// A file that cannot be opened gives an empty string, the same as an empty file, so callers judge
// the result by its size or first bytes.
std::string readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool pngSize(const std::string& file, int& w, int& h) {
    std::string d = readFile(file);
    // The signature takes 8 bytes and the first chunk's length and type 8 more, so width and
    // height fill bytes 16 to 23; "PNG" starts after one leading byte.
    if (d.size() < 24 || d.compare(1, 3, "PNG") != 0) return false;
    // Big-endian read; without the unsigned casts a byte of 0x80 or more would sign-extend and
    // spoil the higher bits.
    auto be = [&](size_t i) {
        return (static_cast<unsigned char>(d[i]) << 24) | (static_cast<unsigned char>(d[i + 1]) << 16) |
               (static_cast<unsigned char>(d[i + 2]) << 8) | static_cast<unsigned char>(d[i + 3]);
    };
    w = static_cast<int>(be(16));
    h = static_cast<int>(be(20));
    return true;
}

namespace {

// The value node that follows <key>name</key> in a plist dict.
pugi::xml_node valueOf(pugi::xml_node dict, const char* key) {
    // Keys and values are siblings, so a value is the node right after its key. A missing key
    // gives a null node, whose text reads as "", so lookups can be chained.
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        if (std::string(k.text().get()) == key) return k.next_sibling();
    return {};
}

}  // namespace

std::map<std::string, Pack> readPacks(const std::string& folder) {
    std::map<std::string, Pack> packs;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty map instead of an
    // exception.
    for (auto& e : std::filesystem::directory_iterator(folder, ec)) {
        if (e.path().extension() != ".plist") continue;
        Pack p;
        p.name = e.path().stem().string();
        pugi::xml_document doc;
        if (!doc.load_file(e.path().c_str())) {
            p.width = -1;
            packs[p.name] = p;
            continue;
        }
        pugi::xml_node root = doc.child("plist").child("dict");
        pugi::xml_node frames = valueOf(root, "frames");
        for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
            Frame f;
            std::string rect = valueOf(k.next_sibling(), "frame").text().get();
            // "{{2,4},{100,50}}" gives x 2, y 4, w 100, h 50; fields that do not match keep the 0
            // from Frame.
            std::sscanf(rect.c_str(), "{{%d,%d},{%d,%d}}", &f.x, &f.y, &f.w, &f.h);
            p.frames[k.text().get()] = f;
        }
        pugi::xml_node meta = valueOf(root, "metadata");
        std::sscanf(valueOf(meta, "size").text().get(), "{%d,%d}", &p.width, &p.height);
        p.texture = valueOf(meta, "textureFileName").text().get();
        packs[p.name] = p;
    }
    return packs;
}

double oggRmsDbfs(const std::string& file) {
    const std::string wav =
        (std::filesystem::temp_directory_path() /
         ("tk-rms-" + std::to_string(::getpid()) + "-" + std::filesystem::path(file).stem().string() + ".wav"))
            .string();
    // The quotes keep a path with spaces one argument.
    const std::string command = "oggdec -Q -o '" + wav + "' '" + file + "'";
    if (std::system(command.c_str()) != 0) return std::nan("");
    const std::string d = readFile(wav);
    std::filesystem::remove(wav);
    // The samples follow the "data" chunk header; oggdec writes 16-bit PCM.
    const size_t data = d.find("data");
    if (data == std::string::npos || data + 8 >= d.size()) return std::nan("");
    double sum = 0;
    size_t n = 0;
    // Stepping by two with i + 1 in range leaves out an odd last byte.
    for (size_t i = data + 8; i + 1 < d.size(); i += 2, ++n) {
        const int16_t v = static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned char>(d[i])) |
                                               static_cast<uint16_t>(static_cast<unsigned char>(d[i + 1]) << 8));
        sum += double(v) * v;
    }
    // Silence has no finite level, so it gives NaN too.
    if (n == 0 || sum <= 0) return std::nan("");
    // Full scale is 0 dBFS; an RMS of 3276.8 gives -20.
    return 20 * std::log10(std::sqrt(sum / double(n)) / 32768.0);
}

}  // namespace assettest
