// The end of a won deal: the win test, the win sequence in its fixed order, the
// records, the achievement check, the figures for the game service and the game
// server, and the hand-over to the result screen.
#include <cstdio>
#include <string>

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/ScreenRoutes.h"
#include "app/StoredSetting.h"
#include "app/UserDataHandler.h"
#include "app/host/NativeCalls.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "records/AchievementUserDefaults.h"
#include "server/ServerInteraction.h"
#include "table/GameEndRoutes.h"
#include "table/GamePlayScene.h"
#include "table/WinRecords.h"

namespace {

// The foundation with the pile id, 1 to 4; none when the board has no such pile.
Foundation* foundationNumbered(int pileId) {
    for (Foundation* foundation : GameHandler::getInstance()->foundations)
        if (foundation->pileId == pileId)
            return foundation;
    return nullptr;
}

}  // namespace

int GamePlayScene::elapsedSeconds() const { return m_game.clock().totalSeconds(); }

void GamePlayScene::checkForGameOver() {
    if (m_gameOver)
        return;
    // A foundation counts only once its king has come to rest on it: the model is
    // complete as soon as the last move starts, but the cards may still be flying.
    size_t home = 0;
    for (Foundation* foundation : GameHandler::getInstance()->foundations) {
        if (foundation->cards.empty())
            continue;
        Card* top = foundation->cards.back();
        if (top->cardNumber == 13 && foundation->getBoundingBox().containsPoint(top->getPosition()))
            home += foundation->cards.size();
    }
    if (home < 52)
        return;
    // From the action loop of the next frame, not from inside the card's arrival.
    runAction(
        engine::Sequence::create(engine::DelayTime::create(0), engine::CallFunc::create([this] { onGameOver(); })));
}

void GamePlayScene::onGameOver() {
    if (m_gameOver)
        return;
    // Everything the win stores (figures, records, lists, the cleared game) reaches
    // the file in one write.
    stored::WriteGroup storeOnce;
    startShowingCardAnimationOnGameOver();

    m_game.finishWin();
    refreshLabels();

    checkForUnlockedAchievement();
    if (!m_newAchievementIds.empty())
        GameHandler::getInstance()->userAchvmntToString();

    m_gameOver = true;
    // The clock stops with the game: the result screen must show the time the
    // bonus and the records were counted from, and no nudge or solution offer
    // may open over the win.
    unschedule(kClockTimer);
    unschedule(kNudgeTimer);
    unschedule(kSolutionTimer);

    UserDataHandler* store = UserDataHandler::getInstance();
    store->setGameInterMediateStage("");
    store->setHasUpdatedAttemptsForThisGameOnserver(false);
    store->setHasUpdatedTotalPlayedGameOnserver(false);
    store->setCurrGameMoves(0);

    GameHandler* owner = GameHandler::getInstance();
    if (m_bookmarked) {
        owner->updateStatusOfBookmarkedGameList(m_dealNumber);
        ServerInteraction::getInstance()->updateBookMarkedStatusOnServer(m_dealNumber, 1);
    }
    // Both lists are stored now, whatever the win unlocked: a solved mark or a
    // counter's progress must not wait for a save the app may never reach.
    storeBookmarkAndAchievementLists();

    owner->playScreen = nullptr;
    owner->solutionScreen = nullptr;
    stopActionByTag(kAutoCompletePassAction);
    // Nothing is left to complete: the offer goes with the game.
    if (m_autoCompleteButton)
        m_autoCompleteButton->setVisible(false);

    const char* category = m_bookmarked ? "Bookmarked" : (Common::IS_RANDOM_DEAL ? "Random" : "Numbered");
    const PlayClock& clock = m_game.clock();
    char time[32];
    std::snprintf(time, sizeof time, "%dm %ds", clock.minutes, clock.seconds);
    NativeCalls::sendGoogleAnalyticsEvent(1, "TIME_TO_COMPLETE", std::to_string(m_dealNumber), time);
    NativeCalls::sendGoogleAnalyticsEvent(getScore(), "GAME COMPLETE", category, std::to_string(m_dealNumber));

    updateGameStatsAtClient();
    sendDataOnServer();

    runAction(engine::Sequence::create(engine::DelayTime::create(kResultScreenDelay),
                                       engine::CallFunc::create([this] { loadGameOver(); })));
}

void GamePlayScene::startShowingCardAnimationOnGameOver() {
    Common::stopLoopSound(m_autoCompleteMusicId);
    const bool portrait = Common::CURRENT_ORIENTATION == 1;
    if (!portrait) {
        for (engine::Node* node :
             {static_cast<engine::Node*>(m_bookmarkButton), static_cast<engine::Node*>(m_dealTypeHolder),
              static_cast<engine::Node*>(m_bottomBar)})
            if (node)
                node->setVisible(false);
    }
    engine::RefVector<Card> cards;
    for (int i = 0; i < 4; ++i) {
        Foundation* foundation = foundationNumbered(portrait ? i + 1 : 4 - i);
        if (foundation == nullptr)
            continue;
        for (size_t c = foundation->cards.size(); c-- > 0;)
            cards.pushBack(foundation->cards.at(c));
    }
    startWinAnimation(this, cards);
    runAction(engine::Sequence::create(engine::DelayTime::create(0.8f),
                                       engine::CallFunc::create([this] { callGameOverSound(); })));
}

void GamePlayScene::checkForUnlockedAchievement() {
    const PlayClock& clock = m_game.clock();
    WonDealFigures won;
    won.deal = m_dealNumber;
    won.score = getScore();
    won.moves = getMoves();
    won.minutes = clock.minutes;
    won.seconds = clock.seconds;
    won.easyDeal = getWasItEasyDeal();
    won.difficultDeal = getWasItDifficultDeal();
    won.betterSolution = getHasFoundABetterSol();
    won.localHour = localHourOfDay();
    AchievementUserDefaults::getInstance()->checkForUnlockedAchievement(won, m_newAchievementIds);
}

void GamePlayScene::updateGameStatsAtClient() {
    UserDataHandler* store = UserDataHandler::getInstance();
    WinRecords records;
    records.bestScore = store->getHighestScore();
    records.bestScoreDeal = store->getIdBestScoringGame();
    records.bestScoreTime = store->getTimeBestScoringGame();
    records.bestScoreMoves = store->getMovesBestScoringGame();
    records.bestTime = store->getMinTime();
    records.leastMoves = store->getMinMoves();
    records.totalScore = store->getTotalScore();
    records.totalTime = store->getTotalTime();
    records.totalMoves = store->getTotalMoves();
    records.gamesWon = store->getTotalGamesWon();
    const WinRecords::NewBests news = records.recordWin(m_dealNumber, getScore(), elapsedSeconds(), getMoves());
    m_newBestScore = news.bestScore;
    m_newFewestMoves = news.fewestMoves;
    m_newBestTime = news.bestTime;
    if (news.bestScore) {
        store->setHighestScore(records.bestScore);
        store->setIdBestScoringGame(records.bestScoreDeal);
        store->setTimeBestScoringGame(records.bestScoreTime);
        store->setMovesBestScoringGame(records.bestScoreMoves);
    }
    if (news.bestTime)
        store->setMinTime(records.bestTime);
    if (news.fewestMoves)
        store->setMinMoves(records.leastMoves);
    store->setTotalScore(records.totalScore);
    store->setTotalTime(records.totalTime);
    store->setTotalMoves(records.totalMoves);
    store->setTotalGamesWon(records.gamesWon);
}

void GamePlayScene::sendDataOnServer() {
    const int score = getScore();
    const int seconds = elapsedSeconds();
    const int moves = getMoves();
    NativeCalls::submitScoreOnGoogleLeaderboard(score, kBestScoreLeaderboardId);
    ServerInteraction* server = ServerInteraction::getInstance();
    server->updateGameStatsOnServer(score, seconds, moves, m_dealNumber);
    server->updateWinnableOnServer(score, seconds, moves, m_dealNumber);
    server->updateSolutionOnServer(m_dealNumber, saveUserMoveData(true), moves);
}

void GamePlayScene::loadGameOver() {
    if (Common::CURRENT_ORIENTATION == 1)
        setHomeScreenDesignSize();
    GameOverFigures figures;
    figures.deal = m_dealNumber;
    figures.score = getScore();
    figures.seconds = elapsedSeconds();
    figures.moves = getMoves();
    figures.numbered = m_numberedDeal;
    figures.solution = m_solutionText;
    figures.newAchievementIds = m_newAchievementIds;
    figures.newBestScore = m_newBestScore;
    figures.newLeastMoves = m_newFewestMoves;
    figures.newBestTime = m_newBestTime;
    figures.difficultDeal = getWasItDifficultDeal();
    if (engine::Scene* result = makeResultScreenScene(figures))
        engine::Director::getInstance()->replaceScene(result);
}
