#pragma once

#include <string>

namespace engine {
class Node;
}

/// Run-time state shared by the screens during one run, reached through getInstance().
/// It holds the flags of one run that several screens share, the first-screen routing,
/// the small node animations many screens use and the analytics payload texts.
class GameManager {
public:
    /// The one instance, made on first use (reading the stored developer mode) and never freed.
    static GameManager* getInstance();

    /// A compact JSON object of one, two or three text members; a repeated key keeps its last value.
    static std::string getJsonForValue(const std::string& key1, const std::string& value1);
    static std::string getJsonForValue(const std::string& key1, const std::string& value1, const std::string& key2,
                                       const std::string& value2);
    static std::string getJsonForValue(const std::string& key1, const std::string& value1, const std::string& key2,
                                       const std::string& value2, const std::string& key3, const std::string& value3);

    /// The about screen's report: 1 switches developer mode on (stored at once), 2 a wrong
    /// access code, 3 the logo tapped while on; each is told to the Java side. Others do nothing.
    void setDeveloperMode(int code);
    /// Shows the text as a developer-mode toast, only while developer mode is on.
    void showToastForAnalyticsDeveloperMode(const std::string& text);

    /// Developer mode; once on it stays on, in this run and every later one.
    bool m_isDeveloperModeOn = false;

    // The run's flags: each getter returns the field, each setter stores its argument
    // and nothing else (a caller that changes a stored flag also stores it).
    /// The first-run how-to-play dialog has been shown (stored "is_how_to_play").
    virtual bool getHasShownHowToPlayPopUpFirstTime() const { return m_hasShownHowToPlayPopUpFirstTime; }
    virtual void setHasShownHowToPlayPopUpFirstTime(bool value) { m_hasShownHowToPlayPopUpFirstTime = value; }
    /// The play screen was opened on a shared deal; its first show clears it.
    virtual bool getHasComeThroughDeepLinking() const { return m_hasComeThroughDeepLinking; }
    virtual void setHasComeThroughDeepLinking(bool value) { m_hasComeThroughDeepLinking = value; }
    /// A change of the deal kind waits for the end of the current game.
    virtual bool getIsChangeGameSetting() const { return m_isChangeGameSetting; }
    virtual void setIsChangeGameSetting(bool value) { m_isChangeGameSetting = value; }
    /// The configuration's "canShowReviewPopUp": non-zero opens the review prompt, 0 the feedback screen.
    virtual int getCanShowReviewPopUp() const { return m_canShowReviewPopUp; }
    virtual void setCanShowReviewPopUp(int value) { m_canShowReviewPopUp = value; }
    /// A statistics reply has been applied in this run; the home screen asks again while false.
    virtual bool getHasFetchedGameStatsOnceInASesion() const { return m_hasFetchedGameStatsOnceInASesion; }
    virtual void setHasFetchedGameStatsOnceInASesion(bool value) { m_hasFetchedGameStatsOnceInASesion = value; }
    /// A game-service sign-in has been started once (stored "has_google_log_in").
    virtual bool getHasGoogleLoginAttempted() const { return m_hasGoogleLoginAttempted; }
    virtual void setHasGoogleLoginAttempted(bool value) { m_hasGoogleLoginAttempted = value; }
    /// The game-service sign-in has succeeded (stored "google_plus").
    virtual bool getHasGooglePlusDone() const { return m_hasGooglePlusDone; }
    virtual void setHasGooglePlusDone(bool value) { m_hasGooglePlusDone = value; }
    /// The bookmark upload succeeded in this run.
    virtual bool getHasUpdatedBookmarkedGameOnServerOnceInASesion() const {
        return m_hasUpdatedBookmarkedGameOnServerOnceInASesion;
    }
    virtual void setHasUpdatedBookmarkedGameOnServerOnceInASesion(bool value) {
        m_hasUpdatedBookmarkedGameOnServerOnceInASesion = value;
    }
    /// The player has rated or written feedback (stored "is_app_review").
    virtual bool getHasReviewDone() const { return m_hasReviewDone; }
    virtual void setHasReviewDone(bool value) { m_hasReviewDone = value; }
    /// The result screen's rating prompt has been shown in this run.
    virtual bool getHasASOShownOnceInASesion() const { return m_hasASOShownOnceInASesion; }
    virtual void setHasASOShownOnceInASesion(bool value) { m_hasASOShownOnceInASesion = value; }
    /// First launch after installation; loaded by the splash screen.
    virtual bool getIsFirstInstall() const { return m_isFirstInstall; }
    virtual void setIsFirstInstall(bool value) { m_isFirstInstall = value; }
    /// The review prompt's first text (language text, then the configuration's).
    virtual std::string getReviewMsg1() const { return m_reviewMsg1; }
    virtual void setReviewMsg1(const std::string& value) { m_reviewMsg1 = value; }
    /// The review prompt's second text.
    virtual std::string getReviewMsg2() const { return m_reviewMsg2; }
    virtual void setReviewMsg2(const std::string& value) { m_reviewMsg2 = value; }
    /// The review prompt's third text.
    virtual std::string getReviewMsg3() const { return m_reviewMsg3; }
    virtual void setReviewMsg3(const std::string& value) { m_reviewMsg3 = value; }
    /// The review prompt's fourth text.
    virtual std::string getReviewMsg4() const { return m_reviewMsg4; }
    virtual void setReviewMsg4(const std::string& value) { m_reviewMsg4 = value; }
    /// The review prompt's fifth text.
    virtual std::string getReviewMsg5() const { return m_reviewMsg5; }
    virtual void setReviewMsg5(const std::string& value) { m_reviewMsg5 = value; }
    /// Kept for its place; nothing sets or reads it.
    virtual bool getIsPhoneRotate() const { return m_isPhoneRotate; }
    virtual void setIsPhoneRotate(bool value) { m_isPhoneRotate = value; }
    /// The hint coach mark has been shown (stored "educate_hint").
    virtual bool getHasShownEducateHint() const { return m_hasShownEducateHint; }
    virtual void setHasShownEducateHint(bool value) { m_hasShownEducateHint = value; }
    /// The bookmarks screen has been opened once (stored "open_bookmark").
    virtual bool getHasOpenBookMarkScreen() const { return m_hasOpenBookMarkScreen; }
    virtual void setHasOpenBookMarkScreen(bool value) { m_hasOpenBookMarkScreen = value; }
    /// The first bookmark coach mark has been shown in this run.
    virtual bool getHasShownEducateBookmarkMsg1() const { return m_hasShownEducateBookmarkMsg1; }
    virtual void setHasShownEducateBookmarkMsg1(bool value) { m_hasShownEducateBookmarkMsg1 = value; }
    /// The second bookmark coach mark has been shown in this run.
    virtual bool getHasShownEducateBookmarkMsg2() const { return m_hasShownEducateBookmarkMsg2; }
    virtual void setHasShownEducateBookmarkMsg2(bool value) { m_hasShownEducateBookmarkMsg2 = value; }
    /// The settings screen's theme coach mark has been shown (stored "educate_theme").
    virtual bool getHasShownEducateTheme() const { return m_hasShownEducateTheme; }
    virtual void setHasShownEducateTheme(bool value) { m_hasShownEducateTheme = value; }
    /// The leaderboard has been opened once (stored "open_ldb").
    virtual bool getHasOpenLeaderboard() const { return m_hasOpenLeaderboard; }
    virtual void setHasOpenLeaderboard(bool value) { m_hasOpenLeaderboard = value; }
    /// The home screen's first-visit state (stored "is_first_time_home").
    virtual bool getHasFirstTimeOnHomeScreen() const { return m_hasFirstTimeOnHomeScreen; }
    virtual void setHasFirstTimeOnHomeScreen(bool value) { m_hasFirstTimeOnHomeScreen = value; }
    /// Result screens shown in this run; the leaderboard coach mark is paced by it.
    virtual int getGameOverScreenCount() const { return m_gameOverScreenCount; }
    virtual void setGameOverScreenCount(int value) { m_gameOverScreenCount = value; }

    /// Opens the first real screen when the app was not opened through an invitation:
    /// the home screen, or the play screen on deal 164 (first install) or the stored game.
    void continueWithNormalGame();
    /// Opens the play screen on a shared deal; a number outside 1 to 1,000,000 is not
    /// opened and the launch goes on as continueWithNormalGame.
    void startSharedBookMarkedGame(int deal);

    /// The pop-in of popups: from startScale back to the node's scale in duration + 0.1 s, elastic.
    void scaleAnimation(engine::Node* node, float duration, float startScale);
    /// Waits delay, shows the node, then scales it from fromScale to toScale in duration.
    void ScaleUpAndDownToOriginalScaleAnim(float delay, float duration, float fromScale, float toScale,
                                           engine::Node* node);
    /// Shrinks the node to nothing in 0.7 s; returns the seconds the caller waits (1).
    int scaleDownAnimation(engine::Node* node);
    /// The attention wiggle, forever under the action tag 555; a second call on the same node does nothing.
    void applyRepeatForeverActionOnBtn(float firstDelay, float pause, engine::Node* node);
    /// The bounce-in; returns the seconds the caller waits (0.9).
    float ScaleUpAndDownAnim(engine::Node* node);

    /// Has the home screen show its cross-promotion popup; dropped on any other screen.
    void showCrossPromotionalPopUp();
    /// The address of the social network's profile picture of a user id of digits; "" for any other id.
    std::string getFbImageUrlForId(const std::string& userId) const;

    /// The cross-promotion popup's message, written by its entry point.
    std::string m_crossPromotionalMsg;

    /// The system message box welcoming the player after the social account was synced.
    void showWelcomeMsgAfterFbLogIn();

private:
    GameManager();
    /// The play screen on the deal: after the splash screen's exit animation while it shows.
    void openPlayScreen(int deal);
    virtual ~GameManager() = default;

    bool m_hasShownHowToPlayPopUpFirstTime = false;
    bool m_hasComeThroughDeepLinking = false;
    bool m_isChangeGameSetting = false;
    int m_canShowReviewPopUp = 0;
    bool m_hasFetchedGameStatsOnceInASesion = false;
    bool m_hasGoogleLoginAttempted = false;
    bool m_hasGooglePlusDone = false;
    bool m_hasUpdatedBookmarkedGameOnServerOnceInASesion = false;
    bool m_hasReviewDone = false;
    bool m_hasASOShownOnceInASesion = false;
    bool m_isFirstInstall = false;
    std::string m_reviewMsg1 = "";
    std::string m_reviewMsg2 = "";
    std::string m_reviewMsg3 = "";
    std::string m_reviewMsg4 = "";
    std::string m_reviewMsg5 = "";
    bool m_isPhoneRotate = false;
    bool m_hasShownEducateHint = false;
    bool m_hasOpenBookMarkScreen = false;
    bool m_hasShownEducateBookmarkMsg1 = false;
    bool m_hasShownEducateBookmarkMsg2 = false;
    bool m_hasShownEducateTheme = false;
    bool m_hasOpenLeaderboard = false;
    bool m_hasFirstTimeOnHomeScreen = false;
    int m_gameOverScreenCount = 0;
};
