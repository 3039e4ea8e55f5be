// A rewarded-video provider of the test host: ready when the driver says so; it answers through
// the library's native call-backs.
package com.zuvoworks.library;

import tarvo.testhost.CallLog;

public final class UnityAdsWrapper {
    public static boolean loaded = false;

    private UnityAdsWrapper() {}

    public static boolean isRewardedVideoLoaded() {
        CallLog.note("UnityAdsWrapper", "isRewardedVideoLoaded");
        return loaded;
    }

    public static void showRewardedVideo() {
        CallLog.note("UnityAdsWrapper", "showRewardedVideo");
    }

    public static native void onVideoSuccess();
    public static native void onVideoCanceled();
}
