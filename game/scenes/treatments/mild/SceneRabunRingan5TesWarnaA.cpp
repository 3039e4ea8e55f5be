// The colour plates: the plate's set-up, the ink trail along the finger, the checkpoints passed
// in order, the second stroke of 4, 5 and 9, and the wipe when a trace is left unfinished.
#include "scenes/treatments/mild/SceneRabunRingan5TesWarnaA.h"

#include <cmath>
#include <cstdio>

#include "audio/ZuvoAudio.h"
#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "core/ZuvoRes.h"
#include "lantern/actions.h"
#include "lantern/label.h"
#include "lantern/log.h"
#include "lantern/sprite.h"
#include "scenes/treatments/mild/ColourPlates.h"
#include "scenes/treatments/shared/DoneCheer.h"

namespace {

using colourplates::kCheckpoints;
using colourplates::kGuideLines;
using colourplates::kPlates;

constexpr const char* kBackdrop = "BackdropDaftarPasien.png";
constexpr const char* kPlatePanel = "PanelTestWarna.png";
constexpr const char* kQuestionPanel = "PanelPertanyaan.png";
constexpr const char* kDot = "dot.png";
constexpr lantern::Vec2 kQuestionPanelAt{496, 601};
constexpr lantern::Vec2 kCaptionAt{496, 581};
constexpr float kCaptionSize = 40;
constexpr float kCaptionRoom = 540;  // inside the question panel, clear of its rim
constexpr const char* kCaptionEnglish = "Draw the number shown in circle";
constexpr const char* kCaptionIndonesian = "Tulislah angka yang terlihat dalam lingkaran";
constexpr float kOverlayStartX = 502;

constexpr float kPlateScale = 0.9f;
constexpr float kPopSeconds = 0.5f;
constexpr float kInkInset = 25;  // the ink surface is the plate image less this each way
constexpr float kCheckpointScale = 2.5f;
// The names tell the two kinds of place apart: Raw ones are given to setPosition() as they are,
// the Design one goes through GlobalVar::design() first.
constexpr lantern::Vec2 kCheckpointStartRaw{200, 500};
constexpr lantern::Vec2 kCheckpointDoneRaw{100, 100};
constexpr lantern::Vec2 kCheckpointAsideDesign{100, 100};

// The brush: one dab a point of finger travel.
constexpr uint8_t kInkOpacity = 80;
constexpr float kInkScale = 1.25f;

constexpr uint8_t kPulseLow = 75, kPulseHigh = 200;
constexpr float kPulseStep = 1;

constexpr uint8_t kRevealOpacity = 150;
constexpr float kRevealSeconds = 0.5f;
constexpr float kRevealScale = 1.15f;

// Numbers count from 1: stem "KartuWarna" with 4 gives
// "SceneRabunRingan5TesWarnaA/KartuWarna4.png". Callers with an index from 0 add 1.
std::string plateImage(const char* stem, int n) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "SceneRabunRingan5TesWarnaA/%s%d.png", stem, n);
    return buf;
}

// A hidden sprite standing for a missing image keeps the scene's pointers whole.
std::shared_ptr<lantern::Sprite> spriteOrEmpty(const std::string& name) {
    auto s = ZuvoRes::createSprite(name);
    return s ? s : lantern::Sprite::create();
}

lantern::Color3B randomColour() {
    auto part = [] { return uint8_t(GlobalVar::getRandom(100, 255)); };
    const uint8_t r = part(), g = part(), b = part();
    return {r, g, b};
}

}  // namespace

SceneRabunRingan5TesWarnaA::SceneRabunRingan5TesWarnaA() : SubTestScene(Treatment::Mild, steps::mild::kColourTest) {}

lantern::ScenePtr SceneRabunRingan5TesWarnaA::scene() { return makeScene<SceneRabunRingan5TesWarnaA>(); }

void SceneRabunRingan5TesWarnaA::resetFlags() {
    drawing_ = secondPending_ = writing_ = false;
    progress_ = count_ = 0;
    destination_ = kToRoster;
    // This plate is never the first question: acakSoal(), called from build(), draws again until
    // it gets a different one.
    plate_ = previous_ = GlobalVar::getRandom(1, kPlates);
}

void SceneRabunRingan5TesWarnaA::build() {
    using namespace lantern;
    for (int i = 0; i < kGuideLines; ++i) {
        auto line = spriteOrEmpty(plateImage("Line", i + 1));
        line->setVisible(false);
        lines_[size_t(i)] = add(std::move(line), kGuideZ);
        pulse(lines_[size_t(i)]);
    }
    addAt(spriteOrEmpty(kBackdrop), 512, 384);
    auto panel = spriteOrEmpty(kPlatePanel);
    const float panelY = panel->contentSize().height / 2;
    addAt(std::move(panel), 512, panelY);
    plateSprite_ =
        addAt(spriteOrEmpty(plateImage("KartuWarna", plate_)), colourplates::kPlateAt.x, colourplates::kPlateAt.y);
    plateSprite_->setScale(kPlateScale);
    addAt(spriteOrEmpty(kQuestionPanel), kQuestionPanelAt.x, kQuestionPanelAt.y);
    auto caption =
        Label::create(GlobalVar::language == 0 ? kCaptionIndonesian : kCaptionEnglish, "fonts/Dimbo.ttf", kCaptionSize);
    if (caption) {
        const float wide = caption->contentSize().width;
        // A caption 675 wide, for example, is scaled to 540 / 675 = 0.8.
        if (wide > kCaptionRoom) caption->setScale(kCaptionRoom / wide);
        caption->setTextColor({0, 0, 0, 255});
        addAt(std::move(caption), kCaptionAt.x, kCaptionAt.y);
    }
    for (int i = 0; i < kPlates; ++i) {
        auto overlay = spriteOrEmpty(plateImage("SetWarna", i + 1));
        overlay->setVisible(false);
        overlay->setScale(kPlateScale);
        overlays_[size_t(i)] = addAt(std::move(overlay), kOverlayStartX, colourplates::kPlateAt.y);
    }
    for (int i = 0; i < kCheckpoints; ++i) {
        auto dot = ZuvoRes::createSprite(kDot);
        if (!dot) {
            dot = Sprite::create();
            // The checkpoints are tested by their bounding boxes, so a missing image still needs a
            // size: 16 x 16 at scale 2.5 gives a 40 x 40 target.
            dot->setContentSize({16, 16});
        }
        dot->setColor(Color3B::black());
        // Checkpoints stay invisible throughout; they only mark places the finger must pass.
        dot->setVisible(false);
        dot->setScale(kCheckpointScale);
        dot->setPosition(kCheckpointStartRaw);
        checkpoints_[size_t(i)] = add(std::move(dot));
    }
    // The brush is never added to the scene; it is only stamped onto the ink surface. Without its
    // image no ink appears, but the checkpoints still count.
    brush_ = ZuvoRes::createSprite(kDot);
    if (brush_) {
        brush_->setColor(Color3B::black());
        brush_->setOpacity(kInkOpacity);
        brush_->setScale(kInkScale);
    }
    // Must come after everything above, since it uses the plate, the guide lines, the overlays and
    // the checkpoints.
    acakSoal();
    addHomeButton();
}

void SceneRabunRingan5TesWarnaA::pulse(lantern::Sprite* line) {
    using namespace lantern;
    const Color3B a = randomColour(), b = randomColour();
    // A six-second loop that swings the opacity between 75 and 200 and shifts between two colours
    // drawn once for each line. It is started only in build(), so stopping a line's actions later
    // would end its pulse for good.
    line->runAction(repeatForever(
        sequence({fadeTo(kPulseStep, kPulseLow), fadeTo(kPulseStep, kPulseHigh), tintTo(kPulseStep, a),
                  fadeTo(kPulseStep, kPulseLow), fadeTo(kPulseStep, kPulseHigh), tintTo(kPulseStep, b)})));
}

void SceneRabunRingan5TesWarnaA::acakSoal() {
    using namespace lantern;
    if (ink_) ink_->removeFromParent();
    ink_ = nullptr;
    for (auto* line : lines_) line->setVisible(false);
    for (auto* overlay : overlays_) overlay->setVisible(false);
    progress_ = 0;
    // Redraws until the plate differs from the last one, which needs at least two plates to end.
    do {
        plate_ = GlobalVar::getRandom(1, kPlates);
    } while (plate_ == previous_);
    previous_ = plate_;
    plateSprite_->setFrame(plateImage("KartuWarna", plate_));
    plateSprite_->setScale(0);
    plateSprite_->runAction(easeBackOut(scaleTo(kPopSeconds, kPlateScale)));

    const Size plateSize = plateSprite_->contentSize();
    // Made anew for each plate, after setFrame(), so that it fits the new image. A plate of 425.5
    // x 400 gets a surface of 400 x 375.
    auto ink =
        RenderSurface::create({std::floor(plateSize.width - kInkInset), std::floor(plateSize.height - kInkInset)});
    ink->setPosition(plateSprite_->position());
    ink_ = add(std::move(ink), kInkZ);

    const auto& p = colourplates::plate(plate_);
    overlay(plate_)->setPosition(GlobalVar::design(p.overlayX, colourplates::kPlateAt.y));
    placeStroke(false);
    // placeStroke() has just set needed_ and the checkpoint places. Both are saved as the first
    // stroke's state, which cancelTrace() brings back even after the second stroke has begun.
    savedNeeded_ = needed_;
    secondPending_ = colourplates::hasSecondStroke(plate_);
    for (size_t i = 0; i < checkpoints_.size(); ++i) {
        homes_[i] = checkpoints_[i]->position();
        checkpoints_[i]->setVisible(false);
    }
}

void SceneRabunRingan5TesWarnaA::placeStroke(bool second) {
    using namespace lantern;
    const auto& p = colourplates::plate(plate_);
    const colourplates::Stroke& s = second ? p.second : p.first;
    // Named while they count, so a scene dump shows the stroke to trace.
    for (size_t i = 0; i < checkpoints_.size(); ++i) {
        // A stroke with three checkpoints moves and names the first three; the rest keep their
        // places and lose their names.
        const bool counts = i < s.checkpoints.size();
        if (counts) checkpoints_[i]->setPosition(GlobalVar::design(s.checkpoints[i].x, s.checkpoints[i].y));
        checkpoints_[i]->setName(counts ? "checkpoint" + std::to_string(i + 1) : std::string());
    }
    needed_ = int(s.checkpoints.size());
    // Zero means there is no line to hide. Hiding comes before showing, so a line named in both
    // roles ends up visible.
    if (s.hideLine > 0) guideLine(s.hideLine)->setVisible(false);
    Sprite* line = guideLine(s.line);
    line->setPosition(plateSprite_->position() + s.lineOffset);
    line->setScale(s.lineScale);
    line->setVisible(true);
    line->setOpacity(0);
    line->runAction(fadeIn(1));
}

bool SceneRabunRingan5TesWarnaA::onTouchBegan(const lantern::Touch& touch) {
    if (frozen_) return false;
    drawing_ = true;
    // The first move draws from here. Nothing is stamped on the touch itself, so a tap leaves no
    // ink.
    last_ = touch.location;
    return true;
}

void SceneRabunRingan5TesWarnaA::onTouchMoved(const lantern::Touch& touch) {
    using namespace lantern;
    if (!drawing_) return;
    writing_ = true;
    // Each move restarts the wait, so isNulisOff() runs only once the finger has been still for
    // kWritingSeconds.
    ink_->stopAllActions();
    ink_->runAction(sequence({delay(kWritingSeconds), callFunc([this] { isNulisOff(); })}));

    const Vec2 at = touch.location;
    stampInk(at, last_);
    last_ = at;
    passCheckpoints(at);
    if (progress_ == needed_ && !secondPending_) {
        plateDone();
        return;
    }
    // Both finished cases return before the boundary test below. Otherwise a finger outside the
    // overlay's box at that moment would cancel the trace and throw the plate back to its first
    // stroke.
    if (progress_ == needed_ && secondPending_) {
        secondStroke();
        return;
    }
    // The overlay is still invisible here, but its box is the limit of the drawing area, and
    // leaving it wipes the trace.
    if (!overlay(plate_)->boundingBox().contains(at)) cancelTrace();
}

void SceneRabunRingan5TesWarnaA::onTouchEnded(const lantern::Touch&) {
    // After a finished stroke drawing_ is already false, so lifting the finger then wipes nothing.
    if (drawing_) cancelTrace();
}

void SceneRabunRingan5TesWarnaA::stampInk(lantern::Vec2 current, lantern::Vec2 previous) {
    if (!brush_ || !ink_) return;
    // The surface's own points: the dabs land under the finger.
    const lantern::Vec2 c = ink_->convertToNodeSpace(current), p = ink_->convertToNodeSpace(previous);
    const float d = std::hypot(p.x - c.x, p.y - c.y);
    // A travel of 5 points gives 5 dabs, at 0, 0.2, 0.4, 0.6 and 0.8 of the way back from the new
    // point. The old point is left out, and a travel under one point gives no dab and so never
    // divides by zero.
    const int steps = int(d);
    for (int i = 0; i < steps; ++i) {
        const float k = float(i) / d;
        brush_->setPosition(c.x + (p.x - c.x) * k, c.y + (p.y - c.y) * k);
        ink_->stamp(*brush_);
    }
}

void SceneRabunRingan5TesWarnaA::passCheckpoints(lantern::Vec2 at) {
    // Only the stroke's own checkpoints: the others still stand where an earlier plate put them.
    for (int i = 1; i <= needed_; ++i) {
        // A checkpoint counts only when the one before it has been passed. Because progress_ grows
        // inside the loop, a point inside the boxes of checkpoints 2 and 3 passes both in one
        // call.
        if (progress_ == i - 1 && checkpoint(i)->boundingBox().contains(at)) progress_ = i;
    }
}

void SceneRabunRingan5TesWarnaA::plateDone() {
    using namespace lantern;
    ink_->clear();
    // The finger may still be down; this makes its further moves and its lift do nothing.
    drawing_ = false;
    progress_ = 0;
    Sprite* shown = overlay(plate_);
    shown->setVisible(true);
    shown->setOpacity(kRevealOpacity);
    // The number brightens from opacity 150 to full, swells to 1.15 and settles at the plate's
    // 0.9, half a second each.
    shown->runAction(sequence({fadeIn(kRevealSeconds), easeBackOut(scaleTo(kRevealSeconds, kRevealScale)),
                               scaleTo(kRevealSeconds, kPlateScale)}));
    ZuvoAudio::playVoice("sfx/angka_" + std::to_string(plate_));
    for (auto* c : checkpoints_) c->setPosition(kCheckpointDoneRaw);
    ++count_;
    ZuvoAudio::playEffect("sfx/done_effect1");
    if (count_ >= kPlatesToDo) {
        // The plate's number is still being said when the done sounds begin.
        const float numberLeft = ZuvoAudio::voiceSeconds("sfx/angka_" + std::to_string(plate_)) - kDoneSoundSeconds;
        afterDelay(kDoneSoundSeconds, [this, numberLeft] {
            cheer::winThenClose(
                *this, CustomVar::IdPelanggan, kClosingSeconds - kDoneSoundSeconds, [this] { playClosing(); },
                numberLeft);
        });
        // Runs at once, ahead of the delayed cheer above.
        markStepDone();
    } else {
        afterDelay(kNextPlateSeconds, [this] { acakSoal(); });
    }
}

void SceneRabunRingan5TesWarnaA::secondStroke() {
    // All are moved aside first and placeStroke() then brings back only those the second stroke
    // uses, so leftovers of the first stroke are out of the way.
    for (auto* c : checkpoints_) c->setPosition(GlobalVar::design(kCheckpointAsideDesign.x, kCheckpointAsideDesign.y));
    placeStroke(true);
    secondPending_ = false;
    // The second stroke needs a new touch: the finger that finished the first one draws no more.
    // The first stroke's ink is left in place.
    drawing_ = false;
    progress_ = 0;
}

// Wipes the plate back to its start, whichever stroke was being drawn: a slip in the second stroke
// of a two-stroke plate means tracing the first again.
void SceneRabunRingan5TesWarnaA::cancelTrace() {
    ink_->clear();
    drawing_ = false;
    progress_ = 0;
    for (size_t i = 0; i < checkpoints_.size(); ++i) checkpoints_[i]->setPosition(homes_[i]);
    const auto& p = colourplates::plate(plate_);
    if (colourplates::hasSecondStroke(plate_)) {
        // Back to the first stroke's guide line (plate 9 keeps its first line throughout).
        guideLine(p.first.line)->setVisible(true);
        guideLine(p.second.line)->setVisible(false);
        // Without this, finishing the first stroke again would count as finishing the whole plate.
        secondPending_ = true;
    }
    // The second stroke may have set a different number of checkpoints, so the first stroke's
    // count is restored.
    needed_ = savedNeeded_;
}

void SceneRabunRingan5TesWarnaA::kudos() { cheer::kudos(CustomVar::IdPelanggan); }

void SceneRabunRingan5TesWarnaA::sDone() { cheer::sDone(*this, CustomVar::IdPelanggan); }
