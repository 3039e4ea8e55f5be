// The maker's store page in a web view: navigation stays inside on the store's own server
// (InsideAddress.h), other addresses go out through the host; the back key walks back through
// visited store pages.
#pragma once

#include "scenes/web/WebPageScene.h"

class SceneTokoZuvo : public WebPageScene {
public:
    static constexpr lantern::Color3B kLoaderTint{121, 38, 0};

    static lantern::ScenePtr scene() { return makeScene<SceneTokoZuvo>(); }
    std::string typeName() const override { return "SceneTokoZuvo"; }

    bool stillLoading() const { return stillLoading_; }

protected:
    std::string headerImage() const override { return "internal%s/ZuvoStore/ID_HeaderStore.png"; }
    lantern::Color3B loaderTint() const override { return kLoaderTint; }
    std::string makeAddress() const override;
    void pageLoaded() override;
    bool navigationStarting(const std::string& address) override;
    void reload() override;
    void onBack() override;

private:
    bool stillLoading_ = true;
};
