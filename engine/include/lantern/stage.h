// The stage: the scene manager and frame loop of one game window (or headless run), with the
// screen geometry, the virtual clock, global timers and the input entry points.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lantern/clock.h"
#include "lantern/events.h"
#include "lantern/geometry.h"
#include "lantern/scene.h"
#include "lantern/scheduler.h"
#include "lantern/transition.h"

namespace lantern {

class Renderer;

class Stage {
public:
    static constexpr Size kDesignSize{1024, 768};
    static constexpr double kDefaultFrameInterval = 1.0 / 60;

    // A new stage becomes the current one.
    explicit Stage(Size screenPixels = kDesignSize);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // The stage the game talks to (the last one made or activated); null when none.
    static Stage* current();
    void makeCurrent();

    // --- Screen: fixed-height policy, the visible area is (768 * w / h) x 768 points -----------
    void setScreenSize(Size pixels);
    Size screenSize() const { return screen_; }
    Size designSize() const { return kDesignSize; }
    Size visibleSize() const { return visible_; }
    Vec2 visibleOrigin() const { return {}; }
    Size winSize() const { return visible_; }
    float pixelsPerPoint() const { return screen_.height / kDesignSize.height; }
    void setContentScaleFactor(float scale);
    float contentScaleFactor() const;
    void setFrameInterval(double seconds) { frameInterval_ = seconds; }
    double frameInterval() const { return frameInterval_; }

    // --- Scenes --------------------------------------------------------------------------------
    // The first scene starts at once; later calls act like replaceScene().
    void runScene(ScenePtr scene);
    // Requests a change, applied at the start of the next frame. While a transition runs, or
    // once a change is pending, further requests are dropped (logged), so a double tap on a
    // button changes the scene once.
    void replaceScene(ScenePtr scene, Transition transition = {});
    // The running scene; during a transition, the transition scene (whose two children are the
    // outgoing and incoming scenes).
    Scene* runningScene() const { return running_.get(); }
    // The running scene's child with tag 1 (the game's main layer); null during a transition.
    Node* mainLayer() const;
    bool isInTransition() const { return transition_ != nullptr; }
    bool hasPendingScene() const { return pending_ != nullptr; }

    // --- Frame loop ----------------------------------------------------------------------------
    void stopLoop() { loopRunning_ = false; }
    void startLoop() { loopRunning_ = true; }
    bool isLoopRunning() const { return loopRunning_; }
    // Applies a pending scene change, then advances time, the scheduler, actions and any
    // transition by dt. Does nothing while the loop is stopped.
    void frame(float dt);
    void draw(Renderer& renderer);
    double time() const { return clock_.seconds(); }
    uint64_t frameCount() const { return clock_.frames(); }

    // The game asks to close (the host ends the run after the frame).
    void requestExit() { exitRequested_ = true; }
    bool exitRequested() const { return exitRequested_; }

    // --- Global timed calls (not tied to a node) -------------------------------------------------
    void schedule(std::function<void(float)> fn, const std::string& key, float interval = 0,
                  unsigned repeat = TimerList::kRepeatForever, float delay = 0);
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    Scheduler& scheduler() { return scheduler_; }

    // --- Input from the host or the script driver (ignored during a transition) ----------------
    void touchDown(Vec2 points);
    void touchMove(Vec2 points);
    void touchUp(Vec2 points);
    void touchCancel();
    void keyDown(int code);
    void keyUp(int code);
    // Samples reach listeners only while the accelerometer is switched on (off at start, as on
    // a device, where a scene switches it on when it wants tilt).
    void acceleration(double x, double y, double z);
    void setAccelerometerEnabled(bool on) { accelerometerOn_ = on; }
    bool isAccelerometerEnabled() const { return accelerometerOn_; }
    EventDispatcher& events() { return events_; }

private:
    void applyPending();
    void startScene(ScenePtr scene);
    void finishTransition();
    void detachFromTransition();
    // Keeps a key for the incoming scene when the running transition asks for it.
    bool holdKeyForIncoming(int code, bool down);

    Size screen_;
    Size visible_;
    double frameInterval_ = kDefaultFrameInterval;
    bool loopRunning_ = true;
    bool exitRequested_ = false;
    bool accelerometerOn_ = false;

    ScenePtr running_;
    std::shared_ptr<TransitionScene> transition_;
    ScenePtr pending_;
    Transition pendingTransition_;
    // Keys met during a transition that hands them on (Transition::keysToIncoming): code, down.
    std::vector<std::pair<int, bool>> heldKeys_;

    Clock clock_;
    Scheduler scheduler_;
    EventDispatcher events_;
};

}  // namespace lantern
