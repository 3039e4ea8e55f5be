// The exit panel's layout, its buttons and its way out.
#include "promo/ZuvoCrossAdsDialog.h"

#include "audio/ZuvoAudio.h"
#include "core/GlobalVar.h"
#include "core/ZuvoRes.h"
#include "lantern/color_layer.h"
#include "lantern/sprite.h"
#include "lantern/stage.h"
#include "promo/PromoPieces.h"
#include "promo/ZuvoCrossAds.h"
#include "scenes/front/SceneBye.h"

// Builds the exit panel on a given layer and takes it away again. showExitAds hangs one named root
// node on the layer, holding the shade, the panel picture and a menu with the promoted picture and
// the close, exit and install buttons. hideExitAds finds that root by name, triggers the close
// button, animates the parts out and removes the root. Layout settings are static and read while
// the panel is built, so they must be set before showExitAds. The picture, its impressions and its
// clicks go through ZuvoCrossAds.
bool ZuvoCrossAdsDialog::shouldShowExitAds = true;
bool ZuvoCrossAdsDialog::isExitAdsShown = false;
float ZuvoCrossAdsDialog::_exitAdsPanelScale = ZuvoCrossAdsDialog::kStretchPanel;
float ZuvoCrossAdsDialog::_exitAdsImageScale = 1;
lantern::Vec2 ZuvoCrossAdsDialog::_exitAdsPanelOffset;
lantern::Vec2 ZuvoCrossAdsDialog::_exitAdsImageOffset;
lantern::Vec2 ZuvoCrossAdsDialog::_exitAdsInstallBtnOffset;
lantern::Vec2 ZuvoCrossAdsDialog::_exitAdsExitBtnOffset;
lantern::Vec2 ZuvoCrossAdsDialog::_exitAdsCloseBtnOffset;
std::function<void(lantern::Scene*)> ZuvoCrossAdsDialog::_exitAdsClosedCallback;

namespace {

constexpr float kDrop = 768;  // the panel comes down from above the screen and leaves the same way
constexpr uint8_t kShadeOpacity = 125;
constexpr uint8_t kShadowOpacity = 155;
constexpr float kButtonsY = 192;
constexpr float kButtonsDx = 120;

void touchSound() { ZuvoAudio::playEffect("sfx/touch", false); }

// Only language 1 selects the English text; every other value falls back to Indonesian.
const char* byLanguage(const char* indonesian, const char* english) {
    return GlobalVar::language == 1 ? english : indonesian;
}

// The promoted picture as a button, with its black shadow one level below (three impressions).
std::shared_ptr<lantern::MenuItemImage> pictureButton(const std::string& unit, lantern::Vec2 at) {
    auto open = [unit](lantern::MenuItem*) {
        touchSound();
        ZuvoCrossAds::open(unit);
    };
    auto button = lantern::MenuItemImage::create(ZuvoCrossAds::getSprite(unit), ZuvoCrossAds::getSprite(unit), open);
    button->setPosition(at);
    auto shadow = ZuvoCrossAds::getSprite(unit);
    shadow->setColor({0, 0, 0});
    shadow->setScale(1.025f, 1.05f);
    shadow->setOpacity(kShadowOpacity);
    GlobalVar::addChildFromParent(shadow, button.get(), -1);
    // Low-end devices show the picture at half the configured scale: 1 becomes 0.5.
    const float scale = ZuvoCrossAdsDialog::_exitAdsImageScale * (GlobalVar::isLowDevice ? 0.5f : 1.0f);
    // popIn does not set the starting scale itself. Without this line the button would stand at
    // full size during the 0.25 s delay.
    button->setScale(0);
    button->runAction(promo::popIn(0.25f, 0.25f, scale));
    return button;
}

}  // namespace

// Restores the settings and flags only; a panel already on a layer is not removed.
void ZuvoCrossAdsDialog::reset() {
    shouldShowExitAds = true;
    isExitAdsShown = false;
    _exitAdsPanelScale = kStretchPanel;
    _exitAdsImageScale = 1;
    _exitAdsPanelOffset = _exitAdsImageOffset = _exitAdsInstallBtnOffset = _exitAdsExitBtnOffset =
        _exitAdsCloseBtnOffset = {};
    _exitAdsClosedCallback = nullptr;
}

const char* ZuvoCrossAdsDialog::exitUnit() { return byLanguage("exit_ads_id", "exit_ads_en"); }

// Asks for the current language's picture, so the answer can change when the language does.
bool ZuvoCrossAdsDialog::isExitAdsLoaded() { return ZuvoCrossAds::isLoaded(exitUnit()); }

void ZuvoCrossAdsDialog::showExitAds(lantern::Node* layer, const std::string& panelImageName,
                                     const std::string& closeImageName, lantern::MenuItem::Callback closeCallback,
                                     int zOrder) {
    if (!layer) return;
    shouldShowExitAds = false;
    isExitAdsShown = true;
    const lantern::Size win = GlobalVar::winSize;
    const lantern::Vec2 centre{win.width / 2, win.height / 2};

    auto root = lantern::Node::create();
    root->setName(kName);
    // Cancels the layer's horizontal shift: with the layer at x = -200 the root sits at 200, so
    // positions based on the window size come out right on a scrolled layer. A vertical shift is
    // not cancelled.
    root->setPosition(-layer->position().x, 0);
    lantern::Node* node = layer->addChild(root, zOrder);

    auto shade = lantern::LayerColor::create({0, 0, 0, 255}, win);
    // Starts invisible and darkens to opacity 125 in 0.35 s. The tag is how hideExitAds tells the
    // shade, which fades, from the parts that move.
    shade->setOpacity(0);
    shade->runAction(lantern::fadeTo(0.35f, kShadeOpacity));
    node->addChild(shade, 0, kShadeTag);

    lantern::Vec2 panelScale{1, 1};
    if (auto panel = ZuvoRes::createSprite(panelImageName)) {
        const lantern::Size size = panel->contentSize();
        // Width and height are stretched separately to 723 x 547, so a 1446 x 547 picture gets the
        // scales 0.5 and 1. A picture without a size keeps scale 1, which avoids dividing by zero.
        if (_exitAdsPanelScale == kStretchPanel && size.width > 0 && size.height > 0) {
            panelScale = {kPanelSize.width / size.width, kPanelSize.height / size.height};
        } else if (_exitAdsPanelScale != kStretchPanel) {
            panelScale = {_exitAdsPanelScale, _exitAdsPanelScale};
        }
        panel->setScale(panelScale.x, panelScale.y);
        // Placed 768 above its resting place; the move below brings it down by the same amount, so
        // it ends at the centre plus the offset after 0.15 + 0.25 = 0.4 s.
        panel->setPosition(centre.x + _exitAdsPanelOffset.x, centre.y + kDrop + _exitAdsPanelOffset.y);
        panel->runAction(
            lantern::sequence({lantern::delay(0.15f), lantern::easeSineOut(lantern::moveBy(0.25f, {0, -kDrop}))}));
        panelScale = {panelScale.x * size.width, panelScale.y * size.height};  // now the panel's shown size
        node->addChild(panel);
    }

    auto menu = lantern::Menu::create();
    menu->setName(kMenuName);
    menu->setPosition(0, 0);
    lantern::Menu* items = node->add(menu, 1);

    // Read once and shared by the picture and the install button, so both open the same unit even
    // if the language changes while the panel is up.
    const std::string unit = exitUnit();
    items->addItem(pictureButton(unit, {centre.x + _exitAdsImageOffset.x, centre.y + 50 + _exitAdsImageOffset.y}));

    if (auto close = ZuvoRes::createButton(closeImageName, std::move(closeCallback))) {
        // hideExitAds looks the button up by this name to run the close action.
        close->setName(kCloseName);
        // The panel's top right corner: for a shown size of 723 x 547 that is 361.5 right of the
        // centre and 273.5 above it, plus the offset.
        close->setPosition(centre.x + panelScale.x / 2 + _exitAdsCloseBtnOffset.x,
                           centre.y + panelScale.y / 2 + _exitAdsCloseBtnOffset.y);
        close->setScale(0);
        close->runAction(promo::popIn(0.25f, 0.25f));
        items->addItem(close);
    }

    auto exit = ZuvoRes::createButton(
        ZuvoRes::internalPath(
            byLanguage("internal%s/ExitDialog/ID_ButtonExit.png", "internal%s/ExitDialog/EN_ButtonExit.png")),
        [layer](lantern::MenuItem*) {
            // The leaving steps are passed on as a callback instead of being run by the tap. layer
            // is captured as a plain pointer, so it must still exist when the callback runs.
            GlobalVar::jniConfirmLeaving([layer] {
                GlobalVar::layerCleanup(layer);
                ZuvoAudio::stopAllEffects();
                ZuvoAudio::stopBackgroundMusic();
                // Played after the effects are stopped, otherwise stopAllEffects would cut it off.
                touchSound();
                if (lantern::Stage* stage = lantern::Stage::current()) {
                    stage->replaceScene(SceneBye::scene(), lantern::Transition::fade(0.2f));
                }
            });
        },
        0, 1);
    auto install = ZuvoRes::createButton(
        ZuvoRes::internalPath(
            byLanguage("internal%s/ExitDialog/ID_ButtonInstall.png", "internal%s/ExitDialog/EN_ButtonInstall.png")),
        [unit](lantern::MenuItem*) {
            touchSound();
            ZuvoCrossAds::open(unit);
        },
        0, 1);
    // Exit and install differ only in side and offset: 120 left and 120 right of the centre, both
    // at height 192 from the root's origin rather than relative to the panel. A button that could
    // not be created is skipped.
    const struct {
        std::shared_ptr<lantern::MenuItemImage> button;
        float dx;
        lantern::Vec2 offset;
    } buttons[] = {{exit, -kButtonsDx, _exitAdsExitBtnOffset}, {install, kButtonsDx, _exitAdsInstallBtnOffset}};
    for (const auto& b : buttons) {
        if (!b.button) continue;
        b.button->setPosition(centre.x + b.dx + b.offset.x, kButtonsY + b.offset.y);
        b.button->setScale(0);
        b.button->runAction(promo::popIn(0.25f, 0.25f));
        items->addItem(b.button);
    }
}

// Does nothing for a null layer or one without a panel. The root is renamed before the close
// button is activated, so a close callback that itself calls hideExitAds finds no panel and cannot
// start the way out twice.
void ZuvoCrossAdsDialog::hideExitAds(lantern::Node* layer) {
    lantern::Node* node = layer ? layer->childByName(kName) : nullptr;
    if (!node) return;
    node->setName(kUsedName);  // not found again: a second call does nothing
    if (lantern::Node* menu = node->childByName(kMenuName)) {
        if (auto* close = dynamic_cast<lantern::MenuItem*>(menu->childByName(kCloseName))) close->activate();
    }
    // The shade fades where it is while the panel and the menu rise by 768, back above the screen,
    // in the same 0.35 s.
    for (const auto& child : node->children()) {
        if (child->tag() == kShadeTag) child->runAction(lantern::fadeOut(kHideSeconds));
        else child->runAction(lantern::moveBy(kHideSeconds, {0, kDrop}));
    }
    // The wait matches the animations, so the flag is cleared and the callback told only once
    // everything is out of view. The flag drops first, so the callback already sees the panel as
    // closed. Removal comes last because it takes away the node that runs this sequence.
    node->runAction(lantern::sequence({lantern::delay(kHideSeconds), lantern::callFunc([] {
                                           isExitAdsShown = false;
                                           if (_exitAdsClosedCallback) {
                                               lantern::Stage* stage = lantern::Stage::current();
                                               _exitAdsClosedCallback(stage ? stage->runningScene() : nullptr);
                                           }
                                       }),
                                       lantern::removeSelf()}));
}
