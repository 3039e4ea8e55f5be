// The game's library: its entry points, and the open-address operation it asks of the host.
// The library comes from the path in the system property "tarvo.library", else by its name.
package com.zuvoworks.library;

import tarvo.testhost.CallLog;

public final class TarvoKlinik {
    public static final int TOUCH_DOWN = 0, TOUCH_MOVE = 1, TOUCH_UP = 2, TOUCH_CANCEL = 3;
    public static final int KEY_BACK = 6;

    static {
        String path = System.getProperty("tarvo.library");
        if (path != null) System.load(path);
        else System.loadLibrary("tarvoklinik");
    }

    private TarvoKlinik() {}

    // The handle of the new game; throws IllegalStateException with the reason when it cannot start.
    public static native long create(String dataDir, String assetsDir, int width, int height, int seed,
                                     String promoServer);
    public static native void destroy(long game);
    public static native void setScreenSize(long game, int width, int height);
    public static native void touch(long game, int phase, float x, float y);
    public static native void key(long game, int code, boolean down);
    public static native void accelerometer(long game, double x, double y, double z);
    public static native void enterBackground(long game);
    public static native void enterForeground(long game);
    public static native void frame(long game, float dt);
    // The current frame as 0xAARRGGBB, top row first, letterboxed into width x height.
    public static native boolean draw(long game, int[] argb, int width, int height);
    public static native boolean exitRequested(long game);
    public static native String sceneName(long game);
    public static native int savedInt(long game, String key);

    public static boolean openUrl(String address) {
        CallLog.note("TarvoKlinik", "openUrl", address);
        return false;
    }
}
