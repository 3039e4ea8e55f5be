// The vision checks: the two question sets, the layout, the question cycle with its pops, the
// highlight under the finger, the judging on lift, the right answer's show and the ending.
#include "scenes/treatments/mild/SceneRabunRingan3PeriksaVisual.h"

#include <algorithm>

#include "audio/ZuvoAudio.h"
#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "core/ZuvoRes.h"
#include "lantern/actions.h"
#include "lantern/events.h"
#include "lantern/label.h"
#include "lantern/particles.h"
#include "lantern/sprite.h"
#include "scenes/clinic/FrameSprites.h"
#include "scenes/treatments/shared/DoneCheer.h"

namespace {

using Visual = SceneRabunRingan3PeriksaVisual;

constexpr lantern::Vec2 kQuestionPanel{1500, 614};  // x shifted by the margin
constexpr lantern::Vec2 kToolPanel{506, -20};
constexpr lantern::Size kCaptionBox{500, 52};
constexpr float kPanelRoom = 580;  // inside the question panel's border
constexpr float kCaptionSize = 40;
// The question panel and caption are built this far right of where they rest: the panel's 1500 -
// 1024 gives 476 before the margin. finish() adds the same distance back.
constexpr float kPanelsSlide = 1024;
constexpr float kPanelsSeconds = 1;
constexpr float kSideSeconds = 0.5f;
constexpr float kSideLeave = 300;
// Shorter than the one second the panels take to slide in, so the first question starts popping up
// while they are still settling.
constexpr float kFirstQuestion = 0.75f;
constexpr float kPictureRise = 400;
constexpr float kPictureSeconds = 0.5f;
// The waits before each choice pops. The last one starts at 0.45 s and takes 0.5 s, so a question
// opens for touches 0.95 s after it is set.
constexpr std::array<float, Visual::kChoices> kPops{0.15f, 0.3f, 0.45f};
constexpr float kPopSeconds = 0.5f;
// 1500 degrees is four full turns and 60 degrees more, which is why a spun choice has to be set
// upright afterwards.
constexpr float kSpin = 1500;
constexpr float kSpinSeconds = 1;
constexpr float kGrowTo = 1.25f;
constexpr float kGrowSeconds = 0.25f;
constexpr float kShowWait = 0.75f;
constexpr float kNextWait = 1;
constexpr float kClosingDelay = 1;
constexpr int kSparkleZ = 0;           // above everything added before it
constexpr float kScreenEdgeRoom = 10;  // between the resting column and the screen's right edge

constexpr SparkleStyle kSilhouetteSparkle{0.35f, 300, {0.5f, 0.5f, 0.5f, 0.5f}, {2.2f, 2.2f, 2.2f, 0.5f}};
constexpr SparkleStyle kFingerSparkle{0.5f, 200, {0.5f, 0.5f, 0.5f, 0.5f}, {2.2f, 2.2f, 2.2f, 0.5f}};

lantern::Vec2 atMargin(lantern::Vec2 v) { return GlobalVar::design(v.x, v.y); }
lantern::Vec2 atTwiceMargin(lantern::Vec2 v) { return {2 * GlobalVar::relativeSize.x + v.x, v.y}; }

// Scale to 0 while spinning, then upright again.
lantern::ActionPtr vanish(float seconds) {
    using namespace lantern;
    // The two actions run side by side, so this lasts as long as the longer one: the spin's 1 s
    // against a shrink of 0.5 s or 0.75 s. A set's hideSeconds therefore changes how fast a choice
    // shrinks, not when the next step starts.
    return sequence(
        {spawn({scaleTo(seconds, 0), rotateBy(kSpinSeconds, kSpin)}), callFuncN([](Node* n) { n->setRotation(0); })});
}

}  // namespace

// The choice places run from the bottom up here and from the top down in the finger count, and the
// pops follow that order.
const VisionQuestionSet SceneRabunRingan3PeriksaVisual::kSilhouettes{
    .name = "SceneRabunRingan3PeriksaVisualA",
    .questionImage = "SceneRabunRingan3PeriksaVisualA/TanganMode",
    .choiceImage = "SceneRabunRingan3PeriksaVisualA/SilhoutteMode",
    .pictures = 6,
    .captionEnglish = "Could you find the correct silhouette?",
    .captionIndonesian = "Manakah bayangan yang tepat?",
    .captionBoxed = true,
    .caption = {1497, 593},
    .sidePanel = {1232, 269},
    .sidePanelSlide = -300,
    .choices = {{{947, 115}, {945, 263}, {955, 422}}},
    .choiceZ = 1,
    .questionPanelOverChoices = false,
    .picture = {170, -233},
    .speaksNumber = false,
    .hideSeconds = 0.5f,
    .sparkle = kSilhouetteSparkle,
    .sparkleLifeVariance = true,
};

const VisionQuestionSet SceneRabunRingan3PeriksaVisual::kFingers{
    .name = "SceneRabunRingan3PeriksaVisualB",
    .questionImage = "SceneRabunRingan3PeriksaVisualB/TanganAngka",
    .choiceImage = "SceneRabunRingan3PeriksaVisualB/AngkaTangan",
    .pictures = 5,
    .captionEnglish = "How many finger do you see?",
    .captionIndonesian = "Berapakah jumlah jari yang kamu lihat?",
    .captionBoxed = false,
    .caption = {1500, 595},
    .sidePanel = {1132, 269},
    .sidePanelSlide = -200,
    .choices = {{{946, 420}, {946, 270}, {946, 120}}},
    .choiceZ = 0,
    .questionPanelOverChoices = true,
    .picture = {169, -245},
    .speaksNumber = true,
    .hideSeconds = 0.75f,
    .sparkle = kFingerSparkle,
    .sparkleLifeVariance = false,
};

// The set is held by reference, not copied, so it must outlive the scene; the two static sets do.
SceneRabunRingan3PeriksaVisual::SceneRabunRingan3PeriksaVisual(const VisionQuestionSet& set)
    : ExaminationCheck(steps::mild::kVisionCheck), set_(set) {}

lantern::ScenePtr SceneRabunRingan3PeriksaVisual::sceneA() { return makeScene<Visual>(kSilhouettes); }
lantern::ScenePtr SceneRabunRingan3PeriksaVisual::sceneB() { return makeScene<Visual>(kFingers); }

std::string SceneRabunRingan3PeriksaVisual::questionImage(int k) const {
    return set_.questionImage + std::to_string(k + 1) + ".png";
}
std::string SceneRabunRingan3PeriksaVisual::choiceImage(int k) const {
    return set_.choiceImage + std::to_string(k + 1) + ".png";
}

// The tag is written by GenerateSoal(), so the result means something only once a question has
// been set.
int SceneRabunRingan3PeriksaVisual::shows(int c) const { return choices_[size_t(c)]->tag(); }

void SceneRabunRingan3PeriksaVisual::resetFlags() {
    ready_ = touching_ = false;
    touchPoint_ = {};
    answer_ = 0;
    // No picture has index -1, so the first question may draw any of them.
    previousAnswer_ = -1;
    count_ = 0;
}

void SceneRabunRingan3PeriksaVisual::build() {
    addBackdrop();
    addFigure();
    const auto addQuestionPanel = [this] {
        auto panel = spriteOrEmpty("PanelPertanyaan.png");
        panel->setPosition(atMargin(kQuestionPanel));
        questionPanel_ = add(std::move(panel));
    };
    if (!set_.questionPanelOverChoices) addQuestionPanel();
    auto side = spriteOrEmpty("PanelSamping.png");
    side->setPosition(atTwiceMargin(set_.sidePanel));
    sidePanel_ = add(std::move(side));
    for (size_t i = 0; i < choices_.size(); ++i) {
        auto c = spriteOrEmpty(choiceImage(0));
        c->setPosition(atTwiceMargin(set_.choices[i]));
        c->setScale(0);
        choices_[i] = add(std::move(c), set_.choiceZ);
    }
    if (set_.questionPanelOverChoices) addQuestionPanel();
    // Runs once the side panel and choices exist and before playOpening() moves anything, because
    // it reckons from their starting places.
    fitColumnOnScreen();
    addAt(spriteOrEmpty("PanelAlatBawah.png"), kToolPanel.x, kToolPanel.y);
    auto picture = spriteOrEmpty(questionImage(0));
    picture->setPosition(set_.picture);
    picture_ = add(std::move(picture));
    const char* text = GlobalVar::language == 0 ? set_.captionIndonesian : set_.captionEnglish;
    auto caption = lantern::Label::create(text, "fonts/Dimbo.ttf", kCaptionSize);
    // Our font runs wider than the box: one line, shrunk to the box (or the panel) where it must.
    const float wide = caption->contentSize().width;
    const float room = set_.captionBoxed ? kCaptionBox.width : kPanelRoom;
    // A caption 625 wide in the 500 box, for example, is scaled to 0.8; a narrower one keeps its
    // full size.
    if (wide > room) caption->setScale(room / wide);
    caption->setTextColor({0, 0, 0, 255});
    caption->setPosition(atMargin(set_.caption));
    caption_ = add(std::move(caption));
    addHomeButton();
}

void SceneRabunRingan3PeriksaVisual::fitColumnOnScreen() {
    // The table's places suit the original art; ours is wider. Where the side panel, once slid
    // in, or a choice at full size would pass the right edge of the visible screen, the column
    // moves left as one, keeping its order and the slides.
    float right = sidePanel_->boundingBox().maxX() + set_.sidePanelSlide;
    // The choices stand at scale 0 here, so their present boxes would have no width; the full-size
    // box is asked for instead.
    for (const lantern::Sprite* c : choices_) right = std::max(right, c->boundingBoxAtScale(1, 1).maxX());
    // With the rightmost edge at 1180 on a screen 1136 wide, this gives 1180 + 10 - 1136 = 54, and
    // the whole column moves 54 to the left.
    const float over = right + kScreenEdgeRoom - GlobalVar::winSize.width;
    if (over <= 0) return;
    const lantern::Vec2 left{-over, 0};
    sidePanel_->setPosition(sidePanel_->position() + left);
    for (lantern::Sprite* c : choices_) c->setPosition(c->position() + left);
}

void SceneRabunRingan3PeriksaVisual::playOpening() {
    using namespace lantern;
    frozen_ = true;
    standFigure();
    sidePanel_->runAction(moveBy(kSideSeconds, {set_.sidePanelSlide, 0}));
    questionPanel_->runAction(easeBackOut(moveBy(kPanelsSeconds, {-kPanelsSlide, 0})));
    caption_->runAction(easeBackOut(moveBy(kPanelsSeconds, {-kPanelsSlide, 0})));
    afterDelay(kFirstQuestion, [this] {
        // The finger count clears the frozen flag first; the question sets it again at once.
        if (set_.speaksNumber) afterOpening();
        GenerateSoal();
    });
    scheduleUpdate();
}

// Sets one question, or ends the check once enough answers are right. judge() calls it again as
// the last step of the chosen choice's show, so the cycle drives itself.
void SceneRabunRingan3PeriksaVisual::GenerateSoal() {
    using namespace lantern;
    if (count_ >= kRightAnswers) {
        finish();
        return;
    }
    frozen_ = true;
    // Stopping a choice in mid-vanish would skip the step that sets it upright, so the rotation is
    // cleared here as well.
    for (lantern::Sprite* c : choices_) {
        c->stopAllActions();
        c->setRotation(0);
    }
    const int last = set_.pictures - 1;
    // The answer never repeats the one before it. The draws below also need two other pictures, so
    // a set must have at least three or these loops would not end.
    do {
        answer_ = GlobalVar::getRandom(0, last);
    } while (answer_ == previousAnswer_);
    previousAnswer_ = answer_;
    ZuvoRes::initSprite(picture_, questionImage(answer_));

    const int place = GlobalVar::getRandom(1, kChoices);
    int first = 0, second = 0;
    do {
        first = GlobalVar::getRandom(0, last);
    } while (first == answer_);
    do {
        second = GlobalVar::getRandom(0, last);
    } while (second == answer_ || second == first);
    const int distractors[2] = {first, second};
    int next = 0;
    // The answer takes its place and the two others fill the rest in order. With place 2, answer 4
    // and distractors 0 and 2, the choices show 0, 4, 2.
    for (int i = 0; i < kChoices; ++i) {
        const int k = i + 1 == place ? answer_ : distractors[next++];
        ZuvoRes::initSprite(choices_[size_t(i)], choiceImage(k));
        choices_[size_t(i)]->setTag(k);
        choices_[size_t(i)]->setScale(0);
    }
    // The move is relative: the silhouette picture goes from y -233 to 167. Each rise must be
    // matched by the drop in judge(), or the picture would climb with every question.
    picture_->runAction(moveBy(kPictureSeconds, {0, kPictureRise}));
    for (int i = 0; i < kChoices; ++i) {
        std::vector<ActionPtr> pop{delay(kPops[size_t(i)]), callFunc([this] { Pop(); }),
                                   easeBackOut(scaleTo(kPopSeconds, 1))};
        // Only the last choice to pop lifts the freeze, so no choice can be pressed while another
        // is still growing.
        if (i == kChoices - 1) pop.push_back(callFunc([this] { unfreeze(); }));
        choices_[size_t(i)]->runAction(sequence(std::move(pop)));
    }
}

void SceneRabunRingan3PeriksaVisual::update(float) {
    // With a finger down and no freeze, the scale is set anew each frame. After judge() has set
    // frozen_ and cleared ready_, neither branch runs, which leaves the grow and vanish actions in
    // charge of the scale.
    if (touching_ && !frozen_) {
        for (lantern::Sprite* c : choices_) {
            // Judged against the resting box, so a finger on the edge keeps it pressed.
            c->setScale(c->boundingBoxAtScale(1, 1).contains(touchPoint_) ? kPressedScale : 1.0f);
        }
    } else if (!touching_ && ready_) {
        for (lantern::Sprite* c : choices_) c->setScale(1);
    }
}

bool SceneRabunRingan3PeriksaVisual::onTouchBegan(const lantern::Touch& touch) {
    touchPoint_ = convertToNodeSpace(touch.location);
    // A touch that starts during a freeze is refused and touching_ stays as it was, so it presses
    // nothing when the freeze ends.
    if (frozen_) return false;
    touching_ = true;
    return true;
}

void SceneRabunRingan3PeriksaVisual::onTouchMoved(const lantern::Touch& touch) {
    touchPoint_ = convertToNodeSpace(touch.location);
}

void SceneRabunRingan3PeriksaVisual::onTouchEnded(const lantern::Touch&) {
    if (ready_ && !frozen_) {
        // The choice under the finger in the last frame is the one drawn pressed.
        int under = -1;
        for (int i = 0; i < kChoices && under < 0; ++i) {
            // Comparing floats exactly works because update() assigns this same constant. If two
            // boxes overlap, the lower index wins.
            if (choices_[size_t(i)]->scale() == kPressedScale) under = i;
        }
        if (under < 0) {
            for (lantern::Sprite* c : choices_) c->setScale(1);
        } else if (shows(under) == answer_) {
            judge(under);
        }
    }
    // A wrong choice is not judged or counted. With touching_ cleared, update() brings it back to
    // full size and the question stays open.
    touching_ = false;
}

void SceneRabunRingan3PeriksaVisual::judge(int chosen) {
    using namespace lantern;
    // answer_ counts from 0 and the voice files from 1, so answer_ 2 says "sfx/angka_3".
    if (set_.speaksNumber) ZuvoAudio::playVoice("sfx/angka_" + std::to_string(answer_ + 1));
    frozen_ = true;
    ready_ = false;
    for (int i = 0; i < kChoices; ++i) {
        if (i != chosen) hideChoice(i);
    }
    // Moves the point from the finger to the middle of the choice, because showParticle() places
    // its burst at touchPoint_.
    touchPoint_ = choices_[size_t(chosen)]->position();
    showParticle();
    ZuvoAudio::playEffect("sfx/done_effect3", false);
    // From the lift to the next question takes 0.25 + 0.25 + 0.75 + 1 + 1 = 3.25 s. By then the
    // other choices have vanished and the picture is down, so its image can be swapped out of
    // sight.
    choices_[size_t(chosen)]->runAction(
        sequence({easeBackOut(scaleTo(kGrowSeconds, kGrowTo)), scaleTo(kGrowSeconds, 1), delay(kShowWait),
                  vanish(set_.hideSeconds), delay(kNextWait), callFunc([this] { GenerateSoal(); })}));
    picture_->runAction(moveBy(kPictureSeconds, {0, -kPictureRise}));
    // Counted now, before the sequence reaches GenerateSoal(), so the sixth right answer makes
    // that call end the check.
    ++count_;
}

void SceneRabunRingan3PeriksaVisual::hideChoice(int c) { choices_[size_t(c)]->runAction(vanish(set_.hideSeconds)); }

void SceneRabunRingan3PeriksaVisual::showParticle() {
    auto burst = makeSparkle(set_.sparkle);
    if (!set_.sparkleLifeVariance) burst->setLifeVar(lantern::ParticleSystem::explosionConfig().lifeVar);
    burst->setPosition(touchPoint_);
    add(std::move(burst), kSparkleZ);
}

void SceneRabunRingan3PeriksaVisual::finish() {
    using namespace lantern;
    markStepDone();
    // The choices have already shrunk to nothing and the picture has dropped, so only the panels
    // and the caption are left to move out.
    sidePanel_->runAction(moveBy(kSideSeconds, {kSideLeave, 0}));
    questionPanel_->runAction(easeBackOut(moveBy(kPanelsSeconds, {kPanelsSlide, 0})));
    caption_->runAction(easeBackOut(moveBy(kPanelsSeconds, {kPanelsSlide, 0})));
    cheer::winThenClose(*this, p_, kClosingDelay, [this] { playClosing(); });
}
