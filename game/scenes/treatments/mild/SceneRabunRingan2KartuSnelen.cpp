// The Snellen chart: the layout table, the cover's drag for each eye, the three chart rows and
// their questions, the answer's jump and voice, and the end of each eye.
#include "scenes/treatments/mild/SceneRabunRingan2KartuSnelen.h"

#include <algorithm>

#include "audio/ZuvoAudio.h"
#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "core/ZuvoRes.h"
#include "lantern/actions.h"
#include "lantern/events.h"
#include "lantern/sprite.h"
#include "scenes/clinic/FrameSprites.h"
#include "scenes/treatments/shared/DoneCheer.h"

namespace {

using Chart = SceneRabunRingan2KartuSnelen;

constexpr const char* kCoverImage = "SceneRabunRingan2KartuSnelen/TutupMata.png";
constexpr const char* kArrowImage = "SceneRabunRingan2KartuSnelen/Helper1.png";
constexpr const char* kBoxImage = "SceneRabunRingan2KartuSnelen/KotakSnelen.png";

// x is shifted by the margin (cover, panel) or twice the margin (chart); y never.
constexpr lantern::Vec2 kCoverStart{635, 1054};
constexpr float kCoverDrop = 300;  // the opening lowers it to y 754
// The cover's paddle covers an eye: our art's disc is centred 0.73 of its height from the top.
constexpr float kCoverDiscFromTop = 0.73f;
constexpr lantern::Vec2 kFirstArrowOffset{130, -135};  // from the cover's centre
constexpr lantern::Vec2 kSecondArrowOffset{-20, -300};
// Each arrow points the way the cover goes: our arrow art points down; the second turns left.
constexpr float kFirstArrowTurn = 0;
constexpr float kSecondArrowTurn = 90;
constexpr lantern::Vec2 kToolPanel{506, -20};
constexpr lantern::Vec2 kBoxStart{1207, 277};
constexpr float kFirstChartSlide = -400;
constexpr float kSecondChartSlide = 500;
constexpr float kSlideSeconds = 0.5f;
constexpr float kQuestionDelay = 0.75f;

constexpr std::array<lantern::Vec2, Chart::kChartLetters> kLetterPlaces{{
    {741, 267},
    {862, 267},  // row 1
    {704, 161},
    {798, 161},
    {896, 161},  // row 2
    {676, 85},
    {763, 85},
    {853, 85},
    {939, 85},  // row 3
}};
constexpr lantern::Vec2 kBigLetter{799, 410};

struct ChartRow {
    int first, count;  // into the letter list
    float scale;       // shown at
    std::array<float, 4> pops;
    float voiceAfter, unfreezeAfter;
};
constexpr std::array<ChartRow, 3> kRows{{
    {0, 2, 0.6f, {0, 0.2f}, 0.7f, 1.65f},
    {2, 3, 0.45f, {0, 0.2f, 0.4f}, 1, 2},
    {5, 4, 0.3f, {0, 0.15f, 0.3f, 0.45f}, 1, 2},
}};
constexpr float kPopSeconds = 0.5f;
constexpr float kHideSeconds = 0.5f;
// Each question hides the row before it, letter by letter: waits by the row asked (and, for row
// 1, which hides row 3, by the eye).
constexpr std::array<float, 4> kHideRow3FirstEye{0.15f, 0.2f, 0.25f, 0.3f};
constexpr std::array<float, 4> kHideRow3SecondEye{0.15f, 0.25f, 0.35f, 0.45f};
constexpr std::array<float, 4> kHideEarlierRow{0.15f, 0.25f, 0.35f, 0.45f};

// The answer: the big letter grows, jumps twice while the voice names it again, and waits.
constexpr float kBigGrowSeconds = 0.5f;
constexpr float kJumpSeconds = 1;
constexpr float kJumpHeight = 50;
constexpr int kJumps = 2;
constexpr float kAfterJump = 1;

// The end of an eye.
constexpr float kShrinkWait = 0.05f;
constexpr float kShrinkSeconds = 0.15f;
constexpr float kSecondCoverWait = 1;
constexpr float kBoxLeaveWait = 0.5f;
constexpr float kLettersCrossWait = 0.5f;
constexpr float kFinalWait = 0.25f;
constexpr float kFinalBoxSlide = -600;
constexpr float kFinalCoverDrop = 700;

constexpr int kTintBlue[3] = {0, 150, 255};

float margin() { return GlobalVar::relativeSize.x; }
lantern::Vec2 chartPoint(lantern::Vec2 v) { return {2 * margin() + v.x, v.y}; }

// Where the chart rests for each eye. The first eye's place leaves it just inside the right edge
// of the visible screen; the second eye's mirrors it, just inside the left edge, on any aspect
// (a fixed place there would put our wider chart past the edge).
float firstEyeChartX() { return chartPoint(kBoxStart).x + kFirstChartSlide; }
float secondEyeChartX() { return GlobalVar::winSize.width - firstEyeChartX(); }

// A distinct random number from lo to hi for each entry, none equal to `avoid`.
template <size_t N>
std::array<int, N> drawDistinct(int lo, int hi, int avoid, size_t count) {
    std::array<int, N> out{};
    for (size_t i = 0; i < count; ++i) {
        bool clash = true;
        while (clash) {
            out[i] = GlobalVar::getRandom(lo, hi);
            clash = out[i] == avoid;
            for (size_t j = 0; j < i; ++j) clash = clash || out[i] == out[j];
        }
    }
    return out;
}

}  // namespace

SceneRabunRingan2KartuSnelen::SceneRabunRingan2KartuSnelen() : ExaminationCheck(steps::mild::kSnellenChart) {}

lantern::ScenePtr SceneRabunRingan2KartuSnelen::scene() { return makeScene<SceneRabunRingan2KartuSnelen>(); }

std::string SceneRabunRingan2KartuSnelen::letterImage(int letter) {
    return "SceneRabunRingan2KartuSnelen/Huruf" + std::to_string(letter) + ".png";
}

void SceneRabunRingan2KartuSnelen::resetFlags() {
    firstCoverPending_ = true;
    secondCoverPending_ = dragging_ = ready_ = false;
    target_ = 0;
    previousTarget_ = -1;
    row_ = 1;
    eye_ = 0;
    asked_ = {};
    marked_ = -1;
}

void SceneRabunRingan2KartuSnelen::build() {
    using namespace lantern;
    addBackdrop();
    addFigure();

    auto cover = spriteOrEmpty(kCoverImage);
    cover->setPosition(GlobalVar::design(kCoverStart.x, kCoverStart.y));
    const Vec2 centre{cover->contentSize().width / 2, cover->contentSize().height / 2};
    const auto blink = [] {
        return repeatForever(sequence({tintTo(1, {uint8_t(kTintBlue[0]), uint8_t(kTintBlue[1]), uint8_t(kTintBlue[2])}),
                                       tintTo(1, {255, 255, 255})}));
    };
    auto first = spriteOrEmpty(kArrowImage);
    first->setPosition(centre + kFirstArrowOffset);
    first->setRotation(kFirstArrowTurn);
    first->runAction(blink());
    auto second = spriteOrEmpty(kArrowImage);
    second->setPosition(centre + kSecondArrowOffset);
    second->setRotation(kSecondArrowTurn);
    second->setVisible(false);
    second->runAction(blink());
    firstArrow_ = cover->add(std::move(first));
    secondArrow_ = cover->add(std::move(second));
    cover_ = add(std::move(cover));

    addAt(spriteOrEmpty("PanelAlatBawah.png"), kToolPanel.x, kToolPanel.y);
    auto box = spriteOrEmpty(kBoxImage);
    box->setPosition(chartPoint(kBoxStart));
    box_ = add(std::move(box));
    for (size_t i = 0; i < letters_.size(); ++i) {
        auto letter = spriteOrEmpty(letterImage(1));
        letter->setPosition(chartPoint(kLetterPlaces[i]));
        letter->setScale(0);
        letters_[i] = add(std::move(letter));
    }
    auto big = spriteOrEmpty(letterImage(1));
    big->setPosition(chartPoint(kBigLetter));
    big->setScale(0);
    big_ = add(std::move(big));
    addHomeButton();
}

void SceneRabunRingan2KartuSnelen::playOpening() {
    frozen_ = true;
    standFigure();
    cover_->runAction(lantern::sequence(
        {lantern::moveBy(kSlideSeconds, {0, -kCoverDrop}), lantern::callFunc([this] { afterOpening(); })}));
}

// ---------------------------------------------------------------- touches

bool SceneRabunRingan2KartuSnelen::onTouchBegan(const lantern::Touch& touch) {
    if (frozen_) return false;
    const lantern::Vec2 at = convertToNodeSpace(touch.location);
    if (coverPending() && cover_->boundingBox().contains(at)) {
        dragging_ = true;
        ZuvoAudio::playEffect("sfx/pinset", false);
    }
    if (!ready_ || marked_ < 0) return true;
    // Only the letter marked for this question answers; the others are passed over in silence.
    lantern::Sprite* letter = letters_[size_t(marked_)];
    if (letter->scale() > 0 && letter->boundingBox().contains(at)) answer();
    return true;
}

void SceneRabunRingan2KartuSnelen::answer() {
    using namespace lantern;
    ZuvoAudio::playEffect("sfx/done_effect1", false);
    frozen_ = true;
    ready_ = false;
    ZuvoRes::initSprite(big_, letterImage(target_));
    big_->stopAllActions();
    big_->setScale(0);
    big_->runAction(sequence({easeBackOut(scaleTo(kBigGrowSeconds, 1)),
                              spawn({jumpBy(kJumpSeconds, {0, 0}, kJumpHeight, kJumps),
                                     callFunc([this] { sfxAlphabet(); }), callFunc([this] { notReady(); })}),
                              delay(kAfterJump), callFunc([this] { generateSoal(); })}));
}

void SceneRabunRingan2KartuSnelen::onTouchMoved(const lantern::Touch& touch) {
    if (!dragging_) return;
    const lantern::Vec2 at = convertToNodeSpace(touch.location);
    if (firstCoverPending_) {
        cover_->setPosition(cover_->position().x, std::min(at.y + kCoverLift, kCoverCeiling));
        if (cover_->position().y < kCoverPlacedBelow) {
            firstCoverPending_ = false;
            firstArrow_->setVisible(false);
            placeCover(coverOver(figure_.eyeB()), kFirstChartSlide);
        }
    } else if (secondCoverPending_) {
        cover_->setPosition(at.x, cover_->position().y);
        if (cover_->position().x < margin() + kSecondCoverLeftOf) {
            secondCoverPending_ = false;
            secondArrow_->setVisible(false);
            placeCover(coverOver(figure_.eyeA()), kSecondChartSlide);
        }
    }
}

lantern::Vec2 SceneRabunRingan2KartuSnelen::coverOver(const lantern::Sprite* eye) const {
    if (!eye) return cover_->position();
    const lantern::Vec2 at = convertToNodeSpace(eye->worldBoundingBox().center());
    const float discAbove = (0.5f - kCoverDiscFromTop) * cover_->contentSize().height * cover_->scale();
    return {at.x, at.y - discAbove};  // the disc is below the centre: the cover stands above the eye
}

void SceneRabunRingan2KartuSnelen::placeCover(lantern::Vec2 at, float chartSlide) {
    using namespace lantern;
    frozen_ = true;
    dragging_ = false;
    cover_->runAction(moveTo(kSlideSeconds, at));
    box_->runAction(sequence({moveBy(kSlideSeconds, {chartSlide, 0}), callFunc([this] { unfreeze(); })}));
    afterDelay(kQuestionDelay, [this] { generateSoal(); });
}

void SceneRabunRingan2KartuSnelen::onTouchEnded(const lantern::Touch&) {
    // A cover let go before it is placed stays where it is.
    dragging_ = false;
}

// ---------------------------------------------------------------- questions

void SceneRabunRingan2KartuSnelen::generateSoal() {
    using namespace lantern;
    if (++asked_[size_t(eye_)] > kQuestionsPerEye) {
        if (eye_ == 0) {
            endFirstEye();
        } else {
            endSecondEye();
        }
        return;
    }
    do {
        target_ = GlobalVar::getRandom(1, kLetters);
    } while (target_ == previousTarget_);
    previousTarget_ = target_;

    // Row 1 hides row 3, row 2 hides row 1, row 3 hides row 2.
    const ChartRow& before = kRows[size_t((row_ + 1) % 3)];
    const std::array<float, 4>& waits = row_ != 1   ? kHideEarlierRow
                                        : eye_ == 0 ? kHideRow3FirstEye
                                                    : kHideRow3SecondEye;
    switch (row_) {
        case 1: showSoal1(); break;
        case 2: showSoal2(); break;
        default: showSoal3(); break;
    }
    for (int i = 0; i < before.count; ++i) {
        letters_[size_t(before.first) + size_t(i)]->runAction(
            sequence({delay(waits[size_t(i)]), scaleTo(kHideSeconds, 0)}));
    }
    big_->runAction(scaleTo(kHideSeconds, 0));
    row_ = row_ % 3 + 1;
}

void SceneRabunRingan2KartuSnelen::showSoal1() {
    frozen_ = true;
    showRow(1);
}

void SceneRabunRingan2KartuSnelen::showSoal2() { showRow(2); }

void SceneRabunRingan2KartuSnelen::showSoal3() { showRow(3); }

void SceneRabunRingan2KartuSnelen::showRow(int rowNumber) {
    using namespace lantern;
    const ChartRow& row = kRows[size_t(rowNumber - 1)];
    const auto count = size_t(row.count);
    // The target and the distractors, and the slots that show them in that order.
    const auto distractors = drawDistinct<3>(1, kLetters, target_, count - 1);
    std::array<int, 4> slots{};
    if (rowNumber == 1) {
        slots[0] = GlobalVar::getRandom(0, 1);
        slots[1] = 1 - slots[0];
    } else {
        slots = drawDistinct<4>(row.first, row.first + row.count - 1, -1, count);
    }
    for (size_t i = 0; i < count; ++i) {
        lantern::Sprite* letter = letters_[size_t(slots[i])];
        ZuvoRes::initSprite(letter, letterImage(i == 0 ? target_ : distractors[i - 1]));
    }
    for (int i = 0; i < row.count; ++i) {
        lantern::Sprite* letter = letters_[size_t(row.first) + size_t(i)];
        letter->stopAllActions();
        letter->setScale(0);
        letter->runAction(sequence(
            {delay(row.pops[size_t(i)]), callFunc([this] { Pop(); }), easeBackOut(scaleTo(kPopSeconds, row.scale))}));
    }
    marked_ = slots[0];
    afterDelay(row.voiceAfter, [this] { sfxAlphabet(); });
    afterDelay(row.unfreezeAfter, [this] { unfreeze(); });
}

void SceneRabunRingan2KartuSnelen::sfxAlphabet() { ZuvoAudio::playVoice("sfx/huruf_" + std::to_string(target_)); }

// ---------------------------------------------------------------- the end of an eye

void SceneRabunRingan2KartuSnelen::shrinkLetters() {
    using namespace lantern;
    for (lantern::Sprite* letter : letters_)
        letter->runAction(sequence({delay(kShrinkWait), scaleTo(kShrinkSeconds, 0)}));
    big_->runAction(sequence({delay(kShrinkWait), scaleTo(kShrinkSeconds, 0)}));
}

void SceneRabunRingan2KartuSnelen::endFirstEye() {
    using namespace lantern;
    shrinkLetters();
    // Home works again, letters do not; the cover can be taken a second later.
    unfreeze();
    ready_ = false;
    afterDelay(kSecondCoverWait, [this] { secondReady(); });
    row_ = 1;
    eye_ = 1;
    secondArrow_->setVisible(true);
    // Off the left edge, to slide in by the second slide; the letters keep their places on it.
    const Vec2 secondStart{secondEyeChartX() - kSecondChartSlide, kBoxStart.y};
    box_->runAction(
        sequence({delay(kBoxLeaveWait), moveBy(kSlideSeconds, {kSecondChartSlide, 0}), place(secondStart)}));
    const Vec2 cross{secondEyeChartX() - firstEyeChartX(), 0};
    auto crossOver = [&](lantern::Sprite* s) {
        s->runAction(sequence(
            {delay(kLettersCrossWait), callFuncN([cross](Node* n) { n->setPosition(n->position() + cross); })}));
    };
    for (lantern::Sprite* letter : letters_) crossOver(letter);
    crossOver(big_);
}

void SceneRabunRingan2KartuSnelen::endSecondEye() {
    using namespace lantern;
    shrinkLetters();
    box_->runAction(sequence({delay(kFinalWait), moveBy(kSlideSeconds, {kFinalBoxSlide, 0})}));
    cover_->runAction(sequence({delay(kFinalWait), moveBy(kSlideSeconds, {0, kFinalCoverDrop})}));
    markStepDone();
    // Frozen since the last answer: Home does nothing until the closing.
    cheer::winThenClose(*this, p_, kClosingDelay, [this] { playClosing(); });
}
