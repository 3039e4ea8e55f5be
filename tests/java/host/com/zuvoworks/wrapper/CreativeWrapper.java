// The test host's device facts and outside roads; its answers are set by the driver.
package com.zuvoworks.wrapper;

import tarvo.testhost.CallLog;

public final class CreativeWrapper {
    public static int capability = 0;
    public static String packageName = "com.zuvoworks.tarvoklinik";
    public static boolean internet = true;
    public static boolean tablet = false;

    private CreativeWrapper() {}

    public static int getDeviceCapabilityCode() {
        CallLog.note("CreativeWrapper", "getDeviceCapabilityCode");
        return capability;
    }

    public static String getPackageName() {
        CallLog.note("CreativeWrapper", "getPackageName");
        return packageName;
    }

    public static boolean hasInternetAccess() {
        CallLog.note("CreativeWrapper", "hasInternetAccess");
        return internet;
    }

    public static boolean isTablet() {
        CallLog.note("CreativeWrapper", "isTablet");
        return tablet;
    }

    public static void showRate() {
        CallLog.note("CreativeWrapper", "showRate");
    }

    public static void showMail() {
        CallLog.note("CreativeWrapper", "showMail");
    }

    public static void openOtherApp(String id) {
        CallLog.note("CreativeWrapper", "openOtherApp", id);
    }
}
