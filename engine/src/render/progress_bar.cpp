// Progress bar: crops its sprite's picture to the shown fraction.
#include "lantern/progress_bar.h"

#include <algorithm>

namespace lantern {

ProgressBar::ProgressBar() { setAnchorPoint({0.5f, 0.5f}); }

std::shared_ptr<ProgressBar> ProgressBar::create(std::shared_ptr<Sprite> sprite, Fill fill) {
    if (!sprite) return nullptr;
    auto bar = make<ProgressBar>();
    bar->fill_ = fill;
    bar->setSprite(std::move(sprite));
    return bar;
}

void ProgressBar::setPercentage(float p) { percentage_ = std::clamp(p, 0.0f, 100.0f); }

void ProgressBar::setSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    setContentSize(sprite_ ? sprite_->contentSize() : Size{});
}

void ProgressBar::draw(const DrawContext& ctx) {
    if (!sprite_ || percentage_ <= 0) return;
    const Size cs = contentSize();
    const float f = percentage_ / 100.0f;
    Rect shown{0, 0, cs.width, cs.height};
    switch (fill_) {
        case Fill::FromLeft: shown.size.width *= f; break;
        case Fill::FromRight: shown = {cs.width * (1 - f), 0, cs.width * f, cs.height}; break;
        case Fill::FromBottom: shown.size.height *= f; break;
        case Fill::FromTop: shown = {0, cs.height * (1 - f), cs.width, cs.height * f}; break;
    }
    // The sprite's own flips and blend mode apply; colour and opacity come from the bar.
    sprite_->drawRegion(ctx, shown);
}

}  // namespace lantern
