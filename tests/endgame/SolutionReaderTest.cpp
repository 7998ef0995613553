// Reading a solution text into moves, judging a move against the replay's board,
// and the speed steps, as plain functions.
#include "endgame/SolutionReader.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "endgame/SolutionMoveClass.h"
#include "table/CardCodes.h"

namespace {

constexpr int T = ParentType::TABLEAU;
constexpr int C = ParentType::KESTROW;
constexpr int F = ParentType::FOUNDATION;

TEST(SolutionReaderTest, ReadsTheMovesOfATextAsItsFieldsSay) {
    struct Case {
        const char* text;
        std::vector<SolutionMove> moves;
    };
    const Case cases[] = {
        // The three moves of a plain text: column to foundation, cell to column, a run of three.
        {"T:3:F:1:1#C:2:T:5:1#T:8:T:1:3", {{T, 3, F, 1, 1}, {C, 2, T, 5, 1}, {T, 8, T, 1, 3}}},
        // Doubled, leading and trailing separators add nothing; an empty field is not counted.
        {"T:1:F:1:1##", {{T, 1, F, 1, 1}}},
        {"##T:1:F:1:1", {{T, 1, F, 1, 1}}},
        {"T:1:F:1:1##C:1::T:2::1", {{T, 1, F, 1, 1}, {C, 1, T, 2, 1}}},
        {"::T:1:F:1:1:", {{T, 1, F, 1, 1}}},
        {"#", {}},
        {"", {}},
        // Fewer than five fields: left out, the others keep their order.
        {"T:1:F:1", {}},
        {"T::F:1:1", {}},
        {"T:2:C:1:1#T:1:F#C:1:F:2:1", {{T, 2, C, 1, 1}, {C, 1, F, 2, 1}}},
        // Kinds are whole fields, case kept: anything but T and C is a foundation.
        {"t:1:c:2:1", {{F, 1, F, 2, 1}}},
        {"TT:1:C :2:1", {{F, 1, F, 2, 1}}},
        {"F:1:T:2:1", {{F, 1, T, 2, 1}}},
        // Numbers lead their field: white space and a sign may come first; no number is 0.
        {"T: 4:T:+5:-2", {{T, 4, T, 5, -2}}},
        {"T:3x:C:abc:1", {{T, 3, C, 0, 1}}},
        {"T:x3:C:1:", {}},
        // More than five fields: the count is the last, the ones between are not read.
        {"T:2:T:3:9:2", {{T, 2, T, 3, 2}}},
        {"T:2:T:3:9:8:7:4", {{T, 2, T, 3, 4}}},
        // A number too large for an int names nothing on the board.
        {"T:99999999999:T:1:1", {{T, 2147483647, T, 1, 1}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readSolutionText(c.text), c.moves) << '"' << c.text << '"';
}

TEST(SolutionReaderTest, AMoveRecordKeepsItsFiveValues) {
    SolutionMoveClass* record = SolutionMoveClass::create(T, 8, C, 3, 1);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->cardCount, 1);
    EXPECT_EQ(record->move(), (SolutionMove{T, 8, C, 3, 1}));
}

TEST(SolutionReaderTest, AMoveIsPlayableOnlyWhereTheBoardCanTakeIt) {
    // Column 1 holds five cards, column 2 none; cell 1 holds a card, cell 2 none.
    ReplayPiles piles;
    piles.columnCards = {5, 0, 7, 7, 6, 6, 6, 6};
    piles.cellTaken = {true, false, false, false};
    piles.foundations = 4;
    struct Case {
        SolutionMove move;
        int cards;
        const char* why;
    };
    const Case cases[] = {
        {{T, 1, T, 2, 3}, 3, "a run of three from a column of five"},
        {{T, 1, T, 2, 5}, 5, "the whole column"},
        {{T, 1, F, 4, 1}, 1, "a top card home"},
        {{C, 1, T, 2, 1}, 1, "a cell's card onto a column"},
        {{C, 1, F, 1, 9}, 1, "a cell gives its one card whatever the count"},
        {{T, 3, C, 2, 1}, 1, "a top card into an empty cell"},
        {{T, 1, T, 2, 6}, 0, "more cards than the column holds"},
        {{T, 2, T, 1, 1}, 0, "an empty column gives nothing"},
        {{T, 1, T, 2, 0}, 0, "a count of 0"},
        {{T, 1, T, 2, -2}, 0, "a count below 0"},
        {{T, 0, T, 2, 1}, 0, "a source id of 0"},
        {{T, 9, T, 2, 1}, 0, "a column past the eighth"},
        {{T, 1, T, 0, 1}, 0, "a target id of 0"},
        {{T, 1, T, 9, 1}, 0, "a target column past the eighth"},
        {{C, 2, T, 1, 1}, 0, "an empty cell"},
        {{C, 5, T, 1, 1}, 0, "a cell past the fourth"},
        {{T, 3, C, 1, 1}, 0, "a cell that holds a card already"},
        {{T, 3, C, 5, 1}, 0, "a cell past the fourth as target"},
        {{T, 3, C, 2, 2}, 0, "two cards into one cell"},
        {{T, 3, F, 5, 1}, 0, "a foundation past the fourth"},
        {{T, 3, F, 0, 1}, 0, "a foundation id of 0"},
        {{F, 1, T, 2, 1}, 0, "a card off a foundation"},
        {{0, 1, T, 2, 1}, 0, "a source kind of 0"},
        {{T, 1, 0, 2, 1}, 0, "a target kind of 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(playableCardCount(c.move, piles), c.cards) << c.why;
}

TEST(SolutionReaderTest, TheSpeedButtonCyclesThreeSpeedsAndLeavesAnyOtherAlone) {
    struct Case {
        int speed;
        int next;
        const char* label;
        const char* status;
    };
    const Case cases[] = {
        {1500, 3000, "1X", "speed_slow"},
        {3000, 4000, "2X", "speed_normal"},
        {4000, 1500, "3X", "speed_fast"},
        {6000, 6000, "", ""},
        {2000, 2000, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReplaySpeed::next(c.speed), c.next) << c.speed;
        EXPECT_EQ(ReplaySpeed::label(c.speed), c.label) << c.speed;
        EXPECT_EQ(ReplaySpeed::statusKey(c.speed), c.status) << c.speed;
    }
}

}  // namespace
