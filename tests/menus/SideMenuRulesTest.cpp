// The side menu's decisions as plain functions: the suggestion rule with a fixed
// random sequence, a tap told from a scroll at 20 and 21 points, the list geometry,
// the action-code routing and the reading of a social login result.
#include "menus/SideMenuRules.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// Hands out the draws in order and records every range asked for.
struct FixedDraws {
    // The values are read by position with at(), so a rule that draws more often than its case
    // lists throws std::out_of_range instead of reading past the end.
    std::vector<int> draws;
    std::vector<std::pair<int, int>> ranges{};
    std::size_t next = 0;
    // The returned function captures this, so the FixedDraws must outlive it, and ranges and next
    // carry on from one draw to the following one.
    InclusiveRandom source() {
        return [this](int lowest, int highest) {
            ranges.emplace_back(lowest, highest);
            return draws.at(next++);
        };
    }
};

// The five steps have the tags 250 to 254, and the flags close the first three. The last two have
// no flag, so an open step is left even when everything is done: a low draw then gives 253, and
// from 50 up only 254 remains.
TEST(SideMenuRulesTest, TheSuggestionIsTheFirstOpenStepBelowFiftyAndALaterOneFromFifty) {
    struct Case {
        const char* what;
        bool signedIn, reviewed, loggedIn;
        std::vector<int> draws;
        int tag;
        // Both ends are inclusive. The second range runs from 0 to the number of later open steps
        // minus one, so it shows how many candidates the rule saw.
        std::vector<std::pair<int, int>> ranges;
    };
    // Take "not signed in, logged in": steps 1, 2, 4 and 5 are open. The draw of 90 drops the
    // first of them, which leaves 251, 253 and 254, so the second range is 0 to 2 and index 1
    // picks 253.
    const Case cases[] = {
        {"nothing done, low draw", false, false, false, {49}, 250, {{0, 100}}},
        {"nothing done, 50, first of 2..5", false, false, false, {50, 0}, 251, {{0, 100}, {0, 3}}},
        {"nothing done, 100, last of 2..5", false, false, false, {100, 3}, 254, {{0, 100}, {0, 3}}},
        {"signed in, low", true, false, false, {0}, 251, {{0, 100}}},
        {"signed in, high: 3..5", true, false, false, {77, 0}, 252, {{0, 100}, {0, 2}}},
        {"signed in and reviewed, high: 4, 5", true, true, false, {50, 1}, 254, {{0, 100}, {0, 1}}},
        {"all done, low", true, true, true, {10}, 253, {{0, 100}}},
        {"all done, high", true, true, true, {60, 0}, 254, {{0, 100}, {0, 0}}},
        {"not signed in, reviewed and logged in: 4, 5", false, true, true, {90, 0}, 253, {{0, 100}, {0, 1}}},
        {"not signed in, logged in: 2, 4, 5", false, false, true, {90, 1}, 253, {{0, 100}, {0, 2}}},
    };
    for (const Case& c : cases) {
        FixedDraws draws{c.draws};
        EXPECT_EQ(sideMenuSuggestion(c.signedIn, c.reviewed, c.loggedIn, draws.source()), c.tag) << c.what;
        // The low cases list just the range 0 to 100, so a needless second draw would fail here
        // even if the tag came out right.
        EXPECT_EQ(draws.ranges, c.ranges) << c.what;
    }
}

TEST(SideMenuRulesTest, SuggestionOneIsNeverDrawnFromFiftyUp) {
    // With nothing done four later steps are open, so the indexes 0 to 3 cover every second draw
    // the rule can ask for.
    for (int index = 0; index < 4; ++index) {
        FixedDraws draws{{50, index}};
        EXPECT_NE(sideMenuSuggestion(false, false, false, draws.source()), 250) << index;
    }
}

// Tag 999 belongs to no suggestion and shows the fallback: an unknown tag gets the same picture as
// 254 and is not centred low.
TEST(SideMenuRulesTest, EverySuggestionHasItsPictureAndTextAndOnlyTheReviewIsCentredLow) {
    const std::pair<int, const char*> looks[] = {{250, "g+.png"},
                                                 {251, "review_the_game.png"},
                                                 {252, "facebook_share.png"},
                                                 {253, "share_the_game.png"},
                                                 {254, "invite_frnds.png"},
                                                 {999, "invite_frnds.png"}};
    for (const auto& [tag, picture] : looks) {
        EXPECT_STREQ(sideMenuSuggestionLook(tag).picture, picture) << tag;
        EXPECT_EQ(sideMenuSuggestionLook(tag).centredLow, tag == 251) << tag;
    }
    EXPECT_STREQ(sideMenuSuggestionLook(251).textKey, "emphasis_txt_4");
    EXPECT_STREQ(sideMenuSuggestionLook(252).textKey, "emphasis_txt_2");
}

TEST(SideMenuRulesTest, ATouchStaysATapUpToTwentyPointsAway) {
    const engine::Vec2 down(100, 300);
    // The distance is the straight line, with the limit included. A move of 12 and 16 gives 144 +
    // 256 = 400, exactly 20 points, and stays a tap. A move of 15 and 15 gives 450, about 21.2
    // points, and does not, although neither axis exceeds 20.
    const std::pair<engine::Vec2, bool> cases[] = {
        {{100, 300}, true},  {{120, 300}, true},  {{100, 280}, true},  {{112, 316}, true},
        {{121, 300}, false}, {{100, 321}, false}, {{115, 315}, false},
    };
    for (const auto& [now, kept] : cases)
        EXPECT_EQ(isSideMenuTapKept(down, now), kept) << now.x << "," << now.y;
}

TEST(SideMenuRulesTest, RowsKeepTheirTagsAndTheConsentRowComesLast) {
    std::vector<int> tags;
    for (const SideMenuRow& row : sideMenuRows(false))
        tags.push_back(row.tag);
    // Tag 10 has no row, so code that walks the tags must not expect them to be consecutive. The
    // consent row skips 13 in the same way.
    EXPECT_EQ(tags, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12}));
    const std::vector<SideMenuRow> withConsent = sideMenuRows(true);
    // This has to stop the test on a mismatch, because back() on an empty vector is undefined.
    ASSERT_EQ(withConsent.size(), 12u);
    EXPECT_EQ(withConsent.back().tag, 14);
    EXPECT_STREQ(withConsent.back().text, "ad_preference");
}

// A row that borrows another's icon or caption reads as that other row (a star beside the
// consent row says "rate us").
TEST(SideMenuRulesTest, EveryRowHasAnIconAndACaptionOfItsOwn) {
    // Holding std::string makes the sets compare the text itself. The second member of insert's
    // result is false when an equal text is already there, which exposes the duplicate row.
    std::set<std::string> icons, captions;
    for (const SideMenuRow& row : sideMenuRows(true)) {
        EXPECT_TRUE(icons.insert(row.icon).second) << row.tag << " shares its icon " << row.icon;
        EXPECT_TRUE(captions.insert(row.text).second) << row.tag << " shares its caption " << row.text;
    }
}

// Portrait without consent works out evenly: base is 1.3 * 800 - 56 = 984, twelve slots take 672,
// and the remaining 312 over 13 gaps gives 24. Row 1 is then centred at 52, row 11 at 772, the
// suggestion at 897 and row 12 at 1022, and 1022 + 28 + 24 reaches the content height of 1074.
TEST(SideMenuRulesTest, TheListFillsItsContentWithEqualGapsAroundTheSlots) {
    struct Case {
        bool landscape;
        bool consent;
    };
    const float top = 800, h = 56, b = 90;
    for (const Case& c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(std::string(c.landscape ? "landscape" : "portrait") + (c.consent ? " with consent" : ""));
        const SideMenuSlots slots = sideMenuSlots(top, h, b, b, c.landscape, c.consent);
        const float base = (c.landscape ? 2.0f : 1.3f) * top - h;
        // The suggestion counts as a slot beside the 11 or 12 rows. Its extra height b is left out
        // of the gap sum and added to the content height instead.
        const int n = c.consent ? 13 : 12;
        EXPECT_NEAR(slots.contentHeight, base + b, 0.01f);
        EXPECT_NEAR(slots.gap, (base - n * h) / (n + 1), 0.01f);
        const float g = slots.gap;
        EXPECT_NEAR(slots.rowCentreY.at(1), g + h / 2, 0.01f);
        EXPECT_NEAR(slots.rowCentreY.at(9) - slots.rowCentreY.at(8), g + h, 0.01f);
        // Row 11 follows row 9 at the normal pitch, so the missing tag 10 leaves no hole in the
        // list.
        EXPECT_NEAR(slots.rowCentreY.at(11) - slots.rowCentreY.at(9), g + h, 0.01f);
        // The suggestion slot is h + b tall, so its centre lies half a row, one gap and half of
        // that slot beyond row 11, which adds up to g + h + b / 2.
        EXPECT_NEAR(slots.suggestionCentreY, slots.rowCentreY.at(11) + g + h + b / 2, 0.01f);
        EXPECT_NEAR(slots.rowCentreY.at(12), slots.suggestionCentreY + g + h + b / 2, 0.01f);
        const int topTag = c.consent ? 14 : 12;
        if (c.consent) {
            EXPECT_NEAR(slots.rowCentreY.at(14), slots.rowCentreY.at(12) + g + h, 0.01f);
        }
        // One gap over the top row, as under the lowest.
        EXPECT_NEAR(slots.rowCentreY.at(topTag) + h / 2 + g, slots.contentHeight, 0.01f);
        ASSERT_EQ(slots.separatorY.size(), 3u);
        // A separator sits in the middle of the gap after its row. In the portrait example that is
        // 212 + 28 + 12 = 252 after row 3.
        EXPECT_NEAR(slots.separatorY[0], slots.rowCentreY.at(3) + h / 2 + g / 2, 0.01f);
        EXPECT_NEAR(slots.separatorY[2], slots.rowCentreY.at(9) + h / 2 + g / 2, 0.01f);
        EXPECT_EQ(slots.rowCentreY.count(10), 0u);
        EXPECT_EQ(slots.rowCentreY.count(13), 0u);
    }
}

TEST(SideMenuRulesTest, CodesGoToTheSettingsThenTheLeaderboardOtherwiseTheMenuActs) {
    using Action = SideMenuCodeRoute::Action;
    struct Case {
        int code;
        bool settings, leaderboard;
        bool store;
        int forward;
        Action action;
    };
    // Code 6014 asks for the store sign-in whatever is open, and 6003 never does. When both flags
    // are set the settings win, so the forwarded code is 5006 and not 5010. A forwarded code
    // leaves the menu without an action of its own, and with neither flag set 6017 yields nothing
    // at all.
    const Case cases[] = {
        {6014, false, false, true, 0, Action::None},         {6014, true, false, true, 5006, Action::None},
        {6014, false, true, true, 5010, Action::None},       {6003, true, true, false, 5006, Action::None},
        {6003, false, true, false, 5010, Action::None},      {6003, false, false, false, 0, Action::LoginSucceeded},
        {6010, false, false, false, 0, Action::LoginFailed}, {6016, false, false, false, 0, Action::NameSynced},
        {6017, false, false, false, 0, Action::None},
    };
    for (const Case& c : cases) {
        const SideMenuCodeRoute route = sideMenuCodeRoute(c.code, c.settings, c.leaderboard);
        EXPECT_EQ(route.storeSignIn, c.store) << c.code;
        EXPECT_EQ(route.forwardTo, c.forward) << c.code;
        EXPECT_EQ(route.action, c.action) << c.code;
    }
}

TEST(SideMenuRulesTest, OnlyAnObjectWithTextIdAndNameIsALoginResult) {
    struct Case {
        const char* text;
        bool valid;
        const char* id;
        const char* name;
    };
    // Both members must be strings, so the number 12 as id and a null name are refused, while an
    // extra member such as email is ignored. A refused result gives back neither value: with only
    // an id of "12" present, id still comes out empty.
    const Case cases[] = {
        {R"({"id":"1234","name":"Sam","email":"s@x"})", true, "1234", "Sam"},
        {R"({"id":"ab/../x","name":"Sam"})", true, "ab/../x", "Sam"},
        {R"({"id":12,"name":"Sam"})", false, "", ""},
        {R"({"id":"12"})", false, "", ""},
        {R"({"name":"Sam"})", false, "", ""},
        {R"({"id":"12","name":null})", false, "", ""},
        {R"(["12","Sam"])", false, "", ""},
        {"not json at all", false, "", ""},
        {"{}", false, "", ""},
        {"", false, "", ""},
        {R"("text")", false, "", ""},
    };
    for (const Case& c : cases) {
        const SocialLogin login = readSocialLogin(c.text);
        EXPECT_EQ(login.valid, c.valid) << c.text;
        EXPECT_EQ(login.id, c.id) << c.text;
        EXPECT_EQ(login.name, c.name) << c.text;
    }
}

}  // namespace
