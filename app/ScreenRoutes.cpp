#include "app/ScreenRoutes.h"

#include "app/Common.h"
#include "app/LayerTag.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "menus/HomeScene.h"
#include "table/GamePlayScene.h"

namespace {

void setDesignSize(float portraitWidth, float portraitHeight) {
    // Only 1 is portrait; every other orientation value is laid out as landscape.
    auto* director = engine::Director::getInstance();
    if (Common::CURRENT_ORIENTATION == 1)
        director->setDesignResolutionSize(portraitWidth, portraitHeight, engine::ResolutionPolicy::NO_BORDER);
    else
        director->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::NO_BORDER);
}

}  // namespace

void setPlayScreenDesignSize() { setDesignSize(640, 1136); }

void setHomeScreenDesignSize() { setDesignSize(768, 1024); }

engine::Scene* makePlayScreenScene(int deal, bool numbered) { return GamePlayScene::scene(deal, numbered); }

engine::Scene* makeHomeScreenScene(int moves) { return HomeScene::scene(moves); }

void stopAndSavePlayScreenOf(engine::Scene* scene) {
    if (scene == nullptr)
        return;
    if (auto* play = dynamic_cast<GamePlayScene*>(scene->getChildByTag(LayerTag::kGamePlay))) {
        play->pauseSchedulerTimer();
        play->saveGameStage();
    }
}

void showCrossPromotionOnHomeScreenOf(engine::Scene* scene) {
    if (scene == nullptr)
        return;
    if (auto* home = dynamic_cast<HomeScene*>(scene->getChildByTag(LayerTag::kHome)))
        home->showCrossPromotionalPopUp();
}
