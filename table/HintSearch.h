#pragma once

#include <optional>
#include <vector>

#include "table/BoardModel.h"

// The hints of a position and what the hint button shows when there are none.
// GamePlayScene::calculateHints keeps the list; its hint animation flies ghost
// cards along it in this order.
class HintSearch {
public:
    /// Every suggested move in search order: each column's top card to a foundation
    /// and its whole top run (when the free space allows it) to every column that
    /// takes it, then each cell card to a foundation and to every column that takes it.
    static std::vector<HintRecord> calculateHints(const BoardModel& board);
    /// With no hint, the pile that glows: the first empty cell, else the first empty
    /// column; none when neither exists (the "no_move" toast).
    static std::optional<PileRef> emptyPileToLight(const BoardModel& board);
};
