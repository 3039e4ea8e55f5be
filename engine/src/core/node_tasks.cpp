// Node: running actions, scheduled calls and event listeners, and the per-frame tick.
#include <algorithm>

#include "core/node_tasks.h"
#include "lantern/log.h"
#include "lantern/node.h"
#include "lantern/stage.h"

namespace lantern {

// Runs a node's own work each frame (its update call, timers and actions) and keeps its event
// listeners. Methods that add timed work or actions store it first and then call registerWork,
// which enters the node in the stage's scheduler; the scheduler calls tick and drops the node once
// hasWork turns false, so removing work needs no call to the scheduler. The tasks_ record may not
// exist yet, so readers and removers test it first. While tick steps the actions, the stepping
// flag makes runAction and the stop methods leave the layout of the action list alone until the
// pass ends.
bool Node::hasWork() const { return updateScheduled_ || (tasks_ && (tasks_->hasActions() || !tasks_->timers.empty())); }

void Node::registerWork() {
    // A slot of ~size_t{0} means the node is in no scheduler list, so a listed node is not added
    // twice. Without a stage, or while not running, the work just stays stored.
    if (running_ && stage_ && schedulerSlot_ == ~size_t{0} && hasWork()) stage_->scheduler().add(this);
}

// --- Actions -------------------------------------------------------------------------------------

Action* Node::runAction(std::shared_ptr<Action> action) {
    if (!action) {
        logLine("action", "runAction: null action ignored on " + typeName());
        return nullptr;
    }
    NodeTasks& t = tasks();
    // The action starts at once even if it must wait in incoming. Its first step comes in the next
    // tick when added during stepping, but can come in the same tick when the node's update or a
    // timer added it.
    action->startWithTarget(this);
    Action* raw = action.get();
    if (t.stepping) t.incoming.push_back(std::move(action));
    else t.actions.push_back({std::move(action), true});
    registerWork();
    return raw;
}

void Node::stopAllActions() {
    if (!tasks_) return;
    NodeTasks& t = *tasks_;
    for (auto& s : t.actions) {
        if (!s.alive) continue;
        s.action->stop();
        s.alive = false;
    }
    for (auto& a : t.incoming) a->stop();
    t.incoming.clear();
    // tick is walking this list by index, so slots are only marked and tick erases them after its
    // loop. Clearing here would release the action whose step may still be on the call stack.
    if (t.stepping) t.actionsDirty = true;
    else t.actions.clear();
}

void Node::stopAction(Action* action) {
    if (!tasks_ || !action) return;
    NodeTasks& t = *tasks_;
    for (auto& s : t.actions) {
        if (s.alive && s.action.get() == action) {
            s.action->stop();
            s.alive = false;
            t.actionsDirty = true;
        }
    }
    auto it = std::find_if(t.incoming.begin(), t.incoming.end(), [&](const ActionPtr& a) { return a.get() == action; });
    if (it != t.incoming.end()) {
        (*it)->stop();
        t.incoming.erase(it);
    }
    if (!t.stepping && t.actionsDirty) {
        std::erase_if(t.actions, [](const NodeTasks::Slot& s) { return !s.alive; });
        t.actionsDirty = false;
    }
}

void Node::stopActionByTag(int tag) {
    // Each stopAction marks or erases the action just found, so actionByTag moves on to the next
    // match and the loop ends when none is left.
    if (!tasks_ || tag == Action::kInvalidTag) return;
    while (Action* a = actionByTag(tag)) stopAction(a);
}

Action* Node::actionByTag(int tag) const {
    if (!tasks_) return nullptr;
    for (auto& s : tasks_->actions)
        if (s.alive && !s.action->isDone() && s.action->tag() == tag) return s.action.get();
    for (auto& a : tasks_->incoming)
        if (a->tag() == tag) return a.get();
    return nullptr;
}

size_t Node::runningActionCount() const {
    if (!tasks_) return 0;
    // Waiting actions count as running: two live slots, one of them done, plus one incoming action
    // give 2.
    size_t n = tasks_->incoming.size();
    for (auto& s : tasks_->actions)
        if (s.alive && !s.action->isDone()) ++n;
    return n;
}

// --- Scheduled calls -----------------------------------------------------------------------------

void Node::scheduleUpdate() {
    updateScheduled_ = true;
    registerWork();
}

// Clears only the flag; Scheduler::tick removes the node after its next turn if it has no other
// work.
void Node::unscheduleUpdate() { updateScheduled_ = false; }

void Node::schedule(std::function<void(float)> fn, const std::string& key, float interval, unsigned repeat,
                    float delay) {
    if (!fn) {
        logLine("scheduler", "schedule: empty call '" + key + "' ignored");
        return;
    }
    tasks().timers.add(key, std::move(fn), interval, repeat, delay);
    registerWork();
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    schedule(std::move(fn), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
    if (tasks_) tasks_->timers.remove(key);
}

bool Node::isScheduled(const std::string& key) const { return tasks_ && tasks_->timers.contains(key); }

void Node::unscheduleAll() {
    updateScheduled_ = false;
    if (tasks_) tasks_->timers.clear();
}

void Node::pause() { paused_ = true; }

void Node::resume() { paused_ = false; }

// --- Listeners -----------------------------------------------------------------------------------

void Node::addEventListener(std::shared_ptr<EventListener> listener) {
    if (!listener) return;
    if (listener->owner_ && listener->owner_ != this) {
        logLine("events", "addEventListener: listener already belongs to another node; ignored");
        return;
    }
    // Adding a listener again to its own node changes nothing. owner_ keeps a listener in one
    // node's list at a time, so removal must clear it before another node can accept the listener.
    if (listener->owner_ == this) return;
    listener->owner_ = this;
    tasks().listeners.push_back(std::move(listener));
}

void Node::removeEventListener(EventListener* listener) {
    if (!tasks_ || !listener) return;
    auto& v = tasks_->listeners;
    auto it = std::find_if(v.begin(), v.end(), [&](const auto& l) { return l.get() == listener; });
    if (it == v.end()) return;
    (*it)->owner_ = nullptr;
    v.erase(it);
}

void Node::removeAllEventListeners() {
    if (!tasks_) return;
    for (auto& l : tasks_->listeners) l->owner_ = nullptr;
    tasks_->listeners.clear();
}

const std::vector<std::shared_ptr<EventListener>>& Node::eventListeners() const {
    // Gives callers a valid empty list to refer to without creating a task record for the node.
    static const std::vector<std::shared_ptr<EventListener>> kNone;
    return tasks_ ? tasks_->listeners : kNone;
}

// --- The frame -----------------------------------------------------------------------------------

void Node::tick(float dt) {
    // update may stop or pause the node or create its task record, so those conditions are read
    // after it. Timer callbacks can stop or pause it too, hence the second check below.
    if (updateScheduled_) update(dt);
    if (!tasks_ || !running_ || paused_) return;
    tasks_->timers.advance(dt);
    if (!running_ || paused_) return;

    NodeTasks& t = *tasks_;
    if (t.actions.empty() && t.incoming.empty()) return;
    t.stepping = true;
    // The list keeps its size during this loop, because runAction diverts to incoming and stops
    // only mark slots. So i stays right and each slot keeps its action alive through the step.
    for (size_t i = 0; i < t.actions.size(); ++i) {
        if (!t.actions[i].alive) continue;
        Action* a = t.actions[i].action.get();
        a->step(dt);
        // An action stopped from inside its own step has already had stop called; alive prevents a
        // second call.
        if (a->isDone() && t.actions[i].alive) {
            a->stop();
            t.actions[i].alive = false;
            t.actionsDirty = true;
        }
        if (!running_ || paused_) break;
    }
    t.stepping = false;
    if (t.actionsDirty) {
        std::erase_if(t.actions, [](const NodeTasks::Slot& s) { return !s.alive; });
        t.actionsDirty = false;
    }
    // Joining after the loop puts new actions last in the order, with their first step in the next
    // tick.
    for (auto& a : t.incoming) t.actions.push_back({std::move(a), true});
    t.incoming.clear();
}

}  // namespace lantern
