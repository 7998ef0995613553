#include "app/GameApplication.h"

#include <string>
#include <vector>

#include "app/Common.h"
#include "app/LayerTag.h"
#include "app/ScreenRoutes.h"
#include "app/SplashScene.h"
#include "app/UserDataHandler.h"
#include "app/host/NativeCalls.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"

namespace {

// The deal the rebuilt play screen opens when no deal is pending; a stored game wins over it.
constexpr int kRebuildDeal = 164;

}  // namespace

bool GameApplication::onLaunch() {
    engine::Director* director = engine::Director::getInstance();
    // Without a seed every run would draw the same "random" deals in the same order.
    Common::seedRandomNumberFromClock();
    if (!director->hasView())
        director->createView("Kestrow");
    NativeCalls::sendFirebaseAnalytics("app_open", "");
    director->setAnimationInterval(1.0 / 60);
    // Only game mode 2 launches in landscape; the splash screen later copies the same
    // value into Common, whose layouts take every value but 1 as landscape.
    if (NativeCalls::getGameModeValue() == 2)
        setScreenDesignSize(1024, 768);
    else
        setScreenDesignSize(768, 1024);

    // A save killed between the settings and the bookmark file is completed before anything reads them.
    UserDataHandler::getInstance()->completeBookmarkStatus();

    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> paths = {"fonts",     "BackgroundImg", "GamePlay",       "Languages",   "HomeScreen",
                                      "Sound",     "SideMenu",      "SideMenu/green", "Solution",    "Miscellenious",
                                      "Settings",  "achievement",   "gameover",       "leaderboard", "StatsScreen",
                                      "howtoplay", "avtar"};
    paths.push_back(files->getWritablePath());
    files->setSearchPaths(paths);

    loadPlistFiles();
    if (engine::Scene* splash = SplashScene::scene())
        director->runWithScene(splash);
    return true;
}

void GameApplication::loadPlistFiles() {
    static const char* const sheets[] = {
        "achievement.plist",
        "bg_green.plist",
        "bg_grey.plist",
        "bg_red.plist",
        "bgs.plist",
        "gameover.plist",
        "arrows_buttons.plist",
        "help_landscape1.plist",
        "help_landscape2.plist",
        "help_portriat1.plist",
        "help_portriat2.plist",
        "sidemenu.plist",
        "misc.plist",
        "settings.plist",
    };
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : sheets)
        cache->addSpriteFramesWithFile(sheet);
}

void GameApplication::onEnterBackground() {
    engine::Director* director = engine::Director::getInstance();
    director->stopAnimation();
    stopAndSavePlayScreenOf(director->getRunningScene());
}

void GameApplication::onEnterForeground() {
    // The play clock waits for the next touch on the table; nothing else to do here.
    engine::Director::getInstance()->startAnimation();
}

void GameApplication::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    setGLContextAttrs(attrs);
}

void GameApplication::onScreenSizeChanged(int width, int height) {
    if (Common::CURRENT_LAYER_TAG == 0)
        return;
    engine::Director::getInstance()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    rebuildScreenAfterRotation();
}

void GameApplication::rebuildScreenAfterRotation() {
    const int tag = Common::CURRENT_LAYER_TAG;
    if (tag == 0)
        return;
    engine::Director* director = engine::Director::getInstance();
    Common::CURRENT_LAYER_TAG = 0;
    if (tag == LayerTag::kGamePlay) {
        setPlayScreenDesignSize();
        Common::IS_ORIENTATION_CHANGED = false;
        int deal = kRebuildDeal;
        if (Common::NEW_GAME_ID > 0) {
            deal = Common::NEW_GAME_ID;
            Common::NEW_GAME_ID = 0;
        }
        if (engine::Scene* play = makePlayScreenScene(deal, !Common::IS_RANDOM_DEAL))
            director->replaceScene(play);
    } else if (tag == LayerTag::kHome) {
        Common::IS_ORIENTATION_CHANGED = false;
        setHomeScreenDesignSize();
        if (engine::Scene* home = makeHomeScreenScene(0))
            director->replaceScene(home);
    }
}
