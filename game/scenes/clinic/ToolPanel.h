// The tool panel along the bottom of a treatment scene: "PanelAlatBawah.png", the scene's tools
// and one tick per step. It owns the tool conventions: a tool's home (layer coordinates, stored
// after layout), picking up with the carried image and its sound, putting back, the usable and
// unusable tints, the ticks, and the panel's rise in the opening and drop in cleanScreen.
#pragma once

#include <string>
#include <vector>

#include "lantern/color.h"
#include "lantern/geometry.h"

namespace lantern {
class Node;
class Sprite;
}  // namespace lantern

// One tool of the panel: its icon, the image it shows while carried, and where it rests.
struct Tool {
    lantern::Sprite* icon = nullptr;
    std::string iconImage;
    std::string carriedImage;  // empty: the icon keeps its image when picked up
    lantern::Vec2 home;        // layer coordinates, stored after layout
    int savedZ = 0;
    bool raised = false;       // carried above the rest; savedZ restores it
    bool pressed = false;      // a tapped tool held down, shown at ToolPanel::kPressedScale
    lantern::Rect restingBox;  // its box before the press
};

class ToolPanel {
public:
    static constexpr lantern::Color3B kUnusable{50, 50, 50};
    static constexpr lantern::Color3B kUsable{255, 255, 255};
    static constexpr float kRegrowSeconds = 0.5f;
    static constexpr float kPressedScale = 0.8f;

    // How a tool goes home when it is put back.
    enum class Return {
        Regrow,  // at home with scale 0, growing to 1 with back-out easing
        Place,   // at home at scale 1 at once
    };

    // "PanelAlatBawah.png" at design (506, 52).
    lantern::Sprite* addPanel(lantern::Node& layer, int z);
    // A tool icon at design (x, y); its home is stored at once. Returns its index.
    int addTool(lantern::Node& layer, const std::string& iconImage, const std::string& carriedImage, float x, float y,
                bool usable, int z);
    // A hidden "Marked.png" at design (x, y). Returns its index.
    int addTick(lantern::Node& layer, float x, float y, int z);

    // Swaps to the carried image; plays "sfx/drag" (or "sfx/button"); raised to carriedZ if >= 0.
    void pickUp(int tool, bool buttonSound = false, int carriedZ = -1);
    // Back to its icon image and home; a raised tool gets its z-order back.
    void putBack(int tool, Return how = Return::Regrow, float seconds = kRegrowSeconds);
    // Back to its icon image and z-order where it stands (for tools that fly home themselves).
    void settle(int tool);
    void setUsable(int tool, bool usable);
    bool isUsable(int tool) const;
    // Shows the tick and greys the tool that did the step (none when tool < 0).
    void markDone(int tick, int tool);
    bool tickShown(int tick) const;
    bool allTicksShown() const;
    bool holds(int tool, lantern::Vec2 point) const;

    // A tool used by a tap (the squint's machine glasses): held down it shrinks to kPressedScale,
    // and a touch is judged against its resting box, so a release on its outer edge still counts.
    void setPressed(int tool, bool pressed);
    bool isPressed(int tool) const;
    // The tool's box at rest (before a press shrank it), in layer coordinates.
    lantern::Rect restingBox(int tool) const;
    // The touch lies on the tool as it rests.
    bool restsUnder(int tool, lantern::Vec2 point) const { return restingBox(tool).contains(point); }

    // The opening: tools and ticks from `toolRise` lower up in `seconds` (back-out or back-in),
    // the panel from `panelRise` lower up in 0.5 s at constant speed.
    void rise(float toolRise, float seconds, bool backOut, float panelRise);
    // cleanScreen: tools and ticks `toolDrop` down with back-in, the panel `panelDrop` down, in 0.5 s.
    void drop(float toolDrop, float panelDrop);

    lantern::Sprite* panel() const { return panel_; }
    const std::vector<Tool>& tools() const { return tools_; }
    const std::vector<lantern::Sprite*>& ticks() const { return ticks_; }
    // The tool's icon or tick, null for an index not handed out.
    lantern::Sprite* icon(int tool) const;
    lantern::Sprite* tick(int tick) const;

private:
    template <class Fn>
    void forEachItem(Fn fn);

    lantern::Sprite* panel_ = nullptr;
    std::vector<Tool> tools_;
    std::vector<lantern::Sprite*> ticks_;
};
