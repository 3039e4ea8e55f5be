// Process-wide table of named sprite frames, filled from texture packs (property list + image).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lantern/sprite_frame.h"

namespace lantern {

class FrameCache {
public:
    static FrameCache& shared();

    // Adds every frame of a pack. Both paths go through the asset search path; an empty texture
    // path takes the image named in the list, beside the list. A missing or corrupt file is logged,
    // reported as a missing "pack" and leaves the cache unchanged (false).
    // A pack whose image is being preloaded waits for it rather than reading it again.
    bool addPack(const std::string& plistPath, const std::string& texturePath = {});
    // Starts decoding the pack's image on a worker thread (TextureCache::preload), so that a later
    // addPack only inserts the frames. Problems are left for addPack to report.
    void preloadPack(const std::string& plistPath, const std::string& texturePath = {});
    // Removes the frames that the pack's list names (a name since taken over by another pack
    // stays). The texture cache lets go of the pack's image: it is freed with the last frame
    // (sprite) that still shows it.
    void removePack(const std::string& plistPath);

    void addFrame(const std::string& name, std::shared_ptr<SpriteFrame> frame);
    void removeFrame(const std::string& name);
    std::shared_ptr<SpriteFrame> frame(const std::string& name) const;
    bool hasFrame(const std::string& name) const { return frames_.count(name) != 0; }
    size_t size() const { return frames_.size(); }
    void clear();

private:
    std::map<std::string, std::shared_ptr<SpriteFrame>> frames_;
    struct Pack {
        std::vector<std::string> names;
        std::shared_ptr<Texture> texture;
    };
    std::map<std::string, Pack> packs_;  // by resolved list path
};

}  // namespace lantern
