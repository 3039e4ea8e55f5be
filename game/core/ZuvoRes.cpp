// Image look-up by mode and resolution, the grey pressed image of buttons, texture packs.
#include "core/ZuvoRes.h"

#include "app/HostBridge.h"
#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "lantern/frame_cache.h"
#include "lantern/sprite.h"
#include "lantern/texture_cache.h"

#include <iterator>

// Turns image names into sprites and buttons, taking them from the frames of loaded texture packs
// in mode 1 and from loose files otherwise. In mode 1 a pack has to be loaded before its names are
// used, and the pack functions do nothing in the other mode. Button images come from makeImage,
// where a non-zero direct bypasses mode. The pressed image is the same picture, shrunken and
// tinted inside a box, and pressedSprite recognises it by the name of that box.
int ZuvoRes::mode = 1;

namespace {

// Name of the frame that holds a pressed picture inside its button-sized box.
constexpr const char* kPressedBoxName = "pressed-box";

struct AnchorShift {
    float x, y;  // fractions of the sprite's width and height
};

// Where the pressed image shrinks toward: centre, top, top right, right, bottom right, bottom,
// bottom left, left; anything else the top left.
constexpr AnchorShift kAnchorShifts[] = {
    {0.05f, 0.05f}, {0.05f, 0.1f}, {0.1f, 0.1f}, {0.1f, 0.05f},
    {0.1f, 0.0f},   {0.05f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.05f},
};
constexpr AnchorShift kOtherAnchorShift{0.0f, 0.1f};

std::shared_ptr<lantern::Sprite> makeImage(const std::string& name, int direct) {
    return direct ? lantern::Sprite::createWithFile(name) : ZuvoRes::createSprite(name);
}

// The menu item centres its images, so the shrunken picture sits in a box of the button's size.
std::shared_ptr<lantern::Node> makePressedImage(const std::string& name, int anchorMode, int direct) {
    // A second sprite of the same image, since the normal one stays untinted and at full size.
    auto sprite = makeImage(name, direct);
    if (!sprite) return nullptr;
    auto box = lantern::Node::create();
    box->setName(kPressedBoxName);
    box->setContentSize(sprite->contentSize());
    // With the anchor at the lower-left corner, the position from getButtonPosition is that corner
    // and scaling leaves it in place.
    sprite->setAnchorPoint({0, 0});
    sprite->setScale(ZuvoRes::kPressedScale);
    sprite->setColor(ZuvoRes::kPressedTint);
    sprite->setPosition(ZuvoRes::getButtonPosition(sprite.get(), anchorMode));
    box->addChild(sprite);
    return box;
}

}  // namespace

std::shared_ptr<lantern::Sprite> ZuvoRes::createSprite(const std::string& name) {
    if (mode == 1) return lantern::Sprite::createWithFrameName(name);
    return lantern::Sprite::createWithFile((GlobalVar::isLowDevice ? "gfx_scaled/" : "gfx/") + name);
}

// Picks the image source by the same rule as createSprite; the two have to stay in step, or a
// swapped image would be looked up elsewhere than the first one.
void ZuvoRes::initSprite(lantern::Sprite* sprite, const std::string& name) {
    if (!sprite) return;
    if (mode == 1) sprite->setFrame(name);
    else sprite->initWithFile((GlobalVar::isLowDevice ? "gfx_scaled/" : "gfx/") + name);
}

std::shared_ptr<lantern::MenuItemImage> ZuvoRes::createButton(const std::string& name,
                                                              lantern::MenuItem::Callback callback, int anchorMode,
                                                              int direct) {
    auto normal = makeImage(name, direct);
    // Without a normal image there is no button, so callers have to expect null.
    if (!normal) return nullptr;
    return lantern::MenuItemImage::create(normal, makePressedImage(name, anchorMode, direct), std::move(callback));
}

std::shared_ptr<lantern::MenuItemImage> ZuvoRes::createButton(const std::string& name, int anchorMode, int direct) {
    return createButton(name, nullptr, anchorMode, direct);
}

void ZuvoRes::initButton(lantern::MenuItemImage* button, const std::string& name, lantern::MenuItem::Callback callback,
                         int anchorMode, int direct) {
    if (!button) return;
    auto normal = makeImage(name, direct);
    // A missing image leaves the button wholly as it was, its old callback included.
    if (!normal) return;
    button->setNormalImage(normal);
    button->setSelectedImage(makePressedImage(name, anchorMode, direct));
    // The disabled state gets its own untinted sprite, so it looks like the normal one.
    button->setDisabledImage(makeImage(name, direct));
    button->setCallback(std::move(callback));
}

// For a 200 x 100 button, mode 0 gives (10, 5): the 180 x 90 picture then spans 10 to 190 and 5 to
// 95. Mode 1 gives (10, 10), which puts its top edge at 100, the button's own.
lantern::Vec2 ZuvoRes::getButtonPosition(const lantern::Node* sprite, int anchorMode) {
    if (!sprite) return {};
    constexpr int kModes = int(std::size(kAnchorShifts));
    AnchorShift s = anchorMode >= 0 && anchorMode < kModes ? kAnchorShifts[anchorMode] : kOtherAnchorShift;
    lantern::Size size = sprite->contentSize();
    return {s.x * size.width, s.y * size.height};
}

lantern::Node* ZuvoRes::pressedSprite(lantern::MenuItemImage* button) {
    if (!button) return nullptr;
    lantern::Node* selected = button->selectedImage();
    // Both tests must hold before the child is taken; a selected image set elsewhere is returned
    // as it is.
    if (selected && selected->name() == kPressedBoxName && selected->childCount() == 1) {
        return selected->children().front().get();
    }
    return selected;
}

std::string ZuvoRes::texturePackBase(const std::string& pack) { return "tpack" + CustomVar::pathScale + "/" + pack; }

// Only the first "%s" is replaced, and a path without one comes back unchanged.
std::string ZuvoRes::internalPath(const std::string& pattern) {
    std::string path = pattern;
    if (auto at = path.find("%s"); at != std::string::npos) path.replace(at, 2, CustomVar::pathScale);
    return path;
}

bool ZuvoRes::loadTexturePack(const std::string& pack) {
    // Loose files need no pack, so this counts as success.
    if (mode != 1) return true;
    const std::string base = texturePackBase(pack);
    return lantern::FrameCache::shared().addPack(base + ".plist", base + ".png");
}

void ZuvoRes::preloadTexturePack(const std::string& pack) {
    if (mode != 1) return;
    const std::string base = texturePackBase(pack);
    lantern::FrameCache::shared().preloadPack(base + ".plist", base + ".png");
}

void ZuvoRes::unloadTexturePack(const std::string& pack) {
    if (mode != 1) return;
    // The pack is removed by its list path, so pathScale must be the same as when it was loaded.
    lantern::FrameCache::shared().removePack(texturePackBase(pack) + ".plist");
}

void ZuvoRes::artBroken(const std::string& file) {
    // Without it a screen would stay white or have nothing to tap: stop with the reason instead.
    HostBridge::current().startFailed("the game's art could not be loaded (" + file +
                                      "); reinstall or rebuild the game");
}

bool ZuvoRes::requireTexturePack(const std::string& pack) {
    if (loadTexturePack(pack)) return true;
    artBroken(texturePackBase(pack) + ".plist");
    return false;
}

void ZuvoRes::preloadLooseImages() {
    for (const char* image : kLooseImages) lantern::TextureCache::shared().preload(internalPath(image));
}

bool ZuvoRes::checkLooseImages() {
    for (const char* image : kLooseImages) {
        const std::string path = internalPath(image);
        lantern::TextureCache& cache = lantern::TextureCache::shared();
        if (!cache.load(path)) {
            artBroken(path);
            return false;
        }
        cache.release(path);  // decoded again where it is shown, as before
    }
    return true;
}
