// The mild short-sight examination: five tools that only open their steps (chart, vision check,
// colour test, lens fitting, frame choice), in any order; a done step's tool is grey, ticked and
// deaf; the chosen frame is worn on the face; created with every step done it shows the result.
#pragma once

#include <array>
#include <string>

#include "scenes/clinic/TreatmentFrame.h"

class SceneRabunRingan1HalamanUtama : public TreatmentFrame {
public:
    // The five steps in panel order; the value is the destination code the tool writes, less 1.
    enum Step { kChart, kVision, kColour, kLens, kFrame, kSteps };
    static constexpr float kPressedScale = ToolPanel::kPressedScale;
    static constexpr float kClosingDelay = 0.75f;
    static constexpr float kCompleteDelay = 1;
    static constexpr float kCompleteUnfreeze = 1.2f;

    SceneRabunRingan1HalamanUtama();
    static lantern::ScenePtr scene();
    std::string typeName() const override { return "SceneRabunRingan1HalamanUtama"; }

    void cleanScreen() override;

    lantern::Sprite* tool(Step s) const;
    lantern::Sprite* tick(Step s) const;
    // The frame on the face: hidden while none is chosen.
    lantern::Sprite* faceFrame() const { return faceFrame_; }
    bool pressed(Step s) const { return pressed_[size_t(s)]; }
    // Decided at creation: every test done and a frame worn.
    bool complete() const { return complete_; }

protected:
    void resetFlags() override;
    void build() override;
    void playOpening() override;
    bool onTouchBegan(const lantern::Touch& touch) override;
    void onTouchMoved(const lantern::Touch& touch) override;
    void onTouchEnded(const lantern::Touch& touch) override;

private:
    bool inside(Step s, lantern::Vec2 at) const;
    void start(Step s);

    std::array<int, kSteps> tools_{};
    std::array<int, kSteps> ticks_{};
    std::array<bool, kSteps> pressed_{};
    lantern::Sprite* faceFrame_ = nullptr;
    bool complete_ = false;
};
