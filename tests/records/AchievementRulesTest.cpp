/*
 * Plays won deals, shares and deal attempts through the achievement rules and checks the four
 * places where a result shows: the ids handed back, the stored flags, the records in the game
 * handler's list and the calls to the Java side. The achievement store, the user data and the game
 * handler are singletons, so state lives on between wins until launch() rereads the stored
 * settings or freshInstall() moves to another settings file. A typical test sets stored counts,
 * launches, clears the recorded Java calls, wins and then compares. Clearing comes after launching
 * because a launch can itself call the game service.
 */
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

#include "app/UserDataHandler.h"
#include "engine/Platform.h"
#include "engine/SettingsStore.h"
#include "records/AchievementCatalogue.h"
#include "records/AchievementUserDefaults.h"
#include "records/RecordsFixture.h"
#include "table/GameHandler.h"

namespace {

AchievementUserDefaults* achievementStore() { return AchievementUserDefaults::getInstance(); }
UserDataHandler* store() { return UserDataHandler::getInstance(); }
const std::string& idOf(int n) { return achievements::gameServiceId(n); }

// Keeps the order given. The tests compare whole vectors, so an expected list also states the
// order in which the rules report their unlocks.
std::vector<std::string> idsOf(std::initializer_list<int> numbers) {
    std::vector<std::string> ids;
    for (int n : numbers)
        ids.push_back(idOf(n));
    return ids;
}

// A won deal that reaches none of the figure rules.
WonDealFigures ordinaryWin() {
    // Each figure stays on the locked side of its bound: 1000 points is under 5000, 150 moves is
    // not under 100, 5 minutes is 300 s and not under 180, and 12 h is before 19 h. The deal flags
    // keep their defaults. A test then changes one figure and can put the extra unlock down to it.
    WonDealFigures won;
    won.deal = 500;
    won.score = 1000;
    won.moves = 150;
    won.minutes = 5;
    won.seconds = 0;
    won.localHour = 12;
    return won;
}

// Adds app launches and wins to the records fixture. Tests may call launch() again at any point to
// see what survives in the stored settings and what starts over.
class AchievementRulesTest : public recordstest::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        // A skip raised in the base SetUp() leaves just that function, so this one has to check
        // for it before touching the stores.
        if (IsSkipped())
            return;
        launch();
    }

    // A new run of the app on the stored settings as they are.
    void launch() {
        // The order matters: the store's flags and counts are reread first, then the list is
        // emptied so that no record of the previous run survives. The counts kept per run go back
        // to 0 here, while the stored winning streak stays.
        achievementStore()->reloadFromStoredSettings();
        GameHandler::getInstance()->achievementList.clear();
        // The full set of records is written only when none has been saved. Otherwise a relaunch
        // would replace the saved statuses that userAchvmntToObj() is about to load.
        if (!GameHandler::getInstance()->getHasSavedAchvmnt())
            GameHandler::getInstance()->setAllAchvmnt();
        GameHandler::getInstance()->userAchvmntToObj();
    }

    // A fresh install in a settings file of its own.
    void freshInstall(const std::string& name) {
        // The file has to change before launch(), which reads its state from the current settings.
        // Flags raised by an earlier case would otherwise keep an achievement from being reported
        // again.
        engine::SettingsStore::getInstance()->setFilePath(dir_.file(name + ".txt"));
        store()->setUserId(12);
        store()->setUniqueId(77);
        launch();
        java()->clearCalls();
    }

    // Returns the ids that the check appends for this win. The counted achievements 4, 12, 13 and
    // 14 are missing from it even when they unlock, so tests look those up in the record, the
    // stored flag or the pending list.
    std::vector<std::string> win(const WonDealFigures& won) {
        std::vector<std::string> unlocked;
        achievementStore()->checkForUnlockedAchievement(won, unlocked);
        return unlocked;
    }

    // Looked up afresh for every check, since launch() empties and refills the list and a pointer
    // kept across it could be stale.
    AchievementClass* record(int n) const { return GameHandler::getInstance()->achievementList.find(idOf(n)); }
};

}  // namespace

// Besides the first win, 80 moves unlock 15, 2:30 (150 s) unlocks 16, the easy deal 17 and the
// hour 20 unlocks 21.
TEST_F(AchievementRulesTest, FreshInstallsFirstWinUnlocksItsAchievementsInOrder) {
    WonDealFigures won = ordinaryWin();
    won.deal = 164;
    won.easyDeal = true;
    won.moves = 80;
    won.minutes = 2;
    won.seconds = 30;
    won.localHour = 20;
    EXPECT_EQ(idsOf({1, 15, 16, 17, 21}), win(won));

    // The stored list ends each id with a comma, while the request below carries the same ids
    // without the last comma. All five unlocks travel in one request.
    EXPECT_EQ("ach_1,ach_15,ach_16,ach_17,ach_21,", store()->getUserAchvmntListNotUpdatedOnServer());
    std::vector<recordstest::SentRequest> requests = sent();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("update_ach", requests[0].callName);
    EXPECT_EQ("ach_1,ach_15,ach_16,ach_17,ach_21",
              requests[0].inner.asValueMap().at("data").asValueMap().at("achievementsId").asString());

    EXPECT_EQ(idsOf({1, 15, 16, 17, 21}).size(), callsOf("AppActivity.unlockAchievement").size());
    EXPECT_EQ(
        (std::vector<std::vector<std::string>>{{idOf(4), "1"}, {idOf(12), "1"}, {idOf(13), "1"}, {idOf(14), "1"}}),
        callsOf("AppActivity.incrementAchievement"));
    // One win is far from any of these thresholds, so the records stay at 0. The step of 1 is
    // noted as pending, and as accepted because the game service took the call.
    for (int n : {4, 12, 13, 14}) {
        EXPECT_EQ(0, record(n)->status) << n;
        EXPECT_EQ(1, record(n)->pendingIncrement) << n;
        EXPECT_EQ(1, record(n)->accepted) << n;
    }
    for (int n : {1, 15, 16, 17, 21})
        EXPECT_EQ(100, record(n)->status) << n;
    EXPECT_EQ(0, record(2)->status);
    EXPECT_EQ(1, AchievementUserDefaults::getWinGameCount());
    EXPECT_EQ(1, AchievementUserDefaults::getWinningStreakGameCount());
    EXPECT_TRUE(AchievementUserDefaults::getIsFirstWin());
    EXPECT_TRUE(achievementStore()->getHasPlayedGameBetween7PMTo12PM());
}

TEST_F(AchievementRulesTest, AWinThatReachesEverythingReportsInCheckOrder) {
    // Two ordinary wins take the count from 497 to 499 and the streak from 9 to 11. They use up
    // the unlocks for the streak, two in a row and the lower win counts, so the third win is the
    // 500th and also the third of the run.
    AchievementUserDefaults::setWinGameCount(497);
    AchievementUserDefaults::setWinningStreakGameCount(9);
    launch();
    win(ordinaryWin());
    win(ordinaryWin());
    GameHandler::getInstance()->bookMarkGame(900);
    // Drops the ids of the first two wins, so that the comparison below sees the third win alone.
    // It holds ach_14 between ach_3 and ach_10, although 14 is absent from the returned ids.
    store()->setUserAchvmntListNotUpdatedOnServer("");
    java()->clearCalls();

    WonDealFigures won;
    won.deal = 900;
    won.score = 10000;
    won.moves = 99;
    won.minutes = 2;
    won.seconds = 59;
    won.easyDeal = won.difficultDeal = won.betterSolution = true;
    won.localHour = 23;
    EXPECT_EQ(idsOf({6, 3, 10, 11, 15, 16, 17, 18, 20, 21}), win(won));
    // 1, 2, 4, 12, 13, 8 and 9 came with the two wins before.
    EXPECT_EQ("ach_6,ach_3,ach_14,ach_10,ach_11,ach_15,ach_16,ach_17,ach_18,ach_20,ach_21,",
              store()->getUserAchvmntListNotUpdatedOnServer());
    for (int n = 1; n <= 21; ++n) {
        // None of these comes from the figures of a won deal: 5 is unlocked by sharing, for one,
        // and 19 stays locked in this test, where no attempt is marked.
        bool open = n == 5 || n == 7 || n == 19;
        EXPECT_EQ(!open, AchievementUserDefaults::isStoredUnlocked(n)) << n;
    }
}

// Each bound is tried from both sides. Moves and seconds must be below theirs (99 and 179 unlock,
// 100 and 180 do not), a score must reach its own (5000 unlocks, 4999 does not), and the evening
// runs from 19 h to 23 h, with 0 h outside it.
TEST_F(AchievementRulesTest, FigureRulesUnlockAtTheirBoundsOnly) {
    struct Case {
        const char* name;
        void (*set)(WonDealFigures&);
        int n;
        bool unlocks;
        // Reached on the way: a score of 10000 also passes 5000.
        int alsoUnlocked = 0;
    };
    const Case cases[] = {
        {"99 moves", [](WonDealFigures& w) { w.moves = 99; }, 15, true},
        {"100 moves", [](WonDealFigures& w) { w.moves = 100; }, 15, false},
        {"179 s", [](WonDealFigures& w) { w.minutes = 2, w.seconds = 59; }, 16, true},
        {"180 s", [](WonDealFigures& w) { w.minutes = 3, w.seconds = 0; }, 16, false},
        {"18 h", [](WonDealFigures& w) { w.localHour = 18; }, 21, false},
        {"19 h", [](WonDealFigures& w) { w.localHour = 19; }, 21, true},
        {"23 h", [](WonDealFigures& w) { w.localHour = 23; }, 21, true},
        {"0 h", [](WonDealFigures& w) { w.localHour = 0; }, 21, false},
        {"4999", [](WonDealFigures& w) { w.score = 4999; }, 10, false},
        {"5000", [](WonDealFigures& w) { w.score = 5000; }, 10, true},
        {"9999", [](WonDealFigures& w) { w.score = 9999; }, 11, false, 10},
        {"10000", [](WonDealFigures& w) { w.score = 10000; }, 11, true, 10},
        {"easy", [](WonDealFigures& w) { w.easyDeal = true; }, 17, true},
        {"difficult", [](WonDealFigures& w) { w.difficultDeal = true; }, 18, true},
        {"better solution", [](WonDealFigures& w) { w.betterSolution = true; }, 20, true},
    };
    for (const Case& c : cases) {
        // Every case needs its own install: expected starts with 1, which is reported for a first
        // win only.
        freshInstall(c.name);
        WonDealFigures won = ordinaryWin();
        c.set(won);
        std::vector<std::string> expected = idsOf({1});
        // Goes in before c.n because 10 is checked before 11. The case 10000 expects 1, 10, 11 and
        // the case 9999 expects 1, 10.
        if (c.alsoUnlocked != 0)
            expected.push_back(idOf(c.alsoUnlocked));
        if (c.unlocks)
            expected.push_back(idOf(c.n));
        EXPECT_EQ(expected, win(won)) << c.name;
        EXPECT_EQ(c.unlocks ? 100 : 0, record(c.n)->status) << c.name;
        EXPECT_EQ(c.unlocks, AchievementUserDefaults::isStoredUnlocked(c.n)) << c.name;
    }
    // A win with a large bonus reaches both score achievements at once.
    freshInstall("both scores");
    WonDealFigures won = ordinaryWin();
    won.score = 10200;
    EXPECT_EQ(idsOf({1, 10, 11}), win(won));
}

// Two counts run side by side. resetWinningStreak() clears the wins in a row but not the wins of
// the run, so after win, reset, win, win they stand at 2 and 3, and both achievements arrive with
// the last win.
TEST_F(AchievementRulesTest, WinsInARowNeedNoAbandonedGameButWinsInARunDoNot) {
    EXPECT_EQ(idsOf({1}), win(ordinaryWin()));
    achievementStore()->resetWinningStreak();
    // The second win of the run, but not in a row.
    EXPECT_TRUE(win(ordinaryWin()).empty());
    EXPECT_EQ(1, achievementStore()->getInARowGameCount());
    // The third of the run unlocks 3, and it is the second in a row.
    EXPECT_EQ(idsOf({3, 2}), win(ordinaryWin()));
    EXPECT_EQ(3, achievementStore()->getSessionWonCount());

    // A new launch counts both again from 0.
    freshInstall("second");
    win(ordinaryWin());
    launch();
    EXPECT_EQ(0, achievementStore()->getInARowGameCount());
    EXPECT_EQ(0, achievementStore()->getSessionWonCount());
    // Had either count survived the launch, this would be the second win in a row and would report
    // 2.
    EXPECT_TRUE(win(ordinaryWin()).empty());
}

TEST_F(AchievementRulesTest, WinningStreakIsStoredAcrossLaunchesAndEndsWithAnAbandonedGame) {
    // Launching after each win keeps the wins in a row at 1 and the run short, so 2 and 3 stay out
    // of the way and the fifth win reports 8 alone.
    for (int i = 0; i < 4; ++i) {
        win(ordinaryWin());
        launch();
    }
    EXPECT_EQ(4, AchievementUserDefaults::getWinningStreakGameCount());
    EXPECT_EQ(idsOf({8}), win(ordinaryWin()));

    achievementStore()->resetWinningStreak();
    EXPECT_EQ(0, AchievementUserDefaults::getWinningStreakGameCount());
    EXPECT_EQ(0, achievementStore()->getInARowGameCount());
    // Looks for 9 alone, because these wins follow each other without a launch and unlock 2 and 3
    // on the way.
    auto unlocksTenOnTen = [this] {
        std::vector<std::string> unlocked = win(ordinaryWin());
        return std::find(unlocked.begin(), unlocked.end(), idOf(9)) != unlocked.end();
    };
    for (int streak = 1; streak < 10; ++streak)
        EXPECT_FALSE(unlocksTenOnTen()) << streak;
    EXPECT_TRUE(unlocksTenOnTen());
    // The eleventh win of the streak is past the bound, but 9 is already unlocked and is not
    // reported again.
    EXPECT_FALSE(unlocksTenOnTen());
}

TEST_F(AchievementRulesTest, CountedAchievementsUnlockSilentlyAtTheirThresholds) {
    struct Case {
        int n;
        int winsBefore;
        bool unlocks;
    };
    // The win played in the case is added to winsBefore: 8 becomes 9 and stays short of 10, while
    // 9 becomes 10 and unlocks 4. The other thresholds are 50, 100 and 500 in the same way.
    const Case cases[] = {{4, 8, false},  {4, 9, true},     {12, 48, false}, {12, 49, true},
                          {13, 99, true}, {14, 498, false}, {14, 499, true}};
    for (const Case& c : cases) {
        std::string name = std::to_string(c.n) + "_" + std::to_string(c.winsBefore);
        freshInstall(name);
        // Marks the first win as already made. Without it the win would report 1 and call
        // unlockAchievement, and both checks for emptiness below would fail.
        AchievementUserDefaults::setIsFirstWin(true);
        AchievementUserDefaults::setWinGameCount(c.winsBefore);
        launch();
        java()->clearCalls();
        // Not among the newly unlocked ones, and never unlocked on the game service in one call.
        EXPECT_TRUE(win(ordinaryWin()).empty()) << name;
        EXPECT_TRUE(callsOf("AppActivity.unlockAchievement").empty()) << name;
        EXPECT_EQ(c.unlocks ? 100 : 0, record(c.n)->status) << name;
        EXPECT_EQ(1, record(c.n)->pendingIncrement) << name;
        EXPECT_EQ(c.unlocks, AchievementUserDefaults::isStoredUnlocked(c.n)) << name;
        std::string pending = store()->getUserAchvmntListNotUpdatedOnServer();
        // The comma is part of the search, so that one id cannot match as the start of a longer
        // one, as ach_1 would in ach_12.
        EXPECT_EQ(c.unlocks, pending.find("ach_" + std::to_string(c.n) + ",") != std::string::npos) << pending;
    }
    // Once unlocked, a counted achievement is not incremented again.
    java()->clearCalls();
    // Continues on the install of the last case, where 14 has just been unlocked by the 500th win.
    // That row has to stay last in the table.
    win(ordinaryWin());
    for (const auto& call : callsOf("AppActivity.incrementAchievement"))
        EXPECT_NE(idOf(14), call[0]);
}

// Unlocking and acceptance are separate: a record reaches 100 whatever the game service answers,
// and accepted tells whether the call has to be repeated.
TEST_F(AchievementRulesTest, OfflineOrRefusedCallsLeaveRecordsUnacceptedButUnlocked) {
    setOnline(false);
    EXPECT_EQ(idsOf({1}), win(ordinaryWin()));
    // The game service said yes, but without a connection an increment is not taken as accepted.
    for (int n : {4, 12, 13, 14})
        EXPECT_EQ(0, record(n)->accepted) << n;
    EXPECT_EQ(1, record(1)->accepted);
    // Nothing reached the server: the ids wait in the pending list.
    EXPECT_TRUE(sentNames().empty());
    EXPECT_EQ("ach_1,", store()->getUserAchvmntListNotUpdatedOnServer());

    setOnline(true);
    // From here the game service refuses. The connection is back, so this covers a refusal and not
    // a missing network.
    setGameServiceAnswer(0);
    WonDealFigures won = ordinaryWin();
    won.moves = 10;
    EXPECT_EQ(idsOf({2, 15}), win(won));
    EXPECT_EQ(0, record(15)->accepted);
    EXPECT_EQ(100, record(15)->status);
    // The earlier pending id comes first.
    EXPECT_EQ("ach_1,ach_2,ach_15,", store()->getUserAchvmntListNotUpdatedOnServer());

    // The next launch repeats the refused unlocks once the list has been stored.
    GameHandler::getInstance()->userAchvmntToString();
    setGameServiceAnswer(1);
    java()->clearCalls();
    launch();
    // 1 is not repeated, since its unlock was accepted during the first win.
    EXPECT_EQ((std::vector<std::vector<std::string>>{{idOf(2)}, {idOf(15)}}), callsOf("AppActivity.unlockAchievement"));
}

TEST_F(AchievementRulesTest, AnAchievementIsNeverUnlockedTwice) {
    WonDealFigures won = ordinaryWin();
    won.moves = 50;
    EXPECT_EQ(idsOf({1, 15}), win(won));
    java()->clearCalls();
    // The same figures again: 15 is not repeated, and 2 is new because this is the second win in a
    // row.
    EXPECT_EQ(idsOf({2}), win(won));
    // The relaunch makes the next check depend on the stored flags. It also restarts the count of
    // the run, which would otherwise reach three and unlock 3.
    launch();
    java()->clearCalls();
    EXPECT_TRUE(win(won).empty());
    EXPECT_TRUE(callsOf("AppActivity.unlockAchievement").empty());
    EXPECT_TRUE(sentNames().empty());
}

TEST_F(AchievementRulesTest, WinningABookmarkedDealCountsOnlyALiveBookmark) {
    GameHandler* handler = GameHandler::getInstance();
    handler->bookMarkGame(700);
    handler->bookMarkGame(800);
    handler->deleteBookedMarkGame(800);
    // The status update leaves 700 a live bookmark, as the second win shows, whereas the deleted
    // 800 brings nothing beyond the first win.
    handler->updateStatusOfBookmarkedGameList(700);
    WonDealFigures won = ordinaryWin();
    won.deal = 800;
    EXPECT_EQ(idsOf({1}), win(won));
    won.deal = 700;
    EXPECT_EQ(idsOf({6, 2}), win(won));
}

TEST_F(AchievementRulesTest, QuickAsABunnyAndCleverBootsKeepSeparateFlags) {
    WonDealFigures won = ordinaryWin();
    won.minutes = 1;
    EXPECT_EQ(idsOf({1, 16}), win(won));
    // Relaunching shows that the flag for 16 was stored without raising the one for 17, which the
    // easy deal can then still unlock.
    launch();
    EXPECT_TRUE(achievementStore()->getHasWonGameInLessThan3Min());
    EXPECT_FALSE(achievementStore()->getHasWonEasyDeal());
    won = ordinaryWin();
    won.easyDeal = true;
    EXPECT_EQ(idsOf({17}), win(won));
}

TEST_F(AchievementRulesTest, TheWinsHourIsReadFromTheDevicesLocalClock) {
    for (int hour : {0, 18, 19, 23}) {
        std::tm local{};
        local.tm_year = 126;
        local.tm_mon = 11;
        local.tm_mday = 25;
        local.tm_hour = hour;
        local.tm_min = 59;
        // Lets the C library decide whether daylight saving applies, so mktime() gives the instant
        // at which the local clock shows this hour in whatever time zone the test runs.
        local.tm_isdst = -1;
        std::time_t instant = std::mktime(&local);
        // The instant is captured by value because the clock source outlives this pass of the
        // loop. Minute 59 would expose an hour that is rounded up.
        engine::setClockSource([instant] { return instant; });
        EXPECT_EQ(hour, localHourOfDay());
    }
    // The clock is shared by the whole process, so the fixed time must not stay behind for later
    // tests.
    engine::setClockSource({});
}

TEST_F(AchievementRulesTest, FirstShareUnlocksShoutItOutOnceAndTellsTheServerFirst) {
    std::vector<std::string> unlocked = idsOf({1});
    // Appends to the list it is given, so the id already in it stays in front.
    achievementStore()->unlockSharingAchvmnt(unlocked);
    EXPECT_EQ(idsOf({1, 5}), unlocked);
    EXPECT_TRUE(AchievementUserDefaults::getHasShoutItOut());
    EXPECT_EQ(100, record(5)->status);
    EXPECT_EQ("ach_5,", store()->getUserAchvmntListNotUpdatedOnServer());
    std::vector<std::string> methods = java()->methodsCalled();
    auto request = std::find(methods.begin(), methods.end(), "RequestHandler.sendRequestToServer");
    auto unlock = std::find(methods.begin(), methods.end(), "AppActivity.unlockAchievement");
    // Both calls must be found before their positions are compared: a missing one gives end(), and
    // the order check could then pass or fail for the wrong reason.
    ASSERT_NE(methods.end(), request);
    ASSERT_NE(methods.end(), unlock);
    EXPECT_LT(request, unlock);
    EXPECT_EQ((std::vector<std::string>{"update_ach"}), sentNames());

    java()->clearCalls();
    achievementStore()->unlockSharingAchvmnt(unlocked);
    EXPECT_EQ(idsOf({1, 5}), unlocked);
    // A repeated share reaches neither the server nor the game service. The relaunch below shows
    // that this rests on the stored flag and not on memory alone.
    EXPECT_TRUE(java()->calls().empty());
    launch();
    achievementStore()->unlockSharingAchvmnt(unlocked);
    EXPECT_EQ(idsOf({1, 5}), unlocked);
}

// The attempt by itself leaves record 19 at 0 and makes no Java call. The flag has to survive a
// launch.
TEST_F(AchievementRulesTest, TryingTheMostDifficultDealOnlyRaisesItsFlags) {
    achievementStore()->markTriedSolvingUnsolvableDeal();
    EXPECT_TRUE(achievementStore()->getHasTriedSolvingUnsolvableDeal());
    EXPECT_TRUE(AchievementUserDefaults::getIsIAmPossible());
    EXPECT_TRUE(java()->calls().empty());
    EXPECT_EQ(0, record(19)->status);
    launch();
    EXPECT_TRUE(achievementStore()->getHasTriedSolvingUnsolvableDeal());
}

TEST_F(AchievementRulesTest, ServerIdentifiersComeFromTheMap) {
    for (int n = 1; n <= 21; ++n)
        EXPECT_EQ("ach_" + std::to_string(n), achievementStore()->getAchievmntIdForServer(idOf(n)));
    // The map goes one way, from game service id to server id. A server id or an empty text is not
    // a key and gives an empty string.
    EXPECT_EQ("", achievementStore()->getAchievmntIdForServer("ach_1"));
    EXPECT_EQ("", achievementStore()->getAchievmntIdForServer(""));
}

TEST_F(AchievementRulesTest, PictureInformationTakesOnlyJsonObjectsFromTheJavaSide) {
    auto send = [this](const std::string& json) {
        bool ok = false;
        java()->callFromJava("AppActivity.sendAchievementList", {json}, &ok);
        EXPECT_TRUE(ok) << json;
    };
    send(R"({"ach_1":"http://pictures/1.png","count":2})");
    const engine::ValueMap& info = achievementStore()->getAchievementImgInfo();
    ASSERT_EQ(2u, info.size());
    EXPECT_EQ("http://pictures/1.png", info.at("ach_1").asString());

    // Valid JSON that is not an object, broken JSON and even an empty object leave the two stored
    // entries in place.
    for (const char* ignored :
         {"", "{}", "[]", "[1,2,3]", "\"text\"", "42", "null", "not json", "{\"a\":", "{\"a\" 1}"}) {
        send(ignored);
        EXPECT_EQ(2u, achievementStore()->getAchievementImgInfo().size()) << ignored;
    }
    // A new object replaces the whole map.
    send(R"({"b":[1]})");
    EXPECT_EQ(1u, achievementStore()->getAchievementImgInfo().size());
    EXPECT_EQ(1u, achievementStore()->getAchievementImgInfo().count("b"));
}

TEST_F(AchievementRulesTest, PictureInformationSurvivesTheJsonConformanceSuite) {
    const std::filesystem::path dir = std::filesystem::path(KESTROW_TESTDATA_DIR) / "json-test-suite" / "test_parsing";
    if (!std::filesystem::is_directory(dir))
        GTEST_SKIP() << "no JSON test suite at " << dir;
    for (const auto& file : std::filesystem::directory_iterator(dir)) {
        std::string name = file.path().filename().string();
        // In this suite the files whose names start with n hold text that a parser must reject.
        // The others are passed over, as they may parse and replace the map.
        if (name[0] != 'n')
            continue;
        std::ifstream in(file.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Stores a known entry before each file. If a rejected text still changed the map, kept
        // would be gone, and the failure would name that file without affecting the next.
        achievementStore()->getAchievementImgUrlInfo(R"({"kept":1})");
        achievementStore()->getAchievementImgUrlInfo(text);
        EXPECT_EQ(1u, achievementStore()->getAchievementImgInfo().count("kept")) << name;
    }
}
