// The shared dialogs' layouts and entrances, closing by name, and the star reward.
#include "scenes/front/ZuvoGUI.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "app/HostBridge.h"
#include "audio/ZuvoAudio.h"
#include "core/GlobalVar.h"
#include "core/ZuvoRes.h"
#include "lantern/actions.h"
#include "lantern/color_layer.h"
#include "lantern/label.h"
#include "lantern/log.h"
#include "lantern/sprite.h"
#include "persist/ZuvoDB.h"

// Builds modal dialogs as named overlays on a caller's layer, with the caller's callbacks on their
// buttons; closeDialog later finds an overlay by that name, fades it and removes it. The star
// reward takes another path: a promised reward waits in a node on the layer, then hands its stars
// to an overlay that pays one point as each star lands. Whichever of the two holds unpaid stars
// when it leaves early pays them itself, so a star must be held by exactly one of them at a time.
// Apart from reset(), nothing here writes STATE or LASTSCENE; that is left to the scenes.
int ZuvoGUI::STATE = 0;
int ZuvoGUI::LASTSCENE = 0;

namespace {

using lantern::Vec2;

constexpr Vec2 kSlide{0, -300};  // the star and video dialogs drop into place from 300 higher
constexpr lantern::Color4B kCountColor{138, 46, 3, 255};
constexpr const char* kCountFont = "fonts/Dimbo.ttf";

lantern::ActionPtr after(float seconds, lantern::ActionPtr action) {
    return lantern::sequence({lantern::delay(seconds), std::move(action)});
}

// Scales from the node's current scale, so a button grows into view only because its caller sets
// scale 0 first.
lantern::ActionPtr popIn(float seconds) { return lantern::easeBackOut(lantern::scaleTo(seconds, 1)); }

// Language 1 is English; any other value gets the Indonesian images.
bool english() { return GlobalVar::language == 1; }

// The dark, named, screen-sized overlay a dialog lives on, and the menu for its buttons.
struct Dialog {
    // Both pointers are borrowed: the layer owns the overlay and the overlay owns the menu, so
    // neither may be used after the overlay is removed.
    lantern::LayerColor* overlay = nullptr;
    lantern::Menu* menu = nullptr;
};

// The caller must pass a non-null layer. The name set here is the key closeDialog searches for, so
// it has to match the constant the scene closes with.
Dialog openOverlay(lantern::Node* layer, const std::string& name) {
    Dialog d;
    auto overlay = lantern::LayerColor::create({0, 0, 0, ZuvoGUI::kOverlayAlpha}, GlobalVar::winSize);
    overlay->setName(name);
    d.overlay = layer->add(std::move(overlay), ZuvoGUI::kOverlayZ);
    auto menu = lantern::Menu::create();
    // With the menu at the overlay's origin, button positions use the same coordinates as the
    // sprites added straight to the overlay.
    menu->setPosition(0, 0);
    d.menu = d.overlay->add(std::move(menu), 1);
    return d;
}

// A sprite in the Indonesian image, switched in place to the English one when that is the language.
lantern::Sprite* addSprite(lantern::Node* parent, const std::string& name, Vec2 at, bool hasEnglish) {
    // The name is the Indonesian one in either language; the English image replaces it afterwards,
    // and only where hasEnglish says there is one. Returns null when the sprite cannot be created,
    // so callers test the result before animating it.
    auto sprite = ZuvoRes::createSprite(name);
    if (!sprite) return nullptr;
    if (hasEnglish && english()) ZuvoRes::initSprite(sprite.get(), ZuvoGUI::localized(name));
    sprite->setPosition(at);
    return parent->add(std::move(sprite));
}

lantern::MenuItemImage* addButton(lantern::Menu* menu, const std::string& name, Vec2 at, const ZuvoGUI::Callback& cb,
                                  bool hasEnglish) {
    auto button = ZuvoRes::createButton(name, cb);
    if (!button) return nullptr;
    if (hasEnglish && english()) ZuvoRes::initButton(button.get(), ZuvoGUI::localized(name), cb);
    button->setPosition(at);
    // The raw pointer is taken before the move, which leaves button empty. The menu owns the item
    // from then on.
    lantern::MenuItemImage* raw = button.get();
    menu->addItem(std::move(button));
    return raw;
}

// Skips a null node, so a reward whose counter icon could not be created still runs without the
// icon's pulse.
void run(lantern::Node* node, lantern::ActionPtr action) {
    if (node) node->runAction(std::move(action));
}

// Slides down by kSlide with sine-out while fading in, after the given delay.
lantern::ActionPtr slideIn(float wait) {
    return after(wait, lantern::spawn({lantern::easeSineOut(lantern::moveBy(0.25f, kSlide)), lantern::fadeIn(0.25f)}));
}

// The star reward's overlay. It holds the stars still in flight and adds them when it leaves the
// tree early (the scene is replaced, the game closes), so a cut-short flight never loses a point.
class RewardOverlay : public lantern::LayerColor {
public:
    static std::shared_ptr<RewardOverlay> create(int stars) {
        auto overlay = make<RewardOverlay>();
        overlay->setColor({0, 0, 0});
        overlay->setOpacity(ZuvoGUI::kOverlayAlpha);
        overlay->setContentSize(GlobalVar::winSize);
        overlay->due_ = stars;
        return overlay;
    }

    // One star has reached the counter: its point is added now.
    void arrive() {
        // Stops a further arrival from adding more points than the reward promised.
        if (due_ <= 0) return;
        // Counted off before the write, so if the write throws, onExit does not try that point a
        // second time.
        --due_;
        ZuvoDB::incrementUserXP();
    }

    // Runs on the normal removal too, where due_ is usually 0 already. It also pays for a star
    // whose sprite could not be created, since such a star never flies and never calls arrive().
    void onExit() override {
        if (due_ > 0) {
            try {
                // The count drops only after a successful write. A failure is logged and clears
                // the rest, and the exception stays here so that the base class's onExit below
                // still runs.
                for (; due_ > 0; --due_) ZuvoDB::incrementUserXP();
            } catch (const std::exception& e) {
                lantern::logLine("main", std::string("star reward: stars in flight not stored: ") + e.what());
                due_ = 0;
            }
        }
        LayerColor::onExit();
    }

private:
    int due_ = 0;
};

// Stars promised before their reward starts (a result panel waits 1 s). If the layer starts to
// leave first (Home or back in that second), the points are added there and then and no reward
// is shown on the way out; otherwise the reward takes them over when it starts.
class PendingReward : public lantern::Node {
public:
    static std::shared_ptr<PendingReward> create(int stars, float seconds) {
        auto pending = make<PendingReward>();
        pending->due_ = stars;
        // The callback holds a raw pointer because a shared one would let the node's own action
        // keep the node alive. start() runs before removeSelf, while parent() is still the layer
        // the reward belongs on.
        pending->runAction(after(seconds, lantern::sequence({lantern::callFunc([raw = pending.get()] { raw->start(); }),
                                                             lantern::removeSelf()})));
        return pending;
    }

    // Called as the layer begins to leave, before a transition has finished. Stopping the actions
    // first keeps start() from opening a reward on the outgoing layer; the stars still due are
    // then paid without animation. After start() has run due_ is 0, so the loop does nothing.
    void onExitTransitionDidStart() override {
        stopAllActions();
        try {
            for (; due_ > 0; --due_) ZuvoDB::incrementUserXP();
        } catch (const std::exception& e) {
            lantern::logLine("main", std::string("star reward: promised stars not stored: ") + e.what());
            due_ = 0;
        }
        Node::onExitTransitionDidStart();
    }

private:
    void start() {
        // The stars are taken out of due_ before the reward opens. Left in place, they would be
        // paid here on exit and again by the overlay.
        const int stars = due_;
        due_ = 0;
        ZuvoGUI::showResultBintang(parent(), stars);
    }

    int due_ = 0;
};

// The shared layout of the no-connection and video-failed dialogs.
void showVideoNotice(lantern::Node* layer, const char* name, const std::string& folder, const std::string& stem,
                     const ZuvoGUI::Callback& onOk) {
    if (!layer) return;
    Dialog d = openOverlay(layer, name);
    // Makes a new action on each call, as the panel, the text and the icon each run their own.
    auto settle = [] {
        return lantern::spawn({lantern::fadeIn(0.25f), lantern::easeBackOut(lantern::moveBy(0.25f, kSlide))});
    };
    if (auto* panel = addSprite(d.overlay, "PanelExit.png", GlobalVar::design(512, 684), false)) {
        panel->setScale(0.8f);
        panel->setOpacity(0);
        panel->runAction(settle());
    }
    // The stem gives both file names: "VideoGagalDiputar" leads to "TextVideoGagalDiputar.png" and
    // "IconVideoGagalDiputar.png" in the folder. Only the text has an English image. Both start at
    // y 710 and settle 300 lower, at 410.
    for (auto [image, x, hasEnglish] :
         {std::tuple{"Text" + stem, 662.0f, true}, std::tuple{"Icon" + stem, 362.0f, false}}) {
        if (auto* s = addSprite(d.overlay, folder + "/" + image + ".png", GlobalVar::design(x, 710), hasEnglish)) {
            s->setOpacity(0);
            s->runAction(settle());
        }
    }
    if (auto* ok = addButton(d.menu, "ButtonOkeA.png", GlobalVar::design(512, 235), onOk, false)) {
        ok->setScale(0);
        // The 0.1 s wait and 0.15 s growth end at 0.25 s, together with the panel's slide.
        ok->runAction(after(0.1f, lantern::easeBackOut(lantern::scaleTo(0.15f, 1))));
    }
}

}  // namespace

void ZuvoGUI::reset() {
    STATE = 0;
    LASTSCENE = 0;
}

std::string ZuvoGUI::localized(const std::string& name) {
    if (!english()) return name;
    // The prefix goes after the last slash, so "DialogExit/TextExit.png" becomes
    // "DialogExit/EN_TextExit.png". A name without a folder gets it at the front: "Title.png"
    // becomes "EN_Title.png".
    size_t slash = name.rfind('/');
    size_t at = slash == std::string::npos ? 0 : slash + 1;
    return name.substr(0, at) + "EN_" + name.substr(at);
}

void ZuvoGUI::showResultBintangAfter(lantern::Node* layer, int stars, float seconds) {
    if (!layer) return;
    // Clamped to the same 1 to 3 as in showResultBintang, so leaving early pays as many points as
    // the animation would: 0 counts as 1, and 5 as 3.
    layer->add(PendingReward::create(std::clamp(stars, 1, 3), seconds));
}

// Already a screen position with the margin included, so it must not be passed through
// GlobalVar::design().
lantern::Vec2 ZuvoGUI::counterPosition() { return {965 + 2 * GlobalVar::relativeSize.x, 708}; }

void ZuvoGUI::showExit(lantern::Node* layer, Callback onClose, Callback onExit, Callback onReview) {
    if (!layer) return;
    Dialog d = openOverlay(layer, EXIT);
    if (auto* panel = addSprite(d.overlay, "PanelExit.png", GlobalVar::design(512, 323), false)) {
        panel->setScale(1.3f);
        panel->setOpacity(0);
        panel->runAction(lantern::spawn({lantern::easeBackOut(lantern::scaleTo(0.25f, 0.9f)), lantern::fadeIn(0.25f)}));
    }
    if (auto* title = addSprite(d.overlay, "Title.png", GlobalVar::design(512, 845), true)) {
        title->setScale(0);
        title->setOpacity(0);
        // Starts at y 845 and drops 300 to rest at 545, growing to 0.75 on the way.
        title->runAction(after(
            0.15f, lantern::spawn({lantern::fadeIn(0.25f), lantern::easeBackOut(lantern::moveBy(0.25f, {0, -300})),
                                   lantern::easeBackOut(lantern::scaleTo(0.25f, 0.75f))})));
    }
    if (auto* text = addSprite(d.overlay, "DialogExit/TextExit.png", GlobalVar::design(512, 323), true)) {
        text->setOpacity(0);
        text->runAction(after(0.25f, lantern::spawn({lantern::fadeIn(0.25f), popIn(0.25f)})));
    }
    struct Entry {
        const char* image;
        Vec2 at;
        float wait;
        Callback cb;
        bool english;
    };
    // The exit button stands at screen x 150, not shifted by the margin.
    const Entry buttons[] = {
        {"DialogExit/ButtonReview.png", GlobalVar::design(512, 135), 0.35f, std::move(onReview), true},
        {"DialogExit/ButtonExit.png", {150, 700}, 0.4f, std::move(onExit), true},
        {"ButtonClose1.png", GlobalVar::design(885, 570), 0.45f, std::move(onClose), false},
    };
    // Without a rating page the review button (the first) is left out.
    const bool review = HostBridge::current().hasRatePage();
    // The entries appear in order of their waits, the last one fully grown at 0.45 + 0.25 = 0.7 s.
    for (const Entry& e : buttons) {
        // The review button is recognised by its place in the array, so it has to stay the first
        // entry.
        if (&e == &buttons[0] && !review) continue;
        if (auto* b = addButton(d.menu, e.image, e.at, e.cb, e.english)) {
            b->setScale(0);
            b->runAction(after(e.wait, popIn(0.25f)));
        }
    }
}

void ZuvoGUI::showInfoBintang(lantern::Node* layer, const Callback& onNo, const Callback& onWatchVideo) {
    if (!layer) return;
    Dialog d = openOverlay(layer, INFO_BINTANG);
    const std::string folder = "DialogKonfirmasiLihatVideo/";
    struct Entry {
        std::string image;
        Vec2 start;  // 300 above the final place
        float wait;
        bool transparent;
        bool english;
    };
    // Each y is a starting height: the slide takes 300 off, so the panel ends at 384, the text and
    // icon at 364 and the title at 550.
    const Entry sprites[] = {
        {"PanelExit.png", {512, 684}, 0, true, false},
        {folder + "TextKonfirmasiLihatVideo.png", {662, 664}, 0.15f, true, true},
        {folder + "IconKonfirmasiLihatVideo.png", {362, 664}, 0.15f, false, false},
        {folder + "TitleDapatkanBintang.png", {512, 850}, 0.21f, true, true},
    };
    for (const Entry& e : sprites) {
        lantern::Sprite* s = addSprite(d.overlay, e.image, GlobalVar::design(e.start.x, e.start.y), e.english);
        if (!s) continue;
        if (e.image == "PanelExit.png") s->setScale(0.9f);
        if (e.transparent) s->setOpacity(0);
        s->runAction(slideIn(e.wait));
    }
    // Slides from y 500 to 200, level with the no button, which is placed at 200 from the start.
    if (auto* watch =
            addButton(d.menu, folder + "ButtonLihatVideo.png", GlobalVar::design(662, 500), onWatchVideo, true)) {
        watch->setOpacity(0);
        watch->runAction(slideIn(0.17f));
    }
    // The no button does not slide: it pops up where it stays.
    if (auto* no = addButton(d.menu, "ButtonTidak.png", GlobalVar::design(362, 200), onNo, true)) {
        no->setScale(0);
        no->runAction(after(0.25f, popIn(0.25f)));
    }
}

void ZuvoGUI::showBukaByVideoOffline(lantern::Node* layer, const Callback& onOk) {
    showVideoNotice(layer, OPENBY_VIDEO_OFFLINE, "DialogKonfirmasiTidakAdaKoneksiInternet",
                    "KonfirmasiTidakAdaKoneksiInternet", onOk);
}

void ZuvoGUI::showBukaByVideoGagal(lantern::Node* layer, const Callback& onOk) {
    showVideoNotice(layer, OPENBY_VIDEO_FAILED, "DialogVideoGagalDiputar", "VideoGagalDiputar", onOk);
}

void ZuvoGUI::closeDialog(lantern::Node* layer, const std::string& name) {
    // A null layer is treated like a dialog that is not open: it is logged and nothing else
    // happens.
    lantern::Node* overlay = layer ? layer->childByName(name) : nullptr;
    if (!overlay) {
        lantern::logLine("main", "closeDialog: no dialog named " + name + " is open");
        return;
    }
    // Renamed so that a dialog of the same name opened meanwhile is the one found next time.
    overlay->setName(name + ".closing");
    for (const auto& child : overlay->children()) {
        // Lets a child's fade reach its own children; without it the buttons inside the menu would
        // not follow the menu's fade.
        child->setCascadeOpacity(true);
        child->runAction(lantern::fadeOut(kChildFadeSeconds));
    }
    // The children are gone after 0.25 s, the dark backdrop after 0.5 s. Only then does the
    // overlay leave the tree, taking its children along.
    overlay->runAction(lantern::sequence({lantern::fadeOut(kCloseSeconds), lantern::removeSelf()}));
}

void ZuvoGUI::showResultBintang(lantern::Node* layer, int stars) {
    if (!layer) return;
    stars = std::clamp(stars, 1, 3);
    // Each total leaves 0.1 s after the last landing: one star lands at 1.35 s of 1.45, the third
    // of three at 2.35 s of 2.45. Any change to the flight times below must keep this margin, or
    // the overlay goes while a star is still in the air.
    const float total = stars == 1 ? kRewardSecondsOne : kRewardSecondsMore;

    RewardOverlay* overlay = layer->add(RewardOverlay::create(stars), kOverlayZ);
    overlay->runAction(after(total, lantern::removeSelf()));

    lantern::Sprite* glow = addSprite(overlay, "SceneResult/Glow.png", GlobalVar::design(512, 384), false);
    struct Place {
        Vec2 at;
        float rotation;
    };
    // Filled from the front: one star uses the centre place, two add the left one, three the
    // right. Rotation 330 is the mirror image of 30.
    constexpr Place kPlaces[] = {{{512, 684}, 0}, {{389, 677}, 330}, {{635, 678}, 30}};
    std::vector<lantern::Sprite*> starSprites;
    for (int i = 0; i < stars; ++i) {
        const Place& p = kPlaces[i];
        lantern::Sprite* s = addSprite(overlay, "Bintang.png", GlobalVar::design(p.at.x, p.at.y), false);
        // A star without a sprite is left out of the list, so later stars move up one turn; its
        // point is paid when the overlay exits.
        if (!s) continue;
        s->setScale(0);
        s->setRotation(p.rotation);
        starSprites.push_back(s);
    }
    const Vec2 counter = counterPosition();
    lantern::Sprite* icon = addSprite(overlay, "ButtonBintang.png", counter, false);
    auto countNode = lantern::Label::create("999", kCountFont, 26, {100, 30}, lantern::TextAlign::Center,
                                            lantern::TextVAlign::Center);
    countNode->setTextColor(kCountColor);
    countNode->setPosition(counter);
    lantern::Label* count = overlay->add(std::move(countNode), 2);
    // Shows the points before this reward; each landing star then refreshes the label.
    GlobalVar::setLabelWithValue(count, ZuvoDB::getUserXP(), 1);

    if (glow) {
        glow->setScale(0);
        // Adds up to total - 0.2 s: for one star 0.15 + 0.6 + 0.5 = 1.25 s of 1.45, so the glow
        // has faded before the overlay is removed.
        glow->runAction(lantern::sequence({lantern::easeBackOut(lantern::scaleTo(0.15f, 0.85f)),
                                           lantern::delay(total - 0.85f), lantern::fadeOut(0.5f)}));
    }
    // A single star moves to the middle of a turning glow. Two stars keep a still glow, and three
    // are shown with neither glow nor dark backdrop.
    if (stars == 1) {
        if (glow) glow->runAction(lantern::repeatForever(lantern::rotateBy(1, 45)));
        if (!starSprites.empty()) starSprites[0]->setPosition(GlobalVar::design(512, 384));
    } else if (stars == 3) {
        if (glow) glow->setVisible(false);
        overlay->setOpacity(0);
    }

    for (size_t i = 0; i < starSprites.size(); ++i) {
        lantern::Sprite* star = starSprites[i];
        // The pulse meets the arriving star: it waits 0.4 s of the 0.5 s flight.
        auto pulse = [icon] {
            // Started together with the flight: the icon is largest at 0.45 s and back to normal
            // size at 0.5 s, as the star lands.
            run(icon, lantern::sequence({lantern::delay(0.4f), lantern::easeBackOut(lantern::scaleTo(0.05f, 1.2f)),
                                         lantern::scaleTo(0.05f, 1)}));
        };
        // The raw pointers hold because the star running this is a child of the overlay, as is the
        // label. The point is added before the total is read, so the label includes the star that
        // has just landed.
        auto arrive = [overlay, count] {
            ZuvoAudio::playEffect("sfx/done_effect2", false);
            overlay->arrive();
            GlobalVar::setLabelWithValue(count, ZuvoDB::getUserXP(), 1);
        };
        // Only the 0.5 s times i differs between stars, so they leave one after another. The steps
        // before landing must add up to starArrivalSeconds(i) in the header: for i = 1, 0.25 + 0.6
        // + 0.5 + 0.5 = 1.85 s.
        star->runAction(lantern::sequence({
            popIn(0.25f),
            lantern::callFunc([] { ZuvoAudio::playEffect("sfx/done_effect1", false); }),
            lantern::delay(0.1f + 0.5f * float(i)),
            lantern::delay(0.5f),
            lantern::callFunc(pulse),
            lantern::spawn({lantern::moveTo(0.5f, counter), lantern::scaleTo(0.5f, 0)}),
            lantern::callFunc(arrive),
            lantern::hide(),
        }));
    }
}
