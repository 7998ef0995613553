#pragma once

#include <string>
#include <unordered_map>

#include "engine/Ref.h"
#include "engine/Value.h"

/// Everything the game keeps from one run to the next, as typed accessors over the
/// stored-settings store. A getter gives the default when the key was never written
/// (or holds another type); a setter writes and flushes at once, so each change is
/// on disk before the caller goes on.
class UserDataHandler : public engine::Ref {
public:
    /// The one instance, made on first use with an empty solution dictionary.
    static UserDataHandler* getInstance();

    /// Solutions fetched from the game server this run, under "%d_solution" of the deal; never stored.
    std::unordered_map<std::string, std::string> solutionDictionary;
    /// Win percentage of the deal whose solution was fetched last; never stored.
    int winPercentage = 0;
    /// Win percentage of each deal that came with its solution, by deal number; never stored.
    std::unordered_map<int, int> winPercentageByDeal;

    // Game in progress.
    /// The saved board of the game in progress ("" when none).
    std::string getGameInterMediateStage();
    void setGameInterMediateStage(const std::string& stage);
    /// The move history of the game in progress.
    std::string getGameUndoData();
    void setGameUndoData(const std::string& moves);
    /// Moves a stored game that does not restore out of the way, in one write: its
    /// texts are kept under the rejected-game keys for diagnosis, and no game is in progress.
    void setAsideRejectedGame();
    std::string getRejectedGameInterMediateStage();
    std::string getRejectedGameUndoData();
    /// Moves made in the saved game.
    int getCurrGameMoves();
    void setCurrGameMoves(int moves);
    /// The attempt at the current deal has been reported to the game server.
    bool getHasUpdatedAttemptsForThisGameOnserver();
    void setHasUpdatedAttemptsForThisGameOnserver(bool reported);
    /// The current deal has been counted as played.
    bool getHasUpdatedTotalPlayedGameOnserver();
    void setHasUpdatedTotalPlayedGameOnserver(bool counted);

    // Account and social network.
    /// The game server's user id; -1 until registered.
    int getUserId();
    void setUserId(int id);
    /// The server's unique user id; -1 until registered.
    int getUniqueId();
    void setUniqueId(int id);
    /// Stored but never read.
    void setIsNew(int isNew);
    /// Account type ("guest", "player").
    std::string getUserType();
    void setUserType(const std::string& type);
    /// Display name; "You" until the server gives one.
    std::string getUserName();
    void setUserName(const std::string& name);
    /// Avatar picture name or social-network user id.
    std::string getAvtar();
    void setAvtar(const std::string& avatar);
    /// Stored but never read.
    void setUserCountry(const std::string& country);
    /// Stored but never read.
    void setFCMToken(const std::string& token);
    /// Social-network e-mail.
    std::string getFbEmail();
    void setFbEmail(const std::string& email);
    /// Social-network friends list text.
    std::string getFbFriends();
    void setFbFriends(const std::string& friends);
    /// Stored but never read.
    void setGuestInitialized(bool initialized);
    /// Last known global rank.
    int getUserGlobalRank();
    void setUserGlobalRank(int rank);
    /// The game-service sign-in was completed.
    bool getIsGooglePlusDone();
    void setIsGooglePlusDone(bool done);
    /// A game-service sign-in was attempted.
    bool getHasAttemptedGoogleLogIn();
    void setHasAttemptedGoogleLogIn(bool attempted);

    // Records.
    /// Deals played.
    int getTotalGamesPlayed();
    void setTotalGamesPlayed(int count);
    /// Deals won.
    int getTotalGamesWon();
    void setTotalGamesWon(int count);
    /// Best score of a won deal.
    int getHighestScore();
    void setHighestScore(int score);
    /// Fastest win in seconds; 0 before the first win.
    int getMinTime();
    void setMinTime(int seconds);
    /// Fewest moves of a win; 0 before the first win.
    int getMinMoves();
    void setMinMoves(int moves);
    /// Sum of the scores of won deals.
    int getTotalScore();
    void setTotalScore(int score);
    /// Sum of the moves of won deals.
    int getTotalMoves();
    void setTotalMoves(int moves);
    /// Sum of the times of won deals, in seconds.
    int getTotalTime();
    void setTotalTime(int seconds);
    /// Deal number of the highest-scoring win.
    int getIdBestScoringGame();
    void setIdBestScoringGame(int deal);
    /// Moves of the highest-scoring win.
    int getMovesBestScoringGame();
    void setMovesBestScoringGame(int moves);
    /// Time in seconds of the highest-scoring win.
    int getTimeBestScoringGame();
    void setTimeBestScoringGame(int seconds);

    // Lists.
    /// The stored bookmark list text.
    std::string getBookMarkGameList();
    void setBookMarkGameList(const std::string& list);
    /// The stored achievement list text.
    std::string getUserAchvmntList();
    void setUserAchvmntList(const std::string& list);
    /// Achievement ids the game server has not accepted yet.
    std::string getUserAchvmntListNotUpdatedOnServer();
    void setUserAchvmntListNotUpdatedOnServer(const std::string& ids);

    // Prompts, coach marks and first-run marks.
    /// First run of the app.
    bool getIsFirstInstall();
    void setIsFirstInstall(bool first);
    /// The home screen has not been seen yet.
    bool getIsFirstTimeOnHomeScreen();
    void setIsFirstTimeOnHomeScreen(bool first);
    /// The play screen's how-to-play offer was shown.
    bool getHasShownHowToPlayPopUp();
    void setHasShownHowToPlayPopUp(bool shown);
    /// The hint-button coach mark was shown.
    bool getIsShownEducateHint();
    void setIsShownEducateHint(bool shown);
    /// The settings screen's theme coach mark was shown.
    bool getIsShownEducateTheme();
    void setIsShownEducateTheme(bool shown);
    /// The bookmark screen has been opened once.
    bool getIsOpenedBookmarkScreen();
    void setIsOpenedBookmarkScreen(bool opened);
    /// The leaderboard screen has been opened once.
    bool getIsOpenedLDBScreen();
    void setIsOpenedLDBScreen(bool opened);
    /// The player has acted on the rating request.
    bool getIsAppReviewDone();
    void setIsAppReviewDone(bool done);
    /// Result screens counted towards the review prompt.
    int getCounterForAsoReviewPopUp();
    void setCounterForAsoReviewPopUp(int count);
    /// Counter pacing the social log-in prompt; 0 = never shown.
    int getCounterForFBLoginPopUp();
    void setCounterForFBLoginPopUp(int count);
    /// Date-and-counter text pacing the review prompt.
    std::string getCurrDateForASOPopup();
    void setCurrDateForASOPopup(const std::string& text);
    /// Date-and-counter text pacing the game-service sign-in prompt.
    std::string getCurrDateForGooglePlus();
    void setCurrDateForGooglePlus(const std::string& text);
    /// Developer mode is on.
    bool getDeveloperModeIsOn();
    void setDeveloperModeIsOn(bool on);

    /// Resets the account and the records; preferences, the game in progress, lists and prompt marks stay.
    void clearUserdata();

    /// Stores the entry under the deal key in the bookmark-status file, keeping the other
    /// entries. Inside a write group the file is written after the group's settings are
    /// on disk, and the settings hold the entry too, so a kill in between loses nothing.
    void setBookMarkStatus(const std::string& dealKey, const engine::ValueMap& entry);
    /// Writes the settings' pending bookmark entries (every one saved since the file
    /// last had it) to the bookmark-status file when a kill kept them from getting
    /// there (a launch does this).
    void completeBookmarkStatus();
    /// The bookmark-status file's dictionary; empty when there is none or it cannot be read.
    engine::ValueMap getBookMarkStatus();

private:
    UserDataHandler() = default;
};
