// Scene transitions: how a replace hands over from the old scene to the new one, and the
// temporary scene that draws both while it runs.
#pragma once

#include <memory>
#include <string>

#include "lantern/color.h"
#include "lantern/scene.h"

namespace lantern {

struct Transition {
    enum class Style { None, Fade, MoveInLeft, MoveInRight, PageTurn };

    Style style = Style::None;
    float duration = 0;
    Color3B color = Color3B::black();
    bool backwards = false;
    // Keys pressed while it runs go to the new scene once it has taken over (else they are lost).
    bool keysToIncoming = false;

    static Transition none() { return {}; }
    Transition withKeysToIncoming() const {
        Transition t = *this;
        t.keysToIncoming = true;
        return t;
    }
    // The old scene fades out to the colour in the first half, the new one fades in after.
    static Transition fade(float d, Color3B c = Color3B::black()) { return {Style::Fade, d, c, false}; }
    // The new scene slides in over the old one from the left (or right) edge.
    static Transition moveInLeft(float d) { return {Style::MoveInLeft, d, Color3B::black(), false}; }
    static Transition moveInRight(float d) { return {Style::MoveInRight, d, Color3B::black(), false}; }
    // The new scene covers the old one like a turned page (backwards: the old one is lifted off).
    static Transition pageTurn(float d, bool backwards = false) {
        return {Style::PageTurn, d, Color3B::black(), backwards};
    }
};

// Runs in the stage while a transition lasts; both scenes are entered and updated meanwhile.
class TransitionScene : public Scene {
public:
    TransitionScene(Transition t, std::shared_ptr<Scene> outgoing, std::shared_ptr<Scene> incoming);

    // Advances by dt; true once the whole duration has passed.
    bool advance(double dt);
    double progress() const;  // 0..1
    const Transition& transition() const { return transition_; }
    Scene* outgoing() const { return out_.get(); }
    Scene* incoming() const { return in_.get(); }
    const std::shared_ptr<Scene>& outgoingPtr() const { return out_; }
    const std::shared_ptr<Scene>& incomingPtr() const { return in_; }

    void visit(const DrawContext& parent) override;
    std::string typeName() const override;

private:
    Transition transition_;
    std::shared_ptr<Scene> out_, in_;
    double elapsed_ = 0;
};

}  // namespace lantern
