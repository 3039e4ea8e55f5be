// The skeletal animation player: a bone tree posed by keyed timelines, drawn as textured quads
// cut from one atlas image. Files: a JSON skeleton (bones, slots, attachments, animations) and a
// text atlas naming the image and its regions.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lantern/geometry.h"
#include "lantern/node.h"

namespace lantern {

struct SkeletonData;
class Texture;

class SkeletonAnimation : public Node {
public:
    // Loads both files (names resolved through the asset search path). Null, with a log line
    // and a missing-asset report, when either is missing or malformed.
    static std::shared_ptr<SkeletonAnimation> create(const std::string& jsonPath, const std::string& atlasPath);

    SkeletonAnimation(std::shared_ptr<const SkeletonData> data, std::shared_ptr<Texture> texture, std::string jsonPath);
    ~SkeletonAnimation() override;

    // Starts an animation from its beginning. Only track 0 exists; an unknown track or name is
    // logged and leaves the setup pose, with nothing playing. Returns whether it plays.
    bool setAnimation(int track, const std::string& name, bool loop);
    void clearAnimation();
    const std::string& animationName() const { return animation_; }
    bool isLooping() const { return loop_; }
    // Seconds since the animation started (scaled by the time scale), not wrapped.
    float trackTime() const { return time_; }
    float animationDuration() const;
    void setTimeScale(float scale) { timeScale_ = scale; }
    float timeScale() const { return timeScale_; }

    // A bone's transform from bone space to the node's own space (the skeleton's origin is the
    // node's origin), and to world points; nothing for an unknown bone.
    std::optional<Affine> boneTransform(const std::string& bone) const;
    std::optional<Affine> boneWorldTransform(const std::string& bone) const;
    Size skeletonSize() const;

    void onEnter() override;
    void update(float dt) override;
    void draw(const DrawContext& ctx) override;
    std::string typeName() const override { return "SkeletonAnimation"; }
    std::string imageName() const override { return jsonPath_; }

private:
    // The playing animation's offsets of one bone at this moment.
    struct BoneOffset {
        float angle = 0;
        Vec2 move;
        Vec2 scale{1, 1};
    };
    void pose();

    std::shared_ptr<const SkeletonData> data_;
    std::shared_ptr<Texture> texture_;
    std::string jsonPath_;
    std::string animation_;
    int animationIndex_ = -1;
    bool loop_ = false;
    float time_ = 0;
    float timeScale_ = 1;
    std::vector<Affine> boneWorld_;  // bone -> skeleton space, one per bone
    std::vector<BoneOffset> offsets_;
};

}  // namespace lantern
