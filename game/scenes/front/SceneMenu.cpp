// The main menu: layout, title and doctor animations, the dialog state machine and destinations.
#include "scenes/front/SceneMenu.h"

#include "app/MakerSettings.h"
#include "audio/ZuvoAudio.h"
#include "core/GlobalVar.h"
#include "core/ZuvoRes.h"
#include "lantern/actions.h"
#include "lantern/label.h"
#include "lantern/sprite.h"
#include "persist/ZuvoDB.h"
#include "promo/ZuvoCrossAdsDialog.h"
#include "promo/ZuvoCrossAdsSide.h"
#include "scenes/clinic/SceneDaftarPasien.h"
#include "scenes/front/SceneBye.h"
#include "scenes/front/ZuvoGUI.h"
#include "scenes/parents/SceneKhususOrangTua.h"
#include "scenes/web/SceneTokoZuvo.h"

namespace {

using lantern::Vec2;

constexpr lantern::Color4B kCountColor{138, 46, 3, 255};

void touchSound() { ZuvoAudio::playEffect("sfx/touch", false); }

// Down and back up: what each piece of the play panel does when the title lands on it.
lantern::ActionPtr bump() {
    // Takes 0.8 + 0.65 = 1.45 s with no net movement, so the pieces do not drift however often the
    // title lands. The title's loop takes 2.9 s, so one bump is over before the next.
    return lantern::sequence({lantern::moveBy(0.8f, {0, -50}), lantern::moveBy(0.65f, {0, 50})});
}

}  // namespace

lantern::ScenePtr SceneMenu::scene() { return makeScene<SceneMenu>(); }

// STATE outlives this screen, so a value left from an earlier visit would make onTouchBegan refuse
// touches. The title stays locked until its first subtitle has been heard.
void SceneMenu::resetFlags() {
    titleLock_ = true;
    ZuvoGUI::STATE = ZuvoGUI::kStateNone;
}

void SceneMenu::build() {
    const lantern::Size win = GlobalVar::winSize;
    addAt(ZuvoRes::createSprite("BG1.png"), 512, 384);
    doctor_ = addAt(ZuvoRes::createSprite("SceneMenu/CharaDrAul.png"), 849, 363);
    if (doctor_) {
        // The tag is the doctor's state: a tap counts while it is kDoctorIdle, and tapDoctor
        // switches it.
        doctor_->setTag(kDoctorIdle);
        // Anchored at the bottom edge, so the breathing and the squash on a tap scale the figure
        // upwards from its base.
        GlobalVar::setAnchor(doctor_, {0.5f, 0});
    }
    addAt(ZuvoRes::createSprite("Meja.png"), 849, 181);
    title_ = addAt(ZuvoRes::createSprite(GlobalVar::language == 1 ? "EN_Title.png" : "Title.png"), 450, 584);
    playPanel_ = addAt(ZuvoRes::createSprite("SceneMenu/PanelButtonPlay.png"), 461, 261);
    // Without a store server there is no store button (nor its turning foreground), and play
    // stands alone in the middle of its panel.
    const bool store = hasStore();
    const float playX = store ? kPlayX : kPlayAloneX;
    // foreground1_ stays null without a store, and playOpening and hitPlay check for that. Z-order
    // 2 puts it above the button menu, which is added at 1.
    if (store) foreground1_ = addAt(ZuvoRes::createSprite("SceneMenu/Foreground2.png"), kStoreX, 218, 2);
    foreground2_ = addAt(ZuvoRes::createSprite("SceneMenu/Foreground2.png"), playX, 218, 2);

    auto count = lantern::Label::create("999", "fonts/Dimbo.ttf", 25);
    count->setTextColor(kCountColor);
    count->setPosition(win.width - 60, win.height - 60);
    count_ = add(std::move(count), 2);
    refreshStarCount();

    auto on = [this](void (SceneMenu::*handler)(lantern::MenuItem*)) {
        return [this, handler](lantern::MenuItem* sender) { (this->*handler)(sender); };
    };
    auto parents = ZuvoRes::createButton("SceneMenu/ButtonForParents1.png", on(&SceneMenu::ButtonForParentsCallback));
    auto star = ZuvoRes::createButton("ButtonBintang.png", on(&SceneMenu::ButtonBintangCallback));
    auto storeButton =
        store ? ZuvoRes::createButton("SceneMenu/ButtonTarvoStore.png", on(&SceneMenu::ButtonTokoCallback)) : nullptr;
    auto play = ZuvoRes::createButton("SceneMenu/ButtonPlay1.png", on(&SceneMenu::ButtonPlayCallback));
    if (parents) parents->setPosition(win.width - 60, win.height - 150);
    if (star) star->setPosition(win.width - 60, win.height - 60);
    if (storeButton) storeButton->setPosition(GlobalVar::design(kStoreX, 218));
    if (play) play->setPosition(GlobalVar::design(playX, 218));
    parentsButton_ = parents.get();
    starButton_ = star.get();
    storeButton_ = storeButton.get();
    playButton_ = play.get();
    std::vector<std::shared_ptr<lantern::MenuItem>> buttons{parents, star};
    if (storeButton) buttons.push_back(storeButton);
    buttons.push_back(play);
    addButtonMenu(std::move(buttons), 1);

    ZuvoCrossAdsSide::add(this, 0, kPromoZOrder);
    ZuvoCrossAdsDialog::setExitAdsInstallBtnOffset({0, 15});
    ZuvoCrossAdsDialog::setExitAdsExitBtnOffset({0, 15});
    ZuvoCrossAdsDialog::setExitAdsCloseBtnOffset({-25, -25});

    if (doctor_) {
        doctor_->runAction(lantern::repeatForever(lantern::sequence(
            {lantern::easeSineInOut(lantern::scaleTo(1, 1.01f)), lantern::easeSineInOut(lantern::scaleTo(1, 0.99f))})));
    }
}

// Input stays frozen for kOpeningSeconds, while clickTitle runs its own chain, which unlocks the
// title separately when the subtitle ends.
void SceneMenu::playOpening() {
    frozen_ = true;
    ZuvoAudio::playMainTheme();
    if (parentsButton_) {
        parentsButton_->setScale(0);
        parentsButton_->runAction(
            lantern::sequence({lantern::delay(1.2f), lantern::easeBackOut(lantern::scaleTo(0.5f, 1))}));
    }
    if (foreground1_) foreground1_->runAction(lantern::repeatForever(lantern::rotateBy(1, -45)));
    if (foreground2_) foreground2_->runAction(lantern::repeatForever(lantern::rotateBy(1, 45)));
    clickTitle();
    afterDelay(kOpeningSeconds, [this] { afterOpening(); });
}

void SceneMenu::afterOpening() {
    frozen_ = false;
    if (!title_) return;
    // The vertical steps add up to -37 - 37 - 70 + 74 + 50 + 20 = 0, so the loop does not creep
    // away from the title's place. It starts over every 2.9 s, and hitPlay comes 0.6 s in, when
    // the title is 74 down.
    title_->runAction(lantern::repeatForever(lantern::sequence({
        lantern::moveBy(0.3f, {0, -37}),
        lantern::moveBy(0.3f, {0, -37}),
        lantern::callFunc([this] { hitPlay(); }),
        lantern::moveBy(0.5f, {0, -70}),
        lantern::moveBy(0.5f, {0, 74}),
        lantern::moveBy(0.8f, {0, 50}),
        lantern::moveBy(0.5f, {0, 20}),
    })));
}

void SceneMenu::hitPlay() {
    for (lantern::Node* n : {static_cast<lantern::Node*>(playPanel_), static_cast<lantern::Node*>(playButton_),
                             static_cast<lantern::Node*>(storeButton_), static_cast<lantern::Node*>(foreground1_),
                             static_cast<lantern::Node*>(foreground2_)}) {
        if (n) n->runAction(bump());
    }
}

// Starts a chain: the title sound with a 1 s shrink and rebound, then, after a delay that depends
// on the language, subTitle, which finally clears titleLock_. The lock has to be set before the
// call, or a tap could start a second chain over the first. The title's scale alone changes, so
// the loop from afterOpening can go on moving it.
void SceneMenu::clickTitle() {
    ZuvoAudio::playEffect("sfx/title", false);
    if (title_) {
        title_->runAction(
            lantern::sequence({lantern::scaleTo(0.5f, 0.25f), lantern::easeBackOut(lantern::scaleTo(0.5f, 1))}));
    }
    afterDelay(kSubTitleDelay[GlobalVar::language == 1 ? 1 : 0], [this] { subTitle(); });
}

void SceneMenu::subTitle() {
    int n = GlobalVar::getRandom(1, 3);
    ZuvoAudio::playEffect("sfx/title_sub" + std::to_string(n), false);
    // Rows are the three variants and columns the languages, so n = 3 in English reads
    // kSubTitleSeconds[2][1]. The lock lasts as long as the line.
    float length = kSubTitleSeconds[size_t(n - 1)][GlobalVar::language == 1 ? 1 : 0];
    afterDelay(length, [this] { titleLock_ = false; });
}

bool SceneMenu::onTouchBegan(const lantern::Touch& t) {
    if (frozen_) return false;
    if (ZuvoGUI::STATE != ZuvoGUI::kStateNone) return false;  // the dialog's buttons still work
    Vec2 at = convertToNodeSpace(t.location);
    if (doctor_ && doctor_->boundingBox().contains(at) && doctor_->tag() == kDoctorIdle) tapDoctor();
    if (title_ && title_->boundingBox().contains(at) && !titleLock_) {
        titleLock_ = true;
        clickTitle();
    }
    return true;
}

void SceneMenu::tapDoctor() {
    // Keeps taps from overlapping: the moves below take 5 x 0.2 + 0.5 = 1.5 s and return to the
    // starting height, and then the tag is idle again. A further tap before that does nothing to
    // the doctor.
    doctor_->setTag(kDoctorTalking);
    ZuvoAudio::playEffect("sfx/doctor_" + std::to_string(GlobalVar::getRandom(1, 3)), false);
    doctor_->setScale(1.1f, 0.95f);
    doctor_->runAction(lantern::easeElasticOut(lantern::scaleTo(1, 1), 0.3f));
    lantern::Node* doctor = doctor_;
    doctor_->runAction(lantern::sequence({
        lantern::moveBy(0.2f, {0, -20}),
        lantern::moveBy(0.2f, {0, 20}),
        lantern::moveBy(0.2f, {0, -20}),
        lantern::moveBy(0.2f, {0, 20}),
        lantern::moveBy(0.2f, {0, -20}),
        lantern::easeSineOut(lantern::moveBy(0.5f, {0, 20})),
        lantern::callFunc([doctor] { doctor->setTag(kDoctorIdle); }),
    }));
}

// --- Buttons ---------------------------------------------------------------------------------

void SceneMenu::ButtonPlayCallback(lantern::MenuItem*) { leaveWith(kToRoster); }
void SceneMenu::ButtonForParentsCallback(lantern::MenuItem*) { leaveWith(kToParents); }
void SceneMenu::ButtonTokoCallback(lantern::MenuItem*) { leaveWith(kToStore); }

bool SceneMenu::hasStore() { return !MakerSettings::current().storeBase.empty(); }

void SceneMenu::ButtonBintangCallback(lantern::MenuItem*) {
    if (frozen_) return;
    // STATE is busy from here until the timer sets kStateStar, so the dialog's buttons do nothing
    // while it opens.
    beginDialogChange();
    ZuvoGUI::showInfoBintang(
        this, [this](lantern::MenuItem* s) { callClose(s); }, [this](lantern::MenuItem* s) { callLihatVideo(s); });
    afterDelay(kDialogSeconds, [this] { endDialogChange(ZuvoGUI::kStateStar, false); });
    touchSound();
}

// Serves the close buttons of the star dialog and of both exit forms, and the back key. Busy
// matches neither state, so a second press during the closing is ignored.
void SceneMenu::callClose(lantern::MenuItem*) {
    if (ZuvoGUI::STATE == ZuvoGUI::kStateExit) {
        showExit(false);
        return;
    }
    if (ZuvoGUI::STATE != ZuvoGUI::kStateStar) return;
    beginDialogChange();
    ZuvoGUI::closeDialog(this, ZuvoGUI::INFO_BINTANG);
    setSideBarVisible(true);
    afterDelay(kDialogSeconds, [this] { endDialogChange(ZuvoGUI::kStateNone, true); });
    touchSound();
}

// Closes the star dialog, then takes one of three ways: offline notice, no-video notice or the
// video. The connection is tested first, so being offline gets its own notice. With the video no
// timer is started: STATE stays busy and the menu disabled until videoSuccess or videoCanceled
// resets them.
void SceneMenu::callLihatVideo(lantern::MenuItem*) {
    if (ZuvoGUI::STATE != ZuvoGUI::kStateStar || frozen_) return;
    beginDialogChange();
    ZuvoGUI::closeDialog(this, ZuvoGUI::INFO_BINTANG);
    auto ok = [this](lantern::MenuItem* s) { callOKCb(s); };
    if (!GlobalVar::jniHasInternet()) {
        ZuvoGUI::showBukaByVideoOffline(this, ok);
        afterDelay(kDialogSeconds, [this] { endDialogChange(ZuvoGUI::kStateOffline, false); });
    } else if (!ZuvoVideoAds::isVideoAvailable()) {
        ZuvoGUI::showBukaByVideoGagal(this, ok);
        afterDelay(kDialogSeconds, [this] { endDialogChange(ZuvoGUI::kStateVideoFailed, false); });
    } else {
        // Frozen until the host reports the video's outcome.
        ZuvoVideoAds::playVideo(VideoVar::REWARD1);
    }
    touchSound();
}

void SceneMenu::callOKCb(lantern::MenuItem*) {
    // Read before beginDialogChange overwrites STATE with busy; the copy tells which notice to
    // close.
    const int state = ZuvoGUI::STATE;
    if (frozen_ || (state != ZuvoGUI::kStateVideoFailed && state != ZuvoGUI::kStateOffline)) return;
    beginDialogChange();
    ZuvoGUI::closeDialog(
        this, state == ZuvoGUI::kStateVideoFailed ? ZuvoGUI::OPENBY_VIDEO_FAILED : ZuvoGUI::OPENBY_VIDEO_OFFLINE);
    afterDelay(kDialogSeconds, [this] {
        setSideBarVisible(true);
        endDialogChange(ZuvoGUI::kStateNone, true);
    });
    touchSound();
}

void SceneMenu::callExit(lantern::MenuItem*) {
    if (frozen_ || ZuvoGUI::STATE != ZuvoGUI::kStateExit) return;
    GlobalVar::jniConfirmLeaving([this] {
        // Checked again because the answer may come later, when the dialog may already be closing.
        if (!frozen_ && ZuvoGUI::STATE == ZuvoGUI::kStateExit) leaveWith(kToGoodbye);
    });
}

void SceneMenu::callReview(lantern::MenuItem*) {
    // The dialog stays open and STATE is unchanged, so the player can still close it or leave
    // afterwards.
    if (frozen_ || ZuvoGUI::STATE != ZuvoGUI::kStateExit) return;
    GlobalVar::jniShowRate();
    touchSound();
}

void SceneMenu::showExit(bool open) {
    if (open) {
        if (frozen_ || ZuvoGUI::STATE != ZuvoGUI::kStateNone) return;
        beginDialogChange();
        // The cross-promotion exit panel and the plain dialog take turns.
        const bool panel = ZuvoCrossAdsDialog::shouldShowExitAds && ZuvoCrossAdsDialog::isExitAdsLoaded();
        // panel is worked out before this line, so a false flag gives the plain dialog now and
        // allows the panel next time. A true flag with no panel loaded also gives the plain
        // dialog, and the flag stays true.
        if (!ZuvoCrossAdsDialog::shouldShowExitAds) ZuvoCrossAdsDialog::shouldShowExitAds = true;
        if (panel) {
            ZuvoCrossAdsDialog::showExitAds(
                this, "PanelExit.png", "ButtonClose1.png", [this](lantern::MenuItem* s) { callClose(s); },
                kPromoZOrder);
        } else {
            ZuvoGUI::showExit(
                this, [this](lantern::MenuItem* s) { callClose(s); }, [this](lantern::MenuItem* s) { callExit(s); },
                [this](lantern::MenuItem* s) { callReview(s); });
            fadeTitle(0);  // the dialog brings its own title
        }
        // Both forms end in the same state, so callClose and the back key need not know which is
        // open.
        afterDelay(kDialogSeconds, [this] { endDialogChange(ZuvoGUI::kStateExit, false); });
    } else {
        if (ZuvoGUI::STATE != ZuvoGUI::kStateExit) return;
        beginDialogChange();
        // STATE does not tell the two forms apart, so the promotion dialog is asked whether its
        // panel is showing.
        if (ZuvoCrossAdsDialog::isShowingExitAds()) ZuvoCrossAdsDialog::hideExitAds(this);
        else ZuvoGUI::closeDialog(this, ZuvoGUI::EXIT);
        fadeTitle(255);
        setSideBarVisible(true);
        afterDelay(kDialogSeconds, [this] { endDialogChange(ZuvoGUI::kStateNone, true); });
    }
    touchSound();
}

void SceneMenu::onBack() {
    switch (ZuvoGUI::STATE) {
        case ZuvoGUI::kStateNone: showExit(true); break;
        case ZuvoGUI::kStateExit:
        case ZuvoGUI::kStateStar: callClose(nullptr); break;
        case ZuvoGUI::kStateVideoFailed:
        case ZuvoGUI::kStateOffline: callOKCb(nullptr); break;
        default: break;  // a dialog is on its way in or out
    }
}

// --- Host call-backs -------------------------------------------------------------------------

void SceneMenu::videoSuccess() {
    // Undoes what callLihatVideo left in place: the freeze, the disabled menu and the busy state.
    // The star dialog is already closed by then.
    unfreeze();
    if (menu_) menu_->setEnabled(true);
    ZuvoGUI::STATE = ZuvoGUI::kStateNone;
    ZuvoGUI::showResultBintang(this, 1);
    // The side bar and the new count wait for the reward display to finish; input is open
    // meanwhile.
    afterDelay(ZuvoGUI::kRewardSecondsOne, [this] {
        setSideBarVisible(true);
        refreshStarCount();
    });
}

void SceneMenu::videoCanceled() {
    unfreeze();
    setSideBarVisible(true);
    if (menu_) menu_->setEnabled(true);
    ZuvoGUI::STATE = ZuvoGUI::kStateNone;
}

// --- Pieces ----------------------------------------------------------------------------------

void SceneMenu::beginDialogChange() {
    // Every dialog change starts here and, the video aside, ends in endDialogChange kDialogSeconds
    // later. Busy is a state none of the dialog handlers accepts, which blocks repeated presses.
    frozen_ = true;
    ZuvoGUI::STATE = ZuvoGUI::kStateBusy;
    if (menu_) menu_->setEnabled(false);
    setSideBarVisible(false);
}

void SceneMenu::endDialogChange(int state, bool menuBack) {
    // The new state names the dialog now open, or is kStateNone. menuBack is false while one is
    // open, so the buttons underneath stay disabled.
    ZuvoGUI::STATE = state;
    if (menuBack && menu_) menu_->setEnabled(true);
    unfreeze();
}

// One title at a time: the menu's own gives way while the exit dialog shows its title.
void SceneMenu::fadeTitle(uint8_t opacity) {
    if (!title_) return;
    // Drops a fade still running, so that two do not pull the opacity different ways. Stopping by
    // tag spares the title's movement loop.
    title_->stopActionByTag(kTitleFadeTag);
    lantern::Action* fade = title_->runAction(lantern::fadeTo(ZuvoGUI::kChildFadeSeconds, opacity));
    if (fade) fade->setTag(kTitleFadeTag);
}

void SceneMenu::setSideBarVisible(bool visible) { ZuvoCrossAdsSide::setVisible(this, visible); }

// Reads the stored number afresh, so it has to be called again after the stars change.
void SceneMenu::refreshStarCount() { GlobalVar::setLabelWithValue(count_, ZuvoDB::getUserXP(), 1); }

std::vector<SceneBase::Route> SceneMenu::routes() const {
    // The roster route swaps the menu music for the game theme and the goodbye route stops it; the
    // routes to the parents' page and the store do not touch the music.
    return {
        {kToParents, &SceneKhususOrangTua::scene},
        {kToRoster, &SceneDaftarPasien::scene, lantern::Transition::fade(kFadeSeconds),
         [] {
             ZuvoAudio::stopBackgroundMusic();
             ZuvoAudio::playGameTheme();
         }},
        {kToStore, &SceneTokoZuvo::scene},
        {kToGoodbye, &SceneBye::scene, lantern::Transition::fade(kFadeSeconds),
         [] { ZuvoAudio::stopBackgroundMusic(); }},
    };
}
