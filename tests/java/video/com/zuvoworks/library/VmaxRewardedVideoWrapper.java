// The third provider: only its call-backs reach the library.
package com.zuvoworks.library;

public final class VmaxRewardedVideoWrapper {
    private VmaxRewardedVideoWrapper() {}

    public static native void onVideoSuccess();
    public static native void onVideoCanceled();
}
