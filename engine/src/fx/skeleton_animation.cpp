// SkeletonAnimation: loading, playing track 0, posing the bones and drawing the slots in order.
#include "lantern/skeleton.h"

#include <cmath>
#include <numbers>

#include "lantern/assets_report.h"
#include "lantern/files.h"
#include "lantern/log.h"
#include "lantern/renderer.h"
#include "lantern/texture_cache.h"
#include "skeleton_data.h"

namespace lantern {
namespace {

// Translate, then rotate counter-clockwise (y up), then scale.
Affine boneLocal(float x, float y, float degrees, float sx, float sy) {
    // std::cos and std::sin take radians, while the skeleton data is in degrees.
    const float r = degrees * std::numbers::pi_v<float> / 180;
    const float c = std::cos(r), s = std::sin(r);
    // The first pair is where the x axis lands, the second the y axis, the last the origin. With
    // 90 degrees and sx 2, the point (1, 0) goes to (x, y + 2).
    return {c * sx, s * sx, -s * sy, c * sy, x, y};
}

// Keeps the trailing slash so a file name can be appended directly: "a/b.atlas" gives "a/", and
// "b.atlas" gives an empty string.
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Returns null so that create can log, report and leave in one return statement.
std::shared_ptr<SkeletonAnimation> rejected(const std::string& jsonPath, const std::string& why) {
    logLine("skeleton", jsonPath + ": " + why);
    reportMissingAsset("skeleton", jsonPath);
    return nullptr;
}

}  // namespace

// Checks everything before constructing, so an existing object has parsed data and a decoded
// texture. The first failure is reported and gives null.
std::shared_ptr<SkeletonAnimation> SkeletonAnimation::create(const std::string& jsonPath,
                                                             const std::string& atlasPath) {
    const std::string jsonFull = files::fullPath(jsonPath);
    const std::string atlasFull = files::fullPath(atlasPath);
    if (jsonFull.empty() || atlasFull.empty()) {
        // The registry's own line names what is missing.
        reportMissingAsset("skeleton", jsonFull.empty() ? jsonPath : atlasPath);
        return nullptr;
    }
    const auto jsonText = files::readText(jsonFull);
    const auto atlasText = files::readText(atlasFull);
    // When neither file could be read, the JSON is the one named.
    if (!jsonText || !atlasText) return rejected(jsonPath, "cannot read " + (jsonText ? atlasFull : jsonFull));

    std::string error;
    const auto atlas = parseAtlas(*atlasText, error);
    if (!atlas) return rejected(jsonPath, "atlas " + atlasPath + ": " + error);
    // The atlas has to be parsed first, because attachments copy their rectangles from its
    // regions.
    auto data = parseSkeleton(*jsonText, *atlas, error);
    if (!data) return rejected(jsonPath, error);

    // Built from the resolved atlas path, so the image is looked for in the folder where the atlas
    // was actually found.
    const std::string imagePath = folderOf(atlasFull) + atlas->imageFile;
    // Tested apart from loading, so an absent image is reported as such and not as one that cannot
    // be decoded.
    if (files::fullPath(imagePath).empty()) {
        reportMissingAsset("image", imagePath);
        return nullptr;
    }
    auto texture = TextureCache::shared().load(imagePath);
    if (!texture) return rejected(jsonPath, "atlas image " + imagePath + " cannot be decoded");
    // Regions are in the atlas's pixels, so a smaller image could leave some of them outside the
    // texture. A larger image is accepted.
    if (float(texture->width()) < atlas->size.width || float(texture->height()) < atlas->size.height)
        return rejected(jsonPath, "atlas image " + imagePath + " is smaller than the atlas says");
    return make<SkeletonAnimation>(std::move(data), std::move(texture), jsonPath);
}

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data, std::shared_ptr<Texture> texture,
                                     std::string jsonPath)
    : data_(std::move(data)), texture_(std::move(texture)), jsonPath_(std::move(jsonPath)) {
    // pose writes by index and never resizes boneWorld_, so the size must be set before the first
    // call. Posing here makes the bone transforms usable before any update.
    boneWorld_.resize(data_->bones.size());
    pose();
}

SkeletonAnimation::~SkeletonAnimation() = default;

Size SkeletonAnimation::skeletonSize() const { return data_->size; }

// Clears first, so a failed call leaves the setup pose with nothing playing, and asking again for
// the current animation restarts it from time 0.
bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    clearAnimation();
    if (track != 0) {
        logLine("skeleton", jsonPath_ + ": only track 0 plays, not " + std::to_string(track));
        return false;
    }
    const int index = data_->findAnimation(name);
    if (index < 0) {
        logLine("skeleton", jsonPath_ + ": no animation '" + name + "'");
        return false;
    }
    animationIndex_ = index;
    animation_ = name;
    loop_ = loop;
    // Shows the first frame at once; otherwise the setup pose would remain until the next update.
    pose();
    return true;
}

// With the index at -1, pose applies no timelines, so the bones go back to their setup values.
void SkeletonAnimation::clearAnimation() {
    animationIndex_ = -1;
    animation_.clear();
    loop_ = false;
    time_ = 0;
    pose();
}

float SkeletonAnimation::animationDuration() const {
    return animationIndex_ < 0 ? 0 : data_->animations[size_t(animationIndex_)].duration;
}

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonAnimation::update(float dt) {
    // With nothing playing the pose cannot change, so the bones are left as clearAnimation posed
    // them.
    if (animationIndex_ < 0) return;
    time_ += dt * timeScale_;
    pose();
}

// Works in two passes: it samples the timelines into offsets_, then combines them with the setup
// pose into boneWorld_. Bones without a timeline keep the default offset.
void SkeletonAnimation::pose() {
    const auto& bones = data_->bones;
    std::vector<BoneOffset>& offsets = offsets_;
    offsets.assign(bones.size(), BoneOffset{});  // no allocation after the first pose
    if (animationIndex_ >= 0) {
        const AnimationData& anim = data_->animations[size_t(animationIndex_)];
        float t = time_;
        if (anim.duration > 0) {
            // For a duration of 2 and a time of 5, looping gives 1, while a single play stays at
            // 2.
            t = loop_ ? std::fmod(time_, anim.duration) : std::min(time_, anim.duration);
            // fmod keeps the sign of the time: at -0.5 with a duration of 2 it gives -0.5, which
            // becomes 1.5 here.
            if (t < 0) t += anim.duration;  // a negative time scale plays backwards
        } else {
            // fmod by a zero duration would give NaN and spoil every sampled value.
            t = 0;
        }
        for (const BoneTimeline& tl : anim.bones) {
            BoneOffset& o = offsets[size_t(tl.bone)];
            // The fallbacks for empty key lists are neutral: 0 and {0, 0} are added, {1, 1} is
            // multiplied.
            o.angle = sampleAngle(tl.rotate, t, 0);
            o.move = sampleVector(tl.translate, t, {0, 0});
            o.scale = sampleVector(tl.scale, t, {1, 1});
        }
    }
    for (size_t i = 0; i < bones.size(); ++i) {
        const BoneData& b = bones[i];
        const BoneOffset& o = offsets[i];
        const Affine local =
            boneLocal(b.x + o.move.x, b.y + o.move.y, b.rotation + o.angle, b.scaleX * o.scale.x, b.scaleY * o.scale.y);
        // Needs parents to come before their children, which readBones ensures, so the parent's
        // entry already belongs to this pose.
        boneWorld_[i] = b.parent < 0 ? local : boneWorld_[size_t(b.parent)] * local;
    }
}

// The result is in the skeleton's own space and comes from the last pose; boneWorldTransform adds
// the node's place in the scene.
std::optional<Affine> SkeletonAnimation::boneTransform(const std::string& bone) const {
    const int i = data_->findBone(bone);
    if (i < 0) return std::nullopt;
    return boneWorld_[size_t(i)];
}

std::optional<Affine> SkeletonAnimation::boneWorldTransform(const std::string& bone) const {
    auto t = boneTransform(bone);
    if (!t) return std::nullopt;
    return nodeToWorldTransform() * *t;
}

void SkeletonAnimation::draw(const DrawContext& ctx) {
    if (!ctx.renderer || !texture_ || ctx.opacity == 0) return;
    // Straight-alpha vertex colour: the displayed colour and opacity multiply the texels.
    const Color4B color{ctx.color, ctx.opacity};
    // Slot order is paint order: later slots cover earlier ones.
    for (const SlotData& slot : data_->slots) {
        if (slot.attachment < 0) continue;
        const AttachmentData& a = data_->attachments[size_t(slot.attachment)];
        // Applied from right to left: the attachment's offset within its bone, the bone within the
        // skeleton, then the node's transform.
        const Affine toScreen = ctx.transform * boneWorld_[size_t(slot.bone)] * boneLocal(a.x, a.y, a.rotation, 1, 1);
        const float hw = a.width / 2, hh = a.height / 2;
        const Rect& r = a.region;
        // The quad is centred on the attachment's origin. Its y points up while texture rows run
        // down, so the bottom corners (-hh) take the region's maxY.
        const Vertex v[4] = {{toScreen.apply({-hw, -hh}), {r.minX(), r.maxY()}, color},
                             {toScreen.apply({hw, -hh}), {r.maxX(), r.maxY()}, color},
                             {toScreen.apply({hw, hh}), {r.maxX(), r.minY()}, color},
                             {toScreen.apply({-hw, hh}), {r.minX(), r.minY()}, color}};
        ctx.renderer->drawQuad(texture_.get(), v, BlendMode::Normal);
    }
}

}  // namespace lantern
