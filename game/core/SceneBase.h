// The skeleton every screen is built on: the scene() factory with the main layer at tag 1, the
// creation order, the frozen flag and destination code, the input listeners, the button-handler
// pattern and the routing of afterClosing. A screen states only its own content.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/GlobalVar.h"
#include "lantern/events.h"
#include "lantern/layer.h"
#include "lantern/menu.h"
#include "lantern/scene.h"
#include "lantern/transition.h"

class SceneBase : public lantern::Layer {
public:
    static constexpr int kMainLayerTag = 1;
    static constexpr float kFadeSeconds = 0.25f;

    static constexpr lantern::Vec2 kCornerHomeRaw{61, 710};  // raw: no margin, 61 from the left edge
    static constexpr float kGrowInSeconds = 0.5f;

    // Wraps a new T(args...) into a new scene as its only child, tagged 1 (how other code finds it).
    template <class T, class... Args>
    static lantern::ScenePtr makeScene(Args&&... args) {
        auto scene = lantern::Scene::create();
        scene->addChild(lantern::Node::make<T>(std::forward<Args>(args)...), 0, kMainLayerTag);
        return scene;
    }

    // One row of a routing table: where a destination code leads.
    struct Route {
        int destination;
        std::function<lantern::ScenePtr()> next;
        lantern::Transition transition = lantern::Transition::fade(kFadeSeconds);
        std::function<void()> before = nullptr;  // e.g. a change of music
    };

    // Runs the creation steps in order; screens override the steps, not this.
    void init() final;

    bool isFrozen() const { return frozen_; }
    int destination() const { return destination_; }
    lantern::Menu* buttonMenu() const { return menu_; }

protected:
    // --- Steps a screen fills in -----------------------------------------------------------
    virtual std::string texturePack() const { return {}; }
    // False for screens that cannot be skipped: they register no touch or key listener.
    virtual bool takesInput() const { return true; }
    virtual void resetFlags() {}
    virtual void build() = 0;
    virtual void playOpening() = 0;
    virtual void afterOpening() { frozen_ = false; }
    // Default: frozen, menu disabled, no exit animation.
    virtual void playClosing();
    // Default: stop actions and effects, then follow routes() for the destination code.
    virtual void afterClosing();
    // Replaces the running scene by the route of the destination code (logged when there is none).
    void followRoute();
    virtual std::vector<Route> routes() const { return {}; }

    // --- Input (touches swallowed; moved/ended only for touches claimed while not frozen) ------
    virtual bool onTouchBegan(const lantern::Touch&) { return !frozen_; }
    virtual void onTouchMoved(const lantern::Touch&) {}
    virtual void onTouchEnded(const lantern::Touch&) {}
    // A claimed touch taken away without a release (a scene change, the game leaving the front).
    virtual void onTouchCancelled(const lantern::Touch&) {}
    virtual void onKeyPressed(int code);
    virtual void onKeyReleased(int) {}
    // The back key while not frozen.
    virtual void onBack() {}

    // --- Shared pieces ---------------------------------------------------------------------
    void unfreeze() { frozen_ = false; }
    void freezing() { frozen_ = true; }
    // The button handler pattern: nothing while frozen; else write the code, close, "sfx/touch".
    void leaveWith(int destination);
    lantern::MenuItem::Callback buttonTo(int destination);
    // Adds the one menu that holds every button of the screen, at (0, 0).
    lantern::Menu* addButtonMenu(std::vector<std::shared_ptr<lantern::MenuItem>> buttons, int z = 0);
    // The corner "ButtonHome1.png" at raw (61, 710) as the screen's button menu, z-order 1.
    lantern::MenuItemImage* addCornerHome(lantern::MenuItem::Callback onPress);
    // Scale 0 growing to 1 in 0.5 s with back-out easing (the corner Home's entrance).
    static void growIn(lantern::Node* node);
    // fn once after seconds, as an action of this layer (stopped with it).
    void afterDelay(float seconds, std::function<void()> fn);
    void stopActionsAndEffects();
    void replaceWith(lantern::ScenePtr next, lantern::Transition transition);
    // Adds child at design (x, y).
    template <class T>
    T* addAt(std::shared_ptr<T> child, float x, float y, int z = 0);

    bool frozen_ = false;
    int destination_ = 0;
    lantern::Menu* menu_ = nullptr;

private:
    void registerListeners();
};

template <class T>
T* SceneBase::addAt(std::shared_ptr<T> child, float x, float y, int z) {
    if (!child) return nullptr;
    child->setPosition(GlobalVar::design(x, y));
    return add(std::move(child), z);
}
