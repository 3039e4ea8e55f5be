// The test host's analytics. A screen named in throwOn makes logScreen throw after noting it,
// as a failing analytics service would.
package com.zuvoworks.library;

import tarvo.testhost.CallLog;

public final class FirebaseWrapper {
    public static String throwOn = null;

    private FirebaseWrapper() {}

    public static void logScreen(String name) {
        CallLog.note("FirebaseWrapper", "logScreen", name);
        if (name.equals(throwOn)) throw new IllegalStateException("analytics unavailable");
    }

    public static void logEvent(String a, String b) {
        CallLog.note("FirebaseWrapper", "logEvent", a, b);
    }
}
