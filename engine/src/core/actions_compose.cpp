// Composite actions (sequence, spawn, repeat) and the easing wrapper. Each hands the time its
// current step overshoots to the next step, so chains and endless repeats never drift.
#include <algorithm>
#include <limits>

#include "lantern/actions.h"
#include "lantern/easing.h"
#include "lantern/log.h"
#include "lantern/node.h"
#include "lantern/scheduler.h"

namespace lantern {

namespace {

// Used only to decide whether the body of an endless repeat counts as instant.
constexpr double kEndTolerance = 1e-6;
constexpr double kForever = std::numeric_limits<double>::infinity();

// Nulls are removed before construction, so Sequence and Spawn can dereference their entries
// unchecked.
std::vector<ActionPtr> withoutNulls(std::vector<ActionPtr> v, const char* what) {
    auto n = std::erase_if(v, [](const ActionPtr& a) { return !a; });
    if (n) logLine("action", std::string(what) + ": null steps skipped");
    return v;
}

// Composites are driven by step(); an outer ease drives them by progress instead, which is
// turned into a forward step (eases that dip backwards are not replayed on composites).
class Composite : public Action {
public:
    using Action::Action;
    void update(float t) override {
        // Progress becomes a point in time, and only the missing part is stepped. With a duration
        // of 4, t = 0.5 wants 2 s; if 1.5 s have elapsed, the step is 0.5 s.
        double want = std::clamp(static_cast<double>(t), 0.0, 1.0) * duration();
        if (want > elapsed_) step(want - elapsed_);
    }
};

// Runs its steps one after another and starts each one only when it is reached, so a step reads
// its start values from the node as the earlier steps left it.
class Sequence : public Composite {
public:
    explicit Sequence(std::vector<ActionPtr> steps) : Composite(0), steps_(std::move(steps)) {
        double d = 0;
        for (auto& s : steps_) d += s->duration();
        setDuration(d);
    }
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        index_ = 0;
        started_ = false;
    }
    void stop() override {
        // At most one step is running at a time; the finished ones were already stopped in step().
        if (started_ && index_ < steps_.size()) steps_[index_]->stop();
        started_ = false;
        Action::stop();
    }
    double step(double dt) override {
        if (isDone() || !target_) return dt;
        elapsed_ += dt;
        double rest = dt;
        // One frame can finish several steps. With durations 0.1, 0 and 0.3 and a dt of 0.25, the
        // first returns 0.15, the instant one passes it on and the third begins with 0.15.
        while (index_ < steps_.size()) {
            Action* cur = steps_[index_].get();
            if (!started_) {
                cur->startWithTarget(target_);
                started_ = true;
            }
            rest = cur->step(rest);
            if (!target_) return 0;  // stopped from inside the step
            if (!cur->isDone()) return 0;
            cur->stop();
            started_ = false;
            ++index_;
        }
        // An empty sequence gets here at once and hands back the whole dt.
        markDone();
        return rest;
    }

private:
    std::vector<ActionPtr> steps_;
    size_t index_ = 0;
    bool started_ = false;
};

// Starts all parts together on the same node and lasts as long as the longest of them.
class Spawn : public Composite {
public:
    explicit Spawn(std::vector<ActionPtr> parts) : Composite(0), parts_(std::move(parts)) {
        double d = 0;
        for (auto& p : parts_) d = std::max(d, p->duration());
        setDuration(d);
    }
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        for (auto& p : parts_) p->startWithTarget(t);
    }
    void stop() override {
        for (auto& p : parts_) p->stop();
        Action::stop();
    }
    double step(double dt) override {
        if (isDone() || !target_) return dt;
        elapsed_ += dt;
        bool all = true;
        for (auto& p : parts_) {
            if (p->isDone()) continue;
            p->step(dt);
            // A callback inside a part may have stopped this spawn, which clears target_; the
            // remaining parts must not be stepped then.
            if (!target_) return 0;
            all = all && p->isDone();
        }
        if (!all) return 0;
        markDone();
        // The overshoot counts from the longest part, and the parts' own leftovers are ignored.
        // With parts of 1 s and 2 s and 2.25 s elapsed, 0.25 is handed on.
        return elapsed_ - duration();
    }

private:
    std::vector<ActionPtr> parts_;
};

// Restarts the same inner action each round instead of copying it. Start values are read afresh,
// so a repeated moveBy travels further each time, while a repeated moveTo stays at its end.
class Repeat : public Composite {
public:
    // The base class is initialized first, so inner is still set when its duration is read and is
    // moved into inner_ only afterwards.
    Repeat(ActionPtr inner, unsigned times)
        : Composite(times == TimerList::kRepeatForever ? kForever : inner->duration() * times),
          inner_(std::move(inner)),
          times_(times) {}
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        rounds_ = 0;
        inner_->startWithTarget(t);
    }
    void stop() override {
        inner_->stop();
        Action::stop();
    }
    double step(double dt) override {
        if (isDone() || !target_) return dt;
        // startWithTarget() has already started the inner action, but with zero rounds it is never
        // stepped and all of dt goes on.
        if (times_ == 0) {
            markDone();
            return dt;
        }
        elapsed_ += dt;
        double rest = dt;
        // A long frame can cover several rounds: with an inner duration of 0.4 and a dt of 1.0,
        // two rounds finish and the third starts with 0.2.
        while (true) {
            rest = inner_->step(rest);
            if (!target_) return 0;
            if (!inner_->isDone()) return 0;
            ++rounds_;
            if (!forever() && rounds_ >= times_) {
                markDone();
                return rest;
            }
            inner_->startWithTarget(target_);
            // An instant body repeats once per frame rather than without end.
            if (forever() && inner_->duration() <= kEndTolerance) return 0;
        }
    }

private:
    bool forever() const { return times_ == TimerList::kRepeatForever; }

    ActionPtr inner_;
    unsigned times_;
    uint64_t rounds_ = 0;
};

// Bends progress, not time. The shared step() keeps the clock for the inner action's duration, and
// the inner action is driven through update() alone, so its own done flag is not consulted.
class Ease : public Action {
public:
    Ease(ActionPtr inner, std::function<float(float)> curve)
        : Action(inner->duration()), inner_(std::move(inner)), curve_(std::move(curve)) {}
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        inner_->startWithTarget(t);
    }
    void stop() override {
        inner_->stop();
        Action::stop();
    }
    void update(float t) override { inner_->update(curve_(t)); }

private:
    ActionPtr inner_;
    std::function<float(float)> curve_;
};

// The ease functions below all pass through here, so a null action is logged once and returned as
// null, which an enclosing sequence or spawn skips.
ActionPtr eased(ActionPtr a, std::function<float(float)> curve) {
    if (!a) {
        logLine("action", "ease: null action");
        return nullptr;
    }
    return std::make_shared<Ease>(std::move(a), std::move(curve));
}

}  // namespace

ActionPtr sequence(std::vector<ActionPtr> steps) {
    return std::make_shared<Sequence>(withoutNulls(std::move(steps), "sequence"));
}

ActionPtr spawn(std::vector<ActionPtr> parts) {
    return std::make_shared<Spawn>(withoutNulls(std::move(parts), "spawn"));
}

ActionPtr repeat(ActionPtr action, unsigned times) {
    if (!action) {
        logLine("action", "repeat: null action");
        return nullptr;
    }
    return std::make_shared<Repeat>(std::move(action), times);
}

ActionPtr repeatForever(ActionPtr action) { return repeat(std::move(action), TimerList::kRepeatForever); }

ActionPtr easeSineIn(ActionPtr a) { return eased(std::move(a), ease::sineIn); }
ActionPtr easeSineOut(ActionPtr a) { return eased(std::move(a), ease::sineOut); }
ActionPtr easeSineInOut(ActionPtr a) { return eased(std::move(a), ease::sineInOut); }
ActionPtr easeBackIn(ActionPtr a) { return eased(std::move(a), ease::backIn); }
ActionPtr easeBackOut(ActionPtr a) { return eased(std::move(a), ease::backOut); }
ActionPtr easeBackInOut(ActionPtr a) { return eased(std::move(a), ease::backInOut); }
ActionPtr easeBounceIn(ActionPtr a) { return eased(std::move(a), ease::bounceIn); }
ActionPtr easeBounceOut(ActionPtr a) { return eased(std::move(a), ease::bounceOut); }
ActionPtr easeBounceInOut(ActionPtr a) { return eased(std::move(a), ease::bounceInOut); }
ActionPtr easeElasticIn(ActionPtr a, float period) {
    // The period is captured by value because Ease calls its curve with progress alone, after this
    // function has returned.
    return eased(std::move(a), [period](float t) { return ease::elasticIn(t, period); });
}
ActionPtr easeElasticOut(ActionPtr a, float period) {
    return eased(std::move(a), [period](float t) { return ease::elasticOut(t, period); });
}
ActionPtr easeElasticInOut(ActionPtr a, float period) {
    return eased(std::move(a), [period](float t) { return ease::elasticInOut(t, period); });
}
ActionPtr easeWith(ActionPtr a, std::function<float(float)> curve) {
    // Calling an empty std::function throws, so a missing curve falls back to linear.
    return eased(std::move(a), curve ? std::move(curve) : std::function<float(float)>(ease::linear));
}

}  // namespace lantern
