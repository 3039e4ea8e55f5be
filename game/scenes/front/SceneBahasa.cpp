// The language choice: elements slide in from the right, a pick slides them out to the left.
#include "scenes/front/SceneBahasa.h"

#include "audio/ZuvoAudio.h"
#include "core/ZuvoRes.h"
#include "lantern/actions.h"
#include "lantern/color_layer.h"
#include "lantern/sprite.h"
#include "persist/ZuvoDB.h"
#include "persist/ZuvoUserData.h"
#include "scenes/front/SceneLoading.h"

namespace {

constexpr const char* kPack = "SceneBahasa";

// Entrance and exit timings of each element, in the order panel, prompt, Indonesian, English.
struct Timing {
    float entranceDelay;
    float exitDelay;
};
// Rows are matched by index to the elements arrays in playOpening and playClosing, so all three
// must keep the same order. The last exit ends at 0.15 + 0.25 = 0.4 s, inside the 0.5 s
// playClosing waits; a longer one would be cut off by afterClosing.
constexpr Timing kTimings[] = {{0.25f, 0.0f}, {0.35f, 0.15f}, {0.5f, 0.1f}, {0.65f, 0.12f}};

lantern::ActionPtr slideIn(float wait, bool withSound) {
    using namespace lantern;
    std::vector<ActionPtr> steps{delay(wait)};
    if (withSound) steps.push_back(callFunc([] { ZuvoAudio::playEffect("sfx/done_effect2", false); }));
    // The move is relative: build() places elements kSlide right of the centre, so this brings
    // them exactly onto it, with a slight overshoot from the easing.
    steps.push_back(spawn({fadeIn(0.5f), easeBackOut(moveBy(0.5f, {-SceneBahasa::kSlide, 0}))}));
    return sequence(std::move(steps));
}

lantern::ActionPtr slideOut(float wait) {
    using namespace lantern;
    return sequence({delay(wait), spawn({fadeOut(0.25f), easeSineIn(moveBy(0.25f, {-SceneBahasa::kSlide, 0}))})});
}

}  // namespace

lantern::ScenePtr SceneBahasa::scene() { return makeScene<SceneBahasa>(); }

void SceneBahasa::build() {
    // x starts from the real window centre, while place() converts only y from design coordinates.
    const float x = GlobalVar::winSize.width / 2 + kSlide;  // follows the screen's centre
    auto place = [x](lantern::Node* n, float designY) {
        if (!n) return;
        n->setPosition(x, GlobalVar::design(0, designY).y);
        n->setOpacity(0);
    };
    addChild(lantern::LayerColor::create({255, 255, 255, 255}, GlobalVar::winSize));
    auto panel = ZuvoRes::createSprite("SceneBahasa/PanelBahasa.png");
    auto prompt = ZuvoRes::createSprite("SceneBahasa/TextPilihBahasa.png");
    // Both buttons share one handler, which tells them apart by comparing the sender with
    // buttonId_ and buttonEn_.
    auto cb = [this](lantern::MenuItem* sender) { ButtonBahasaCb(sender); };
    auto id = ZuvoRes::createButton("SceneBahasa/ButtonBahasa.png", cb);
    auto en = ZuvoRes::createButton("SceneBahasa/ButtonEnglish.png", cb);
    place(panel.get(), 320);
    place(prompt.get(), 420);
    place(id.get(), 280);
    place(en.get(), 190);
    panel_ = panel ? add(panel) : nullptr;
    prompt_ = prompt ? add(prompt) : nullptr;
    buttonId_ = id.get();
    buttonEn_ = en.get();
    addButtonMenu({id, en});
}

void SceneBahasa::playOpening() {
    frozen_ = true;
    lantern::Node* elements[] = {panel_, prompt_, buttonId_, buttonEn_};
    for (size_t i = 0; i < std::size(elements); ++i) {
        // Only the first element carries the sound, so it plays once for the whole entrance. The
        // last button settles at 0.65 + 0.5 = 1.15 s.
        if (elements[i]) elements[i]->runAction(slideIn(kTimings[i].entranceDelay, i == 0));
    }
    // The buttons can be pressed while they still slide in.
    afterDelay(0.5f, [this] { afterOpening(); });
}

void SceneBahasa::ButtonBahasaCb(lantern::MenuItem* sender) {
    if (frozen_) return;
    int language;
    // The null test matters: a button that did not load leaves a null pointer, which a null sender
    // would otherwise match.
    if (sender && sender == buttonId_) language = 0;
    else if (sender && sender == buttonEn_) language = 1;
    else return;
    ZuvoUserData::SaveBoolData(kFirstStartFlag, false);
    // Only the record changes; the opening takes the language from it.
    ZuvoDB::setLanguage(language);
    // afterClosing goes on to the title sequence only for destination 0.
    destination_ = 0;
    ZuvoAudio::playEffect("sfx/touch", false);
    playClosing();
}

void SceneBahasa::playClosing() {
    // Freezing first makes ButtonBahasaCb ignore a second press during the slide out, so one pick
    // is stored and one exit runs.
    frozen_ = true;
    if (menu_) menu_->setEnabled(false);
    lantern::Node* elements[] = {panel_, prompt_, buttonId_, buttonEn_};
    for (size_t i = 0; i < std::size(elements); ++i) {
        if (elements[i]) elements[i]->runAction(slideOut(kTimings[i].exitDelay));
    }
    afterDelay(0.5f, [this] { afterClosing(); });
}

void SceneBahasa::afterClosing() {
    ZuvoRes::unloadTexturePack(kPack);
    stopActionsAndEffects();
    // SceneLoading::resetFlags reads the stored language, so the record has to be written before
    // this point, as ButtonBahasaCb does.
    if (destination_ == 0) replaceWith(SceneLoading::scene(), lantern::Transition::none());
}
