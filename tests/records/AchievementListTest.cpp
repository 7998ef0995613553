/*
 * Checks how the achievement list moves between its stored text and the records in memory. The
 * text holds one entry per achievement, as identifier, accepted, pending increment and status,
 * with colons between entries. setAllAchvmnt writes the initial text, userAchvmntToObj builds the
 * records from it and userAchvmntToString writes them back, so a change in memory is lost unless
 * it is written before the next read. The tests work on the GameHandler and UserDataHandler
 * singletons and inspect the recorded calls to the game service.
 */
#include "records/AchievementList.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/UserDataHandler.h"
#include "records/AchievementCatalogue.h"
#include "records/AchievementUserDefaults.h"
#include "records/RecordsFixture.h"
#include "table/GameHandler.h"

namespace {

GameHandler* handler() { return GameHandler::getInstance(); }
UserDataHandler* store() { return UserDataHandler::getInstance(); }
const std::string& idOf(int n) { return achievements::gameServiceId(n); }

// Takes the four stored fields of each record in list order, so that lists from before and after a
// reload can be compared. Titles, descriptions and pictures are not part of the comparison.
std::vector<UserAchvmntEntry> listEntries() {
    std::vector<UserAchvmntEntry> entries;
    for (const auto& r : handler()->achievementList.records())
        entries.push_back({r->identifier, r->accepted, r->pendingIncrement, r->status});
    return entries;
}

using AchievementListTest = recordstest::RecordsTest;

}  // namespace

TEST_F(AchievementListTest, FirstLaunchStoresTheTwentyOneLockedRecordsInOrder) {
    // The first-launch path needs a store without a saved list, so the test stops here if one is
    // already present.
    ASSERT_FALSE(handler()->getHasSavedAchvmnt());
    handler()->setAllAchvmnt();
    EXPECT_TRUE(handler()->getHasSavedAchvmnt());

    std::string expected;
    for (int n = 1; n <= 21; ++n)
        expected += (n > 1 ? ":" : "") + idOf(n) + ",0,0,0";
    EXPECT_EQ(expected, store()->getUserAchvmntList());

    // The next read of the launch rebuilds the same records with their catalogue texts.
    handler()->userAchvmntToObj();
    const auto& records = handler()->achievementList.records();
    // The indexes below reach 20, so a shorter list must end the test first. Index n - 1 holds
    // achievement n.
    ASSERT_EQ(21u, records.size());
    EXPECT_EQ("First Win!", records[0]->title);
    EXPECT_EQ("Play before you sleep - 7pm to midnight", records[20]->description);
    EXPECT_EQ("default_achievement_icon.png", records[4]->picture);
    // Nothing locked is reported to the game service.
    EXPECT_TRUE(callsOf("AppActivity.unlockAchievement").empty());
    EXPECT_TRUE(callsOf("AppActivity.incrementAchievement").empty());
}

TEST_F(AchievementListTest, LaunchRepeatsOnlyUnacceptedCallsOfUnlockedRecords) {
    using Calls = std::vector<std::vector<std::string>>;
    struct Case {
        int n;
        int accepted;
        int status;
        int answer;
        Calls unlocks;
        Calls increments;
        int acceptedAfter;
    };
    // The accepted field takes over the service's answer itself, not a yes or no: an answer of 7
    // is kept as 7. An answer of 0 leaves the record unaccepted, and a record with status 0 causes
    // no call at all.
    const Case cases[] = {
        {1, 0, 100, 1, {{idOf(1)}}, {}, 1},
        {1, 0, 100, 7, {{idOf(1)}}, {}, 7},
        {1, 0, 100, 0, {{idOf(1)}}, {}, 0},
        {1, 1, 100, 1, {}, {}, 1},
        {1, 0, 0, 1, {}, {}, 0},
        // Counted achievements get their whole step count, enough to unlock them.
        {4, 0, 100, 1, {}, {{idOf(4), "10"}}, 1},
        {12, 0, 100, 1, {}, {{idOf(12), "50"}}, 1},
        {14, 0, 100, 1, {}, {{idOf(14), "500"}}, 1},
        {13, 0, 0, 1, {}, {}, 0},
    };
    for (const Case& c : cases) {
        java()->clearCalls();
        // The answer has to be set before the list is read, because userAchvmntToObj makes the
        // calls and stores their answers.
        setGameServiceAnswer(c.answer);
        std::string text = idOf(c.n) + "," + std::to_string(c.accepted) + ",0," + std::to_string(c.status);
        store()->setUserAchvmntList(text);
        handler()->userAchvmntToObj();

        EXPECT_EQ(c.unlocks, callsOf("AppActivity.unlockAchievement")) << text;
        EXPECT_EQ(c.increments, callsOf("AppActivity.incrementAchievement")) << text;
        AchievementClass* record = handler()->achievementList.find(idOf(c.n));
        ASSERT_NE(nullptr, record) << text;
        EXPECT_EQ(c.acceptedAfter, record->accepted) << text;
        // The stored text keeps its old answer until the next write.
        EXPECT_EQ(text, store()->getUserAchvmntList());
    }
}

TEST_F(AchievementListTest, WritingAndReadingBackKeepsEveryRecord) {
    handler()->setAllAchvmnt();
    handler()->userAchvmntToObj();
    // The arguments are status, accepted and pending increment, which differs from the stored
    // order: 100, 1, 0 here becomes the entry 1, 0, 100.
    handler()->updateStatusOfAchvmnt(idOf(1).c_str(), 100, 1, 0);
    handler()->updateStatusOfAchvmnt(idOf(12).c_str(), 0, 1, 1);
    handler()->updateStatusOfAchvmnt("unknown", 100, 1, 0);
    // Without this write the reload below would read the locked entries that setAllAchvmnt stored.
    handler()->userAchvmntToString();
    std::vector<UserAchvmntEntry> before = listEntries();
    EXPECT_EQ((UserAchvmntEntry{idOf(1), 1, 0, 100}), before[0]);
    EXPECT_EQ((UserAchvmntEntry{idOf(12), 1, 1, 0}), before[11]);

    // Neither changed record triggers a call on reload, as one is already accepted and the other
    // still has status 0, so no answer alters the accepted fields.
    handler()->userAchvmntToObj();
    EXPECT_EQ(before, listEntries());
}

TEST_F(AchievementListTest, DamagedStoredListGetsEveryAchievementBackFromTheUnlockFlags) {
    handler()->setAllAchvmnt();
    AchievementUserDefaults::setIsFirstWin(true);
    AchievementUserDefaults::setIsPerfectTen(true);
    // Records of 2 and of an identifier outside the catalogue survive; the rest is damage.
    store()->setUserAchvmntList(idOf(2) + ",1,0,100::garbage:stranger,1,0,100:" + idOf(3));
    // The empty piece and "garbage" are dropped, and so is the entry of achievement 3, which has
    // an identifier but no fields.
    handler()->userAchvmntToObj();

    const auto& records = handler()->achievementList.records();
    // The 21 achievements of the catalogue plus "stranger" make 22. The surviving entries keep
    // their stored order at the front, and the restored ones come after them.
    ASSERT_EQ(22u, records.size());
    EXPECT_EQ(idOf(2), records[0]->identifier);
    EXPECT_EQ("stranger", records[1]->identifier);
    // An identifier outside the catalogue has no texts of its own and gets these default ones.
    EXPECT_EQ("Kestrow", records[1]->title);
    EXPECT_EQ("Win a game", records[1]->description);
    AchievementClass* first = handler()->achievementList.find(idOf(1));
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(100, first->status);
    EXPECT_EQ(100, handler()->achievementList.find(idOf(4))->status);
    // Achievement 3 lost its damaged entry and has no unlock flag set, so it comes back locked,
    // unlike 1 and 4.
    EXPECT_EQ(0, handler()->achievementList.find(idOf(3))->status);
    // Restored records claim nothing on the game service a second time.
    EXPECT_TRUE(callsOf("AppActivity.unlockAchievement").empty());
    EXPECT_TRUE(callsOf("AppActivity.incrementAchievement").empty());
}
