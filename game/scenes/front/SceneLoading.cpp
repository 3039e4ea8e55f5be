// The title assembly: the title image steps from 5 down to 1 under squash-and-stretch, the
// plain title jumps in, the name is spoken, then a half-second fade to the main menu.
#include "scenes/front/SceneLoading.h"

#include "audio/ZuvoAudio.h"
#include "core/ZuvoRes.h"
#include "lantern/actions.h"
#include "lantern/sprite.h"
#include "persist/ZuvoDB.h"
#include "scenes/front/SceneMenu.h"

namespace {

constexpr int kTitleSteps = 4;  // the images 4 to 1 after the first one, 5
// One squash cycle lasts 5 x 0.5 = 2.5 s, so three rounds give 7.5 s, more than the 4.5 s of the
// assembly: the images keep moving until they have faded out.
constexpr int kStepRounds = 3;
constexpr float kStepSeconds = 0.5f;

// Squash and stretch: (1.1, 0.9), (0.9, 1.1), (1.0, 1.1), (0.9, 1.1), back to (1, 1).
lantern::ActionPtr squashCycle() {
    using namespace lantern;
    return sequence({scaleTo(kStepSeconds, 1.1f, 0.9f), scaleTo(kStepSeconds, 0.9f, 1.1f),
                     scaleTo(kStepSeconds, 1.0f, 1.1f), scaleTo(kStepSeconds, 0.9f, 1.1f),
                     scaleTo(kStepSeconds, 1.0f, 1.0f)});
}

}  // namespace

lantern::ScenePtr SceneLoading::scene() { return makeScene<SceneLoading>(); }

std::string SceneLoading::titleImage(int number) const {
    return "SceneOpening/" + prefix_ + std::to_string(number) + ".png";
}

// build takes its image names from prefix_, so this has to run before it; language 1 gives for
// example "SceneOpening/EN_Title5.png".
void SceneLoading::resetFlags() {
    // Every start takes the language from the record here.
    GlobalVar::language = ZuvoDB::getLanguage();
    scanId_ = -1;
    prefix_ = GlobalVar::language == 1 ? "EN_Title" : "Title";
}

void SceneLoading::build() {
    background_ = addAt(ZuvoRes::createSprite("BG1.png"), 512, 384);
    title_ = addAt(ZuvoRes::createSprite(titleImage(5)), 512, 384);
}

void SceneLoading::playOpening() {
    using namespace lantern;
    frozen_ = true;
    // The id is kept because the looping scan goes on until afterOpening stops it by that id.
    scanId_ = ZuvoAudio::playEffect("sfx/scan", true);
    // Without a title image there is nothing to assemble, but the timer still runs, so the
    // sequence goes on to the menu.
    if (!title_) {
        afterDelay(kAssemblySeconds, [this] { afterOpening(); });
        return;
    }
    // Indexed by image number, 1 to 4, with slot 0 left empty; an image that fails to load keeps
    // its slot null and is skipped below.
    Sprite* steps[kTitleSteps + 1] = {};
    for (int k = 1; k <= kTitleSteps; ++k) {
        auto s = ZuvoRes::createSprite(titleImage(k));
        if (!s) continue;
        s->setPosition(title_->position());
        s->setOpacity(0);
        s->runAction(repeat(squashCycle(), kStepRounds));
        steps[k] = add(std::move(s));
    }
    title_->runAction(repeatForever(squashCycle()));
    // Image 4 comes first: its copy fades in from 0.5 to 1.25 s and covers the title, which swaps
    // to the same image at 1.25 s while transparent. Each later image follows 1 s after, and the
    // title's last fade-in ends at 4 + 0.5 = 4.5 s, exactly kAssemblySeconds.
    for (int i = 0; i < kTitleSteps; ++i) {
        const int next = kTitleSteps - i;
        Sprite* title = title_;
        std::string image = titleImage(next);
        title_->runAction(sequence({delay(float(i + 1)), fadeOut(0.25f),
                                    callFunc([title, image] { ZuvoRes::initSprite(title, image); }), fadeIn(0.25f)}));
        if (steps[next]) {
            steps[next]->runAction(sequence({delay(float(i) + 0.5f), fadeIn(0.75f), delay(0.25f), fadeOut(0.25f)}));
        }
    }
    afterDelay(kAssemblySeconds, [this] { afterOpening(); });
}

void SceneLoading::afterOpening() {
    using namespace lantern;
    frozen_ = false;
    ZuvoAudio::stop(scanId_);
    if (title_) {
        // Ends the endless squash cycle, which would otherwise fight the scale back to 1.
        title_->stopAllActions();
        title_->runAction(
            sequence({scaleTo(0.5f, 1.0f), delay(0.25f), spawn({fadeOut(0.25f), jumpBy(0.25f, {0, 0}, 50, 1)})}));
        auto plain = ZuvoRes::createSprite(prefix_ + ".png");
        if (plain) {
            plain->setPosition(title_->position());
            plain->setOpacity(0);
            // Fully visible after 0.75 s, just as the assembled title begins to fade out, so there
            // is no gap between the two.
            plain->runAction(sequence({fadeIn(0.75f), callFunc([] { ZuvoAudio::playEffect("sfx/touch", false); }),
                                       jumpBy(0.75f, {0, 0}, 100, 1), jumpBy(0.1f, {0, 0}, 10, 1)}));
            addChild(std::move(plain));
        }
    }
    afterDelay(0.75f, [this] { playClosing(); });
}

void SceneLoading::playClosing() {
    frozen_ = true;
    ZuvoAudio::playVoice("sfx/tarvo");
    afterDelay(kSpokenNameSeconds, [this] { afterClosing(); });
}

std::vector<SceneBase::Route> SceneLoading::routes() const {
    return {{0, &SceneMenu::scene, lantern::Transition::fade(kMenuFadeSeconds)}};
}
