#pragma once

#include <optional>
#include <string>
#include <vector>

#include "table/GamePlayStage.h"
#include "table/MoveRecord.h"
#include "table/UserMoveData.h"

// The game in progress as the two stored texts, and the check that they belong
// together. GamePlayScene::saveGameStage stores write()'s texts;
// drawGameUsingSavedData and restoreUserMove take restore()'s result, and deal
// afresh when there is none (the stored texts are left as they are until a new
// game is saved over them).
class SavedGame {
public:
    /// A restored game: the saved board and figures, and the undo list holding the cards it moved.
    struct Restored {
        GamePlayStage stage;
        std::vector<MoveRecord> history;  ///< oldest first
    };

    /// The board text and the history text of a game in progress.
    static std::pair<std::string, std::string> write(const GamePlayStage& stage,
                                                     const std::vector<MoveRecord>& history);
    /// Reads both texts. None when either is damaged, or when undoing the whole
    /// history does not lead back to the deal's start: a saved game that cannot be
    /// trusted to undo correctly is not restored.
    static std::optional<Restored> restore(const std::string& boardText, const std::string& historyText);
};
