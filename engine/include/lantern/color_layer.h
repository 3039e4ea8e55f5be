// Rectangles of colour: a plain colour layer and a two-colour gradient layer.
#pragma once

#include <memory>

#include "lantern/layer.h"
#include "lantern/renderer.h"

namespace lantern {

// Filled with its colour at its opacity. Like every layer it sits with its lower-left corner at
// its position and is screen-sized unless given a size; its colour and opacity stay its own:
// children are not tinted or faded by it.
class LayerColor : public Layer {
public:
    static std::shared_ptr<LayerColor> create(Color4B color);
    static std::shared_ptr<LayerColor> create(Color4B color, Size size);
    void init() override;

    BlendMode blendMode() const { return blend_; }
    void setBlendMode(BlendMode b) { blend_ = b; }

    std::string typeName() const override { return "LayerColor"; }
    void draw(const DrawContext& ctx) override;

private:
    BlendMode blend_ = BlendMode::Normal;
};

// Runs from the start colour to the end colour along a direction (default top to bottom: (0, -1)).
// Each end's alpha multiplies the node's opacity.
class LayerGradient : public Layer {
public:
    static std::shared_ptr<LayerGradient> create(Color4B start, Color4B end, Size size, Vec2 direction = {0, -1});
    void init() override;

    Color4B startColor() const { return start_; }
    Color4B endColor() const { return end_; }
    void setStartColor(Color4B c) { start_ = c; }
    void setEndColor(Color4B c) { end_ = c; }
    Vec2 direction() const { return direction_; }
    void setDirection(Vec2 d) { direction_ = d; }

    std::string typeName() const override { return "LayerGradient"; }
    void draw(const DrawContext& ctx) override;

private:
    Color4B start_{0, 0, 0, 255};
    Color4B end_{255, 255, 255, 255};
    Vec2 direction_{0, -1};
};

}  // namespace lantern
