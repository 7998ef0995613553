/*
 * Tests how cards are picked up, placed and recorded, on small boards written as text. One table
 * of placement cases feeds two tests: the first compares the pile found and the noSpace flag for a
 * tap or a drop, the second searches the same boards as taps and demands that the flag and a
 * target never come together. The other tests call their rule directly.
 */
#include "table/MoveRules.h"

#include <algorithm>
#include <gtest/gtest.h>

#include "TestBoards.h"
#include "table/CardCodes.h"

namespace {

using namespace testboards;

// Stands for an empty target, so a case can hold a plain PileRef and value_or can compare both
// outcomes in one line. It must differ from every pile a case expects.
constexpr PileRef nowhere{0, 0};

// Fills the unnamed columns with kings so no column is empty unless a case says
// so with "-"; the kings take nothing a case moves.
std::vector<std::string> fullColumns(std::vector<std::string> columns) {
    // A queen would land on a king of the other colour, so a case that moves one needs its columns
    // written out.
    static const char* kings[] = {"S13", "H13", "C13", "D13", "S13", "H13", "C13", "D13"};
    columns.resize(8);
    for (size_t i = 0; i < 8; ++i) {
        if (columns[i].empty())
            columns[i] = kings[i];
        else if (columns[i] == "-")
            columns[i].clear();
    }
    return columns;
}

TEST(MoveRules, PickUpNeedsAnAlternatingDescendingRun) {
    struct Case {
        const char* run;  // top card first
        bool movable;
    };
    // Each neighbouring pair must rise by one rank and change colour. H5,D6 fails on colour, H5,S7
    // on rank, S6,H5 on direction, and H5,S6,C7 only at its second pair, so checking the first
    // pair is not enough.
    const Case cases[] = {
        {"H5", true},
        {"H5,S6,D7", true},
        {"H5,D6", false},
        {"H5,S7", false},
        {"S6,H5", false},
        {"H5,S6,C7", false},
        {"C1,D2,S3,H4,C5,D6,S7,H8,C9,D10,S11,H12,C13", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoveRules::isCardsMovable(cards(c.run)), c.movable) << c.run;
    EXPECT_FALSE(MoveRules::isCardsMovable({}));
}

TEST(MoveRules, RunLengthLimitGrowsWithOpenCellsAndEmptyColumns) {
    // Each row is open cells, empty columns, limit. The limit is (cells + 1) * (columns + 1):
    // three cells and two columns give 4 * 3 = 12, not the 16 that doubling per empty column would
    // give.
    const int cases[][3] = {{0, 0, 1}, {1, 0, 2}, {0, 1, 2}, {1, 1, 4}, {4, 0, 5}, {3, 2, 12}, {4, 7, 40}};
    for (const auto& c : cases)
        EXPECT_EQ(MoveRules::maxRunLength(c[0], c[1]), c[2]) << c[0] << "," << c[1];
}

struct PlacementCase {
    const char* name;
    BoardModel board;
    std::vector<CardFace> run;        // top card first, as it lies on the board
    bool tap;                         // a tap overlaps every pile
    std::vector<PileRef> overlapped;  // for a drop: the piles the base card meets
    PileRef expected;                 // nowhere = no move
    bool noSpace;
};

// Column text runs from the bottom card up, but topRun returns the top card first: "H9,C8" with a
// count of 2 gives C8,H9. The text must match the first column of the case's own board.
std::vector<CardFace> topOfFirstColumn(const char* pileText, int count) {
    return board({pileText}).topRun(column(1), count);
}

std::vector<PlacementCase> placementCases() {
    const std::vector<std::string> threeFullCells = {"H2", "S2", "C2"};
    const std::vector<std::string> fourFullCells = {"S1", "S2", "S3", "S4"};
    // Boards list columns, then cells, then foundations in the order C, D, H, S. With three full
    // cells and one empty column the limit is 2 * 2 = 4, so four cards reach C10 but five are
    // refused on D11. An empty column that is itself the target no longer counts, leaving 2 * 1 =
    // 2. noSpace marks a run refused for its length; a lone H6 that fits nowhere leaves it false,
    // even with all cells full.
    return {
        {"a black 7 goes to the first red 8 while its foundation lacks the 6",
         board(fullColumns({"C7", "", "H8", "", "", "D8"}), fourFullCells, {upTo('C', 4)}),
         cards("C7"),
         true,
         {},
         column(3),
         false},
        {"a lone ace goes to its own foundation though others come first",
         board(fullColumns({"H1"}), {}, {upTo('C', 2)}),
         cards("H1"),
         true,
         {},
         home(3),
         false},
        {"a two whose ace is home goes there before any column",
         board(fullColumns({"D2", "C3"}), {}, {"", "D1"}),
         cards("D2"),
         true,
         {},
         home(2),
         false},
        {"a card that fits nowhere stays",
         board(fullColumns({"H6"}), fourFullCells),
         cards("H6"),
         true,
         {},
         nowhere,
         false},
        {"a lone card with nothing else free goes to the first empty cell",
         board(fullColumns({"H6"}), {"S1"}),
         cards("H6"),
         true,
         {},
         cell(2),
         false},
        {"a run of four fits a column with one open cell and one empty column",
         board(fullColumns({"H9,C8,D7,S6", "-", "C10"}), threeFullCells),
         topOfFirstColumn("H9,C8,D7,S6", 4),
         true,
         {},
         column(3),
         false},
        {"a run of five does not, nor into the empty column",
         board(fullColumns({"S10,H9,C8,D7,S6", "-", "D11"}), threeFullCells),
         topOfFirstColumn("S10,H9,C8,D7,S6", 5),
         true,
         {},
         nowhere,
         true},
        {"a run of four may not go into the empty column itself (limit two)",
         board(fullColumns({"H9,C8,D7,S6", "-"}), threeFullCells),
         topOfFirstColumn("H9,C8,D7,S6", 4),
         true,
         {},
         nowhere,
         true},
        {"with nothing free only single cards move between columns",
         board(fullColumns({"H9,C8", "C10"}), fourFullCells),
         topOfFirstColumn("H9,C8", 2),
         true,
         {},
         nowhere,
         true},
        {"a run of two never goes to a foundation or a cell",
         board(fullColumns({"H3,C2"}), {}, {"C1", "", "H1,H2"}),
         topOfFirstColumn("H3,C2", 2),
         true,
         {},
         nowhere,
         false},
        {"a drop takes the overlapped column, not the first that fits",
         board(fullColumns({"C7", "", "H8", "", "", "D8"})),
         cards("C7"),
         false,
         {column(6)},
         column(6),
         false},
        {"a drop over only a foundation of another suit goes nowhere",
         board(fullColumns({"C1"})),
         cards("C1"),
         false,
         {home(3)},
         nowhere,
         false},
        {"a drop takes the overlapped empty column, not the first empty one",
         board({"H6", "", "", "C9"}),
         cards("H6"),
         false,
         {column(3)},
         column(3),
         false},
        {"a drop over an open cell takes that cell",
         board(fullColumns({"H6"})),
         cards("H6"),
         false,
         {cell(3)},
         cell(3),
         false},
        {"a drop over a full cell goes nowhere",
         board(fullColumns({"H6"}), {"S1"}),
         cards("H6"),
         false,
         {cell(1)},
         nowhere,
         false},
    };
}

TEST(MoveRules, PlacementSearchTriesTargetsInTheGamesOrder) {
    for (const PlacementCase& c : placementCases()) {
        const auto overlaps = [&](PileRef pile) {
            return std::find(c.overlapped.begin(), c.overlapped.end(), pile) != c.overlapped.end();
        };
        const auto placement =
            c.tap ? MoveRules::findPlacement(c.board, c.run) : MoveRules::findPlacement(c.board, c.run, overlaps);
        EXPECT_EQ(placement.target.value_or(nowhere), c.expected) << c.name;
        EXPECT_EQ(placement.noSpace, c.noSpace) << c.name;
    }
}

TEST(MoveRules, NoSpaceIsToldOnlyWhenNoMoveIsMade) {
    // Every case: a refused length is never reported beside a move that was made.
    for (const PlacementCase& c : placementCases()) {
        // Drop cases are searched as taps too, so their target may differ from c.expected and is
        // not compared.
        const auto placement = MoveRules::findPlacement(c.board, c.run);
        EXPECT_FALSE(placement.noSpace && placement.target) << c.name;
    }
}

TEST(MoveRules, MoveRecordTakesItsFromPileFromTheBaseCard) {
    const BoardModel model = board({"S10,H9,C8"}, {"", "D5"});
    // No source pile is passed: it is looked up from the run's last card, here H9. makeMove does
    // not judge legality either, as the D5 below gets a record for an empty foundation.
    const auto runMove = MoveRules::makeMove(model, model.topRun(column(1), 2), column(4));
    ASSERT_TRUE(runMove);
    EXPECT_EQ(runMove->from(), column(1));
    EXPECT_EQ(runMove->to(), column(4));
    EXPECT_EQ(runMove->cards, cards("C8,H9"));
    const auto cellMove = MoveRules::makeMove(model, cards("D5"), home(2));
    ASSERT_TRUE(cellMove);
    EXPECT_EQ(cellMove->from(), cell(2));
    EXPECT_FALSE(MoveRules::makeMove(model, cards("S1"), home(4))) << "a card not on the board";
}

TEST(MoveRules, TapOrDropIsDecidedAtThirtyUnits) {
    struct Case {
        bool dragged;
        float distance;
        bool drags;
        bool drop;
    };
    // The two limits differ at exactly 30: a drag starts only above it, while a release there
    // already counts as a drop. Once dragged, a card released back at distance 0 is still a drop.
    const Case cases[] = {
        {false, 0.0f, false, false}, {false, 29.9f, false, false}, {false, 30.0f, false, true},
        {false, 30.5f, true, true},  {true, 0.0f, false, true},    {false, 31.0f, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoveRules::isDragDistance(c.distance), c.drags) << c.distance;
        EXPECT_EQ(MoveRules::isDropRelease(c.dragged, c.distance), c.drop) << c.distance << " dragged " << c.dragged;
    }
}

}  // namespace
