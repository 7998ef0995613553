// The home screen's decisions as plain functions: where play leads, the sign-in
// reminder's pacing over dates, counts and empty or damaged texts, and the order in
// which its popups hear action codes.
#include "menus/HomeScreenRules.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// Checks the home screen's decisions as pure functions, with no scene, clock or Java side. Tables
// of cases cover the route of the play button and the sign-in reminder, whose date and day count
// are passed in as callables, so stored texts can be tried against a made-up calendar. The last
// test pins the order in which popups receive action codes.
TEST(HomeScreenRulesTest, PlayLeadsToTheStoredGameARandomDealOrTheNumberEntry) {
    struct Case {
        bool random;
        bool stored;
        PlayRoute route;
    };
    // A stored game wins whether random deals are on or off; that setting matters only when there
    // is nothing to resume.
    const Case cases[] = {
        {true, false, PlayRoute::RandomDeal},
        {true, true, PlayRoute::StoredGame},
        {false, true, PlayRoute::StoredGame},
        {false, false, PlayRoute::NumberEntry},
    };
    for (const Case& c : cases)
        EXPECT_EQ(homePlayRoute(c.random, c.stored), c.route) << c.random << c.stored;
}

TEST(HomeScreenRulesTest, TheReminderIsPacedByTheStoredDateAndCount) {
    // Days from each stored date to "D10" (today), as the Java side would count them.
    const std::map<std::string, int> days = {{"D10", 0}, {"D9", 1}, {"D8", 2}, {"D1", 9}, {"junk", 0}};
    // A date missing from the map counts as zero days ago, the same answer "junk" gets.
    auto daysSince = [&](const std::string& date) {
        const auto found = days.find(date);
        return found == days.end() ? 0 : found->second;
    };
    struct Case {
        const char* what;
        bool signedIn;
        int games;
        const char* stored;
        // checked means the rule went as far as looking at the date, and open that the prompt is
        // shown. In every row a new text is written exactly when it opens.
        bool checked;
        bool open;
        const char* written;
    };
    const Case cases[] = {
        {"signed in", true, 40, "", false, false, ""},
        {"five games", false, 5, "", false, false, ""},
        {"first check", false, 6, "", true, true, "D10#1"},
        {"shown today", false, 9, "D10#1", true, false, ""},
        {"shown yesterday", false, 9, "D9#1", true, false, ""},
        {"counted 0 yesterday", false, 9, "D9#0", true, true, "D10#1"},
        {"two days on", false, 9, "D8#1", true, true, "D10#1"},
        {"long ago", false, 9, "D1#7", true, true, "D10#1"},
        {"count not a number", false, 9, "D10#x", true, true, "D10#1"},
        {"count missing", false, 9, "D10#", true, true, "D10#1"},
        {"count with trailing text", false, 9, "D10#2abc", true, false, ""},
        {"written from an empty date", false, 9, "#1", true, true, "D10#1"},
        {"no separator", false, 9, "junk", true, true, "D10#1"},
        {"separator only", false, 9, "#", true, true, "D10#1"},
        {"huge count", false, 9, "D10#99999999999999999999", true, false, ""},
    };
    for (const Case& c : cases) {
        // Traced for "D9#1": one day has passed and the count is 1, so it stays closed. "D9#0"
        // opens on the count of 0, and "D8#1" opens because two days have passed.
        const SignInReminderStep step = signInReminderStep(
            c.signedIn, c.games, c.stored, [] { return std::string("D10"); }, daysSince);
        EXPECT_EQ(step.checked, c.checked) << c.what;
        EXPECT_EQ(step.open, c.open) << c.what;
        EXPECT_EQ(step.storedText, c.written) << c.what;
    }
}

TEST(HomeScreenRulesTest, AnEmptyDateFromTheJavaSideStillShowsAndNeverReadsPastThePieces) {
    auto daysSince = [](const std::string&) { return 0; };
    auto noDate = [] { return std::string(); };
    // The Java side without its date method: every text written is "#1".
    SignInReminderStep step = signInReminderStep(false, 6, "", noDate, daysSince);
    EXPECT_TRUE(step.open);
    EXPECT_EQ(step.storedText, "#1");
    // Feeds back the text just written. Its date part is empty, which does not count as a showing,
    // so the prompt opens again in place of failing on the missing piece.
    step = signInReminderStep(false, 6, step.storedText, noDate, daysSince);
    EXPECT_TRUE(step.open);
    EXPECT_EQ(step.storedText, "#1");
}

TEST(HomeScreenRulesTest, CodesReachTheLeaderboardSideMenuSignInPromptAndStatisticsInThatOrder) {
    // Comparing whole vectors fixes the length as well as the order, so a tag that is added,
    // dropped or moved fails here.
    EXPECT_EQ(homeForwardTags(), (std::vector<int>{5010, 5004, 5014, 5012}));
}

}  // namespace
