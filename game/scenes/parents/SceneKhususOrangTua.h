// The parents' menu: the music switch, the language switch (the game restarts in the other
// language), the way to the information page, and the program's version.
#pragma once

#include "core/SceneBase.h"

namespace lantern {
// Declares a scene that builds its controls, plays them in and leaves by one of three destination
// codes. The callbacks change a setting or choose a code, and routes() pairs each code with a
// scene. The node pointers are set while building and read later by the opening, the idle motion
// and the touch handling.
class Label;
class MenuItem;
class MenuItemImage;
class MenuItemToggle;
class Sprite;
}  // namespace lantern

class SceneKhususOrangTua : public SceneBase {
public:
    // Destination codes.
    static constexpr int kToMenu = 0;
    static constexpr int kToInfo = 2;
    static constexpr int kToSplash = 3;

    static constexpr float kOpeningSeconds = 0.5f;
    static constexpr size_t kMusicOn = 0;  // the toggle's index
    // Both indices follow the order in which buildButtons passes the faces to the toggle.
    static constexpr size_t kMusicOff = 1;

    static lantern::ScenePtr scene() { return makeScene<SceneKhususOrangTua>(); }
    std::string typeName() const override { return "SceneKhususOrangTua"; }

    void ButtonMusikCallback(lantern::MenuItem* sender);
    void ButtonLanguageCallback(lantern::MenuItem* sender);
    void ButtonCloseCallback(lantern::MenuItem* sender);

    // Null when either face of the toggle could not be made.
    lantern::MenuItemToggle* musicToggle() const { return musicToggle_; }
    lantern::Label* versionLabel() const { return version_; }

protected:
    void build() override;
    void playOpening() override;
    std::vector<Route> routes() const override;
    bool onTouchBegan(const lantern::Touch& t) override;
    void onBack() override { ButtonCloseCallback(nullptr); }

private:
    void buildButtons();
    void buildVersion();
    void startIdle();
    void openInfo();

    // Plain pointers without ownership; the code using the pictures and buttons tests for null
    // first.
    lantern::Sprite* musicPanel_ = nullptr;
    lantern::Sprite* infoPanel_ = nullptr;
    lantern::Sprite* infoIcon_ = nullptr;
    lantern::Sprite* infoCaption_ = nullptr;
    lantern::Sprite* musicCaption_ = nullptr;
    lantern::Sprite* title_ = nullptr;
    lantern::MenuItemToggle* musicToggle_ = nullptr;
    lantern::MenuItemImage* languageButton_ = nullptr;
    lantern::MenuItemImage* closeButton_ = nullptr;
    lantern::Label* version_ = nullptr;
};
