// The result screen's decisions as plain functions, at their boundaries.
#include "endgame/GameOverRules.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace GameOverRules;

/// A language table that shows each key in brackets, so joins and blanks are visible.
const TextOf kKeys = [](const std::string& key) { return "[" + key + "]"; };

/// A solution text of n moves, each "T:1:C:1:1".
std::string solutionOf(int moves) {
    // The separator goes before each move but the first, so two moves give "T:1:C:1:1#T:1:C:1:1"
    // and zero moves give an empty text. A move is 9 characters, which makes 40 moves 399
    // characters long.
    std::string text;
    for (int i = 0; i < moves; ++i)
        text += (i ? "#" : "") + std::string("T:1:C:1:1");
    return text;
}

// Both conditions must hold: more than ten characters, and fewer moves than the game took. The
// short rows use 500 moves so that length alone decides them. "T:1:C:1:1##" has 9 + 2 = 11
// characters and passes, though its two separators add no move.
TEST(GameOverRules, SolutionIsOfferedOnlyWhenLongerThanTenCharactersAndShorterThanTheGame) {
    const struct {
        std::string text;
        int moves;
        bool offered;
    } cases[] = {
        {"", 500, false},
        {"T:1:C:1:1#", 500, false},          // 10 characters
        {"T:1:C:1:1##", 500, true},          // 11 characters, one move
        {solutionOf(40), 40, false},         // as long as the game
        {solutionOf(40), 41, true},          // one move shorter
        {solutionOf(40), 39, false},         // longer than the game
        {solutionOf(40) + "#", 41, true},    // a trailing "#" is no move
        {"T:1:C:1:1##T:2:C:2:1#", 3, true},  // two "#" in a row count once
        {"T:1:C:1:1##T:2:C:2:1#", 2, false},
    };
    // The failure message gives the text's length instead of the text, which runs to hundreds of
    // characters for 40 moves.
    for (const auto& c : cases)
        EXPECT_EQ(isSolutionOffered(c.text, c.moves), c.offered) << c.text.size() << " chars, " << c.moves;
}

// Minutes run on past the hour: 3725 s is 62 x 60 + 5, so "62:05", and 6000 s needs three digits
// for "100:00". Two digits are the least width, not a limit. A negative time shows as zero.
TEST(GameOverRules, TimeTextHasTwoDigitMinutesAndSecondsAndNoHourField) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{0, "00:00"},   {9, "00:09"},    {59, "00:59"},   {60, "01:00"},   {65, "01:05"},    {599, "09:59"},
                 {600, "10:00"}, {3599, "59:59"}, {3600, "60:00"}, {3725, "62:05"}, {6000, "100:00"}, {-5, "00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(timeText(c.seconds), c.text) << c.seconds;
}

TEST(GameOverRules, KingSpeaksThePercentageWhenTheDealHasOneElseOneOfThreeMessages) {
    const struct {
        // The pick, from 1 to 3, matters just when the percentage is zero or below. That is why
        // the rows above zero vary it and still expect the same sentence, while 0 gives a
        // different message for each pick.
        int percentage, pick;
        const char* text;
    } cases[] = {
        {100, 1, "[win_percent_txt_1] 100% [win_percent_txt_2]"},
        {60, 2, "[win_percent_txt_1] 60% [win_percent_txt_2]"},
        {59, 3, "[win_percent_txt_1] 59% [win_percent_txt_2]"},
        {1, 1, "[win_percent_txt_1] 1% [win_percent_txt_2]"},
        {0, 1, "[king_msg_1] 0% [king_msg_2]"},
        {0, 2, "[king_msg_3]"},
        {0, 3, "[king_msg_4]"},
        {-4, 2, "[king_msg_3]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kingBubbleText(c.percentage, c.pick, kKeys), c.text) << c.percentage << " / " << c.pick;
}

TEST(GameOverRules, TheCountKeepsTheFinalFiguresWidthAndEndsOnTheStoredScore) {
    const struct {
        int score;
        float progress;
        const char* shown;
    } cases[] = {
        {3728, 0.0f, "0000"},   {3728, 0.5f, "1864"},       {3728, 1.0f, "3728"},     {3728, 7.0f, "3728"},
        {728, 0.5f, "0364"},    {728, 1.0f, "0728"},        {43694, 0.01f, "00436"},  {43694, 0.99f, "43257"},
        {43694, 1.0f, "43694"}, {600780, 0.001f, "000600"}, {600780, 1.0f, "600780"}, {0, 0.5f, "0000"},
        {-30, 0.5f, "0000"},    {-30, 1.0f, "0000"},        {3728, -1.0f, "0000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(countedScoreText(c.score, c.progress), c.shown) << c.score << " at " << c.progress;
        // The width is also checked against the final text, so a row with a wrongly typed figure
        // can't hide a number that would grow while it counts. Scores below 1000 are padded to
        // four digits.
        EXPECT_EQ(countedScoreText(c.score, c.progress).size(), scoreText(c.score).size()) << c.score;
    }
    // NaN compares false with both bounds, so a clamp made of plain comparisons may let it
    // through, and converting it to an integer is undefined. It has to count as no progress.
    EXPECT_EQ(countedScoreText(3728, std::numeric_limits<float>::quiet_NaN()), "0000");
    EXPECT_EQ(scoreText(600780), "600780");
    EXPECT_EQ(scoreText(7), "0007");
}

// A mark that was not earned takes no slot. Time comes at 1.45 s behind score and moves, but at
// 0.65 s when just one of them precedes it. Time on its own waits 0.5 s, whereas score or moves on
// its own starts at once.
TEST(GameOverRules, BestMarksFollowEachOtherByStampAndPause) {
    const struct {
        bool score, moves, time;
        std::optional<float> atScore, atMoves, atTime;
    } cases[] = {
        {true, true, true, 0.0f, 0.65f, 1.45f},
        {true, true, false, 0.0f, 0.65f, std::nullopt},
        {true, false, true, 0.0f, std::nullopt, 0.65f},
        {false, true, true, std::nullopt, 0.0f, 0.65f},
        {false, false, true, std::nullopt, std::nullopt, 0.5f},
        {true, false, false, 0.0f, std::nullopt, std::nullopt},
        {false, true, false, std::nullopt, 0.0f, std::nullopt},
        {false, false, false, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const MarkDelays delays = bestMarkDelays(c.score, c.moves, c.time);
        // Two delays match when both are absent or both lie within 1e-5 of each other, because
        // sums of floats may differ in the last bits. The test of a comes before the dereference:
        // equal presence has been settled by then, so it guards b as well.
        const auto same = [](std::optional<float> a, std::optional<float> b) {
            return a.has_value() == b.has_value() && (!a || std::abs(*a - *b) < 1e-5f);
        };
        EXPECT_TRUE(same(delays.score, c.atScore)) << c.score << c.moves << c.time;
        EXPECT_TRUE(same(delays.moves, c.atMoves)) << c.score << c.moves << c.time;
        EXPECT_TRUE(same(delays.time, c.atTime)) << c.score << c.moves << c.time;
    }
}

// The bound is strict: 1300 over a background of 1000 is exactly 1.3 and does not complete the
// circle, while 1300.5 does.
TEST(GameOverRules, CircleCompletesOnlyBeyondOnePointThreeBackgrounds) {
    EXPECT_FALSE(isCircleComplete(1300.0f, 1000.0f));
    EXPECT_TRUE(isCircleComplete(1300.5f, 1000.0f));
    EXPECT_FALSE(isCircleComplete(25.6f, 1000.0f));
}

// The stored text is a date, "#" and a count, where a count of 1 on today's date blocks the
// prompt. A missing, zero or unreadable count does not block it. An empty date never matches, so
// "#1" still allows the prompt, but a bare "#" stops it and is left as it is.
TEST(GameOverRules, ReviewPromptShowsOnceADayOnceARunAfterTwoResultScreens) {
    const struct {
        const char* what;
        bool shownThisRun;
        int count;
        const char* today;
        const char* stored;
        bool show;
        // No value means that nothing is to be written, which differs from writing an empty text.
        std::optional<std::string> storedAfter;
    } cases[] = {
        {"first result screen ever", false, 1, "26/12/2026", "", false, std::nullopt},
        {"second, nothing stored yet", false, 2, "26/12/2026", "", true, "26/12/2026#1"},
        {"already shown today", false, 5, "26/12/2026", "26/12/2026#1", false, std::nullopt},
        {"today with a count of 0", false, 2, "26/12/2026", "26/12/2026#0", true, "26/12/2026#1"},
        {"today without a count", false, 2, "26/12/2026", "26/12/2026", true, "26/12/2026#1"},
        {"today with a count that is no number", false, 2, "26/12/2026", "26/12/2026#x", true, "26/12/2026#1"},
        {"another day", false, 2, "27/12/2026", "26/12/2026#1", true, "27/12/2026#1"},
        {"shown in this run", true, 9, "27/12/2026", "26/12/2026#1", false, std::nullopt},
        {"a date of the same length but other characters", false, 3, "26/12/2027", "26/12/2026#1", true,
         "26/12/2027#1"},
        {"no date from the host", false, 2, "", "", true, "#1"},
        {"no date from the host, later run", false, 2, "", "#1", true, "#1"},
        {"a stored text of only the separator", false, 2, "26/12/2026", "#", false, std::nullopt},
    };
    for (const auto& c : cases) {
        const ReviewPacing pacing = reviewPromptPacing(c.shownThisRun, c.count, c.today, c.stored);
        EXPECT_EQ(pacing.show, c.show) << c.what;
        EXPECT_EQ(pacing.storedText, c.storedAfter) << c.what;
    }
}

// A player who is not logged in needs at least 5 wins, and the count must be 0 or a suitable
// multiple of five: 5 and 30 are due, but 35 and 40 are not. A count of -5 divides evenly too and
// must still be refused.
TEST(GameOverRules, SocialLoginPromptPacing) {
    const struct {
        bool loggedIn;
        int won, count;
        bool due;
    } cases[] = {{false, 4, 0, false},  {false, 5, 0, true},   {true, 50, 0, false}, {false, 5, 1, false},
                 {false, 5, 4, false},  {false, 5, 5, true},   {false, 9, 30, true}, {false, 9, 34, false},
                 {false, 9, 35, false}, {false, 9, 40, false}, {false, 4, 5, false}, {false, 5, -5, false}};
    for (const auto& c : cases)
        EXPECT_EQ(isSocialLoginPromptDue(c.loggedIn, c.won, c.count), c.due)
            << c.loggedIn << " won " << c.won << " count " << c.count;
}

// A rank gain is told even when the leaderboard has been opened and the screen count is 2. Without
// a gain, an opened leaderboard silences the mark; otherwise it comes on screens 1, 4 and 8 of
// those tried, and not on 2 or 3.
TEST(GameOverRules, LeaderboardCoachMarkTellsTheRankGainOrInvitesNowAndThen) {
    const struct {
        bool improved;
        int gained;
        bool opened;
        int screens;
        std::optional<std::string> text;
    } cases[] = {
        {true, 20, true, 2, "[educate_txt_ldb_1] 20 [educate_txt_ldb_2][educate_txt_ldb_3]"},
        {false, 0, false, 1, "[educate_txt_ldb_3]"},
        {false, 0, false, 2, std::nullopt},
        {false, 0, false, 3, std::nullopt},
        {false, 0, false, 4, "[educate_txt_ldb_3]"},
        {false, 0, false, 8, "[educate_txt_ldb_3]"},
        {false, 0, true, 1, std::nullopt},
        {false, 0, true, 4, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(leaderboardCoachText(c.improved, c.gained, c.opened, c.screens, kKeys), c.text)
            << c.improved << " " << c.opened << " " << c.screens;
}

// A percentage from 1 to 59 replaces the whole message, so the 900 s hard deal at 59% has neither
// addition. At 60 and above, or at zero and below, the base text stays. The long-game part needs
// more than 360 s: 360 leaves it out and 361 adds it.
TEST(GameOverRules, ShareMessageAddsTheLongGameAndHardDealOrTellsTheRareWin) {
    const std::string base = "[game_over_share_msg_4] 3728 [game_over_share_msg_5]";
    const struct {
        int seconds;
        bool difficult;
        int percentage;
        std::string text;
    } cases[] = {
        {360, false, 0, base},
        {361, false, 0, base + "[game_over_share_msg_1]"},
        {200, true, 60, base + "[game_over_share_msg_2]"},
        {900, true, 75, base + "[game_over_share_msg_1][game_over_share_msg_2]"},
        {900, true, 59, "[only] 59% [game_over_share_msg_3]"},
        {100, false, 1, "[only] 1% [game_over_share_msg_3]"},
        {100, false, -3, base},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shareMessage(3728, c.seconds, c.difficult, c.percentage, kKeys), c.text)
            << c.seconds << " " << c.difficult << " " << c.percentage;
}

// The whole text must be a number: "12a" is refused despite its leading digits. 9999999999 does
// not fit a 32-bit int and has to give no rank instead of a wrapped one.
TEST(GameOverRules, OnlyARankAboveZeroCounts) {
    const struct {
        const char* text;
        std::optional<int> rank;
    } cases[] = {{"25", 25},
                 {"1", 1},
                 {"0", std::nullopt},
                 {"", std::nullopt},
                 {"-5", std::nullopt},
                 {"abc", std::nullopt},
                 {"12a", std::nullopt},
                 {"9999999999", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(rankFromReply(c.text), c.rank) << c.text;
}

}  // namespace
