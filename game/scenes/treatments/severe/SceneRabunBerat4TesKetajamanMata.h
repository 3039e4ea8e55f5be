// The acuity test of severe short sight: a test picture beside each of the patient's eyes (pupils
// turned toward the nose) and a slider under each, setting its picture's size. A picture let go
// in the narrow band turns its marker green; both green set the test's done mark and lead back
// to the examination two seconds later.
#pragma once

#include <string>

#include "scenes/treatments/severe/SevereSubTest.h"
#include "scenes/treatments/shared/Slider.h"

namespace lantern {
class Sprite;
}

class SceneRabunBerat4TesKetajamanMata : public SevereSubTest {
public:
    // This screen numbers its ways out the other way round from the other sub-tests.
    static constexpr SubTestCodes kCodes{.roster = 1, .mainScene = 0};
    static constexpr float kHalfTravel = 122.5f;  // either side of the bar's centre
    static constexpr int kStartLeftmost = -40;    // the knobs' random starts from the bar's centre
    static constexpr int kStartRightmost = 125;
    // Both ends refused; 0.15 of the bar's 245 points of travel, about 37 points, so a first
    // release in a window lands (it was 0.35 to 0.42, 17 points).
    static constexpr float kBandLow = 0.31f;
    static constexpr float kBandHigh = 0.46f;
    // This far outside the band a release gets the "almost" cue.
    static constexpr float kAlmostMargin = 0.06f;

    static constexpr bool inBand(float scale) { return scale > kBandLow && scale < kBandHigh; }
    static constexpr bool nearBand(float scale) {
        return !inBand(scale) && scale > kBandLow - kAlmostMargin && scale < kBandHigh + kAlmostMargin;
    }

    // One slider, the picture it sizes and the marker on that picture.
    struct Side {
        Slider slider;
        lantern::Sprite* picture = nullptr;
        lantern::Sprite* marker = nullptr;
        bool done = false;
    };

    SceneRabunBerat4TesKetajamanMata();
    static lantern::ScenePtr scene();
    std::string typeName() const override { return "SceneRabunBerat4TesKetajamanMata"; }

    const Side& left() const { return left_; }
    const Side& right() const { return right_; }

protected:
    // The hint points at the knob (object) still to be brought home.
    lantern::Node* hintTarget() override;
    void resetFlags() override;
    void build() override;
    bool onTouchBegan(const lantern::Touch& touch) override;
    void onTouchMoved(const lantern::Touch& touch) override;
    void onTouchEnded(const lantern::Touch& touch) override;
    // A touch taken away is no release: both knobs are let go, nothing accepted.
    void onTouchCancelled(const lantern::Touch& touch) override;

private:
    // The bar at design (x, 62) and its knob at a random start, in that child order.
    Slider addSlider(float barX);
    // The picture at its place, sized by its slider.
    lantern::Sprite* addPicture(const Slider& slider, float x, float y);
    // Green marker, the snap sound and a white sparkle on the marker.
    void accept(Side& side);

    Side left_, right_;
};
