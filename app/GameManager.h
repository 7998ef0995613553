#pragma once

#include <string>

/// Run-time state shared by the screens during one run, reached through getInstance().
/// For now it carries the developer mode and the analytics payload texts; the other
/// run-time flags, the node animations and the first-screen routing come with the
/// shell-screens work.
class GameManager {
public:
    /// The one instance, made on first use (reading the stored developer mode) and never freed.
    static GameManager* getInstance();

    /// A compact JSON object of one, two or three text members; a repeated key keeps its last value.
    static std::string getJsonForValue(const std::string& key1, const std::string& value1);
    static std::string getJsonForValue(const std::string& key1, const std::string& value1, const std::string& key2,
                                       const std::string& value2);
    static std::string getJsonForValue(const std::string& key1, const std::string& value1, const std::string& key2,
                                       const std::string& value2, const std::string& key3,
                                       const std::string& value3);

    /// The about screen's report: 1 switches developer mode on (stored at once), 2 a wrong
    /// access code, 3 the logo tapped while on; each is told to the Java side. Others do nothing.
    void setDeveloperMode(int code);
    /// Shows the text as a developer-mode toast, only while developer mode is on.
    void showToastForAnalyticsDeveloperMode(const std::string& text);

    /// Developer mode; once on it stays on, in this run and every later one.
    bool m_isDeveloperModeOn = false;

    // Values of the run that the game server's replies set (none is stored).
    /// The configuration's "canShowReviewPopUp": non-zero opens the review prompt, 0 the feedback screen.
    virtual int getCanShowReviewPopUp() const { return m_canShowReviewPopUp; }
    virtual void setCanShowReviewPopUp(int value) { m_canShowReviewPopUp = value; }
    /// The five texts of the review prompt (language texts first, then the configuration's).
    virtual std::string getReviewMsg1() const { return m_reviewMsg[0]; }
    virtual void setReviewMsg1(const std::string& text) { m_reviewMsg[0] = text; }
    virtual std::string getReviewMsg2() const { return m_reviewMsg[1]; }
    virtual void setReviewMsg2(const std::string& text) { m_reviewMsg[1] = text; }
    virtual std::string getReviewMsg3() const { return m_reviewMsg[2]; }
    virtual void setReviewMsg3(const std::string& text) { m_reviewMsg[2] = text; }
    virtual std::string getReviewMsg4() const { return m_reviewMsg[3]; }
    virtual void setReviewMsg4(const std::string& text) { m_reviewMsg[3] = text; }
    virtual std::string getReviewMsg5() const { return m_reviewMsg[4]; }
    virtual void setReviewMsg5(const std::string& text) { m_reviewMsg[4] = text; }
    /// A statistics reply has been applied in this run; the home screen asks again while false.
    virtual bool getHasFetchedGameStatsOnceInASesion() const { return m_hasFetchedGameStatsOnceInASesion; }
    virtual void setHasFetchedGameStatsOnceInASesion(bool done) { m_hasFetchedGameStatsOnceInASesion = done; }
    /// The bookmark upload succeeded in this run.
    virtual bool getHasUpdatedBookmarkedGameOnServerOnceInASesion() const { return m_hasUpdatedBookmarksOnce; }
    virtual void setHasUpdatedBookmarkedGameOnServerOnceInASesion(bool done) { m_hasUpdatedBookmarksOnce = done; }

    /// The system message box welcoming the player after the social account was synced.
    void showWelcomeMsgAfterFbLogIn();

private:
    GameManager();
    virtual ~GameManager() = default;

    int m_canShowReviewPopUp = 0;
    std::string m_reviewMsg[5];
    bool m_hasFetchedGameStatsOnceInASesion = false;
    bool m_hasUpdatedBookmarksOnce = false;
};
