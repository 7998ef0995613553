package com.velmora.kestrow;

/** Analytics: on the desktop every call goes to the log. */
public final class AnalyticsHelper {
    private AnalyticsHelper() {}

    public static void sendGoogleAnalyticsScreenName(String name) {
        DesktopSide.log("analytics screen " + name);
    }

    public static void sendGoogleAnalyticsEvent(int kind, String category, String action, String label) {
        DesktopSide.log("analytics event " + kind + " " + category + " / " + action + " / " + label);
    }
}
