// A named picture inside a texture: where it sits in the atlas and how it was trimmed.
#pragma once

#include <memory>

#include "lantern/geometry.h"
#include "lantern/renderer.h"

namespace lantern {

struct SpriteFrame {
    std::shared_ptr<Texture> texture;
    // Region in the texture in pixels, origin at the texture's top-left, with the picture's own
    // (unrotated) width and height.
    Rect rect;
    // Stored turned 90 degrees clockwise: the region covers rect height x rect width texels.
    bool rotated = false;
    // Centre of the trimmed picture minus the centre of the untrimmed one, in pixels, y up.
    Vec2 offset;
    // The untrimmed picture's size in pixels.
    Size originalSize;

    // A frame showing a whole texture.
    static std::shared_ptr<SpriteFrame> wholeTexture(std::shared_ptr<Texture> texture);

    // Texture coordinates of the picture's corners in drawing order: bottom-left, bottom-right,
    // top-right, top-left (undoing the atlas rotation).
    void cornerUvs(Vec2 out[4]) const;
};

}  // namespace lantern
