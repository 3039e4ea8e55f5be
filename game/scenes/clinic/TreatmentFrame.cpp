// The treatment frame: building from its parts, the opening, finishing, the result and leaving.
#include "scenes/clinic/TreatmentFrame.h"

#include <algorithm>
#include <utility>

#include "audio/ZuvoAudio.h"
#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "lantern/actions.h"
#include "lantern/log.h"
#include "lantern/stage.h"
#include "persist/ZuvoUserData.h"
#include "scenes/clinic/FrameSprites.h"
#include "scenes/clinic/HintTable.h"
#include "scenes/clinic/TreatmentRoutes.h"
#include "scenes/front/ZuvoGUI.h"

namespace {

constexpr float kToolRise = 200;
constexpr float kPanelRise = 50;
constexpr float kPanelDrop = 72;
constexpr float kHomeSlide = 300;
constexpr float kSlideSeconds = 0.5f;
constexpr float kVoiceDelay = 0.5f;  // at the soonest; after the applause has ended
constexpr const char* kApplause = "sfx/applause2";
constexpr float kStarsDelay = 1;
constexpr int kStars = 3;

// Keeps the number within 1 to kPatients, because p_ - 1 indexes the placements, the body heights
// and the done flags.
int clampPatient(int p) {
    if (p >= 1 && p <= CustomVar::kPatients) return p;
    lantern::logLine("main", "treatment: patient " + std::to_string(p) + " out of range, showing patient 1");
    return 1;
}

}  // namespace

const OpeningLine& openingLineOf(Treatment t) { return mainSceneOf(t).opening; }

// Language 0 gives the Indonesian line and any other value an English one, chosen by the patient
// number's parity: patient 4 gets englishHer, patient 3 englishHis.
std::string openingVoice(Treatment t, int language, int patient) {
    const OpeningLine& line = openingLineOf(t);
    if (language == 0) return line.indonesian;
    return patient % 2 == 0 ? line.englishHer : line.englishHis;
}

TreatmentFrame::TreatmentFrame(FrameStyle style) : style_(style) {}

// The result is a code for leaveWith, matched by routes() to row code - 1 of kTreatmentRoutes: 7
// reads row 6, 1 reads row 0.
int TreatmentFrame::rosterCode() const {
    RouteColumn c = routeColumnOf(style_.treatment);
    return c == kColumnMild || c == kColumnLazyEye ? 7 : 1;
}

// ---------------------------------------------------------------- building

lantern::Sprite* TreatmentFrame::addBackground(int z) {
    // This sets p_ for the whole scene. addFigure, playOpening and showResult index by p_ - 1, so
    // the background has to be added before them.
    p_ = clampPatient(CustomVar::IdPelanggan);
    background_ = addAt(spriteOrEmpty(p_ % 2 == 1 ? "BG1.png" : "BG2.png"), 512, 384, z);
    return background_;
}

lantern::Sprite* TreatmentFrame::addFigure(Mouth mouth, int z, int eyeZ) {
    return figure_.build(*this, p_, kPatientPlacements[size_t(p_ - 1)], mouth, z, eyeZ);
}

lantern::Sprite* TreatmentFrame::addToolPanel(int z) { return toolPanel_.addPanel(*this, z); }

int TreatmentFrame::addTool(const std::string& iconImage, const std::string& carriedImage, float x, float y,
                            bool usable, int z) {
    return toolPanel_.addTool(*this, iconImage, carriedImage, x, y, usable, z);
}

int TreatmentFrame::addTick(float x, float y, int z) { return toolPanel_.addTick(*this, x, y, z); }

lantern::Sprite* TreatmentFrame::addDimmer(int z) {
    auto dimmer = spriteOrEmpty("Transparan.png");
    dimmer->setPosition(GlobalVar::winSize.width / 2, GlobalVar::winSize.height / 2);
    // Stretches the width alone: a window 1.25 times as wide as the design gives an x scale of
    // 1.25, and the height is left as it is.
    dimmer->setScaleX(GlobalVar::winSize.width / GlobalVar::kDesignSize.width);
    dimmer->setVisible(false);
    dimmer_ = add(dimmer, z);
    return dimmer_;
}

void TreatmentFrame::addHomeButton() {
    home_ = addCornerHome([this](lantern::MenuItem* s) { ButtonHomeCallback(s); });
}

// ---------------------------------------------------------------- opening

void TreatmentFrame::playOpening() {
    frozen_ = true;
    // bodyHeights is followed without a check, so the style must point to a table with an entry
    // for every patient.
    figure_.stand((*style_.bodyHeights)[size_t(p_ - 1)]);
    toolPanel_.rise(kToolRise, style_.toolRiseSeconds, style_.toolRiseBackOut, kPanelRise);
    openingExtras();
    // Nonzero means the opening line has already been played in this visit, so coming back to a
    // treatment opens input at once. SceneRiwayatPasien::build resets it to 0 for a new visit.
    if (CustomVar::fromMenu != 0) {
        afterOpening();
        return;
    }
    CustomVar::fromMenu = 1;
    ZuvoAudio::playVoice(openingVoice(style_.treatment, GlobalVar::language, p_));
    afterDelay(openingLineOf(style_.treatment).delay, [this] { afterOpening(); });
}

void TreatmentFrame::afterOpening() {
    // The opening timer may fire after runFinishing has begun; unfreezing then would let touches
    // in during the cheer and the clean-up.
    if (!finishing_) frozen_ = false;
}

// ---------------------------------------------------------------- finishing

void TreatmentFrame::runFinishing(std::vector<lantern::ActionPtr> cheer) {
    // Input stays blocked from here until the result stands. The steps run in order: the caller's
    // cheer, cleanScreen, a wait of 0.5 s for the tools and the Home button to slide out,
    // showResult, then the unfreeze that makes the report usable.
    frozen_ = true;
    finishing_ = true;
    std::vector<lantern::ActionPtr> steps = std::move(cheer);
    steps.push_back(lantern::callFunc([this] { cleanScreen(); }));
    steps.push_back(lantern::delay(0.5f));
    steps.push_back(lantern::callFunc([this] { showResult(); }));
    steps.push_back(lantern::callFunc([this] {
        finishing_ = false;
        unfreeze();
    }));
    runAction(lantern::sequence(std::move(steps)));
}

// The step itself takes no time, so the screen is cleaned while the cheer still sounds. Playing it
// through playHeard lets showResult wait for its end.
std::vector<lantern::ActionPtr> TreatmentFrame::patientCheer() {
    return {lantern::callFunc([this] {
        figure_.setMouth(Mouth::Smiling);
        playHeard("sfx/chara_yeah" + std::to_string(p_));
    })};
}

namespace {

double stageTime() {
    const lantern::Stage* s = lantern::Stage::current();
    return s ? s->time() : 0;
}

}  // namespace

// Remembers the latest end among the sounds played here. A 2 s sound at time 10 sets 12; a 1 s
// sound at 10.5 would end at 11.5 and leaves 12 standing. At time 11, heardLeft then gives 1.
void TreatmentFrame::playHeard(const std::string& name) {
    ZuvoAudio::playEffect(name, false);
    heardUntil_ = std::max(heardUntil_, stageTime() + double(ZuvoAudio::effectSeconds(name)));
}

float TreatmentFrame::heardLeft() const { return float(std::max(0.0, heardUntil_ - stageTime())); }

void TreatmentFrame::cleanScreen() {
    toolPanel_.drop(style_.cleanDrop, kPanelDrop);
    if (home_) home_->runAction(lantern::moveBy(kSlideSeconds, {-kHomeSlide, 0}));
}

// ---------------------------------------------------------------- result

void TreatmentFrame::showResult() {
    ZuvoAudio::pauseBackgroundMusic();
    resultPausedMusic_ = true;
    // The cheer first, then the applause, then the report's voice: one at a time.
    const float cheerLeft = heardLeft();
    // A 1.5 s cheer started just before the 0.5 s clean-up has about 1 s left here, so the
    // applause waits that second plus kBetweenSounds. With nothing left to hear it starts at once.
    const float applauseAt = cheerLeft > 0 ? cheerLeft + kBetweenSounds : 0;
    if (applauseAt > 0) {
        afterDelay(applauseAt, [this] { playHeard(kApplause); });
    } else {
        playHeard(kApplause);
    }
    // The applause length comes from effectSeconds; if that is very short, kVoiceDelay still keeps
    // the voice at least 0.5 s away.
    const float voiceAt = std::max(kVoiceDelay, applauseAt + ZuvoAudio::effectSeconds(kApplause) + kBetweenSounds);

    // Recorded in memory and in the store before the report's buttons appear, so leaving by either
    // finds the visit saved. The key counts from 0 like the roster's doneKey: patient 4 is
    // "done3".
    CustomVar::patientDone[size_t(p_ - 1)] = 1;
    ZuvoUserData::SaveIntData("done" + std::to_string(p_ - 1), 1);

    // A scene that added its own dimmer may have used it at another depth or opacity, so z-order,
    // visibility and opacity are set again.
    if (!dimmer_) addDimmer(1);
    dimmer_->setLocalZOrder(1);
    dimmer_->setVisible(true);
    dimmer_->setOpacity(255);

    const int n = result_.show(
        *this, style_.resultGlow, [this](lantern::MenuItem* s) { ButtonHomeReportCallback(s); },
        [this](lantern::MenuItem* s) { ButtonReplayCallback(s); });
    // n is the report that was shown; passing it on makes the spoken "sfx/result_<n>" match the
    // panel.
    afterDelay(voiceAt, [this, n] { sResult(n); });
    ZuvoGUI::showResultBintangAfter(this, kStars, kStarsDelay);
}

void TreatmentFrame::sResult(int report) {
    ZuvoAudio::playVoice("sfx/result_" + std::to_string(report));
    resumeResultMusic();
    ResultPanel::celebrate(*this);
}

void TreatmentFrame::resumeResultMusic() {
    // Both sResult and leaving the scene come through here. The flag lets the first of them resume
    // the music and turns the second call into a no-op.
    if (!resultPausedMusic_) return;
    resultPausedMusic_ = false;
    ZuvoAudio::resumeBackgroundMusic();
}

// ---------------------------------------------------------------- leaving

void TreatmentFrame::onExitTransitionDidStart() {
    // Every road from here leads to a scene that plays the game theme: left before sResult, the
    // music the result paused goes on.
    resumeResultMusic();
    SceneBase::onExitTransitionDidStart();
}

void TreatmentFrame::onEnter() {
    SceneBase::onEnter();
    // Entering the same scene again must not attach a second hint.
    if (hint_) return;
    const ScreenHint* row = hintFor(typeName());
    if (!row || row->point != HintPoint::NextTool) return;
    IdleHint::Setup setup;
    // The result panel is tested as well because runFinishing unfreezes the scene once the report
    // is up, when no tool is wanted any more.
    setup.waiting = [this] { return !frozen_ && !finishing_ && result_.panel() == nullptr; };
    setup.target = [this]() -> lantern::Node* {
        // The choice is kept in hintTool_ so that the voice below speaks about the tool last
        // pointed at, even if another would be chosen by then.
        hintTool_ = hintTool();
        return hintTool_ >= 0 ? toolPanel_.icon(hintTool_) : nullptr;
    };
    setup.voice = [this] {
        // toolHintVoice may give null for an icon, and a std::string must not be built from a null
        // pointer, hence the test on the next line.
        const char* line = hintTool_ >= 0 ? toolHintVoice(tools()[size_t(hintTool_)].iconImage) : nullptr;
        return std::string(line ? line : "");
    };
    hint_ = IdleHint::attach(*this, std::move(setup));
}

// Picks the leftmost tool that can be used now, or -1 when every tick is shown or no tool
// qualifies.
int TreatmentFrame::hintTool() const {
    if (toolPanel_.allTicksShown()) return -1;
    int next = -1;
    for (size_t i = 0; i < tools().size(); ++i) {
        const Tool& t = tools()[i];
        // A tool with a running action, such as one still growing back at home, is passed over
        // until it rests.
        if (!t.icon || !t.icon->isVisible() || !toolPanel_.isUsable(int(i)) || t.icon->runningActionCount() > 0)
            continue;
        // Compares the stored homes, not where the icons are now, and on a tie keeps the earlier
        // tool. Homes at x 300, 120 and 500 with the second unusable give the first.
        if (next < 0 || t.home.x < tools()[size_t(next)].home.x) next = int(i);
    }
    return next;
}

void TreatmentFrame::ButtonHomeCallback(lantern::MenuItem*) { leaveWith(rosterCode()); }

void TreatmentFrame::ButtonHomeReportCallback(lantern::MenuItem*) { leaveWith(rosterCode()); }

void TreatmentFrame::ButtonReplayCallback(lantern::MenuItem*) { leaveWith(kReplayCode); }

std::vector<SceneBase::Route> TreatmentFrame::routes() const {
    const RouteColumn column = routeColumnOf(style_.treatment);
    std::vector<Route> out;
    // Codes count from 1 and table rows from 0. A cell with Destination::None adds no route, so
    // that code leads nowhere for this treatment.
    for (int code = 1; code <= kRouteCodes; ++code) {
        RouteCell cell = kTreatmentRoutes[size_t(code - 1)][size_t(column)];
        if (cell.to == Destination::None) continue;
        auto transition = cell.fade > 0 ? lantern::Transition::fade(cell.fade) : lantern::Transition::none();
        // The destination and treatment are copied into the closure because cell is gone after
        // this pass; the next scene is built when the closure is called, not here.
        out.push_back({code, [to = cell.to, from = style_.treatment] { return sceneFor(to, from); }, transition});
    }
    return out;
}
