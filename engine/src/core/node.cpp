// Node: the tree, z-ordering, transforms, cascading appearance, lifecycle and drawing order.
#include "lantern/node.h"

#include <algorithm>
#include <cmath>

#include "core/node_tasks.h"
#include "lantern/log.h"
#include "lantern/stage.h"

namespace lantern {

namespace {

// Nodes form a tree: a parent shares ownership of its children, and a child points back through a
// raw parent_. Transform, opacity and color are stored per node and combined along the parent
// chain, upward when asked for and downward in visit() while drawing. Enter and exit calls run
// down the same tree; entering hands on stage_, through which a node reaches the scheduler. Adding
// a child or changing its z only marks the list dirty, and children() sorts it on the next use.
uint64_t nextArrival = 0;
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// 255 stands for one and the quotient is cut off: 255 with 128 gives 128, while 128 with 128 gives
// 16384 / 255 = 64.
uint8_t mul8(unsigned a, unsigned b) { return static_cast<uint8_t>(a * b / 255); }

Color3B mulColor(Color3B a, Color3B b) { return {mul8(a.r, b.r), mul8(a.g, b.g), mul8(a.b, b.b)}; }

// Lifecycle calls walk a copy, so a hook may add or remove children.
std::vector<NodePtr> snapshot(const std::vector<NodePtr>& v) { return v; }

}  // namespace

Node::Node() = default;

Node::~Node() {
    // Children and listeners can be shared with other holders and outlive this node, so their raw
    // back pointers are cleared here.
    for (auto& c : children_) c->parent_ = nullptr;
    if (tasks_)
        for (auto& l : tasks_->listeners) l->owner_ = nullptr;
}

NodeTasks& Node::tasks() {
    // Made on first use; the other methods take a null tasks_ to mean no actions, timers or
    // listeners.
    if (!tasks_) tasks_ = std::make_unique<NodeTasks>();
    return *tasks_;
}

// --- Transform ---------------------------------------------------------------------------------

void Node::setPosition(Vec2 p) {
    position_ = p;
    localDirty_ = true;
    onTransformChanged();
}

void Node::setAnchorPoint(Vec2 a) {
    anchor_ = a;
    localDirty_ = true;
    onTransformChanged();
}

void Node::setContentSize(Size s) {
    contentSize_ = s;
    localDirty_ = true;
    onTransformChanged();
}

void Node::setIgnoreAnchorForPosition(bool v) {
    ignoreAnchor_ = v;
    localDirty_ = true;
    onTransformChanged();
}

void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    localDirty_ = true;
    onTransformChanged();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    localDirty_ = true;
    onTransformChanged();
}

// parent = T(position [+ anchor when the anchor is ignored]) * R(clockwise) * S * T(-anchor)
Affine Node::nodeToParentTransform() const {
    if (localDirty_) {
        local_ = nodeToParentTransformAtScale(scaleX_, scaleY_);
        localDirty_ = false;
    }
    return local_;
}

// The translation is chosen so that the anchor point lands on the position. With size 100x50,
// anchor (0.5, 0.5), position (200, 100), scale 2 and no rotation, ax is 50 and tx is 200 - 2 * 50
// = 100. With the anchor ignored at scale 1, px becomes 250 and tx 200, so the node's origin sits
// on the position, while scaling and rotation still turn about the anchor.
Affine Node::nodeToParentTransformAtScale(float scaleX, float scaleY) const {
    float ax = anchor_.x * contentSize_.width;
    float ay = anchor_.y * contentSize_.height;
    float px = position_.x, py = position_.y;
    if (ignoreAnchor_) {
        px += ax;
        py += ay;
    }
    float cs = 1, sn = 0;
    if (rotation_ != 0) {
        cs = std::cos(rotation_ * kDegToRad);
        sn = std::sin(rotation_ * kDegToRad);
    }
    Affine m{scaleX * cs, -scaleX * sn, scaleY * sn, scaleY * cs, 0, 0};
    m.tx = px - (m.a * ax + m.c * ay);
    m.ty = py - (m.b * ax + m.d * ay);
    return m;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each ancestor goes on the left, so a point passes through this node's own transform first
    // and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Affine Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Vec2 Node::convertToNodeSpaceAR(Vec2 world) const {
    return convertToNodeSpace(world) - Vec2{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

Vec2 Node::convertToWorldSpaceAR(Vec2 local) const {
    return convertToWorldSpace(local + Vec2{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height});
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyRect({0, 0, contentSize_.width, contentSize_.height});
}

// Gives the box the node would have at another scale, without touching the stored scale or calling
// onTransformChanged().
Rect Node::boundingBoxAtScale(float sx, float sy) const {
    return nodeToParentTransformAtScale(sx, sy).applyRect({0, 0, contentSize_.width, contentSize_.height});
}

Rect Node::worldBoundingBox() const {
    return nodeToWorldTransform().applyRect({0, 0, contentSize_.width, contentSize_.height});
}

// --- Tree ----------------------------------------------------------------------------------------

Node* Node::addChild(std::shared_ptr<Node> child) {
    if (!child) return addChild(nullptr, 0, kInvalidTag);
    int z = child->localZ_;
    int t = child->tag_;
    return addChild(std::move(child), z, t);
}

Node* Node::addChild(std::shared_ptr<Node> child, int localZ) {
    int t = child ? child->tag_ : kInvalidTag;
    return addChild(std::move(child), localZ, t);
}

Node* Node::addChild(std::shared_ptr<Node> child, int localZ, int tag) {
    if (!child) {
        logLine("node", "addChild: null child ignored");
        return nullptr;
    }
    // A child must be detached before it can move to another parent; a refused child is still
    // returned, unchanged.
    if (child->parent_ || child.get() == this) {
        logLine("node", "addChild: " + child->typeName() + " already has a parent; ignored");
        return child.get();
    }
    Node* raw = child.get();
    raw->parent_ = this;
    raw->localZ_ = localZ;
    // kInvalidTag means that no tag was given, so the child keeps the one it has.
    if (tag != kInvalidTag) raw->tag_ = tag;
    // A new number on each add puts a re-added child after its siblings of equal z.
    raw->arrival_ = ++nextArrival;
    children_.push_back(std::move(child));
    childrenDirty_ = true;
    // A running parent has already passed its own onEnter, so the child is entered here; otherwise
    // it waits for the parent's. The second hook follows only if the parent has had it too.
    if (running_) {
        raw->onEnter();
        if (transitionFinished_) raw->onEnterTransitionDidFinish();
    }
    return raw;
}

// The exit hooks and cleanup run while parent_ is still set, so they can reach the parent; the
// link and the list entry go last. With cleanup false, actions, timers and listeners stay on the
// node for a later add.
void Node::detachChild(Node* child, bool cleanup) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const NodePtr& c) { return c.get() == child; });
    if (it == children_.end()) return;
    NodePtr keep = *it;  // alive through its exit hooks
    if (keep->running_) {
        keep->onExitTransitionDidStart();
        keep->onExit();
    }
    if (cleanup) keep->cleanup();
    keep->parent_ = nullptr;
    // The hooks may have changed the list; look again.
    it = std::find(children_.begin(), children_.end(), keep);
    if (it != children_.end()) children_.erase(it);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child && child->parent_ == this) detachChild(child, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // The list is emptied before the hooks run, so a child that a hook adds goes into the fresh
    // list and stays.
    auto kids = std::move(children_);
    children_.clear();
    for (auto& c : kids) {
        if (c->running_) {
            c->onExitTransitionDidStart();
            c->onExit();
        }
        if (cleanup) c->cleanup();
        c->parent_ = nullptr;
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = childByTag(tag)) removeChild(c, cleanup);
}

// Arrival numbers break ties, so equal z keeps the order of adding although std::sort is not
// stable.
void Node::sortChildren() const {
    std::sort(children_.begin(), children_.end(), [](const NodePtr& a, const NodePtr& b) {
        return a->localZ_ != b->localZ_ ? a->localZ_ < b->localZ_ : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

const std::vector<std::shared_ptr<Node>>& Node::children() const {
    if (childrenDirty_) sortChildren();
    return children_;
}

Node* Node::childByTag(int tag) const {
    // When siblings share a tag, the first in drawing order is found.
    for (auto& c : children())
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::childByName(const std::string& name) const {
    for (auto& c : children())
        if (c->name_ == name) return c.get();
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (z == localZ_) return;
    localZ_ = z;
    // arrival_ is left alone, so among siblings of equal z the node takes its place by when it was
    // added, not by when its z changed.
    if (parent_) parent_->childrenDirty_ = true;
}

// --- Appearance --------------------------------------------------------------------------------

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

uint8_t Node::displayedOpacity() const {
    // The chain stops at the first parent that does not cascade. Opacity 128 under a cascading
    // parent shown at 128 gives 64; under one that does not cascade it stays 128.
    unsigned parentOpacity = parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity() : 255;
    return mul8(opacity_, parentOpacity);
}

Color3B Node::displayedColor() const {
    Color3B parentColor = parent_ && parent_->cascadeColor_ ? parent_->displayedColor() : Color3B::white();
    return mulColor(color_, parentColor);
}

// --- Lifecycle ---------------------------------------------------------------------------------

void Node::onEnter() {
    // The parent's stage_ must be set before its children enter, since each takes it from there. A
    // root has it set by the Stage.
    if (parent_) stage_ = parent_->stage_;
    running_ = true;
    transitionFinished_ = false;
    // Needs running_ and stage_ from above; it picks up actions and timers that were added before
    // the node entered.
    registerWork();
    // A child added by a hook was already entered by addChild, and one removed by a hook has
    // another parent_ or none; both are skipped.
    for (auto& c : snapshot(children()))
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    for (auto& c : snapshot(children()))
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    for (auto& c : snapshot(children()))
        if (c->parent_ == this) c->onExitTransitionDidStart();
}

void Node::onExit() {
    running_ = false;
    // Has to come before stage_ is cleared, or the scheduler would keep the node in its list.
    if (stage_) stage_->scheduler().remove(this);
    for (auto& c : snapshot(children()))
        if (c->parent_ == this && c->running_) c->onExit();
    stage_ = nullptr;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    removeAllEventListeners();
    for (auto& c : snapshot(children()))
        if (c->parent_ == this) c->cleanup();
}

Stage* Node::stage() const { return stage_; }

// --- Drawing -------------------------------------------------------------------------------------

void Node::visit(const DrawContext& parent) {
    if (!visible_) return;
    DrawContext self;
    self.renderer = parent.renderer;
    self.transform = parent.transform * nodeToParentTransform();
    // Full opacity and white multiply by nothing (mul8(x, 255) is x).
    self.opacity = opacity_ == 255 ? parent.opacity : parent.opacity == 255 ? opacity_ : mul8(opacity_, parent.opacity);
    const Color3B white = Color3B::white();
    self.color = color_ == white ? parent.color : parent.color == white ? color_ : mulColor(color_, parent.color);
    if (children_.empty()) {
        draw(self);
        return;
    }
    DrawContext forChildren = self;
    if (!cascadeOpacity_) forChildren.opacity = 255;
    if (!cascadeColor_) forChildren.color = white;

    const auto& kids = children();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->localZ_ < 0; ++i) kids[i]->visit(forChildren);
    draw(self);
    for (; i < kids.size(); ++i) kids[i]->visit(forChildren);
}

}  // namespace lantern
