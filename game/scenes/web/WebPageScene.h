// What the two web page screens share: the white page, the header by language, the spinning
// loader, the pulsing close and reload buttons, the web view under the header and the message
// box of a failed load. No opening or closing animation; a screen adds its address, its flag and
// its answers to the web view's events.
#pragma once

#include <string>

#include "core/SceneBase.h"
#include "lantern/color.h"

namespace lantern {
class MenuItem;
class Sprite;
}  // namespace lantern

class WebViewNode;

class WebPageScene : public SceneBase {
public:
    static constexpr int kToMenu = 0;
    static constexpr float kLoaderStepSeconds = 0.075f;
    static constexpr float kLoaderStepDegrees = 30;
    static constexpr float kWebViewHeight = 643;
    static constexpr const char* kFailedTitle = "Connection Failed";
    static constexpr const char* kFailedText = "Could not connect to server.\nCheck your internet connection";

    void buttonReloadCb(lantern::MenuItem* sender);
    void buttonCloseCb(lantern::MenuItem* sender);

    lantern::Sprite* loader() const { return loader_; }
    WebViewNode* webView() const { return web_; }
    const std::string& pageAddress() const { return address_; }

protected:
    // "internal%s/MoreApps/ID_HeaderMore.png" and the like, with "%s" and "ID_" still in.
    virtual std::string headerImage() const = 0;
    virtual lantern::Color3B loaderTint() const = 0;
    virtual std::string makeAddress() const = 0;
    virtual void pageLoaded() = 0;
    virtual bool navigationStarting(const std::string& address) = 0;
    virtual void reload() = 0;

    void build() override;
    void playOpening() override {}
    std::vector<Route> routes() const override;
    void onBack() override { buttonCloseCb(nullptr); }

    void showPage();
    void showLoader();
    void pageFailed();
    // Takes the web view out of the scene (it leaves the screen with it).
    void removeWebView();
    void replaceBySelf(lantern::ScenePtr fresh);

    lantern::Sprite* loader_ = nullptr;
    WebViewNode* web_ = nullptr;
    std::string address_;
};
