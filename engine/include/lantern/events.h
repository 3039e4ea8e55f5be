// Input events and listeners: single touch (with swallowing), keys and the accelerometer,
// and the dispatcher that offers them in scene-graph order (the node drawn on top first).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "lantern/geometry.h"

namespace lantern {

class Node;

inline constexpr int kKeyBack = 6;  // the platform back key
// Arrow keys (Android's D-pad codes); on desktop they tilt the device (see key_tilt.h).
inline constexpr int kKeyUp = 19;
inline constexpr int kKeyDown = 20;
inline constexpr int kKeyLeft = 21;
inline constexpr int kKeyRight = 22;

struct Touch {
    int id = 0;
    Vec2 location;  // screen points, origin bottom-left
    Vec2 previous;  // location at the previous phase
    Vec2 start;     // location of the touch down
    Vec2 delta() const { return location - previous; }
};

struct Acceleration {
    double x = 0, y = 0, z = 0;  // in g
    double timestamp = 0;        // game time in seconds
};

class EventListener {
public:
    enum class Kind { Touch, Key, Acceleration };

    explicit EventListener(Kind k) : kind_(k) {}
    virtual ~EventListener() = default;
    EventListener(const EventListener&) = delete;
    EventListener& operator=(const EventListener&) = delete;

    Kind kind() const { return kind_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool v) { enabled_ = v; }
    Node* owner() const { return owner_; }
    // Enabled, attached, and its node running and not paused.
    bool isActive() const;

private:
    Kind kind_;
    bool enabled_ = true;
    Node* owner_ = nullptr;
    friend class Node;
};

class TouchListener : public EventListener {
public:
    TouchListener() : EventListener(Kind::Touch) {}
    static std::shared_ptr<TouchListener> create() { return std::make_shared<TouchListener>(); }

    // Returns true to claim the touch; a claimed touch gets moved/ended/cancelled.
    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;
    // A swallowed claimed touch is not offered to the listeners below.
    bool swallowTouches = false;
};

class KeyListener : public EventListener {
public:
    KeyListener() : EventListener(Kind::Key) {}
    static std::shared_ptr<KeyListener> create() { return std::make_shared<KeyListener>(); }

    std::function<void(int code)> onPressed;
    std::function<void(int code)> onReleased;
};

class AccelerationListener : public EventListener {
public:
    AccelerationListener() : EventListener(Kind::Acceleration) {}
    static std::shared_ptr<AccelerationListener> create() { return std::make_shared<AccelerationListener>(); }

    std::function<void(const Acceleration&)> onAcceleration;
};

// Delivers input to the listeners of one scene tree. One touch at a time: a second touch down
// while one is held is ignored.
class EventDispatcher {
public:
    void touchDown(Node* root, Vec2 location);
    void touchMove(Vec2 location);
    void touchUp(Vec2 location);
    void touchCancel();
    void keyDown(Node* root, int code);
    void keyUp(Node* root, int code);
    void acceleration(Node* root, const Acceleration& a);

    bool isTouchActive() const { return active_; }

    // Listeners of the tree under root, in the order they are asked (top-most first).
    static std::vector<std::shared_ptr<EventListener>> listenersInOrder(Node* root, EventListener::Kind kind);

private:
    bool active_ = false;
    Touch touch_;
    std::vector<std::weak_ptr<TouchListener>> claimed_;
};

}  // namespace lantern
