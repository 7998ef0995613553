#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Value.h"

/// What the rules read of a won deal.
struct WonDealFigures {
    int deal = 0;
    /// The final score, time and move bonus included.
    int score = 0;
    int moves = 0;
    int minutes = 0;
    int seconds = 0;
    bool easyDeal = false;
    bool difficultDeal = false;
    bool betterSolution = false;
    /// The hour of the device's local time of the win, 0 to 23 (localHourOfDay()).
    int localHour = 0;
};

/// The hour of the device's local clock, 0 to 23, read through the engine's clock.
int localHourOfDay();

/// The achievement store: the stored unlock flag of each of the 21 achievements with
/// its in-memory copy, the win counters, the map from game-service identifier to
/// server identifier, the achievement picture information from the Java side, and
/// the rules that unlock the achievements.
class AchievementUserDefaults : public engine::Ref {
public:
    /// The one store, made on first use (flags copied from the stored ones) and never freed.
    static AchievementUserDefaults* getInstance();
    ~AchievementUserDefaults() override = default;

    // In-memory flags and counters; nothing is stored.
    virtual bool getFirstWin() const { return FirstWin; }
    virtual void setFirstWin(bool value) { FirstWin = value; }
    virtual int getInARowGameCount() const { return InARowGameCount; }
    virtual void setInARowGameCount(int value) { InARowGameCount = value; }
    virtual bool getHasWonTwoInARowAch() const { return HasWonTwoInARowAch; }
    virtual void setHasWonTwoInARowAch(bool value) { HasWonTwoInARowAch = value; }
    virtual int getSessionWonCount() const { return SessionWonCount; }
    virtual void setSessionWonCount(int value) { SessionWonCount = value; }
    virtual bool getHasScoreShared() const { return HasScoreShared; }
    virtual void setHasScoreShared(bool value) { HasScoreShared = value; }
    virtual bool getHasGotWinWinWinAchvmnt() const { return HasGotWinWinWinAchvmnt; }
    virtual void setHasGotWinWinWinAchvmnt(bool value) { HasGotWinWinWinAchvmnt = value; }
    virtual bool getHasWonBookmarkedGame() const { return HasWonBookmarkedGame; }
    virtual void setHasWonBookmarkedGame(bool value) { HasWonBookmarkedGame = value; }
    virtual bool getHasSharedBookmarkedGame() const { return HasSharedBookmarkedGame; }
    virtual void setHasSharedBookmarkedGame(bool value) { HasSharedBookmarkedGame = value; }
    virtual bool getHasScoredMoreThan5000() const { return HasScoredMoreThan5000; }
    virtual void setHasScoredMoreThan5000(bool value) { HasScoredMoreThan5000 = value; }
    virtual bool getHasScoredMoreThan10000() const { return HasScoredMoreThan10000; }
    virtual void setHasScoredMoreThan10000(bool value) { HasScoredMoreThan10000 = value; }
    virtual bool getHasWon50Games() const { return HasWon50Games; }
    virtual void setHasWon50Games(bool value) { HasWon50Games = value; }
    virtual bool getHasWon100Games() const { return HasWon100Games; }
    virtual void setHasWon100Games(bool value) { HasWon100Games = value; }
    virtual bool getHasWon500Games() const { return HasWon500Games; }
    virtual void setHasWon500Games(bool value) { HasWon500Games = value; }
    virtual bool getHasWonGameInLessThan100Moves() const { return HasWonGameInLessThan100Moves; }
    virtual void setHasWonGameInLessThan100Moves(bool value) { HasWonGameInLessThan100Moves = value; }
    virtual bool getHasWonGameInLessThan3Min() const { return HasWonGameInLessThan3Min; }
    virtual void setHasWonGameInLessThan3Min(bool value) { HasWonGameInLessThan3Min = value; }
    virtual bool getHasWonEasyDeal() const { return HasWonEasyDeal; }
    virtual void setHasWonEasyDeal(bool value) { HasWonEasyDeal = value; }
    virtual bool getHasWonMostDifficultDeal() const { return HasWonMostDifficultDeal; }
    virtual void setHasWonMostDifficultDeal(bool value) { HasWonMostDifficultDeal = value; }
    virtual bool getHasTriedSolvingUnsolvableDeal() const { return HasTriedSolvingUnsolvableDeal; }
    virtual void setHasTriedSolvingUnsolvableDeal(bool value) { HasTriedSolvingUnsolvableDeal = value; }
    virtual bool getHasFoundABetterSolToAGame() const { return HasFoundABetterSolToAGame; }
    virtual void setHasFoundABetterSolToAGame(bool value) { HasFoundABetterSolToAGame = value; }
    virtual bool getHasPlayedGameBetween7PMTo12PM() const { return HasPlayedGameBetween7PMTo12PM; }
    virtual void setHasPlayedGameBetween7PMTo12PM(bool value) { HasPlayedGameBetween7PMTo12PM = value; }
    virtual bool getHasWonPerfect10Ach() const { return HasWonPerfect10Ach; }
    virtual void setHasWonPerfect10Ach(bool value) { HasWonPerfect10Ach = value; }
    virtual bool getHasWonFiveStar() const { return HasWonFiveStar; }
    virtual void setHasWonFiveStar(bool value) { HasWonFiveStar = value; }
    virtual bool getHasWonTenOnTen() const { return HasWonTenOnTen; }
    virtual void setHasWonTenOnTen(bool value) { HasWonTenOnTen = value; }

    // Stored unlock flags (default false); each setter flushes the settings file.
    static bool getIsFirstWin();
    static void setIsFirstWin(bool value);
    static bool getIsTwoGameInALoop();
    static void setIsTwoGameInALoop(bool value);
    static bool getIsWinWinWin();
    static void setIsWinWinWin(bool value);
    static bool getIsPerfectTen();
    static void setIsPerfectTen(bool value);
    static bool getHasShoutItOut();
    static void setHasShoutItOut(bool value);
    static bool getHasWonTheDay();
    static void setHasWonTheDay(bool value);
    static bool getHasChallengedAPal();
    static void setHasChallengedAPal(bool value);
    static bool getIsFiveStar();
    static void setIsFiveStar(bool value);
    static bool getIsTenOnTen();
    static void setIsTenOnTen(bool value);
    static bool getHasRiseAndShine();
    static void setHasRiseAndShine(bool value);
    static bool getHasOnTheTop();
    static void setHasOnTheTop(bool value);
    static bool getIsJackOfPack();
    static void setIsJackOfPack(bool value);
    static bool getIsQueenOfHearts();
    static void setIsQueenOfHearts(bool value);
    static bool getIsKingOfCastle();
    static void setIsKingOfCastle(bool value);
    static bool getIsInchPerfect();
    static void setIsInchPerfect(bool value);
    static bool getIsQuickAsBunny();
    static void setIsQuickAsBunny(bool value);
    static bool getHasCleverBoots();
    static void setHasCleverBoots(bool value);
    static bool getIsSmartCookie();
    static void setIsSmartCookie(bool value);
    static bool getIsIAmPossible();
    static void setIsIAmPossible(bool value);
    static bool getIsTrumpCard();
    static void setIsTrumpCard(bool value);
    static bool getIsInFullSwing();
    static void setIsInFullSwing(bool value);
    /// The stored unlock flag of achievement n (1 to 21).
    static bool isStoredUnlocked(int n);

    /// Lifetime wins ("win_count").
    static int getWinGameCount();
    static void setWinGameCount(int count);
    /// Wins since the last abandoned game ("winning_streak").
    static int getWinningStreakGameCount();
    static void setWinningStreakGameCount(int count);

    /// The server identifier of a game-service identifier; "" for an unknown one.
    std::string getAchievmntIdForServer(const std::string& gameServiceId) const;
    /// Fills the server-identifier map with its 21 pairs.
    void setAchievmntIdForServer();
    /// Takes picture information that is a JSON object (longer than 2 characters); anything else is ignored.
    void getAchievementImgUrlInfo(const std::string& json);
    /// The achievement picture information last taken.
    const engine::ValueMap& getAchievementImgInfo() const { return m_achievementImgInfo; }

    // The rules.
    /// Advances the counters for a won deal and unlocks what it reached, appending the
    /// game-service identifiers of the plain unlocks to newlyUnlocked.
    void checkForUnlockedAchievement(const WonDealFigures& won, std::vector<std::string>& newlyUnlocked);
    /// The first share of a result unlocks "Shout it out"; later shares do nothing.
    void unlockSharingAchvmnt(std::vector<std::string>& newlyUnlocked);
    /// A first successful placement in the most difficult deal raises the flags of "I-m-possible".
    void markTriedSolvingUnsolvableDeal();
    /// A game in progress was given up: wins in a row and the winning streak start again.
    void resetWinningStreak();

    /// Copies every stored flag into memory again and zeroes the run counters, as at
    /// the store's creation: for tests that start a new run.
    void reloadFromStoredSettings();

private:
    AchievementUserDefaults();

    using Flag = bool AchievementUserDefaults::*;
    // Where achievement n's in-memory flag lives; none outside 1 to 21.
    static Flag flagOf(int n);
    bool isOpen(int n) const;
    void setInMemory(int n, bool value);
    // The unlock step of a plain achievement.
    void unlock(int n, std::vector<std::string>& newlyUnlocked, std::string& serverText);
    // The counted step, run after the lifetime wins have been raised.
    void countWin(int n, int lifetimeWins, std::string& serverText);

    bool FirstWin = false;
    int InARowGameCount = 0;
    bool HasWonTwoInARowAch = false;
    int SessionWonCount = 0;
    bool HasScoreShared = false;
    bool HasGotWinWinWinAchvmnt = false;
    bool HasWonBookmarkedGame = false;
    bool HasSharedBookmarkedGame = false;
    bool HasScoredMoreThan5000 = false;
    bool HasScoredMoreThan10000 = false;
    bool HasWon50Games = false;
    bool HasWon100Games = false;
    bool HasWon500Games = false;
    bool HasWonGameInLessThan100Moves = false;
    bool HasWonGameInLessThan3Min = false;
    bool HasWonEasyDeal = false;
    bool HasWonMostDifficultDeal = false;
    bool HasTriedSolvingUnsolvableDeal = false;
    bool HasFoundABetterSolToAGame = false;
    bool HasPlayedGameBetween7PMTo12PM = false;
    bool HasWonPerfect10Ach = false;
    bool HasWonFiveStar = false;
    bool HasWonTenOnTen = false;
    engine::ValueMap m_achievementImgInfo;
    engine::ValueMap m_achievementIdForServer;
};
