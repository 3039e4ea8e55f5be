// The parents' menu: layout, opening, the music and language switches and the way out.
#include "scenes/parents/SceneKhususOrangTua.h"

#include "audio/ZuvoAudio.h"
#include "core/GlobalVar.h"
#include "core/ZuvoRes.h"
#include "lantern/actions.h"
#include "lantern/label.h"
#include "lantern/sprite.h"
#include "persist/ZuvoDB.h"
#include "scenes/front/SceneMenu.h"
#include "scenes/front/SceneSplash.h"
#include "scenes/parents/ParentsPieces.h"
#include "scenes/parents/SceneInfo.h"

namespace {

// Sets up the parents' menu with its pieces hidden, raised or transparent, brings them in and
// answers its switches. The music switch acts at once, from the toggle or from the panel behind
// it, and does not test frozen_. Language, info and close leave the scene with a destination code
// that routes() maps to the next scene. Info taps arrive through onTouchBegan rather than a menu
// button, and the closing waits for the icon's animation.
constexpr float kPanelTurnSeconds = 15;
constexpr const char* kFont = "fonts/Dimbo.ttf";
constexpr float kVersionSize = 20;
constexpr float kVersionMargin = 10;  // from the right edge of the screen

// The prefix follows the folder: language 1 turns "TextMusik.png" into
// "DialogKhususOrangTua/EN_TextMusik.png".
std::string byLanguage(const char* folder, const char* file) {
    return std::string(folder) + (GlobalVar::language == 1 ? "EN_" : "") + file;
}

// Both ways of ending in sine in-out, forever.
lantern::ActionPtr swing(lantern::ActionPtr there, lantern::ActionPtr back) {
    // With relative moves the two ways must cancel out, as -20 and +20 do; otherwise the node
    // would drift a little further on each round.
    return lantern::repeatForever(
        lantern::sequence({lantern::easeSineInOut(std::move(there)), lantern::easeSineInOut(std::move(back))}));
}

}  // namespace

void SceneKhususOrangTua::build() {
    parents::addBackdrop(this);
    musicPanel_ = addAt(ZuvoRes::createSprite("PanelPutar.png"), 418, 207);
    infoPanel_ = addAt(ZuvoRes::createSprite("PanelPutar.png"), 718, 207);
    infoIcon_ = addAt(ZuvoRes::createSprite("DialogKhususOrangTua/IconInfo.png"), 718, 207);
    // Anchored at its lower edge, the icon stretches upward from its foot when the idle motion
    // scales it.
    if (infoIcon_) GlobalVar::setAnchor(infoIcon_, {0.35f, 0});
    infoCaption_ = addAt(ZuvoRes::createSprite("DialogKhususOrangTua/TextInfo.png"), 718, 74);
    musicCaption_ = addAt(ZuvoRes::createSprite(byLanguage("DialogKhususOrangTua/", "TextMusik.png")), 418, 75);
    addAt(ZuvoRes::createSprite(byLanguage("DialogKhususOrangTua/", "TextKhususOrangTua.png")), 512, 400);
    // Starts 500 too high; the opening moves it by -500 to 525.
    title_ = addAt(ZuvoRes::createSprite(byLanguage("", "TitleHaloAyahDanBunda.png")), 512, 1025);
    for (lantern::Node* n : {static_cast<lantern::Node*>(musicPanel_), static_cast<lantern::Node*>(infoPanel_),
                             static_cast<lantern::Node*>(infoIcon_)}) {
        // The two panels are grown by playOpening, but the icon is not: its idle swing to 1.3 is
        // what brings it up from 0.
        if (n) n->setScale(0);
    }
    for (lantern::Node* n : {static_cast<lantern::Node*>(infoCaption_), static_cast<lantern::Node*>(musicCaption_)}) {
        if (!n) continue;
        n->setScale(1.3f);
        n->setOpacity(0);
    }
    buildButtons();
    // Has to follow buildButtons, which sets musicToggle_; earlier, the toggle would still be null
    // and would get no swing.
    startIdle();
    buildVersion();
}

void SceneKhususOrangTua::buildButtons() {
    auto on = [this](void (SceneKhususOrangTua::*handler)(lantern::MenuItem*)) {
        return [this, handler](lantern::MenuItem* sender) { (this->*handler)(sender); };
    };
    // The two faces get no callback of their own; the toggle made from them carries it.
    auto musicOn = ZuvoRes::createButton("DialogKhususOrangTua/IconMusikOn.png");
    auto musicOff = ZuvoRes::createButton("DialogKhususOrangTua/IconMusikOff.png");
    std::shared_ptr<lantern::MenuItemToggle> toggle;
    // A toggle needs both faces. If one is missing it stays null, and the music can still be
    // switched by touching the panel.
    if (musicOn && musicOff) {
        // The order of the faces gives the indices, so it must agree with kMusicOn = 0 and
        // kMusicOff = 1.
        toggle = lantern::MenuItemToggle::create({musicOn, musicOff}, on(&SceneKhususOrangTua::ButtonMusikCallback));
        toggle->setPosition(GlobalVar::design(418, 207));
        toggle->setScale(0);
        // The first face, music on, is the starting one, so only the off state needs setting.
        if (!ZuvoAudio::isMusicEnabled()) toggle->setSelectedIndex(kMusicOff);
    }
    const lantern::Size win = GlobalVar::winSize;
    auto language = ZuvoRes::createButton(
        GlobalVar::language == 1 ? "DialogKhususOrangTua/ButtonEN.png" : "DialogKhususOrangTua/ButtonID.png",
        on(&SceneKhususOrangTua::ButtonLanguageCallback));
    // Corner buttons are placed from the window's size, not the design area, which keeps them 60
    // from the edges on screens of any shape.
    if (language) language->setPosition(win.width - 60, win.height - 60);
    auto close = ZuvoRes::createButton("ButtonClose1.png", on(&SceneKhususOrangTua::ButtonCloseCallback));
    if (close) close->setPosition(60, win.height - 60);
    for (auto* b : {language.get(), close.get()}) {
        if (b) b->setScale(0);
    }
    musicToggle_ = toggle.get();
    languageButton_ = language.get();
    closeButton_ = close.get();
    addButtonMenu({toggle, language, close});
}

void SceneKhususOrangTua::buildVersion() {
    auto label = lantern::Label::create("v" + GlobalVar::jniGetVersion(), kFont, kVersionSize);
    label->enableOutline({0, 0, 0, 255}, 3);
    // Anchored at the middle of its right side, so a longer version text grows to the left and the
    // margin stays.
    label->setAnchorPoint({1, 0.5f});
    // Centring at its full height leaves half a height below: a label 24 high sits at y 24 with
    // its lower edge at 12.
    label->setPosition(GlobalVar::winSize.width - kVersionMargin, label->contentSize().height);
    version_ = add(std::move(label));
}

void SceneKhususOrangTua::startIdle() {
    // The swing moves the toggle while playOpening scales it, so both can run at once.
    if (musicToggle_) musicToggle_->runAction(swing(lantern::moveBy(1, {0, -20}), lantern::moveBy(1, {0, 20})));
    if (infoIcon_) infoIcon_->runAction(swing(lantern::scaleTo(1, 1.3f), lantern::scaleTo(1, 1)));
}

void SceneKhususOrangTua::playOpening() {
    frozen_ = true;
    if (closeButton_) closeButton_->runAction(parents::growAfter(0.5f));
    if (languageButton_) languageButton_->runAction(parents::growAfter(0.5f));
    if (title_) {
        title_->runAction(
            lantern::sequence({lantern::delay(0.25f), lantern::easeBackOut(lantern::moveBy(0.5f, {0, -500}))}));
    }
    // Skips missing pieces and puts the wait in front of the given action, which staggers the
    // entrances.
    auto grow = [](lantern::Node* n, float wait, lantern::ActionPtr to) {
        if (n) n->runAction(lantern::sequence({lantern::delay(wait), std::move(to)}));
    };
    grow(musicPanel_, 0.2f, lantern::easeSineOut(lantern::scaleTo(0.25f, 0.75f)));
    grow(infoPanel_, 0.4f, lantern::easeSineOut(lantern::scaleTo(0.25f, 0.75f)));
    grow(musicToggle_, 0.4f, lantern::easeBackOut(lantern::scaleTo(0.25f, 1)));
    grow(musicCaption_, 0.6f, parents::popIn(0.5f));
    grow(infoCaption_, 0.35f, parents::popIn(0.5f));
    for (lantern::Sprite* panel : {musicPanel_, infoPanel_}) {
        // One turn in 15 s, or 24 degrees a second, beside the scaling.
        if (panel) panel->runAction(lantern::repeatForever(lantern::rotateBy(kPanelTurnSeconds, 360)));
    }
    // Input is accepted after 0.5 s although pieces are still arriving; the music caption is the
    // last, at 0.6 + 0.5 = 1.1 s.
    afterDelay(kOpeningSeconds, [this] { afterOpening(); });
}

// Makes the whole panels touchable, not just the icons on them. Info alone is tested against
// frozen_ here because openInfo makes no test of its own.
bool SceneKhususOrangTua::onTouchBegan(const lantern::Touch& t) {
    const lantern::Vec2 at = convertToNodeSpace(t.location);
    if (musicPanel_ && musicPanel_->boundingBox().contains(at)) {
        ButtonMusikCallback(musicToggle_);
    } else if (infoPanel_ && infoPanel_->boundingBox().contains(at) && !frozen_) {
        openInfo();
    }
    return true;
}

void SceneKhususOrangTua::openInfo() {
    frozen_ = true;
    destination_ = kToInfo;
    if (infoIcon_) {
        // Ends the endless idle swing, which would otherwise keep setting the scale against the
        // press animation.
        infoIcon_->stopAllActions();
        // Darkens and shrinks for 0.15 s, recovers for 0.25 s, then closes, so the closing starts
        // 0.4 s after the touch.
        infoIcon_->runAction(lantern::sequence({
            lantern::spawn({lantern::tintTo(0.15f, {128, 128, 128}), lantern::scaleTo(0.15f, 0.8f)}),
            lantern::spawn(
                {lantern::tintTo(0.25f, lantern::Color3B::white()), lantern::easeBackOut(lantern::scaleTo(0.25f, 1))}),
            lantern::callFunc([this] { playClosing(); }),
        }));
    }
    if (infoCaption_) infoCaption_->runAction(parents::press(0.8f, 1));
    if (infoPanel_) infoPanel_->runAction(parents::press(1, 0.8f));
    ZuvoAudio::playEffect("sfx/touch", false);
    // Without the icon there is no sequence to start the closing, and the scene would stay frozen.
    if (!infoIcon_) playClosing();
}

// The audio state decides the new state, and the index is set from it rather than flipped. The
// toggle therefore shows the right face whether the touch came from itself or from the panel,
// which does not turn it.
void SceneKhususOrangTua::ButtonMusikCallback(lantern::MenuItem*) {
    ZuvoAudio::playEffect("sfx/touch", false);
    if (ZuvoAudio::isMusicEnabled()) {
        ZuvoAudio::setMusicEnabled(false);
        ZuvoAudio::stopBackgroundMusic();
        if (musicToggle_) musicToggle_->setSelectedIndex(kMusicOff);
    } else {
        ZuvoAudio::setMusicEnabled(true);
        ZuvoAudio::playMainTheme();
        if (musicToggle_) musicToggle_->setSelectedIndex(kMusicOn);
    }
    if (musicCaption_) musicCaption_->runAction(parents::press(0.8f, 1));
    if (musicPanel_) musicPanel_->runAction(parents::press(1, 0.8f));
}

void SceneKhususOrangTua::ButtonLanguageCallback(lantern::MenuItem*) {
    if (frozen_) return;
    // Swaps 0 and 1; it relies on the language being one of these two.
    GlobalVar::language = 1 - GlobalVar::language;
    ZuvoDB::setLanguage(GlobalVar::language);
    // Images are picked by language while a scene is built, so the change shows only in newly
    // built scenes; hence the restart from the splash.
    leaveWith(kToSplash);
}

void SceneKhususOrangTua::ButtonCloseCallback(lantern::MenuItem*) { leaveWith(kToMenu); }

// Only the splash entry names its own transition and an extra step, which stops the music; the
// others leave those fields at their defaults.
std::vector<SceneBase::Route> SceneKhususOrangTua::routes() const {
    return {
        {kToMenu, &SceneMenu::scene},
        {kToInfo, &SceneInfo::scene},
        {kToSplash, &SceneSplash::scene, lantern::Transition::fade(kFadeSeconds),
         [] { ZuvoAudio::stopBackgroundMusic(); }},
    };
}
