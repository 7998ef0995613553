#pragma once

#include <gtest/gtest.h>
#include <string>

#include "app/Common.h"
#include "app/UserDataHandler.h"
#include "engine/SpriteFrameCache.h"
#include "kit/ShellScreenFixture.h"
#include "records/AchievementUserDefaults.h"
#include "table/GameHandler.h"

namespace kit {

/// The shell fixture for tests that move between screens: no splash intro, no hint
/// coach mark, the card faces loaded so a deal has its cards, a fresh board owner;
/// and the stored game in progress the menus drop.
class ScreenFlowTest : public ShellScreenTest {
protected:
    using ShellScreenTest::ShellScreenTest;

    void SetUp() override {
        ShellScreenTest::SetUp();
        Common::IS_SPLASH = false;
        UserDataHandler::getInstance()->setIsShownEducateHint(true);
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("kestrow_cards_style0.plist");
        GameHandler::getInstance()->clearBoard();
    }

    /// The sprite sheets the result screen draws from, as the launch loads them.
    static void loadResultScreenSheets() {
        for (const char* sheet :
             {"bg_green.plist", "bgs.plist", "gameover.plist", "arrows_buttons.plist", "misc.plist"})
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    }

    /// A game in progress in the store, with its reports made and a streak running.
    static void storeGameInProgress() {
        UserDataHandler* stored = UserDataHandler::getInstance();
        stored->setGameInterMediateStage("stage");
        stored->setGameUndoData("moves");
        stored->setCurrGameMoves(12);
        stored->setHasUpdatedAttemptsForThisGameOnserver(true);
        stored->setHasUpdatedTotalPlayedGameOnserver(true);
        AchievementUserDefaults::setWinningStreakGameCount(4);
        AchievementUserDefaults::getInstance()->setInARowGameCount(3);
    }
    /// What dropping the game in progress leaves (the new play screen may store its own board).
    static void expectGameInProgressDropped() {
        UserDataHandler* stored = UserDataHandler::getInstance();
        EXPECT_EQ(stored->getGameUndoData(), "");
        EXPECT_EQ(stored->getCurrGameMoves(), 0);
        EXPECT_FALSE(stored->getHasUpdatedAttemptsForThisGameOnserver());
        EXPECT_FALSE(stored->getHasUpdatedTotalPlayedGameOnserver());
        EXPECT_EQ(AchievementUserDefaults::getWinningStreakGameCount(), 0);
        EXPECT_EQ(AchievementUserDefaults::getInstance()->getInARowGameCount(), 0);
    }
    /// Whether an analytics event of the category reached the Java side.
    bool analyticsSent(const std::string& category) const {
        if (java == nullptr)
            return false;
        for (const JavaCall& call : java->calls())
            if (call.method == "AnalyticsHelper.sendGoogleAnalyticsEvent" && call.args.size() > 1 &&
                call.args[1] == category)
                return true;
        return false;
    }
};

}  // namespace kit
