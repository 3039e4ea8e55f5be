// The treatment frame: figure, tools, opening, finishing, result panel and leaving.
#include "scenes/clinic/TreatmentFrame.h"

#include <algorithm>

#include "audio/ZuvoAudio.h"
#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "core/ZuvoRes.h"
#include "lantern/actions.h"
#include "lantern/log.h"
#include "lantern/menu.h"
#include "lantern/particles.h"
#include "persist/ZuvoDB.h"
#include "persist/ZuvoUserData.h"
#include "scenes/clinic/TreatmentRoutes.h"
#include "scenes/front/ZuvoGUI.h"

namespace {

constexpr float kToolRise = 200;
constexpr float kPanelRise = 50;
constexpr float kPanelDrop = 72;
constexpr float kHomeSlide = 300;
constexpr float kSlideSeconds = 0.5f;

// Result panel layout (design) and timings.
constexpr lantern::Vec2 kPanelStart{514, 926};
constexpr lantern::Vec2 kPanelEnd{514, 326};
constexpr float kPanelScale = 0.8f;
constexpr lantern::Vec2 kReportAt{525, 418};
constexpr float kResultHomeScale = 1.3f;
constexpr lantern::Vec2 kResultHomeStart{-324, 165};
constexpr lantern::Vec2 kResultHomeEnd{376, 165};
constexpr lantern::Vec2 kReplayStart{1319, 165};
constexpr lantern::Vec2 kReplayEnd{619, 165};
constexpr float kButtonsDelay = 2.25f;
constexpr float kGrowDelay = 0.5f;
constexpr float kGlowTurnPerSecond = 45;
constexpr float kVoiceDelay = 0.5f;
constexpr float kStarsDelay = 1;
constexpr int kStars = 3;
constexpr int kReports = 4;

// The celebration of sResult.
constexpr float kParticleSpeed = 400;
constexpr lantern::Color4F kParticleStart{1.5f, 1.5f, 1.5f, 0.65f};
constexpr lantern::Color4F kParticleEnd{2.5f, 2.5f, 2.5f, 0.65f};
constexpr lantern::Vec2 kFlowerRaw{241, 0};
constexpr lantern::Vec2 kGalaxyRaw{850, 0};
constexpr lantern::Vec2 kExplosionDesign{512, 386};
constexpr float kExplosionSeconds = 0.5f;

int clampPatient(int p) {
    if (p >= 1 && p <= CustomVar::kPatients) return p;
    lantern::logLine("main", "treatment: patient " + std::to_string(p) + " out of range, showing patient 1");
    return 1;
}

// A sprite of the image, or an empty one when it is missing (already reported by the engine),
// so the figure and the tools keep their structure.
std::shared_ptr<lantern::Sprite> spriteOf(const std::string& name) {
    auto s = ZuvoRes::createSprite(name);
    return s ? s : lantern::Sprite::create();
}

void celebrate(lantern::ParticleSystem& ps) {
    ps.setSpeed(kParticleSpeed);
    ps.setAutoRemoveOnFinish(true);
    ps.setStartColor(kParticleStart);
    ps.setStartColorVar(kParticleStart);
    ps.setEndColor(kParticleEnd);
    ps.setEndColorVar(kParticleEnd);
    ps.setBlendAdditive(true);
}

}  // namespace

const OpeningLine& openingLineOf(Treatment t) { return mainSceneOf(t).opening; }

std::string openingVoice(Treatment t, int language, int patient) {
    const OpeningLine& line = openingLineOf(t);
    if (language == 0) return line.indonesian;
    return patient % 2 == 0 ? line.englishHer : line.englishHis;
}

TreatmentFrame::TreatmentFrame(FrameStyle style) : style_(style) {}

int TreatmentFrame::rosterCode() const {
    RouteColumn c = routeColumnOf(style_.treatment);
    return c == kColumnMild || c == kColumnLazyEye ? 7 : 1;
}

// ---------------------------------------------------------------- building

lantern::Sprite* TreatmentFrame::addBackground(int z) {
    p_ = clampPatient(CustomVar::IdPelanggan);
    background_ = addAt(spriteOf(p_ % 2 == 1 ? "BG1.png" : "BG2.png"), 512, 384, z);
    return background_;
}

lantern::Sprite* TreatmentFrame::addFigure(Mouth mouth, int z, int eyeZ) {
    const PatientPlacement& at = kPatientPlacements[size_t(p_ - 1)];
    auto body = spriteOf(CustomVar::Badan[size_t(p_ - 1)]);
    body->setScale(kBodyScale);
    auto eyeA = spriteOf(CustomVar::Mata[size_t(2 * p_ - 2)]);
    auto eyeB = spriteOf(CustomVar::Mata[size_t(2 * p_ - 1)]);
    eyeA->setPosition(at.eyeA);
    eyeB->setPosition(at.eyeB);
    eyeA_ = body->add(eyeA, eyeZ);
    eyeB_ = body->add(eyeB, eyeZ);
    auto pupilA = spriteOf("SceneChara/Pupil.png");
    auto pupilB = spriteOf("SceneChara/Pupil.png");
    pupilA->setPosition(at.eyeA);
    pupilB->setPosition(at.eyeB);
    pupilA_ = body->add(pupilA, 0);
    pupilB_ = body->add(pupilB, 0);
    const auto& mouths = p_ == 2 ? CustomVar::MulutCemanis : CustomVar::Mulut;
    auto m = spriteOf(mouths[size_t(mouth)]);
    m->setPosition(at.mouth);
    mouth_ = body->add(m, 0);
    body_ = addAt(body, kBodyDesign.x, kBodyDesign.y, z);
    return body_;
}

std::array<lantern::Sprite*, 2> TreatmentFrame::addEyelids(lantern::Node* parentA, lantern::Node* parentB, int z) {
    const PatientPlacement& at = kPatientPlacements[size_t(p_ - 1)];
    std::array<lantern::Sprite*, 2> lids{};
    lantern::Node* parents[] = {parentA ? parentA : eyeA_, parentB ? parentB : eyeB_};
    lantern::Vec2 offsets[] = {at.eyelidA, at.eyelidB};
    for (int i = 0; i < 2; ++i) {
        auto lid = spriteOf(CustomVar::KelopakNew[size_t(2 * p_ - 2 + i)]);
        lid->setPosition(offsets[i]);
        if (parents[i]) lids[size_t(i)] = parents[i]->add(lid, z);
    }
    return lids;
}

std::array<lantern::Sprite*, 2> TreatmentFrame::addRedness(int z) {
    std::array<lantern::Sprite*, 2> overlays{};
    lantern::Sprite* eyes[] = {eyeA_, eyeB_};
    for (int i = 0; i < 2; ++i) {
        if (!eyes[i] || !body_) continue;
        auto overlay = spriteOf(CustomVar::IritasiNew[size_t(2 * p_ - 2 + i)]);
        overlay->setPosition(eyes[i]->position());
        overlays[size_t(i)] = body_->add(overlay, z);
    }
    return overlays;
}

void TreatmentFrame::setMouth(Mouth mouth) {
    const auto& mouths = p_ == 2 ? CustomVar::MulutCemanis : CustomVar::Mulut;
    ZuvoRes::initSprite(mouth_, mouths[size_t(mouth)]);
}

void TreatmentFrame::placePupils(lantern::Vec2 offsetA, lantern::Vec2 offsetB) {
    if (pupilA_ && eyeA_) pupilA_->setPosition(eyeA_->position() + offsetA);
    if (pupilB_ && eyeB_) pupilB_->setPosition(eyeB_->position() + offsetB);
}

void TreatmentFrame::scalePupils(float scaleA, float scaleB) {
    if (pupilA_) pupilA_->setScale(scaleA);
    if (pupilB_) pupilB_->setScale(scaleB);
}

void TreatmentFrame::reparent(lantern::Node* node, lantern::Node* newParent, lantern::Vec2 pos, int z) {
    if (!node || !newParent || !node->parent()) return;
    lantern::NodePtr keep = node->shared_from_this();
    node->removeFromParent(false);
    node->setPosition(pos);
    newParent->addChild(keep, z);
}

lantern::Sprite* TreatmentFrame::addToolPanel(int z) {
    panel_ = addAt(spriteOf("PanelAlatBawah.png"), 506, 52, z);
    return panel_;
}

int TreatmentFrame::addTool(const std::string& iconImage, const std::string& carriedImage, float x, float y,
                            bool usable, int z) {
    Tool tool;
    tool.icon = addAt(spriteOf(iconImage), x, y, z);
    tool.iconImage = iconImage;
    tool.carriedImage = carriedImage;
    tool.home = tool.icon->position();
    tool.icon->setColor(usable ? kUsable : kUnusable);
    tools_.push_back(std::move(tool));
    return int(tools_.size()) - 1;
}

int TreatmentFrame::addTick(float x, float y, int z) {
    lantern::Sprite* tick = addAt(spriteOf("Marked.png"), x, y, z);
    tick->setVisible(false);
    ticks_.push_back(tick);
    return int(ticks_.size()) - 1;
}

lantern::Sprite* TreatmentFrame::addDimmer(int z) {
    auto dimmer = spriteOf("Transparan.png");
    dimmer->setPosition(GlobalVar::winSize.width / 2, GlobalVar::winSize.height / 2);
    dimmer->setScaleX(GlobalVar::winSize.width / GlobalVar::kDesignSize.width);
    dimmer->setVisible(false);
    dimmer_ = add(dimmer, z);
    return dimmer_;
}

void TreatmentFrame::addHomeButton() {
    home_ = addCornerHome([this](lantern::MenuItem* s) { ButtonHomeCallback(s); });
}

// ---------------------------------------------------------------- tools

void TreatmentFrame::pickUp(int tool, bool buttonSound, int carriedZ) {
    Tool& t = tools_.at(size_t(tool));
    if (!t.carriedImage.empty()) ZuvoRes::initSprite(t.icon, t.carriedImage);
    if (carriedZ >= 0) {
        t.savedZ = t.icon->localZOrder();
        t.raised = true;
        t.icon->setLocalZOrder(carriedZ);
    }
    ZuvoAudio::playEffect(buttonSound ? "sfx/button" : "sfx/drag", false);
}

void TreatmentFrame::putBack(int tool, float seconds) {
    Tool& t = tools_.at(size_t(tool));
    ZuvoRes::initSprite(t.icon, t.iconImage);
    t.icon->stopAllActions();
    t.icon->setPosition(t.home);
    t.icon->setScale(0);
    t.icon->runAction(lantern::easeBackOut(lantern::scaleTo(seconds, 1)));
    if (t.raised) {
        t.icon->setLocalZOrder(t.savedZ);
        t.raised = false;
    }
}

void TreatmentFrame::setUsable(int tool, bool usable) {
    tools_.at(size_t(tool)).icon->setColor(usable ? kUsable : kUnusable);
}

bool TreatmentFrame::isUsable(int tool) const { return tools_.at(size_t(tool)).icon->color() == kUsable; }

void TreatmentFrame::markDone(int tick, int tool) {
    ticks_.at(size_t(tick))->setVisible(true);
    if (tool >= 0) setUsable(tool, false);
}

bool TreatmentFrame::tickShown(int tick) const { return ticks_.at(size_t(tick))->isVisible(); }

bool TreatmentFrame::allTicksShown() const {
    return std::all_of(ticks_.begin(), ticks_.end(), [](const lantern::Sprite* t) { return t->isVisible(); });
}

bool TreatmentFrame::toolHolds(int tool, lantern::Vec2 point) const {
    return tools_.at(size_t(tool)).icon->boundingBox().contains(point);
}

// ---------------------------------------------------------------- opening

void TreatmentFrame::playOpening() {
    frozen_ = true;
    if (body_) {
        float shift = p_ == 1 ? 0 : kPatientShift;
        body_->setPosition(GlobalVar::design(kBodyDesign.x + shift, (*style_.bodyHeights)[size_t(p_ - 1)]));
    }
    auto rise = [this](lantern::Node* n) {
        n->setPosition(n->position() - lantern::Vec2{0, kToolRise});
        auto move = lantern::moveBy(style_.toolRiseSeconds, {0, kToolRise});
        n->runAction(style_.toolRiseBackOut ? lantern::easeBackOut(move) : lantern::easeBackIn(move));
    };
    for (Tool& t : tools_) rise(t.icon);
    for (lantern::Sprite* tick : ticks_) rise(tick);
    if (panel_) {
        panel_->setPosition(panel_->position() - lantern::Vec2{0, kPanelRise});
        panel_->runAction(lantern::moveBy(kSlideSeconds, {0, kPanelRise}));
    }
    openingExtras();
    if (CustomVar::fromMenu != 0) {
        afterOpening();
        return;
    }
    CustomVar::fromMenu = 1;
    ZuvoAudio::playVoice(openingVoice(style_.treatment, GlobalVar::language, p_));
    afterDelay(openingLineOf(style_.treatment).delay, [this] { afterOpening(); });
}

// ---------------------------------------------------------------- finishing

void TreatmentFrame::runFinishing(std::vector<lantern::ActionPtr> cheer) {
    frozen_ = true;
    std::vector<lantern::ActionPtr> steps = std::move(cheer);
    steps.push_back(lantern::callFunc([this] { cleanScreen(); }));
    steps.push_back(lantern::delay(0.5f));
    steps.push_back(lantern::callFunc([this] { showResult(); }));
    steps.push_back(lantern::callFunc([this] { unfreeze(); }));
    runAction(lantern::sequence(std::move(steps)));
}

std::vector<lantern::ActionPtr> TreatmentFrame::patientCheer() {
    return {lantern::callFunc([this] {
        setMouth(Mouth::Smiling);
        ZuvoAudio::playEffect("sfx/chara_yeah" + std::to_string(p_), false);
    })};
}

void TreatmentFrame::cleanScreen() {
    auto drop = [this](lantern::Node* n) {
        n->runAction(lantern::easeBackIn(lantern::moveBy(kSlideSeconds, {0, -style_.cleanDrop})));
    };
    for (Tool& t : tools_) drop(t.icon);
    for (lantern::Sprite* tick : ticks_) drop(tick);
    if (panel_) panel_->runAction(lantern::moveBy(kSlideSeconds, {0, -kPanelDrop}));
    if (home_) home_->runAction(lantern::moveBy(kSlideSeconds, {-kHomeSlide, 0}));
}

// ---------------------------------------------------------------- result

void TreatmentFrame::showResult() {
    using namespace lantern;
    ZuvoAudio::pauseBackgroundMusic();
    ZuvoAudio::playEffect("sfx/applause2", false);

    auto home = ZuvoRes::createButton("ButtonHome1.png", [this](MenuItem* s) { ButtonHomeReportCallback(s); });
    auto replay = ZuvoRes::createButton("SceneResult/ButtonReplay1.png", [this](MenuItem* s) { ButtonReplayCallback(s); });
    if (home) home->setScale(kResultHomeScale);

    CustomVar::patientDone[size_t(p_ - 1)] = 1;
    ZuvoUserData::SaveIntData("done" + std::to_string(p_ - 1), 1);

    resultHome_ = home.get();
    replay_ = replay.get();
    std::vector<std::shared_ptr<MenuItem>> items;
    if (home) items.push_back(home);
    if (replay) items.push_back(replay);
    auto menu = Menu::create(std::move(items));
    menu->setPosition(0, 0);
    resultMenu_ = add(menu, kResultZ);

    auto panel = spriteOf("PanelExit.png");
    auto glow = style_.resultGlow ? spriteOf("SceneResult/Glow.png") : nullptr;
    reportNumber_ = GlobalVar::getRandom(1, kReports);
    const std::string prefix = GlobalVar::language == 1 ? "EN_" : "";
    auto report = spriteOf("SceneResult/" + prefix + "Report" + std::to_string(reportNumber_) + ".png");

    const int n = reportNumber_;
    afterDelay(kVoiceDelay, [this, n] { sResult(n); });

    if (!dimmer_) addDimmer(1);
    dimmer_->setLocalZOrder(1);
    dimmer_->setVisible(true);
    dimmer_->setOpacity(255);

    resultPanel_ = add(panel, 1);
    if (glow) glow_ = add(glow, 1);
    report_ = add(report, 1);

    resultPanel_->setScale(kPanelScale);
    resultPanel_->setPosition(GlobalVar::design(kPanelStart.x, kPanelStart.y));
    resultPanel_->runAction(moveTo(kSlideSeconds, GlobalVar::design(kPanelEnd.x, kPanelEnd.y)));

    auto growIn = [](Node* node) {
        node->setScale(0);
        node->runAction(sequence({delay(kGrowDelay), easeBackOut(scaleTo(kSlideSeconds, 1))}));
    };
    report_->setPosition(GlobalVar::design(kReportAt.x, kReportAt.y));
    growIn(report_);
    if (glow_) {
        glow_->setPosition(GlobalVar::design(kReportAt.x, kReportAt.y));
        glow_->runAction(repeatForever(rotateBy(1, kGlowTurnPerSecond)));
        growIn(glow_);
    }

    auto slideIn = [](Node* node, Vec2 from, Vec2 to) {
        if (!node) return;
        node->setPosition(GlobalVar::design(from.x, from.y));
        node->runAction(sequence({delay(kButtonsDelay), easeBackOut(moveTo(kSlideSeconds, GlobalVar::design(to.x, to.y)))}));
    };
    slideIn(resultHome_, kResultHomeStart, kResultHomeEnd);
    slideIn(replay_, kReplayStart, kReplayEnd);

    afterDelay(kStarsDelay, [this] { ZuvoGUI::showResultBintang(this, kStars); });
}

void TreatmentFrame::sResult(int report) {
    using namespace lantern;
    ZuvoAudio::playVoice("sfx/result_" + std::to_string(report));
    ZuvoAudio::resumeBackgroundMusic();
    auto flower = ParticleSystem::flower();
    flower->setDuration(ParticleConfig::kEndless);
    flower->setPosition(kFlowerRaw);
    auto galaxy = ParticleSystem::galaxy();
    galaxy->setDuration(ParticleConfig::kEndless);
    galaxy->setPosition(kGalaxyRaw);
    auto explosion = ParticleSystem::explosion();
    explosion->setDuration(kExplosionSeconds);
    explosion->setPosition(GlobalVar::design(kExplosionDesign.x, kExplosionDesign.y));
    for (auto& ps : {flower, galaxy, explosion}) {
        celebrate(*ps);
        addChild(ps, kResultZ);
    }
}

// ---------------------------------------------------------------- leaving

void TreatmentFrame::ButtonHomeCallback(lantern::MenuItem*) { leaveWith(rosterCode()); }

void TreatmentFrame::ButtonHomeReportCallback(lantern::MenuItem*) { leaveWith(rosterCode()); }

void TreatmentFrame::ButtonReplayCallback(lantern::MenuItem*) { leaveWith(kReplayCode); }

std::vector<SceneBase::Route> TreatmentFrame::routes() const {
    const RouteColumn column = routeColumnOf(style_.treatment);
    std::vector<Route> out;
    for (int code = 1; code <= kRouteCodes; ++code) {
        RouteCell cell = kTreatmentRoutes[size_t(code - 1)][size_t(column)];
        if (cell.to == Destination::None) continue;
        auto transition = cell.fade > 0 ? lantern::Transition::fade(cell.fade) : lantern::Transition::none();
        out.push_back({code, [to = cell.to] { return sceneFor(to); }, transition});
    }
    return out;
}
