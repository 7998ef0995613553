package com.velmora.kestrow;

/** Stand-in for the app's activity: each method records its call and gives the programmed answer. */
public class AppActivity {
    // Native entry points of the game library, called from tests as the app calls them.
    public static native void internetConnectionOnPhone();
    public static native void onInternetConnectionFailed();
    public static native void getServerResponseString(String response, String callName);
    public static native void serverIsNotResponseOnLimitedTime();
    public static native void onSignInSucceded();
    public static native void sendAchievementList(String json);
    public static native void setLanguageFile(String language);
    public static native void callbackToCppWithActionAndResponse(int code, String response);
    public static native void continueWithNormalGame();
    public static native void startSharedBookMarkedGame(int deal);
    public static native void showCrossPromotionalPopUp(boolean show, String text);

    // Notifications.
    public static void openCompanyWebsite() { Recorder.call(); }
    public static void openMoreGamesPage() { Recorder.call(); }
    public static void openRateUsLink() { Recorder.call(); }
    public static void updateFCMId() { Recorder.call(); }
    public static void showConsentFromSideMenu() { Recorder.call(); }
    public static void grantPermissionPopUp() { Recorder.call(); }
    public static void signInGoogle() { Recorder.call(); }
    public static void showGPlus() { Recorder.call(); }
    public static void hideGPlus() { Recorder.call(); }
    public static void getCurrentSelectedLang() { Recorder.call(); }
    public static void showAchievements() { Recorder.call(); }
    public static void getFBUserBasicInfo() { Recorder.call(); }
    public static void getFaceBookFriends() { Recorder.call(); }
    public static void clickGPlus() { Recorder.call(); }
    public static void inviteFriendsOnFacebook() { Recorder.call(); }
    public static void showPopupNotification() { Recorder.call(); }
    public static void crossPromotionalPopUpClosed() { Recorder.call(); }
    public static void openCrossPromotionalUrl() { Recorder.call(); }
    public static void getInvitation() { Recorder.call(); }

    // Queries.
    public static String getTodaysDate() { return Recorder.callString(); }
    public static String getDeviceId() { return Recorder.callString(); }
    public static String getAppVersion() { return Recorder.callString(); }
    public static String getUserCountryName() { return Recorder.callString(); }
    public static String getOsVersion() { return Recorder.callString(); }
    public static String getTimeZone() { return Recorder.callString(); }
    public static String getDeviceName() { return Recorder.callString(); }
    public static boolean isRequestLocationInEeaOrUnknown() { return Recorder.callBoolean(); }
    public static int getGameModeValue() { return Recorder.callInt(); }
    public static boolean isAlreadyLoginToFaceBook() { return Recorder.callBoolean(); }

    // Calls with arguments.
    public static void openContactUsPage(String userTypeAndId) { Recorder.call(userTypeAndId); }
    public static void changeScreenOrientation(int orientation) { Recorder.call(orientation); }
    public static void askForWriteImgPermission(int code, int number, String text1, String message, String text3) { Recorder.call(code, number, text1, message, text3); }
    public static void askForReadImgPermission(int code, int number, String text1, String message, String path) { Recorder.call(code, number, text1, message, path); }
    public static void shareGenericMsg(String title, String message, String picture, int number) { Recorder.call(title, message, picture, number); }
    public static void shareBookMarkedGame(int deal, int code, String message, String picture) { Recorder.call(deal, code, message, picture); }
    public static void shareGameLinkOnFb(String text1, String text2, String text3, String text4) { Recorder.call(text1, text2, text3, text4); }
    public static void shareLinkAndImgUrlOnFacebook(String text1, String text2, String text3, String text4, int number) { Recorder.call(text1, text2, text3, text4, number); }
    public static void copyTextIntoClipBoard(String text, String notice) { Recorder.call(text, notice); }
    public static String getLocalTimeStamp(String serverTime) { return Recorder.callString(serverTime); }
    public static String getSHA1Key(String text) { return Recorder.callString(text); }
    public static void adToastAnalytics(String text) { Recorder.call(text); }
    public static void showCountryPopUp(String message1, String message2, String button) { Recorder.call(message1, message2, button); }
    public static void logEventToDb(String event, int number) { Recorder.call(event, number); }
    public static int incrementAchievement(String id, int steps) { return Recorder.callInt(id, steps); }
    public static int unlockAchievement(String id) { return Recorder.callInt(id); }
    public static void sendFirebaseAnalytics(String event, String payload) { Recorder.call(event, payload); }
    public static int getBackDateDiff(String date) { return Recorder.callInt(date); }
    public static void loginToFaceBook(int code) { Recorder.call(code); }
    public static void submitScoreOnLeaderBoard(int score, String leaderboardId) { Recorder.call(score, leaderboardId); }
    public static void setDeveloperModeStateToNative(int state) { Recorder.call(state); }
}
