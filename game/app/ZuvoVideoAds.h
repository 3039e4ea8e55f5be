// The rewarded video: which provider is ready, playing it under a key, and the host's answers,
// which reach the running scene only through its main layer (tag 1) and only for the reward key.
#pragma once

class VideoVar {
public:
    static constexpr int REWARD1 = 0;  // one star in the main menu
};

// A main layer that takes the video's outcome (the main menu).
class VideoRewardReceiver {
public:
    virtual ~VideoRewardReceiver() = default;
    virtual void videoSuccess() = 0;
    virtual void videoCanceled() = 0;
};

class ZuvoVideoAds {
public:
    static constexpr float kSuccessDelay = 0.15f;

    static int IDShow;    // provider found ready by isVideoAvailable (0 AdMob, 1 Unity)
    static int CURR_KEY;  // key of the video asked for, -1 before any

    static void reset();
    // AdMob first, then Unity; remembers which one is ready.
    static bool isVideoAvailable();
    static void playVideo(int key);

    // Host call-backs (main thread). Success reaches the receiver after kSuccessDelay, cancel at once.
    static void onVideoSuccess();
    static void onVideoCanceled();
};
