#pragma once

#include <string>

/// The library's one way out to the app's Java side: each operation calls one static
/// Java method and returns when it returns. A class or method that cannot be found
/// gives "", 0 or false and does nothing else; answers that come later arrive
/// through the native entry points.
class NativeCalls {
public:
    NativeCalls() = delete;

    static constexpr const char* AppActivityClassName = "com/velmora/kestrow/AppActivity";
    static constexpr const char* RequestHandlerClassName = "com/velmora/kestrow/RequestHandler";
    static constexpr const char* AnalylictsClassName = "com/velmora/kestrow/AnalyticsHelper";
    static constexpr const char* ShareClassName = "com/velmora/kestrow/Share";
    static constexpr const char* ConnectionDetectorClassName = "com/velmora/kestrow/ConnectionDetector";

    // Notifications without arguments.
    static void openCompanyWebsite();
    static void openMoreGamesPage();
    static void openRateUsLink();
    static void updateFCMId();
    static void showConsentFormFromSideMenu();
    static void grantPermissionPopUp();
    static void signInGoogle();
    static void showGooglePlusBtn();
    static void hideGooglePlusBtn();
    /// Asks for the language; the answer comes through the language entry point.
    static void getCurrentSelectedLang();
    static void showAchievements();
    /// Asks for the social-network user's data; it comes back as ActionCode 6003.
    static void getFBUserBasicInfo();
    /// Asks for the social-network friends list; it comes back as ActionCode 6011.
    static void getFaceBookFriends();
    static void clickGPlus();
    static void inviteFriendsOnFacebook();
    static void showPopupNotification();
    static void crossPromotionalPopUpClosed();
    static void openCrossPromotionalUrl();
    /// Asks whether an invitation link opened the app; the answer picks the first screen.
    static void getInvitation();

    // Queries without arguments.
    /// The Java side's date text, stored as it is and handed back to getBackDateDiff.
    static std::string getCurrDate();
    static std::string getDeviceId();
    static std::string getAppVersion();
    static std::string getUserCountryName();
    static std::string getOsVersion();
    static std::string getTimeZone();
    static std::string getDeviceName();
    static bool isRequestLocationInEeaOrUnknown();
    /// Orientation to start in: 2 landscape, anything else portrait.
    static int getGameModeValue();
    static bool isAlreadyLoginToFaceBook();
    /// The online test made before every network-dependent action.
    static bool isInternetConnectionOn();

    // Calls with arguments.
    static void openContactUsPage(const std::string& userTypeAndId);
    /// Asks the Java side to rotate: 1 portrait, 2 landscape. Works from any thread.
    static void changeDeviceOrientation(int orientation);
    static void askForWriteImgPermission(int code, int number, const std::string& text1, const std::string& message,
                                         const std::string& text3);
    static void askForReadImgPermission(int code, int number, const std::string& text1, const std::string& message,
                                        const std::string& path);
    /// Shares the saved screenshot; the message goes to Java twice, also as the fourth text.
    static void shareScreenShotOnFacebook(int code, int number, const std::string& title, const std::string& message,
                                          const std::string& path);
    static void shareGenericMsg(const std::string& title, const std::string& message, const std::string& picture,
                                int number);
    static void shareBookMarkedGame(int deal, int code, const std::string& message, const std::string& picture);
    static void shareGameLinkOnFb(const std::string& text1, const std::string& text2, const std::string& text3,
                                  const std::string& text4);
    static void shareLinkAndImgUrlOnFacebook(const std::string& text1, const std::string& text2,
                                             const std::string& text3, const std::string& text4, int number);
    static void copyTextIntoClipBoard(const std::string& text, const std::string& notice);
    static std::string getLocalTimeStamp(const std::string& serverTime);
    /// The digest of a request text for its envelope.
    static std::string getSha1Key(const std::string& text);
    static void showToastAnalytics(const std::string& text);
    static void showCountryPopUp(const std::string& message1, const std::string& message2, const std::string& button);
    /// Logs an event with the server's unique id; nothing at all before registration.
    static void logEventToDb(const std::string& event, int number);
    static int incrementAchievement(const std::string& id, int steps);
    /// Sends the "unlock_achievement" analytics event, then unlocks.
    static int unlockAchievement(const std::string& id);
    static void sendFirebaseAnalytics(const std::string& event, const std::string& payload);
    /// Days from a getCurrDate() text to today.
    static int getBackDateDiff(const std::string& date);
    static void loginToFaceBook(int code);
    /// Works from any thread.
    static void submitScoreOnGoogleLeaderboard(int score, const std::string& leaderboardId);
    static void setDeveloperModeStateToNative(int state);
    /// Hands a request to the Java side; the reply comes through the server-response entry point.
    static void sendRequestToServer(const std::string& body, const std::string& callName, const std::string& endpoint);
    /// Sends the screen name, after its developer-mode toast.
    static void sendGoogleAnalyticsScreenName(const std::string& name);
    /// Sends the event, after its developer-mode toast.
    static void sendGoogleAnalyticsEvent(int kind, const std::string& category, const std::string& action,
                                         const std::string& label);

private:
    // Calls a static void (int) method of the activity, attaching the calling thread
    // for the call when the VM does not know it yet.
    static void callJNIMethodIntSingleValue(const char* methodName, const char* signature, int value);
};
