/*
 * Checks the JSON payloads that GameManager builds from key and value pairs, and the developer
 * mode switch. The switch is followed through three places: the flag in memory, the stored flag
 * and the call recorded on the Java side.
 */
#include "app/GameManager.h"

#include <gtest/gtest.h>
#include <string>

#include "app/JsonHelper.h"
#include "app/ShellTestFixtures.h"
#include "app/UserDataHandler.h"

using engine::Value;
using engine::ValueMap;

namespace {

TEST(GameManager, JsonPayloadsHoldTextMembers) {
    EXPECT_EQ(GameManager::getJsonForValue("score", "4200"), R"({"score":"4200"})");
    // With several keys the text is parsed before it is compared, so the test does not depend on
    // the member order.
    EXPECT_EQ(JsonHelper::convertStringToValue(GameManager::getJsonForValue("content_type", "deal", "item_id", "164")),
              Value(ValueMap{{"content_type", Value("deal")}, {"item_id", Value("164")}}));
    EXPECT_EQ(JsonHelper::convertStringToValue(GameManager::getJsonForValue("a", "1", "b", "2", "c", "\xc3\xa9")),
              Value(ValueMap{{"a", Value("1")}, {"b", Value("2")}, {"c", Value("\xc3\xa9")}}));
}

TEST(GameManager, RepeatedJsonKeyKeepsTheLastValue) {
    // The later pair overwrites the earlier one, so the key appears once.
    EXPECT_EQ(GameManager::getJsonForValue("k", "first", "k", "second"), R"({"k":"second"})");
    EXPECT_EQ(JsonHelper::convertStringToValue(GameManager::getJsonForValue("k", "1", "j", "2", "k", "3")),
              Value(ValueMap{{"j", Value("2")}, {"k", Value("3")}}));
}

using DeveloperModeTest = shelltest::JavaBridgeTest;

TEST_F(DeveloperModeTest, AccessCodeSwitchesItOnForThisAndLaterRuns) {
    GameManager::getInstance()->setDeveloperMode(1);
    EXPECT_TRUE(GameManager::getInstance()->m_isDeveloperModeOn);
    // The stored flag is asked for only after the reload, so that it speaks for a later run.
    reload();
    EXPECT_TRUE(UserDataHandler::getInstance()->getDeveloperModeIsOn());
    EXPECT_EQ(java->calls(), (std::vector<kit::JavaCall>{{"AppActivity.setDeveloperModeStateToNative", {"1"}}}));
}

TEST_F(DeveloperModeTest, OtherReportsOnlyReachTheJavaSide) {
    // 2 and 3 are passed on as text, in this order; 0, 4 and -1 cause no call, and none of the
    // five switches the mode on.
    for (int code : {2, 3, 0, 4, -1})
        GameManager::getInstance()->setDeveloperMode(code);
    EXPECT_FALSE(GameManager::getInstance()->m_isDeveloperModeOn);
    EXPECT_FALSE(UserDataHandler::getInstance()->getDeveloperModeIsOn());
    EXPECT_EQ(java->calls(), (std::vector<kit::JavaCall>{{"AppActivity.setDeveloperModeStateToNative", {"2"}},
                                                         {"AppActivity.setDeveloperModeStateToNative", {"3"}}}));
}

}  // namespace
