// The language choice of the very first start: Indonesian or English on a white screen; the pick
// and the fact that it was made are stored, then the opening plays in that language.
#pragma once

#include "core/SceneBase.h"

namespace lantern {
class MenuItem;
class MenuItemImage;
class Sprite;
}  // namespace lantern

class SceneBahasa : public SceneBase {
public:
    static constexpr float kSlide = 300;  // elements start this far right and slide in
    // True (or missing) until the language is picked: the splash shows this screen while it is.
    static constexpr const char* kFirstStartFlag = "bLang";

    static lantern::ScenePtr scene();
    std::string typeName() const override { return "SceneBahasa"; }

    lantern::MenuItemImage* indonesianButton() const { return buttonId_; }
    lantern::MenuItemImage* englishButton() const { return buttonEn_; }
    void ButtonBahasaCb(lantern::MenuItem* sender);

protected:
    std::string texturePack() const override { return "SceneBahasa"; }
    void build() override;
    void playOpening() override;
    void playClosing() override;
    void afterClosing() override;

private:
    lantern::Sprite* panel_ = nullptr;
    lantern::Sprite* prompt_ = nullptr;
    lantern::MenuItemImage* buttonId_ = nullptr;
    lantern::MenuItemImage* buttonEn_ = nullptr;
};
