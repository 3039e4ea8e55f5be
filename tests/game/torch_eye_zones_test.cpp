// The torch's eye zones stand on the eyes as drawn: in both torch examinations, for every
// patient, on both aspects and both art sets, light centred on an eye lights that eye alone and
// shines bright, and light on the cheek below it, where the art's old fixed zones reached, lights
// nothing; the zones end at the eye's lower lid.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/AppDelegate.h"
#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "lantern/sprite.h"
#include "scenes/treatments/lazyeye/ScenemataMalas1HalamanUtama.h"
#include "scenes/treatments/shared/Torch.h"
#include "scenes/treatments/squint/SceneJuling1HalamanUtama.h"
#include "treatment_test_support.h"

namespace {

// The cheek: the light's centre this far below the eye's, the square's top then 10 points below
// the zone. The old fixed zones (lower-left corner, x without the margin) reached it.
constexpr float kCheekBelow = 160;
constexpr lantern::Rect kOldZones[2] = {{460, 250, 100, 200}, {645, 250, 100, 200}};

struct Setting {
    lantern::Size screen;
    int capability;  // 1: the low device's half-size art
};

// One eye of the running examination lit, then its cheek, for every patient.
template <class Exam>
void expectTheLightOnTheEyesOnly(gametest::World& w, const std::string& name, const Setting& at) {
    for (int p = 1; p <= 6; ++p) {
        for (int eye : {0, 1}) {
            const std::string what = name + " patient " + std::to_string(p) + " eye " + "AB"[eye] + " screen " +
                                     std::to_string(int(at.screen.width)) + " low " + std::to_string(at.capability);
            treatmenttest::freshVisit(p);
            CustomVar::fromMenu = 1;
            w.stage().replaceScene(Exam::scene());
            ASSERT_TRUE(w.until(name, 1)) << what;
            w.seconds(0.6f);  // the tools risen
            auto* s = treatmenttest::mainLayerAs<Exam>(w);
            const lantern::Sprite* eyeSprite = eye == 0 ? s->eyeA() : s->eyeB();
            const lantern::Vec2 onEye = treatmenttest::fingerOnEye(eyeSprite);
            treatmenttest::holdAt(w, s->torchIcon(), onEye, 0.2f);
            EXPECT_EQ(s->torch().lightOnA(), eye == 0) << what;
            EXPECT_EQ(s->torch().lightOnB(), eye == 1) << what;
            EXPECT_EQ(s->torch().light()->opacity(), Torch::kLightOnEye) << what;

            const lantern::Vec2 onCheek = onEye - lantern::Vec2(0, kCheekBelow);
            const lantern::Rect old = kOldZones[eye];
            const lantern::Rect oldZone{GlobalVar::relativeSize.x + old.origin.x, old.origin.y, old.size.width,
                                        old.size.height};
            ASSERT_TRUE(Torch::lightSquare(onCheek).intersects(oldZone)) << what << ": the old zone lit the cheek";
            w.stage().touchMove(onCheek);
            w.seconds(0.2f);
            EXPECT_FALSE(s->torch().lightOnA()) << what;
            EXPECT_FALSE(s->torch().lightOnB()) << what;
            EXPECT_EQ(s->torch().light()->opacity(), Torch::kLightElsewhere) << what;
            treatmenttest::lift(w, onCheek);

            w.seconds(0.6f);  // the torch home again
            // The zone ends at the lower lid: light just below the drawn eye lights nothing,
            // light reaching just over the lid lights it.
            const lantern::Rect drawn = eyeSprite->worldBoundingBox();
            const lantern::Rect zone = s->torch().zoneOn(eyeSprite);
            EXPECT_NEAR(zone.minY(), drawn.minY(), 0.01f) << what;
            const lantern::Rect light = Torch::kLightFromTouch;
            const float x = drawn.midX() - light.midX();
            for (const auto& [top, lit] : {std::pair{drawn.minY() - 1, false}, std::pair{drawn.minY() + 2, true}}) {
                const lantern::Vec2 finger{x, top - light.maxY()};
                treatmenttest::holdAt(w, s->torchIcon(), finger, 0.2f);
                EXPECT_EQ(eye == 0 ? s->torch().lightOnA() : s->torch().lightOnB(), lit)
                    << what << " light's top " << top << " lower lid " << drawn.minY();
                treatmenttest::lift(w, finger);
                w.seconds(0.6f);
            }
        }
    }
}

TEST(TorchEyeZones, LightOnAnEyeLightsItLightOnTheCheekBelowDoesNot) {
    REQUIRE_ASSET_TREE();
    const Setting settings[] = {{{1024, 768}, 0}, {{1920, 1080}, 0}, {{1024, 768}, 1}, {{1920, 1080}, 1}};
    for (const Setting& at : settings) {
        gametest::World w(at.screen);
        w.host().capability = at.capability;
        AppDelegate app;
        ASSERT_TRUE(app.didFinishLaunching());
        ASSERT_TRUE(w.until("SceneBahasa", 10));  // the splash has loaded this device's packs
        expectTheLightOnTheEyesOnly<SceneJuling1HalamanUtama>(w, "SceneJuling1HalamanUtama", at);
        expectTheLightOnTheEyesOnly<ScenemataMalas1HalamanUtama>(w, "ScenemataMalas1HalamanUtama", at);
        w.stage().setContentScaleFactor(1);
    }
    treatmenttest::loadGamePacks();  // the full-size frames back, as the other tests expect
}

}  // namespace
