// Node-space rectangles to screen quads.
#include "quad_draw.h"

namespace lantern {
namespace {

// Corners of a node-space rectangle go through the context's transform one by one and reach the
// renderer as one quad, so a rotated or skewed node needs no case of its own. Their order, BL, BR,
// TR, TL, must match that of the uv and colour arrays, which are paired with them by index.
void cornersOf(const DrawContext& ctx, const Rect& r, Vertex out[4]) {
    out[0].position = ctx.transform.apply({r.minX(), r.minY()});
    out[1].position = ctx.transform.apply({r.maxX(), r.minY()});
    out[2].position = ctx.transform.apply({r.maxX(), r.maxY()});
    out[3].position = ctx.transform.apply({r.minX(), r.maxY()});
}

}  // namespace

Color4B displayedVertexColor(const DrawContext& ctx) { return {ctx.color, ctx.opacity}; }

void drawTexturedRect(const DrawContext& ctx, const Rect& local, const Texture* texture, const Vec2 uv[4],
                      Color4B color, BlendMode blend) {
    if (!ctx.renderer || !texture || color.a == 0) return;
    Vertex v[4];
    cornersOf(ctx, local, v);
    for (int i = 0; i < 4; ++i) {
        v[i].uv = uv[i];
        v[i].color = color;
    }
    ctx.renderer->drawQuad(texture, v, blend);
}

void drawColoredRect(const DrawContext& ctx, const Rect& local, const Color4B colors[4], BlendMode blend) {
    if (!ctx.renderer) return;
    // One visible corner is enough to draw: a fade from opaque to transparent still has to appear.
    if (colors[0].a == 0 && colors[1].a == 0 && colors[2].a == 0 && colors[3].a == 0) return;
    Vertex v[4];
    cornersOf(ctx, local, v);
    for (int i = 0; i < 4; ++i) v[i].color = colors[i];
    ctx.renderer->drawQuad(nullptr, v, blend);
}

}  // namespace lantern
