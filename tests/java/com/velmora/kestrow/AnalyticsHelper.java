package com.velmora.kestrow;

/** Stand-in for the app's analytics class. */
public class AnalyticsHelper {
    public static void sendGoogleAnalyticsScreenName(String name) { Recorder.call(name); }
    public static void sendGoogleAnalyticsEvent(int kind, String category, String action, String label) { Recorder.call(kind, category, action, label); }
}
