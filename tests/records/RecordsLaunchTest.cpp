// The records at a launch as the phone runs it: the application object starts the
// splash screen, which builds and reads the lists, and the game-service calls reach
// the test Java side.
#include <gtest/gtest.h>
#include <string>

#include "app/GameApplication.h"
#include "app/LayerTag.h"
#include "app/SplashScene.h"
#include "app/UserDataHandler.h"
#include "kit/ShellScreenFixture.h"
#include "records/AchievementCatalogue.h"
#include "records/BookmarkList.h"
#include "table/GameHandler.h"

namespace {

GameHandler* handler() { return GameHandler::getInstance(); }

class RecordsLaunchTest : public kit::ShellScreenTest {
protected:
    void SetUp() override {
        ShellScreenTest::SetUp();
        if (IsSkipped())
            return;
        java->answerText("AppActivity.getSHA1Key", "digest");
        java->answerInt("AppActivity.unlockAchievement", 1);
        handler()->clearBookmarkedObject();
        handler()->achievementList.clear();
    }
    void TearDown() override {
        handler()->clearBookmarkedObject();
        handler()->achievementList.clear();
        ShellScreenTest::TearDown();
    }

    // Launches and runs the splash screen's first half second, when the lists are read.
    void launch() {
        ASSERT_NE(app(), nullptr);
        ASSERT_TRUE(app()->onLaunch());
        step(0);
        ASSERT_NE(dynamic_cast<SplashScene*>(findByTag(LayerTag::kSplash)), nullptr);
        advance(0.5);
    }
};

}  // namespace

TEST_F(RecordsLaunchTest, FirstLaunchBuildsTheAchievementListAndReadsItBack) {
    launch();
    EXPECT_TRUE(handler()->getHasSavedAchvmnt());
    ASSERT_EQ(21u, handler()->achievementList.records().size());
    EXPECT_EQ(achievements::gameServiceId(21), handler()->achievementList.records()[20]->identifier);
    EXPECT_FALSE(javaReceived("AppActivity.unlockAchievement"));
}

TEST_F(RecordsLaunchTest, LaterLaunchReadsBothListsAndRepeatsUnacceptedUnlocks) {
    UserDataHandler* stored = UserDataHandler::getInstance();
    handler()->setHasSavedAchvmnt(true);
    stored->setUserAchvmntList(achievements::gameServiceId(1) + ",0,0,100");
    stored->setBookMarkGameList("164,25 Dec 2026,0,1,0:31465,24 Dec 2026,1,0,1");
    launch();
    EXPECT_EQ("164,25 Dec 2026,0,1,0:31465,24 Dec 2026,1,0,1",
              writeBookMarkGameList(handler()->bookmarkList.records()));
    EXPECT_TRUE(handler()->isBookMarkGame(164));
    EXPECT_TRUE(javaReceived("AppActivity.unlockAchievement"));
    AchievementClass* first = handler()->achievementList.find(achievements::gameServiceId(1));
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(1, first->accepted);
}
