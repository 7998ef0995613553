#pragma once

#include <array>
#include <optional>
#include <vector>

#include "table/CardFace.h"
#include "table/MoveRecord.h"

// The board as the rules see it: eight columns (Tableau), four single-card cells
// (Kestrow) and four suit foundations (Foundation), each holding card faces. Pile
// ids are 1-based as on the table. GameHandler keeps one in step with its piles
// (it changes the model at once and animates afterwards); GamePlayScene asks it
// for the move rules, hints, auto-complete and the saved board; the history
// rewind of a restored game runs on a copy of it.
class BoardModel {
public:
    using Pile = std::vector<CardFace>;  ///< bottom card (index 0) first, top card last

    /// All piles empty.
    BoardModel() = default;
    /// A new deal: cards in column order, 7 each to columns 1 to 4 and 6 each to columns 5 to 8.
    static BoardModel fromDeal(const std::vector<CardFace>& cards);
    /// A board from per-pile counts (columns, cells, foundations) and the cards in pile order.
    static BoardModel fromLayout(const std::vector<int>& savedLayout, const std::vector<CardFace>& cards);
    /// How many cards each of the 16 piles takes from a list of cardsAvailable cards:
    /// a new deal's 7/7/7/7/6/6/6/6 (restore false) or the saved counts, where a
    /// negative or missing count is 0 and a cell takes one card for any count above 0.
    static std::array<int, 16> dealtPileCounts(bool restore, const std::vector<int>& savedLayout, int cardsAvailable);

    /// The SuitType a foundation takes: 1 club, 2 diamond, 3 heart, 4 spade; 0 for another id.
    static int foundationSuit(int pileId);
    /// The foundation id of a SuitType, 0 for an unknown suit.
    static int foundationOfSuit(int suitType);
    /// Whether the pile exists on the table.
    static bool isValidPile(PileRef pile);

    /// The cards of a column (1 to 8); empty for an unknown id.
    const Pile& tableau(int pileId) const;
    /// The card of a cell (1 to 4); none when empty or for an unknown id.
    std::optional<CardFace> kestrow(int pileId) const;
    /// The cards of a foundation (1 to 4), ace first; empty for an unknown id.
    const Pile& foundation(int pileId) const;

    /// The number of cards on a pile (0 for an unknown pile).
    int cardCount(PileRef pile) const;
    /// The top card of a pile, none when it is empty.
    std::optional<CardFace> topCard(PileRef pile) const;
    /// The top count cards of a pile, top card first (fewer when it holds fewer).
    std::vector<CardFace> topRun(PileRef pile, int count) const;
    /// The pile a card lies on, none when it is not on the board.
    std::optional<PileRef> locate(const CardFace& card) const;
    /// The z order a card rests at on its pile: its index on a column or a
    /// foundation, 0 in a cell (or off the board). Decided by the pile's kind: a
    /// cell's id also names a column, and must not be read as one.
    int restingZOrder(const CardFace& card) const;
    /// The number of cards on the whole board.
    int totalCards() const;

    /// Whether all 52 cards are home.
    bool isComplete() const;

    /// The length of the ordered run at the top of a column: each card below the
    /// top is one rank higher and of the other colour than the card above it.
    int getSequenceCardCount(int tableauId) const;
    /// The number of empty cells.
    int getKestrowCount() const;
    /// The number of empty columns, not counting the given column (0 counts them all).
    int getEmptyTableausCount(int exceptTableauId = 0) const;

    /// Moves the top count cards of one pile onto another, keeping their order. No
    /// rule is checked; refuses (and changes nothing) for an unknown pile, a pile
    /// that holds fewer cards, or a cell that would hold more than one card.
    bool moveCards(PileRef from, PileRef to, int count);
    /// Carries out a recorded move; refuses unless its cards lie on top of its from pile.
    bool apply(const MoveRecord& move);
    /// Takes a recorded move back; refuses unless its cards lie on top of its to pile.
    bool undo(const MoveRecord& move);

    bool operator==(const BoardModel& other) const;
    bool operator!=(const BoardModel& other) const { return !(*this == other); }

private:
    Pile* pile(PileRef ref);
    const Pile* pile(PileRef ref) const;

    // A cell is a pile of at most one card, so every pile kind shares one code path.
    std::array<Pile, 8> tableaus_;
    std::array<Pile, 4> kestrows_;
    std::array<Pile, 4> foundations_;
};

/// The kind of pile a card lies on from its two flags: foundation first, then column, else cell.
int parentTypeFromFlags(bool isOnFoundation, bool isOnTableau);
