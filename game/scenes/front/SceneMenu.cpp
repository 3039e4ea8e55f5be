// The stand-in main menu.
#include "scenes/front/SceneMenu.h"

#include "audio/ZuvoAudio.h"
#include "core/ZuvoRes.h"
#include "lantern/label.h"
#include "lantern/log.h"
#include "lantern/sprite.h"

lantern::ScenePtr SceneMenu::scene() { return makeScene<SceneMenu>(); }

void SceneMenu::build() {
    addAt(ZuvoRes::createSprite("BG1.png"), 512, 384);
    auto note = lantern::Label::create(kNote, "fonts/Dimbo.ttf", 56);
    note->setTextColor({138, 46, 3, 255});
    note->enableOutline({255, 255, 255, 255}, 3);
    addAt(note, 512, 384);
}

void SceneMenu::playOpening() {
    frozen_ = true;
    ZuvoAudio::playMainTheme();
    afterDelay(0.5f, [this] { afterOpening(); });
}

void SceneMenu::videoSuccess() { lantern::logLine("main", "SceneMenu: video success"); }

void SceneMenu::videoCanceled() { lantern::logLine("main", "SceneMenu: video canceled"); }
