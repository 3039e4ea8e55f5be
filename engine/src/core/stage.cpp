// Stage: scene changes between frames, transitions, the frame loop and input entry points.
#include "lantern/stage.h"

#include "lantern/display.h"
#include "lantern/log.h"
#include "lantern/node.h"
#include "lantern/renderer.h"

namespace lantern {

namespace {
// Holds the running scene and drives it through each frame: pending scene change, clock,
// scheduler, then transition. replaceScene only stores a request; applyPending picks it up at the
// start of a frame and either calls startScene directly or sets up a TransitionScene, which
// finishTransition later takes apart. While a transition runs, running_ and transition_ are the
// same object, and input other than touchCancel is dropped or held. gCurrent is the stage last
// constructed or made current.
Stage* gCurrent = nullptr;
}

Stage::Stage(Size screenPixels) {
    setScreenSize(screenPixels);
    gCurrent = this;
}

Stage::~Stage() {
    // Mid-transition both scenes have been entered, so both must exit and clean up, not just
    // running_, which is the transition itself.
    if (transition_) {
        transition_->outgoing()->onExit();
        transition_->outgoing()->cleanup();
        transition_->incoming()->onExit();
        transition_->incoming()->cleanup();
        detachFromTransition();
        transition_.reset();
    } else if (running_) {
        running_->onExit();
        running_->cleanup();
    }
    running_.reset();
    scheduler_.compact();
    // Another stage may have become current meanwhile and must stay so.
    if (gCurrent == this) gCurrent = nullptr;
}

Stage* Stage::current() { return gCurrent; }

void Stage::makeCurrent() { gCurrent = this; }

void Stage::setScreenSize(Size pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) {
        logLine("stage", "screen size must be positive; using the design size");
        pixels = kDesignSize;
    }
    screen_ = pixels;
    // The visible height is fixed and the width follows the screen's shape: 2000x1000 pixels give
    // a width of twice the design height.
    visible_ = {kDesignSize.height * pixels.width / pixels.height, kDesignSize.height};
}

void Stage::setContentScaleFactor(float scale) { lantern::setContentScaleFactor(scale); }

float Stage::contentScaleFactor() const { return lantern::contentScaleFactor(); }

// --- Scenes --------------------------------------------------------------------------------------

void Stage::runScene(ScenePtr scene) {
    if (!scene) {
        logLine("stage", "runScene: null scene ignored");
        return;
    }
    // With a scene already running this becomes an ordinary replacement, applied at the next frame
    // and not at once.
    if (running_ || transition_) {
        replaceScene(std::move(scene));
        return;
    }
    startScene(std::move(scene));
}

void Stage::startScene(ScenePtr scene) {
    running_ = std::move(scene);
    // Set before onEnter, because Node::registerWork adds nothing to the scheduler while stage_ is
    // null.
    running_->stage_ = this;
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
}

void Stage::replaceScene(ScenePtr scene, Transition transition) {
    // A scene with a parent is refused because a transition has to hang it under itself.
    if (!scene || scene == running_ || scene->parent()) {
        logLine("stage", "replaceScene: a null, running or attached scene is ignored");
        return;
    }
    if (transition_ || pending_) {
        logLine("stage", "replaceScene: a scene change is already under way; " + scene->typeName() + " dropped");
        return;
    }
    // Only stored, so a callback of the running scene can ask for a change without that scene
    // being taken down beneath it. The first request wins; later ones are dropped until it
    // completes.
    pending_ = std::move(scene);
    pendingTransition_ = transition;
}

Node* Stage::mainLayer() const {
    if (transition_ || !running_) return nullptr;
    return running_->childByTag(1);
}

void Stage::applyPending() {
    if (!pending_) return;
    ScenePtr next = std::move(pending_);
    // Emptied before startScene runs the new scene's hooks, so a replaceScene made while entering
    // is queued for the next frame and not refused.
    pending_.reset();
    Transition t = pendingTransition_;
    pendingTransition_ = {};
    if (!running_) {
        startScene(std::move(next));
        return;
    }
    // touchUp is ignored during a transition, so a touch still down would otherwise never get an
    // end.
    events_.touchCancel();
    ScenePtr old = running_;
    old->onExitTransitionDidStart();
    if (t.style == Transition::Style::None || t.duration <= 0) {
        old->onExit();
        old->cleanup();
        running_.reset();
        // Releases the references the scheduler still keeps for removed nodes before the new scene
        // starts.
        scheduler_.compact();
        startScene(std::move(next));
        return;
    }
    // Both scenes hang under the transition while it runs, so a dump of the tree shows them.
    transition_ = Node::make<TransitionScene>(t, old, next);
    transition_->stage_ = this;
    transition_->setContentSize(visible_);
    transition_->addChild(old);
    transition_->addChild(next);
    // The new scene enters now, but its onEnterTransitionDidFinish waits for finishTransition; the
    // old scene stays entered until then.
    next->onEnter();
    running_ = transition_;
}

void Stage::detachFromTransition() {
    // Unlinks the scenes without calling their exit hooks. A parent_ left set would make
    // replaceScene refuse the scene later.
    for (auto& c : transition_->children_) c->parent_ = nullptr;
    transition_->children_.clear();
}

void Stage::finishTransition() {
    ScenePtr old = transition_->outgoingPtr();
    ScenePtr next = transition_->incomingPtr();
    old->onExit();
    old->cleanup();
    detachFromTransition();
    auto tr = std::move(transition_);
    // transition_ must be null before the hook and the key replay below: replaceScene would refuse
    // a request from the hook, and keyDown would hold the replayed keys again.
    transition_.reset();
    running_ = next;
    tr.reset();
    old.reset();
    scheduler_.compact();
    next->onEnterTransitionDidFinish();
    const auto keys = std::move(heldKeys_);
    heldKeys_.clear();
    for (const auto& [code, down] : keys) {
        if (down) {
            keyDown(code);
        } else {
            keyUp(code);
        }
    }
}

// --- Frame loop ----------------------------------------------------------------------------------

void Stage::frame(float dt) {
    if (!loopRunning_) return;
    if (!(dt >= 0)) dt = 0;  // negative or NaN frame times would run time backwards
    // The scene change comes first, so a new scene is ticked in this same frame. A new transition
    // also counts this frame's dt: with duration 1 and steps of 0.25 it ends in its fourth frame.
    applyPending();
    clock_.advance(dt);
    scheduler_.tick(dt);
    // Runs after the scheduler's tick, since compact does nothing while ticking and
    // finishTransition relies on it.
    if (transition_ && transition_->advance(dt)) finishTransition();
}

void Stage::draw(Renderer& renderer) {
    renderer.beginFrame(Color4B{0, 0, 0, 255});
    if (running_) {
        DrawContext ctx;
        ctx.renderer = &renderer;
        running_->visit(ctx);
    }
    renderer.endFrame();
}

// --- Global timed calls --------------------------------------------------------------------------

void Stage::schedule(std::function<void(float)> fn, const std::string& key, float interval, unsigned repeat,
                     float delay) {
    if (!fn) return;
    // These timers belong to the scheduler, not to a scene, so they carry on across scene changes;
    // they advance after the nodes.
    scheduler_.globalTimers().add(key, std::move(fn), interval, repeat, delay);
}

void Stage::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    schedule(std::move(fn), key, 0, 0, delay);
}

void Stage::unschedule(const std::string& key) { scheduler_.globalTimers().remove(key); }

bool Stage::isScheduled(const std::string& key) const { return scheduler_.globalTimers().contains(key); }

// --- Input ---------------------------------------------------------------------------------------

void Stage::touchDown(Vec2 points) {
    if (transition_ || !running_) return;
    events_.touchDown(running_.get(), points);
}

void Stage::touchMove(Vec2 points) {
    if (!transition_) events_.touchMove(points);
}

void Stage::touchUp(Vec2 points) {
    if (!transition_) events_.touchUp(points);
}

void Stage::touchCancel() { events_.touchCancel(); }

bool Stage::holdKeyForIncoming(int code, bool down) {
    // True means the key was stored and the caller must stop. Without keysToIncoming, keys pressed
    // during a transition are dropped by the callers' own transition_ test.
    if (!transition_ || !transition_->transition().keysToIncoming) return false;
    heldKeys_.emplace_back(code, down);
    return true;
}

void Stage::keyDown(int code) {
    if (holdKeyForIncoming(code, true)) return;
    if (!transition_ && running_) events_.keyDown(running_.get(), code);
}

void Stage::keyUp(int code) {
    if (holdKeyForIncoming(code, false)) return;
    if (!transition_ && running_) events_.keyUp(running_.get(), code);
}

void Stage::acceleration(double x, double y, double z) {
    if (accelerometerOn_ && !transition_ && running_) events_.acceleration(running_.get(), {x, y, z, time()});
}

}  // namespace lantern
