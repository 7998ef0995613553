/*
 * Pins how the text of a server reply becomes typed values. The text is checked and parsed into a
 * value tree, and readers then pick single members out of it. Apart from the bookmark list and the
 * rank, which fall back to an empty list and 0, they give optionals, so a received zero differs
 * from nothing received. Small objects are parsed by response() for the readers, while the limits
 * test at the end passes whole replies, with their status and response members, to
 * judgeServerReply.
 */
#include "server/ReplyReading.h"

#include <climits>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "kit/HostilePictures.h"

using engine::Value;
using engine::ValueMap;

namespace {

// The JSON must be an object, because parseServerReply gives null for a bare 42 or an empty text.
ValueMap response(const std::string& json) { return parseServerReply(json).asValueMap(); }

// As a number, a text counts by its leading digits ("42abc" is 42), a fraction is cut toward zero
// (-9.99 is -9) and a bool is 1 or 0. An empty text has no number but is still a present text,
// unlike null, a list or an object, which are absent both ways.
TEST(ReplyReading, MembersConvertLenientlyButWhatCannotBeTheValueReadsAsAbsent) {
    const std::optional<int> none;
    const std::optional<std::string> noText;
    struct Case {
        const char* json;
        std::optional<int> asInt;
        std::optional<std::string> asText;
    } cases[] = {
        {R"({"v":57})", 57, std::string("57")},
        {R"({"v":-3})", -3, std::string("-3")},
        {R"({"v":"42abc"})", 42, std::string("42abc")},
        {R"({"v":"-7"})", -7, std::string("-7")},
        {R"({"v":"abc"})", none, std::string("abc")},
        {R"({"v":""})", none, std::string("")},
        {R"({"v":9.99})", 9, std::string("9.99")},
        {R"({"v":-9.99})", -9, std::string("-9.99")},
        {R"({"v":true})", 1, std::string("true")},
        {R"({"v":false})", 0, std::string("false")},
        {R"({"v":null})", none, noText},
        {R"({"v":[1,2]})", none, noText},
        {R"({"v":{"a":1}})", none, noText},
        {R"({"v":2147483647})", 2147483647, std::string("2147483647")},
        {R"({"v":-2147483648})", -2147483648LL, std::string("-2147483648")},
        // Wider than 32 bits: never its low bits; an id keeps all its digits.
        {R"({"v":99999999999})", none, std::string("99999999999")},
        {R"({"v":"99999999999"})", none, std::string("99999999999")},
        {R"({"v":1e300})", none, std::string("1e+300")},
    };
    for (const Case& c : cases) {
        ValueMap r = response(c.json);
        EXPECT_EQ(readReplyInt(r, "v"), c.asInt) << c.json;
        EXPECT_EQ(readReplyText(r, "v"), c.asText) << c.json;
    }
    EXPECT_FALSE(readReplyInt(response(R"({"w":1})"), "v").has_value());
    EXPECT_FALSE(readReplyText(response(R"({"w":1})"), "v").has_value());
}

// The limit is inclusive: exactly kMaxIdentityTextBytes is read, one byte more is absent. That
// limit applies when none is passed, and the last line shows a larger one letting the same text
// through.
TEST(ReplyReading, TextsLongerThanTheirMemberAllowsReadAsAbsent) {
    ValueMap r;
    r["name"] = Value(std::string(kMaxIdentityTextBytes, 'n'));
    r["long"] = Value(std::string(kMaxIdentityTextBytes + 1, 'n'));
    EXPECT_TRUE(readReplyText(r, "name").has_value());
    EXPECT_FALSE(readReplyText(r, "long").has_value());
    EXPECT_TRUE(readReplyText(r, "long", kMaxMessageTextBytes).has_value());
}

TEST(ReplyReading, ParsingKeepsNulBytesAndRefusesTrailingBytes) {
    // The doubled backslash leaves a JSON escape for the parser to decode. The expected text needs
    // its length of 3, since a plain literal would end at the NUL.
    EXPECT_EQ(parseServerReply(std::string("{\"a\":\"x\\u0000y\"}")).asValueMap().at("a").asString(),
              std::string("x\0y", 3));
    // The length 15 is 7 bytes of object, the NUL and 7 more bytes. A parser that took the NUL for
    // the end would accept the first object.
    EXPECT_TRUE(parseServerReply(std::string("{\"a\":1}\0{\"b\":2}", 15)).isNull());
    // A bare number is valid JSON but no object, so it is refused as well.
    EXPECT_TRUE(parseServerReply("42").isNull());
    EXPECT_TRUE(parseServerReply("").isNull());
}

TEST(ReplyReading, UserDetailsCarryOnlyWhatTheReplyHolds) {
    UserDetailsReply alone = readUserDetails(response(R"({"userId":57})"));
    EXPECT_EQ(alone.userId, 57);
    // The optionals are tested for presence, not value, so a member wrongly filled with a default
    // would fail here.
    EXPECT_FALSE(alone.userType || alone.uniqueId || alone.userName || alone.avatar);

    // The user id arrives as a text and still reads as 12. The avatar comes from the member
    // spelled "avtar".
    UserDetailsReply full = readUserDetails(
        response(R"({"isNew":1,"userId":"12","userType":"player","uniqueId":900,"userName":"Ann","avtar":"123456"})"));
    EXPECT_EQ(full.userId, 12);
    EXPECT_EQ(full.userType, std::string("player"));
    EXPECT_EQ(full.uniqueId, 900);
    EXPECT_EQ(full.userName, std::string("Ann"));
    EXPECT_EQ(full.avatar, std::string("123456"));
}

// The result is indexed by GameFigure. A zero is a real figure and must be kept, while a list in
// place of a number counts as absent, like a missing member.
TEST(ReplyReading, FiguresKeepZeroAndSkipAbsentOnes) {
    GameFiguresReply figures = readGameFigures(response(R"({"totalScore":0,"highestScore":800,"minTime":[]})"));
    EXPECT_EQ(figures[static_cast<int>(GameFigure::TotalScore)], 0);
    EXPECT_EQ(figures[static_cast<int>(GameFigure::HighestScore)], 800);
    EXPECT_FALSE(figures[static_cast<int>(GameFigure::MinTime)].has_value());
    EXPECT_FALSE(figures[static_cast<int>(GameFigure::TotalWon)].has_value());
}

// A figure is the player's own record: only an integer of its range replaces it.
TEST(ReplyReading, AFigureIsTakenOnlyAsAnIntegerOfItsRange) {
    // An empty optional stands for leaving the stored figure alone. The rule is stricter than
    // readReplyInt: "310" as a text, true, 310.0 and 1e3 are all refused. The range depends on the
    // figure: a total score may reach INT_MAX, while the best scoring game ends at 1000000, so
    // 1000001 is taken for the first only.
    const std::optional<int> kept;
    struct Case {
        const char* value;
        std::optional<int> totalScore;
        std::optional<int> bestScoringGame;
    } cases[] = {
        {"310", 310, 310},
        {"0", 0, 0},
        {"2147483647", INT_MAX, kept},
        {"1000000", 1000000, 1000000},
        {"1000001", 1000001, kept},
        {R"("310")", kept, kept},
        {R"("310abc")", kept, kept},
        {R"("")", kept, kept},
        {"true", kept, kept},
        {"false", kept, kept},
        {"-5", kept, kept},
        {"-1", kept, kept},
        {"310.0", kept, kept},
        {"9.99", kept, kept},
        {"1e3", kept, kept},
        {"99999999999", kept, kept},
        {"null", kept, kept},
        {"[310]", kept, kept},
        {R"({"v":310})", kept, kept},
    };
    for (const Case& c : cases) {
        // The value is spliced in as raw JSON, so each row sets the type as well as the number,
        // and both figures get the same input.
        const std::string json = std::string(R"({"totalScore":)") + c.value + R"(,"bestScoringGame":)" + c.value + "}";
        GameFiguresReply figures = readGameFigures(response(json));
        EXPECT_EQ(figures[static_cast<int>(GameFigure::TotalScore)], c.totalScore) << json;
        EXPECT_EQ(figures[static_cast<int>(GameFigure::BestScoringGame)], c.bestScoringGame) << json;
    }
}

TEST(ReplyReading, ConfigurationReadsTheFlagAndTheFiveMessages) {
    // Message keys count from 1 and the array from 0, so review_msg_2 lands at index 1. The number
    // 7 is read as the text "7".
    ConfigReply config =
        readConfigProperties(response(R"({"canShowReviewPopUp":1,"review_msg_2":"Rate us","review_msg_5":7})"));
    EXPECT_EQ(config.canShowReviewPopUp, 1);
    EXPECT_FALSE(config.reviewMessages[0].has_value());
    EXPECT_EQ(config.reviewMessages[1], std::string("Rate us"));
    EXPECT_EQ(config.reviewMessages[4], std::string("7"));
    EXPECT_FALSE(readConfigProperties(ValueMap{}).canShowReviewPopUp.has_value());
}

// The rate is won * 100 / attempts, cut down: 1 of 3 gives 33 and 3 of 8 gives 37. It is absent
// without won or with attempts of 0 or less, and two billion wins in one attempt stop at INT_MAX
// instead of overflowing. A solution without its gameId is dropped, yet the rate beside it is
// still read.
TEST(ReplyReading, SolutionNeedsItsDealAndTheRateNeedsAttempts) {
    struct Case {
        const char* json;
        std::optional<int> gameId;
        std::optional<std::string> solution;
        std::optional<int> percentage;
    } cases[] = {
        {R"({"gameId":42,"solution":"T:1:F:1:1","won":1,"attempts":3})", 42, std::string("T:1:F:1:1"), 33},
        {R"({"gameId":42,"won":5,"attempts":0})", 42, std::nullopt, std::nullopt},
        {R"({"solution":"T:1:F:1:1","won":3,"attempts":8})", std::nullopt, std::nullopt, 37},
        {R"({"gameId":42,"attempts":8})", 42, std::nullopt, std::nullopt},
        {R"({"won":3,"attempts":-2})", std::nullopt, std::nullopt, std::nullopt},
        {R"({"won":2000000000,"attempts":1})", std::nullopt, std::nullopt, INT_MAX},
    };
    for (const Case& c : cases) {
        SolutionReply reply = readSolutionReply(response(c.json));
        EXPECT_EQ(reply.gameId, c.gameId) << c.json;
        EXPECT_EQ(reply.solution, c.solution) << c.json;
        EXPECT_EQ(reply.winPercentage, c.percentage) << c.json;
    }
}

// A rank of -4 passes through unchanged; only a missing one becomes 0.
TEST(ReplyReading, BookmarkListAndRankDefaultWhenAbsentOrOfTheWrongKind) {
    EXPECT_TRUE(readBookmarkList(response(R"({})")).empty());
    EXPECT_TRUE(readBookmarkList(response(R"({"bookmark":"x"})")).empty());
    EXPECT_EQ(readBookmarkList(response(R"({"bookmark":[{"gameId":1},{"gameId":2}]})")).size(), 2u);
    EXPECT_EQ(readRank(response(R"({})")), 0);
    EXPECT_EQ(readRank(response(R"({"rank":-4})")), -4);
}

}  // namespace

namespace {

// A reply of the bookmark-list kind with the given number of entries, each of two members.
std::string bookmarkReply(size_t entries) {
    std::string text = "{\"status\":true,\"response\":{\"bookmark\":[";
    for (size_t i = 0; i < entries; ++i)
        text += std::string(i ? "," : "") + "{\"gameId\":" + std::to_string(i % 1000000 + 1) + ",\"s\":1}";
    return text + "]}}";
}

// Far below the parsed tree of a reply at the text limit made of tiny values (hundreds
// of megabytes), above the copies a refusal may make of the text.
constexpr long long kRefusalBudget = 24ll * 1024 * 1024;

}  // namespace

// A reply is judged against both limits before it is parsed: past either it is refused
// as a failed request, without the tree its text could grow into.
TEST(ReplyReading, AReplyPastItsLimitsIsRefusedUnparsedInBoundedMemory) {
    // The solution alone is as long as the byte limit, so the JSON around it takes the reply past
    // it.
    const std::string longSolution =
        "{\"status\":true,\"response\":{\"gameId\":5,\"solution\":\"" + std::string(kMaxReplyBytes, 'T') + "\"}}";
    std::string tinyValues = "{\"status\":true,\"response\":{\"bookmark\":[0";
    // Each pass adds two bytes and the loop stops within 8 of the limit, so with the closing
    // brackets the text ends at least 4 bytes below it. The refusal must then come from the number
    // of values.
    while (tinyValues.size() < kMaxReplyBytes - 8)
        tinyValues += ",0";
    tinyValues += "]}}";
    std::string manyValuesInTexts = "{\"status\":true,\"response\":{\"solution\":\"";
    // Twice the value limit in commas, all inside one text: a count that did not skip texts would
    // refuse this reply.
    manyValuesInTexts += std::string(kMaxReplyValues * 2, ',') + "\"}}";
    const struct {
        const char* what;
        std::string text;
        ReplyVerdict verdict;
    } cases[] = {
        {"one byte over the text limit", longSolution, ReplyVerdict::Rejected},
        {"tiny values up to the text limit", tinyValues, ReplyVerdict::Rejected},
        {"more entries than the value limit", bookmarkReply(kMaxReplyValues / 4), ReplyVerdict::Rejected},
        {"40,000 bookmarks", bookmarkReply(40000), ReplyVerdict::Accepted},
        {"commas inside a text are no values", manyValuesInTexts, ReplyVerdict::Accepted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Made after the texts are built, so the rise covers only the judging. It is checked for
        // refusals alone, because an accepted reply does build its tree.
        kit::PeakMemory peak;
        const JudgedReply judged = judgeServerReply(c.text);
        EXPECT_EQ(judged.verdict, c.verdict);
        EXPECT_EQ(isReplyWithinLimits(c.text), c.verdict == ReplyVerdict::Accepted);
        if (c.verdict == ReplyVerdict::Rejected) {
            EXPECT_LT(peak.riseBytes(), kRefusalBudget);
        }
    }
    // Accepting a large reply must not shorten it: all 40000 entries are still there.
    EXPECT_EQ(readBookmarkList(judgeServerReply(bookmarkReply(40000)).response).size(), 40000u);
}
