// Process-wide cache of textures loaded from image files, keyed by their resolved path.
#pragma once

#include <map>
#include <set>
#include <memory>
#include <string>

#include "lantern/renderer.h"

namespace lantern {

class TextureCache {
public:
    static TextureCache& shared();

    // The texture of an image file (resolved through the asset search path), loaded on first use;
    // null and a log line (once per path) when the file is missing or cannot be decoded.
    std::shared_ptr<Texture> load(const std::string& path);
    // Already loaded, without touching the disk.
    std::shared_ptr<Texture> find(const std::string& path) const;
    void remove(const std::string& path);
    void clear();
    size_t size() const { return textures_.size(); }

private:
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::set<std::string> loggedMissing_;  // a missing file is logged once but retried every time
};

}  // namespace lantern
