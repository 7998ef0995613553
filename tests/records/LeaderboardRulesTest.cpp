// The leaderboard's decisions as tables: the tab machine with the country rule, which
// reply is still wanted, hostile board replies, the own row and the header, and where
// each row goes.
#include "records/LeaderboardRules.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace LeaderboardRules;

// Tabs are numbered 1 friends, 2 global and 3 country. A press on the selected tab does nothing.
// Country with no country known opens the chooser when online and leaves the old tab selected with
// no request, so 1 to 3 stays at 1; offline the same press switches to 3 and still asks for the
// board. Friends needs a sign-in: without one the tab switches but shows the sign-in instead of
// sending a request.
TEST(LeaderboardRulesTest, TabPressesFollowTheTabMachineAndTheCountryRule) {
    const struct {
        const char* name;
        int selected, pressed;
        bool online, countryKnown, signedIn;
        bool acts, chooser;
        int tab;
        Request request;
        bool signIn, removesSignIn, invite;
    } cases[] = {
        {"same tab again", 1, 1, true, true, true, false, false, 1, Request::None, false, false, false},
        {"global again", 2, 2, true, true, true, false, false, 2, Request::None, false, false, false},
        {"friends to global", 1, 2, true, false, false, true, false, 2, Request::Global, false, true, false},
        {"global offline still switches", 1, 2, false, false, false, true, false, 2, Request::Global, false, true,
         false},
        {"country, online, none known", 1, 3, true, false, true, true, true, 1, Request::None, false, false, false},
        {"country from global, none known", 2, 3, true, false, true, true, true, 2, Request::None, false, false, false},
        {"country, online, known", 1, 3, true, true, true, true, false, 3, Request::Country, false, true, false},
        {"country offline, none known", 2, 3, false, false, false, true, false, 3, Request::Country, false, true,
         false},
        {"friends signed in", 3, 1, true, true, true, true, false, 1, Request::Friends, false, false, true},
        {"friends not signed in", 2, 1, true, true, false, true, false, 1, Request::None, true, false, false},
        {"country to global", 3, 2, true, true, true, true, false, 2, Request::Global, false, true, false},
    };
    for (const auto& c : cases) {
        // The rows share the expectations below, so the trace is what tells a failure's row.
        SCOPED_TRACE(c.name);
        const TabPress press = pressTab(c.selected, c.pressed, c.online, c.countryKnown, c.signedIn);
        EXPECT_EQ(press.acts, c.acts);
        EXPECT_EQ(press.opensCountryChooser, c.chooser);
        EXPECT_EQ(press.tab, c.tab);
        EXPECT_EQ(press.request, c.request);
        EXPECT_EQ(press.showsSignIn, c.signIn);
        EXPECT_EQ(press.removesSignIn, c.removesSignIn);
        EXPECT_EQ(press.showsInvite, c.invite);
    }
}

// The log pairs replies with requests by counting, because a reply carries only its kind and not
// the request it answers. A reply is taken when it belongs to the newest request and that
// request's tab is still selected.
TEST(LeaderboardRulesTest, OnlyTheReplyToTheLatestRequestForTheSelectedTabIsTaken) {
    // Global and country boards answer with the same code, which is why the country case below
    // feeds in the global one. Friends replies have a code of their own.
    constexpr int kGlobalReply = 6012;
    constexpr int kFriendsReply = 6013;
    {
        SCOPED_TRACE("a friends reply after switching to global");
        RequestLog log;
        log.sent(kFriendsTab);
        log.sent(kGlobalTab);
        // The late friends reply is refused, and refusing it must not use up the global request
        // still waiting for its answer.
        EXPECT_FALSE(log.takeReply(kFriendsReply, kGlobalTab));
        EXPECT_TRUE(log.takeReply(kGlobalReply, kGlobalTab));
        EXPECT_FALSE(log.takeReply(kGlobalReply, kGlobalTab));  // no second answer to one request
    }
    {
        SCOPED_TRACE("global then country: the first reply is the global one");
        RequestLog log;
        log.sent(kGlobalTab);
        // sent returns the running number of the request, so the second one gives 2.
        EXPECT_EQ(log.sent(kCountryTab), 2);
        // Two requests are out under one reply code. The first reply answers request 1, the global
        // board, and must not fill the country tab; the second answers request 2 and is taken,
        // although the two calls look identical.
        EXPECT_FALSE(log.takeReply(kGlobalReply, kCountryTab));
        EXPECT_TRUE(log.takeReply(kGlobalReply, kCountryTab));
    }
    {
        SCOPED_TRACE("the tab changed while the request was out");
        RequestLog log;
        log.sent(kGlobalTab);
        // The request is the newest one, but its tab is no longer selected, so the reply is
        // dropped.
        EXPECT_FALSE(log.takeReply(kGlobalReply, kFriendsTab));
    }
    {
        SCOPED_TRACE("nothing asked");
        RequestLog log;
        EXPECT_FALSE(log.takeReply(kGlobalReply, kGlobalTab));
        EXPECT_FALSE(log.takeReply(kFriendsReply, kFriendsTab));
        // Unasked replies leave the count at 0, so the first request would still be number 1.
        EXPECT_EQ(log.lastSequence(), 0);
    }
}

// A reply is usable only when status is the JSON boolean true and response is an object; the text
// "true" and the number 1 both fail. Inside a usable reply each field stands alone: a mistyped
// rank or time just counts as absent. An empty leaderboard array still sets hasEntries, unlike a
// missing one or an object in its place. In the mixed array the number, text, null and inner array
// are skipped, while {} and {"rank":2} are kept, giving 2 entries.
TEST(LeaderboardRulesTest, HostileBoardRepliesAreReadSafely) {
    const struct {
        const char* name;
        const char* text;
        bool usable;
        bool hasRank;
        bool hasTime;
        bool hasEntries;
        size_t entries;
    } cases[] = {
        {"not json", "{status", false, false, false, false, 0},
        {"an array", "[1,2]", false, false, false, false, 0},
        {"status as text", R"({"status":"true","response":{}})", false, false, false, false, 0},
        {"status false", R"({"status":false,"response":{"rank":2}})", false, false, false, false, 0},
        {"status a number", R"({"status":1,"response":{}})", false, false, false, false, 0},
        {"no response", R"({"status":true})", false, false, false, false, 0},
        {"response an array", R"({"status":true,"response":[{"rank":1}]})", false, false, false, false, 0},
        {"empty response", R"({"status":true,"response":{}})", true, false, false, false, 0},
        {"rank as text", R"({"status":true,"response":{"rank":"5","time":7}})", true, false, false, false, 0},
        {"board an object", R"({"status":true,"response":{"rank":5,"leaderboard":{"a":1}}})", true, true, false, false,
         0},
        {"empty board", R"({"status":true,"response":{"leaderboard":[]}})", true, false, false, true, 0},
        {"entries of every kind",
         R"({"status":true,"response":{"time":"t","leaderboard":[1,"x",null,[],{},{"rank":2}]}})", true, false, true,
         true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Board board = readBoard(c.text);
        EXPECT_EQ(board.usable, c.usable);
        EXPECT_EQ(board.hasRank, c.hasRank);
        EXPECT_EQ(board.hasTime, c.hasTime);
        EXPECT_EQ(board.hasEntries, c.hasEntries);
        EXPECT_EQ(board.entries.size(), c.entries);
    }
}

// A wrong type costs an entry only that value, never the whole row: the first entry has five bad
// values and still comes back, as zeros and empty texts. A fraction such as 2.5 is no valid score
// and becomes 0.
TEST(LeaderboardRulesTest, MistypedEntryValuesTakeTheirDefaults) {
    const Board board = readBoard(R"({"status":true,"response":{"rank":4,"time":"2026-12-25 10:00","leaderboard":[)"
                                  R"({"rank":"3","name":5,"avtar":["a"],"country":false,"score":2.5},)"
                                  R"({"rank":4,"name":"Bo","avtar":"1234","country":"","score":90},)"
                                  R"({"rank":7,"name":"Cy","avtar":"avatar_2.png","country":"FR","score":12}]}})");
    // Stops here on an unusable board, since the values below would then mean nothing.
    ASSERT_TRUE(board.usable);
    EXPECT_EQ(board.rank, 4);
    EXPECT_EQ(board.time, "2026-12-25 10:00");
    // Entry lists the picture before the name, the reverse of the JSON text, so "1234" stands
    // ahead of "Bo".
    EXPECT_EQ(board.entries,
              (std::vector<Entry>{{0, "", "", "", 0}, {4, "1234", "Bo", "", 90}, {7, "avatar_2.png", "Cy", "FR", 12}}));
}

// A numeric id, a missing id, an array and broken JSON all give the empty text, so a caller has
// one value to test for.
TEST(LeaderboardRulesTest, TheLoginIdIsReadOnlyAsText) {
    EXPECT_EQ(loginIdOf(R"({"id":"1234","name":"Ada"})"), "1234");
    EXPECT_EQ(loginIdOf(R"({"id":1234})"), "");
    EXPECT_EQ(loginIdOf(R"(["1234"])"), "");
    EXPECT_EQ(loginIdOf("not json at all"), "");
    EXPECT_EQ(loginIdOf(R"({"name":"Ada"})"), "");
}

// Ranks start at 1, and 0 or less means no rank. Equality alone is not enough: 0 and 0 would
// otherwise mark an unranked entry as the player's own.
TEST(LeaderboardRulesTest, TheOwnEntryNeedsBothRanksPresentAndEqual) {
    const struct {
        int entry, own;
        bool mine;
    } cases[] = {{3, 3, true},    {0, 0, false}, {0, 3, false}, {3, 0, false},
                 {-1, -1, false}, {2, 3, false}, {1, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.entry) + " vs " + std::to_string(c.own));
        EXPECT_EQ(isOwnEntry(c.entry, c.own), c.mine);
    }
}

// The two functions differ once there is a positive value: the board's rank leaves the header as
// it is, while the own entry switches it to the own row. Zero gives the score message in both, and
// so does a negative board rank.
TEST(LeaderboardRulesTest, TheHeaderShowsTheScoreMessageUntilThePlayerHasAScore) {
    EXPECT_EQ(headerForBoardRank(0), Header::ScoreMessage);
    EXPECT_EQ(headerForBoardRank(-5), Header::ScoreMessage);
    EXPECT_EQ(headerForBoardRank(1), Header::Keep);
    EXPECT_EQ(headerForOwnEntry(0), Header::ScoreMessage);
    EXPECT_EQ(headerForOwnEntry(1), Header::OwnRow);
}

// In portrait the row number is the index. In landscape it is the index halved, and an odd index
// takes the second place of the pair: 3 gives row 1, second place. The last flag is true
// throughout portrait but in landscape only from index 2, the start of the second pair.
TEST(LeaderboardRulesTest, PortraitStacksRowsAndLandscapePairsThem) {
    const struct {
        int index;
        bool landscape;
        RowPlace place;
    } cases[] = {
        {0, false, {0, false, true}}, {1, false, {1, false, true}}, {4, false, {4, false, true}},
        {0, true, {0, false, false}}, {1, true, {0, true, false}},  {2, true, {1, false, true}},
        {3, true, {1, true, true}},   {4, true, {2, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + (c.landscape ? " landscape" : " portrait"));
        EXPECT_EQ(placeRow(c.index, c.landscape), c.place);
    }
}

}  // namespace
