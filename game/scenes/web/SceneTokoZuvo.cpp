// The store page's address and its answers to the web view.
#include "scenes/web/SceneTokoZuvo.h"

#include "app/MakerSettings.h"
#include "audio/ZuvoAudio.h"
#include "core/GlobalVar.h"
#include "lantern/menu.h"
#include "scenes/web/InsideAddress.h"
#include "scenes/web/WebViewNode.h"

// Points the web view at the configured base plus package name, keeps the store's own server
// inside behind the loader until pageLoaded, and refuses other addresses after handing them to the
// host.
std::string SceneTokoZuvo::makeAddress() const {
    const std::string& base = MakerSettings::current().storeBase;
    if (base.empty()) return {};
    return base + "/" + GlobalVar::jniGetPackageName() + "/android";
}

void SceneTokoZuvo::pageLoaded() {
    stillLoading_ = false;
    showPage();
}

bool SceneTokoZuvo::navigationStarting(const std::string& address) {
    if (isInsideAddress(address, MakerSettings::current().storeBase)) {
        showLoader();
        return true;
    }
    GlobalVar::jniShowUrl(address);
    return false;
}

void SceneTokoZuvo::reload() {
    ZuvoAudio::playEffect("sfx/touch", false);
    removeWebView();
    replaceBySelf(scene());
}

// Ignored once closing has disabled the menu. Until a first page has loaded, back closes the
// screen instead of walking history.
void SceneTokoZuvo::onBack() {
    if (!menu_ || !menu_->isEnabled()) return;
    if (!stillLoading_ && web_ && web_->canGoBack()) {
        web_->goBack();
        return;
    }
    buttonCloseCb(nullptr);
}
