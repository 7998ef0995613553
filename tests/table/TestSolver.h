#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "table/BoardModel.h"

// A small depth-first search over legal moves, for tests that need a position a
// real game reaches (so its saved history undoes back to the deal's start).
namespace testsolver {

/// Which moves the search tries first.
enum class Preference { Home, Cells };
/// Legal moves from a position: home moves first, then runs onto columns, then into
/// empty piles; or, preferring cells, moves into empty piles first.
std::vector<MoveRecord> legalMoves(const BoardModel& board, Preference preference = Preference::Home);
/// Moves from the board to a position meeting the goal; none when the search gives up.
std::optional<std::vector<MoveRecord>> playUntil(const BoardModel& start,
                                                 const std::function<bool(const BoardModel&)>& goal,
                                                 int maxPositions = 200000, Preference preference = Preference::Home);

/// The goal of a game played down to its last cards: the given number of cards home
/// and no column holding more than one card.
bool lastCardsAlone(const BoardModel& board, int cardsHome);
/// The cards on top of the columns and in the cells, lowest rank first: in a game played
/// down to its last cards, the ones still to go home, in the order they can.
std::vector<CardFace> topCardsByRank(const BoardModel& board);

}  // namespace testsolver
