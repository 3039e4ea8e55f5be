// TableList: cells laid out in content space, kept only while in view, scrolled by drag and inertia.
#include "lantern/table_list.h"

#include <algorithm>
#include <cmath>

#include "lantern/events.h"
#include "lantern/renderer.h"
#include "lantern/stage.h"

namespace lantern {

// The list keeps plain pointers to the source and delegate, so both must outlive their use here.
// setFill comes last because it reloads, which needs the view size and the source.
std::shared_ptr<TableList> TableList::create(Size view, TableListSource* source, TableListDelegate* delegate) {
    auto list = make<TableList>();
    list->setContentSize(view);
    list->source_ = source;
    list->delegate_ = delegate;
    list->setFill(list->fill_);
    return list;
}

void TableList::init() {
    container_ = Node::create();
    addChild(container_);
    listener_ = TouchListener::create();
    listener_->swallowTouches = true;
    listener_->onBegan = [this](const Touch& t) { return touchBegan(t); };
    listener_->onMoved = [this](const Touch& t) { touchMoved(t); };
    listener_->onEnded = [this](const Touch& t) { touchEnded(t); };
    // A cancelled drag touches no cell, but the list still coasts or springs back as after a
    // release.
    listener_->onCancelled = [this](const Touch&) {
        dragging_ = false;
        startMoving();
    };
    addEventListener(listener_);
}

// A new fill starts at cell 0: the content's bottom or its top.
void TableList::setFill(Fill f) {
    fill_ = f;
    reloadData();
    setOffset(f == Fill::BottomUp ? maxOffset() : minOffset());
}

// Shown cells go to the pool first, so the source can take them back through dequeueCell while the
// list is laid out again.
void TableList::reloadData() {
    for (auto& c : shown_) {
        c->removeFromParent(false);
        pool_.push_back(std::move(c));
    }
    shown_.clear();
    size_t n = source_ ? source_->cellCount(*this) : 0;
    heights_.assign(n, 0);
    for (size_t i = 0; i < n; ++i) heights_[i] = std::max(0.0f, source_->cellSize(*this, i).height);
    contentHeight_ = 0;
    for (float h : heights_) contentHeight_ += h;
    bottoms_.assign(n, 0);
    float y = 0;
    // Stacks the cells upward from y = 0, cell 0 first for BottomUp and last otherwise. Heights
    // 50, 60, 70 in the other order give bottoms 130, 70 and 0.
    for (size_t i = 0; i < n; ++i) {
        size_t k = fill_ == Fill::BottomUp ? i : n - 1 - i;
        bottoms_[k] = y;
        y += heights_[k];
    }
    // Keeps the scroll position where the new content allows it, and lays out the cells through
    // setOffset.
    setOffset(clampedOffset(offset_));
}

// Null when the pool is empty, so the source must then make a cell itself. A reused cell still
// carries whatever it last showed.
TableCellPtr TableList::dequeueCell() {
    if (pool_.empty()) return nullptr;
    TableCellPtr c = std::move(pool_.back());
    pool_.pop_back();
    return c;
}

// The offset at which the content's top meets the view's top: content 1000 high in a 400 high view
// gives -600. Content shorter than the view gives 0.
float TableList::minOffset() const { return std::min(0.0f, contentSize().height - contentHeight_); }

float TableList::clampedOffset(float y) const { return std::clamp(y, minOffset(), maxOffset()); }

// Does not clamp, because dragging and the spring-back both need offsets past the ends.
void TableList::setOffset(float y) {
    offset_ = y;
    container_->setPosition(0, offset_);
    layoutCells();
}

float TableList::cellTop(size_t index) const { return bottoms_[index] + heights_[index]; }

// Keeps exactly the cells that overlap the view; the others go back to the pool.
void TableList::layoutCells() {
    // The view's window in content space. At offset -600 a 400 high view covers 600 to 1000, and a
    // cell that merely touches an edge is outside.
    float low = -offset_, high = low + contentSize().height;
    auto inView = [&](size_t i) { return cellTop(i) > low && bottoms_[i] < high; };
    for (auto it = shown_.begin(); it != shown_.end();) {
        TableCellPtr& c = *it;
        // The size check must come first: after a reload with fewer cells an old index would run
        // past bottoms_.
        if (c->index_ < heights_.size() && inView(c->index_)) {
            ++it;
            continue;
        }
        c->removeFromParent(false);
        pool_.push_back(std::move(c));
        it = shown_.erase(it);
    }
    if (!source_) return;
    // Runs after the pass above has filled the pool, so cells that just scrolled out can serve the
    // ones coming in. If the source returns null the place stays blank and is asked for again at
    // the next layout.
    for (size_t i = 0; i < heights_.size(); ++i) {
        if (!inView(i) || cellAtIndex(i)) continue;
        TableCellPtr c = source_->cellAt(*this, i);
        if (!c) continue;
        c->index_ = i;
        c->setContentSize({contentSize().width, heights_[i]});
        c->setAnchorPoint({0, 0});
        c->setPosition(0, bottoms_[i]);
        container_->addChild(c);
        shown_.push_back(std::move(c));
    }
}

std::vector<TableCell*> TableList::cellsInView() const {
    std::vector<TableCell*> out;
    for (const auto& c : shown_) out.push_back(c.get());
    return out;
}

// Finds only cells now in view; for others the result is null.
TableCell* TableList::cellAtIndex(size_t index) const {
    for (const auto& c : shown_)
        if (c->index_ == index) return c.get();
    return nullptr;
}

bool TableList::touchBegan(const Touch& t) {
    // While one finger drags, a second touch is refused.
    if (!touchEnabled_ || !isVisibleInTree() || dragging_) return false;
    Vec2 local = convertToNodeSpace(t.location);
    Size s = contentSize();
    if (!Rect(0, 0, s.width, s.height).contains(local)) return false;
    dragging_ = true;
    scrolled_ = moving_;  // a touch that stops the list moving is not a touch on a cell
    moving_ = false;
    // A negative time means no spring-back is running. A touch that catches one midway counts as
    // scrolled, so its release reaches startMoving and the spring-back starts again.
    bounceTime_ = -1;
    velocity_ = 0;
    lastMoveTime_ = stage() ? stage()->time() : 0;
    unscheduleUpdate();
    return true;
}

void TableList::touchMoved(const Touch& t) {
    if (!dragging_) return;
    if (!scrolled_ && std::abs(t.location.y - t.start.y) < kTouchSlop) return;
    // The move that first passes the slop uses the whole distance from the start, so the content
    // catches up with the finger. Later moves add only their own step.
    float dy = scrolled_ ? t.delta().y : t.location.y - t.start.y;
    scrolled_ = true;
    // Turns world distance into the list's own units: at scale 0.5, 20 becomes 40. The lower bound
    // avoids dividing by zero.
    float local = dy / std::max(1e-3f, std::abs(nodeToWorldTransform().d));
    bool outside = offset_ < minOffset() || offset_ > maxOffset();
    setOffset(offset_ + (outside ? local * kOverDragShare : local));
    double now = stage() ? stage()->time() : lastMoveTime_;
    // Two moves in one frame can share the same time, so the step counts as at least 1/120 s. A
    // move of 5 then reads as 600 per second, and averaging with a previous speed of 0 gives 300.
    float dt = std::max(float(now - lastMoveTime_), 1.0f / 120);
    velocity_ = 0.5f * velocity_ + 0.5f * (local / dt);
    lastMoveTime_ = now;
}

void TableList::touchEnded(const Touch& t) {
    if (!dragging_) return;
    dragging_ = false;
    double now = stage() ? stage()->time() : lastMoveTime_;
    if (now - lastMoveTime_ > 0.1) velocity_ = 0;  // the finger rested before it lifted
    if (!scrolled_) {
        velocity_ = 0;
        Vec2 p = container_->convertToNodeSpace(t.location);
        for (const auto& c : shown_)
            if (p.y >= bottoms_[c->index_] && p.y < cellTop(c->index_)) {
                TableCellPtr keep = c;  // the delegate may reload the list
                if (delegate_) delegate_->cellTouched(*this, *keep);
                // Must leave the loop here, since the delegate's reload would have changed shown_
                // under the iteration.
                return;
            }
        return;
    }
    startMoving();
}

// After a release: spring back from past an end, or coast on the finger's speed.
void TableList::startMoving() {
    float target = clampedOffset(offset_);
    // Clamping returns an offset within range unchanged, so an exact comparison is enough.
    if (target != offset_) {
        bounceFrom_ = offset_, bounceTo_ = target, bounceTime_ = 0;
    } else if (std::abs(velocity_) < kStopSpeed) {
        velocity_ = 0;
        moving_ = false;
        return;
    }
    moving_ = true;
    scheduleUpdate();
}

void TableList::update(float dt) {
    if (!moving_) {
        unscheduleUpdate();
        return;
    }
    if (bounceTime_ >= 0) {
        bounceTime_ += dt;
        float k = std::min(1.0f, bounceTime_ / kBounceSeconds);
        // Fast at first, then slowing. From -650 to -600, half the time covers three quarters of
        // the way, to -612.5.
        float eased = 1 - (1 - k) * (1 - k);
        setOffset(bounceFrom_ + (bounceTo_ - bounceFrom_) * eased);
        if (k >= 1) {
            bounceTime_ = -1;
            moving_ = false;
            velocity_ = 0;
        }
        return;
    }
    setOffset(offset_ + velocity_ * dt);
    // Raising the decay to dt makes the slowdown independent of frame rate: two steps of 1/120 s
    // equal one of 1/60 s.
    velocity_ *= std::pow(kDecayPerSecond, dt);
    if (offset_ < minOffset() || offset_ > maxOffset()) {
        // Coasting past an end drops the speed and lets startMoving set up the spring-back, which
        // the next update carries on.
        velocity_ = 0;
        startMoving();
    } else if (std::abs(velocity_) < kStopSpeed) {
        velocity_ = 0;
        moving_ = false;
    }
}

void TableList::visit(const DrawContext& parent) {
    if (!isVisible() || !parent.renderer) {
        Node::visit(parent);
        return;
    }
    Size s = contentSize();
    Affine world = parent.transform * nodeToParentTransform();
    // Cells partly in view are kept whole, so the clip cuts them at the list's edge. The rectangle
    // is given in world space.
    parent.renderer->setClip(world.applyRect(Rect(0, 0, s.width, s.height)));
    Node::visit(parent);
    parent.renderer->clearClip();
}

}  // namespace lantern
