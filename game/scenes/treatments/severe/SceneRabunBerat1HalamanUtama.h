// The severe short-sight examination: five tools usable in any order (the torch's pupil check, the
// eye-muscle test, the acuity test, the lens fitting, the frame choice); a done test is grey,
// ticked and deaf, the frame tool always answers; the chosen frame is worn on the face. With every
// step done the result follows, found at creation or by the pupil tick.
#pragma once

#include <array>
#include <string>

#include "scenes/clinic/TreatmentFrame.h"
#include "scenes/treatments/shared/Torch.h"

class SceneRabunBerat1HalamanUtama : public TreatmentFrame {
public:
    // The five steps in panel order; a test's value is the destination code it writes, less 1.
    enum Step { kTorch, kEyeMuscle, kAcuity, kLens, kFrame, kSteps };
    static constexpr float kPressedScale = ToolPanel::kPressedScale;
    static constexpr float kClosingDelay = 0.75f;
    static constexpr float kResultWait = 0.5f;
    // Created complete: usable this long after showResult.
    static constexpr float kCompleteUnfreeze = 1.2f;
    // Found complete by the pupil tick: usable once the Replay button has slid in.
    static constexpr float kReplayArrives = 2.75f;

    SceneRabunBerat1HalamanUtama();
    static lantern::ScenePtr scene();
    std::string typeName() const override { return "SceneRabunBerat1HalamanUtama"; }

    void cleanScreen() override;
    void showResult() override;
    void cekPupil(float dt);

    const Torch& torch() const { return torch_; }
    lantern::Sprite* tool(Step s) const;
    lantern::Sprite* tick(Step s) const;
    // The frame on the face: hidden while none is chosen.
    lantern::Sprite* faceFrame() const { return faceFrame_; }
    bool pressed(Step s) const { return pressed_[size_t(s)]; }
    // Decided at creation: every marked step done and a frame worn.
    bool complete() const { return complete_; }

protected:
    void resetFlags() override;
    void build() override;
    void playOpening() override;
    void openingExtras() override;
    bool onTouchBegan(const lantern::Touch& touch) override;
    void onTouchMoved(const lantern::Touch& touch) override;
    void onTouchEnded(const lantern::Touch& touch) override;

private:
    bool allDone() const;
    bool inside(Step s, lantern::Vec2 at) const;
    void start(Step s);
    // Frozen; cleanScreen, 0.5 s, showResult, then the given steps.
    void finish(std::vector<lantern::ActionPtr> after);

    Torch torch_;
    std::array<int, kSteps> tools_{};
    std::array<int, kSteps> ticks_{};
    std::array<bool, kSteps> pressed_{};
    lantern::Sprite* faceFrame_ = nullptr;
    bool complete_ = false;
    bool finishing_ = false;
};
