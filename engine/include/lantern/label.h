// A node showing TrueType text: font, size, colour, outline, and an optional box with alignment.
#pragma once

#include <memory>
#include <string>

#include "lantern/font.h"
#include "lantern/node.h"
#include "lantern/renderer.h"

namespace lantern {

class Label : public Node {
public:
    Label();

    // box zero: the label is as big as its text. A missing font gives an empty label (reported).
    static std::shared_ptr<Label> create(const std::string& text, const std::string& fontPath, float fontSize,
                                         Size box = {}, TextAlign align = TextAlign::Center,
                                         TextVAlign verticalAlign = TextVAlign::Top);

    // Each change re-rasterizes at once, so the content size is right straight away.
    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    void setFont(const std::string& fontPath, float fontSize);
    void setTextColor(Color4B c);
    Color4B textColor() const { return style_.color; }
    void enableOutline(Color4B color, float width);
    void disableOutline();
    void setDimensions(Size box);
    void setAlignment(TextAlign align, TextVAlign verticalAlign);
    const TextStyle& style() const { return style_; }

    BlendMode blendMode() const { return blend_; }
    void setBlendMode(BlendMode b) { blend_ = b; }

    std::string typeName() const override { return "Label"; }
    std::string textContent() const override { return text_; }
    void draw(const DrawContext& ctx) override;

private:
    void rasterize();

    std::string text_;
    TextStyle style_;
    std::shared_ptr<Texture> texture_;
    BlendMode blend_ = BlendMode::Normal;
};

using LabelPtr = std::shared_ptr<Label>;

}  // namespace lantern
