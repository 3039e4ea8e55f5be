// The clinic hub: the breathing doctor, the spoken and bouncing title, the play, store and
// parents' buttons, the star count with its rewarded-video offer, and the exit dialog on back.
#pragma once

#include <array>

#include "app/ZuvoVideoAds.h"
#include "core/SceneBase.h"

namespace lantern {
class Label;
class MenuItem;
class MenuItemImage;
class Sprite;
}  // namespace lantern

class SceneMenu : public SceneBase, public VideoRewardReceiver {
public:
    // Destination codes.
    static constexpr int kToParents = 0;
    static constexpr int kToRoster = 2;
    static constexpr int kToStore = 4;
    static constexpr int kToGoodbye = 5;

    static constexpr int kDoctorIdle = 1;  // the doctor's tag; kDoctorTalking while he talks
    static constexpr int kDoctorTalking = 2;
    static constexpr float kOpeningSeconds = 1.5f;
    static constexpr float kDialogSeconds = 0.5f;              // a dialog opens or closes in this time
    static constexpr float kSubTitleDelay[2] = {2.7f, 1.35f};  // after the title, by language
    // Length of the sub-title lines 1 to 3, by language (Indonesian, English).
    static constexpr std::array<std::array<float, 2>, 3> kSubTitleSeconds{{{4.4f, 3.9f}, {3.7f, 3.7f}, {3.3f, 2.2f}}};
    static constexpr int kPromoZOrder = 100;  // the side bar and the exit panel
    static constexpr int kTitleFadeTag = 41;  // the title's fade while the exit dialog is up

    static constexpr float kStoreX = 321;  // the store button's and play button's design x
    static constexpr float kPlayX = 603;
    static constexpr float kPlayAloneX = 461;  // play alone (no store): the centre of its panel

    static lantern::ScenePtr scene();
    // Whether the store button is shown: only with a store server set.
    static bool hasStore();
    std::string typeName() const override { return "SceneMenu"; }

    // Buttons.
    void ButtonPlayCallback(lantern::MenuItem* sender);
    void ButtonForParentsCallback(lantern::MenuItem* sender);
    void ButtonTokoCallback(lantern::MenuItem* sender);
    void ButtonBintangCallback(lantern::MenuItem* sender);
    // Dialog buttons.
    void callClose(lantern::MenuItem* sender);
    void callLihatVideo(lantern::MenuItem* sender);
    void callOKCb(lantern::MenuItem* sender);
    void callExit(lantern::MenuItem* sender);
    void callReview(lantern::MenuItem* sender);
    // Opens the exit dialog (open) or closes it.
    void showExit(bool open);

    void clickTitle();
    void subTitle();
    void hitPlay();

    void videoSuccess() override;
    void videoCanceled() override;

    bool titleLocked() const { return titleLock_; }
    lantern::Sprite* doctor() const { return doctor_; }
    lantern::Sprite* title() const { return title_; }
    lantern::Label* starCount() const { return count_; }

protected:
    void resetFlags() override;
    void build() override;
    void playOpening() override;
    void afterOpening() override;
    std::vector<Route> routes() const override;
    bool onTouchBegan(const lantern::Touch& t) override;
    void onBack() override;

private:
    void tapDoctor();
    // Blocks the menu's own buttons and input while a dialog comes or goes.
    void beginDialogChange();
    // After the dialog's 0.5 s: the state, and input back.
    void endDialogChange(int state, bool menuBack);
    void setSideBarVisible(bool visible);
    void fadeTitle(uint8_t opacity);
    void refreshStarCount();

    bool titleLock_ = true;
    lantern::Sprite* doctor_ = nullptr;
    lantern::Sprite* title_ = nullptr;
    lantern::Sprite* playPanel_ = nullptr;
    lantern::Sprite* foreground1_ = nullptr;
    lantern::Sprite* foreground2_ = nullptr;
    lantern::Label* count_ = nullptr;
    lantern::MenuItemImage* parentsButton_ = nullptr;
    lantern::MenuItemImage* starButton_ = nullptr;
    lantern::MenuItemImage* storeButton_ = nullptr;
    lantern::MenuItemImage* playButton_ = nullptr;
};
