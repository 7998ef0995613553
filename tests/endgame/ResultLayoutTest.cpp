// The result screen reads cleanly after a win with a rank gain, in every language and
// both orientations: the leaderboard coach mark points at the leaderboard button and its
// text lies on no text of the screen.
#include <gtest/gtest.h>
#include <string>

#include "app/ActionCode.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "endgame/GameOverScene.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "help/EducateLayer.h"
#include "kit/LayoutBoxes.h"
#include "kit/ScreenFlowFixture.h"

namespace {

class ResultLayoutTest : public kit::ScreenFlowTest {
protected:
    ResultLayoutTest() : ScreenFlowTest(engine::Size(640, 1136), engine::Size(768, 1024)) {}

    void SetUp() override {
        ScreenFlowTest::SetUp();
        loadResultScreenSheets();
        // The review prompt done and the leaderboard seen: only the rank gain's coach mark shows.
        GameManager::getInstance()->setHasReviewDone(true);
        GameManager::getInstance()->setHasOpenLeaderboard(true);
        UserDataHandler::getInstance()->setUserId(7);
        // Signed in already: no sign-in offer stands over the coach mark.
        UserDataHandler::getInstance()->setHasAttemptedGoogleLogIn(true);
        GameManager::getInstance()->setHasGoogleLoginAttempted(true);
        if (java != nullptr) {
            java->answerBool("ConnectionDetector.isConnectingToInternet", true);
            java->answerBool("AppActivity.isAlreadyLoginToFaceBook", true);
        }
    }
    void TearDown() override {
        LanguageManager::getInstance()->setLanguageFile("en");
        kit::turnPhone(1);
        ScreenFlowTest::TearDown();
    }
};

TEST_F(ResultLayoutTest, TheLeaderboardCoachMarkPointsAtItsButtonAndCoversNoText) {
    for (const char* code : kit::kLanguageCodes) {
        LanguageManager::getInstance()->setLanguageFile(code);
        for (const int orientation : {1, 2}) {
            SCOPED_TRACE(std::string(code) + (orientation == 2 ? " landscape" : " portrait"));
            kit::turnPhone(orientation);
            UserDataHandler::getInstance()->setUserGlobalRank(123456);
            runScene(GameOverScene::scene(164, 123456, 6061, 1234, true, "", {}, false, false, false, false));
            auto* result = dynamic_cast<GameOverScene*>(findByTag(LayerTag::kGameOver));
            ASSERT_NE(result, nullptr);
            result->callbackToCppWithActionAndResponse(ActionCode::kGlobalRank, "100");
            ASSERT_TRUE(advanceUntil([&] { return kit::findByType<EducateLayer>(result) != nullptr; }, 8.0));
            step(1.0f / 60);
            auto* coach = kit::findByType<EducateLayer>(result);
            auto* text = kit::findByType<engine::Label>(coach);
            auto* arrow = kit::findByType<engine::Sprite>(coach);
            ASSERT_NE(text, nullptr);
            ASSERT_NE(arrow, nullptr);
            // The arrow's tip is its anchor point.
            const engine::Vec2 tip = arrow->getParent()->convertToWorldSpace(arrow->getPosition());
            const engine::Rect screen = kit::visibleArea();
            EXPECT_TRUE(screen.containsPoint(tip)) << "the arrow points off the screen at " << tip.x << "," << tip.y;
            engine::Rect button = kit::worldBox(result->getLeaderboardButton());
            // The point is raised a little above the button's centre.
            const engine::Rect near(button.getMinX(), button.getMinY(), button.size.width, button.size.height + 40);
            EXPECT_TRUE(near.containsPoint(tip))
                << "the arrow's tip " << tip.x << "," << tip.y << " is not on the button " << kit::boxText(button);
            const engine::Rect own = kit::textBox(text);
            EXPECT_TRUE(kit::inside(own, screen)) << kit::boxText(own) << " leaves the screen";
            // Where the text has to stand over the screen's own texts it stands on an opaque
            // panel of its own that hides them.
            const engine::LayerColor* backing = coach->getTextBacking();
            const bool hidden = backing != nullptr && backing->getDisplayedOpacity() >= 220 &&
                                kit::inside(own, kit::worldBox(backing), 0);
            for (engine::Label* other : kit::findAllByType<engine::Label>(result)) {
                if (other == text || other->getString().empty() || !kit::shownOnScreen(other) ||
                    other->getOpacity() == 0 || kit::findByType<EducateLayer>(result) == nullptr)
                    continue;
                EXPECT_TRUE(hidden || !kit::overlaps(own, kit::textBox(other)))
                    << "the coach mark's text " << kit::boxText(own) << " lies on \"" << other->getString() << "\" "
                    << kit::boxText(kit::textBox(other));
            }
            kit::drawIfAsked(std::string("result-coach-") + code + (orientation == 2 ? "-landscape" : "-portrait"),
                             code);
        }
    }
}

}  // namespace
