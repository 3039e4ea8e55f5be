// The severe short-sight examination: five tools usable in any order (the torch's pupil check, the
// eye-muscle test, the acuity test, the lens fitting, the frame choice); a done test is grey,
// ticked and deaf, the frame tool always answers; the chosen frame is worn on the face. With every
// step done the result follows, found at creation or by the pupil tick.
#pragma once

#include <string>
#include <vector>

#include "scenes/treatments/shared/Torch.h"
#include "scenes/treatments/shortsight/ShortSightExamination.h"

class SceneRabunBerat1HalamanUtama : public ShortSightExamination {
public:
    // The five steps in panel order; a test's value is the destination code it writes, less 1.
    enum Step { kTorch, kEyeMuscle, kAcuity, kLens, kFrame };
    static constexpr float kResultWait = 0.5f;
    // Created complete: usable this long after showResult.
    static constexpr float kCompleteUnfreeze = 1.2f;
    // Found complete by the pupil tick: usable once the Replay button has slid in.
    static constexpr float kReplayArrives = 2.75f;

    SceneRabunBerat1HalamanUtama();
    static lantern::ScenePtr scene();
    std::string typeName() const override { return "SceneRabunBerat1HalamanUtama"; }

    void showResult() override;
    void cekPupil(float dt);

    const Torch& torch() const { return torch_; }
    lantern::Sprite* tool(Step s) const { return toolOf(s); }
    lantern::Sprite* tick(Step s) const { return tickOf(s); }
    bool pressed(Step s) const { return isPressed(s); }

protected:
    void resetFlags() override;
    void build() override;
    void playOpening() override;
    void openingExtras() override;
    bool onTouchBegan(const lantern::Touch& touch) override;
    void onTouchMoved(const lantern::Touch& touch) override;
    void onTouchEnded(const lantern::Touch& touch) override;

private:
    // Frozen; cleanScreen, 0.5 s, showResult, then the given steps.
    void finish(std::vector<lantern::ActionPtr> after);

    Torch torch_;
    bool finishing_ = false;
};
