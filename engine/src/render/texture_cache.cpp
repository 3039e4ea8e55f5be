// File textures shared by every sprite that shows the same image.
#include "lantern/texture_cache.h"

#include "lantern/files.h"
#include "lantern/image.h"
#include "lantern/log.h"

namespace lantern {

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

std::shared_ptr<Texture> TextureCache::load(const std::string& path) {
    const std::string full = files::fullPath(path);
    if (full.empty()) {
        if (loggedMissing_.insert(path).second) logLine("texture", "image file not found: " + path);
        return nullptr;
    }
    if (auto it = textures_.find(full); it != textures_.end()) return it->second;
    auto bytes = files::readAll(full);
    Image image = bytes ? decodeImage(*bytes, full) : Image();  // decodeImage logs a bad file
    if (image.empty()) {
        if (!bytes && loggedMissing_.insert(path).second) logLine("texture", "cannot read " + full);
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(std::move(image), full);
    textures_[full] = texture;
    return texture;
}

std::shared_ptr<Texture> TextureCache::find(const std::string& path) const {
    const std::string full = files::fullPath(path);
    auto it = textures_.find(full.empty() ? path : full);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::remove(const std::string& path) {
    const std::string full = files::fullPath(path);
    textures_.erase(full.empty() ? path : full);
}

void TextureCache::clear() {
    textures_.clear();
    loggedMissing_.clear();
}

}  // namespace lantern
