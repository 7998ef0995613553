// The records screens as the shell's code dispatch reaches them: their tags and which
// codes they pass on.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/LayerTag.h"
#include "kit/CodeRecorder.h"
#include "kit/ShellScreenFixture.h"
#include "records/BookmarkLayer.h"
#include "records/LeaderboardLayer.h"
#include "records/NewAchievementUnlockLayer.h"
#include "records/StatsScene.h"

namespace {

using RecordsScreensTest = kit::ShellScreenTest;

// Each tag is already set when create returns, as no screen is added to a scene here. The expected
// numbers are written out, so a changed tag fails this test.
TEST_F(RecordsScreensTest, EachScreenCarriesItsTag) {
    const std::pair<CustomLayerColor*, int> screens[] = {
        {LeaderboardLayer::create(false, false), 5010},
        {StatsScene::create(), 5012},
        {NewAchievementUnlockLayer::create({"a"}, true), 5008},
        {BookmarkLayer::create(5000), 5005},
    };
    for (const auto& [screen, tag] : screens) {
        // A null screen ends the test before its tag is read; the message tells which one it was.
        ASSERT_NE(screen, nullptr) << tag;
        EXPECT_EQ(screen->getTag(), tag);
    }
}

// The recorder tagged 5016 stays attached for both calls. Code 6012 finds no child tagged 5010 and
// is dropped; 6013 then reaches the 5010 recorder alone, which leaves exactly one log entry.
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

}  // namespace
