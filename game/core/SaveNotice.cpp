// The notice band follows the running scene for its few seconds, so a scene change right after
// the failed save (the end of a treatment) does not take it away.
#include "core/SaveNotice.h"

#include "core/GlobalVar.h"
#include "lantern/color_layer.h"
#include "lantern/label.h"
#include "lantern/log.h"
#include "lantern/stage.h"
#include "persist/ZuvoDB.h"

namespace {

constexpr const char* kTickKey = "save-notice";
constexpr lantern::Size kBand{760, 84};
constexpr float kTopGap = 12;
constexpr float kFontSize = 28;

const char* textFor(const char* id, const char* en) { return GlobalVar::language == 1 ? en : id; }

}  // namespace

std::shared_ptr<lantern::Node> SaveNotice::node_;
lantern::Label* SaveNotice::label_ = nullptr;
SaveNotice::Message SaveNotice::message_{kTextId, kTextEn};
float SaveNotice::remaining_ = 0;
bool SaveNotice::told_ = false;

void SaveNotice::saveResult(const std::string& key, bool saved) {
    if (saved) {
        told_ = false;
        return;
    }
    // Stars and done marks are what a family misses: every one that is lost is told.
    if (told_ && !ZuvoDB::carriesProgress(key)) return;
    told_ = true;
    show({kTextId, kTextEn});
}

void SaveNotice::tellSetAside() {
    lantern::logLine("main", "the saved progress could not be read and was kept aside; telling the player");
    show({kSetAsideTextId, kSetAsideTextEn});
}

void SaveNotice::reset() {
    if (lantern::Stage* stage = lantern::Stage::current()) stage->unschedule(kTickKey);
    if (node_) node_->removeFromParent();
    node_.reset();
    label_ = nullptr;
    message_ = {kTextId, kTextEn};
    remaining_ = 0;
    told_ = false;
}

bool SaveNotice::isShowing() { return node_ && node_->parent(); }

void SaveNotice::show(const Message& message) {
    lantern::Stage* stage = lantern::Stage::current();
    if (!stage) return;
    if (message.id == kTextId) lantern::logLine("main", "progress could not be saved; telling the player");
    message_ = message;
    if (!node_) {
        auto band = lantern::LayerColor::create({40, 40, 40, 220}, kBand);
        band->setName(kNodeName);
        auto label = lantern::Label::create(textFor(message_.id, message_.en), "fonts/Dimbo.ttf", kFontSize, kBand,
                                            lantern::TextAlign::Center, lantern::TextVAlign::Center);
        label->setTextColor({255, 255, 255, 255});
        label->setPosition(kBand.width / 2, kBand.height / 2);
        label_ = band->add(label);
        node_ = band;
    }
    node_->setPosition((GlobalVar::winSize.width - kBand.width) / 2,
                       GlobalVar::winSize.height - kBand.height - kTopGap);
    remaining_ = kShowSeconds;
    stage->schedule([](float dt) { tick(dt); }, kTickKey);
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
    const char* text = textFor(message_.id, message_.en);
    if (label_ && label_->string() != text) label_->setString(text);
    lantern::Scene* scene = stage->runningScene();
    if (!scene || stage->isInTransition() || node_->parent() == scene) return;
    node_->removeFromParent(false);
    scene->addChild(node_, kZOrder);
}
