/*
 * Checks the hint search and auto-complete on small boards written as text, with no scene or
 * clock. A board is given as columns, then cells, then foundations, each pile from its bottom card
 * up, and piles left out are empty. The hint tests compare whole lists, so they fix the order of
 * the hints as well as their content. In the auto-complete tests runPass changes the board it is
 * given and returns the moves it made, which are then scored or examined.
 */
#include "table/HintSearch.h"

#include <gtest/gtest.h>

#include "TestBoards.h"
#include "table/AutoComplete.h"
#include "table/CardCodes.h"
#include "table/GameScore.h"

namespace {

using namespace testboards;

// A hint lists its cards from the top one down, so the run S10,H9 reads H9,S10. The kings give no
// hint, as no card can take them.
TEST(HintSearch, RecordsEveryColumnThatTakesARunInColumnOrder) {
    // Column 1's run (H9 on S10) fits on both red jacks, the black queen on both red kings.
    const BoardModel model = board({"S10,H9", "C12", "D11", "C13", "H11", "S13", "H13", "D13"}, {"C5"});
    const auto hints = HintSearch::calculateHints(model);
    const std::vector<HintRecord> expected = {
        {cards("H9,S10"), column(3)}, {cards("H9,S10"), column(5)}, {cards("C12"), column(7)},
        {cards("C12"), column(8)},    {cards("D11"), column(2)},    {cards("H11"), column(2)},
    };
    EXPECT_EQ(hints, expected);
}

TEST(HintSearch, FoundationHintComesBeforeTheColumnHintsOfTheSameColumn) {
    // The ace alone can go home, while the run of ace and two fits on the red three. The same
    // column therefore gives two hints with different cards.
    const BoardModel model = board({"S2,H1", "D3", "S13", "S13", "S13", "S13", "S13", "S13"});
    const auto hints = HintSearch::calculateHints(model);
    ASSERT_EQ(hints.size(), 2u);
    EXPECT_EQ(hints[0], (HintRecord{cards("H1"), home(3)}));
    EXPECT_EQ(hints[1], (HintRecord{cards("H1,S2"), column(2)}));
}

TEST(HintSearch, CellCardsAreTriedAfterTheColumnsHomeFirst) {
    // D2 finds its ace at home and also fits on C3, so it gives two hints. The foundation of H2 is
    // empty, which leaves it only the column.
    const BoardModel model =
        board({"S13", "S13", "S13", "S13", "S13", "S13", "S13", "C3"}, {"", "D2", "H2"}, {"", "D1"});
    const std::vector<HintRecord> expected = {
        {cards("D2"), home(2)},
        {cards("D2"), column(8)},
        {cards("H2"), column(8)},
    };
    EXPECT_EQ(HintSearch::calculateHints(model), expected);
}

TEST(HintSearch, RunLongerThanTheFreeSpaceGivesNoColumnHint) {
    // The run of four fits on C10 by colour and rank, so only the number of free cells decides.
    const std::vector<std::string> columns = {"H9,C8,D7,S6", "C10", "S13", "S13", "S13", "S13", "S13", "S13"};
    const BoardModel tight = board(columns, {"H2", "S2", "C2"});  // limit (1+1)x(0+1) = 2 < 4
    EXPECT_TRUE(HintSearch::calculateHints(tight).empty());
    const BoardModel roomy = board(columns, {"H2"});  // limit (3+1)x(0+1) = 4
    EXPECT_EQ(HintSearch::calculateHints(roomy).size(), 1u);
}

TEST(HintSearch, WithNoHintTheFirstEmptyPileLights) {
    const std::vector<std::string> full = {"S13", "S13", "S13", "S13", "S13", "S13", "S13", "S13"};
    struct Case {
        BoardModel board;
        std::optional<PileRef> lit;
        const char* why;
    };
    // In the first case cells 2 to 4 are empty and the lowest lights. In the second the kings
    // could move to an empty column, yet that is not counted as a hint.
    const Case cases[] = {
        {board(full, {"H2", ""}), cell(2), "cell 1 taken, cell 2 empty"},
        {board({"S13", "S13", "S13", "S13", ""}, {"H2", "S2", "C2", "D2"}), column(5), "no open cell"},
        {board(full, {"H2", "S2", "C2", "D2"}), std::nullopt, "nothing free: no_move"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(HintSearch::calculateHints(c.board).empty()) << c.why;
        EXPECT_EQ(HintSearch::emptyPileToLight(c.board), c.lit) << c.why;
    }
}

TEST(AutoComplete, OfferedOnlyWhenEveryColumnIsOneOrderedRun) {
    struct Case {
        BoardModel board;
        bool offered;
        const char* why;
    };
    // An empty column or a single card counts as ordered. S6 on H5 does not, because ranks must
    // fall towards the top.
    const Case cases[] = {
        {board({}), true, "an empty table"},
        {board({"S13,H12", "", "D5"}, {"C9", "H1"}), true, "cells do not matter"},
        {board({"S13,H12", "H5,S6"}), false, "one column out of order"},
        {board({orderedColumn(0), orderedColumn(1), orderedColumn(2), orderedColumn(3)}), true, "four long runs"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutoComplete::isOffered(c.board), c.offered) << c.why;
}

TEST(AutoComplete, PlaysEveryCardHomeForFiveHundredTwentyPointsAndFortyEightMoves) {
    BoardModel model = board({orderedColumn(0), orderedColumn(1), orderedColumn(2), orderedColumn(3)});
    ASSERT_EQ(model.totalCards(), 52);
    GameScore score;
    int passes = 0;
    // The limit of 60 passes ends the loop if a pass stops making progress; the last check then
    // fails instead of the test hanging.
    while (model.cardCount(home(1)) + model.cardCount(home(2)) + model.cardCount(home(3)) + model.cardCount(home(4)) <
               52 &&
           passes < 60) {
        for (const MoveRecord& move : AutoComplete::runPass(model)) {
            ASSERT_EQ(move.cards.size(), 1u);
            EXPECT_EQ(move.toParentType, ParentType::FOUNDATION);
            // Fifty-two cards at ten points make 520, but the four aces add no move, which leaves
            // 48.
            score.onAutoCompleteStep(move.cards[0]);
        }
        ++passes;
    }
    EXPECT_EQ(score.score, 520);
    EXPECT_EQ(score.moves, 48);
    for (int id = 1; id <= 4; ++id)
        EXPECT_EQ(model.cardCount(home(id)), 13) << id;
    EXPECT_LT(passes, 60);
}

TEST(AutoComplete, ACardMovedInAPassLetsTheNextOfItsSuitFollow) {
    // The ace leaves cell 1 first, so the two on column 1 follows in the same pass.
    BoardModel model = board({"S3,H2", "C4,D3"}, {"H1"}, {"", "D1,D2"});
    const auto moves = AutoComplete::runPass(model);
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0].from(), cell(1));
    EXPECT_EQ(moves[1].from(), column(1));
    EXPECT_EQ(moves[2].from(), column(2));
    EXPECT_EQ(moves[2].to(), home(2));
}

}  // namespace
