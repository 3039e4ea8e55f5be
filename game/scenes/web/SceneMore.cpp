// The app list's address and its answers to the web view.
#include "scenes/web/SceneMore.h"

#include "app/MakerSettings.h"
#include "audio/ZuvoAudio.h"
#include "core/GlobalVar.h"
#include "scenes/web/InsideAddress.h"
#include "scenes/web/WebViewNode.h"

// Steers the web view by one flag, loaded_: while it is false a navigation is the list itself
// coming in and shows the loader, afterwards it counts as a tapped link. pageLoaded() sets the
// flag. reload() clears it before load(), or the list's own navigation would be taken for a link
// and sent out.
std::string SceneMore::makeAddress() const {
    const std::string& base = MakerSettings::current().moreBase;
    if (base.empty()) return {};
    return base + kPath + (GlobalVar::language == 1 ? "?lang=en" : "?lang=id");
}

void SceneMore::pageLoaded() {
    showPage();
    loaded_ = true;
}

// Before the list has loaded only its own server's addresses load here (its redirects); after,
// every link goes out and the list starts over. The grown-up check that the road out raises
// follows the running scene, so it outlives the new list. A refused navigation never reaches the
// outside page from inside the game.
bool SceneMore::navigationStarting(const std::string& address) {
    if (!loaded_ && isInsideAddress(address, MakerSettings::current().moreBase)) {
        showLoader();
        return true;
    }
    GlobalVar::jniShowUrl(address);
    if (loaded_) {
        loaded_ = false;
        replaceBySelf(scene());
    }
    return false;
}

void SceneMore::reload() {
    loaded_ = false;
    ZuvoAudio::playEffect("sfx/touch", false);
    if (web_) web_->load(address_);
}
