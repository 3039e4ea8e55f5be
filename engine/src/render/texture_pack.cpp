// Property-list reader for texture packs: a dict of frames plus metadata, as the packer writes it.
#include "texture_pack.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace lantern {
namespace {

// The game's packs list at most 25 frames in lists of under 8 KB, on textures of at most 2048
// pixels a side; the caps sit far above that and bound what a crafted list can ask for.
constexpr size_t kMaxPackListBytes = 4u << 20;
constexpr size_t kMaxPackFrames = 4096;
constexpr float kMaxFrameSide = 8192;  // pixels, for regions, source sizes and offsets

// Numbers in a brace string such as "{{1,2},{3,4}}", in order.
std::vector<float> numbersIn(const char* text) {
    std::vector<float> out;
    const char* p = text;
    while (*p) {
        if (std::strchr("{}, \t\r\n", *p)) {
            ++p;
            continue;
        }
        char* end = nullptr;
        float v = std::strtof(p, &end);
        if (end == p || !std::isfinite(v)) return {};  // junk: the caller treats this as corrupt
        out.push_back(v);
        p = end;
    }
    return out;
}

// The value element that follows <key>name</key> in a plist dict.
pugi::xml_node dictValue(pugi::xml_node dict, const char* name) {
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        if (std::strcmp(k.child_value(), name) == 0) return k.next_sibling();
    }
    return {};
}

// The first present key among alternatives (the packer's older and newer key names).
pugi::xml_node dictValueAny(pugi::xml_node dict, std::initializer_list<const char*> names) {
    for (const char* n : names) {
        if (auto v = dictValue(dict, n)) return v;
    }
    return {};
}

bool readFrame(pugi::xml_node dict, PackFrame& f, std::string& error) {
    auto rect = numbersIn(dictValueAny(dict, {"frame", "textureRect"}).child_value());
    if (rect.size() != 4 || rect[2] <= 0 || rect[3] <= 0 || rect[0] < 0 || rect[1] < 0 ||
        std::max({rect[0], rect[1], rect[2], rect[3]}) > kMaxFrameSide) {
        error = "frame " + f.name + " has no valid region";
        return false;
    }
    f.rect = {rect[0], rect[1], rect[2], rect[3]};

    if (auto rot = dictValueAny(dict, {"rotated", "textureRotated"})) {
        f.rotated = std::strcmp(rot.name(), "true") == 0;
    }
    if (auto off = dictValueAny(dict, {"offset", "spriteOffset"})) {
        auto v = numbersIn(off.child_value());
        if (v.size() != 2 || std::fabs(v[0]) > kMaxFrameSide || std::fabs(v[1]) > kMaxFrameSide) {
            error = "frame " + f.name + " has a malformed offset";
            return false;
        }
        f.offset = {v[0], v[1]};
    }
    f.sourceSize = f.rect.size;
    if (auto src = dictValueAny(dict, {"sourceSize", "spriteSourceSize"})) {
        auto v = numbersIn(src.child_value());
        if (v.size() != 2 || v[0] <= 0 || v[1] <= 0 || v[0] > kMaxFrameSide || v[1] > kMaxFrameSide) {
            error = "frame " + f.name + " has a malformed source size";
            return false;
        }
        f.sourceSize = {v[0], v[1]};
    }
    return true;
}

}  // namespace

std::optional<PackListing> parsePackListing(const std::string& xml, std::string& error) {
    if (xml.size() > kMaxPackListBytes) {
        error = "larger than " + std::to_string(kMaxPackListBytes) + " bytes";
        return std::nullopt;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        error = std::string("not a property list: ") + parsed.description();
        return std::nullopt;
    }
    pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node frames = dictValue(root, "frames");
    if (!root || !frames || std::strcmp(frames.name(), "dict") != 0) {
        error = "no frames dictionary";
        return std::nullopt;
    }

    PackListing out;
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
        pugi::xml_node value = k.next_sibling();
        PackFrame f;
        f.name = k.child_value();
        if (f.name.empty() || std::strcmp(value.name(), "dict") != 0) {
            error = "frame entry '" + f.name + "' is not a dictionary";
            return std::nullopt;
        }
        if (out.frames.size() >= kMaxPackFrames) {
            error = "more than " + std::to_string(kMaxPackFrames) + " frames";
            return std::nullopt;
        }
        if (!readFrame(value, f, error)) return std::nullopt;
        out.frames.push_back(std::move(f));
    }

    pugi::xml_node meta = dictValue(root, "metadata");
    if (meta) {
        out.textureFileName = dictValue(meta, "textureFileName").child_value();
        if (out.textureFileName.empty()) out.textureFileName = dictValue(meta, "realTextureFileName").child_value();
        auto size = numbersIn(dictValue(meta, "size").child_value());
        if (size.size() == 2) out.textureSize = {size[0], size[1]};
    }
    return out;
}

}  // namespace lantern
