// A bar that shows a picture cropped to a percentage, filling from one side.
#pragma once

#include <memory>

#include "lantern/node.h"
#include "lantern/sprite.h"

namespace lantern {

class ProgressBar : public Node {
public:
    enum class Fill { FromLeft, FromRight, FromBottom, FromTop };

    ProgressBar();
    // Null when sprite is null. The bar takes the sprite's size; the sprite is drawn by the bar
    // (it is not a child).
    static std::shared_ptr<ProgressBar> create(std::shared_ptr<Sprite> sprite, Fill fill = Fill::FromLeft);

    float percentage() const { return percentage_; }
    void setPercentage(float p);  // clamped to 0..100
    Fill fill() const { return fill_; }
    void setFill(Fill f) { fill_ = f; }
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite);

    std::string typeName() const override { return "ProgressBar"; }
    std::string imageName() const override { return sprite_ ? sprite_->imageName() : std::string(); }
    void draw(const DrawContext& ctx) override;

private:
    std::shared_ptr<Sprite> sprite_;
    float percentage_ = 0;
    Fill fill_ = Fill::FromLeft;
};

}  // namespace lantern
