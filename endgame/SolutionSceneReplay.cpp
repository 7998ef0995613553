// The replay itself: the move list read from the solution text, one step after
// another through the board owner, the gaps between them, the speed cycle and the
// switch to auto-complete mode.
#include <string>

#include "app/LanguageManager.h"
#include "endgame/SolutionScene.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "table/CardCodes.h"

namespace {

// The wait after a card has landed before the next move starts.
constexpr float kGapAfterMove = 0.5f;

}  // namespace

void SolutionScene::savingSolutionMoves() {
    for (const SolutionMove& move : readSolutionText(solutionText))
        if (SolutionMoveClass* record = SolutionMoveClass::create(move.fromParentType, move.fromPileId,
                                                                  move.toParentType, move.toPileId, move.cardCount))
            solutionMoves.pushBack(record);
}

void SolutionScene::checkConditionForAutoComplete() {
    isAutoCompleteMode = true;
    for (const Tableau* column : GameHandler::getInstance()->tableaus)
        if (static_cast<int>(column->cards.size()) != column->getSequenceCardCount()) {
            isAutoCompleteMode = false;
            break;
        }
    // For good: the label and the status text stay as they were.
    if (isAutoCompleteMode)
        playingSpeed = ReplaySpeed::kAutoComplete;
}

void SolutionScene::startShowingSolution(engine::Ref*) {
    isSolutionStarted = true;
    setTitle(speedStatusText);
    setPlayButtonPicture("pause_solution.png");
    showingSolRecursively();
}

ReplayPiles SolutionScene::replayPiles() const {
    const GameHandler* board = GameHandler::getInstance();
    ReplayPiles piles;
    for (const Tableau* column : board->tableaus)
        piles.columnCards.push_back(static_cast<int>(column->cards.size()));
    for (const Kestrow* cell : board->kestrows)
        piles.cellTaken.push_back(cell->card != nullptr);
    piles.foundations = static_cast<int>(board->foundations.size());
    return piles;
}

void SolutionScene::showingSolRecursively() {
    // The board owner reports every card of a foundation move; the move is over with its last.
    if (m_landingsAwaited > 0 && --m_landingsAwaited > 0)
        return;
    if (isSolutionFinished)
        return;
    if (!isAutoCompleteMode)
        checkConditionForAutoComplete();
    while (currentMoveIndex < static_cast<int>(solutionMoves.size())) {
        const SolutionMove move = solutionMoves.at(currentMoveIndex)->move();
        ++currentMoveIndex;
        // A move this board cannot take (a damaged text, or one of another deal) is passed over.
        if (playMove(move))
            return;
        engine::log("skipping solution move %d: %d %d to %d %d, %d cards", currentMoveIndex, move.fromParentType,
                    move.fromPileId, move.toParentType, move.toPileId, move.cardCount);
    }
    // Dialog first, so that it shows the end texts.
    ShowPopup(true);
    isSolutionFinished = true;
    setTitle(LanguageManager::getInstance()->getStringForKey("sol_finish"));
    setControlsEnabled(false);
}

bool SolutionScene::playMove(const SolutionMove& move) {
    const int count = playableCardCount(move, replayPiles());
    if (count == 0)
        return false;
    GameHandler* board = GameHandler::getInstance();
    engine::RefVector<Card> cards;
    if (move.fromParentType == ParentType::TABLEAU) {
        // Top card first, as a player's move lists them.
        const engine::RefVector<Card>& column = board->tableaus.at(move.fromPileId - 1)->cards;
        for (int i = 0; i < count; ++i)
            cards.pushBack(column.at(column.size() - 1 - i));
    } else {
        Card* card = board->kestrows.at(move.fromPileId - 1)->card.get();
        cards.pushBack(card);
        engine::log("moving card %d from source %d to destination %d ", card->cardNumber, move.fromPileId,
                    move.toPileId);
    }
    switch (move.toParentType) {
    case ParentType::TABLEAU:
        board->placeCardsToNewTableau(backgroundSprite, move.toPileId, cards, true);
        break;
    case ParentType::KESTROW:
        board->placeCardsToNewKestrow(backgroundSprite, move.toPileId, cards, true);
        break;
    default:
        m_landingsAwaited = static_cast<int>(cards.size());
        board->placeCardsToNewFoundation(backgroundSprite, false, move.toPileId, cards, true);
        break;
    }
    return true;
}

void SolutionScene::showingSolRecursivelyAfterDelay(float seconds) {
    if (isSolutionFinished || isSolutionStopped)
        return;
    if (isAutoCompleteMode) {
        showingSolRecursively();
        return;
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds + kGapAfterMove),
                                       engine::CallFunc::create([this] { showingSolRecursively(); })));
}

void SolutionScene::managePlayingSpeed(engine::Ref*) {
    if (isAutoCompleteMode)
        return;
    const int next = ReplaySpeed::next(playingSpeed);
    if (next == playingSpeed)
        return;
    playingSpeed = next;
    if (speedLabel)
        speedLabel->setString(getSpeedStr());
    speedStatusText = LanguageManager::getInstance()->getStringForKey(ReplaySpeed::statusKey(playingSpeed));
    if (isSolutionStarted)
        setTitle(speedStatusText);
}

std::string SolutionScene::getSpeedStr() const { return ReplaySpeed::label(playingSpeed); }
