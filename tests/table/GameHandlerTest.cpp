/*
 * Checks that the table preferences read and written through GameHandler end up in the settings
 * store. The fixture supplies the store, and reload() between setting and reading makes the values
 * come from what was stored. Some keys are also read directly, which pins their names.
 */
#include "table/GameHandler.h"

#include <gtest/gtest.h>
#include <string>

#include "app/ShellTestFixtures.h"

namespace {

class GameHandlerPreferencesTest : public shelltest::StoredSettingsTest {
protected:
    GameHandler* handler = GameHandler::getInstance();
};

// Nothing is set beforehand, so each getter has to fall back on its own default.
TEST_F(GameHandlerPreferencesTest, FreshStoreGivesThePreferenceDefaults) {
    EXPECT_TRUE(handler->getSoundStatus());
    EXPECT_TRUE(handler->getWarningStatus());
    EXPECT_TRUE(handler->getGameTimerVal());
    EXPECT_TRUE(handler->getIsRandomDeal());
    EXPECT_FALSE(handler->getIsAutoOrientation());
    EXPECT_EQ(handler->getCurrentTheme(), 1);
    EXPECT_EQ(handler->getCurrentCardType(), 0);
}

TEST_F(GameHandlerPreferencesTest, SettersFlushUnderTheirKeys) {
    handler->setSoundStatus(false);
    handler->setWarningStatus(false);
    handler->setGameTimerVal(false);
    handler->setIsRandomDeal(false);
    handler->setCurrentTheme(3);
    handler->setCurrentCardType(2);
    handler->setGameOrientation(2);
    reload();
    EXPECT_FALSE(handler->getSoundStatus());
    EXPECT_FALSE(handler->getWarningStatus());
    EXPECT_FALSE(handler->getGameTimerVal());
    EXPECT_FALSE(handler->getIsRandomDeal());
    EXPECT_EQ(handler->getCurrentTheme(), 3);
    EXPECT_EQ(handler->getCurrentCardType(), 2);
    // The fallback passed here and below differs from the stored value, so a missing key fails the
    // check.
    EXPECT_EQ(store()->getIntegerForKey("current_orientation", 0), 2);
    EXPECT_FALSE(store()->getBoolForKey("sound_val", true));
    EXPECT_EQ(store()->getIntegerForKey("current_theme", 0), 3);
}

TEST_F(GameHandlerPreferencesTest, AutoOrientationIsReadFromItsKey) {
    // Written straight to the store, so the getter must look the value up there.
    store()->setBoolForKey("is_auto_orient", true);
    EXPECT_TRUE(handler->getIsAutoOrientation());
}

}  // namespace
