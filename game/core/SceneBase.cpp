// The scene skeleton's shared steps.
#include "core/SceneBase.h"

#include "app/ZuvoAnalytics.h"
#include "audio/ZuvoAudio.h"
#include "core/ZuvoRes.h"
#include "lantern/actions.h"
#include "lantern/log.h"
#include "lantern/stage.h"

void SceneBase::init() {
    Layer::init();
    ZuvoAnalytics::logScreen(typeName());
    if (std::string pack = texturePack(); !pack.empty()) ZuvoRes::requireTexturePack(pack);
    if (takesInput()) registerListeners();
    frozen_ = false;
    destination_ = 0;
    resetFlags();
    build();
    playOpening();
}

// The listeners forward to the virtual handlers, so a screen changes its input by overriding
// those, without registering anything again.
void SceneBase::registerListeners() {
    auto touch = lantern::TouchListener::create();
    touch->swallowTouches = true;
    touch->onBegan = [this](const lantern::Touch& t) { return onTouchBegan(t); };
    touch->onMoved = [this](const lantern::Touch& t) { onTouchMoved(t); };
    touch->onEnded = [this](const lantern::Touch& t) { onTouchEnded(t); };
    touch->onCancelled = [this](const lantern::Touch& t) { onTouchCancelled(t); };
    addEventListener(touch);
    auto keys = lantern::KeyListener::create();
    keys->onPressed = [this](int code) { onKeyPressed(code); };
    keys->onReleased = [this](int code) { onKeyReleased(code); };
    addEventListener(keys);
}

void SceneBase::onKeyPressed(int code) {
    if (code == lantern::kKeyBack && !frozen_) onBack();
}

void SceneBase::playClosing() {
    frozen_ = true;
    if (menu_) menu_->setEnabled(false);
    afterClosing();
}

void SceneBase::afterClosing() {
    stopActionsAndEffects();
    followRoute();
}

// The first row with the code wins. Its before runs ahead of next, so a change of music is made
// before the new scene is built.
void SceneBase::followRoute() {
    for (const Route& r : routes()) {
        if (r.destination != destination_) continue;
        if (r.before) r.before();
        replaceWith(r.next(), r.transition);
        return;
    }
    lantern::logLine("main", typeName() + ": no route for destination " + std::to_string(destination_));
}

void SceneBase::leaveWith(int destination) {
    // A second press during closing must not overwrite the destination already chosen.
    if (frozen_) return;
    destination_ = destination;
    playClosing();
    // Played last because the default afterClosing, already run by playClosing, stops all effects
    // and would cut this sound off.
    ZuvoAudio::playEffect("sfx/touch", false);
}

lantern::MenuItem::Callback SceneBase::buttonTo(int destination) {
    return [this, destination](lantern::MenuItem*) { leaveWith(destination); };
}

lantern::Menu* SceneBase::addButtonMenu(std::vector<std::shared_ptr<lantern::MenuItem>> buttons, int z) {
    // A button whose image is missing arrives as null and is dropped here.
    std::erase_if(buttons, [](const auto& b) { return !b; });
    auto menu = lantern::Menu::create(std::move(buttons));
    menu->setPosition(0, 0);
    menu_ = add(std::move(menu), z);
    return menu_;
}

lantern::MenuItemImage* SceneBase::addCornerHome(lantern::MenuItem::Callback onPress) {
    auto home = ZuvoRes::createButton("ButtonHome1.png", std::move(onPress));
    if (home) home->setPosition(kCornerHomeRaw);
    addButtonMenu({home}, 1);
    return home.get();
}

void SceneBase::growIn(lantern::Node* node) {
    if (!node) return;
    node->setScale(0);
    node->runAction(lantern::easeBackOut(lantern::scaleTo(kGrowInSeconds, 1)));
}

// stopActionsAndEffects also cancels a pending fn, so after the default closing it no longer
// fires.
void SceneBase::afterDelay(float seconds, std::function<void()> fn) {
    runAction(lantern::sequence({lantern::delay(seconds), lantern::callFunc(std::move(fn))}));
}

void SceneBase::stopActionsAndEffects() {
    stopAllActions();
    ZuvoAudio::stopAllEffects();
}

void SceneBase::replaceWith(lantern::ScenePtr next, lantern::Transition transition) {
    if (lantern::Stage* s = lantern::Stage::current()) s->replaceScene(std::move(next), transition);
}
