// Shared state at its initial values, the layout and label helpers, and the host questions.
#include "core/GlobalVar.h"

#include <random>

#include "app/HostBridge.h"
#include "app/MakerSettings.h"
#include "audio/ZuvoAudio.h"
#include "core/ZuvoRes.h"
#include "lantern/label.h"
#include "lantern/menu.h"
#include "lantern/random.h"
#include "lantern/sprite.h"

// Holds the screen and language state the scenes share, with helpers for random draws, padded
// labels and node placement, and thin calls to the host bridge. Sizes stay zero after reset()
// until the launch code fills them, so layout that depends on them has to come later. The attach
// helpers take over the child they are given and return without attaching it when a node they need
// is null.
lantern::Size GlobalVar::winSize;
lantern::Vec2 GlobalVar::relativeSize;
bool GlobalVar::isLowDevice = false;
int GlobalVar::language = 0;

void GlobalVar::reset() {
    winSize = {};
    relativeSize = {};
    isLowDevice = false;
    language = 0;
}

int GlobalVar::getRandom(int a, int b) {
    // Bounds may come in either order and both ends can be drawn: (3, 1) yields 1, 2 or 3.
    if (b < a) std::swap(a, b);
    // uniform_int_distribution rejects out-of-range draws itself, so no value is favoured.
    std::uniform_int_distribution<int> pick(a, b);
    return pick(lantern::random::engine());
}

void GlobalVar::setLabelWithValue(lantern::Label* label, int value, int digits) {
    // A width outside 1 to 4 leaves the label's old text in place.
    if (!label || digits < 1 || digits > 4) return;
    // One leading zero for each power of ten below the width that the value stays under.
    int threshold = 1;
    for (int i = 1; i < digits; ++i) threshold *= 10;
    std::string pad;
    // With value 7 and 3 digits, 7 is below 100 and below 10, which gives "007"; 1234 gets no
    // padding and is not cut.
    for (int t = threshold; t > 1 && value < t; t /= 10) pad += '0';
    label->setString(pad + std::to_string(value));
}

void GlobalVar::setAnchor(lantern::Node* node, lantern::Vec2 anchor) {
    if (!node) return;
    lantern::Vec2 old = node->anchorPoint();
    lantern::Size s = node->contentSize();
    lantern::Vec2 p = node->position();
    node->setAnchorPoint(anchor);
    // Shifts the position by the anchor change times the size, so an unscaled, unrotated node
    // stays where it was drawn: 100 wide, going from anchor 0 to 0.5, moves x by 50.
    node->setPosition(p.x + (anchor.x - old.x) * s.width, p.y + (anchor.y - old.y) * s.height);
}

void GlobalVar::addChildFromParent(std::shared_ptr<lantern::Node> child, lantern::Node* parent,
                                   bool keepScreenPosition) {
    if (!child || !parent) return;
    lantern::Size half = parent->contentSize() * 0.5f;
    lantern::Vec2 p = child->position();
    // With the flag set, the child's position counts as an offset from the parent's centre.
    // Without it the parent's position comes off first: a child at (350, 220) in a 200 x 100
    // parent at (300, 200) lands at (150, 70) instead of (450, 270).
    if (!keepScreenPosition) p = p - parent->position();
    child->setPosition(p.x + half.width, p.y + half.height);
    parent->addChild(std::move(child));
}

void GlobalVar::addChildFromParent(std::shared_ptr<lantern::Node> child, lantern::Node* parent, int z) {
    if (!child || !parent) return;
    // Taken before the move empties child; the pointer stays valid because the parent holds the
    // node by then.
    lantern::Node* raw = child.get();
    addChildFromParent(std::move(child), parent, true);
    raw->setLocalZOrder(z);
}

void GlobalVar::addChildNodeToButton(std::shared_ptr<lantern::Node> normalChild,
                                     std::shared_ptr<lantern::Node> selectedChild, lantern::MenuItemImage* button,
                                     bool keepScreenPosition, float dx, float dy) {
    // Both children are required, since the normal and the pressed image each get one.
    if (!button || !normalChild || !selectedChild) return;
    lantern::Node* normal = button->normalImage();
    lantern::Node* selected = ZuvoRes::pressedSprite(button);
    if (!normal || !selected) return;
    // Lets the added child follow its image's fading, and on the pressed image its tint as well.
    selected->setCascadeColor(true);
    selected->setCascadeOpacity(true);
    normal->setCascadeOpacity(true);
    lantern::Size half = button->contentSize() * 0.5f;
    auto place = [&](lantern::Node* child) {
        if (keepScreenPosition) {
            lantern::Vec2 own = child->position();
            // Converts a position in the button's parent to one inside the button: for an 80 x 40
            // button at (400, 300), a child at (410, 300) goes to (50, 20), ten right of the
            // centre. dx and dy are not used in this case.
            child->setPosition(half.width - button->position().x + own.x, half.height - button->position().y + own.y);
        } else {
            // The child's own position is dropped here; dx and dy count from the button's centre.
            child->setPosition(half.width + dx, half.height + dy);
        }
    };
    place(normalChild.get());
    place(selectedChild.get());
    normal->addChild(std::move(normalChild));
    selected->addChild(std::move(selectedChild));
}

void GlobalVar::addChildNodeToButton(std::shared_ptr<lantern::Sprite> sprite, lantern::MenuItemImage* button,
                                     bool keepScreenPosition, float dx, float dy) {
    if (!sprite) return;
    // A node can sit under only one parent, so the pressed image gets a second sprite. Only the
    // frame, scale, position and colour are carried over; set anything else on both sprites
    // through the other overload.
    auto twin = lantern::Sprite::createWithFrame(sprite->spriteFrame(), sprite->imageName());
    if (!twin) return;
    twin->setScale(sprite->scaleX(), sprite->scaleY());
    twin->setPosition(sprite->position());
    twin->setColor(sprite->color());
    addChildNodeToButton(std::move(sprite), std::move(twin), button, keepScreenPosition, dx, dy);
}

void GlobalVar::layerCleanup(lantern::Node* layer) {
    if (!layer) return;
    auto stopNode = [](lantern::Node* n) {
        n->stopAllActions();
        n->unscheduleAll();
    };
    stopNode(layer);
    // Reaches the layer and its direct children only; deeper nodes keep their actions and timers.
    for (const auto& child : layer->children()) stopNode(child.get());
}

int GlobalVar::jniGetDeviceCapabilityCode() { return HostBridge::current().deviceCapabilityCode(); }
std::string GlobalVar::jniGetPackageName() { return HostBridge::current().packageName(); }
bool GlobalVar::jniHasInternet() { return HostBridge::current().hasInternetAccess(); }
bool GlobalVar::jniIsTablet() { return HostBridge::current().isTablet(); }
void GlobalVar::jniShowRate() { HostBridge::current().showRate(); }
void GlobalVar::jniShowMail() { HostBridge::current().showMail(); }
void GlobalVar::jniOpenOtherApps(const std::string& id) { HostBridge::current().openOtherApp(id); }
void GlobalVar::jniShowUrl(const std::string& address) { HostBridge::current().openUrl(address); }
void GlobalVar::jniShowFB() { jniShowUrl(MakerSettings::current().facebook); }
void GlobalVar::jniShowGooglePlus() { jniShowUrl(MakerSettings::current().googlePlus); }
void GlobalVar::jniShowTwitter() { jniShowUrl(MakerSettings::current().twitter); }
void GlobalVar::jniShowInstagram() { jniShowUrl(MakerSettings::current().instagram); }
std::string GlobalVar::jniGetVersion() { return HostBridge::current().versionString(); }

void GlobalVar::jniExitApp() {
    // Sound is silenced first because the host closes the application only after the current
    // frame.
    ZuvoAudio::stopAllEffects();
    ZuvoAudio::stopBackgroundMusic();
    HostBridge::current().exitApp();
}

// The host may run leave at once or later, so whatever it captures must stay valid until then.
void GlobalVar::jniConfirmLeaving(std::function<void()> leave) {
    HostBridge::current().confirmLeaving(std::move(leave));
}
