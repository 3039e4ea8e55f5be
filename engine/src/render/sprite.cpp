// Sprite: picture set-up from frames, files or textures, and drawing with trim, flip and crop.
#include "lantern/sprite.h"

#include <algorithm>

#include "lantern/assets_report.h"
#include "lantern/display.h"
#include "lantern/frame_cache.h"
#include "lantern/texture_cache.h"
#include "quad_draw.h"

namespace lantern {

// Places a frame's trimmed picture in the node's content box and draws it as one textured quad.
// The create and set functions all lead to setSpriteFrame, which swaps the frame, drops the cached
// quad and sizes the node in points. draw() fills that cache in two stages, local geometry from
// pictureIn and then transformed corners, and redoes a stage when its inputs change. drawRegion()
// runs the same pictureIn on a caller's rectangle and leaves the cache alone.
Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

std::shared_ptr<Sprite> Sprite::createWithFrameName(const std::string& frameName) {
    auto s = make<Sprite>();
    return s->setFrame(frameName) ? s : nullptr;
}

std::shared_ptr<Sprite> Sprite::createWithFile(const std::string& path) {
    auto s = make<Sprite>();
    return s->initWithFile(path) ? s : nullptr;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> texture, std::string imageName) {
    if (!texture) return nullptr;
    auto s = make<Sprite>();
    s->setTexture(std::move(texture), std::move(imageName));
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithFrame(std::shared_ptr<SpriteFrame> frame, std::string imageName) {
    if (!frame || !frame->texture) return nullptr;
    auto s = make<Sprite>();
    s->setSpriteFrame(std::move(frame), std::move(imageName));
    return s;
}

bool Sprite::setFrame(const std::string& frameName) {
    auto f = FrameCache::shared().frame(frameName);
    if (!f) {
        reportMissingAsset("frame", frameName);
        return false;
    }
    setSpriteFrame(std::move(f), frameName);
    return true;
}

bool Sprite::initWithFile(const std::string& path) {
    auto t = TextureCache::shared().load(path);
    if (!t) {
        reportMissingAsset("image", path);
        return false;
    }
    setTexture(std::move(t), path);
    return true;
}

void Sprite::setTexture(std::shared_ptr<Texture> texture, std::string imageName) {
    // Must read the source before the next line moves the texture away.
    if (imageName.empty() && texture) imageName = texture->source();
    setSpriteFrame(SpriteFrame::wholeTexture(std::move(texture)), std::move(imageName));
}

void Sprite::setSpriteFrame(std::shared_ptr<SpriteFrame> frame, std::string imageName) {
    frame_ = std::move(frame);
    // draw() compares flips and content size but not the frame, so a new frame of equal size would
    // keep the old texture coordinates without this reset.
    cache_ = {};
    imageName_ = std::move(imageName);
    // Stored so that pictureIn later divides by the same factor as the content size here: 200
    // texels at factor 2 make 100 points.
    texelsPerPoint_ = contentScaleFactor();
    setContentSize(frame_ ? frame_->originalSize * (1.0f / texelsPerPoint_) : Size{});
}

void Sprite::draw(const DrawContext& ctx) {
    if (!frame_ || !frame_->texture || !ctx.renderer) return;
    const Color4B color = displayedVertexColor(ctx);
    if (color.a == 0) return;
    QuadCache& c = cache_;
    const Size cs = contentSize();
    if (!c.local || c.flipX != flippedX() || c.flipY != flippedY() || !(c.content == cs)) {
        // The region is the content box, so a smaller content size crops the picture instead of
        // scaling it. An empty result is cached too.
        c.empty = !pictureIn({0, 0, cs.width, cs.height}, c.rect, c.uv);
        c.content = cs;
        c.flipX = flippedX();
        c.flipY = flippedY();
        c.local = true;
        // New local geometry makes the corners stale even if transform and colour are unchanged.
        c.onScreen = false;
    }
    if (c.empty) return;
    const Affine& m = ctx.transform;
    const Affine& k = c.transform;
    if (!c.onScreen || m.a != k.a || m.b != k.b || m.c != k.c || m.d != k.d || m.tx != k.tx || m.ty != k.ty ||
        color != c.color) {
        const Rect& r = c.rect;
        // Corners run bottom-left, bottom-right, top-right, top-left, the order cornerUvs gives.
        c.corners[0] = {m.apply({r.minX(), r.minY()}), c.uv[0], color};
        c.corners[1] = {m.apply({r.maxX(), r.minY()}), c.uv[1], color};
        c.corners[2] = {m.apply({r.maxX(), r.maxY()}), c.uv[2], color};
        c.corners[3] = {m.apply({r.minX(), r.maxY()}), c.uv[3], color};
        c.transform = m;
        c.color = color;
        c.onScreen = true;
    }
    ctx.renderer->drawQuad(frame_->texture.get(), c.corners, blend_);
}

// Needs a non-null frame_; on false, rect and cropped stay unwritten.
bool Sprite::pictureIn(const Rect& region, Rect& rect, Vec2 cropped[4]) const {
    const SpriteFrame& f = *frame_;
    const float k = 1.0f / texelsPerPoint_;
    const Size content = f.originalSize * k;
    const Size trimmed = f.rect.size * k;

    // The trimmed picture inside the content box (offset is measured from the centres, y up).
    float x = (content.width - trimmed.width) / 2 + f.offset.x * k;
    float y = (content.height - trimmed.height) / 2 + f.offset.y * k;
    Vec2 uv[4];
    f.cornerUvs(uv);
    if (flippedX()) {
        // Mirrors the trim margins as well: content 100 wide, trimmed 60 and offset 10 give x =
        // 30, flipped 100 - 30 - 60 = 10.
        x = content.width - x - trimmed.width;
        std::swap(uv[0], uv[1]);
        std::swap(uv[2], uv[3]);
    }
    if (flippedY()) {
        y = content.height - y - trimmed.height;
        std::swap(uv[0], uv[3]);
        std::swap(uv[1], uv[2]);
    }
    const Rect pic{x, y, trimmed.width, trimmed.height};
    const float x0 = std::max(pic.minX(), region.minX()), x1 = std::min(pic.maxX(), region.maxX());
    const float y0 = std::max(pic.minY(), region.minY()), y1 = std::min(pic.maxY(), region.maxY());
    // Rejects edges that merely touch, and NaN. Past this point the picture has a positive width
    // and height, which the divisions in uvAt rely on.
    if (!(x1 > x0) || !(y1 > y0)) return false;

    // Texture coordinates of the cropped corners, interpolated across the picture.
    auto uvAt = [&](float px, float py) {
        const float s = (px - pic.minX()) / pic.size.width;
        const float t = (py - pic.minY()) / pic.size.height;
        // Steps along two edges from the bottom-left corner, so flipped and rotated frames need no
        // case of their own. With the picture starting at 30 and 60 wide, a crop at 45 gives s =
        // 0.25.
        return uv[0] + (uv[1] - uv[0]) * s + (uv[3] - uv[0]) * t;
    };
    cropped[0] = uvAt(x0, y0);
    cropped[1] = uvAt(x1, y0);
    cropped[2] = uvAt(x1, y1);
    cropped[3] = uvAt(x0, y1);
    rect = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// The region is in the node's local points, y up, and is clipped against the picture, not against
// contentSize().
void Sprite::drawRegion(const DrawContext& ctx, const Rect& region) const {
    if (!frame_ || !frame_->texture || !ctx.renderer) return;
    const Color4B color = displayedVertexColor(ctx);
    if (color.a == 0) return;
    Rect rect;
    Vec2 uv[4];
    if (pictureIn(region, rect, uv)) drawTexturedRect(ctx, rect, frame_->texture.get(), uv, color, blend_);
}

}  // namespace lantern
