// Where the play screen reaches neighbouring screens and records: each call goes
// through one small function here, so only this file changes as they arrive.
// The bookmark and achievement lists are the board owner's.
#include "app/Common.h"
#include "app/GameManager.h"
#include "app/LayerTag.h"
#include "app/ScreenRoutes.h"
#include "app/UserDataHandler.h"
#include "engine/Director.h"
#include "help/HowToPlayLayer.h"
#include "menus/OptionLayer.h"
#include "records/AchievementUserDefaults.h"
#include "table/GamePlayScene.h"

void GamePlayScene::openOptionsMenu() {
    pauseAllSchedulerAndAction(this);
    setKeyBackEnable(false);
    if (OptionLayer* menu = OptionLayer::create(this, m_solutionKnown))
        addChild(menu, 10);
}

void GamePlayScene::openHomeScreen() {
    setHomeScreenDesignSize();
    if (engine::Scene* home = makeHomeScreenScene(m_game.score().moves))
        engine::Director::getInstance()->replaceScene(home);
}

void GamePlayScene::openHowToPlay() {
    if (HowToPlayLayer* tutorial = HowToPlayLayer::create(LayerTag::kGamePlay, true)) {
        addChild(tutorial, 1);
        GameManager::getInstance()->scaleAnimation(tutorial, 1, 0);
    } else {
        resumeAllSchedulerAndAction(this);
        setKeyBackEnable(true);
    }
}

void GamePlayScene::noteMoveOnMostDifficultDeal() {
    // The first move ever made on the most difficult deal earns its mark, once.
    AchievementUserDefaults* achievements = AchievementUserDefaults::getInstance();
    if (achievements->getHasTriedSolvingUnsolvableDeal() || !getWasItMostDifficultDeal())
        return;
    achievements->setHasTriedSolvingUnsolvableDeal(true);
    AchievementUserDefaults::setIsIAmPossible(true);
}

bool GamePlayScene::isBookmarkedDeal(int dealNumber) const {
    return GameHandler::getInstance()->isBookMarkGame(dealNumber);
}

int GamePlayScene::liveBookmarkCount() const { return GameHandler::getInstance()->getBookMarkCount(); }

void GamePlayScene::storeBookmarkAndAchievementLists() {
    GameHandler::getInstance()->bookMarkedGameToString();
    GameHandler::getInstance()->userAchvmntToString();
}
