// The action base: a timed change of a node, advanced by the frame's dt under the virtual clock.
#pragma once

#include <memory>

namespace lantern {

class Node;

// An action runs on one target node. Time is kept in double so that long chains and endless
// repeats stay exact; the time an action overshoots its end is handed back to the caller so
// the next step of a sequence (or the next round of a repeat) starts without drift.
//
// To write a new timed action, derive and override update(progress) (and startWithTarget()
// to capture start values); duration 0 makes an instant action that fires on its first step.
class Action : public std::enable_shared_from_this<Action> {
public:
    static constexpr int kInvalidTag = -1;

    explicit Action(double duration = 0) : duration_(duration < 0 ? 0 : duration) {}
    virtual ~Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    // Begins (or restarts) the action on target: resets elapsed time and captures start values.
    virtual void startWithTarget(Node* target);
    // Detaches from the target; a stopped action does nothing more.
    virtual void stop();
    // Advances by dt seconds and returns the time left over past the end (0 while running;
    // may be a hair below 0 when the end was reached within rounding).
    virtual double step(double dt);
    // Applies progress t in 0..1 (eases may pass values slightly outside).
    virtual void update(float /*t*/) {}

    virtual bool isDone() const { return done_; }
    double duration() const { return duration_; }
    double elapsed() const { return elapsed_; }
    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

protected:
    void setDuration(double d) { duration_ = d < 0 ? 0 : d; }
    void markDone() { done_ = true; }

    Node* target_ = nullptr;
    double elapsed_ = 0;

private:
    double duration_;
    bool done_ = false;
    int tag_ = kInvalidTag;
};

using ActionPtr = std::shared_ptr<Action>;

}  // namespace lantern
