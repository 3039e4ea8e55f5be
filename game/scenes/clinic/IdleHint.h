// The hint for a child who cannot read and is stuck: after kIdleSeconds without a touch, a key or
// a tilt while the screen takes input, the next thing to do bounces under a pointing hand and its
// line is said in the current language. Again every kAgainSeconds while nothing happens. One node
// above the screen's content watches the input without taking it; the screen's row of the hint
// table (HintTable.h) and the screen's own answers say what to point at and what to say.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "lantern/node.h"

namespace lantern {
class Sprite;
}

class IdleHint : public lantern::Node {
public:
    static constexpr float kIdleSeconds = 6;
    static constexpr float kAgainSeconds = 10;
    static constexpr const char* kHandImage = "HintHand.png";
    static constexpr int kZ = 1000;  // above every layer of a screen
    static constexpr int kPulseTag = 0x48;
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseStepSeconds = 0.25f;
    static constexpr int kPulses = 3;
    static constexpr float kHandBob = 18;

    struct Setup {
        std::function<bool()> waiting;           // the screen takes input now (not frozen)
        std::function<lantern::Node*()> target;  // what to point at; null: nothing
        std::function<std::string()> voice;      // the line to say; empty: none
    };

    // A hint added to `screen` above its content. Both null-safe: a hint with nothing to point at
    // and nothing to say does nothing.
    static IdleHint* attach(lantern::Node& screen, Setup setup);

    explicit IdleHint(Setup setup);
    std::string typeName() const override { return "IdleHint"; }

    // What the last hint pointed at (null: nothing), and how many hints have been given.
    lantern::Node* pointedAt() const { return pointed_.lock().get(); }
    int given() const { return given_; }
    lantern::Sprite* hand() const { return hand_; }
    float idleSeconds() const { return idle_; }

    // The first shown node under root showing `image`, in drawing order; null if none.
    static lantern::Node* firstShown(lantern::Node& root, const std::string& image);

    void onEnter() override;

private:
    void tick(float dt);
    void give();
    // Any input: the hint stops (its bounce undone) and the wait starts over.
    void noteInput();
    void stopPointing();

    Setup setup_;
    float idle_ = 0;
    float wait_ = kIdleSeconds;
    bool touchHeld_ = false;
    int given_ = 0;
    bool built_ = false;
    std::weak_ptr<lantern::Node> pointed_;
    float pointedScaleX_ = 1, pointedScaleY_ = 1;
    lantern::Sprite* hand_ = nullptr;
};
