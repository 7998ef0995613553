package com.velmora.kestrow;

/** Stand-in for the app's screenshot share class. */
public class Share {
    public static void shareGameLinkWithPhoneApps(int code, int number, String title, String message, String path, String text) { Recorder.call(code, number, title, message, path, text); }
}
