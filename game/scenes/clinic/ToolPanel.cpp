// The tool panel and its conventions.
#include "scenes/clinic/ToolPanel.h"

#include <algorithm>
#include <utility>

#include "audio/ZuvoAudio.h"
#include "core/GlobalVar.h"
#include "core/ZuvoRes.h"
#include "lantern/actions.h"
#include "lantern/sprite.h"
#include "scenes/clinic/FrameSprites.h"

namespace {

// Keeps a treatment scene's tools and ticks in two lists and changes their sprites in place. A
// scene adds its parts first and uses the returned indexes in later calls. pickUp records what it
// changes in the Tool, and putBack or settle undoes it; pressing is a separate state with its own
// saved box. rise and drop shift the parts relative to where they stand. The sprites are added to
// the layer and held here as plain pointers, so the panel must not be used once they are gone.
constexpr float kSlideSeconds = 0.5f;

lantern::Sprite* addAtDesign(lantern::Node& layer, const std::string& image, float x, float y, int z) {
    auto sprite = spriteOrEmpty(image);
    sprite->setPosition(GlobalVar::design(x, y));
    return layer.add(std::move(sprite), z);
}

}  // namespace

lantern::Sprite* ToolPanel::addPanel(lantern::Node& layer, int z) {
    panel_ = addAtDesign(layer, "PanelAlatBawah.png", 506, 52, z);
    return panel_;
}

int ToolPanel::addTool(lantern::Node& layer, const std::string& iconImage, const std::string& carriedImage, float x,
                       float y, bool usable, int z) {
    Tool tool;
    tool.icon = addAtDesign(layer, iconImage, x, y, z);
    tool.iconImage = iconImage;
    tool.carriedImage = carriedImage;
    // Taken before rise moves the icon, so putBack has the resting place and not a point on the
    // way up.
    tool.home = tool.icon->position();
    tool.icon->setColor(usable ? kUsable : kUnusable);
    tools_.push_back(std::move(tool));
    // Tools are not removed, so an index stays valid. A reference into tools_ may not survive
    // another addTool, because the vector can reallocate.
    return int(tools_.size()) - 1;
}

int ToolPanel::addTick(lantern::Node& layer, float x, float y, int z) {
    lantern::Sprite* tick = addAtDesign(layer, "Marked.png", x, y, z);
    tick->setVisible(false);
    ticks_.push_back(tick);
    return int(ticks_.size()) - 1;
}

// An index that was not handed out throws from at(), a negative one too, since it becomes a huge
// size_t. The icon() and tick() getters return null instead.
void ToolPanel::pickUp(int tool, bool buttonSound, int carriedZ) {
    Tool& t = tools_.at(size_t(tool));
    if (!t.carriedImage.empty()) ZuvoRes::initSprite(t.icon, t.carriedImage);
    if (carriedZ >= 0) {
        // There is room for one saved order, so a raised tool must go through putBack or settle
        // before it is raised again.
        t.savedZ = t.icon->localZOrder();
        t.raised = true;
        t.icon->setLocalZOrder(carriedZ);
    }
    ZuvoAudio::playEffect(buttonSound ? "sfx/button" : "sfx/drag", false);
}

void ToolPanel::putBack(int tool, Return how, float seconds) {
    Tool& t = tools_.at(size_t(tool));
    ZuvoRes::initSprite(t.icon, t.iconImage);
    // A flight or growth still running would go on changing the position and scale set below, so
    // it is stopped first.
    t.icon->stopAllActions();
    t.icon->setPosition(t.home);
    if (how == Return::Regrow) {
        t.icon->setScale(0);
        t.icon->runAction(lantern::easeBackOut(lantern::scaleTo(seconds, 1)));
    } else {
        t.icon->setScale(1);
    }
    if (t.raised) {
        t.icon->setLocalZOrder(t.savedZ);
        t.raised = false;
    }
}

// Unlike putBack, this leaves position, scale and running actions alone, so a flight already under
// way continues.
void ToolPanel::settle(int tool) {
    Tool& t = tools_.at(size_t(tool));
    ZuvoRes::initSprite(t.icon, t.iconImage);
    if (t.raised) {
        t.icon->setLocalZOrder(t.savedZ);
        t.raised = false;
    }
}

void ToolPanel::setUsable(int tool, bool usable) {
    tools_.at(size_t(tool)).icon->setColor(usable ? kUsable : kUnusable);
}

// The tint is the sole record of usability, so colouring an icon by other means changes this
// answer.
bool ToolPanel::isUsable(int tool) const { return tools_.at(size_t(tool)).icon->color() == kUsable; }

void ToolPanel::markDone(int tick, int tool) {
    ticks_.at(size_t(tick))->setVisible(true);
    if (tool >= 0) setUsable(tool, false);
}

bool ToolPanel::tickShown(int tick) const { return ticks_.at(size_t(tick))->isVisible(); }

// With no ticks added this is true, as all_of is for an empty range.
bool ToolPanel::allTicksShown() const {
    return std::all_of(ticks_.begin(), ticks_.end(), [](const lantern::Sprite* t) { return t->isVisible(); });
}

// Judges the icon's present box, which is smaller while pressed; restsUnder uses the resting box.
bool ToolPanel::holds(int tool, lantern::Vec2 point) const {
    return tools_.at(size_t(tool)).icon->boundingBox().contains(point);
}

void ToolPanel::setPressed(int tool, bool pressed) {
    Tool& t = tools_.at(size_t(tool));
    // A repeated press must not reach the next line, or the shrunken box would be saved as the
    // resting one. An icon 100 wide is 80 wide when pressed, so a release 45 from its centre
    // counts only against the saved box.
    if (t.pressed == pressed) return;
    if (pressed) t.restingBox = t.icon->boundingBox();
    t.pressed = pressed;
    t.icon->setScale(pressed ? kPressedScale : 1.0f);
}

bool ToolPanel::isPressed(int tool) const { return tools_.at(size_t(tool)).pressed; }

lantern::Rect ToolPanel::restingBox(int tool) const {
    const Tool& t = tools_.at(size_t(tool));
    return t.pressed ? t.restingBox : t.icon->boundingBox();
}

lantern::Sprite* ToolPanel::icon(int tool) const {
    return tool >= 0 && size_t(tool) < tools_.size() ? tools_[size_t(tool)].icon : nullptr;
}

lantern::Sprite* ToolPanel::tick(int tick) const {
    return tick >= 0 && size_t(tick) < ticks_.size() ? ticks_[size_t(tick)] : nullptr;
}

template <class Fn>
void ToolPanel::forEachItem(Fn fn) {
    for (Tool& t : tools_) fn(t.icon);
    for (lantern::Sprite* tick : ticks_) fn(tick);
}

void ToolPanel::rise(float toolRise, float seconds, bool backOut, float panelRise) {
    forEachItem([&](lantern::Node* n) {
        // The shift down and the move up cancel out: with a rise of 200, an icon at y 60 starts at
        // -140 and ends at 60, its home.
        n->setPosition(n->position() - lantern::Vec2{0, toolRise});
        auto move = lantern::moveBy(seconds, {0, toolRise});
        n->runAction(backOut ? lantern::easeBackOut(move) : lantern::easeBackIn(move));
    });
    if (panel_) {
        panel_->setPosition(panel_->position() - lantern::Vec2{0, panelRise});
        panel_->runAction(lantern::moveBy(kSlideSeconds, {0, panelRise}));
    }
}

void ToolPanel::drop(float toolDrop, float panelDrop) {
    forEachItem([&](lantern::Node* n) {
        // Only the sprites move; home keeps its value, so a later putBack would bring the tool up
        // again.
        n->runAction(lantern::easeBackIn(lantern::moveBy(kSlideSeconds, {0, -toolDrop})));
    });
    if (panel_) panel_->runAction(lantern::moveBy(kSlideSeconds, {0, -panelDrop}));
}
