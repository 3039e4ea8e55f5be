// State every scene shares (screen geometry, device class, language) and the small layout,
// label and random helpers the scenes use; the jni* members ask the host bridge.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "lantern/geometry.h"

namespace lantern {
class Label;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace lantern

class GlobalVar {
public:
    static constexpr lantern::Size kDesignSize{1024, 768};

    static lantern::Size winSize;       // visible size in design points, set at start-up
    static lantern::Vec2 relativeSize;  // margin of the design area; y is 0 (fixed height)
    static bool isLowDevice;            // capability code 1: half-resolution art
    static int language;                // 0 Indonesian, 1 English

    // Back to the values at load; the application does this at every launch.
    static void reset();

    // A point of the 1024 x 768 design area on the running screen (shifted by the margin).
    static lantern::Vec2 design(float x, float y) { return {relativeSize.x + x, relativeSize.y + y}; }

    // Uniform in [a, b], both ends included, from the shared generator without modulo bias.
    static int getRandom(int a, int b);
    // value zero-padded to digits (1 to 4); any other width leaves the label as it was.
    static void setLabelWithValue(lantern::Label* label, int value, int digits);
    // Moves the anchor without moving the node on screen.
    static void setAnchor(lantern::Node* node, lantern::Vec2 anchor);
    static void addChildFromParent(std::shared_ptr<lantern::Node> child, lantern::Node* parent,
                                   bool keepScreenPosition);
    static void addChildFromParent(std::shared_ptr<lantern::Node> child, lantern::Node* parent, int z);
    static void addChildNodeToButton(std::shared_ptr<lantern::Node> normalChild,
                                     std::shared_ptr<lantern::Node> selectedChild, lantern::MenuItemImage* button,
                                     bool keepScreenPosition, float dx, float dy);
    static void addChildNodeToButton(std::shared_ptr<lantern::Sprite> sprite, lantern::MenuItemImage* button,
                                     bool keepScreenPosition, float dx, float dy);
    // Stops actions and scheduled calls of the layer and of its direct children.
    static void layerCleanup(lantern::Node* layer);

    // Host questions; a host without an answer gives 0, false or "".
    static int jniGetDeviceCapabilityCode();
    static std::string jniGetPackageName();
    static bool jniHasInternet();
    static bool jniIsTablet();
    static void jniShowRate();
    static void jniShowMail();
    static void jniOpenOtherApps(const std::string& id);
    static void jniShowUrl(const std::string& address);
    // The maker's pages (MakerSettings), through jniShowUrl.
    static void jniShowFB();
    static void jniShowGooglePlus();
    static void jniShowTwitter();
    static void jniShowInstagram();
    static std::string jniGetVersion();
    // Ends the sound engine, then the engine: the program closes.
    static void jniExitApp();
    // The exit dialog's exit: leave runs once the host agrees (a kiosk asks a grown-up first).
    static void jniConfirmLeaving(std::function<void()> leave);
};
