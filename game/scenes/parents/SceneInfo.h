// The information page for grown-ups: the maker's site, four social pages and its mail address,
// each opened through the host; closing returns to the parents' menu.
#pragma once

#include <array>

#include "core/SceneBase.h"
#include "lantern/action.h"

namespace lantern {
class MenuItem;
class MenuItemImage;
class Sprite;
}  // namespace lantern

class SceneInfo : public SceneBase {
public:
    static constexpr int kToParents = 0;
    static constexpr float kClosingSeconds = 0.5f;

    // The four social plates, left to right.
    enum Plate { kGoogle, kFacebook, kTwitter, kInstagram, kPlateCount };

    static lantern::ScenePtr scene() { return makeScene<SceneInfo>(); }
    std::string typeName() const override { return "SceneInfo"; }

    void ButtonZuvoCallback(lantern::MenuItem* sender);
    void ButtonFacebookCallback(lantern::MenuItem* sender);
    void ButtonGoogleCallback(lantern::MenuItem* sender);
    void ButtonTwitterCallback(lantern::MenuItem* sender);
    void ButtonInstagramCallback(lantern::MenuItem* sender);
    void ButtonMailCallback(lantern::MenuItem* sender);
    void ButtonCloseCallback(lantern::MenuItem* sender);

    lantern::Sprite* plate(Plate p) const { return plates_[p]; }

protected:
    void build() override;
    void playOpening() override;
    void playClosing() override;
    std::vector<Route> routes() const override;
    bool onTouchBegan(const lantern::Touch&) override { return true; }
    void onKeyPressed(int code) override;

private:
    void buildButtons();
    void hideUnsetLinks();
    // The link pattern: frozen, "sfx/touch", then animation, open, unfreeze in one sequence.
    void openLink(lantern::Node* animated, lantern::ActionPtr animation, std::function<void()> open);
    void openPlateLink(Plate p, const char* label, void (*open)());

    std::array<lantern::Sprite*, kPlateCount> plates_{};
    std::array<lantern::MenuItemImage*, kPlateCount> plateButtons_{};
    lantern::Sprite* mailIcon_ = nullptr;
    lantern::Sprite* infoText_ = nullptr;
    lantern::Sprite* mailText_ = nullptr;
    lantern::Sprite* title_ = nullptr;
    lantern::MenuItemImage* siteButton_ = nullptr;
    lantern::MenuItemImage* mailButton_ = nullptr;
    lantern::MenuItemImage* closeButton_ = nullptr;
    bool closing_ = false;
};
