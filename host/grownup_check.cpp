// The grown-up check's panel: question, typed progress, keypad and Cancel.
#include "grownup_check.h"

#include <memory>

#include "core/GlobalVar.h"
#include "lantern/color_layer.h"
#include "lantern/events.h"
#include "lantern/label.h"
#include "lantern/log.h"
#include "lantern/scene.h"
#include "lantern/stage.h"
#include "number_words.h"

namespace host {
namespace {

// Asks a question made of random digits and runs a stored callback once they have been tapped in
// order. ask() fills the digits, words and callback, then showOn() draws them and wires the
// listeners; key touches go to press(), which counts on or ends in close(). A task on the stage
// calls follow(), which redraws the panel on a new scene from the same fields. close() undoes the
// pause, the task and the stored state.
constexpr const char* kTag = "host";
constexpr const char* kFollowKey = "host.grownUpCheck";
constexpr const char* kFont = "fonts/Dimbo.ttf";
constexpr lantern::Size kCard{720, 600};
constexpr lantern::Size kKey{110, 76};
constexpr float kKeyGap = 18;
constexpr lantern::Size kCancel{260, 64};
constexpr lantern::Color4B kInk{60, 40, 20, 255};
constexpr lantern::Color4B kKeyColour{255, 214, 92, 255};

struct Texts {
    const char* title;
    const char* ask;
    const char* cancel;
};
constexpr Texts kTexts[2] = {
    {"Untuk orang tua", "Ketuk angka-angka ini berurutan:", "Batal"},
    {"For grown-ups", "Tap these numbers in order:", "Cancel"},
};

lantern::Label* addText(lantern::Node* parent, const std::string& text, float size, float y) {
    auto label = lantern::Label::create(text, kFont, size);
    label->setTextColor(kInk);
    label->setPosition(parent->contentSize().width / 2, y);
    return parent->add(std::move(label));
}

lantern::Node* addKey(lantern::Node* card, const std::string& name, const std::string& text, lantern::Rect at,
                      lantern::Color4B colour) {
    auto key = lantern::LayerColor::create(colour, at.size);
    key->setPosition(at.origin);
    key->setName(name);
    lantern::Node* raw = card->add(std::move(key));
    addText(raw, text, 40, at.size.height / 2);
    return raw;
}

// Draws one mark per key: 2 of 6 entered gives "* * _ _ _ _". The loop leaves a space at the end
// for pop_back() to remove, so total must be at least 1.
std::string progressText(size_t entered, size_t total) {
    std::string text;
    for (size_t i = 0; i < total; ++i) text += i < entered ? "* " : "_ ";
    text.pop_back();
    return text;
}

lantern::Node* mainLayerOf(lantern::Scene* scene) { return scene ? scene->childByTag(1) : nullptr; }

}  // namespace

GrownUpCheck::GrownUpCheck(unsigned seed) : random_(seed) {}

std::string GrownUpCheck::keyName(int digit) { return "GrownUpKey" + std::to_string(digit); }

lantern::Node* GrownUpCheck::panel() const { return panel_.lock().get(); }

bool GrownUpCheck::ask(const std::string& what, std::function<void()> onRight) {
    lantern::Stage* stage = lantern::Stage::current();
    lantern::Scene* scene = stage ? stage->runningScene() : nullptr;
    if (!scene) return false;
    // Has to come before the new digits and callback are stored, because close() wipes those
    // fields. The replaced question's callback is dropped without being run.
    if (isShowing()) close("replaced by a new question");

    const int language = GlobalVar::language == 1 ? 1 : 0;
    // Two-digit numbers keep the split below simple: 47 adds the keys 4 and 7, so three numbers
    // give six entries in digits_ and three in words_.
    std::uniform_int_distribution<int> pick(10, 99);
    digits_.clear();
    words_.clear();
    for (int i = 0; i < kNumbers; ++i) {
        const int n = pick(random_);
        digits_.push_back(n / 10);
        digits_.push_back(n % 10);
        words_.push_back(numberInWords(n, language));
    }
    entered_ = 0;
    onRight_ = std::move(onRight);
    what_ = what;
    asking_ = true;
    showOn(scene);
    stage->schedule([this](float) { follow(); }, kFollowKey);
    lantern::logLine(lantern::LogLevel::Info, kTag, "grown-up check asked before opening " + what_);
    return true;
}

// Draws words_, digits_ and entered_ as they stand, so it serves a first showing and a move alike.
// Callers must already have found a running scene, as the current stage is used here without a
// check.
void GrownUpCheck::showOn(lantern::Scene* scene) {
    const lantern::Size screen = lantern::Stage::current()->visibleSize();
    auto overlay = lantern::LayerColor::create({0, 0, 0, 190}, screen);
    overlay->setName(kPanelName);
    auto card = lantern::LayerColor::create({255, 246, 222, 255}, kCard);
    card->setPosition((screen.width - kCard.width) / 2, (screen.height - kCard.height) / 2);
    lantern::Node* c = overlay->add(std::move(card));
    const Texts& t = kTexts[GlobalVar::language == 1 ? 1 : 0];
    addText(c, t.title, 44, 565);
    addText(c, t.ask, 28, 515);
    for (size_t i = 0; i < words_.size(); ++i) addText(c, words_[i], 34, 470 - 42 * float(i));
    progress_ = addText(c, progressText(entered_, digits_.size()), 40, 320);

    // Two rows of five keys, 1 to 5 and 6 to 9 with 0, then Cancel.
    const float rowWidth = 5 * kKey.width + 4 * kKeyGap;
    for (int d = 0; d < 10; ++d) {
        // Digit 0 takes the last slot, after 9. A row is 622 wide, so it starts at x 49 and steps
        // by 128: digit 7 has slot 6, the second column of the lower row, at x 177, y 100.
        const int slot = d == 0 ? 9 : d - 1;
        const float x = (kCard.width - rowWidth) / 2 + float(slot % 5) * (kKey.width + kKeyGap);
        const float y = slot < 5 ? 190 : 100;
        addKey(c, keyName(d), std::to_string(d), {{x, y}, kKey}, kKeyColour);
    }
    addKey(c, kCancelName, t.cancel, {{(kCard.width - kCancel.width) / 2, 20}, kCancel}, {240, 160, 140, 255});

    auto touch = lantern::TouchListener::create();
    touch->swallowTouches = true;
    lantern::Node* cardNode = c;
    touch->onBegan = [this, cardNode](const lantern::Touch& touch) {
        // The hit is noted first and acted on after the loop, because close() removes the panel
        // whose children are being walked.
        std::string hit;
        for (const auto& child : cardNode->children()) {
            if (!child->name().empty() && child->worldBoundingBox().contains(touch.location)) hit = child->name();
        }
        if (hit == kCancelName) {
            close("cancelled");
        } else if (!hit.empty()) {
            // keyName() ends in the digit itself, so the last character gives it: "GrownUpKey7"
            // yields 7.
            press(hit.back() - '0');
        }
        return true;  // nothing below the panel is touched
    };
    overlay->addEventListener(touch);
    auto keys = lantern::KeyListener::create();
    keys->onReleased = [this](int code) {
        if (code == lantern::kKeyBack) close("cancelled by the back key");
    };
    overlay->addEventListener(keys);

    lantern::Node* held = mainLayerOf(scene);
    if (held) held->pause();
    // Held weakly, like the panel, since a scene change may destroy both while the question goes
    // on.
    held_ = held ? held->weak_from_this() : std::weak_ptr<lantern::Node>();
    panel_ = scene->add(std::move(overlay), kPanelZ)->weak_from_this();
}

void GrownUpCheck::follow() {
    lantern::Stage* stage = lantern::Stage::current();
    lantern::Scene* scene = stage ? stage->runningScene() : nullptr;
    auto panel = panel_.lock();
    // Nothing to do while the panel still sits on the running scene. One that is gone, or whose
    // parent is another scene, is drawn afresh below.
    if (!asking_ || !scene || (panel && panel->parent() == scene)) return;
    // The old layer may still be alive and must not stay paused. This has to happen before
    // showOn(), which overwrites held_ with the new scene's layer.
    if (auto held = held_.lock()) held->resume();
    if (panel) panel->removeFromParent();
    showOn(scene);
    lantern::logLine(lantern::LogLevel::Info, kTag, "grown-up check: still asking on the new scene");
}

void GrownUpCheck::press(int digit) {
    if (!isShowing() || entered_ >= digits_.size()) return;
    if (digit != digits_[entered_]) {
        close("wrong answer");
        return;
    }
    ++entered_;
    if (progress_) progress_->setString(progressText(entered_, digits_.size()));
    if (entered_ < digits_.size()) return;
    // close() sets onRight_ to null, so the callback is moved out first. It runs last, when the
    // state is already cleared, and can therefore ask a new question itself.
    auto onRight = std::move(onRight_);
    close("right answer");
    if (onRight) onRight();
}

void GrownUpCheck::close(const std::string& why) {
    lantern::logLine(lantern::LogLevel::Info, kTag,
                     "grown-up check: " + why + (why == "right answer" ? "" : ", nothing opened"));
    if (lantern::Stage* stage = lantern::Stage::current()) stage->unschedule(kFollowKey);
    asking_ = false;
    if (auto held = held_.lock()) held->resume();
    if (auto p = panel_.lock()) p->removeFromParent();
    panel_.reset();
    held_.reset();
    progress_ = nullptr;
    digits_.clear();
    words_.clear();
    entered_ = 0;
    onRight_ = nullptr;
}

}  // namespace host
