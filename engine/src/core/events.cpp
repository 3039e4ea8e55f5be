// EventDispatcher: offers touches, keys and tilt to listeners, the node drawn on top first.
#include "lantern/events.h"

#include <algorithm>

#include "lantern/node.h"

namespace lantern {

// Asked just before each callback, so a listener that an earlier callback of the same event
// disabled, or whose owner it paused, is passed over.
bool EventListener::isActive() const { return enabled_ && owner_ && owner_->isRunning() && !owner_->isPaused(); }

namespace {

// Collects listeners in drawing order: children with z < 0, the node itself, the rest.
void collect(Node* n, EventListener::Kind kind, std::vector<std::shared_ptr<EventListener>>& out) {
    const auto& kids = n->children();
    size_t i = 0;
    // Relies on the children being sorted by localZOrder: the loop stops at the first one that is
    // not negative, and the last loop takes the rest.
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) collect(kids[i].get(), kind, out);
    for (auto& l : n->eventListeners())
        if (l->kind() == kind) out.push_back(l);
    for (; i < kids.size(); ++i) collect(kids[i].get(), kind, out);
}

}  // namespace

std::vector<std::shared_ptr<EventListener>> EventDispatcher::listenersInOrder(Node* root, EventListener::Kind kind) {
    std::vector<std::shared_ptr<EventListener>> out;
    if (!root) return out;
    collect(root, kind, out);
    // Drawing order runs from back to front, so reversing it puts the topmost listener first. The
    // list holds shared pointers, so a listener removed by a callback stays alive until the loop
    // ends.
    std::reverse(out.begin(), out.end());
    return out;
}

void EventDispatcher::touchDown(Node* root, Vec2 location) {
    if (active_ || !root) return;  // one touch at a time
    active_ = true;
    touch_ = {0, location, location, location};
    claimed_.clear();
    for (auto& l : listenersInOrder(root, EventListener::Kind::Touch)) {
        auto* tl = static_cast<TouchListener*>(l.get());
        if (!tl->isActive() || !tl->onBegan) continue;
        if (!tl->onBegan(touch_)) continue;
        // Only listeners whose onBegan returned true receive the later moves and the end or cancel
        // of this touch.
        claimed_.push_back(std::static_pointer_cast<TouchListener>(l));
        // Swallowing takes effect only after a claim; a listener that declined the touch lets it
        // through to those below.
        if (tl->swallowTouches) break;
    }
}

void EventDispatcher::touchMove(Vec2 location) {
    if (!active_) return;
    touch_.previous = touch_.location;
    touch_.location = location;
    // Iterates over a copy, because a callback may end this touch or start another and so change
    // claimed_.
    auto claimed = claimed_;
    for (auto& w : claimed) {
        auto l = w.lock();
        if (l && l->isActive() && l->onMoved) l->onMoved(touch_);
    }
}

void EventDispatcher::touchUp(Vec2 location) {
    if (!active_) return;
    // Cleared before the callbacks run, so one of them can already start a new touch.
    active_ = false;
    touch_.previous = touch_.location;
    touch_.location = location;
    // The claims move to a local list, which keeps those of a touch started by a callback apart
    // from the ones being finished here.
    auto claimed = std::move(claimed_);
    claimed_.clear();
    for (auto& w : claimed) {
        auto l = w.lock();
        if (l && l->isActive() && l->onEnded) l->onEnded(touch_);
    }
}

void EventDispatcher::touchCancel() {
    if (!active_) return;
    active_ = false;
    // No location comes with a cancel, so the listeners get touch_ as the last event left it.
    auto claimed = std::move(claimed_);
    claimed_.clear();
    for (auto& w : claimed) {
        auto l = w.lock();
        if (l && l->isActive() && l->onCancelled) l->onCancelled(touch_);
    }
}

// Keys have no claiming or swallowing: every listener that is active on its turn and has a handler
// gets the code, topmost first. A null root gives an empty list.
void EventDispatcher::keyDown(Node* root, int code) {
    for (auto& l : listenersInOrder(root, EventListener::Kind::Key)) {
        auto* kl = static_cast<KeyListener*>(l.get());
        if (kl->isActive() && kl->onPressed) kl->onPressed(code);
    }
}

void EventDispatcher::keyUp(Node* root, int code) {
    for (auto& l : listenersInOrder(root, EventListener::Kind::Key)) {
        auto* kl = static_cast<KeyListener*>(l.get());
        if (kl->isActive() && kl->onReleased) kl->onReleased(code);
    }
}

void EventDispatcher::acceleration(Node* root, const Acceleration& a) {
    for (auto& l : listenersInOrder(root, EventListener::Kind::Acceleration)) {
        auto* al = static_cast<AccelerationListener*>(l.get());
        if (al->isActive() && al->onAcceleration) al->onAcceleration(a);
    }
}

}  // namespace lantern
