#include "kit/ReadableScreenFixture.h"

#include "app/Common.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "app/UserDataHandler.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "table/GameHandler.h"

namespace kit {

engine::Node* takeLayer(engine::Scene* from, int tag, engine::Node* into) {
    engine::Node* layer = from != nullptr ? from->getChildByTag(tag) : nullptr;
    if (layer == nullptr || into == nullptr)
        return nullptr;
    // The layer outlives its move from one parent to the other, and keeps its actions and
    // timers: its show (slides, count-ups, prompts a frame after it enters) runs on as it
    // would in its own scene.
    layer->retain();
    layer->removeFromParentAndCleanup(false);
    into->addChild(layer);
    layer->release();
    return layer;
}

void ReadableScreenTest::SetUp() {
    ShellScreenTest::SetUp();
    if (IsSkipped())
        return;
    Common::IS_SPLASH = false;
    UserDataHandler::getInstance()->setIsShownEducateHint(true);
    // The first-launch tutorial offer answered: it stands over the table before anything else
    // can open there. The game keeps the answer for the run; the next test gets its own.
    offerAnsweredBefore = GameManager::getInstance()->getHasShownHowToPlayPopUpFirstTime();
    GameManager::getInstance()->setHasShownHowToPlayPopUpFirstTime(true);
    // The sheets the launch loads before any of these screens opens.
    for (const char* sheet : {"kestrow_cards_style0.plist", "misc.plist", "settings.plist", "bgs.plist",
                              "bg_green.plist", "bg_grey.plist", "bg_red.plist", "arrows_buttons.plist"})
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    GameHandler::getInstance()->clearBoard();
}

void ReadableScreenTest::TearDown() {
    if (!IsSkipped())
        GameManager::getInstance()->setHasShownHowToPlayPopUpFirstTime(offerAnsweredBefore);
    LanguageManager::getInstance()->setLanguageFile("en");
    Common::CURRENT_ORIENTATION = 1;
    director()->setFrameSize(640, 1136);
    ShellScreenTest::TearDown();
}

void ReadableScreenTest::openIn(const std::string& code, int orientation,
                                const std::function<void(engine::Scene*)>& open, engine::Size portraitDesign) {
    LanguageManager::getInstance()->setLanguageFile(code);
    turnPhone(orientation, portraitDesign);
    runScene(engine::Scene::create());
    if (java != nullptr)
        java->answerInt("AppActivity.getGameModeValue", orientation);
    open(scene());
    advance(1.5);
}

std::string ReadableScreenTest::where(const std::string& code, int orientation) {
    return code + (orientation == 2 ? " landscape" : " portrait");
}

}  // namespace kit
