// The frame cache: texture packs in, named sprite frames out.
#include "lantern/frame_cache.h"

#include "lantern/assets_report.h"
#include "lantern/files.h"
#include "lantern/log.h"
#include "lantern/texture_cache.h"
#include "texture_pack.h"

namespace lantern {
namespace {

// Turns a pack list and its texture into SpriteFrame objects kept by name in frames_, while packs_
// records, under the list's resolved path, the names and texture that came from it. addPack()
// makes all its checks before it changes either map, so a failed call leaves both as they were,
// and removePack() works from the packs_ record. Names form one space across packs, and the frame
// added last wins. Frames are shared pointers, so one handed out by frame() outlives its removal
// here.
std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Logs which step failed: finding, reading or parsing. resolved is set even on failure, and is
// empty when the list was not found; addPack() uses it as the packs_ key and to find the texture's
// folder.
std::optional<PackListing> readListing(const std::string& plistPath, std::string& resolved) {
    resolved = files::fullPath(plistPath);
    if (resolved.empty()) {
        logLine("frames", "pack list not found: " + plistPath);
        return std::nullopt;
    }
    auto text = files::readText(resolved);
    if (!text) {
        logLine("frames", "cannot read pack list " + resolved);
        return std::nullopt;
    }
    std::string error;
    auto listing = parsePackListing(*text, error);
    if (!listing) logLine("frames", "corrupt pack list " + resolved + ": " + error);
    return listing;
}

}  // namespace

FrameCache& FrameCache::shared() {
    static FrameCache cache;
    return cache;
}

// Only passes an image path to the texture cache: no frame is registered, so addPack() is still
// needed. A list that cannot be read or parsed is skipped here without a log line, as addPack()
// logs it.
void FrameCache::preloadPack(const std::string& plistPath, const std::string& texturePath) {
    if (!texturePath.empty()) {
        TextureCache::shared().preload(texturePath);
        return;
    }
    std::string resolved = files::fullPath(plistPath);
    auto text = resolved.empty() ? std::nullopt : files::readText(resolved);
    std::string error;
    auto listing = text ? parsePackListing(*text, error) : std::nullopt;
    if (listing && !listing->textureFileName.empty()) {
        // Built the same way as in addPack(), so that both ask the texture cache for the same
        // path.
        TextureCache::shared().preload(folderOf(resolved) + listing->textureFileName);
    }
}

bool FrameCache::addPack(const std::string& plistPath, const std::string& texturePath) {
    std::string resolved;
    auto listing = readListing(plistPath, resolved);
    if (!listing) {
        reportMissingAsset("pack", plistPath);
        return false;
    }
    std::string imagePath = texturePath;
    if (imagePath.empty()) {
        if (listing->textureFileName.empty()) {
            logLine("frames", "pack list names no texture: " + resolved);
            reportMissingAsset("pack", plistPath);
            return false;
        }
        imagePath = folderOf(resolved) + listing->textureFileName;
    }
    auto texture = TextureCache::shared().load(imagePath);
    if (!texture) {
        reportMissingAsset("pack", imagePath);
        return false;
    }
    // Every region must lie inside the texture; a pack that does not is rejected whole.
    for (const auto& f : listing->frames) {
        // A rotated frame lies in the texture with its sides swapped: a rect size of 30 x 50
        // covers 50 x 30 texels there, and that area is what gets checked.
        const float w = f.rotated ? f.rect.size.height : f.rect.size.width;
        const float h = f.rotated ? f.rect.size.width : f.rect.size.height;
        if (f.rect.origin.x + w > float(texture->width()) || f.rect.origin.y + h > float(texture->height())) {
            logLine("frames", "frame " + f.name + " lies outside the texture of " + resolved);
            reportMissingAsset("pack", plistPath);
            return false;
        }
    }

    std::vector<std::string> names;
    names.reserve(listing->frames.size());
    for (const auto& f : listing->frames) {
        auto frame = std::make_shared<SpriteFrame>();
        frame->texture = texture;
        frame->rect = f.rect;
        frame->rotated = f.rotated;
        frame->offset = f.offset;
        frame->originalSize = f.sourceSize;
        frames_[f.name] = std::move(frame);
        names.push_back(f.name);
    }
    packs_[resolved] = {std::move(names), texture};
    return true;
}

void FrameCache::removePack(const std::string& plistPath) {
    const std::string resolved = files::fullPath(plistPath);
    if (auto it = packs_.find(resolved); it != packs_.end()) {
        for (const auto& n : it->second.names) {
            auto f = frames_.find(n);
            // The name may since have been taken over by a frame with another texture; that one
            // stays.
            if (f != frames_.end() && f->second->texture == it->second.texture) frames_.erase(f);
        }
        // Has to come before the erase, which destroys the record that the texture is read from.
        TextureCache::shared().release(it->second.texture->source());
        packs_.erase(it);
        return;
    }
    // Not added here (or added under another path): go by what the list names.
    std::string again;
    if (auto listing = readListing(plistPath, again)) {
        // With no recorded texture to compare against, the name alone decides, whoever added the
        // frame.
        for (const auto& f : listing->frames) {
            auto it = frames_.find(f.name);
            if (it == frames_.end()) continue;
            if (it->second->texture) TextureCache::shared().release(it->second->texture->source());
            frames_.erase(it);
        }
    }
}

void FrameCache::addFrame(const std::string& name, std::shared_ptr<SpriteFrame> frame) {
    // Null is ignored, so the frames in the map can be dereferenced without a check, as
    // removePack() does.
    if (frame) frames_[name] = std::move(frame);
}

void FrameCache::removeFrame(const std::string& name) { frames_.erase(name); }

std::shared_ptr<SpriteFrame> FrameCache::frame(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

// Does not ask TextureCache to release anything. With the records gone, a later removePack() goes
// by the list file.
void FrameCache::clear() {
    frames_.clear();
    packs_.clear();
}

}  // namespace lantern
