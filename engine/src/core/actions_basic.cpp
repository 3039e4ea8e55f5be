// The stock timed and instant actions on one node property.
#include <algorithm>
#include <cmath>

#include "lantern/actions.h"
#include "lantern/node.h"

namespace lantern {

namespace {

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Relative moves apply only their own change each step, so several of them (or a move and a
// jump) on one node add up instead of fighting.
class MoveBy : public Action {
public:
    MoveBy(double d, Vec2 delta) : Action(d), delta_(delta) {}
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        start_ = prev_ = t->position();
    }
    void update(float p) override {
        if (!target_) return;
        // Whatever else moved the node since the last step shifts the start as well. With a delta
        // of 10 from 0, the node is at 5 when p is 0.5; if something then puts it at 8, start_
        // becomes 3 and the move ends at 13.
        start_ += target_->position() - prev_;
        prev_ = start_ + offset(p);
        target_->setPosition(prev_);
    }

protected:
    // The whole displacement from the start at progress p, not the change since the last step;
    // update() works out the rest. Subclasses override it to bend the path.
    virtual Vec2 offset(float p) const { return delta_ * p; }
    Vec2 delta_;
    Vec2 start_, prev_;
};

// Writes absolute positions between the start, read when the action starts, and the end, so
// changes made by other moves are overwritten at each step.
class MoveTo : public Action {
public:
    MoveTo(double d, Vec2 end) : Action(d), end_(end) {}
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        start_ = t->position();
    }
    void update(float p) override {
        if (!target_) return;
        // The end is assigned directly at p == 1, because start + (end - start) in float can miss
        // it by a rounding error.
        target_->setPosition(p == 1 ? end_ : Vec2{lerp(start_.x, end_.x, p), lerp(start_.y, end_.y, p)});
    }

private:
    Vec2 start_, end_;
};

class JumpBy : public MoveBy {
public:
    JumpBy(double d, Vec2 delta, float height, int jumps)
        : MoveBy(d, delta), height_(height), jumps_(std::max(jumps, 0)) {}

protected:
    Vec2 offset(float p) const override {
        // frac is the progress within the current jump, and 4 * frac * (1 - frac) is a parabola
        // that is 0 at both ends and 1 in the middle. With 2 jumps, p = 0.25 gives frac 0.5 and
        // the full height; p = 1 gives fmod(2, 1) = 0, so the node lands exactly on the line.
        float frac = std::fmod(p * static_cast<float>(jumps_), 1.0f);
        float hop = height_ * 4 * frac * (1 - frac);
        return {delta_.x * p, delta_.y * p + hop};
    }
    float height_;
    int jumps_;
};

class JumpTo : public JumpBy {
public:
    JumpTo(double d, Vec2 end, float height, int jumps) : JumpBy(d, {}, height, jumps), end_(end) {}
    void startWithTarget(Node* t) override {
        JumpBy::startWithTarget(t);
        // The distance is known only once there is a target, so the constructor passes an empty
        // delta. It is worked out anew at each start: repeated from its own end point, the jump
        // hops in place.
        delta_ = end_ - t->position();
    }

private:
    Vec2 end_;
};

class ScaleTo : public Action {
public:
    ScaleTo(double d, float sx, float sy, bool relative) : Action(d), endX_(sx), endY_(sy), relative_(relative) {}
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        startX_ = t->scaleX();
        startY_ = t->scaleY();
        // A relative scale is a factor on the scale found at the start: 2 with a factor of 1.5
        // ends at 3. Starting the same action again compounds it, to 4.5.
        toX_ = relative_ ? startX_ * endX_ : endX_;
        toY_ = relative_ ? startY_ * endY_ : endY_;
    }
    void update(float p) override {
        if (target_) target_->setScale(lerp(startX_, toX_, p), lerp(startY_, toY_, p));
    }

private:
    float endX_, endY_;
    bool relative_;
    float startX_ = 1, startY_ = 1, toX_ = 1, toY_ = 1;
};

class RotateTo : public Action {
public:
    RotateTo(double d, float degrees, bool relative) : Action(d), value_(degrees), relative_(relative) {}
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        start_ = t->rotation();
        if (relative_) {
            // A relative turn is taken as given, so 720 makes two full turns.
            diff_ = value_;
        } else {
            // Takes the shorter way round. From 350 to 10 the difference is -340, which becomes
            // +20, so the node turns forward and the last value set is 370 rather than 10.
            diff_ = std::fmod(value_ - start_, 360.0f);
            if (diff_ > 180) diff_ -= 360;
            if (diff_ < -180) diff_ += 360;
        }
    }
    void update(float p) override {
        if (target_) target_->setRotation(start_ + diff_ * p);
    }

private:
    float value_;
    bool relative_;
    float start_ = 0, diff_ = 0;
};

class FadeTo : public Action {
public:
    FadeTo(double d, uint8_t to) : Action(d), to_(to) {}
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        from_ = t->opacity();
    }
    void update(float p) override {
        if (!target_) return;
        // An easing curve that overshoots can pass p outside 0..1, so the value is clamped before
        // it is narrowed to a byte.
        float v = std::clamp(lerp(from_, to_, p), 0.0f, 255.0f);
        target_->setOpacity(static_cast<uint8_t>(std::lround(v)));
    }

private:
    float to_;
    float from_ = 255;
};

class TintTo : public Action {
public:
    TintTo(double d, int r, int g, int b, bool relative) : Action(d), v_{r, g, b}, relative_(relative) {}
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        Color3B c = t->color();
        from_[0] = c.r;
        from_[1] = c.g;
        from_[2] = c.b;
        for (int i = 0; i < 3; ++i) to_[i] = relative_ ? from_[i] + v_[i] : v_[i];
    }
    void update(float p) override {
        if (!target_) return;
        uint8_t ch[3];
        for (int i = 0; i < 3; ++i)
            ch[i] =
                static_cast<uint8_t>(std::lround(std::clamp(lerp(float(from_[i]), float(to_[i]), p), 0.0f, 255.0f)));
        target_->setColor({ch[0], ch[1], ch[2]});
    }

private:
    int v_[3];
    bool relative_;
    int from_[3] = {255, 255, 255};
    int to_[3] = {255, 255, 255};
};

class Tween : public Action {
public:
    Tween(double d, std::function<void(Node*, float)> fn) : Action(d), fn_(std::move(fn)) {}
    void update(float p) override {
        // Progress is handed on as it comes, so under an overshooting ease fn_ can see values
        // below 0 or above 1.
        if (target_ && fn_) fn_(target_, p);
    }

private:
    std::function<void(Node*, float)> fn_;
};

// Zero duration: fires on its first step and hands all of that step's time on.
class Instant : public Action {
public:
    explicit Instant(std::function<void(Node*)> fn) : Action(0), fn_(std::move(fn)) {}
    void update(float p) override {
        // The shared step() calls update(1) for a zero duration. An ease around it passes curve(1)
        // instead, so a curve that ends below 1 would keep the function from firing.
        if (p >= 1 && target_ && fn_) fn_(target_);
    }

private:
    std::function<void(Node*)> fn_;
};

}  // namespace

ActionPtr moveTo(float d, Vec2 p) { return std::make_shared<MoveTo>(d, p); }
ActionPtr moveBy(float d, Vec2 delta) { return std::make_shared<MoveBy>(d, delta); }
ActionPtr jumpTo(float d, Vec2 p, float h, int jumps) { return std::make_shared<JumpTo>(d, p, h, jumps); }
ActionPtr jumpBy(float d, Vec2 delta, float h, int jumps) { return std::make_shared<JumpBy>(d, delta, h, jumps); }
ActionPtr scaleTo(float d, float s) { return std::make_shared<ScaleTo>(d, s, s, false); }
ActionPtr scaleTo(float d, float sx, float sy) { return std::make_shared<ScaleTo>(d, sx, sy, false); }
ActionPtr scaleBy(float d, float f) { return std::make_shared<ScaleTo>(d, f, f, true); }
ActionPtr scaleBy(float d, float fx, float fy) { return std::make_shared<ScaleTo>(d, fx, fy, true); }
ActionPtr rotateTo(float d, float deg) { return std::make_shared<RotateTo>(d, deg, false); }
ActionPtr rotateBy(float d, float deg) { return std::make_shared<RotateTo>(d, deg, true); }
ActionPtr fadeIn(float d) { return std::make_shared<FadeTo>(d, 255); }
ActionPtr fadeOut(float d) { return std::make_shared<FadeTo>(d, 0); }
ActionPtr fadeTo(float d, uint8_t o) { return std::make_shared<FadeTo>(d, o); }
ActionPtr tintTo(float d, Color3B c) { return std::make_shared<TintTo>(d, c.r, c.g, c.b, false); }
ActionPtr tintBy(float d, int dr, int dg, int db) { return std::make_shared<TintTo>(d, dr, dg, db, true); }
// A plain Action is enough here: the shared step() counts the time and returns the overshoot.
ActionPtr delay(float d) { return std::make_shared<Action>(d); }
ActionPtr tween(float d, std::function<void(Node*, float)> fn) { return std::make_shared<Tween>(d, std::move(fn)); }

ActionPtr show() {
    return std::make_shared<Instant>([](Node* n) { n->setVisible(true); });
}
ActionPtr hide() {
    return std::make_shared<Instant>([](Node* n) { n->setVisible(false); });
}
ActionPtr place(Vec2 p) {
    return std::make_shared<Instant>([p](Node* n) { n->setPosition(p); });
}
ActionPtr callFunc(std::function<void()> fn) {
    return std::make_shared<Instant>([fn = std::move(fn)](Node*) {
        // The wrapping lambda is never empty itself, so Instant's own check cannot catch an empty
        // fn.
        if (fn) fn();
    });
}
ActionPtr callFuncN(std::function<void(Node*)> fn) { return std::make_shared<Instant>(std::move(fn)); }
ActionPtr removeSelf(bool cleanup) {
    return std::make_shared<Instant>([cleanup](Node* n) { n->removeFromParent(cleanup); });
}

// Tags the given object and returns it, so the call can be nested inside sequence() or spawn(); a
// null passes through and is dropped there.
ActionPtr tagged(int tag, ActionPtr action) {
    if (action) action->setTag(tag);
    return action;
}

}  // namespace lantern
