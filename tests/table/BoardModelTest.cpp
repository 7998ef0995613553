/*
 * Exercises the board model without any display: building boards, counting piles, moving cards and
 * taking moves back. Boards are written as short texts in which a letter gives the suit and a
 * number the rank, with the bottom card first. Piles are addressed by a kind and an id starting at
 * 1, so a column and a cell can share an id. Move records list their cards the other way round,
 * from the top card down.
 */
#include "table/BoardModel.h"

#include <gtest/gtest.h>

#include "TestBoards.h"
#include "table/CardCodes.h"
#include "table/DealGenerator.h"

namespace {

using namespace testboards;

// Counting starts at the last card and goes down while colours alternate and ranks rise by one. In
// "S10,H9,C9,H8,S7" it takes S7, H8 and C9, then stops at H9, which has the same rank as C9.
TEST(BoardModel, SequenceCountIsTheOrderedRunAtTheTop) {
    struct Case {
        const char* column;  // bottom card first
        int expected;
        const char* why;
    };
    const Case cases[] = {
        {"", 0, "empty column"},
        {"C9", 1, "single card"},
        {"D7,S6,H5", 3, "5H on 6S on 7D"},
        {"D6,H5", 1, "same colour"},
        {"S7,H5", 1, "gap in rank"},
        {"H5,S6", 1, "the lower card must be the higher one"},
        {"S10,H9,C9,H8,S7", 3, "a broken card stops the count though the cards below it continue"},
        {"S13,H12,C11,D10", 4, "a run over the whole column"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(board({c.column}).getSequenceCardCount(1), c.expected) << c.why;
}

// The first flag wins when both are set, and a card with neither flag belongs to a cell.
TEST(BoardModel, PileKindFollowsTheCardFlagsFoundationFirst) {
    EXPECT_EQ(parentTypeFromFlags(true, true), ParentType::FOUNDATION);
    EXPECT_EQ(parentTypeFromFlags(true, false), ParentType::FOUNDATION);
    EXPECT_EQ(parentTypeFromFlags(false, true), ParentType::TABLEAU);
    EXPECT_EQ(parentTypeFromFlags(false, false), ParentType::KESTROW);
}

TEST(BoardModel, NewDealFillsColumnsSevenThenSixInListOrder) {
    const auto deal = generateWinnableGame(1);
    const BoardModel model = BoardModel::fromDeal(deal);
    // Runs on across the columns, which shows that the list fills one column completely before the
    // next: 4 times 7 plus 4 times 6 uses the 52 cards.
    size_t next = 0;
    for (int id = 1; id <= 8; ++id) {
        const auto& pile = model.tableau(id);
        ASSERT_EQ(pile.size(), id <= 4 ? 7u : 6u) << "column " << id;
        for (const CardFace& card : pile)
            EXPECT_EQ(card, deal[next++]);
    }
    EXPECT_EQ(next, 52u);
    // Despite its general name, this counts the cells that are empty, so a new deal gives 4.
    EXPECT_EQ(model.getKestrowCount(), 4);
    for (int id = 1; id <= 4; ++id)
        EXPECT_TRUE(model.foundation(id).empty());
    EXPECT_EQ(model.totalCards(), 52);
}

TEST(BoardModel, PileCountsOfNewAndRestoredBoards) {
    using Counts = std::array<int, 16>;
    // Expected counts start with the eight columns, followed by the cells from index 8; entries
    // not written out are zero. With 30 cards, four columns of 7 take 28 and the fifth gets the
    // remaining 2.
    struct Case {
        bool restore;
        std::vector<int> layout;
        int cards;
        Counts expected;
        const char* why;
    };
    const Case cases[] = {
        {false, {}, 52, {7, 7, 7, 7, 6, 6, 6, 6}, "a new deal uses its 52 cards exactly"},
        {false, {}, 30, {7, 7, 7, 7, 2}, "a short list fills the piles in order until it runs out"},
        {true, {3, 0, 5}, 52, {3, 0, 5}, "a short layout leaves the remaining piles empty"},
        {true, {-3, 2}, 52, {0, 2}, "a negative count is an empty pile"},
        {true,
         {0, 0, 0, 0, 0, 0, 0, 0, 2, 1},
         52,
         {0, 0, 0, 0, 0, 0, 0, 0, 1, 1},
         "a cell takes one card whatever its count"},
        {true, {10, 10, 10}, 25, {10, 10, 5}, "restored piles stop where the cards run out"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoardModel::dealtPileCounts(c.restore, c.layout, c.cards), c.expected) << c.why;
}

TEST(BoardModel, CellCountTwoTakesOneCardAndTheNextPileGoesOn) {
    // Eight empty columns come first, so the counts 2 and 1 fall on cells 1 and 2. The surplus of
    // the first cell is not skipped in the card list: S5 goes to cell 2 and D9 is left unplaced.
    std::vector<int> layout(8, 0);
    layout.insert(layout.end(), {2, 1});
    const BoardModel model = BoardModel::fromLayout(layout, cards("H1,S5,D9"));
    EXPECT_EQ(model.kestrow(1), cards("H1")[0]);
    EXPECT_EQ(model.kestrow(2), cards("S5")[0]);
    EXPECT_EQ(model.totalCards(), 2);
}

TEST(BoardModel, EmptyPileCounts) {
    // Columns not mentioned are empty too, which makes six of eight with C9 and H4 in place.
    const BoardModel model = board({"C9", "", "H4", ""}, {"", "S1"});
    EXPECT_EQ(model.getKestrowCount(), 3);
    EXPECT_EQ(model.getEmptyTableausCount(), 6);
    EXPECT_EQ(model.getEmptyTableausCount(2), 5) << "a given empty column is not counted";
    EXPECT_EQ(model.getEmptyTableausCount(1), 6) << "a given non-empty column changes nothing";
    EXPECT_EQ(BoardModel().getKestrowCount(), 4);
}

TEST(BoardModel, FoundationsHaveFixedSuitsById) {
    const std::pair<int, int> suits[] = {
        {1, SuitType::CLUB}, {2, SuitType::DIAMOND}, {3, SuitType::HEART}, {4, SuitType::SPADE}, {0, 0}, {5, 0}};
    for (auto [id, suit] : suits) {
        EXPECT_EQ(BoardModel::foundationSuit(id), suit) << id;
        // Ids 0 and 5 lie outside the four foundations and give 0, which is no suit and has no way
        // back.
        if (suit) {
            EXPECT_EQ(BoardModel::foundationOfSuit(suit), id);
        }
    }
}

TEST(BoardModel, MovesKeepRunOrderAndRefuseWhatCannotBe) {
    BoardModel model = board({"S13,H12,C11", "D12"}, {"H1"});
    EXPECT_TRUE(model.moveCards(column(1), column(2), 1));
    EXPECT_EQ(model.tableau(2), cards("D12,C11"));

    // Column 1 is down to two cards after the move above.
    EXPECT_FALSE(model.moveCards(column(1), column(3), 3)) << "more cards than the pile holds";
    // The cell is already occupied by H1.
    EXPECT_FALSE(model.moveCards(column(1), cell(1), 1)) << "a cell holds one card";
    EXPECT_FALSE(model.moveCards(column(1), column(9), 1)) << "no such column";
    EXPECT_FALSE(model.moveCards(column(1), column(1), 1)) << "onto itself";
    EXPECT_FALSE(model.moveCards(column(1), column(2), 0));
    EXPECT_EQ(model.tableau(1), cards("S13,H12")) << "a refused move changes nothing";

    EXPECT_TRUE(model.moveCards(cell(1), home(3), 1));
    EXPECT_FALSE(model.kestrow(1));
    EXPECT_EQ(model.locate(cards("H1")[0]), home(3));
    // A card that is nowhere on the board has no location, and the result tests as false.
    EXPECT_FALSE(model.locate(cards("C1")[0]));
}

// Applying a record checks that its cards lie on top of the from pile, not that they fit the
// target: here the queen of spades lands on the queen of diamonds.
TEST(BoardModel, ApplyAndUndoOfARecordedRunRestoreTheBoard) {
    const BoardModel before = board({"S9,D13,S12,H11", "C4,D12"});
    BoardModel model = before;
    // A record lists its run top card first: the jack of hearts, then the queen of spades under it.
    const MoveRecord baseFirst{ParentType::TABLEAU, 1, ParentType::TABLEAU, 2, cards("S12,H11")};
    EXPECT_FALSE(model.apply(baseFirst)) << "cards given base first are not the run on the pile";

    const MoveRecord run{ParentType::TABLEAU, 1, ParentType::TABLEAU, 2, cards("H11,S12")};
    EXPECT_EQ(model.topRun(column(1), 2), run.cards);
    ASSERT_TRUE(model.apply(run));
    EXPECT_EQ(model.tableau(2), cards("C4,D12,S12,H11"));
    EXPECT_FALSE(model.apply(run)) << "the run is no longer on its from pile";
    ASSERT_TRUE(model.undo(run));
    // Comparing whole boards also shows that the refused attempts left no trace.
    EXPECT_EQ(model, before);
}

}  // namespace

namespace {

// The z order is the card's index in its pile counted from the bottom, so H11 as third card has 2.
// D5 is not on this board and gets 0.
TEST(BoardModel, RestingZOrderFollowsThePileKindNotItsId) {
    // Cell 2's card must not take a z order from column 2, whose id it shares.
    const BoardModel model = board({"S13,H12", "D13,C12,H11"}, {"", "S1"}, {"C1,C2"});
    const std::pair<const char*, int> cases[] = {{"S13", 0}, {"H12", 1}, {"H11", 2}, {"S1", 0}, {"C2", 1}, {"D5", 0}};
    for (auto [card, z] : cases)
        EXPECT_EQ(model.restingZOrder(cards(card)[0]), z) << card;
}

TEST(BoardModel, CompleteOnlyWithEveryFoundationUpToTheKing) {
    EXPECT_TRUE(board({}, {}, {upTo('C', 13), upTo('D', 13), upTo('H', 13), upTo('S', 13)}).isComplete());
    // All 52 cards are present, but the king of spades still lies in a column.
    EXPECT_FALSE(board({"S13"}, {}, {upTo('C', 13), upTo('D', 13), upTo('H', 13), upTo('S', 12)}).isComplete());
    EXPECT_FALSE(BoardModel().isComplete());
}

}  // namespace
