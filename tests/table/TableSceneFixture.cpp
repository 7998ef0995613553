/*
 * Gives each table scene test the same starting state and puts the shared state back afterwards.
 * Settings, board, bookmark, sprite frames and sound log live in globals and singletons, so
 * whatever one test leaves there would reach the next. SetUp has to run before makeTable, which
 * builds a bare table and its top bar for tests that need no full screen.
 */
#include "TableSceneFixture.h"

#include "app/Common.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "engine/AudioEngine.h"
#include "engine/SpriteFrameCache.h"
#include "table/GameHandler.h"

namespace {
// Runs both before and after a test, so a test may change these settings freely. A new setting
// that tests change belongs here too.
void resetCommon() {
    Common::IS_SPLASH = true;
    Common::CURRENT_THEME = 1;
    Common::CURRENT_ORIENTATION = 1;
    Common::IS_TIMER_ON = true;
    Common::IS_RANDOM_DEAL = true;
    Common::IS_SOUND_ON = true;
    Common::CURRENT_CARD_TYPE = 0;
    Common::MARGIN_MULTIPLIER = 0.3f;
    Common::CURRENT_GAME_ID = 0;
}
}  // namespace

void TableSceneTest::SetUp() {
    kit::SceneFixture::SetUp();
    // The files are switched before the sheets and the language are loaded by bare name, and
    // TearDown switches them back last.
    files_.use(dir);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    cache->removeSpriteFrames();
    for (const char* sheet : {"kestrow_cards_style0.plist", "misc.plist", "bg_green.plist", "bg_grey.plist",
                              "bg_red.plist", "bgs.plist", "arrows_buttons.plist"})
        cache->addSpriteFramesWithFile(sheet);
    resetCommon();
    LanguageManager::getInstance()->setLanguageFile("en");
    GameHandler::getInstance()->clearBoard();
    GameHandler::getInstance()->isGameRestarted = false;
    GameHandler::getInstance()->clearBookmarkedObject();
    engine::AudioEngine::getInstance()->reset();
    // A play screen offers the tutorial until the offer is answered: answered here,
    // so a table opens bare; the prompts' tests ask for the offer again.
    GameManager::getInstance()->setHasShownHowToPlayPopUpFirstTime(true);
    GameManager::getInstance()->setHasComeThroughDeepLinking(false);
}

void TableSceneTest::TearDown() {
    engine::AudioEngine::getInstance()->reset();
    kit::SceneFixture::TearDown();
    GameHandler::getInstance()->clearBoard();
    GameHandler::getInstance()->clearBookmarkedObject();
    resetCommon();
    files_.restore();
}

void TableSceneTest::makeTable() {
    const engine::Size size = director()->getWinSize();
    table = addNode(1);
    table->setContentSize(size);
    topBar = engine::LayerColor::create(engine::Color4B(3, 61, 50, 255), size.width, size.height * 0.05f);
    topBar->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Placed by its centre, the bar sits flush with the table's upper edge: at a height of 1200 it
    // is 60 high and centred at 1170.
    topBar->setPosition(size.width * 0.5f, size.height - topBar->getContentSize().height * 0.5f);
    table->addChild(topBar);
}

std::vector<std::string> TableSceneTest::takeSounds() {
    // The list is copied before the reset empties the log, so each call returns only the sounds
    // played since the last one.
    const std::vector<std::string> played = engine::AudioEngine::getInstance()->effectFiles();
    engine::AudioEngine::getInstance()->reset();
    return played;
}
