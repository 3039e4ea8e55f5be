// Colour and gradient layers: one untextured quad with per-corner colours.
#include "lantern/color_layer.h"

#include <algorithm>
#include <cmath>

#include "quad_draw.h"

namespace lantern {
namespace {

// Colour layers keep their look to themselves: a dimming overlay must not fade the dialog it holds.
void keepLookToItself(Node& n) {
    n.setCascadeOpacity(false);
    n.setCascadeColor(false);
}

// Multiplies two channels as fractions of 255, rounded to nearest: 255 leaves the other value
// unchanged, and mul(128, 128) is (16384 + 127) / 255 = 64.
uint8_t mul(uint8_t a, uint8_t b) { return uint8_t((a * b + 127) / 255); }

}  // namespace

void LayerColor::init() {
    Layer::init();
    keepLookToItself(*this);
}

std::shared_ptr<LayerColor> LayerColor::create(Color4B color) {
    auto l = make<LayerColor>();
    // The colour is split between two node properties, rgb and opacity, so a later setOpacity()
    // replaces color.a.
    l->setColor(color.rgb());
    l->setOpacity(color.a);
    return l;
}

std::shared_ptr<LayerColor> LayerColor::create(Color4B color, Size size) {
    auto l = create(color);
    l->setContentSize(size);
    return l;
}

void LayerColor::draw(const DrawContext& ctx) {
    const Size cs = contentSize();
    const Color4B c = displayedVertexColor(ctx);
    const Color4B corners[4] = {c, c, c, c};
    drawColoredRect(ctx, {0, 0, cs.width, cs.height}, corners, blend_);
}

void LayerGradient::init() {
    Layer::init();
    keepLookToItself(*this);
}

std::shared_ptr<LayerGradient> LayerGradient::create(Color4B start, Color4B end, Size size, Vec2 direction) {
    auto l = make<LayerGradient>();
    l->start_ = start;
    l->end_ = end;
    l->direction_ = direction;
    l->setContentSize(size);
    return l;
}

void LayerGradient::draw(const DrawContext& ctx) {
    const Size cs = contentSize();
    const Vec2 corners[4] = {{0, 0}, {cs.width, 0}, {cs.width, cs.height}, {0, cs.height}};
    // Only the direction counts, not its length. A zero vector falls back to (0, -1), which runs
    // from the edge at y = height to the one at y = 0.
    Vec2 d = direction_.length() > 0 ? direction_ / direction_.length() : Vec2{0, -1};
    // Each corner's place along the direction, 0 at the start and 1 at the far end.
    float along[4], lo = 0, hi = 0;
    for (int i = 0; i < 4; ++i) {
        along[i] = corners[i].x * d.x + corners[i].y * d.y;
        // The first corner seeds both bounds because the projections can all be negative or all
        // positive. With d = (0, -1) and a height of 100 they are 0, 0, -100, -100, so lo = -100
        // and hi = 0; t becomes 1, 1, 0, 0 and the start colour lies at y = 100.
        lo = i == 0 ? along[i] : std::min(lo, along[i]);
        hi = i == 0 ? along[i] : std::max(hi, along[i]);
    }
    // A layer without extent along the direction would divide by zero; a span of 1 gives t = 0,
    // the start colour, at each corner.
    const float span = hi > lo ? hi - lo : 1;
    const Color4B tint = displayedVertexColor(ctx);
    Color4B out[4];
    for (int i = 0; i < 4; ++i) {
        const float t = (along[i] - lo) / span;
        auto lerp = [t](uint8_t a, uint8_t b) { return uint8_t(std::lround(float(a) + (float(b) - float(a)) * t)); };
        out[i] = {mul(lerp(start_.r, end_.r), tint.r), mul(lerp(start_.g, end_.g), tint.g),
                  mul(lerp(start_.b, end_.b), tint.b), mul(lerp(start_.a, end_.a), tint.a)};
    }
    drawColoredRect(ctx, {0, 0, cs.width, cs.height}, out, BlendMode::Normal);
}

}  // namespace lantern
