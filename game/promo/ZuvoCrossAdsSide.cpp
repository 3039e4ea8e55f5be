// The side bar's layout and its taps.
#include "promo/ZuvoCrossAdsSide.h"

#include <algorithm>

#include "app/MakerSettings.h"
#include "audio/ZuvoAudio.h"
#include "core/GlobalVar.h"
#include "core/ZuvoRes.h"
#include "lantern/color_layer.h"
#include "lantern/log.h"
#include "lantern/menu.h"
#include "lantern/sprite.h"
#include "lantern/stage.h"
#include "promo/PromoPieces.h"
#include "promo/ZuvoCrossAds.h"
#include "scenes/web/SceneMore.h"

namespace {

// Builds the left side bar as a child of a given layer: a gradient, a button to the more-games
// scene and one icon per promoted unit. The icons appear only if every unit's picture is loaded
// when add() runs; pictures arriving later do not change a bar already built. No pointer to the
// bar is kept: the other methods find it among the layer's children by its name. add() does not
// look for an existing bar, so call it once per layer.
constexpr lantern::Color4B kGradientStart{0, 0, 0, 255};
constexpr lantern::Color4B kGradientEnd{102, 51, 51, 255};
constexpr uint8_t kGradientOpacity = 155;
constexpr float kMoreIconWidth = 100;
constexpr lantern::Vec2 kMoreIconOffset{-2, 23};
constexpr const char* kMoreIcons[] = {"internal%s/MoreButton/IconMore1.png", "internal%s/MoreButton/IconMore2.png",
                                      "internal%s/MoreButton/IconMore3.png"};

void touchSound() { ZuvoAudio::playEffect("sfx/touch", false); }

lantern::Node* sideBar(lantern::Node* layer) { return layer ? layer->childByName(ZuvoCrossAdsSide::kName) : nullptr; }

// 1 → 2 → 3 → 1, a second each, for ever.
void cycleMoreIcon(lantern::Sprite* icon) {
    std::vector<lantern::ActionPtr> steps;
    // The icon starts on picture 0 and each step waits first, so the order begins with 1 and
    // closes with 0. The callbacks hold a raw pointer because a shared one, stored in the icon's
    // own action, would keep the icon alive through itself.
    for (int i : {1, 2, 0}) {
        steps.push_back(lantern::delay(1));
        steps.push_back(lantern::callFunc([icon, i] { icon->initWithFile(ZuvoRes::internalPath(kMoreIcons[i])); }));
    }
    icon->runAction(lantern::repeatForever(lantern::sequence(std::move(steps))));
}

std::shared_ptr<lantern::MenuItemImage> moreGamesButton(lantern::Node* layer, float screenHeight) {
    auto button = ZuvoRes::createButton(
        ZuvoRes::internalPath("internal%s/MoreButton/PanelMoreGamesA.png"),
        [layer](lantern::MenuItem*) {
            // Effects are stopped before the touch sound starts; the other way round, the tap's
            // own sound would be cut off.
            ZuvoAudio::stopAllEffects();
            touchSound();
            GlobalVar::layerCleanup(layer);
            if (lantern::Stage* stage = lantern::Stage::current()) {
                stage->replaceScene(SceneMore::scene(), lantern::Transition::fade(0.25f));
            }
        },
        0, 1);
    if (!button) return nullptr;
    // No more-apps server: the button keeps its place in the bar's layout but is not shown.
    if (MakerSettings::current().moreBase.empty()) button->setVisible(false);
    const lantern::Size size = button->contentSize();
    // Positions are centres, so this puts the button in the top left corner: 100 x 80 on a screen
    // 640 high goes to (50, 600).
    button->setPosition(size.width / 2, screenHeight - size.height / 2);
    if (auto icon = lantern::Sprite::createWithFile(ZuvoRes::internalPath(kMoreIcons[0]))) {
        if (icon->contentSize().width > 0) icon->setScale(kMoreIconWidth / icon->contentSize().width);
        lantern::Sprite* raw = icon.get();
        GlobalVar::addChildNodeToButton(icon, button.get(), false, kMoreIconOffset.x, kMoreIconOffset.y);
        cycleMoreIcon(raw);
    }
    return button;
}

std::shared_ptr<lantern::MenuItemImage> iconButton(const std::string& unit, int index, lantern::Vec2 at) {
    auto button = ZuvoRes::createButton(
        ZuvoRes::internalPath("internal%s/PanelIconAds.png"),
        [unit](lantern::MenuItem*) {
            touchSound();
            ZuvoCrossAds::open(unit);
        },
        0, 1);
    if (!button) return nullptr;
    button->setName(unit);
    button->setPosition(at);
    // This also reports the unit's impression, so one is counted for each icon built.
    auto picture = ZuvoCrossAds::getSprite(unit);
    // Fits its cell: scaled down to the bar's width (and as much in height), never up.
    const float base = GlobalVar::isLowDevice ? 0.5f : 1.0f;
    const lantern::Size size = picture->contentSize();
    const float longest = std::max(size.width, size.height) * base;
    // Both branches include base. For a bar width of 100 and a picture 400 wide, base 1 gives 100
    // / 400 = 0.25; base 0.5 gives a longest side of 200 and 0.5 * 100 / 200 = 0.25, again 100
    // wide.
    picture->setScale(longest > ZuvoCrossAdsSide::kBarWidth ? base * ZuvoCrossAdsSide::kBarWidth / longest : base);
    GlobalVar::addChildNodeToButton(picture, button.get(), false, 0, 0);
    button->setScale(0);
    // The index staggers the icons: the first pops in after 0.4 s, the next after 0.45 s, and so
    // on. Until then the scale of 0 keeps each one unseen.
    button->runAction(promo::popIn(0.4f + 0.05f * float(index), 0.5f));
    return button;
}

}  // namespace

void ZuvoCrossAdsSide::add(lantern::Node* layer, int position, int zOrder) {
    if (!layer) return;
    if (position != 0) {
        lantern::logLine("main", "cross-promotion: only the left side bar exists");
        return;
    }
    const float height = GlobalVar::winSize.height;
    bool complete = true;
    for (const char* unit : kUnits) complete = complete && ZuvoCrossAds::isLoaded(unit);

    auto bar = lantern::Node::create();
    bar->setName(kName);
    // Cancels the layer's own horizontal offset: in a layer at x = -40 the bar sits at 40, which
    // is 0 in the parent's coordinates.
    bar->setPosition(-layer->position().x, GlobalVar::relativeSize.y);
    lantern::Node* node = layer->addChild(bar, zOrder);

    auto gradient = lantern::LayerGradient::create(kGradientStart, kGradientEnd, {kBarWidth, height}, {1, 0});
    gradient->setOpacity(0);
    // With a picture missing, the fade goes to 0, so the background stays invisible behind the
    // more-games button.
    gradient->runAction(
        lantern::sequence({lantern::delay(0.15f), lantern::fadeTo(0.26f, complete ? kGradientOpacity : 0)}));
    node->addChild(gradient);

    auto menu = lantern::Menu::create();
    menu->setPosition(0, 0);
    lantern::Menu* items = node->add(menu);
    auto more = moreGamesButton(layer, height);
    if (!more) return;
    items->addItem(more);
    if (!complete) return;

    const float o = more->contentSize().height;
    auto panel = lantern::Sprite::createWithFile(ZuvoRes::internalPath("internal%s/PanelIconAds.png"));
    const float r = panel ? panel->contentSize().height : 0;
    // Four icons and five equal gaps fill the height below the more-games button, which assumes
    // four entries in kUnits. With height 640 and o = r = 100, the gap is (640 - 100 - 400) / 5 =
    // 28; the button's centre is at 590 and the icons' at 462, 334, 206 and 78, leaving 28 below
    // the last.
    const float gap = (height - o - 4 * r) / 5;
    for (int i = 0; i < int(kUnits.size()); ++i) {
        const float y = more->position().y - o / 2 - r / 2 - gap - (gap + r) * float(i);
        if (auto icon = iconButton(kUnits[size_t(i)], i, {kBarWidth / 2, y})) items->addItem(icon);
    }
    // Slides in from the left edge.
    node->setPosition(node->position().x - kBarWidth, node->position().y);
    // Moves by the same kBarWidth just subtracted, so the bar ends at its intended place. It
    // arrives after 0.25 + 0.15 = 0.4 s, as the first icon begins to pop in.
    node->runAction(
        lantern::sequence({lantern::delay(0.25f), lantern::easeSineOut(lantern::moveBy(0.15f, {kBarWidth, 0}))}));
}

void ZuvoCrossAdsSide::setVisible(lantern::Node* layer, bool visible) {
    if (lantern::Node* bar = sideBar(layer)) bar->setVisible(visible);
}

bool ZuvoCrossAdsSide::isVisible(lantern::Node* layer) {
    lantern::Node* bar = sideBar(layer);
    return bar && bar->isVisible();
}

void ZuvoCrossAdsSide::setZOrder(lantern::Node* layer, int z) {
    if (lantern::Node* bar = sideBar(layer)) bar->setLocalZOrder(z);
}

int ZuvoCrossAdsSide::getZOrder(lantern::Node* layer) {
    lantern::Node* bar = sideBar(layer);
    // Without a bar the result is 0, the same as for a bar at order 0, so it does not tell whether
    // a bar exists.
    return bar ? bar->localZOrder() : 0;
}
