// The result panel's layout (design coordinates) and timings.
#include "scenes/clinic/ResultPanel.h"

#include <string>
#include <utility>
#include <vector>

#include "core/GlobalVar.h"
#include "core/ZuvoRes.h"
#include "lantern/actions.h"
#include "lantern/particles.h"
#include "lantern/sprite.h"
#include "scenes/clinic/FrameSprites.h"

namespace {

// Lays out and animates a treatment's result on a layer the scene passes in. show() adds the
// buttons, the panel, an optional glow and a report card, puts each in its starting state and
// queues its action: the panel moves at once, card and glow grow next, and the buttons arrive
// last. The layer owns the nodes while the class keeps raw pointers, so the accessors are good
// only as long as those nodes live. celebrate() is static, needs no earlier show() and adds three
// particle effects in one shared style.
constexpr float kSlideSeconds = 0.5f;
constexpr lantern::Vec2 kPanelStart{514, 926};
constexpr lantern::Vec2 kPanelEnd{514, 326};
constexpr float kPanelScale = 0.8f;
constexpr lantern::Vec2 kReportAt{525, 418};
constexpr float kResultHomeScale = 1.3f;
// Both buttons travel 700 design units in opposite directions: Home from -324 to 376, Replay from
// 1319 to 619.
constexpr lantern::Vec2 kResultHomeStart{-324, 165};
constexpr lantern::Vec2 kResultHomeEnd{376, 165};
constexpr lantern::Vec2 kReplayStart{1319, 165};
constexpr lantern::Vec2 kReplayEnd{619, 165};
// Later than the end of the card's growth at 1 s, so the buttons come in once the rest is still,
// apart from the turning glow.
constexpr float kButtonsDelay = 2.25f;
constexpr float kGrowDelay = 0.5f;
constexpr float kGlowTurnPerSecond = 45;
constexpr int kPanelZ = 1;

// The celebration of sResult.
constexpr float kParticleSpeed = 400;
constexpr lantern::Color4F kParticleStart{1.5f, 1.5f, 1.5f, 0.65f};
constexpr lantern::Color4F kParticleEnd{2.5f, 2.5f, 2.5f, 0.65f};
constexpr lantern::Vec2 kFlowerRaw{241, 0};
constexpr lantern::Vec2 kGalaxyRaw{850, 0};
constexpr lantern::Vec2 kExplosionDesign{512, 386};
constexpr float kExplosionSeconds = 0.5f;

lantern::Vec2 design(lantern::Vec2 v) { return GlobalVar::design(v.x, v.y); }

void styleCelebration(lantern::ParticleSystem& ps) {
    ps.setSpeed(kParticleSpeed);
    // Matters for the explosion, the one effect with a finite duration; the flower and the galaxy
    // are endless.
    ps.setAutoRemoveOnFinish(true);
    ps.setStartColor(kParticleStart);
    ps.setStartColorVar(kParticleStart);
    ps.setEndColor(kParticleEnd);
    ps.setEndColorVar(kParticleEnd);
    ps.setBlendAdditive(true);
}

}  // namespace

int ResultPanel::show(lantern::Node& layer, bool glow, lantern::MenuItem::Callback onHome,
                      lantern::MenuItem::Callback onReplay) {
    using namespace lantern;
    auto home = ZuvoRes::createButton("ButtonHome1.png", std::move(onHome));
    auto replay = ZuvoRes::createButton("SceneResult/ButtonReplay1.png", std::move(onReplay));
    if (home) home->setScale(kResultHomeScale);
    home_ = home.get();
    replay_ = replay.get();
    std::vector<std::shared_ptr<MenuItem>> items;
    // A button that could not be created is left out of the menu, and slideIn skips its null
    // pointer as well.
    if (home) items.push_back(home);
    if (replay) items.push_back(replay);
    auto menu = Menu::create(std::move(items));
    menu->setPosition(0, 0);
    layer.add(menu, kZ);

    // spriteOrEmpty gives a sprite even for a missing image, so panel and card need no null checks
    // below; the glow is null only when it was not asked for.
    auto panel = spriteOrEmpty("PanelExit.png");
    auto glowSprite = glow ? spriteOrEmpty("SceneResult/Glow.png") : nullptr;
    reportNumber_ = GlobalVar::getRandom(1, kReports);
    // Every card number needs an image in both forms: language 1 with number 3 loads
    // SceneResult/EN_Report3.png.
    const std::string prefix = GlobalVar::language == 1 ? "EN_" : "";
    auto report = spriteOrEmpty("SceneResult/" + prefix + "Report" + std::to_string(reportNumber_) + ".png");

    // Panel, glow and card share one z, so only the order of these calls sets them apart.
    panel_ = layer.add(panel, kPanelZ);
    if (glowSprite) glow_ = layer.add(glowSprite, kPanelZ);
    report_ = layer.add(report, kPanelZ);

    panel_->setScale(kPanelScale);
    panel_->setPosition(design(kPanelStart));
    panel_->runAction(moveTo(kSlideSeconds, design(kPanelEnd)));

    // Scale 0 hides the node during the delay, which ends just as the panel arrives. Full size is
    // reached at 1 s, after easeBackOut has briefly overshot it.
    auto growIn = [](Node* node) {
        node->setScale(0);
        node->runAction(sequence({delay(kGrowDelay), easeBackOut(scaleTo(kSlideSeconds, 1))}));
    };
    report_->setPosition(design(kReportAt));
    growIn(report_);
    if (glow_) {
        glow_->setPosition(design(kReportAt));
        // 45 degrees a second gives a full turn every 8 s. It runs beside the growth because one
        // changes rotation and the other scale.
        glow_->runAction(repeatForever(rotateBy(1, kGlowTurnPerSecond)));
        growIn(glow_);
    }

    // The start position is set at once, so the button waits off to the side for 2.25 s and comes
    // to rest at 2.75 s.
    auto slideIn = [](Node* node, Vec2 from, Vec2 to) {
        if (!node) return;
        node->setPosition(design(from));
        node->runAction(sequence({delay(kButtonsDelay), easeBackOut(moveTo(kSlideSeconds, design(to)))}));
    };
    slideIn(home_, kResultHomeStart, kResultHomeEnd);
    slideIn(replay_, kReplayStart, kReplayEnd);
    return reportNumber_;
}

void ResultPanel::celebrate(lantern::Node& layer) {
    using namespace lantern;
    auto flower = ParticleSystem::flower();
    flower->setDuration(ParticleConfig::kEndless);
    // The flower and the galaxy take their positions unconverted, while the explosion's goes
    // through design().
    flower->setPosition(kFlowerRaw);
    auto galaxy = ParticleSystem::galaxy();
    galaxy->setDuration(ParticleConfig::kEndless);
    galaxy->setPosition(kGalaxyRaw);
    auto explosion = ParticleSystem::explosion();
    explosion->setDuration(kExplosionSeconds);
    explosion->setPosition(design(kExplosionDesign));
    for (auto& ps : {flower, galaxy, explosion}) {
        styleCelebration(*ps);
        layer.addChild(ps, kZ);
    }
}
