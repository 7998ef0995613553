// The records screens as the shell's code dispatch reaches them: their tags, which
// codes they act on, which they pass on, and the permission popup they open.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/ActionCode.h"
#include "app/LayerTag.h"
#include "help/GrantPermissionPopUp.h"
#include "kit/CodeRecorder.h"
#include "kit/ShellScreenFixture.h"
#include "records/BookmarkLayer.h"
#include "records/LeaderboardLayer.h"
#include "records/NewAchievementUnlockLayer.h"
#include "records/StatsScene.h"

namespace {

using RecordsScreensTest = kit::ShellScreenTest;

TEST_F(RecordsScreensTest, EachScreenCarriesItsTag) {
    const std::pair<CustomLayerColor*, int> screens[] = {
        {LeaderboardLayer::create(false, false), 5010},
        {StatsScene::create(), 5012},
        {NewAchievementUnlockLayer::create({"a"}, true), 5008},
        {BookmarkLayer::create(5000), 5005},
    };
    for (const auto& [screen, tag] : screens) {
        ASSERT_NE(screen, nullptr) << tag;
        EXPECT_EQ(screen->getTag(), tag);
    }
}

TEST_F(RecordsScreensTest, UnlockPopUpPassesCodesOnlyToItsLeaderboard) {
    NewAchievementUnlockLayer* unlock = NewAchievementUnlockLayer::create({"a"}, true);
    kit::CodeLog log;
    unlock->addChild(kit::CodeRecorder::create(5016, &log));
    unlock->callbackToCppWithActionAndResponse(6012, "one");
    EXPECT_TRUE(log.entries.empty());
    unlock->addChild(kit::CodeRecorder::create(5010, &log));
    unlock->callbackToCppWithActionAndResponse(6013, "two");
    EXPECT_EQ(log.entries, (std::vector<kit::CodeLog::Entry>{{5010, 6013, "two"}}));
}

TEST_F(RecordsScreensTest, LeaderboardIgnoresTheWholeListWhileTheFriendsAreShown) {
    LeaderboardLayer* board = LeaderboardLayer::create(true, true);
    board->callbackToCppWithActionAndResponse(ActionCode::kLeaderboardReply, "all");
    EXPECT_EQ(board->getLastAnswer(), "all");
    board->setFriendsListShown(true);
    board->callbackToCppWithActionAndResponse(ActionCode::kLeaderboardReply, "late");
    EXPECT_EQ(board->getLastAnswer(), "all");
    board->callbackToCppWithActionAndResponse(ActionCode::kFriendsLeaderboardReply, "friends");
    EXPECT_EQ(board->getLastAnswer(), "friends");
    EXPECT_EQ(board->getLastAnswerCode(), ActionCode::kFriendsLeaderboardReply);
    board->callbackToCppWithActionAndResponse(ActionCode::kCountryChosen, "");
    EXPECT_TRUE(board->isCountryMarked());
}

TEST_F(RecordsScreensTest, PermissionRefusalPausesTheSharingScreenUnderThePermissionPopUp) {
    for (CustomLayerColor* screen : std::vector<CustomLayerColor*>{LeaderboardLayer::create(false, false)}) {
        scene()->addChild(screen);
        screen->callbackToCppWithActionAndResponse(ActionCode::kWriteImagePermissionRefused, "");
        auto* popup = kit::findByType<GrantPermissionPopUp>(screen);
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(screen->isKeyBackEnabled());
        popup->clickOnNoBtn(nullptr);
        EXPECT_TRUE(screen->isKeyBackEnabled());
        EXPECT_EQ(kit::findByType<GrantPermissionPopUp>(screen), nullptr);
    }
}

}  // namespace
