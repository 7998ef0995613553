// Where the play screen reaches screens and records that later work builds: each
// call goes through one small function here, so only this file changes when they
// arrive. Until then the options menu, the solution offer, the first-screen
// prompts, the bookmark toggle and the achievement marks do nothing, and a won
// deal only ends the game in progress.
#include "table/GamePlayScene.h"

#include "app/ScreenRoutes.h"
#include "app/UserDataHandler.h"
#include "engine/Director.h"
#include "table/TableSound.h"

void GamePlayScene::openOptionsMenu() {}

void GamePlayScene::openHomeScreen()
{
    setHomeScreenDesignSize();
    if (engine::Scene* home = makeHomeScreenScene(m_game.score().moves))
        engine::Director::getInstance()->replaceScene(home);
}

void GamePlayScene::openSolutionOffer() {}

void GamePlayScene::runFirstScreenPrompts() {}

void GamePlayScene::runWinSequence()
{
    TableSound::stopEffect(m_autoCompleteMusicId);
    m_game.finishWin();
    refreshLabels();
    // A won deal is no game in progress: the next launch deals afresh.
    UserDataHandler* store = UserDataHandler::getInstance();
    store->setGameInterMediateStage("");
    store->setCurrGameMoves(0);
}

void GamePlayScene::noteMoveOnMostDifficultDeal() {}

bool GamePlayScene::isBookmarkedDeal(int) const { return false; }

int GamePlayScene::liveBookmarkCount() const { return 0; }

void GamePlayScene::showBookmarkCoachMark() {}

void GamePlayScene::bookMarkGame(engine::Ref*) {}

void GamePlayScene::storeBookmarkAndAchievementLists() {}
