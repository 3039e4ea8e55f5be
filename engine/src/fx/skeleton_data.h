// The parsed skeleton and atlas files: setup pose, slots, attachments, keyed bone timelines.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "lantern/geometry.h"

namespace lantern {

// Limits on what a skeleton file may hold, checked while it is read. The game's one animation has
// 7 bones, 6 slots and 6 regions in files of about 2 KB; the caps are far above that and keep a
// crafted file from freezing the start or taking gigabytes.
constexpr size_t kMaxSkeletonFileBytes = 4u << 20;
constexpr size_t kMaxSkeletonItems = 1024;  // bones, slots, attachments, regions, animations each
constexpr size_t kMaxTimelineKeys = 65536;  // keys of one kind on one bone's timeline

// The parse error for more than kMaxSkeletonItems of what.
inline std::string tooManyItems(const char* what) {
    return "more than " + std::to_string(kMaxSkeletonItems) + " " + what;
}

struct BoneData {
    std::string name;
    int parent = -1;  // index of a bone listed earlier; -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct AttachmentData {
    std::string name;
    Rect region;  // texture pixels, origin at the image's top-left
    float x = 0, y = 0, rotation = 0, width = 0, height = 0;
};

struct SlotData {
    std::string name;
    int bone = 0;
    int attachment = -1;  // -1: nothing drawn
};

struct AngleKey {
    float time = 0;
    float angle = 0;
};

struct VectorKey {
    float time = 0;
    Vec2 value;
};

struct BoneTimeline {
    int bone = 0;
    std::vector<AngleKey> rotate;      // degrees added to the setup rotation
    std::vector<VectorKey> translate;  // added to the setup position
    std::vector<VectorKey> scale;      // multiplies the setup scale
};

struct AnimationData {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
};

struct SkeletonData {
    Size size;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<AttachmentData> attachments;
    std::vector<AnimationData> animations;

    int findBone(const std::string& name) const;
    int findAnimation(const std::string& name) const;

    // Index of every bone by name, filled as bones are added.
    std::unordered_map<std::string, int> boneIndex;
    std::unordered_map<std::string, int> animationIndex;
};

struct AtlasRegion {
    std::string name;
    Rect rect;  // pixels, origin top-left
};

struct AtlasData {
    std::string imageFile;  // relative to the atlas file's folder
    Size size;
    std::vector<AtlasRegion> regions;

    const AtlasRegion* find(const std::string& name) const;

    std::unordered_map<std::string, size_t> regionIndex;
};

// Both parsers return nothing and say why in `error` when the text is malformed.
std::optional<AtlasData> parseAtlas(const std::string& text, std::string& error);
std::shared_ptr<SkeletonData> parseSkeleton(const std::string& json, const AtlasData& atlas, std::string& error);

// The pose offsets of a timeline at time t: keys held before the first and after the last,
// linear in between.
float sampleAngle(const std::vector<AngleKey>& keys, float t, float fallback);
Vec2 sampleVector(const std::vector<VectorKey>& keys, float t, Vec2 fallback);

}  // namespace lantern
