package com.velmora.kestrow;

/** Stand-in for the app's connectivity test. */
public class ConnectionDetector {
    public static boolean isConnectingToInternet() { return Recorder.callBoolean(); }
}
