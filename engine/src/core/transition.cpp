// TransitionScene: draws the outgoing and incoming scenes while a scene change runs.
#include "lantern/transition.h"

#include <algorithm>
#include <cmath>

#include "lantern/renderer.h"

namespace lantern {

namespace {

constexpr double kEndTolerance = 1e-6;

void drawCover(const DrawContext& ctx, Size size, Color4B color) {
    if (!ctx.renderer || color.a == 0) return;
    Vertex v[4];
    Vec2 corners[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    for (int i = 0; i < 4; ++i) v[i] = {ctx.transform.apply(corners[i]), {}, color};
    ctx.renderer->drawQuad(nullptr, v, BlendMode::Normal);
}

DrawContext shifted(const DrawContext& ctx, float dx, float scale = 1, Size size = {}) {
    DrawContext out = ctx;
    // Scale about the screen centre, then slide.
    Affine s{scale, 0, 0, scale, (1 - scale) * size.width / 2 + dx, (1 - scale) * size.height / 2};
    out.transform = ctx.transform * s;
    return out;
}

}  // namespace

TransitionScene::TransitionScene(Transition t, std::shared_ptr<Scene> outgoing, std::shared_ptr<Scene> incoming)
    : transition_(t), out_(std::move(outgoing)), in_(std::move(incoming)) {}

bool TransitionScene::advance(double dt) {
    elapsed_ += dt;
    return elapsed_ >= transition_.duration - kEndTolerance;
}

double TransitionScene::progress() const {
    if (transition_.duration <= 0) return 1;
    return std::clamp(elapsed_ / transition_.duration, 0.0, 1.0);
}

void TransitionScene::visit(const DrawContext& parent) {
    const float p = static_cast<float>(progress());
    const Size size = contentSize();
    switch (transition_.style) {
        case Transition::Style::Fade: {
            // Out to the colour in the first half, in from it in the second.
            const bool firstHalf = p < 0.5f;
            (firstHalf ? out_ : in_)->visit(parent);
            float cover = firstHalf ? p * 2 : (1 - p) * 2;
            auto alpha = static_cast<uint8_t>(std::lround(std::clamp(cover, 0.0f, 1.0f) * 255.0f));
            drawCover(parent, size, Color4B(transition_.color, alpha));
            break;
        }
        case Transition::Style::MoveInLeft:
            out_->visit(parent);
            in_->visit(shifted(parent, -(1 - p) * size.width));
            break;
        case Transition::Style::MoveInRight:
            out_->visit(parent);
            in_->visit(shifted(parent, (1 - p) * size.width));
            break;
        case Transition::Style::PageTurn:
            // A simple cover: the new page slides in from the right while growing to full size;
            // backwards, the old page slides off to the right while shrinking.
            if (!transition_.backwards) {
                out_->visit(parent);
                in_->visit(shifted(parent, (1 - p) * size.width, 0.8f + 0.2f * p, size));
            } else {
                in_->visit(parent);
                out_->visit(shifted(parent, p * size.width, 1 - 0.2f * p, size));
            }
            break;
        case Transition::Style::None: in_->visit(parent); break;
    }
}

std::string TransitionScene::typeName() const {
    switch (transition_.style) {
        case Transition::Style::Fade: return "TransitionFade";
        case Transition::Style::MoveInLeft: return "TransitionMoveInL";
        case Transition::Style::MoveInRight: return "TransitionMoveInR";
        case Transition::Style::PageTurn: return "TransitionPageTurn";
        case Transition::Style::None: break;
    }
    return "TransitionScene";
}

}  // namespace lantern
