// The goodbye scene.
#include "scenes/front/SceneBye.h"

#include "audio/ZuvoAudio.h"
#include "core/GlobalVar.h"
#include "lantern/color_layer.h"
#include "lantern/skeleton.h"

lantern::ScenePtr SceneBye::scene() { return makeScene<SceneBye>(); }

void SceneBye::build() {
    add(lantern::LayerColor::create({255, 255, 255, 255}, GlobalVar::winSize));
    auto bye = lantern::SkeletonAnimation::create("spine/bye.json", "spine/bye.atlas");
    if (!bye) return;  // reported by the loader; the goodbye still sounds and closes
    bye->setScale(kAnimationScale);
    bye->setAnimation(0, kAnimationName, true);
    // Stays null when the skeleton did not load, so users of animation() must check it.
    animation_ = addAt(std::move(bye), 512, 256, 1);
}

void SceneBye::playOpening() {
    frozen_ = true;
    // Both timers start together and are independent: the farewell sounds at 0.3 s and the exit
    // request follows at 2 s, whether or not the sound has finished.
    afterDelay(kSoundDelay, [this] { playClosing(); });
    afterDelay(kCloseDelay, [this] { afterOpening(); });
}

void SceneBye::afterOpening() {
    frozen_ = false;
    GlobalVar::jniExitApp();
}

// Run by the opening's timer rather than by a departure, and it does not lead on to afterClosing.
void SceneBye::playClosing() { ZuvoAudio::playEffect("sfx/bye", false); }

void SceneBye::afterClosing() { stopActionsAndEffects(); }
