// Reads the property list of a texture pack: frame names, atlas regions, trimming, rotation.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lantern/geometry.h"

namespace lantern {

struct PackFrame {
    std::string name;
    Rect rect;  // top-left origin, unrotated size, pixels
    bool rotated = false;
    Vec2 offset;
    Size sourceSize;
};

struct PackListing {
    std::vector<PackFrame> frames;
    std::string textureFileName;  // from the metadata; may be empty
    Size textureSize;             // from the metadata; zero when absent
};

// Parses the XML property list; nullopt and a reason in error when it is not a valid pack.
std::optional<PackListing> parsePackListing(const std::string& xml, std::string& error);

}  // namespace lantern
