// Turns node-space rectangles into renderer quads in the node's drawing context.
#pragma once

#include "lantern/node.h"
#include "lantern/renderer.h"

namespace lantern {

// The context's displayed colour and opacity as a vertex colour (tint times opacity).
Color4B displayedVertexColor(const DrawContext& ctx);

// A rectangle of the node's own space drawn with corner texture coordinates uv (BL, BR, TR, TL).
void drawTexturedRect(const DrawContext& ctx, const Rect& local, const Texture* texture, const Vec2 uv[4],
                      Color4B color, BlendMode blend);
// A plain rectangle with a colour per corner (BL, BR, TR, TL).
void drawColoredRect(const DrawContext& ctx, const Rect& local, const Color4B colors[4], BlendMode blend);

}  // namespace lantern
