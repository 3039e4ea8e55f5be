// The goodbye: a white screen with the waving "Bye" animation and a farewell line, then the
// application closes itself 2 s after the scene is shown, whatever the player does.
#pragma once

#include "core/SceneBase.h"

namespace lantern {
class SkeletonAnimation;
}

class SceneBye : public SceneBase {
public:
    static constexpr float kSoundDelay = 0.3f;
    static constexpr float kCloseDelay = 2.0f;
    static constexpr float kAnimationScale = 0.9f;
    static constexpr const char* kAnimationName = "Bye";

    static lantern::ScenePtr scene();
    std::string typeName() const override { return "SceneBye"; }

    lantern::SkeletonAnimation* animation() const { return animation_; }

protected:
    void build() override;
    void playOpening() override;
    // Clears the frozen flag and asks the host to close the application.
    void afterOpening() override;
    // Only the farewell line: nothing leaves this scene but the application itself.
    void playClosing() override;
    void afterClosing() override;
    // Keys do nothing, the back key included.
    void onKeyPressed(int) override {}

private:
    lantern::SkeletonAnimation* animation_ = nullptr;
};
