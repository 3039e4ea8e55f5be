// Sprite frame helpers: whole-texture frames and corner texture coordinates.
#include "lantern/sprite_frame.h"

namespace lantern {

std::shared_ptr<SpriteFrame> SpriteFrame::wholeTexture(std::shared_ptr<Texture> texture) {
    if (!texture) return nullptr;
    auto f = std::make_shared<SpriteFrame>();
    const float w = float(texture->width()), h = float(texture->height());
    f->texture = std::move(texture);
    f->rect = {0, 0, w, h};
    f->originalSize = {w, h};
    return f;
}

void SpriteFrame::cornerUvs(Vec2 out[4]) const {
    const float x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
    if (!rotated) {
        out[0] = {x, y + h};
        out[1] = {x + w, y + h};
        out[2] = {x + w, y};
        out[3] = {x, y};
        return;
    }
    // Turned clockwise in the atlas: the picture's bottom-left is the region's top-left, its
    // top-left the region's top-right (the region is h wide and w high).
    out[0] = {x, y};
    out[1] = {x, y + w};
    out[2] = {x + h, y + w};
    out[3] = {x + h, y};
}

}  // namespace lantern
