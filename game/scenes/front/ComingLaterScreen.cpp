// The stand-in screen's content and its way back.
#include "scenes/front/ComingLaterScreen.h"

#include "core/GlobalVar.h"
#include "core/ZuvoRes.h"
#include "lantern/label.h"
#include "lantern/sprite.h"
#include "scenes/front/SceneMenu.h"

std::string ComingLaterScreen::note() const {
    auto [id, en] = what();
    // Language 1 picks the English text; any other value falls to the Indonesian one.
    return GlobalVar::language == 1 ? en + ": coming soon" : id + ": segera hadir";
}

void ComingLaterScreen::build() {
    addAt(ZuvoRes::createSprite(background()), 512, 384);
    auto label = lantern::Label::create(note(), "fonts/Dimbo.ttf", 56);
    label->setTextColor({138, 46, 3, 255});
    label->enableOutline({255, 255, 255, 255}, 3);
    addAt(label, 512, 384);
}

void ComingLaterScreen::playOpening() {
    // Input stays frozen for the 0.3 s until afterOpening is called; nothing moves meanwhile.
    frozen_ = true;
    afterDelay(kOpeningSeconds, [this] { afterOpening(); });
}

std::vector<SceneBase::Route> ComingLaterScreen::routes() const {
    // The key matches the code onBack passes to leaveWith, so the back key ends in a fade to the
    // main menu.
    return {{kToMenu, &SceneMenu::scene, lantern::Transition::fade(kFadeSeconds)}};
}
