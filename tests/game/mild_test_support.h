// Helpers for the mild short-sight tests: a visit re-entered from a sub-test (no spoken line),
// touch phases with the frames between them, the letter or number the voice last named, and the
// worn frame of either short-sight examination.
#pragma once

#include <string>

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "lantern/node.h"
#include "lantern/sprite.h"
#include "scenes/treatments/shortsight/FaceFrame.h"
#include "treatment_test_support.h"

namespace mildtest {

// Patient p on a visit whose opening line was already spoken; the given marks set.
inline void visit(int patient, std::array<int, 5> done = {}, int frame = -1) {
    treatmenttest::freshVisit(patient);
    CustomVar::fromMenu = 1;
    CustomVar::ItemDone = done;
    CustomVar::indexFrame = frame;
}

inline lantern::Vec2 centreOf(const lantern::Node* n) { return n->worldBoundingBox().center(); }

inline void press(gametest::World& w, lantern::Vec2 at) {
    w.stage().touchDown(at);
    w.stage().frame(gametest::kFrame);
}
inline void slide(gametest::World& w, lantern::Vec2 to) {
    w.stage().touchMove(to);
    w.stage().frame(gametest::kFrame);
}
inline void release(gametest::World& w, lantern::Vec2 at) {
    w.stage().touchUp(at);
    w.stage().frame(gametest::kFrame);
}

// The number in the last voice line "sfx/voices_<lang>/<stem><n>" played, -1 if none.
inline int lastSpoken(const gametest::World& w, const std::string& stem) {
    auto played = w.effects();
    for (auto it = played.rbegin(); it != played.rend(); ++it) {
        const auto at = it->find("/" + stem);
        if (it->rfind("sfx/voices_", 0) == 0 && at != std::string::npos)
            return std::stoi(it->substr(at + 1 + stem.size()));
    }
    return -1;
}

// The examination Hub wears the chosen frame by the frame table: in place at once straight after
// the frame choice, sliding in from the left on any other creation; none for -1 or a number
// that is no frame.
template <class Hub>
void expectTheWornFrameSlidesInExceptAfterTheChoice(gametest::World& w) {
    struct Case {
        int frame;
        int fromFrameChoice;
        lantern::Vec2 design;
        float scale;
    };
    const Case cases[] = {{3, 0, {505, 350}, 0.85f},
                          {5, 0, {505, 330}, 1.25f},
                          {13, 1, {520, 355}, 0.85f},
                          {-1, 0, {}, 0},
                          {99, 0, {}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        visit(2, {}, c.frame);
        CustomVar::fromPilihFrame = c.fromFrameChoice;
        Hub* hub = treatmenttest::start<Hub>(w);
        lantern::Sprite* worn = hub->faceFrame();
        if (c.scale == 0) {
            EXPECT_FALSE(worn->isVisible());
            continue;
        }
        ASSERT_TRUE(worn->isVisible());
        EXPECT_EQ(worn->imageName(), faceframe::imageOf(c.frame));
        EXPECT_FLOAT_EQ(worn->scale(), c.scale);
        const lantern::Vec2 at = GlobalVar::design(c.design.x, c.design.y);
        if (c.fromFrameChoice) {
            EXPECT_EQ(worn->position(), at) << "in place at once";
        } else {
            EXPECT_LT(worn->position().x, at.x - 700) << "coming from the left";
        }
        w.seconds(0.8f);
        EXPECT_EQ(worn->position(), at);
        EXPECT_EQ(CustomVar::fromPilihFrame, 0);
    }
}

// A press on the examination's tool for step s, slid off (shown released) and back (pressed
// again), then lifted outside: nothing starts.
template <class Hub>
void expectAToolSlidOffAndLiftedOutsideDoesNotStart(gametest::World& w, Hub* hub, typename Hub::Step s) {
    const lantern::Vec2 on = centreOf(hub->tool(s));
    press(w, on);
    EXPECT_TRUE(hub->pressed(s));
    EXPECT_FLOAT_EQ(hub->tool(s)->scale(), Hub::kPressedScale);
    slide(w, on + lantern::Vec2{0, 200});
    EXPECT_FLOAT_EQ(hub->tool(s)->scale(), 1) << "released visually";
    slide(w, on);
    EXPECT_FLOAT_EQ(hub->tool(s)->scale(), Hub::kPressedScale);
    release(w, on + lantern::Vec2{0, 200});
    EXPECT_FALSE(hub->pressed(s));
    EXPECT_FLOAT_EQ(hub->tool(s)->scale(), 1);
    EXPECT_EQ(hub->destination(), 0);
    const std::string name = hub->typeName();
    w.seconds(1);
    EXPECT_EQ(w.sceneName(), name);
}

}  // namespace mildtest
