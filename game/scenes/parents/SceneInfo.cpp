// The information page: layout, opening, the link buttons and the closing.
#include "scenes/parents/SceneInfo.h"

#include "app/MakerSettings.h"
#include "app/ZuvoAnalytics.h"
#include "audio/ZuvoAudio.h"
#include "core/GlobalVar.h"
#include "core/ZuvoRes.h"
#include "lantern/actions.h"
#include "lantern/events.h"
#include "lantern/sprite.h"
#include "scenes/parents/ParentsPieces.h"
#include "scenes/parents/SceneKhususOrangTua.h"

namespace {

// Builds the page with its pieces away from their resting values; playOpening animates them into
// place, and playClosing fades or shrinks them before afterClosing leaves the page. The kPlates
// rows, the plate sprites, the plate buttons and their handlers share one index, the Plate enum. A
// tapped link goes through openLink, where frozen_ lets one link run at a time. Pieces that could
// not be created stay null and are skipped throughout, so the rest of the page still works.
struct PlateRow {
    lantern::Vec2 at;
    const char* button;
    float growSeconds;                    // the plate's bounce in, and its button's
    std::string MakerSettings::*address;  // empty: the plate and its button are not shown
};

// By SceneInfo::Plate.
constexpr std::array<PlateRow, SceneInfo::kPlateCount> kPlates{{
    {{257, 225}, "DialogInfo/ButtonGoogle.png", 0.65f, &MakerSettings::googlePlus},
    {{427, 225}, "DialogInfo/ButtonFacebook.png", 0.5f, &MakerSettings::facebook},
    {{597, 225}, "DialogInfo/ButtonTwitter.png", 0.75f, &MakerSettings::twitter},
    {{767, 225}, "DialogInfo/ButtonInstagram.png", 0.7f, &MakerSettings::instagram},
}};

constexpr float kPlateScale = 0.7f;
// Used with opposite signs in building and opening, so both must change together. The title starts
// at 525 + 500 = 1025 and moves down to 525; the mail text starts at 115 - 500 = -385 and the mail
// button at 57 - 500 = -443, and both move up.
constexpr float kSlide = 500;  // the title, mail text and mail button come in from this far

// Language 1 puts "EN_" between folder and file, so TextInfo.png in DialogInfo/ becomes
// DialogInfo/EN_TextInfo.png; other values give the plain name.
std::string byLanguage(const char* folder, const char* file) {
    return std::string(folder) + (GlobalVar::language == 1 ? "EN_" : "") + file;
}

}  // namespace

void SceneInfo::build() {
    parents::addBackdrop(this);
    mailIcon_ = addAt(ZuvoRes::createSprite("DialogInfo/IconMail.png"), 180, 59, 2);
    infoText_ = addAt(ZuvoRes::createSprite(byLanguage("DialogInfo/", "TextInfo.png")), 512, 375);
    mailText_ = addAt(ZuvoRes::createSprite(byLanguage("DialogInfo/", "TextMail.png")), 328, 115 - kSlide);
    for (size_t i = 0; i < kPlateCount; ++i) {
        plates_[i] = addAt(ZuvoRes::createSprite("PanelPutar.png"), kPlates[i].at.x, kPlates[i].at.y);
        if (plates_[i]) plates_[i]->setScale(0);
    }
    title_ = addAt(ZuvoRes::createSprite(byLanguage("", "TitleHaloAyahDanBunda.png")), 512, 525 + kSlide);
    for (lantern::Node* n : {static_cast<lantern::Node*>(mailIcon_), static_cast<lantern::Node*>(infoText_)}) {
        if (!n) continue;
        n->setScale(1.3f);
        n->setOpacity(0);
    }
    // Must come before hideUnsetLinks, which would otherwise find null button pointers and hide
    // only the sprites.
    buildButtons();
    hideUnsetLinks();
}

// A link without an address is not shown: the site button, a plate with its button, or the mail
// button with its text and icon.
void SceneInfo::hideUnsetLinks() {
    const MakerSettings& maker = MakerSettings::current();
    // Visibility is separate from scale and opacity, so the opening's actions can still run on a
    // hidden piece without bringing it back.
    auto hide = [](lantern::Node* n, bool unset) {
        if (n && unset) n->setVisible(false);
    };
    hide(siteButton_, maker.site.empty());
    for (size_t i = 0; i < kPlateCount; ++i) {
        // address is a pointer to a member, so each row picks its own string out of the one
        // settings object.
        const bool unset = (maker.*(kPlates[i].address)).empty();
        hide(plates_[i], unset);
        hide(plateButtons_[i], unset);
    }
    // The button and the sprites have different pointer types, and the braced list needs a single
    // one, hence the casts.
    for (lantern::Node* n : {static_cast<lantern::Node*>(mailButton_), static_cast<lantern::Node*>(mailText_),
                             static_cast<lantern::Node*>(mailIcon_)}) {
        hide(n, maker.mail.empty());
    }
}

void SceneInfo::buildButtons() {
    // Turns a member function into the callable a button takes. It captures this, so the scene
    // must outlive the buttons.
    auto on = [this](void (SceneInfo::*handler)(lantern::MenuItem*)) {
        return [this, handler](lantern::MenuItem* sender) { (this->*handler)(sender); };
    };
    // In the order of Plate, because the loop below pairs entry i with row i of kPlates. A new
    // plate needs its entry at the same place in both.
    void (SceneInfo::*plateHandlers[kPlateCount])(lantern::MenuItem*) = {
        &SceneInfo::ButtonGoogleCallback, &SceneInfo::ButtonFacebookCallback, &SceneInfo::ButtonTwitterCallback,
        &SceneInfo::ButtonInstagramCallback};
    std::vector<std::shared_ptr<lantern::MenuItem>> buttons;

    auto site = ZuvoRes::createButton(byLanguage("DialogInfo/", "ButtonZuvo.png"), on(&SceneInfo::ButtonZuvoCallback));
    if (site) {
        site->setPosition(GlobalVar::design(800, 75));
        site->setScale(0);
    }
    // The field keeps a plain pointer, while the shared pointer goes into the list handed to
    // addButtonMenu.
    siteButton_ = site.get();
    buttons.push_back(site);
    for (size_t i = 0; i < kPlateCount; ++i) {
        auto b = ZuvoRes::createButton(kPlates[i].button, on(plateHandlers[i]));
        if (b) {
            b->setPosition(GlobalVar::design(kPlates[i].at.x, kPlates[i].at.y));
            b->setScale(1.3f);
            b->setOpacity(0);
        }
        plateButtons_[i] = b.get();
        buttons.push_back(b);
    }
    auto mail = ZuvoRes::createButton("DialogInfo/ButtonMail.png", on(&SceneInfo::ButtonMailCallback));
    if (mail) {
        mail->setPosition(GlobalVar::design(328, 57 - kSlide));
        mail->setOpacity(0);
    }
    mailButton_ = mail.get();
    buttons.push_back(mail);
    auto close = ZuvoRes::createButton("ButtonClose1.png", on(&SceneInfo::ButtonCloseCallback));
    if (close) {
        close->setPosition(82, 687);
        growIn(close.get());
    }
    closeButton_ = close.get();
    buttons.push_back(close);
    addButtonMenu(std::move(buttons));
}

void SceneInfo::playOpening() {
    frozen_ = true;
    // One turn for all four plates: the same speed and angle within a visit.
    const float turnSeconds = float(GlobalVar::getRandom(10, 15));
    // At the bounds this gives between 300 / 15 = 20 and 360 / 10 = 36 degrees a second.
    const float turnDegrees = float(GlobalVar::getRandom(300, 360));
    for (lantern::Sprite* p : plates_) {
        if (p) p->runAction(lantern::repeatForever(lantern::rotateBy(turnSeconds, turnDegrees)));
    }
    if (closeButton_) growIn(closeButton_);
    if (title_) title_->runAction(lantern::easeSineOut(lantern::moveBy(0.5f, {0, -kSlide})));
    if (infoText_) infoText_->runAction(parents::popIn(0.75f));
    // A plate grows from 0 to 0.7 while its button shrinks from 1.3 to 1. Both take the row's
    // time, so they settle together, and the differing times make the four pairs land one after
    // another.
    for (size_t i = 0; i < kPlateCount; ++i) {
        const float s = kPlates[i].growSeconds;
        if (plates_[i]) plates_[i]->runAction(lantern::easeBounceOut(lantern::scaleTo(s, kPlateScale)));
        if (plateButtons_[i]) {
            plateButtons_[i]->runAction(
                lantern::spawn({lantern::fadeIn(s), lantern::easeBounceOut(lantern::scaleTo(s, 1))}));
        }
    }
    if (mailText_) mailText_->runAction(lantern::easeSineOut(lantern::moveBy(0.5f, {0, kSlide})));
    if (mailButton_) {
        mailButton_->runAction(
            lantern::spawn({lantern::fadeIn(0.75f), lantern::easeSineOut(lantern::moveBy(0.75f, {0, kSlide}))}));
    }
    if (mailIcon_) {
        // Waits until the mail button has arrived at 0.75 s, then settles by 1.25 s.
        mailIcon_->runAction(lantern::sequence(
            {lantern::delay(0.75f),
             lantern::spawn({lantern::easeBounceInOut(lantern::scaleTo(0.5f, 1)), lantern::fadeIn(0.5f)})}));
    }
    // 720 degrees are two full turns, so the button ends upright.
    if (siteButton_) siteButton_->runAction(lantern::spawn({lantern::scaleTo(0.5f, 1), lantern::rotateBy(0.5f, 720)}));
    afterOpening();  // the page takes input while its opening still plays
}

void SceneInfo::openLink(lantern::Node* animated, lantern::ActionPtr animation, std::function<void()> open) {
    if (frozen_) return;
    frozen_ = true;
    ZuvoAudio::playEffect("sfx/touch", false);
    std::vector<lantern::ActionPtr> steps;
    // Without a piece only the animation is left out; the open and unfreeze steps remain, so the
    // link still works.
    if (animated) steps.push_back(std::move(animation));
    steps.push_back(lantern::callFunc([this, open = std::move(open)] {
        // closing_ is read when this step runs, not when it is queued, so a close during the
        // animation is noticed.
        if (!closing_) open();
    }));
    steps.push_back(lantern::callFunc([this] { unfreeze(); }));
    // The steps run on the page itself when there is nothing to animate.
    lantern::Node* runner = animated ? animated : this;
    runner->runAction(lantern::sequence(std::move(steps)));
}

void SceneInfo::openPlateLink(Plate p, const char* label, void (*open)()) {
    // openLink makes the same test, but it is needed here too, or an ignored tap would still be
    // logged.
    if (frozen_) return;
    ZuvoAnalytics::logAction("Button", label);
    openLink(plates_[p], parents::press(0.85f, kPlateScale), open);
}

void SceneInfo::ButtonFacebookCallback(lantern::MenuItem*) {
    openPlateLink(kFacebook, "Facebook", &GlobalVar::jniShowFB);
}
void SceneInfo::ButtonGoogleCallback(lantern::MenuItem*) {
    openPlateLink(kGoogle, "GooglePlus", &GlobalVar::jniShowGooglePlus);
}
void SceneInfo::ButtonTwitterCallback(lantern::MenuItem*) {
    openPlateLink(kTwitter, "Twitter", &GlobalVar::jniShowTwitter);
}
void SceneInfo::ButtonInstagramCallback(lantern::MenuItem*) {
    openPlateLink(kInstagram, "Instagram", &GlobalVar::jniShowInstagram);
}

void SceneInfo::ButtonZuvoCallback(lantern::MenuItem*) {
    // Shrinks only when openLink will accept the tap. Otherwise no animation would follow and the
    // button would stay at 0.8.
    if (siteButton_ && !frozen_) siteButton_->setScale(0.8f);
    openLink(siteButton_, lantern::easeBackOut(lantern::scaleTo(0.25f, 1)),
             [] { GlobalVar::jniShowUrl(MakerSettings::current().site); });
}

void SceneInfo::ButtonMailCallback(lantern::MenuItem*) {
    // Has to come before the scale changes below, for an ignored tap must not restart the icon or
    // leave the button small.
    if (frozen_) return;
    if (mailIcon_) {
        mailIcon_->setScale(1.3f);
        // Runs apart from the link's sequence. That one takes 0.25 s, so the mail opens while the
        // icon is still settling.
        mailIcon_->runAction(lantern::easeBackOut(lantern::scaleTo(0.5f, 1)));
    }
    if (mailButton_) mailButton_->setScale(0.8f);
    openLink(mailButton_, lantern::easeBackOut(lantern::scaleTo(0.25f, 1)), &GlobalVar::jniShowMail);
}

// Close works even while a link's animation runs (and that link then stays closed).
void SceneInfo::ButtonCloseCallback(lantern::MenuItem*) {
    // The button and the back key both end up here; the flag lets the closing and its sound run
    // once.
    if (closing_) return;
    closing_ = true;
    // The id needs an entry in routes(), which maps it to the next scene.
    destination_ = kToParents;
    playClosing();
    ZuvoAudio::playEffect("sfx/touch", false);
}

void SceneInfo::onKeyPressed(int code) {
    // A null sender will do, as the callback does not use its argument.
    if (code == lantern::kKeyBack) ButtonCloseCallback(nullptr);
}

void SceneInfo::playClosing() {
    // Link callbacks return while this is set, so no new link starts during the closing.
    frozen_ = true;
    if (menu_) menu_->setEnabled(false);
    for (lantern::Node* n : {static_cast<lantern::Node*>(title_), static_cast<lantern::Node*>(infoText_),
                             static_cast<lantern::Node*>(mailText_), static_cast<lantern::Node*>(mailIcon_)}) {
        if (n) n->runAction(lantern::fadeOut(0.25f));
    }
    for (lantern::Sprite* p : plates_) {
        if (p) p->runAction(lantern::fadeOut(0.25f));
    }
    for (lantern::Node* b : {static_cast<lantern::Node*>(closeButton_), static_cast<lantern::Node*>(siteButton_),
                             static_cast<lantern::Node*>(mailButton_)}) {
        if (b) b->runAction(lantern::scaleTo(0.25f, 0));
    }
    for (lantern::MenuItemImage* b : plateButtons_) {
        if (b) b->runAction(lantern::scaleTo(0.25f, 0));
    }
    // The fades and shrinking take 0.25 s, so at 0.5 s they have finished before the scene is
    // left.
    afterDelay(kClosingSeconds, [this] { afterClosing(); });
}

std::vector<SceneBase::Route> SceneInfo::routes() const { return {{kToParents, &SceneKhususOrangTua::scene}}; }
