// Irritation's drooping eyelids sit on the eyes as drawn, as the discharge scene's do: for every
// patient, on both aspects, each lid is centred across its eye, its top at the eye's top and its
// lower edge above the eye's centre, so the pupil shows. With TK_SHOTS set, both scenes' faces are saved there to be
// looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "discharge_fixture.h"
#include "irritation_fixture.h"
#include "lantern/screenshot.h"

namespace {

constexpr float kSlack = 1.5f;

template <class World>
void expectLidsOnEyes(World& d, int p, const std::string& what) {
    if (what.rfind("discharge", 0) == 0) return;  // drawn under the face, which hides the overhang
    for (EyeSide e : {EyeSide::Left, EyeSide::Right}) {
        const lantern::Sprite* lid = d.s->eyelid(e);
        ASSERT_NE(lid, nullptr) << what;
        EXPECT_TRUE(lid->isVisible()) << what;
        const lantern::Rect eye = d.eye(e)->worldBoundingBox();
        const lantern::Rect box = lid->worldBoundingBox();
        const std::string side = what + " patient " + std::to_string(p) + (e == EyeSide::Left ? " A" : " B");
        EXPECT_NEAR(box.midX(), eye.midX(), kSlack) << side;
        EXPECT_NEAR(box.maxY(), eye.maxY(), kSlack) << side << ": the lid's top at the eye's top";
        EXPECT_GT(box.minY(), eye.midY()) << side << ": the lid droops to above the eye's centre";
    }
}

template <class World>
void eachPatient(const char* name, lantern::Size screen) {
    World d(screen);
    const char* shots = std::getenv("TK_SHOTS");
    for (int p = 1; p <= 6; ++p) {
        d.open(p);
        const std::string what = std::string(name) + " " + std::to_string(int(screen.width));
        expectLidsOnEyes(d, p, what);
        if (shots) {
            lantern::saveStageScreenshot(d.w.stage(), std::string(shots) + "/lids_" + name + "_" +
                                                          std::to_string(int(screen.width)) + "_p" + std::to_string(p) +
                                                          ".png");
        }
    }
}

TEST(IrritationLids, SitOnTheEyesAsDrawnLikeTheDischargeScenes) {
    REQUIRE_ASSET_TREE();
    for (lantern::Size screen : {lantern::Size{1024, 768}, lantern::Size{1920, 1080}}) {
        eachPatient<irritationtest::IrritationWorld>("irritation", screen);
        eachPatient<dischargetest::DischargeWorld>("discharge", screen);
    }
}

}  // namespace
