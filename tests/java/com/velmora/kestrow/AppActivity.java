package com.velmora.kestrow;

/** Stand-in for the app's activity: each method records its call and gives the programmed answer. */
public class AppActivity {
    public static void openCompanyWebsite() { Recorder.call(); }
    public static int getGameModeValue() { return Recorder.callInt(); }
    public static boolean isAlreadyLoginToFaceBook() { return Recorder.callBoolean(); }
    public static String getTodaysDate() { return Recorder.callString(); }
    public static void changeScreenOrientation(int orientation) { Recorder.call(orientation); }
    public static String getSHA1Key(String text) { return Recorder.callString(text); }
    public static void shareGenericMsg(String title, String message, String picture, int number) { Recorder.call(title, message, picture, number); }
}
