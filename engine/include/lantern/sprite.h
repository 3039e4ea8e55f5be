// A node that shows one picture: a frame of the frame cache, an image file, or a texture.
#pragma once

#include <memory>
#include <string>

#include "lantern/node.h"
#include "lantern/renderer.h"
#include "lantern/sprite_frame.h"

namespace lantern {

class Sprite : public Node {
public:
    Sprite();

    // Null when the frame or file is missing (reported once as a missing "frame" / "image").
    static std::shared_ptr<Sprite> createWithFrameName(const std::string& frameName);
    static std::shared_ptr<Sprite> createWithFile(const std::string& path);
    // imageName is what imageName() reports (e.g. where the texture came from).
    static std::shared_ptr<Sprite> createWithTexture(std::shared_ptr<Texture> texture, std::string imageName = {});
    static std::shared_ptr<Sprite> createWithFrame(std::shared_ptr<SpriteFrame> frame, std::string imageName = {});
    // A sprite with no picture yet (draws nothing, zero size).
    static std::shared_ptr<Sprite> create() { return make<Sprite>(); }

    // Swap the picture in place, keeping position, scale, parent and everything else. A missing
    // frame or file is reported and leaves the sprite as it was (false).
    bool setFrame(const std::string& frameName);
    bool initWithFile(const std::string& path);
    void setSpriteFrame(std::shared_ptr<SpriteFrame> frame, std::string imageName = {});
    void setTexture(std::shared_ptr<Texture> texture, std::string imageName = {});
    const std::shared_ptr<SpriteFrame>& spriteFrame() const { return frame_; }

    BlendMode blendMode() const { return blend_; }
    void setBlendMode(BlendMode b) { blend_ = b; }

    std::string typeName() const override { return "Sprite"; }
    std::string imageName() const override { return imageName_; }

    void draw(const DrawContext& ctx) override;
    // Draws only the part of the picture that lies inside region (in content points); progress
    // bars use it to show a cropped picture.
    void drawRegion(const DrawContext& ctx, const Rect& region) const;

private:
    // The whole picture's quad in content points, and as last drawn on screen: kept while the
    // frame, flips, content size, transform and colour stay the same, so a still sprite costs a
    // compare.
    struct QuadCache {
        bool local = false, onScreen = false;
        bool flipX = false, flipY = false;
        bool empty = false;  // nothing of the picture shows
        Size content;        // the content size it was cut to
        Rect rect;
        Vec2 uv[4];
        Affine transform;
        Color4B color;
        Vertex corners[4];
    };
    // The part of the picture inside region: its rectangle and corner uvs; false when none.
    bool pictureIn(const Rect& region, Rect& rect, Vec2 uv[4]) const;

    std::shared_ptr<SpriteFrame> frame_;
    mutable QuadCache cache_;
    std::string imageName_;
    float texelsPerPoint_ = 1;  // the content scale when the picture was set
    BlendMode blend_ = BlendMode::Normal;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace lantern
