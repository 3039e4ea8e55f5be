// The maker's list of other apps in a web view: once the list has loaded, a link in it opens
// outside the game (past the grown-up check) and the page starts over; before, only the list's
// own server loads inside.
#pragma once

#include "scenes/web/WebPageScene.h"

class SceneMore : public WebPageScene {
public:
    static constexpr lantern::Color3B kLoaderTint{255, 102, 0};
    static constexpr const char* kPath = "/brand/vozidavevedidir";

    static lantern::ScenePtr scene() { return makeScene<SceneMore>(); }
    std::string typeName() const override { return "SceneMore"; }

    bool pageLoadedFlag() const { return loaded_; }

protected:
    std::string headerImage() const override { return "internal%s/MoreApps/ID_HeaderMore.png"; }
    lantern::Color3B loaderTint() const override { return kLoaderTint; }
    std::string makeAddress() const override;
    void pageLoaded() override;
    bool navigationStarting(const std::string& address) override;
    void reload() override;

private:
    bool loaded_ = false;
};
