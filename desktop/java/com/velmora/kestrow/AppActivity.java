package com.velmora.kestrow;

import java.nio.charset.StandardCharsets;
import java.security.MessageDigest;
import java.security.NoSuchAlgorithmException;
import java.time.LocalDate;
import java.time.LocalDateTime;
import java.time.ZoneId;
import java.time.ZoneOffset;
import java.time.format.DateTimeFormatter;
import java.time.format.DateTimeParseException;
import java.time.format.FormatStyle;
import java.time.temporal.ChronoUnit;
import java.util.Locale;
import java.util.TimeZone;
import java.util.UUID;

/**
 * The activity's static methods that the library calls, written for a desktop:
 * device facts of this machine, dates from its clock, and no social network, game
 * service, store or share sheet, so those calls are written to the log. Answers
 * that the phone gives later reach the library on the engine thread.
 */
public final class AppActivity {
    private AppActivity() {}

    // The date text the library stores and hands back to getBackDateDiff.
    private static final DateTimeFormatter DATE = DateTimeFormatter.ISO_LOCAL_DATE;
    // The game server's time texts, in UTC.
    private static final DateTimeFormatter SERVER_TIME = DateTimeFormatter.ofPattern("yyyy-MM-dd HH:mm:ss");
    private static final DateTimeFormatter LOCAL_TIME = DateTimeFormatter.ofPattern("d MMM yyyy, HH:mm", Locale.ENGLISH);

    // The languages the game has tables for, by the code prefix its language manager matches;
    // any other language is shown the English tables, so its dates stay English too.
    private static final String[] TABLE_LANGUAGES = {"fr", "de", "it", "ja", "es", "ko", "zh", "ru", "pt", "th", "id",
                                                     "in", "hi"};

    // The local time as the player's language writes it: the language this side reported to
    // the game (the leaderboard shows the text as it stands). English keeps its own form;
    // every other language takes its medium date and short time ("14 мар. 2026 г., 15:09").
    private static DateTimeFormatter localTimeFormat() {
        String code = DesktopSide.language().replace('_', '-').toLowerCase(Locale.ROOT);
        for (String prefix : TABLE_LANGUAGES) {
            if (!code.startsWith(prefix)) continue;
            // The game's Chinese table is written in simplified characters.
            Locale locale = prefix.equals("zh") ? Locale.SIMPLIFIED_CHINESE : Locale.forLanguageTag(code);
            return DateTimeFormatter.ofLocalizedDateTime(FormatStyle.MEDIUM, FormatStyle.SHORT).withLocale(locale);
        }
        return LOCAL_TIME;
    }

    // ---- native entry points of the library ----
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
    public static native void setServerBase(String base);

    private static void note(String what) {
        DesktopSide.log(what);
    }

    // ---- notifications ----
    public static void openCompanyWebsite() { note("open the company web site"); }
    public static void openMoreGamesPage() { note("open the more-games page"); }
    public static void openRateUsLink() { note("open the store's rating page"); }
    public static void updateFCMId() { note("push token refresh: none on the desktop"); }
    public static void showConsentFromSideMenu() { note("show the consent form"); }
    public static void grantPermissionPopUp() { note("storage permission granted from the popup"); }
    public static void signInGoogle() { note("game-service sign-in: none on the desktop"); }
    public static void showGPlus() { note("show the sign-in button"); }
    public static void hideGPlus() { note("hide the sign-in button"); }
    public static void showAchievements() { note("show the game service's achievements"); }
    public static void getFBUserBasicInfo() { note("social user info: no social network on the desktop"); }
    public static void getFaceBookFriends() { note("social friends: no social network on the desktop"); }
    public static void clickGPlus() { note("game-service sign-in from the side menu: none on the desktop"); }
    public static void inviteFriendsOnFacebook() { note("invite friends on the social network"); }
    public static void showPopupNotification() { note("show the notification popup"); }
    public static void crossPromotionalPopUpClosed() { note("cross-promotion popup closed"); }
    public static void openCrossPromotionalUrl() { note("open the cross-promoted app's page"); }

    public static void getCurrentSelectedLang() {
        String lang = DesktopSide.language();
        note("language " + lang);
        DesktopSide.runOnEngineThread(() -> setLanguageFile(lang));
    }

    public static void getInvitation() {
        // A desktop run is never opened from an invitation link.
        DesktopSide.runOnEngineThread(AppActivity::continueWithNormalGame);
    }

    // ---- queries ----
    public static String getTodaysDate() {
        return LocalDate.now().format(DATE);
    }

    public static int getBackDateDiff(String date) {
        if (date == null) return 0;
        try {
            return (int) ChronoUnit.DAYS.between(LocalDate.parse(date.trim(), DATE), LocalDate.now());
        } catch (DateTimeParseException e) {
            return 0;
        }
    }

    public static String getDeviceId() {
        // Stable per user and machine, so a second run is the same device to the server.
        String who = System.getProperty("user.name", "") + "@" + hostName();
        return UUID.nameUUIDFromBytes(who.getBytes(StandardCharsets.UTF_8)).toString();
    }

    public static String getAppVersion() { return "1.0"; }

    public static String getUserCountryName() {
        return Locale.getDefault().getDisplayCountry(Locale.ENGLISH);
    }

    public static String getOsVersion() {
        return System.getProperty("os.name", "") + " " + System.getProperty("os.version", "");
    }

    public static String getTimeZone() { return TimeZone.getDefault().getID(); }

    public static String getDeviceName() { return "Desktop " + System.getProperty("os.arch", ""); }

    public static boolean isRequestLocationInEeaOrUnknown() { return false; }

    public static int getGameModeValue() { return DesktopSide.gameMode(); }

    public static boolean isAlreadyLoginToFaceBook() { return false; }

    // ---- calls with arguments ----
    public static void openContactUsPage(String user) { note("open the contact page for " + user); }

    public static void changeScreenOrientation(int orientation) {
        note("changeScreenOrientation " + orientation);
        DesktopSide.requestOrientation(orientation);
    }

    public static void askForWriteImgPermission(int code, int number, String text, String message, String path) {
        // The desktop may always write its own data folder.
        DesktopSide.runOnEngineThread(() -> callbackToCppWithActionAndResponse(6000, Integer.toString(code)));
    }

    public static void askForReadImgPermission(int code, int number, String text, String message, String path) {
        note("share " + code + " '" + message + "' " + path);
    }

    public static void shareGenericMsg(String title, String message, String picture, int number) {
        note("share '" + title + "' '" + message + "' " + picture + " " + number);
    }

    public static void shareBookMarkedGame(int deal, int code, String message, String picture) {
        note("share deal " + deal + " (" + code + ") '" + message + "' " + picture);
    }

    public static void shareGameLinkOnFb(String a, String b, String c, String d) {
        note("social share of the game link '" + a + "' '" + b + "' '" + c + "' '" + d + "'");
    }

    public static void shareLinkAndImgUrlOnFacebook(String a, String b, String c, String d, int number) {
        note("social share '" + a + "' '" + b + "' '" + c + "' '" + d + "' " + number);
    }

    public static void copyTextIntoClipBoard(String text, String toast) { note("clipboard '" + text + "'"); }

    public static String getLocalTimeStamp(String serverTime) {
        if (serverTime == null) return "";
        String text = serverTime.trim();
        try {
            if (!text.isEmpty() && text.chars().allMatch(Character::isDigit) && text.length() <= 15) {
                // Seconds or milliseconds since the epoch.
                long number = Long.parseLong(text);
                java.time.Instant instant = text.length() > 11 ? java.time.Instant.ofEpochMilli(number)
                                                               : java.time.Instant.ofEpochSecond(number);
                return instant.atZone(ZoneId.systemDefault()).format(localTimeFormat());
            }
            LocalDateTime utc = LocalDateTime.parse(text, SERVER_TIME);
            return utc.atOffset(ZoneOffset.UTC).atZoneSameInstant(ZoneId.systemDefault()).format(localTimeFormat());
        } catch (java.time.DateTimeException e) {
            return serverTime;  // a form we do not know is shown as the server sent it
        }
    }

    public static String getSHA1Key(String text) {
        try {
            byte[] digest = MessageDigest.getInstance("SHA-1")
                                .digest((text == null ? "" : text).getBytes(StandardCharsets.UTF_8));
            StringBuilder hex = new StringBuilder(digest.length * 2);
            for (byte b : digest) hex.append(String.format("%02x", b & 0xff));
            return hex.toString();
        } catch (NoSuchAlgorithmException e) {
            return "";  // every Java runtime has SHA-1; an empty digest is the library's "none"
        }
    }

    public static void adToastAnalytics(String text) { note("developer toast: " + text); }

    public static void showCountryPopUp(String first, String second, String button) {
        note("country chooser '" + first + "' '" + second + "' '" + button + "': none on the desktop");
    }

    public static void logEventToDb(String event, int number) { note("log event " + event + " " + number); }

    public static int incrementAchievement(String id, int steps) {
        note("game service: achievement " + id + " +" + steps);
        return 0;
    }

    public static int unlockAchievement(String id) {
        note("game service: unlock achievement " + id);
        return 0;
    }

    public static void sendFirebaseAnalytics(String event, String payload) {
        note("analytics " + event + " " + payload);
    }

    public static void loginToFaceBook(int code) {
        // No social network here: the library hears a failed login, as after a cancel.
        note("social login " + code + ": no social network on the desktop");
        DesktopSide.runOnEngineThread(
            () -> callbackToCppWithActionAndResponse(6010, "no social network on the desktop"));
    }

    public static void submitScoreOnLeaderBoard(int score, String id) {
        note("game service: score " + score + " on " + id);
    }

    public static void setDeveloperModeStateToNative(int state) { note("developer mode state " + state); }

    private static String hostName() {
        // Not InetAddress.getLocalHost(): that may wait on a name lookup.
        String name = System.getenv("HOSTNAME");
        if (name != null && !name.isEmpty()) return name;
        try {
            return new String(java.nio.file.Files.readAllBytes(java.nio.file.Paths.get("/etc/hostname")),
                              StandardCharsets.UTF_8).trim();
        } catch (Exception e) {
            return "localhost";
        }
    }
}
