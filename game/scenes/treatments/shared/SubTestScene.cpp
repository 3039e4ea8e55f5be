// The sub-test screens' shared plumbing.
#include "scenes/treatments/shared/SubTestScene.h"

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "core/ZuvoRes.h"
#include "lantern/sprite.h"
#include "scenes/clinic/HintTable.h"
#include "scenes/clinic/SceneDaftarPasien.h"

// Builds the common parts of a sub-test screen and its ways out. The codes passed here label the
// two routes: Home and the back key leave with the roster code, while markStepDone sets
// destination_ to the main-scene code and leaves the closing to the screen. The idle hint waits on
// frozen_ and takes its voice and target from the screen's hint row.
SubTestScene::SubTestScene(Treatment treatment, StepMark step, float returnFade, SubTestCodes codes)
    : treatment_(treatment), step_(step), returnFade_(returnFade), codes_(codes) {}

lantern::Sprite* SubTestScene::addBackdrop(int z) {
    // Comparing with 0 also catches negative odd numbers, whose remainder is -1.
    const bool odd = CustomVar::IdPelanggan % 2 != 0;
    return addAt(ZuvoRes::createSprite(odd ? "BG1.png" : "BG2.png"), 512, 384, z);
}

lantern::Sprite* SubTestScene::addOverlay(int z) {
    lantern::Sprite* overlay = addAt(ZuvoRes::createSprite("Transparan.png"), 512, 384, z);
    if (overlay) overlay->setScaleX(GlobalVar::winSize.width / GlobalVar::kDesignSize.width);
    return overlay;
}

void SubTestScene::addHomeButton() {
    home_ = addCornerHome([this](lantern::MenuItem* s) { ButtonHomeCallback(s); });
}

void SubTestScene::markStepDone() {
    steps::markDone(step_);
    destination_ = codes_.mainScene;
}

void SubTestScene::playOpening() {
    frozen_ = true;
    growIn(home_);
    afterOpening();
}

void SubTestScene::ButtonHomeCallback(lantern::MenuItem*) { leaveWith(codes_.roster); }

void SubTestScene::onEnter() {
    SceneBase::onEnter();
    // Entering again keeps the hint already attached instead of adding a second.
    if (hint_) return;
    const ScreenHint* row = hintFor(typeName());
    if (!row) return;
    IdleHint::Setup setup;
    setup.waiting = [this] { return !frozen_; };
    setup.target = [this] { return hintTarget(); };
    // A null voice becomes an empty string, since std::string can't be built from a null pointer.
    setup.voice = [row] { return std::string(row->voice ? row->voice : ""); };
    hint_ = IdleHint::attach(*this, std::move(setup));
}

lantern::Node* SubTestScene::hintTarget() {
    const ScreenHint* row = hintFor(typeName());
    if (!row || row->point != HintPoint::Image || !row->image) return nullptr;
    return IdleHint::firstShown(*this, row->image);
}

std::vector<SceneBase::Route> SubTestScene::routes() const {
    // Copied so the route's lambda doesn't depend on this scene still existing.
    const Treatment t = treatment_;
    const auto back = returnFade_ > 0 ? lantern::Transition::fade(returnFade_) : lantern::Transition::none();
    return {{codes_.roster, &SceneDaftarPasien::scene}, {codes_.mainScene, [t] { return sceneForTreatment(t); }, back}};
}
