// Modal dialogs built over a scene's layer (exit, star offer, no connection, video failed), closed
// again by name, and the star reward that flies stars to the counter and adds experience points.
#pragma once

#include <string>

#include "lantern/menu.h"

namespace lantern {
class Node;
}

class ZuvoGUI {
public:
    using Callback = lantern::MenuItem::Callback;

    // The main menu's open dialog: 0 none, 1 exit, 3 star, 4 video failed, 5 no connection,
    // 99 a dialog is opening or closing.
    static constexpr int kStateNone = 0;
    static constexpr int kStateExit = 1;
    static constexpr int kStateStar = 3;
    static constexpr int kStateVideoFailed = 4;
    static constexpr int kStateOffline = 5;
    static constexpr int kStateBusy = 99;
    static int STATE;
    // Which scene led to the next one, written just before a scene change.
    static int LASTSCENE;

    // Names of the dialogs' overlays.
    static constexpr const char* EXIT = "DialogExit";
    static constexpr const char* INFO_BINTANG = "DialogInfoStar";
    static constexpr const char* OPENBY_VIDEO_OFFLINE = "DialogOpenByVideoOffline";
    static constexpr const char* OPENBY_VIDEO_FAILED = "DialogOpenByVideoFailed";

    static constexpr int kOverlayZ = 100;
    static constexpr unsigned char kOverlayAlpha = 155;
    static constexpr float kCloseSeconds = 0.5f;  // the overlay's fade before it goes
    static constexpr float kChildFadeSeconds = 0.25f;

    // Star reward: the overlay lasts T, each star arrives 0.25 + 0.1 + 0.5 i + 0.5 + 0.5 s in.
    static constexpr float kRewardSecondsOne = 1.45f;
    static constexpr float kRewardSecondsMore = 2.45f;
    static float starArrivalSeconds(int index) { return 0.25f + 0.1f + 0.5f * float(index) + 0.5f + 0.5f; }

    // Back to the values at load.
    static void reset();

    static void showExit(lantern::Node* layer, Callback onClose, Callback onExit, Callback onReview);
    static void showInfoBintang(lantern::Node* layer, const Callback& onNo, const Callback& onWatchVideo);
    static void showBukaByVideoOffline(lantern::Node* layer, const Callback& onOk);
    static void showBukaByVideoGagal(lantern::Node* layer, const Callback& onOk);
    // Fades the named dialog out and removes it; a dialog that is not open is logged.
    static void closeDialog(lantern::Node* layer, const std::string& name);
    // 1 to 3 stars grow, fly to the counter at the top right and each adds one point to "UserXP".
    static void showResultBintang(lantern::Node* layer, int stars);
    // The same after `seconds`; the stars count from now: leaving the layer before the reward
    // starts adds them at once.
    static void showResultBintangAfter(lantern::Node* layer, int stars, float seconds);

    // Where the reward's star icon and count sit (over the main menu's star button).
    static lantern::Vec2 counterPosition();

    // The image for the current language: "EN_" before the file name in English.
    static std::string localized(const std::string& name);
};
