/*
 * Keeps the board, the history, the score and the clock of one deal in step. A touch first becomes
 * a run of cards, which placeRun checks against the board again before the rules choose a pile.
 * The board changes first, and history and score follow only when that worked, so the last history
 * record is the one undo can take back. Saving and restoring go through SavedGame, which turns the
 * same state into two texts.
 */
#include "table/TableGame.h"

#include "table/AutoComplete.h"
#include "table/CardCodes.h"
#include "table/DealGenerator.h"
#include "table/HintSearch.h"
#include "table/SavedGame.h"

TableGame TableGame::newDeal(int dealNumber) {
    return TableGame(dealNumber, BoardModel::fromDeal(generateWinnableGame(dealNumber)));
}

std::optional<TableGame> TableGame::restore(const std::string& boardText, const std::string& historyText) {
    auto restored = SavedGame::restore(boardText, historyText);
    if (!restored)
        return std::nullopt;
    TableGame game(restored->stage.dealNumber, std::move(restored->stage.board));
    game.history_ = std::move(restored->history);
    game.score_ = {restored->stage.score, restored->stage.moves};
    game.clock_ = PlayClock::fromTotalSeconds(restored->stage.seconds);
    return game;
}

std::optional<std::vector<CardFace>> TableGame::pickUpFromTableau(int tableauId, int cardIndex) const {
    const PileRef column{ParentType::TABLEAU, tableauId};
    const int count = board_.cardCount(column);
    if (cardIndex < 0 || cardIndex >= count)
        return std::nullopt;
    // Turns an index counted from the bottom into a number of cards from the top: in a column of
    // 7, index 4 asks for the top 3 cards.
    auto run = board_.topRun(column, count - cardIndex);
    if (!MoveRules::isCardsMovable(run))
        return std::nullopt;
    return run;
}

std::optional<std::vector<CardFace>> TableGame::pickUpFromKestrow(int kestrowId) const {
    const auto card = board_.kestrow(kestrowId);
    if (!card)
        return std::nullopt;
    return std::vector<CardFace>{*card};
}

TableGame::MoveOutcome TableGame::placeRun(const std::vector<CardFace>& run, const MoveRules::Overlaps& overlaps) {
    MoveOutcome outcome;
    // Only a run that lies on top of its pile, as a touch picks it up, may move.
    const auto from = run.empty() ? std::nullopt : board_.locate(run.back());
    // The pile is found from the run's deepest card, then the whole run is compared with the
    // pile's top, so a run picked up before the board changed is refused.
    if (!from || from->parentType == ParentType::FOUNDATION ||
        board_.topRun(*from, static_cast<int>(run.size())) != run || !MoveRules::isCardsMovable(run))
        return outcome;
    const auto placement = MoveRules::findPlacement(board_, run, overlaps);
    // Copied before the target is tested, because a refused move still has to report it.
    outcome.noSpace = placement.noSpace;
    if (!placement.target)
        return outcome;
    auto move = MoveRules::makeMove(board_, run, *placement.target);
    if (!move || !board_.apply(*move))
        return outcome;
    history_.push_back(*move);
    score_.onPlayerMove(move->toParentType);
    outcome.move = std::move(move);
    return outcome;
}

std::optional<MoveRecord> TableGame::undo() {
    if (history_.empty() || !board_.undo(history_.back()))
        return std::nullopt;
    // Moved out first, since pop_back destroys the record.
    MoveRecord move = std::move(history_.back());
    history_.pop_back();
    score_.onUndo(move.toParentType);
    return move;
}

std::vector<MoveRecord> TableGame::autoCompletePass() {
    auto moves = AutoComplete::runPass(board_);
    // The moves are only recorded and scored here, not applied to the board again. Each must hold
    // a card, because the score reads the first one.
    for (const MoveRecord& move : moves) {
        history_.push_back(move);
        score_.onAutoCompleteStep(move.cards.front());
    }
    return moves;
}

int TableGame::finishWin() {
    // The flag lets this be called repeatedly: the bonus is added once, from the clock's time at
    // that call, and later calls return the same score. Before the win it just returns the current
    // score.
    if (isWon() && !bonusAdded_) {
        bonusAdded_ = true;
        score_.addWinBonus(clock_.totalSeconds());
    }
    return score_.score;
}

std::vector<HintRecord> TableGame::hints() const { return HintSearch::calculateHints(board_); }

bool TableGame::autoCompleteOffered() const { return AutoComplete::isOffered(board_); }

std::pair<std::string, std::string> TableGame::save() const {
    GamePlayStage stage;
    stage.score = score_.score;
    stage.seconds = clock_.totalSeconds();
    stage.moves = score_.moves;
    stage.dealNumber = dealNumber_;
    stage.board = board_;
    return SavedGame::write(stage, history_);
}
