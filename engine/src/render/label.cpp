// Label: keeps the rasterized text in a texture and draws it as one quad.
#include "lantern/label.h"

#include "quad_draw.h"

namespace lantern {

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

std::shared_ptr<Label> Label::create(const std::string& text, const std::string& fontPath, float fontSize, Size box,
                                     TextAlign align, TextVAlign verticalAlign) {
    auto l = make<Label>();
    // Fields are filled directly and rasterized once at the end; going through the setters would
    // render the text again for each one.
    l->text_ = text;
    l->style_.fontPath = fontPath;
    l->style_.fontSize = fontSize;
    l->style_.box = box;
    l->style_.align = align;
    l->style_.verticalAlign = verticalAlign;
    l->rasterize();
    return l;
}

void Label::setString(const std::string& text) {
    // The same text is skipped only while a texture exists, so a string whose last rasterization
    // came out empty is tried again.
    if (text == text_ && texture_) return;
    text_ = text;
    rasterize();
}

void Label::setFont(const std::string& fontPath, float fontSize) {
    style_.fontPath = fontPath;
    style_.fontSize = fontSize;
    rasterize();
}

void Label::setTextColor(Color4B c) {
    if (c == style_.color) return;
    style_.color = c;
    rasterize();
}

void Label::enableOutline(Color4B color, float width) {
    style_.outlineColor = color;
    // Zero, negative and NaN widths are all stored as 0, the value disableOutline takes as no
    // outline.
    style_.outlineWidth = width > 0 ? width : 0;
    rasterize();
}

void Label::disableOutline() {
    if (style_.outlineWidth == 0) return;
    style_.outlineWidth = 0;
    rasterize();
}

void Label::setDimensions(Size box) {
    style_.box = box;
    rasterize();
}

void Label::setAlignment(TextAlign align, TextVAlign verticalAlign) {
    style_.align = align;
    style_.verticalAlign = verticalAlign;
    rasterize();
}

void Label::rasterize() {
    const float scale = textPixelScale();
    Image img = renderText(text_, style_, scale);
    if (img.empty()) {
        texture_.reset();
        // Without an image the label keeps its box size only if both sides are positive: a 200 x 0
        // box gives an empty size.
        setContentSize(style_.box.width > 0 && style_.box.height > 0 ? style_.box : Size{});
        return;
    }
    // Pixels back to layout units: at scale 2, a 300 x 80 image gives 150 x 40. Must be computed
    // before img is moved into the texture.
    const Size size{float(img.width) / scale, float(img.height) / scale};
    texture_ = std::make_shared<Texture>(std::move(img), "text:" + style_.fontPath);
    setContentSize(size);
}

void Label::draw(const DrawContext& ctx) {
    if (!texture_) return;
    const Size cs = contentSize();
    const float w = float(texture_->width()), h = float(texture_->height());
    // Coordinates run to w and h, not to 1; the first two corners take v = h, the last two v = 0.
    const Vec2 uv[4] = {{0, h}, {w, h}, {w, 0}, {0, 0}};
    drawTexturedRect(ctx, {0, 0, cs.width, cs.height}, texture_.get(), uv, displayedVertexColor(ctx), blend_);
}

}  // namespace lantern
