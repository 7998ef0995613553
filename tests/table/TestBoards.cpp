/*
 * Turns short pile texts into card lists and whole boards, and prints the table's value types in
 * test failures. The board builder parses each pile with the card parser and hands BoardModel one
 * flat card list plus the pile sizes. The two text generators write the same format, so their
 * results can be passed straight in as piles. The PrintTo overloads stay outside the namespace,
 * beside their types, because GoogleTest finds them by argument-dependent lookup.
 */
#include "TestBoards.h"

#include <gtest/gtest.h>
#include <ostream>

#include "table/GamePlayStage.h"
#include "table/UserMoveData.h"

namespace testboards {

std::vector<CardFace> cards(const std::string& pileText) {
    std::vector<CardFace> result;
    // Without this return the split would keep one empty piece, and an empty pile would fail the
    // test as a bad card.
    if (pileText.empty())
        return result;
    for (const std::string& piece : splitKeepingEmpty(pileText, ',')) {
        const auto card = cardFromText(piece);
        // EXPECT is used because ASSERT cannot return from a function with a result; the bad piece
        // is skipped and parsing goes on.
        EXPECT_TRUE(card) << "bad card '" << piece << "' in the test board";
        if (card)
            result.push_back(*card);
    }
    return result;
}

BoardModel board(const std::vector<std::string>& columns, const std::vector<std::string>& cells,
                 const std::vector<std::string>& foundations) {
    std::vector<int> layout;
    std::vector<CardFace> all;
    // Missing piles are recorded with size 0 and piles beyond the count are ignored, so the layout
    // always has 8 + 4 + 4 = 16 entries.
    auto add = [&](const std::vector<std::string>& piles, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            const auto pile = i < piles.size() ? cards(piles[i]) : std::vector<CardFace>{};
            layout.push_back(static_cast<int>(pile.size()));
            all.insert(all.end(), pile.begin(), pile.end());
        }
    };
    add(columns, 8);
    add(cells, 4);
    add(foundations, 4);
    return BoardModel::fromLayout(layout, all);
}

std::string upTo(char suitLetter, int rank) {
    std::string text;
    // Rank 0 gives an empty text, which reads back as an empty pile.
    for (int r = 1; r <= rank; ++r) {
        if (!text.empty())
            text += ',';
        text += suitLetter + std::to_string(r);
    }
    return text;
}

std::string orderedColumn(int column, int lowest) {
    // Columns 0 to 3 start on S, H, C, D; black and red alternate down the column.
    static const char* cycles[] = {"SHCD", "HSDC", "CDSH", "DCHS"};
    // At each position the four cycles hold four different suits, so columns 0 to 3 never share a
    // card. Column 0 down to rank 10 is S13,H12,C11,D10.
    const char* cycle = cycles[column % 4];
    std::string text;
    for (int rank = 13, i = 0; rank >= lowest; --rank, ++i) {
        if (!text.empty())
            text += ',';
        text += cycle[i % 4] + std::to_string(rank);
    }
    return text;
}

}  // namespace testboards

void PrintTo(const CardFace& card, std::ostream* out) { *out << card.text(); }

void PrintTo(const PileRef& pile, std::ostream* out) { *out << parentTypeLetter(pile.parentType) << pile.pileId; }

namespace {
void printCards(const std::vector<CardFace>& cards, std::ostream* out) {
    *out << '[';
    for (size_t i = 0; i < cards.size(); ++i)
        *out << (i ? " " : "") << cards[i].text();
    *out << ']';
}
}  // namespace

void PrintTo(const HintRecord& hint, std::ostream* out) {
    printCards(hint.cards, out);
    *out << "->";
    PrintTo(hint.target, out);
}

void PrintTo(const MoveRecord& move, std::ostream* out) {
    PrintTo(move.from(), out);
    *out << "->";
    PrintTo(move.to(), out);
    printCards(move.cards, out);
}

void PrintTo(const BoardModel& board, std::ostream* out) {
    // The piles part of the saved board text reads well enough in a failure.
    GamePlayStage stage;
    stage.board = board;
    // If the text had no bar, npos + 1 would wrap to 0 and the whole text would be printed.
    const std::string text = stage.write();
    *out << text.substr(text.find('|') + 1);
}
