/*
 * Checks how achievement ids, bookmarks and uploads that wait for the server are kept in step with
 * what was sent. Pending ids travel as one comma-separated text, which is split, extended and
 * reduced. A bookmark is looked up in the list an upload carried, and a bounded queue hands back
 * what uploads carried, oldest first.
 */
#include "server/PendingUploads.h"

#include <gtest/gtest.h>

#include "app/JsonHelper.h"

using engine::Value;
using engine::ValueVector;

namespace {

TEST(PendingUploads, AchievementIdsSplitOnCommasDroppingEmptyPieces) {
    EXPECT_EQ(achievementIdsIn("ach_3,ach_8,"), (std::vector<std::string>{"ach_3", "ach_8"}));
    EXPECT_EQ(achievementIdsIn(",,ach_1"), (std::vector<std::string>{"ach_1"}));
    EXPECT_TRUE(achievementIdsIn("").empty());
}

// A pending text without its final comma gets one before an id is added: "ach_1" and "ach_5," give
// "ach_1,ach_5,".
TEST(PendingUploads, AddingIdsKeepsThePendingOrderAndSkipsKnownOnes) {
    struct Case {
        const char* pending;
        const char* added;
        const char* result;
    } cases[] = {
        {"", "ach_3,ach_8,", "ach_3,ach_8,"},
        {"ach_1,", "ach_3,", "ach_1,ach_3,"},
        {"ach_1,ach_3,", "ach_3,", "ach_1,ach_3,"},
        {"ach_1", "ach_5,", "ach_1,ach_5,"},
        {"ach_1,", "", "ach_1,"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(withAchievementIdsAdded(c.pending, c.added), c.result) << c.pending << " + " << c.added;
    }
}

TEST(PendingUploads, SettlingRemovesOnlyTheIdsThatWereSent) {
    EXPECT_EQ(withoutAchievementIds("ach_1,ach_3,ach_5,", "ach_1,ach_3,"), "ach_5,");
    EXPECT_EQ(withoutAchievementIds("ach_1,ach_3,", "ach_1,ach_3,"), "");
    EXPECT_EQ(withoutAchievementIds("ach_1,", ""), "ach_1,");
    // Ids are compared whole; a plain text search would find ach_1 inside ach_11.
    EXPECT_EQ(withoutAchievementIds("ach_11,", "ach_1,"), "ach_11,");
}

TEST(PendingUploads, ABookmarkCountsAsCarriedOnlyWhenItIsUnchanged) {
    ValueVector carried =
        JsonHelper::convertStringToValue(R"([{"gameId":42,"solved_status":0,"date":"d1","isDeleted":0},)"
                                         R"({"gameId":7,"solved_status":1,"date":"d2","isDeleted":1}])")
            .asValueVector();
    EXPECT_TRUE(bookmarkWasCarried(carried, 42, "d1", 0));
    EXPECT_TRUE(bookmarkWasCarried(carried, 7, "d2", 1));
    EXPECT_FALSE(bookmarkWasCarried(carried, 7, "d3", 0));  // revived after the upload left
    EXPECT_FALSE(bookmarkWasCarried(carried, 99, "d1", 0));
    // Entries that are not objects are passed over, even when a bare 5 equals the id.
    EXPECT_FALSE(bookmarkWasCarried({Value(5), Value("x")}, 5, "", 0));
}

TEST(PendingUploads, InFlightListSettlesOldestFirstAndStaysBounded) {
    InFlightUploads<std::string> inFlight;
    std::string carried;
    EXPECT_FALSE(inFlight.takeOldest(carried));
    for (int i = 0; i < 20; ++i)
        inFlight.add(std::to_string(i));
    EXPECT_LE(inFlight.size(), 8u);
    ASSERT_TRUE(inFlight.takeOldest(carried));
    // Of the entries 0 to 19 the last eight stay, so the oldest left is 12.
    EXPECT_EQ(carried, "12");
}

}  // namespace
