// The stand-in main menu.
#include "scenes/front/SceneMenu.h"

#include "audio/ZuvoAudio.h"
#include "core/ZuvoRes.h"
#include "lantern/label.h"
#include "lantern/log.h"
#include "lantern/sprite.h"
#include "scenes/clinic/SceneDaftarPasien.h"

lantern::ScenePtr SceneMenu::scene() { return makeScene<SceneMenu>(); }

void SceneMenu::build() {
    addAt(ZuvoRes::createSprite("BG1.png"), 512, 384);
    auto note = lantern::Label::create(kNote, "fonts/Dimbo.ttf", 56);
    note->setTextColor({138, 46, 3, 255});
    note->enableOutline({255, 255, 255, 255}, 3);
    addAt(note, 512, 384);
    auto play = ZuvoRes::createButton("SceneMenu/ButtonPlay1.png", [this](lantern::MenuItem* b) { ButtonPlayCallback(b); });
    if (play) play->setPosition(GlobalVar::design(603, 218));
    addButtonMenu({play}, 1);
}

void SceneMenu::ButtonPlayCallback(lantern::MenuItem*) { leaveWith(kToRoster); }

std::vector<SceneBase::Route> SceneMenu::routes() const {
    // The roster plays the gameplay theme instead of the menu's.
    return {{kToRoster, &SceneDaftarPasien::scene, lantern::Transition::fade(kFadeSeconds), [] {
                 ZuvoAudio::stopBackgroundMusic();
                 ZuvoAudio::playGameTheme();
             }}};
}

void SceneMenu::playOpening() {
    frozen_ = true;
    ZuvoAudio::playMainTheme();
    afterDelay(0.5f, [this] { afterOpening(); });
}

void SceneMenu::videoSuccess() { lantern::logLine("main", "SceneMenu: video success"); }

void SceneMenu::videoCanceled() { lantern::logLine("main", "SceneMenu: video canceled"); }
