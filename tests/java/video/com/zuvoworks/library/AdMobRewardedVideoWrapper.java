// A rewarded-video provider of the test host: ready when the driver says so; it answers through
// the library's native call-backs.
package com.zuvoworks.library;

import tarvo.testhost.CallLog;

public final class AdMobRewardedVideoWrapper {
    public static boolean loaded = false;

    private AdMobRewardedVideoWrapper() {}

    public static boolean isRewardedVideoLoaded() {
        CallLog.note("AdMobRewardedVideoWrapper", "isRewardedVideoLoaded");
        return loaded;
    }

    public static void showRewardedVideo() {
        CallLog.note("AdMobRewardedVideoWrapper", "showRewardedVideo");
    }

    public static native void onVideoSuccess();
    public static native void onVideoCanceled();
}
