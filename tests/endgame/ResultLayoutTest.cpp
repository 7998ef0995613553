// The result screen reads cleanly after a win with a rank gain, in every language and
// both orientations: the leaderboard coach mark points at the leaderboard button and its
// text lies on no text of the screen. Up to the highest score a win can reach the score's
// figure and its best mark stay on the screen, and no best mark touches a figure.
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/ActionCode.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "endgame/GameOverScene.h"
#include "engine/CairoRenderer.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "help/EducateLayer.h"
#include "kit/LayoutBoxes.h"
#include "kit/ReadableScreenFixture.h"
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

/// With KESTROW_DRAW_DIR=/some/folder, draws the running scene there as NAME.png.
void drawIfAsked(const std::string& name) {
    const char* folder = std::getenv("KESTROW_DRAW_DIR");
    if (folder == nullptr)
        return;
    engine::CairoRenderer renderer;
    renderer.renderNode(engine::Director::getInstance()->getRunningScene(), engine::Color4F::BLACK);
    renderer.saveFrame(std::string(folder) + "/" + name + ".png");
}

TEST_F(ResultLayoutTest, TheHighestScoreAndItsMarkStayOnTheScreenAndNoMarkTouchesAFigure) {
    // The highest score a win can reach (won in the first clock second with every card's
    // foundation points and the fewest moves: 600,000 / 1 + 52 x 10 + (100 - 48) x 5), a
    // four-digit one and the lowest, each with
    // every best mark, beside four- and five-digit move counts.
    const struct { int score, moves; } wins[] = {{600780, 2076}, {2076, 2076}, {0, 12345}};
    constexpr float kRoom = 4.0f;  // the least room between a mark and a figure
    for (const char* code : kit::kLanguageCodes) {
        LanguageManager::getInstance()->setLanguageFile(code);
        for (const int orientation : {1, 2}) {
            kit::turnPhone(orientation);
            for (const auto& win : wins) {
                const std::string where = std::string(code) + (orientation == 2 ? "-landscape-" : "-portrait-") +
                                          std::to_string(win.score) + "-" + std::to_string(win.moves);
                SCOPED_TRACE(where);
                runScene(GameOverScene::scene(164, win.score, 1, win.moves, true, "", {}, true, true, true, false));
                auto* result = dynamic_cast<GameOverScene*>(findByTag(LayerTag::kGameOver));
                ASSERT_NE(result, nullptr);
                ASSERT_TRUE(advanceUntil([&] { return result->getHasShownBestIcons(); }, 8.0));
                advance(2.5);  // every mark stamped
                const engine::Rect screen = kit::visibleArea();
                engine::Label* score = result->getScoreFigure();
                ASSERT_NE(score, nullptr);
                char stored[16];
                std::snprintf(stored, sizeof stored, "%04d", win.score);
                EXPECT_EQ(score->getString(), stored);
                std::vector<engine::Label*> figures = {score};
                for (const int tag : {103, 104})
                    figures.push_back(dynamic_cast<engine::Label*>(result->getTopLayer()->getChildByTag(tag)));
                std::vector<engine::Sprite*> marks = {kit::findByType<engine::Sprite>(result->getScoreLayer())};
                for (const int tag : {101, 106})
                    marks.push_back(dynamic_cast<engine::Sprite*>(result->getTopLayer()->getChildByTag(tag)));
                for (engine::Label* figure : figures) {
                    ASSERT_NE(figure, nullptr);
                    EXPECT_TRUE(kit::inside(kit::textBox(figure), screen, 0))
                        << "\"" << figure->getString() << "\" " << kit::boxText(kit::textBox(figure))
                        << " leaves the screen";
                }
                for (engine::Sprite* mark : marks) {
                    ASSERT_NE(mark, nullptr);
                    ASSERT_TRUE(kit::shownOnScreen(mark));
                    const engine::Rect own = kit::worldBox(mark);
                    EXPECT_TRUE(kit::inside(own, screen, 0)) << "a mark " << kit::boxText(own) << " leaves the screen";
                    for (engine::Label* figure : figures) {
                        const engine::Rect text = kit::textBox(figure);
                        const engine::Rect widened(text.getMinX() - kRoom, text.getMinY(), text.size.width + 2 * kRoom,
                                                   text.size.height);
                        EXPECT_FALSE(kit::overlaps(own, widened, 0))
                            << "a mark " << kit::boxText(own) << " touches \"" << figure->getString() << "\" "
                            << kit::boxText(text);
                    }
                }
                for (std::size_t i = 0; i < figures.size(); ++i)
                    for (std::size_t j = i + 1; j < figures.size(); ++j)
                        EXPECT_FALSE(kit::overlaps(kit::textBox(figures[i]), kit::textBox(figures[j])))
                            << "\"" << figures[i]->getString() << "\" lies on \"" << figures[j]->getString() << "\"";
                drawIfAsked("result-score-" + where);
            }
        }
    }
}

TEST_F(ResultLayoutTest, ABestMarkStampingDownPassesUnderTheFiguresOfItsPanel) {
    // A mark comes down from eight times its size: for a moment it spans its neighbours on its
    // panel (the time's mark the moves' figure, the score's mark its own figure), which stay
    // readable over it. (The score's mark, on the panel drawn last, also spans the top of the
    // moves' row by its box in its first frame; its star's points stay above the row.)
    const struct { bool score, moves, time; } bests[] = {{true, false, true}, {true, true, true}, {false, false, true}};
    for (const int orientation : {1, 2}) {
        kit::turnPhone(orientation);
        for (const auto& best : bests) {
            SCOPED_TRACE(std::string(orientation == 2 ? "landscape" : "portrait") + (best.score ? " score" : "") +
                         (best.moves ? " moves" : "") + (best.time ? " time" : ""));
            runScene(GameOverScene::scene(164, 5230, 312, 97, false, "", {}, best.score, best.moves, best.time, false));
            auto* result = dynamic_cast<GameOverScene*>(findByTag(LayerTag::kGameOver));
            ASSERT_NE(result, nullptr);
            ASSERT_TRUE(advanceUntil([&] { return result->getHasShownBestIcons(); }, 8.0));
            std::vector<const engine::Label*> figures = {result->getScoreFigure()};
            for (const int tag : {103, 104})
                figures.push_back(dynamic_cast<engine::Label*>(result->getTopLayer()->getChildByTag(tag)));
            int crossings = 0;
            // Every frame until the last mark has landed.
            for (int frame = 0; frame < 90; ++frame) {
                step(1.0f / 60);
                std::vector<const engine::Sprite*> marks;
                for (const int tag : {101, 106})
                    marks.push_back(dynamic_cast<engine::Sprite*>(result->getTopLayer()->getChildByTag(tag)));
                marks.push_back(kit::findByType<engine::Sprite>(result->getScoreLayer()));
                for (const engine::Sprite* mark : marks) {
                    if (mark == nullptr || !kit::shownOnScreen(mark))
                        continue;
                    for (const engine::Label* figure : figures) {
                        ASSERT_NE(figure, nullptr);
                        if (mark->getParent() != figure->getParent() ||
                            !kit::overlaps(kit::worldBox(mark), kit::textBox(figure), 0))
                            continue;
                        ++crossings;
                        // Siblings draw in the order of their parent's (draw-sorted) children.
                        const auto& panel = figure->getParent()->getChildren();
                        EXPECT_LT(panel.getIndex(mark), panel.getIndex(figure))
                            << "a mark " << kit::boxText(kit::worldBox(mark)) << " is drawn over \""
                            << figure->getString() << "\" at frame " << frame;
                    }
                }
            }
            // The case is one where a stamp does cross a figure.
            EXPECT_GT(crossings, 0);
        }
    }
}

TEST_F(ResultLayoutTest, MovedOntoAnotherSceneTheResultShowsWhatItShowsInItsOwn) {
    // The layout checks read the result moved onto their own scene (kit::takeLayer): its show
    // (the caption and figures sliding in, the panels settling) runs on there as in its scene.
    auto open = [this](bool moved) {
        auto own = [] { return GameOverScene::scene(164, 5230, 312, 97, false, "", {}, true, false, true, false); };
        if (!moved) {
            runScene(own());
        } else {
            // The empty scene first: running it ends the frame, which frees a scene nobody holds.
            engine::Scene* into = runScene(engine::Scene::create());
            kit::takeLayer(own(), LayerTag::kGameOver, into);
            step(0.0f);  // as runScene steps the scene it runs
        }
        return dynamic_cast<GameOverScene*>(findByTag(LayerTag::kGameOver));
    };
    for (const int orientation : {1, 2}) {
        kit::turnPhone(orientation);
        std::vector<engine::Rect> boxes[2];
        for (const bool moved : {false, true}) {
            GameOverScene* result = open(moved);
            ASSERT_NE(result, nullptr);
            double now = 0;
            for (const double moment : {1.5, 4.0}) {
                advance(moment - now);
                now = moment;
                for (const engine::Node* part : {static_cast<const engine::Node*>(result->getScoreLabel()),
                                                 static_cast<const engine::Node*>(result->getScoreLayer()),
                                                 static_cast<const engine::Node*>(result->getTopLayer()),
                                                 static_cast<const engine::Node*>(result->getBottomLayer())}) {
                    ASSERT_NE(part, nullptr);
                    boxes[moved].push_back(kit::worldBox(part));
                }
            }
        }
        ASSERT_EQ(boxes[0].size(), boxes[1].size());
        for (std::size_t i = 0; i < boxes[0].size(); ++i) {
            SCOPED_TRACE(std::string(orientation == 2 ? "landscape" : "portrait") + " part " + std::to_string(i % 4) +
                         (i < 4 ? " at 1.5 s" : " at 4.0 s"));
            EXPECT_NEAR(boxes[1][i].getMinX(), boxes[0][i].getMinX(), 1.0f);
            EXPECT_NEAR(boxes[1][i].getMinY(), boxes[0][i].getMinY(), 1.0f);
        }
    }
}

}  // namespace
