// Segments as quads: a rectangle width wide around the line between the two ends.
#include "lantern/line_node.h"

#include <cmath>

#include "lantern/renderer.h"

namespace lantern {

// Collects line segments and draws each one as an untextured quad. draw() leaves segments_
// unchanged, so a segment is added once and shows in each later frame. Ends and width are in the
// node's own coordinates, and the transform is applied to the finished corners, so scaling the
// node scales the width too.
void LineNode::drawSegment(Vec2 from, Vec2 to, float width, Color4B color) {
    if (!(width > 0)) return;
    segments_.push_back({from, to, width, color});
}

void LineNode::draw(const DrawContext& ctx) {
    if (!ctx.renderer || segments_.empty()) return;
    for (const Segment& s : segments_) {
        const float dx = s.to.x - s.from.x, dy = s.to.y - s.from.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        // A segment without length has no direction to divide by; the negated test also skips NaN.
        if (!(length > 0)) continue;
        // Half the width across the line.
        const float nx = -dy / length * s.width / 2, ny = dx / length * s.width / 2;
        Color4B c = s.color;
        c.r = uint8_t(c.r * ctx.color.r / 255);
        c.g = uint8_t(c.g * ctx.color.g / 255);
        c.b = uint8_t(c.b * ctx.color.b / 255);
        c.a = uint8_t(c.a * ctx.opacity / 255);
        if (c.a == 0) continue;
        // From (0, 0) to (10, 0) with width 4, nx is 0 and ny is 2: the corners are (0, -2), (10,
        // -2), (10, 2), (0, 2).
        const Vec2 local[4] = {{s.from.x - nx, s.from.y - ny},
                               {s.to.x - nx, s.to.y - ny},
                               {s.to.x + nx, s.to.y + ny},
                               {s.from.x + nx, s.from.y + ny}};
        Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            v[i].position = ctx.transform.apply(local[i]);
            v[i].color = c;
        }
        ctx.renderer->drawQuad(nullptr, v, BlendMode::Normal);
    }
}

}  // namespace lantern
