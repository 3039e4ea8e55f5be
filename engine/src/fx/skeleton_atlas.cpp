// The atlas text: image file name, "size: W,H", then "region NAME" blocks with xy and size.
#include <charconv>
#include <sstream>

#include "skeleton_data.h"

namespace lantern {
namespace {

// Reads the atlas text line by line into an AtlasData. The first line that is not blank names the
// image, and the lines after it give sizes and regions. Meaning depends on position: a size before
// the first region is the image's, a later one belongs to the latest region. A malformed line ends
// parsing with its number in the error, and region bounds are checked once everything has been
// read.
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// "A, B" as two numbers.
bool parsePair(const std::string& text, float& a, float& b) {
    const auto comma = text.find(',');
    if (comma == std::string::npos) return false;
    auto number = [](const std::string& part, float& out) {
        const std::string t = trim(part);
        if (t.empty()) return false;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), out);
        // The whole part must be used up, so "12px" is refused, and so is "1,2,3", whose second
        // part "2,3" stops at the comma.
        return r.ec == std::errc{} && r.ptr == t.data() + t.size();
    };
    return number(text.substr(0, comma), a) && number(text.substr(comma + 1), b);
}

// "key: value" -> value, when the line starts with that key.
bool valueOf(const std::string& line, const std::string& key, std::string& value) {
    // Searching backwards from position 0 can match only at the start of the line.
    if (line.rfind(key + ":", 0) != 0) return false;
    value = line.substr(key.size() + 1);
    return true;
}

}  // namespace

const AtlasRegion* AtlasData::find(const std::string& name) const {
    // The index holds positions and not pointers, so it stays right when regions grows and moves
    // its elements.
    auto it = regionIndex.find(name);
    return it == regionIndex.end() ? nullptr : &regions[it->second];
}

std::optional<AtlasData> parseAtlas(const std::string& text, std::string& error) {
    AtlasData atlas;
    if (text.size() > kMaxSkeletonFileBytes) {
        error = "larger than " + std::to_string(kMaxSkeletonFileBytes) + " bytes";
        return std::nullopt;
    }
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    bool haveSize = false;
    bool haveXy = false, haveRegionSize = false;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    // True when no region is open or the latest one has both its parts. It is asked at each new
    // region line and once more after the loop, since nothing follows the last region.
    auto regionDone = [&]() { return atlas.regions.empty() || (haveXy && haveRegionSize); };

    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line = trim(raw);
        if (line.empty()) continue;
        std::string value;
        float a = 0, b = 0;
        if (atlas.imageFile.empty()) {
            atlas.imageFile = line;
        } else if (line.rfind("region ", 0) == 0) {
            if (!regionDone()) return fail("region '" + atlas.regions.back().name + "' lacks xy or size");
            const std::string name = trim(line.substr(7));
            if (name.empty()) return fail("region without a name");
            if (atlas.find(name)) return fail("region '" + name + "' listed twice");
            if (atlas.regions.size() >= kMaxSkeletonItems) return fail(tooManyItems("regions"));
            // The current count is the position the next push_back() will fill, so this must run
            // before it.
            atlas.regionIndex.emplace(name, atlas.regions.size());
            atlas.regions.push_back({name, {}});
            haveXy = haveRegionSize = false;
        } else if (valueOf(line, "xy", value) && !atlas.regions.empty()) {
            if (!parsePair(value, a, b)) return fail("bad xy");
            atlas.regions.back().rect.origin = {a, b};
            haveXy = true;
        } else if (valueOf(line, "size", value)) {
            if (!parsePair(value, a, b) || a < 0 || b < 0) return fail("bad size");
            if (atlas.regions.empty()) {
                atlas.size = {a, b};
                haveSize = true;
            } else {
                atlas.regions.back().rect.size = {a, b};
                haveRegionSize = true;
            }
        } else {
            return fail("unexpected '" + line + "'");
        }
    }
    if (atlas.imageFile.empty()) return fail("no image file named");
    // Also reached when the only size lines come after a region line, as those went to the
    // regions.
    if (!haveSize) return fail("no image size");
    if (!regionDone()) return fail("region '" + atlas.regions.back().name + "' lacks xy or size");
    // Touching the edge is allowed: in an image 100 wide, a region at x 60 may be 40 wide but not
    // 41.
    for (const auto& r : atlas.regions) {
        if (r.rect.minX() < 0 || r.rect.minY() < 0 || r.rect.maxX() > atlas.size.width ||
            r.rect.maxY() > atlas.size.height)
            return fail("region '" + r.name + "' lies outside the image");
    }
    return atlas;
}

}  // namespace lantern
