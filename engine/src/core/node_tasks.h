// What a node has to do besides being drawn: its actions, timed calls and event listeners.
#pragma once

#include <memory>
#include <vector>

#include "lantern/action.h"
#include "lantern/events.h"
#include "lantern/scheduler.h"

namespace lantern {

struct NodeTasks {
    struct Slot {
        ActionPtr action;
        bool alive = true;
    };
    // While the node steps its actions, new ones wait in incoming and stopped ones are only
    // marked, so a callback may run or stop actions (even its own) safely.
    std::vector<Slot> actions;
    std::vector<ActionPtr> incoming;
    bool stepping = false;
    bool actionsDirty = false;

    TimerList timers;
    std::vector<std::shared_ptr<EventListener>> listeners;

    bool hasActions() const {
        for (auto& s : actions)
            if (s.alive) return true;
        return !incoming.empty();
    }
};

}  // namespace lantern
