// The skeleton JSON: every field is type-checked and every name cross-checked, so a bad file is
// rejected whole with the first reason instead of playing a broken pose.
#include <algorithm>
#include <unordered_map>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "skeleton_data.h"

namespace lantern {
namespace {

using Json = rapidjson::Value;

// Collects the first error; every reader returns false once one is set.
struct Reader {
    std::string error;

    // Returns false so that callers can write "return r.fail(...)". Later messages are discarded,
    // which keeps the root cause.
    bool fail(const std::string& why) {
        if (error.empty()) error = why;
        return false;
    }
    // An absent key succeeds and leaves out alone, so callers must put the default there first. An
    // explicit null is an error here, unlike in string.
    bool number(const Json& obj, const char* key, float& out, const std::string& where) {
        auto it = obj.FindMember(key);
        if (it == obj.MemberEnd()) return true;  // keeps the default
        if (!it->value.IsNumber()) return fail(where + ": '" + key + "' is not a number");
        out = it->value.GetFloat();
        return true;
    }
    // Only adds the presence check; number would let an absent key pass.
    bool requiredNumber(const Json& obj, const char* key, float& out, const std::string& where) {
        if (!obj.HasMember(key)) return fail(where + ": '" + key + "' is missing");
        return number(obj, key, out, where);
    }
    // Treats null like an absent key: an error if required, otherwise out keeps its value.
    bool string(const Json& obj, const char* key, std::string& out, const std::string& where, bool required) {
        auto it = obj.FindMember(key);
        if (it == obj.MemberEnd() || it->value.IsNull()) {
            return required ? fail(where + ": '" + std::string(key) + "' is missing") : true;
        }
        if (!it->value.IsString()) return fail(where + ": '" + std::string(key) + "' is not a string");
        out = it->value.GetString();
        return true;
    }
    // A null result has two meanings: an optional member is absent, or an error was recorded.
    // Callers tell them apart by looking at error. The argument is names the type test, such as
    // &Json::IsArray.
    const Json* member(const Json& obj, const char* key, bool (Json::*is)() const, const char* what,
                       const std::string& where, bool required) {
        auto it = obj.FindMember(key);
        if (it == obj.MemberEnd()) {
            if (required) fail(where + ": '" + key + "' is missing");
            return nullptr;
        }
        if (!(it->value.*is)()) {
            fail(where + ": '" + key + "' is not " + what);
            return nullptr;
        }
        return &it->value;
    }
};

// Fills sk.bones in file order. A parent is looked up among the bones already added, so a bone
// naming itself or a later one is refused. That rules out cycles and gives pose its parent-first
// order.
bool readBones(Reader& r, const Json& root, SkeletonData& sk) {
    const Json* bones = r.member(root, "bones", &Json::IsArray, "an array", "skeleton", true);
    if (!bones) return false;
    for (const auto& b : bones->GetArray()) {
        // Errors use the position until the name has been read; after that, w carries the name.
        const std::string where = "bone " + std::to_string(sk.bones.size());
        if (!b.IsObject()) return r.fail(where + " is not an object");
        BoneData bone;
        std::string parent;
        if (!r.string(b, "name", bone.name, where, true) || !r.string(b, "parent", parent, where, false)) return false;
        // Must be checked before the emplace below, which would silently keep the older index and
        // leave the second bone unreachable by name.
        if (sk.findBone(bone.name) >= 0) return r.fail("bone '" + bone.name + "' listed twice");
        if (sk.bones.size() >= kMaxSkeletonItems) return r.fail(tooManyItems("bones"));
        // An absent, null or empty parent leaves -1, which makes the bone a root; several roots
        // are allowed.
        if (!parent.empty()) {
            bone.parent = sk.findBone(parent);
            if (bone.parent < 0) return r.fail("bone '" + bone.name + "': unknown parent '" + parent + "'");
        }
        const std::string w = "bone '" + bone.name + "'";
        if (!r.number(b, "x", bone.x, w) || !r.number(b, "y", bone.y, w) ||
            !r.number(b, "rotation", bone.rotation, w) || !r.number(b, "scaleX", bone.scaleX, w) ||
            !r.number(b, "scaleY", bone.scaleY, w))
            return false;
        // The size before the push is the new bone's index. This must also precede the move, after
        // which bone.name can no longer be relied on.
        sk.boneIndex.emplace(bone.name, int(sk.bones.size()));
        sk.bones.push_back(std::move(bone));
    }
    // An empty array passes the loop untouched, so it is refused here.
    if (sk.bones.empty()) return r.fail("skeleton has no bones");
    return true;
}

// Resolves each attachment to its atlas rectangle and records its position in attachmentIndex,
// which readSlots then uses to turn names into indices.
bool readAttachments(Reader& r, const Json& root, const AtlasData& atlas, SkeletonData& sk,
                     std::unordered_map<std::string, int>& attachmentIndex) {
    const Json* atts = r.member(root, "attachments", &Json::IsObject, "an object", "skeleton", false);
    // No attachments member leaves error empty and counts as success; a member of the wrong type
    // has set it and fails.
    if (!atts) return r.error.empty();
    if (atts->MemberCount() > kMaxSkeletonItems) return r.fail(tooManyItems("attachments"));
    for (const auto& m : atts->GetObject()) {
        AttachmentData a;
        a.name = m.name.GetString();
        const std::string w = "attachment '" + a.name + "'";
        if (!m.value.IsObject()) return r.fail(w + " is not an object");
        // The attachment's own name serves as the region name unless "region" gives another, which
        // lets several attachments share one picture.
        std::string region = a.name;
        if (!r.string(m.value, "region", region, w, false)) return false;
        const AtlasRegion* found = atlas.find(region);
        if (!found) return r.fail(w + ": region '" + region + "' is not in the atlas");
        a.region = found->rect;
        // The region's size is the default, and the file may override either side. A 40 by 20
        // region with "width" 80 is drawn 80 by 20, stretched sideways.
        a.width = found->rect.size.width;
        a.height = found->rect.size.height;
        if (!r.number(m.value, "x", a.x, w) || !r.number(m.value, "y", a.y, w) ||
            !r.number(m.value, "rotation", a.rotation, w) || !r.number(m.value, "width", a.width, w) ||
            !r.number(m.value, "height", a.height, w))
            return false;
        attachmentIndex.emplace(a.name, int(sk.attachments.size()));  // the first of a repeated name wins
        sk.attachments.push_back(std::move(a));
    }
    return true;
}

// Runs after readBones and readAttachments, since a slot's names are resolved against what they
// stored. Slot names themselves may repeat; nothing looks slots up by name.
bool readSlots(Reader& r, const Json& root, SkeletonData& sk,
               const std::unordered_map<std::string, int>& attachmentIndex) {
    const Json* slots = r.member(root, "slots", &Json::IsArray, "an array", "skeleton", false);
    if (!slots) return r.error.empty();
    if (slots->Size() > kMaxSkeletonItems) return r.fail(tooManyItems("slots"));
    for (const auto& s : slots->GetArray()) {
        const std::string where = "slot " + std::to_string(sk.slots.size());
        if (!s.IsObject()) return r.fail(where + " is not an object");
        SlotData slot;
        std::string bone, attachment;
        if (!r.string(s, "name", slot.name, where, true) || !r.string(s, "bone", bone, where, true) ||
            !r.string(s, "attachment", attachment, where, false))
            return false;
        slot.bone = sk.findBone(bone);
        if (slot.bone < 0) return r.fail("slot '" + slot.name + "': unknown bone '" + bone + "'");
        // Without an attachment the slot keeps -1, and draw skips it.
        if (!attachment.empty()) {
            auto it = attachmentIndex.find(attachment);
            if (it == attachmentIndex.end())
                return r.fail("slot '" + slot.name + "': unknown attachment '" + attachment + "'");
            slot.attachment = it->second;
        }
        sk.slots.push_back(std::move(slot));
    }
    return true;
}

// Reads one kind of key into out. The time is handled here, while fill reads the values that
// differ between angle and vector keys. An absent list is success and leaves out empty, so
// sampling returns its fallback.
template <class Key, class Fill>
bool readKeys(Reader& r, const Json& timelines, const char* kind, const std::string& where, std::vector<Key>& out,
              float& lastTime, Fill fill) {
    const Json* keys = r.member(timelines, kind, &Json::IsArray, "an array", where, false);
    if (!keys) return r.error.empty();
    const std::string w = where + " " + kind;
    // Checked before the loop, so an oversized list is refused before any of its keys is copied.
    if (keys->Size() > kMaxTimelineKeys) return r.fail(w + ": more than " + std::to_string(kMaxTimelineKeys) + " keys");
    for (const auto& k : keys->GetArray()) {
        if (!k.IsObject()) return r.fail(w + ": a key is not an object");
        Key key;
        if (!r.requiredNumber(k, "time", key.time, w) || !fill(k, key, w)) return false;
        // The sampler's binary search depends on this order. Equal times are allowed and make a
        // jump: with keys at 0, 0.5, 0.5 and 1, sampling at 0.5 starts from the second of the
        // pair.
        if (key.time < 0 || (!out.empty() && key.time < out.back().time))
            return r.fail(w + ": key times must not decrease");
        // Shared by all timelines of one animation, so it ends as the latest key time among them.
        lastTime = std::max(lastTime, key.time);
        out.push_back(key);
    }
    return true;
}

// Needs the bones to be read already, because timelines store bone indices. An animation without
// "bones" is accepted and simply has no timelines.
bool readAnimations(Reader& r, const Json& root, SkeletonData& sk) {
    const Json* anims = r.member(root, "animations", &Json::IsObject, "an object", "skeleton", false);
    if (!anims) return r.error.empty();
    if (anims->MemberCount() > kMaxSkeletonItems) return r.fail(tooManyItems("animations"));
    for (const auto& m : anims->GetObject()) {
        AnimationData anim;
        anim.name = m.name.GetString();
        const std::string w = "animation '" + anim.name + "'";
        if (!m.value.IsObject()) return r.fail(w + " is not an object");
        // -1 marks a duration the file did not give; a negative one in the file is treated the
        // same way below.
        float duration = -1, lastTime = 0;
        if (!r.number(m.value, "duration", duration, w)) return false;
        if (const Json* bones = r.member(m.value, "bones", &Json::IsObject, "an object", w, false)) {
            for (const auto& b : bones->GetObject()) {
                BoneTimeline tl;
                const std::string boneName = b.name.GetString();
                const std::string bw = w + " bone '" + boneName + "'";
                tl.bone = sk.findBone(boneName);
                if (tl.bone < 0) return r.fail(w + ": unknown bone '" + boneName + "'");
                if (!b.value.IsObject()) return r.fail(bw + " is not an object");
                auto angle = [&](const Json& k, AngleKey& key, const std::string& kw) {
                    return r.number(k, "angle", key.angle, kw);
                };
                // Builds the reader for vector keys with a default for each axis. A translate key
                // without "y" moves by 0 there, and a scale key without "y" keeps a factor of 1.
                auto offset = [&](float dx, float dy) {
                    // dx and dy are captured by value because they are gone once the outer lambda
                    // returns; r outlives both lambdas.
                    return [&r, dx, dy](const Json& k, VectorKey& key, const std::string& kw) {
                        key.value = {dx, dy};
                        return r.number(k, "x", key.value.x, kw) && r.number(k, "y", key.value.y, kw);
                    };
                };
                if (!readKeys(r, b.value, "rotate", bw, tl.rotate, lastTime, angle) ||
                    !readKeys(r, b.value, "translate", bw, tl.translate, lastTime, offset(0, 0)) ||
                    !readKeys(r, b.value, "scale", bw, tl.scale, lastTime, offset(1, 1)))
                    return false;
                anim.bones.push_back(std::move(tl));
            }
        } else if (!r.error.empty()) {
            // A null pointer with an error set means "bones" was there but not an object; mere
            // absence goes on.
            return false;
        }
        // With the last key at 1.5 and no duration, the animation lasts 1.5. With a duration of 2,
        // the last keys are held for the final 0.5.
        anim.duration = duration >= 0 ? duration : lastTime;
        // If a name repeats, emplace keeps the first index, so findAnimation returns the first
        // animation of that name.
        sk.animationIndex.emplace(anim.name, int(sk.animations.size()));
        sk.animations.push_back(std::move(anim));
    }
    return true;
}

}  // namespace

// -1 means not found, the same value BoneData uses for no parent, so callers must test before
// indexing.
int SkeletonData::findBone(const std::string& name) const {
    auto it = boneIndex.find(name);
    return it == boneIndex.end() ? -1 : it->second;
}

int SkeletonData::findAnimation(const std::string& name) const {
    auto it = animationIndex.find(name);
    return it == animationIndex.end() ? -1 : it->second;
}

// On failure the partly filled skeleton is discarded, and error receives the first reason.
std::shared_ptr<SkeletonData> parseSkeleton(const std::string& json, const AtlasData& atlas, std::string& error) {
    // Tested before parsing, since the parser's memory use grows with the length of the text.
    if (json.size() > kMaxSkeletonFileBytes) {
        error = "larger than " + std::to_string(kMaxSkeletonFileBytes) + " bytes";
        return nullptr;
    }
    rapidjson::Document doc;
    // Iterative: a deeply nested document costs heap, bounded by the file size, never stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(json.c_str(), json.size());
    if (doc.HasParseError()) {
        error = std::string("JSON error at offset ") + std::to_string(doc.GetErrorOffset()) + ": " +
                rapidjson::GetParseError_En(doc.GetParseError());
        return nullptr;
    }
    if (!doc.IsObject()) {
        error = "the document is not an object";
        return nullptr;
    }
    Reader r;
    auto sk = std::make_shared<SkeletonData>();
    // The size block is optional; without it the skeleton keeps its default size. A bad width
    // skips the height, and the error is caught below.
    if (const Json* size = r.member(doc, "skeleton", &Json::IsObject, "an object", "document", false)) {
        if (r.number(*size, "width", sk->size.width, "skeleton"))
            r.number(*size, "height", sk->size.height, "skeleton");
    }
    // Needed only while parsing: slots keep indices, so the name map is dropped on return.
    std::unordered_map<std::string, int> attachments;
    // The order matters: slots refer to bones and attachments, and animations refer to bones. The
    // chain stops at the first reader that fails.
    if (r.error.empty() && readBones(r, doc, *sk) && readAttachments(r, doc, atlas, *sk, attachments) &&
        readSlots(r, doc, *sk, attachments) && readAnimations(r, doc, *sk))
        return sk;
    error = r.error;
    return nullptr;
}

}  // namespace lantern
