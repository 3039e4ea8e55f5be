// The notice band follows the running scene for its few seconds, so a scene change right after
// the failed save (the end of a treatment) does not take it away.
#include "core/SaveNotice.h"

#include "core/GlobalVar.h"
#include "lantern/color_layer.h"
#include "lantern/label.h"
#include "lantern/log.h"
#include "lantern/stage.h"

namespace {

// show schedules tick under this key, and tick and reset need the same key to stop it.
constexpr const char* kTickKey = "save-notice";
constexpr lantern::Size kBand{760, 64};
constexpr float kTopGap = 12;
constexpr float kFontSize = 30;

const char* textFor(int language) { return language == 1 ? SaveNotice::kTextEn : SaveNotice::kTextId; }

}  // namespace

std::shared_ptr<lantern::Node> SaveNotice::node_;
lantern::Label* SaveNotice::label_ = nullptr;
float SaveNotice::remaining_ = 0;
bool SaveNotice::told_ = false;

// Only the first failure of a run is announced: with the results fail, fail, success, fail, the
// first and the fourth call show, because a success clears told_.
void SaveNotice::saveResult(bool saved) {
    if (saved) {
        told_ = false;
        return;
    }
    if (told_) return;
    told_ = true;
    show();
}

// tick expects node_ to exist while it is scheduled, so the call is stopped before node_ is let
// go. label_ points into node_ and has to be cleared with it.
void SaveNotice::reset() {
    if (lantern::Stage* stage = lantern::Stage::current()) stage->unschedule(kTickKey);
    if (node_) node_->removeFromParent();
    node_.reset();
    label_ = nullptr;
    remaining_ = 0;
    told_ = false;
}

bool SaveNotice::isShowing() { return node_ && node_->parent(); }

void SaveNotice::show() {
    lantern::Stage* stage = lantern::Stage::current();
    if (!stage) return;
    lantern::logLine("main", "progress could not be saved; telling the player");
    // Built once and kept for later failures; position and countdown are set afresh on each call.
    if (!node_) {
        auto band = lantern::LayerColor::create({40, 40, 40, 220}, kBand);
        band->setName(kNodeName);
        auto label = lantern::Label::create(textFor(GlobalVar::language), "fonts/Dimbo.ttf", kFontSize, kBand,
                                            lantern::TextAlign::Center, lantern::TextVAlign::Center);
        label->setTextColor({255, 255, 255, 255});
        label->setPosition(kBand.width / 2, kBand.height / 2);
        label_ = band->add(label);
        node_ = band;
    }
    // Centred, kTopGap below the top edge: on a 1024 x 768 screen x is (1024 - 760) / 2 = 132 and
    // y is 768 - 64 - 12 = 692.
    node_->setPosition((GlobalVar::winSize.width - kBand.width) / 2,
                       GlobalVar::winSize.height - kBand.height - kTopGap);
    remaining_ = kShowSeconds;
    stage->schedule([](float dt) { tick(dt); }, kTickKey);
    // A tick of zero length attaches the band at once instead of at the next scheduled call.
    tick(0);
}

void SaveNotice::tick(float dt) {
    lantern::Stage* stage = lantern::Stage::current();
    remaining_ -= dt;
    if (!stage || remaining_ <= 0) {
        if (stage) stage->unschedule(kTickKey);
        if (node_) node_->removeFromParent();
        return;
    }
    // The language may be loaded while the notice shows (the opening after the language choice).
    if (label_ && label_->string() != textFor(GlobalVar::language)) label_->setString(textFor(GlobalVar::language));
    lantern::Scene* scene = stage->runningScene();
    // During a transition the band stays where it is while the countdown goes on; a later tick
    // moves it. node_ keeps it alive between the two parents.
    if (!scene || stage->isInTransition() || node_->parent() == scene) return;
    node_->removeFromParent(false);
    scene->addChild(node_, kZOrder);
}
