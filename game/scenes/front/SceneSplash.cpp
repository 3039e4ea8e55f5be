// The splash: logo animation, streaks (the fonts checked and the packs decoding behind them), then
// the numbered packs loaded one by one under a bar.
#include "scenes/front/SceneSplash.h"

#include <cstdio>

#include "app/HostBridge.h"
#include "audio/ZuvoAudio.h"
#include "core/CustomVar.h"
#include "core/ZuvoRes.h"
#include "lantern/actions.h"
#include "lantern/font.h"
#include "lantern/progress_bar.h"
#include "lantern/random.h"
#include "lantern/sprite.h"
#include "persist/ZuvoUserData.h"
#include "scenes/front/SceneBahasa.h"
#include "scenes/front/SceneLoading.h"

namespace {

constexpr float kFirstStreakDelay = 1.5f;
constexpr float kStreakStartX = -160;  // left of the screen, not shifted by the margin
constexpr float kStreakEndX = 1500;
constexpr float kStreakLowY = 100, kStreakSpanY = 550;
constexpr float kLoadAfterStreaks = 1.5f;
constexpr float kPackInterval = 0.1f;
constexpr float kFinishPause = 0.2f;
// The first frames are shown before anything else is asked of the machine: the fonts are checked
// and the packs start decoding just after them (three frames in).
constexpr float kDecodeAfter = 0.05f;
// Every label is drawn in one of these; without them the grown-up check could not be read, let
// alone answered.
constexpr const char* kGameFonts[] = {"fonts/Dimbo.ttf", "fonts/CANTEDFX BOLD.ttf"};

}  // namespace

lantern::ScenePtr SceneSplash::scene() { return makeScene<SceneSplash>(); }

// build() preloads and loadAsset() loads by this same count, so each pack read under the bar was
// also queued for early decoding.
int SceneSplash::packCount() { return GlobalVar::isLowDevice ? kPacksLowDevice : kPacks; }

void SceneSplash::build() {
    if (GlobalVar::isLowDevice) CustomVar::pathScale = "_scaled";
    ZuvoRes::requireTexturePack("SceneSplash");
    auto background =
        ZuvoRes::createSprite(GlobalVar::isLowDevice ? "SceneSplash/Splash.png" : "SceneSplash/Splash.jpg");
    auto stroke = ZuvoRes::createSprite("SceneSplash/Stroke.png");
    auto name = ZuvoRes::createSprite("SceneSplash/TextZuvoworks.png");
    auto link = ZuvoRes::createSprite("SceneSplash/TextLink.png");
    auto logoZ = ZuvoRes::createSprite("SceneSplash/LogoZ.png");
    auto logoW = ZuvoRes::createSprite("SceneSplash/LogoW.png");
    if (stroke) stroke->setOpacity(0);
    if (name) {
        name->setScale(0.9f);
        name->setOpacity(0);
    }
    if (link) link->setVisible(false);
    if (logoZ) logoZ->setOpacity(0);
    if (logoW) logoW->setOpacity(0);

    addAt(background, 512, 384);
    float d = kFirstStreakDelay;
    for (int i = 0; i < kStreaks; ++i) {
        auto streak = ZuvoRes::createSprite("SceneSplash/Line.png");
        float y = GlobalVar::design(0, kStreakLowY + lantern::random::unit() * kStreakSpanY).y;
        if (streak) {
            streak->setPosition(kStreakStartX, y);
            streak->runAction(lantern::sequence({lantern::delay(d), lantern::moveTo(0.5f, {kStreakEndX, y})}));
            addChild(streak);
        }
        d += 0.2f + lantern::random::unit() * 0.2f;
    }
    streaksEnd_ = d;
    stroke_ = addAt(stroke, 512, 386);
    name_ = addAt(name, 517, 318);
    link_ = addAt(link, 512, 310);
    logoW_ = addAt(logoW, 512, 394);
    logoZ_ = addAt(logoZ, 512, 428);
}

void SceneSplash::checkFontsAndDecode() {
    for (const char* font : kGameFonts) {
        if (!lantern::fontLoads(font)) {
            HostBridge::current().startFailed(std::string("the game's font ") + font +
                                              " could not be loaded; reinstall or rebuild the game");
            break;
        }
    }
    // The numbered packs and the loose images decode on worker threads during the logo; loadPack
    // only adds the frames, the last step checks the loose images.
    for (int i = 0; i < packCount(); ++i) ZuvoRes::preloadTexturePack(packName(i));
    ZuvoRes::preloadLooseImages();
}

void SceneSplash::playOpening() {
    using namespace lantern;
    frozen_ = true;  // takes no input at all; kept for the skeleton's sake
    afterDelay(kDecodeAfter, [] { checkFontsAndDecode(); });
    if (logoZ_) {
        logoZ_->runAction(spawn({sequence({moveBy(0.3f, {0, 50}), moveBy(0.3f, {0, -50})}), fadeIn(0.6f)}));
    }
    if (logoW_) {
        logoW_->runAction(spawn({sequence({moveBy(0.3f, {0, -50}), moveBy(0.3f, {0, 50})}), fadeIn(0.6f)}));
    }
    if (stroke_) {
        stroke_->runAction(sequence({delay(0.5f), callFunc([this] { playZuvoworks(); }), fadeIn(0.4f)}));
    }
    if (link_) link_->runAction(sequence({delay(0.9f), show(), moveBy(0.6f, {0, -50})}));
    if (name_) name_->runAction(sequence({delay(0.9f), fadeIn(0.6f)}));
    afterDelay(streaksEnd_ + kLoadAfterStreaks, [this] { loadAsset(); });
}

void SceneSplash::playZuvoworks() { ZuvoAudio::playEffect("sfx/zuvoworks", false); }

void SceneSplash::loadAsset() {
    addAt(ZuvoRes::createSprite("SceneSplash/LoadingBarPanel.png"), 512, 180);
    auto bar = lantern::ProgressBar::create(ZuvoRes::createSprite("SceneSplash/LoadingBar.png"),
                                            lantern::ProgressBar::Fill::FromLeft);
    if (bar) {
        bar->setPercentage(0);
        bar_ = addAt(bar, 512, 180);
    }
    const int count = packCount();
    for (int i = 0; i < count; ++i) {
        // One timer per pack, 0.1 s apart, lets the bar be redrawn between packs: 15 packs load at
        // 0.1, 0.2 up to 1.5 s. The rising delays also keep the packs in index order, which
        // loadPack() relies on to recognise the last one.
        afterDelay(kPackInterval + kPackInterval * float(i), [this, i, count] { loadPack(i, count); });
    }
}

std::string SceneSplash::packName(int index) {
    char pack[32];
    // The longest int takes 11 characters, so with the 12 of the prefix and the terminator at most
    // 24 of the 32 bytes are used.
    std::snprintf(pack, sizeof pack, "TarvoKlinik-%d", index);
    return pack;
}

void SceneSplash::loadPack(int index, int count) {
    const std::string pack = packName(index);
    // Decoded in the background since the splash was built; waits only if not done by now.
    if (!ZuvoRes::requireTexturePack(pack)) return;
    if (bar_) bar_->setPercentage(100.0f / float(count) * float(index + 1));
    if (index == count - 1 && ZuvoRes::checkLooseImages()) afterDelay(kFinishPause, [this] { finish(); });
}

void SceneSplash::finish() {
    // The flag is only read here, not cleared, so the language choice keeps coming up until
    // something else stores false.
    bool firstStart = ZuvoUserData::LoadBoolData(SceneBahasa::kFirstStartFlag, true);
    replaceWith(firstStart ? SceneBahasa::scene() : SceneLoading::scene(), lantern::Transition::fade(kFadeSeconds));
}
