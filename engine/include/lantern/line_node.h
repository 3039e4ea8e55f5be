// A node that draws straight segments, each with its own width and colour, in its own space;
// cleared and drawn again as often as needed (a line that follows a finger).
#pragma once

#include <memory>
#include <vector>

#include "lantern/color.h"
#include "lantern/node.h"

namespace lantern {

class LineNode : public Node {
public:
    struct Segment {
        Vec2 from, to;
        float width;
        Color4B color;
    };

    static std::shared_ptr<LineNode> create() { return make<LineNode>(); }

    // The width drawLine uses (points across, default 2).
    float lineWidth() const { return lineWidth_; }
    void setLineWidth(float width) { lineWidth_ = width > 0 ? width : 0; }

    void drawLine(Vec2 from, Vec2 to, Color4B color) { drawSegment(from, to, lineWidth_, color); }
    void drawSegment(Vec2 from, Vec2 to, float width, Color4B color);
    void clear() { segments_.clear(); }
    const std::vector<Segment>& segments() const { return segments_; }

    std::string typeName() const override { return "LineNode"; }
    void draw(const DrawContext& ctx) override;

private:
    float lineWidth_ = 2;
    std::vector<Segment> segments_;
};

using LineNodePtr = std::shared_ptr<LineNode>;

}  // namespace lantern
