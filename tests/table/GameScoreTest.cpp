/*
 * Fixes the arithmetic of the score, the play clock, the timers and the card-placed burst in plain
 * value tests that need no scene. Score events and win bonuses run through tables of cases, and
 * each case builds its own GameScore, so no row depends on the one before. The clock is driven one
 * tick at a time and also rebuilt from a total of seconds. The timer rules are static questions
 * answered from their arguments alone.
 */
#include "table/GameScore.h"

#include <gtest/gtest.h>

#include "table/CardCodes.h"
#include "table/CardPictures.h"
#include "table/PlayClock.h"
#include "table/PlayTimers.h"

namespace {

TEST(GameScore, EveryEventChangesScoreAndMovesAsTheRulesSay) {
    struct Case {
        const char* event;
        int scoreBefore;
        // The lambdas in the table capture nothing, so each converts to this plain function
        // pointer.
        void (*apply)(GameScore&);
        int scoreAfter;
        int movesAdded;
    };
    // A move home earns ten points, a move to a column or cell none. Undo takes back ten from a
    // foundation and five from elsewhere, stops at zero and still counts as a move.
    const Case cases[] = {
        {"player move home", 0, [](GameScore& s) { s.onPlayerMove(ParentType::FOUNDATION); }, 10, 1},
        {"player move to a column", 40, [](GameScore& s) { s.onPlayerMove(ParentType::TABLEAU); }, 40, 1},
        {"player move to a cell", 40, [](GameScore& s) { s.onPlayerMove(ParentType::KESTROW); }, 40, 1},
        {"auto-complete of a two", 0,
         [](GameScore& s) {
             s.onAutoCompleteStep({SuitType::CLUB, 2});
         },
         10, 1},
        {"auto-complete of an ace", 0,
         [](GameScore& s) {
             // The ace earns its ten points like the two above but adds no move.
             s.onAutoCompleteStep({SuitType::CLUB, 1});
         },
         10, 0},
        {"undo of a column move", 40, [](GameScore& s) { s.onUndo(ParentType::TABLEAU); }, 35, 1},
        {"undo of a cell move", 40, [](GameScore& s) { s.onUndo(ParentType::KESTROW); }, 35, 1},
        {"undo of a foundation move", 40, [](GameScore& s) { s.onUndo(ParentType::FOUNDATION); }, 30, 1},
        {"undo home from five stops at zero", 5, [](GameScore& s) { s.onUndo(ParentType::FOUNDATION); }, 0, 1},
        {"undo from three stops at zero", 3, [](GameScore& s) { s.onUndo(ParentType::TABLEAU); }, 0, 1},
    };
    for (const Case& c : cases) {
        // Starting from seven moves shows that an event adds to the count instead of setting it.
        GameScore score{c.scoreBefore, 7};
        c.apply(score);
        EXPECT_EQ(score.score, c.scoreAfter) << c.event;
        EXPECT_EQ(score.moves, 7 + c.movesAdded) << c.event;
    }
}

TEST(GameScore, ScoreLabelShowsFourDigits) {
    EXPECT_EQ((GameScore{0, 0}).scoreText(), "0000");
    EXPECT_EQ((GameScore{490, 0}).scoreText(), "0490");
    EXPECT_EQ((GameScore{123456, 0}).scoreText(), "123456");
}

// 185 seconds give 600000 / 185 = 3243 in whole numbers, and 98 moves give (100 - 98) * 5 = 10.
// Zero seconds give no time bonus, and from 100 moves on there is no move bonus.
TEST(GameScore, WinBonusForTimeAndMoves) {
    struct Case {
        int seconds;
        int moves;
        int bonus;
    };
    const Case cases[] = {
        {185, 98, 3243 + 10}, {0, 98, 10},      {0, 100, 0},         {1, 150, 600000},
        {185, 99, 3243 + 5},  {185, 100, 3243}, {7, 0, 85714 + 500},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameScore::winBonus(c.seconds, c.moves), c.bonus) << c.seconds << "s " << c.moves << " moves";

    // 490 + 3243 + 10 = 3743.
    GameScore worked{490, 98};
    worked.addWinBonus(185);
    EXPECT_EQ(worked.score, 3743);
}

TEST(PlayClock, TicksRollSecondsIntoMinutes) {
    PlayClock clock{0, 58};
    clock.tick();
    EXPECT_EQ(clock.text(), "00:59");
    clock.tick();
    EXPECT_EQ(clock.text(), "01:00");
    EXPECT_EQ(clock.totalSeconds(), 60);
}

TEST(PlayClock, SavedSecondsComeBackAsMinutesAndSeconds) {
    // Minutes do not roll into hours: 3723 is 62 * 60 + 3. A negative total counts as zero.
    const std::pair<int, const char*> cases[] = {{185, "03:05"}, {3723, "62:03"}, {0, "00:00"}, {-4, "00:00"}};
    for (auto [total, text] : cases)
        EXPECT_EQ(PlayClock::fromTotalSeconds(total).text(), text) << total;
}

}  // namespace

namespace {

TEST(PlayTimers, SolutionOfferIsRestartedOnlyWithASolutionAndNoAutoComplete) {
    struct Case {
        bool autoComplete;
        bool known;
        int deal;
        bool restarts;
    };
    // The first row meets all three conditions; each later row breaks just one.
    const Case cases[] = {
        {false, true, 164, true}, {true, true, 164, false}, {false, false, 164, false}, {false, true, 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(PlayTimers::touchRestartsSolutionOffer(c.autoComplete, c.known, c.deal), c.restarts)
            << c.autoComplete << c.known << c.deal;
}

TEST(PlayTimers, BookmarkCoachMarkAfterSixMinutesOnceWithFewBookmarks) {
    // The limits are tested at their edges: five minutes is too early and six is due, two
    // bookmarks still qualify and three do not.
    EXPECT_FALSE(PlayTimers::bookmarkCoachMarkDue(false, 0, 5));
    EXPECT_TRUE(PlayTimers::bookmarkCoachMarkDue(false, 2, 6));
    EXPECT_FALSE(PlayTimers::bookmarkCoachMarkDue(false, 3, 6));
    EXPECT_FALSE(PlayTimers::bookmarkCoachMarkDue(true, 0, 9));
}

TEST(CardPlacedBurst, EmitterIsFinishedOnceItsLastParticleFades) {
    EXPECT_FLOAT_EQ(CardPlacedBurst::finishedAfter(), 0.5f);
    EXPECT_FLOAT_EQ(CardPlacedBurst::EMISSION_RATE, 75.0f);
}

}  // namespace
