#pragma once

#include <string>
#include <vector>

// Reading a deal's solution text (the move history a winner uploaded, in the
// "kind:id:kind:id:count" records joined by "#") into moves, judging whether a
// move can be played on the replay's board, and the replay's speed steps.
// SolutionScene calls these; tests call them directly.

/// One move as the solution text gives it: kinds are ParentType codes, an id or
/// count that did not begin with a number reads as 0.
struct SolutionMove {
    int fromParentType = 0;
    int fromPileId = 0;
    int toParentType = 0;
    int toPileId = 0;
    int cardCount = 0;

    bool operator==(const SolutionMove& other) const {
        return fromParentType == other.fromParentType && fromPileId == other.fromPileId &&
               toParentType == other.toParentType && toPileId == other.toPileId && cardCount == other.cardCount;
    }
};

/// What a step needs to know of the replay's board to judge a move.
struct ReplayPiles {
    /// Cards on each column, column 1 first.
    std::vector<int> columnCards;
    /// Whether each cell holds a card, cell 1 first.
    std::vector<bool> cellTaken;
    int foundations = 0;
};

/// The moves of a solution text in text order; records of fewer than five fields are left out.
std::vector<SolutionMove> readSolutionText(const std::string& text);
/// "T" is a column, "C" a cell, any other field a foundation (whole field, case kept).
int solutionPileKind(const std::string& field);
/// The decimal integer the field begins with (white space and a sign may come first); 0 without one.
int solutionFieldNumber(const std::string& field);
/// How many cards the move takes off its source on this board; 0 when it cannot be played there.
int playableCardCount(const SolutionMove& move, const ReplayPiles& piles);

/// The speeds of the speed button, in design units a second, and the auto-complete speed.
namespace ReplaySpeed {
constexpr int kSlow = 1500;
constexpr int kNormal = 3000;
constexpr int kFast = 4000;
constexpr int kAutoComplete = 6000;
/// The speed after a press of the speed button; a speed off the cycle stays.
int next(int speed);
/// The speed's label on the speed button ("1X", "2X", "3X"; "" otherwise).
std::string label(int speed);
/// The language key of the speed's status text; "" for a speed off the cycle.
std::string statusKey(int speed);
}  // namespace ReplaySpeed
