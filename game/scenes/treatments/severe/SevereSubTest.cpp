// The severe short-sight sub-tests' shared stage.
#include "scenes/treatments/severe/SevereSubTest.h"

#include "audio/ZuvoAudio.h"
#include "core/ZuvoRes.h"
#include "lantern/particles.h"
#include "lantern/sprite.h"
#include "scenes/treatments/shared/DoneCheer.h"
#include "scenes/treatments/shortsight/ExaminationFigure.h"

SevereSubTest::SevereSubTest(StepMark step, Pupils pupils, SubTestCodes codes)
    : SubTestScene(Treatment::Severe, step, kFadeSeconds, codes), pupils_(pupils) {}

// The patient number is settled first, because the figure is built from it.
void SevereSubTest::addStage() {
    addBackdrop();
    p_ = examination::patientOrFirst();
    examination::addFigure(figure_, *this, p_);
    // Only Centred moves the pupils here, both straight off the eye's centre with no sideways
    // shift; Inward keeps what addFigure gave.
    if (pupils_ == Pupils::Centred) {
        figure_.placePupils({0, examination::kPupilRise}, {0, examination::kPupilRise});
    }
    addAt(ZuvoRes::createSprite("PanelAlatBawah.png"), kToolPanelDesign.x, kToolPanelDesign.y);
    addOverlay();
}

lantern::Sprite* SevereSubTest::addTestFrame() {
    testFrame_ = addAt(ZuvoRes::createSprite("FrameOtotMata.png"), kTestFrameDesign.x, kTestFrameDesign.y);
    return testFrame_;
}

// The stand must come before afterOpening, whose override in the eye-muscle test measures the eyes
// to place its targets.
void SevereSubTest::playOpening() {
    frozen_ = true;
    examination::stand(figure_, p_);
    afterOpening();
}

void SevereSubTest::finishTest() {
    // Marked before the cheer, so the step already counts if the child leaves by Home during the
    // closing delay.
    markStepDone();
    cheer::winThenClose(*this, p_, kClosingDelay, [this] { playClosing(); });
}

void SevereSubTest::showSparkle(lantern::Vec2 at, const SparkleStyle& style) {
    ZuvoAudio::playEffect("sfx/done_effect1", false);
    auto sparkle = makeSparkle(style);
    // Position is set while the pointer is still owned here; addChild takes it over on the next
    // line.
    sparkle->setPosition(at);
    addChild(std::move(sparkle), kSparkleZ);
}

void SevereSubTest::sDone() { cheer::sDone(*this, p_); }

void SevereSubTest::kudos() { cheer::kudos(p_); }
