// The shared web page screen.
#include "scenes/web/WebPageScene.h"

#include "audio/ZuvoAudio.h"
#include "core/GlobalVar.h"
#include "core/ZuvoRes.h"
#include "lantern/actions.h"
#include "lantern/color_layer.h"
#include "lantern/message_box.h"
#include "lantern/scene.h"
#include "lantern/sprite.h"
#include "scenes/front/SceneMenu.h"
#include "scenes/web/WebViewNode.h"

namespace {

// Lays out the screen in build, which ends by asking the subclass for its address and loading it.
// The web view's events then come back to the subclass's pageLoaded and navigationStarting, or to
// pageFailed here. showPage and showLoader swap the loader and the web view, so one covers for the
// other. Leaving goes through removeWebView, which clears web_, so the helpers test that pointer
// before using it.
constexpr const char* kFont = "fonts/Dimbo.ttf";
constexpr lantern::Vec2 kCloseRaw{44, 726};

lantern::ActionPtr pulse() {
    return lantern::repeatForever(lantern::sequence({lantern::scaleTo(1, 1), lantern::scaleTo(1, 0.8f)}));
}

}  // namespace

void WebPageScene::build() {
    add(lantern::LayerColor::create({255, 255, 255, 255}, GlobalVar::winSize));
    std::string header = headerImage();
    // Language 1 turns ID_HeaderMore.png into EN_HeaderMore.png; other values keep the ID_
    // picture.
    if (auto at = header.find("ID_"); at != std::string::npos && GlobalVar::language == 1) header.replace(at, 3, "EN_");
    addAt(lantern::Sprite::createWithFile(ZuvoRes::internalPath(header)), 512, 698, 4);

    loader_ = addAt(lantern::Sprite::createWithFile(ZuvoRes::internalPath("internal%s/Loader.png")), 512, 324, 10);
    if (loader_) {
        loader_->setScale(0.75f);
        loader_->setColor(loaderTint());
        // Turns in steps rather than smoothly: 30 degrees every 0.075 s makes twelve steps, a full
        // turn in 0.9 s.
        loader_->runAction(lantern::repeatForever(lantern::sequence({
            lantern::delay(kLoaderStepSeconds),
            lantern::callFuncN([](lantern::Node* n) { n->setRotation(n->rotation() + kLoaderStepDegrees); }),
        })));
    }

    auto close = ZuvoRes::createButton(
        ZuvoRes::internalPath("internal%s/ButtonClose.png"), [this](lantern::MenuItem* s) { buttonCloseCb(s); }, 0, 1);
    auto reload = ZuvoRes::createButton(
        ZuvoRes::internalPath("internal%s/ButtonReload.png"), [this](lantern::MenuItem* s) { buttonReloadCb(s); }, 0,
        1);
    if (close) close->setPosition(kCloseRaw);
    if (reload) reload->setPosition(980 + 2 * GlobalVar::relativeSize.x, 726);
    for (auto* b : {close.get(), reload.get()}) {
        if (b) b->runAction(pulse());
    }
    addButtonMenu({close, reload}, 5);

    auto web = WebViewNode::create({GlobalVar::winSize.width, kWebViewHeight});
    web->setPosition(GlobalVar::design(512, kWebViewHeight / 2));
    web->setVisible(false);
    web_ = add(std::move(web));
    // The events must be in place before load, because an empty address or a missing view reports
    // its failure at once.
    web_->setEvents({
        [this] { pageLoaded(); },
        [this] { pageFailed(); },
        [this](const std::string& address) { return navigationStarting(address); },
    });
    address_ = makeAddress();
    web_->load(address_);
}

void WebPageScene::showPage() {
    if (loader_) loader_->setVisible(false);
    if (web_) web_->setVisible(true);
}

void WebPageScene::showLoader() {
    if (loader_) loader_->setVisible(true);
    if (web_) web_->setVisible(false);
}

void WebPageScene::pageFailed() {
    showLoader();
    if (lantern::Node* box = parent() ? parent()->childByName(lantern::MessageBox::kName) : nullptr) {
        box->removeFromParent();  // one box at a time
    }
    // A failure can be reported from within build, so a missing parent is allowed for and the box
    // then hangs on this node.
    lantern::MessageBox::show(parent() ? parent() : this, kFailedTitle, kFailedText, kFont);
}

void WebPageScene::buttonReloadCb(lantern::MenuItem*) { reload(); }

void WebPageScene::buttonCloseCb(lantern::MenuItem*) {
    if (!menu_ || !menu_->isEnabled()) return;
    // The back key arrives here too; disabling the menu makes the check above turn away a second
    // close.
    menu_->setEnabled(false);
    ZuvoAudio::playEffect("sfx/touch", false);
    removeWebView();
    destination_ = kToMenu;
    afterClosing();  // finish
}

void WebPageScene::removeWebView() {
    if (!web_) return;
    web_->removeFromParent();
    // web_ does not own the node, so it must not outlast its removal from the tree.
    web_ = nullptr;
}

void WebPageScene::replaceBySelf(lantern::ScenePtr fresh) {
    replaceWith(std::move(fresh), lantern::Transition::none());
}

std::vector<SceneBase::Route> WebPageScene::routes() const { return {{kToMenu, &SceneMenu::scene}}; }
