// Counts assets that were asked for and not found, so tests can fail on any missing image or sound.
#pragma once

#include <string>
#include <vector>

namespace lantern {

struct MissingAsset {
    std::string kind;  // "image", "frame", "sound", "font", "pack", ...
    std::string name;
};

// Logs once per (kind, name) and records it.
void reportMissingAsset(const std::string& kind, const std::string& name);
const std::vector<MissingAsset>& missingAssets();
void clearMissingAssets();

}  // namespace lantern
