// The tweezers and the tray of an open operation view: on the first move the tray slides in
// from the side opposite the view; the tweezers' tip takes the first loose item it meets, the
// item hangs from the tip, and over the tray it drops in with a jump. When the last item of the
// view is in, the tray and the items slide away. A held item let go outside the tray goes back.
// The tip and the tray's target are taken from the art where it stands on screen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "lantern/geometry.h"
#include "scenes/clinic/ToolPanel.h"
#include "scenes/treatments/shared/Pipette.h"

namespace lantern {
class Node;
class Sprite;
}  // namespace lantern

struct TweezersTrayLayout {
    float trayY = 300;         // raw
    float leftStartX = -200;   // raw x when it enters from the left (the right view is open)
    float rightStartX = 1200;  // design x without the margin, plus twice the margin, from the right
    float traySlide = 400;
    float traySlideSeconds = 0.5f;
    float exitSlide = 600;  // the tray and its items leave away from the view
    float exitDelay = 0.5f;
    float exitSeconds = 1;
    bool exitBackOut = false;              // false: the exit starts slow (back-in)
    lantern::Vec2 tipInArt{0.75f, 0.88f};  // the tips of the open tweezers, a fraction of the image
    lantern::Size tip{20, 20};
    float jumpHeight = 100;
    float jumpSeconds = 0.5f;
    float itemReturnSeconds = 0.25f;
    float regrowSeconds = 0.5f;     // the tweezers at home again
    const char* holdingImage = "";  // shown while an item hangs from the tip ("": no change)
    bool buttonSound = false;       // picked up with "sfx/button" instead of "sfx/drag"
    int carriedZ = 6;               // -1: keeps its z-order
    int trayZ = 1;                  // above the dimmer, below the view, so items in the tray show on it
};

class TweezersTray {
public:
    static constexpr const char* kIconImage = "IconPinset.png";
    static constexpr const char* kToolImage = "SceneIritasi3_Operasi/AlatPinset1.png";
    static constexpr const char* kTrayImage = "NampanBiru.png";
    static constexpr int kLoose = 1;   // item tag in the eye
    static constexpr int kInTray = 2;  // item tag in the tray

    struct Hooks {
        std::function<void(EyeSide)> allInTray;  // the view's last item is in
        std::function<void()> unfreeze;          // the tray has gone
    };
    struct Setup {
        lantern::Node* layer = nullptr;
        ToolPanel* panel = nullptr;
        int tool = -1;
        TweezersTrayLayout layout;
        Hooks hooks;
    };

    TweezersTray() = default;
    explicit TweezersTray(Setup setup);

    bool isCarried() const { return carried_; }
    bool trayOut() const { return tray_ != nullptr && trayOut_; }
    lantern::Sprite* tray() const { return tray_; }
    int heldSlot() const { return held_; }
    // The tip square in layer coordinates.
    lantern::Rect tipSquare() const;

    bool tryPickUp(lantern::Vec2 touch);
    // Follows the finger over the view of side `side` holding `items` (its children).
    void follow(lantern::Vec2 touch, EyeSide side, lantern::Sprite* view, const std::vector<lantern::Sprite*>& items);
    // Let go: the tweezers regrow at home; a held item pops back to where it was.
    void release(const std::vector<lantern::Sprite*>& items);
    // Puts a carried tweezers back (a view closing under it).
    void putBack(const std::vector<lantern::Sprite*>& items) { release(items); }

private:
    void slideTrayIn(EyeSide side);
    void allIn(EyeSide side, const std::vector<lantern::Sprite*>& items);
    void showHolding(bool holding);
    lantern::Sprite* icon() const;

    Setup setup_;
    bool carried_ = false;
    bool trayOut_ = false;
    lantern::Sprite* tray_ = nullptr;
    int held_ = -1;
    lantern::Vec2 heldFrom_;
};
