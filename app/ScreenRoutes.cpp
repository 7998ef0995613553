/*
 * Chooses the design size for the screen about to open, builds that screen's scene and passes
 * requests on to the screen a scene already holds. The size setters read
 * Common::CURRENT_ORIENTATION at the moment of the call, so it has to be set before them.
 */
#include "app/ScreenRoutes.h"

#include "app/Common.h"
#include "app/LayerTag.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "menus/HomeScene.h"
#include "table/GamePlayScene.h"

namespace {

// Longer frames would crop a 16:9 screen's short sides: its outer columns, panels and buttons.
constexpr float kLongestLayoutAspect = 16.0f / 9.0f;

void setDesignSize(float portraitWidth, float portraitHeight) {
    // Only 1 is portrait; every other orientation value is laid out as landscape.
    if (Common::CURRENT_ORIENTATION == 1)
        setScreenDesignSize(portraitWidth, portraitHeight);
    else
        setScreenDesignSize(1024, 768);
}

}  // namespace

void setScreenDesignSize(float width, float height) {
    auto* director = engine::Director::getInstance();
    director->setLongestLayoutAspect(kLongestLayoutAspect);
    // A 1024 x 768 design on a 1920 x 1080 frame is scaled by 1.875, the larger ratio, to 1920 x
    // 1440, which crops 360 pixels of height.
    director->setDesignResolutionSize(width, height, engine::ResolutionPolicy::NO_BORDER);
}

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
    // The tag alone is not enough: a layer of another class carrying it fails the cast and gets no
    // popup.
    if (auto* home = dynamic_cast<HomeScene*>(scene->getChildByTag(LayerTag::kHome)))
        home->showCrossPromotionalPopUp();
}
