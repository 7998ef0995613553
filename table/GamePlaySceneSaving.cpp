// The game in progress kept in the stored settings: the board text and the move
// history, written when the player leaves or the app goes away and read back
// when the play screen is built again.
#include "app/StoredSetting.h"
#include "app/UserDataHandler.h"
#include "engine/Label.h"
#include "table/CardFace.h"
#include "table/GamePlayScene.h"
#include "table/GamePlayStage.h"
#include "table/UserMoveData.h"

void GamePlayScene::saveGameStage() {
    // The move count, the board and the history belong together: written one by
    // one, a crash between them leaves a pair the restore rejects.
    stored::WriteGroup storeOnce;
    if (!m_gameOver) {
        UserDataHandler* store = UserDataHandler::getInstance();
        store->setCurrGameMoves(m_game.score().moves);
        const std::string board = saveGamePlayStage();
        const std::string history = saveUserMoveData(false);
        if (m_bookmarked) {
            engine::ValueMap entry;
            entry["bookmark_game_data"] = engine::Value(board);
            entry["bookmark_user_move_data"] = engine::Value(history);
            store->setBookMarkStatus(std::to_string(m_dealNumber), entry);
        }
    }
    storeBookmarkAndAchievementLists();
}

std::string GamePlayScene::saveGamePlayStage() {
    const std::string board = m_game.save().first;
    UserDataHandler::getInstance()->setGameInterMediateStage(board);
    return board;
}

std::string GamePlayScene::getCardTypeForSaving(int suit) const {
    const char letter = suitLetterOf(suit);
    return letter ? std::string(1, letter) : std::string();
}

std::string GamePlayScene::saveUserMoveData(bool onlyReturn) {
    const std::string history = UserMoveData::write(m_game.history());
    if (!onlyReturn)
        UserDataHandler::getInstance()->setGameUndoData(history);
    return history;
}

char GamePlayScene::getParentTypeForSaving(int kind) const { return parentTypeLetter(kind); }

bool GamePlayScene::drawGameUsingSavedData() {
    UserDataHandler* store = UserDataHandler::getInstance();
    const std::string boardText = store->getGameInterMediateStage();
    // Both texts are read strictly: a damaged board or a history that does not undo
    // back to the deal's start is no saved game.
    const auto stage = GamePlayStage::parse(boardText);
    auto restored = TableGame::restore(boardText, store->getGameUndoData());
    if (!stage || !restored)
        return false;
    m_game = std::move(*restored);
    m_dealNumber = stage->dealNumber;
    if (m_dealTypeLabel)
        m_dealTypeLabel->setString(dealTypeText());
    refreshLabels();
    GameHandler* board = GameHandler::getInstance();
    board->savedLayout = stage->savedLayout();
    m_dealCards.clear();
    for (const CardFace& face : stage->cardsInPileOrder())
        m_dealCards.pushBack(board->makeCardObjAndPutInVector(suitLetterOf(face.cardType), face.cardNumber));
    return true;
}

void GamePlayScene::restoreUserMove() {
    GameHandler* board = GameHandler::getInstance();
    const BoardModel shown = board->boardModel();
    if (shown != m_game.board()) {
        // A card whose picture is missing is not on the table: the history cannot be
        // replayed on these cards, so the game goes on from the board as shown.
        m_game = TableGame::fromBoard(m_dealNumber, shown);
    }
    m_moveHistory.clear();
    for (const MoveRecord& move : m_game.history())
        savingUserMove(move.fromParentType, move.fromPileId, move.toParentType, move.toPileId,
                       board->cardsOf(move.cards));

    // The shadow lists hold the deal's start: the history taken back from the saved board.
    BoardModel start = m_game.board();
    for (auto move = m_game.history().rbegin(); move != m_game.history().rend(); ++move)
        start.undo(*move);
    for (Tableau* column : board->tableaus)
        column->shadowCards = board->cardsOf(start.tableau(column->pileId));
    for (Kestrow* cell : board->kestrows) {
        const auto card = start.kestrow(cell->pileId);
        cell->shadowCard = card ? board->cardOf(*card) : nullptr;
    }
    for (Foundation* home : board->foundations)
        home->shadowCards = board->cardsOf(start.foundation(home->pileId));
}
