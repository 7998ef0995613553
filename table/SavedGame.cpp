/*
 * Stores a game as two texts and restores it only if its history undoes to the generated deal.
 */
#include "table/SavedGame.h"

#include "table/DealGenerator.h"

std::pair<std::string, std::string> SavedGame::write(const GamePlayStage& stage,
                                                     const std::vector<MoveRecord>& history) {
    return {stage.write(), UserMoveData::write(history)};
}

std::optional<SavedGame::Restored> SavedGame::restore(const std::string& boardText, const std::string& historyText) {
    auto stage = GamePlayStage::parse(boardText);
    const auto data = UserMoveData::parse(historyText);
    if (!stage || !data)
        return std::nullopt;
    // The rewind works on this copy, because stage->board must keep the saved position that is
    // returned; the copy is then compared with the fresh deal.
    BoardModel start = stage->board;
    auto history = data->rewind(start);
    if (!history || start != BoardModel::fromDeal(generateWinnableGame(stage->dealNumber)))
        return std::nullopt;
    return Restored{std::move(*stage), std::move(*history)};
}
