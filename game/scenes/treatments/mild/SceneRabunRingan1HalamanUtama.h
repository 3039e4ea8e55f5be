// The mild short-sight examination: five tools that only open their steps (chart, vision check,
// colour test, lens fitting, frame choice), in any order; a done step's tool is grey, ticked and
// deaf; the chosen frame is worn on the face; created with every step done it shows the result.
#pragma once

#include <string>

#include "scenes/treatments/shortsight/ShortSightExamination.h"

class SceneRabunRingan1HalamanUtama : public ShortSightExamination {
public:
    // The five steps in panel order; the value is the destination code the tool writes, less 1.
    enum Step { kChart, kVision, kColour, kLens, kFrame };
    static constexpr float kCompleteDelay = 1;
    static constexpr float kCompleteUnfreeze = 1.2f;

    SceneRabunRingan1HalamanUtama();
    static lantern::ScenePtr scene();
    std::string typeName() const override { return "SceneRabunRingan1HalamanUtama"; }

    lantern::Sprite* tool(Step s) const { return toolOf(s); }
    lantern::Sprite* tick(Step s) const { return tickOf(s); }
    bool pressed(Step s) const { return isPressed(s); }

protected:
    void resetFlags() override;
    void build() override;
    void playOpening() override;
    bool onTouchBegan(const lantern::Touch& touch) override;
    void onTouchMoved(const lantern::Touch& touch) override;
    void onTouchEnded(const lantern::Touch& touch) override;
    void start(int step) override;
};
