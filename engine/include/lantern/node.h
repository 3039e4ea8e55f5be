// The scene-graph node: transform, z-order, tags and names, visibility, opacity and colour
// (cascading to children), actions and scheduled calls, and the hooks that describe it for dumps.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lantern/color.h"
#include "lantern/geometry.h"

namespace lantern {

class Action;
class EventListener;
class Renderer;
class Stage;
struct NodeTasks;

// State handed down while drawing: the parent's world transform and displayed opacity/colour.
struct DrawContext {
    Renderer* renderer = nullptr;
    Affine transform;       // node space -> screen points
    uint8_t opacity = 255;  // displayed (cascaded) opacity
    Color3B color;          // displayed (cascaded) colour
};

class Node : public std::enable_shared_from_this<Node> {
public:
    static constexpr int kInvalidTag = -1;

    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Makes a node of type T owned by a shared pointer (every node is made this way).
    template <class T, class... Args>
    static std::shared_ptr<T> make(Args&&... args) {
        auto n = std::make_shared<T>(std::forward<Args>(args)...);
        n->init();
        return n;
    }
    static std::shared_ptr<Node> create() { return make<Node>(); }

    // Second-phase set-up, called by make() once the shared pointer exists.
    virtual void init() {}

    // --- Transform -------------------------------------------------------------------------
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    Vec2 anchorPoint() const { return anchor_; }  // 0..1 of the content size
    void setAnchorPoint(Vec2 a);
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size s);
    // When set (layers and scenes), the anchor does not move the node: its origin is at position.
    bool ignoresAnchorForPosition() const { return ignoreAnchor_; }
    void setIgnoreAnchorForPosition(bool v);

    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    float scale() const { return scaleX_; }  // meaningful when both are equal
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy);
    void setScaleX(float s) { setScale(s, scaleY_); }
    void setScaleY(float s) { setScale(scaleX_, s); }
    float rotation() const { return rotation_; }  // degrees, clockwise
    void setRotation(float degrees);
    // Flips mirror the node's own content when drawn (sprites); children are not mirrored.
    bool flippedX() const { return flipX_; }
    bool flippedY() const { return flipY_; }
    void setFlippedX(bool v) { flipX_ = v; }
    void setFlippedY(bool v) { flipY_ = v; }

    // node space -> parent space, node space -> world (screen points), and back.
    Affine nodeToParentTransform() const;
    // The same with (sx, sy) in place of the node's own scale.
    Affine nodeToParentTransformAtScale(float sx, float sy) const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // The same, relative to the anchor point instead of the lower-left corner.
    Vec2 convertToNodeSpaceAR(Vec2 world) const;
    Vec2 convertToWorldSpaceAR(Vec2 local) const;
    Rect boundingBox() const;  // content rect in the parent's space
    // The same with (sx, sy) in place of the node's scale: where a pressed, shrunken node's
    // resting box is, so a release is judged against what the finger first touched.
    Rect boundingBoxAtScale(float sx, float sy) const;
    Rect worldBoundingBox() const;  // content rect in screen points

    // --- Tree ------------------------------------------------------------------------------
    Node* addChild(std::shared_ptr<Node> child);
    Node* addChild(std::shared_ptr<Node> child, int localZ);
    Node* addChild(std::shared_ptr<Node> child, int localZ, int tag);
    // Typed convenience: keeps the pointer type of what was added.
    template <class T>
    T* add(std::shared_ptr<T> child, int localZ = 0, int tag = kInvalidTag) {
        T* raw = child.get();
        addChild(std::move(child), localZ, tag);
        return raw;
    }
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);

    Node* parent() const { return parent_; }
    // Children in drawing order (z, then order of adding).
    const std::vector<std::shared_ptr<Node>>& children() const;
    size_t childCount() const { return children_.size(); }
    Node* childByTag(int tag) const;
    Node* childByName(const std::string& name) const;
    template <class T>
    T* childByTagAs(int tag) const {
        return dynamic_cast<T*>(childByTag(tag));
    }

    int localZOrder() const { return localZ_; }
    void setLocalZOrder(int z);
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // --- Appearance ------------------------------------------------------------------------
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool v) { visible_ = v; }
    // Visible itself and every ancestor visible.
    bool isVisibleInTree() const;
    uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    Color3B color() const { return color_; }
    virtual void setColor(Color3B c) { color_ = c; }
    bool cascadesOpacity() const { return cascadeOpacity_; }
    void setCascadeOpacity(bool v) { cascadeOpacity_ = v; }
    bool cascadesColor() const { return cascadeColor_; }
    void setCascadeColor(bool v) { cascadeColor_ = v; }
    uint8_t displayedOpacity() const;  // own opacity times the cascading ancestors'
    Color3B displayedColor() const;

    // --- Actions and scheduling ------------------------------------------------------------
    // Actions and scheduled calls run only while the node is in a running scene and not paused;
    // leaving the tree with cleanup stops them, so no late callback reaches a removed node.
    Action* runAction(std::shared_ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);  // every action with that tag
    Action* actionByTag(int tag) const;
    size_t runningActionCount() const;

    // Per-frame update(dt) while running.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}
    // Calls fn every interval seconds (0 = every frame), repeat times after the first call
    // (kRepeatForever = endless), first after delay (without one, after one interval). The key
    // names it for unschedule(); scheduling a key again replaces the earlier call.
    static constexpr unsigned kRepeatForever = ~0u;
    void schedule(std::function<void(float)> fn, const std::string& key, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Every keyed call and the per-frame update.
    void unscheduleAll();

    // --- Event listeners (see events.h) ------------------------------------------------------
    // Listeners belong to the node: they are asked in scene-graph order (the node drawn on top
    // first), ignored while the node is paused or not running, and dropped by cleanup().
    void addEventListener(std::shared_ptr<EventListener> listener);
    void removeEventListener(EventListener* listener);
    void removeAllEventListeners();
    const std::vector<std::shared_ptr<EventListener>>& eventListeners() const;

    // Pauses/resumes this node's actions, scheduled calls and event listeners.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // --- Lifecycle -------------------------------------------------------------------------
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, scheduled calls and listeners of this node and its subtree.
    virtual void cleanup();

    // --- Drawing ---------------------------------------------------------------------------
    // Draws this node and its subtree: children with z < 0, itself, then the rest.
    virtual void visit(const DrawContext& parent);
    // Draws only this node's own content, in the context's transform.
    virtual void draw(const DrawContext& /*ctx*/) {}

    // --- Description (dumps, driver look-ups) ----------------------------------------------
    virtual std::string typeName() const { return "Node"; }
    virtual std::string imageName() const { return {}; }    // logical image shown, if any
    virtual std::string textContent() const { return {}; }  // text shown, if any

    // The stage this node's scene runs on, or null while detached.
    Stage* stage() const;

protected:
    virtual void onTransformChanged() {}

private:
    void sortChildren() const;
    void setParent(Node* p) { parent_ = p; }
    // Advances this node's update, scheduled calls and actions by dt (called by the scheduler).
    void tick(float dt);
    NodeTasks& tasks();
    bool hasWork() const;
    void registerWork();
    void detachChild(Node* child, bool cleanup);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool flipX_ = false, flipY_ = false;
    bool ignoreAnchor_ = false;
    // nodeToParentTransform(), kept until a setter above changes what it is made of.
    mutable Affine local_;
    mutable bool localDirty_ = true;

    Node* parent_ = nullptr;
    mutable std::vector<std::shared_ptr<Node>> children_;
    mutable bool childrenDirty_ = false;
    int localZ_ = 0;
    uint64_t arrival_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;

    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = true;
    bool cascadeColor_ = true;

    bool running_ = false;
    bool paused_ = false;
    bool updateScheduled_ = false;
    bool transitionFinished_ = false;

    Stage* stage_ = nullptr;             // set while running in a stage's scene
    std::unique_ptr<NodeTasks> tasks_;   // actions, timers, listeners (made on first use)
    size_t schedulerSlot_ = ~size_t{0};  // index in the scheduler's list of busy nodes

    friend class Stage;
    friend class Scheduler;
};

using NodePtr = std::shared_ptr<Node>;

}  // namespace lantern
