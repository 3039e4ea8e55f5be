// The in-game message box: layout and its one way out.
#include "lantern/message_box.h"

#include <algorithm>

#include "lantern/events.h"
#include "lantern/label.h"
#include "lantern/stage.h"

namespace lantern {
namespace {

constexpr Color4B kDim{0, 0, 0, 60};
constexpr Color4B kCard{250, 250, 250, 255};
constexpr Color4B kInk{40, 40, 40, 255};
constexpr Color4B kOk{66, 133, 244, 255};
constexpr Size kOkSize{160, 64};
constexpr float kCardWidth = 640;
constexpr float kPad = 30;

}  // namespace

// Without a parent there is nothing to attach to and the result is null. The screen size comes
// from the parent's stage, then the current stage, then the parent's own size. The returned
// pointer does not keep the box alive.
MessageBox* MessageBox::show(Node* parent, const std::string& title, const std::string& text,
                             const std::string& fontPath, std::function<void()> onOk) {
    if (!parent) return nullptr;
    Stage* stage = parent->stage() ? parent->stage() : Stage::current();
    const Size screen = stage ? stage->visibleSize() : parent->contentSize();
    auto box = make<MessageBox>();
    box->title_ = title;
    box->text_ = text;
    box->onOk_ = std::move(onOk);
    box->setColor(kDim.rgb());
    box->setOpacity(kDim.a);
    box->setContentSize(screen);
    box->setName(kName);
    // build reads title_ and text_, so both must be set before this call.
    box->build(screen, fontPath);
    return parent->add(std::move(box), kZOrder);
}

void MessageBox::build(Size screen, const std::string& fontPath) {
    auto titleLabel = Label::create(title_, fontPath, 40);
    auto textLabel = Label::create(text_, fontPath, 28);
    titleLabel->setTextColor(kInk);
    textLabel->setTextColor(kInk);
    // The card grows past its usual width for long text: a 700 wide label gives 700 + 60 = 760,
    // while a 500 wide one leaves it at 640.
    const float width =
        std::max({kCardWidth, titleLabel->contentSize().width + 2 * kPad, textLabel->contentSize().width + 2 * kPad});
    // Four gaps of kPad around title, text and button. With labels 48 and 34 high this is 30 + 48
    // + 30 + 34 + 30 + 64 + 30 = 266.
    const float height =
        kPad + titleLabel->contentSize().height + kPad + textLabel->contentSize().height + kPad + kOkSize.height + kPad;
    auto card = LayerColor::create(kCard, {width, height});
    card->setPosition((screen.width - width) / 2, (screen.height - height) / 2);
    // Works down from the top, placing labels by their centres. In the 266 high card the title
    // sits at 212 and the text at 141, whose lower edge at 124 is 30 above the button's top at 94.
    float y = height - kPad - titleLabel->contentSize().height / 2;
    titleLabel->setPosition(width / 2, y);
    y -= titleLabel->contentSize().height / 2 + kPad + textLabel->contentSize().height / 2;
    textLabel->setPosition(width / 2, y);
    auto okButton = LayerColor::create(kOk, kOkSize);
    okButton->setPosition((width - kOkSize.width) / 2, kPad);
    auto okLabel = Label::create("OK", fontPath, 34);
    okLabel->setTextColor({255, 255, 255, 255});
    okLabel->setPosition(kOkSize.width / 2, kOkSize.height / 2);
    okButton->addChild(okLabel);
    card->addChild(titleLabel);
    card->addChild(textLabel);
    okButton->setName(kOkName);
    okButton_ = card->add(std::move(okButton));
    card_ = add(std::move(card));

    // Only the card takes touches: the screen's own buttons around it stay usable.
    auto touch = TouchListener::create();
    touch->swallowTouches = true;
    touch->onBegan = [this](const Touch& t) { return card_->worldBoundingBox().contains(t.location); };
    // The touch must both start and end on the button. One that slides onto it, or off it, leaves
    // the box open.
    touch->onEnded = [this](const Touch& t) {
        if (okBox().contains(t.location) && okBox().contains(t.start)) ok();
    };
    addEventListener(touch);
}

// Measured afresh for each call, so it follows the box if the tree above it moves.
Rect MessageBox::okBox() const { return okButton_ ? okButton_->worldBoundingBox() : Rect{}; }

void MessageBox::ok() {
    if (closed_) return;
    // Set before anything else runs, so a second call returns early and onOk runs at most once.
    closed_ = true;
    auto keep = shared_from_this();  // the call-back may outlive the tree's hold on the box
    auto onOk = std::move(onOk_);
    // The box leaves the tree before onOk runs, so the callback finds the parent without it and
    // may show another box.
    removeFromParent();
    if (onOk) onOk();
}

}  // namespace lantern
