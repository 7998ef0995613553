/*
 * Plays whole games through the table's game object: picking up runs, placing them, undoing,
 * saving, restoring and finishing a win. A tap asks the game for a run, hands that run to
 * placeRun, and reads the chosen pile from the outcome, while board, score and history advance
 * together. The tests on deal 164 depend on the exact cards listed above the fixture, so their
 * steps must be played in the order given. Win records are checked separately, on plain figures.
 */
#include "table/TableGame.h"

#include <gtest/gtest.h>

#include "TestBoards.h"
#include "table/DealGenerator.h"
#include "table/WinRecords.h"

namespace {

using namespace testboards;

// Deal 164 from the back card to the top card of each column:
//   1: H1 S1 S5 D1 H5 S2 S6      5: D12 H10 S10 S9 C7 H3
//   2: D5 D10 S11 H2 C10 C6 H6   6: S12 S8 C4 H9 S4 S3
//   3: H11 C13 S7 H13 C3 D13 D6  7: D3 C2 D9 C12 H7 D7
//   4: C1 H4 H8 S13 C9 C8 H12    8: D8 D2 C11 D11 D4 C5
class DealOneSixtyFour : public ::testing::Test {
protected:
    // Each test gets its own fixture object and so starts from an untouched deal.
    TableGame game = TableGame::newDeal(164);

    // A tap on the card at cardIndex of a column; returns where its run went.
    PileRef tap(int tableauId, int cardIndex) {
        // Indexes count from 0 at the back card, so in column 8 the top card C5 is at 5. A refused
        // pick-up or placement comes back as a default PileRef, which the step table below never
        // expects.
        const auto run = game.pickUpFromTableau(tableauId, cardIndex);
        if (!run)
            return {};
        const auto outcome = game.placeRun(*run);
        return outcome.move ? outcome.move->to() : PileRef{};
    }
};

TEST_F(DealOneSixtyFour, TapsMoveCardsWhereTheRulesSendThemAndCountThem) {
    struct Step {
        int column;
        int cardIndex;
        PileRef to;
        int score;
    };
    // The steps depend on one another. The run C5 D4 has to leave column 2 before S5 can go onto
    // H6 there, and S6 has to reach D7 before H5 can follow it. Each card that goes to a
    // foundation adds 10 points, and a run of two still counts as one move.
    const Step steps[] = {
        {8, 5, column(2), 0},   // C5 onto the first red six
        {8, 4, column(2), 0},   // D4 onto C5
        {2, 7, column(3), 0},   // the run D4 C5 onto D6
        {1, 6, column(7), 0},   // S6 onto D7
        {1, 5, column(5), 0},   // S2 onto H3
        {1, 4, column(7), 0},   // H5 onto S6
        {1, 3, home(2), 10},    // the ace of diamonds goes home
        {1, 2, column(2), 10},  // S5 onto H6
        {1, 1, home(4), 20},   {1, 0, home(3), 30},
    };
    int moves = 0;
    for (const Step& step : steps) {
        EXPECT_EQ(tap(step.column, step.cardIndex), step.to) << "column " << step.column << " card " << step.cardIndex;
        EXPECT_EQ(game.score().score, step.score);
        EXPECT_EQ(game.score().moves, ++moves);
    }
    EXPECT_TRUE(game.board().tableau(1).empty());
    // Column 3 began with seven cards and took the run of two.
    EXPECT_EQ(game.board().tableau(3).size(), 9u);
    EXPECT_EQ(game.history().size(), 10u);
}

TEST_F(DealOneSixtyFour, RunsThatBreakThePickUpRuleAreNotTaken) {
    EXPECT_FALSE(game.pickUpFromTableau(1, 5)) << "S2 under S6: same colour";
    EXPECT_FALSE(game.pickUpFromTableau(1, 7)) << "past the top card";
    EXPECT_FALSE(game.pickUpFromTableau(9, 0)) << "no such column";
    EXPECT_FALSE(game.pickUpFromKestrow(1)) << "an empty cell";
    // placeRun checks the run again for itself, so a caller that skips the pick-up methods cannot
    // get round the rules.
    EXPECT_FALSE(game.placeRun(cards("S6,S2")).move) << "a run that breaks the pick-up rule";
    EXPECT_FALSE(game.placeRun(cards("C1")).move) << "a card buried in its column";
    EXPECT_EQ(game.score().moves, 0);
}

TEST_F(DealOneSixtyFour, DropGoesOnlyWhereItLands) {
    const auto run = game.pickUpFromTableau(8, 5);
    ASSERT_TRUE(run);
    // The predicate tells which piles the drop is over. Column 5 ends in H3, which cannot take C5,
    // so nothing moves; noSpace stays false because this is not a refusal for lack of room.
    const auto missed = game.placeRun(*run, [](PileRef pile) { return pile == column(5); });
    EXPECT_FALSE(missed.move);
    EXPECT_FALSE(missed.noSpace);
    // The same run can be offered again because the missed drop changed nothing. Without a
    // predicate C5 would go to column 2, as the tap test shows.
    const auto landed = game.placeRun(*run, [](PileRef pile) { return pile == column(3); });
    ASSERT_TRUE(landed.move);
    EXPECT_EQ(landed.move->to(), column(3)) << "the second red six, because the drop is over it";
}

TEST_F(DealOneSixtyFour, UndoTakesMovesBackWithPenaltiesDownToTheDealsStart) {
    const BoardModel start = game.board();
    tap(8, 5);
    tap(1, 6);
    tap(1, 5);
    tap(1, 4);
    tap(1, 3);  // home: 10 points
    ASSERT_EQ(game.score().score, 10);
    ASSERT_EQ(game.score().moves, 5);

    const auto last = game.undo();
    ASSERT_TRUE(last);
    // The returned record is the move as it was played, with the foundation as its target, not the
    // reverse move.
    EXPECT_EQ(last->to(), home(2));
    EXPECT_EQ(game.score().score, 0) << "10 off for a foundation move";
    EXPECT_EQ(game.score().moves, 6) << "an undo counts as a move";
    // Four more undos follow the first one, which brings the count to 5 moves + 5 undos = 10.
    while (game.undo()) {
    }
    EXPECT_EQ(game.board(), start);
    EXPECT_EQ(game.score().score, 0) << "the score never goes below zero";
    EXPECT_EQ(game.score().moves, 10);
    EXPECT_FALSE(game.undo()) << "nothing left to take back";
}

TEST_F(DealOneSixtyFour, SavedGameComesBackWithBoardScoreTimeMovesAndUndo) {
    const BoardModel start = game.board();
    // Only the first element names std::pair; the bare braces after it take their type from that
    // one, so it must stay spelled out.
    for (auto [columnId, index] : {std::pair{8, 5}, {8, 4}, {2, 7}, {1, 6}, {1, 5}, {1, 4}, {1, 3}})
        tap(columnId, index);
    // One tick is one second: 185 of them read as 03:05.
    for (int second = 0; second < 185; ++second)
        game.clock().tick();

    const auto [boardText, historyText] = game.save();
    auto restored = TableGame::restore(boardText, historyText);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->dealNumber(), 164);
    EXPECT_EQ(restored->board(), game.board());
    EXPECT_EQ(restored->score().score, game.score().score);
    EXPECT_EQ(restored->score().moves, game.score().moves);
    EXPECT_EQ(restored->clock().text(), "03:05");
    EXPECT_EQ(restored->history(), game.history());
    // Saving the restored game must give the same two texts, and this has to be compared before
    // the undos below change it.
    EXPECT_EQ(restored->save(), game.save());

    while (restored->undo()) {
    }
    EXPECT_EQ(restored->board(), start);
}

TEST_F(DealOneSixtyFour, DamagedSavedGameGivesNoGame) {
    tap(8, 5);
    const auto [boardText, historyText] = game.save();
    EXPECT_FALSE(TableGame::restore(boardText.substr(0, boardText.size() / 2), historyText));
    // The added record is well formed but was never played. Taken back first, it would send C5 to
    // column 1, and the real move would then carry H6 to column 8, which is not deal 164.
    EXPECT_FALSE(TableGame::restore(boardText, historyText + "#T:1:T:2:1"));
    EXPECT_FALSE(TableGame::restore("", ""));
}

TEST(TableGame, AutoCompleteWinsAndTheBonusIsAddedOnce) {
    TableGame game =
        TableGame::fromBoard(7, board({orderedColumn(0), orderedColumn(1), orderedColumn(2), orderedColumn(3)}));
    ASSERT_TRUE(game.autoCompleteOffered());
    for (int second = 0; second < 185; ++second)
        game.clock().tick();
    // The limit of 60 passes ends the loop with a failed assertion instead of a hang if the game
    // never gets won.
    for (int pass = 0; pass < 60 && !game.isWon(); ++pass)
        game.autoCompletePass();
    ASSERT_TRUE(game.isWon());
    // 52 cards at 10 points each. The history holds a record for every card, yet the move count is
    // 48, so neither figure can be derived from the other.
    EXPECT_EQ(game.score().score, 520);
    EXPECT_EQ(game.score().moves, 48);
    EXPECT_EQ(game.history().size(), 52u);
    // Integer division gives 600000 / 185 = 3243, and 52 moves under 100 give 260, so 520 + 3243 +
    // 260 = 4023.
    EXPECT_EQ(game.finishWin(), 520 + 600000 / 185 + (100 - 48) * 5);
    EXPECT_EQ(game.finishWin(), 4023) << "the bonus is added once";
}

TEST(WinRecords, OnlyStrictlyBetterFiguresAreNewRecords) {
    WinRecords records;
    // The arguments are deal, score, seconds and moves. Lower is better for the last two, so a
    // missing figure has to count as beaten by whatever comes first.
    auto first = records.recordWin(164, 3743, 185, 98);
    EXPECT_TRUE(first.bestScore);
    EXPECT_TRUE(first.bestTime) << "no time stored yet";
    EXPECT_TRUE(first.fewestMoves) << "no moves stored yet";
    EXPECT_EQ(records.bestScoreDeal, 164);

    auto equal = records.recordWin(165, 3743, 185, 98);
    EXPECT_FALSE(equal.bestScore);
    EXPECT_FALSE(equal.bestTime);
    EXPECT_FALSE(equal.fewestMoves);
    // A tie leaves the record with the deal that set it first.
    EXPECT_EQ(records.bestScoreDeal, 164);

    auto better = records.recordWin(166, 3744, 184, 97);
    EXPECT_TRUE(better.bestScore);
    EXPECT_TRUE(better.bestTime);
    EXPECT_TRUE(better.fewestMoves);
    EXPECT_EQ(records.bestScoreDeal, 166);
    // The time and moves kept beside the best score are those of the win that set it.
    EXPECT_EQ(records.bestScoreTime, 184);
    EXPECT_EQ(records.bestScoreMoves, 97);
    // Totals add up every win, including the one that set no record.
    EXPECT_EQ(records.totalScore, 3743 * 2 + 3744);
    EXPECT_EQ(records.totalTime, 185 * 2 + 184);
    EXPECT_EQ(records.totalMoves, 98 * 2 + 97);
    EXPECT_EQ(records.gamesWon, 3);
}

}  // namespace
