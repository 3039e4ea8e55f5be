// Scheduler: the busy nodes of one stage, advanced once a frame in the order they joined.
#include "lantern/scheduler.h"

#include <algorithm>

#include "lantern/log.h"
#include "lantern/node.h"

namespace lantern {

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::add(Node* node) {
    if (!node || node->schedulerSlot_ != ~size_t{0}) return;
    std::shared_ptr<Node> ref = node->weak_from_this().lock();
    if (!ref) {
        logLine("scheduler", node->typeName() + " was not made by Node::make; its actions and calls cannot run");
        return;
    }
    node->schedulerSlot_ = nodes_.size();
    nodes_.push_back(std::move(ref));
    ++live_;
}

void Scheduler::remove(Node* node) {
    if (!node || node->schedulerSlot_ == ~size_t{0}) return;
    size_t slot = node->schedulerSlot_;
    node->schedulerSlot_ = ~size_t{0};
    // The entry keeps its reference until the list is compacted, so a node removed by its own
    // callback stays valid for the rest of the frame.
    if (slot < nodes_.size() && nodes_[slot].get() == node) {
        dead_.push_back(slot);
        --live_;
        dirty_ = true;
    }
}

size_t Scheduler::busyNodeCount() const { return live_; }

void Scheduler::compact() {
    if (ticking_ || !dirty_) return;
    std::vector<bool> gone(nodes_.size(), false);
    for (size_t s : dead_) gone[s] = true;
    dead_.clear();
    size_t out = 0;
    for (size_t i = 0; i < nodes_.size(); ++i) {
        if (gone[i]) continue;
        if (out != i) nodes_[out] = std::move(nodes_[i]);
        nodes_[out]->schedulerSlot_ = out;
        ++out;
    }
    nodes_.resize(out);
    dirty_ = false;
}

void Scheduler::tick(float dt) {
    compact();
    ticking_ = true;
    size_t n = nodes_.size();
    for (size_t i = 0; i < n; ++i) {
        Node* node = nodes_[i].get();
        if (node->schedulerSlot_ != i || !node->running_ || node->paused_) continue;
        node->tick(dt);
        // Idle nodes leave the list; new work brings them back.
        if (node->schedulerSlot_ == i && !node->hasWork()) remove(node);
    }
    global_.advance(dt);
    ticking_ = false;
    compact();
}

}  // namespace lantern
