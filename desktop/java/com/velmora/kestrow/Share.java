package com.velmora.kestrow;

/** Sharing a screenshot: the desktop has no share sheet, so the log shows what would go out. */
public final class Share {
    private Share() {}

    public static void shareGameLinkWithPhoneApps(int code, int number, String title, String message, String path,
                                                  String text) {
        DesktopSide.log("share " + code + " " + number + " '" + title + "' '" + message + "' " + path + " '" + text + "'");
    }
}
