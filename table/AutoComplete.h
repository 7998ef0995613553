#pragma once

#include <vector>

#include "table/BoardModel.h"

// The auto-complete: offered once every column is one ordered run, then played
// home pass by pass. GamePlayScene::checkConditionForAutoComplete asks whether it
// is offered; each completeGameOverByAutoComplete pass carries out the moves a
// pass returns (GameHandler animates them) until the deal is won.
class AutoComplete {
public:
    /// Whether every column is a single ordered run (an empty column counts as one); cells do not matter.
    static bool isOffered(const BoardModel& board);
    /// One pass: every cell card (cells 1 to 4), then every column's top card (1 to 8),
    /// goes home when a foundation takes it. The moves are made on the board at
    /// once, so a later card of the same suit can follow in the same pass.
    static std::vector<MoveRecord> runPass(BoardModel& board);
};
