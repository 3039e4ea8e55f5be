// Shared by the menu, dialog and goodbye tests: a headless world with the numbered packs loaded,
// the main menu (or any screen) running, and look-ups of what it shows and plays.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/MakerSettings.h"
#include "app/ZuvoVideoAds.h"
#include "game_test_support.h"
#include "lantern/label.h"
#include "scenes/front/SceneMenu.h"
#include "scenes/front/ZuvoGUI.h"

namespace menutest {

// Every visible node showing image, in drawing order.
inline std::vector<lantern::Node*> showing(lantern::Node* root, const std::string& image) {
    std::vector<lantern::Node*> out;
    std::function<void(lantern::Node*)> walk = [&](lantern::Node* n) {
        if (n->imageName() == image && n->isVisibleInTree()) out.push_back(n);
        for (const auto& c : n->children()) walk(c.get());
    };
    if (root) walk(root);
    return out;
}

// The test host, also counting requests for the rating page.
class MenuHost : public gametest::FakeHost {
public:
    int rates = 0;
    void showRate() override { ++rates; }
};

class MenuWorld : public gametest::World {
public:
    explicit MenuWorld(lantern::Size screen = {1024, 768}, int language = 1) : World(screen) {
        auto host = std::make_unique<MenuHost>();
        host_ = host.get();
        HostBridge::install(std::move(host));
        gametest::loadNumberedPacks();
        ZuvoGUI::reset();
        ZuvoVideoAds::reset();
        GlobalVar::language = language;
        MakerSettings::current().storeBase = kStoreServer;  // the menu with its store button
    }
    ~MenuWorld() { MakerSettings::current() = MakerSettings{}; }
    static constexpr const char* kStoreServer = "https://store.example";

    // Runs the menu and lets its 1.5 s opening end.
    SceneMenu* openMenu() {
        stage().runScene(SceneMenu::scene());
        stage().frame(gametest::kFrame);
        seconds(SceneMenu::kOpeningSeconds + 0.1f);
        return menu();
    }
    SceneMenu* menu() { return dynamic_cast<SceneMenu*>(stage().mainLayer()); }

    bool shows(const std::string& image) { return !showing(stage().runningScene(), image).empty(); }
    // Taps the centre of the first visible node showing image; false when there is none.
    bool tapImage(const std::string& image) {
        auto nodes = showing(stage().runningScene(), image);
        if (nodes.empty()) return false;
        tap(nodes.front()->worldBoundingBox().center());
        return true;
    }
    // Effects played from now on.
    void forgetSounds() { sound().clearPlayedEffects(); }
    MenuHost& host() { return *host_; }

private:
    MenuHost* host_ = nullptr;
};

}  // namespace menutest
