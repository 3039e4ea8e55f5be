// Scheduled calls (every frame, at an interval, once after a delay) and the per-stage scheduler
// that advances the nodes that have updates, calls or actions.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lantern {

class Node;

// A keyed set of timed calls. Time is carried in double and the remainder of each interval is
// kept, so an interval call stays in phase for hours. Calls may be added or removed from
// inside a call; additions start counting on the next advance.
class TimerList {
public:
    static constexpr unsigned kRepeatForever = ~0u;

    // fn(dt) every interval seconds (0 = every advance, passing that advance's dt), first after
    // delay, then repeat more times (kRepeatForever = endless). The same key replaces the call.
    void add(const std::string& key, std::function<void(float)> fn, float interval, unsigned repeat, float delay);
    void remove(const std::string& key);
    void clear();
    bool contains(const std::string& key) const;
    bool empty() const;
    void advance(double dt);

private:
    struct Timer {
        std::string key;
        std::function<void(float)> fn;
        double interval = 0;
        double delay = 0;
        double elapsed = 0;
        unsigned repeat = 0;  // calls still allowed after the first
        bool firstDone = false;
        bool alive = true;
    };
    void compact();

    std::vector<std::shared_ptr<Timer>> timers_;
    int advancing_ = 0;
    bool dirty_ = false;
};

// Advances the busy nodes of one stage (those running with an update, calls or actions) and
// the stage's global calls. A node joins when it gets work while running and leaves when it
// exits the tree; the list holds a reference so a node removed mid-frame stays valid until
// the frame ends.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void add(Node* node);
    void remove(Node* node);
    size_t busyNodeCount() const;

    // Global calls not tied to a node.
    TimerList& globalTimers() { return global_; }
    const TimerList& globalTimers() const { return global_; }

    void tick(float dt);
    // Drops the references of nodes that left (done at every tick; the stage also calls it
    // after a scene change so the old scene is released at once).
    void compact();

private:
    std::vector<std::shared_ptr<Node>> nodes_;
    std::vector<size_t> dead_;
    size_t live_ = 0;
    bool ticking_ = false;
    bool dirty_ = false;
    TimerList global_;
};

}  // namespace lantern
