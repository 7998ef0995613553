// The result screen as the play screen and the shell use it: its tag, the codes
// taken and passed on, the stored rank and the new deal.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/ActionCode.h"
#include "app/Common.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "endgame/GameOverScene.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "kit/CodeRecorder.h"
#include "kit/ScreenFlowFixture.h"
#include "records/AchievementUserDefaults.h"
#include "records/NewAchievementUnlockLayer.h"
#include "table/GameHandler.h"
#include "table/GamePlayScene.h"

namespace {

// Opens the result screen as the running scene and reads back what it reported to Java. The
// figures are fixed, so a test varies just the unlocked achievements.
class EndgameScreensTest : public kit::ScreenFlowTest {
protected:
    GameOverScene* openResult(const std::vector<std::string>& achievements = {}) {
        // The empty text is the solution, so no replay is offered. The three flags after the
        // achievements mark the score, the moves and the time as best; here score and time are set
        // and moves is not.
        runScene(GameOverScene::scene(164, 3728, 187, 120, true, "", achievements, true, false, true, false));
        // The cast yields null when no result screen is found, so tests that depend on the screen
        // assert the pointer first.
        return dynamic_cast<GameOverScene*>(findByTag(LayerTag::kGameOver));
    }
    // Filters the recorded Java calls by method name and keeps their order, so a test can compare
    // the whole list. Without a Java side the list is empty.
    std::vector<kit::JavaCall> analytics() const {
        std::vector<kit::JavaCall> sent;
        if (java != nullptr)
            for (const kit::JavaCall& call : java->calls())
                if (call.method == "AnalyticsHelper.sendGoogleAnalyticsEvent")
                    sent.push_back(call);
        return sent;
    }
};

TEST_F(EndgameScreensTest, ResultScreenShowsTheFiguresItIsGiven) {
    GameOverScene* result = openResult({"ach_a", "ach_b"});
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getFigures().score, 3728);
    for (const char* line : {"#164", "Score 3728", "Time 3:07", "Moves 120"})
        EXPECT_NE(findByText(line), nullptr) << line;
    // The best marks shown are the ones given: score and time, not moves.
    EXPECT_NE(findByText("* High Score"), nullptr);
    EXPECT_NE(findByText("* Least Time"), nullptr);
    EXPECT_EQ(findByText("* Least Moves"), nullptr);
    auto* unlock = dynamic_cast<NewAchievementUnlockLayer*>(result->getChildByTag(LayerTag::kNewAchievementUnlock));
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(unlock->getAchievementIds(), (std::vector<std::string>{"ach_a", "ach_b"}));
}

// The recorders are added in the order 5016, 5004, 5008, 5010, yet the codes must arrive at 5010,
// 5008, 5016. The order therefore comes from the screen and not from the order of its children.
TEST_F(EndgameScreensTest, ResultScreenPassesEveryCodeToItsPopUpsInOrder) {
    GameOverScene* result = openResult();
    kit::CodeLog log;
    for (int tag : {5016, 5004, 5008, 5010})
        result->addChild(kit::CodeRecorder::create(tag, &log));
    for (int code : {6003, 6017}) {
        // The log is shared by both rounds, so it is emptied to compare one code's deliveries at a
        // time.
        log.entries.clear();
        result->callbackToCppWithActionAndResponse(code, "t");
        // The recorder tagged 5004 is left out on purpose: a code passed to it would add an entry
        // and fail the comparison.
        const std::vector<kit::CodeLog::Entry> expected = {{5010, code, "t"}, {5008, code, "t"}, {5016, code, "t"}};
        EXPECT_EQ(log.entries, expected) << code;
    }
}

// The replies build on each other from rank 40: 25 is stored as an improvement, 30 is stored
// although it is worse, and the malformed ones leave 30 in place.
TEST_F(EndgameScreensTest, ResultScreenStoresTheGlobalRankAndKeepsItOnAMalformedOne) {
    GameOverScene* result = openResult();
    UserDataHandler* user = UserDataHandler::getInstance();
    user->setUserGlobalRank(40);
    const struct {
        const char* text;
        int stored;
        bool improved;
    } cases[] = {{"25", 25, true}, {"30", 30, false}, {"abc", 30, false}, {"", 30, false}, {"-5", 30, false}};
    for (const auto& step : cases) {
        result->callbackToCppWithActionAndResponse(ActionCode::kGlobalRank, step.text);
        EXPECT_EQ(user->getUserGlobalRank(), step.stored) << step.text;
        // The improvement flag is compared for the two valid replies alone; the malformed rows
        // check just the stored rank.
        if (std::string(step.text) == "25" || std::string(step.text) == "30") {
            EXPECT_EQ(result->isRankImproved(), step.improved) << step.text;
        }
    }
}

TEST_F(EndgameScreensTest, ResultScreenReportsTheLogInResultsAsItself) {
    if (java == nullptr)
        GTEST_SKIP() << "no Java VM";
    GameOverScene* result = openResult();
    // Opening the screen sends calls of its own, which would otherwise stand in front of the two
    // expected events.
    java->clearCalls();
    result->callbackToCppWithActionAndResponse(ActionCode::kFacebookLoginSucceeded, "{}");
    result->callbackToCppWithActionAndResponse(ActionCode::kFacebookLoginFailed, "denied");
    const std::vector<kit::JavaCall> expected = {
        {"AnalyticsHelper.sendGoogleAnalyticsEvent", {"1", "LOGIN SUCCESSFUL", "GameOverScene", ""}},
        {"AnalyticsHelper.sendGoogleAnalyticsEvent", {"1", "LOGIN UNSUCCESSFUL", "GameOverScene", "denied"}}};
    EXPECT_EQ(analytics(), expected);
}

TEST_F(EndgameScreensTest, ResultScreenNewDealIsRandomOrAsksForANumber) {
    // The deal choice is a static that outlives a test, so both halves set it before opening the
    // screen.
    Common::IS_RANDOM_DEAL = true;
    openResult()->loadGamePlay(nullptr);
    advanceFrames(2);
    auto* table = dynamic_cast<GamePlayScene*>(findByTag(LayerTag::kGamePlay));
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->isNumberedDeal());

    Common::IS_RANDOM_DEAL = false;
    GameOverScene* result = openResult();
    result->loadGamePlay(nullptr);
    // In this case the result screen stays the running one: the request for a number lies over it
    // and takes the back key from it.
    EXPECT_FALSE(result->isKeyBackEnabled());
    EXPECT_NE(kit::findByType<CustomLayerColor>(result), nullptr);
    EXPECT_EQ(findByTag(LayerTag::kGameOver), result);
}

}  // namespace
