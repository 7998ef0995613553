#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "table/BoardModel.h"

// The rules of the game: which runs may be picked up, which pile takes which run,
// in which order the piles are tried and how long a run may be for the free space
// on the table. GamePlayScene's touch handling calls these with the board model
// and carries out what they decide through GameHandler; the hint search and the
// auto-complete share the single-pile tests.
class MoveRules {
public:
    /// Whether a run (top card first) may be picked up: one card, or every card one
    /// rank below and of the other colour than the card beneath it.
    static bool isCardsMovable(const std::vector<CardFace>& run);
    /// The longest run the free space allows: (empty cells + 1) x (empty columns + 1).
    static int maxRunLength(int emptyCells, int emptyColumns);
    /// Whether a foundation takes this card: its own suit, the ace on an empty pile, else one rank up.
    static bool fitsOnFoundation(const BoardModel& board, const CardFace& card, int foundationId);
    /// The first foundation (1 to 4) that takes the card, 0 when none does.
    static int firstFittingFoundation(const BoardModel& board, const CardFace& card);
    /// Whether a run's base card may lie on this top card: one rank lower, other colour.
    static bool fitsOnTableauTop(const CardFace& base, const CardFace& top);

    /// Whether a drop lands on a pile: the scene answers whether the base card's box
    /// meets the pile's top card, or the pile itself when it is empty.
    using Overlaps = std::function<bool(PileRef)>;

    /// The outcome of a placement search.
    struct Placement {
        std::optional<PileRef> target;  ///< the pile that takes the run, none when no move is made
        bool noSpace = false;           ///< the run was refused only for its length ("no_space")
    };
    /// Tries the targets in the game's order (foundations for one card, non-empty
    /// columns, the first empty column, cells for one card) and returns the first
    /// legal one. A tap passes no overlap test: every pile counts as overlapped.
    /// noSpace is reported only when the search ends without a move.
    static Placement findPlacement(const BoardModel& board, const std::vector<CardFace>& run,
                                   const Overlaps& overlaps = nullptr);
    /// The record of moving a run from where its base card lies to a pile; none when the run is not on the board.
    static std::optional<MoveRecord> makeMove(const BoardModel& board, const std::vector<CardFace>& run,
                                              PileRef target);

    /// A finger further than this from where the touch went down drags the run.
    static constexpr float DRAG_THRESHOLD = 30.0f;
    /// Whether a finger this far from the touch-down point moves the picked-up run.
    static bool isDragDistance(float distance);
    /// Whether a release is a drop (a drag happened, or the whole-unit distance is 30 or more) rather than a tap.
    static bool isDropRelease(bool dragInProgress, float distance);
};
