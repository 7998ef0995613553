/*
 * These tests drive the app from outside: the surface-size report, launch, the moves to background
 * and foreground, and calls from Java. They then cover GameManager's animations, picture address
 * and welcome box. Results are read back from the director, the node tree, the recorded Java calls
 * and Common's statics. Those statics and the singletons are shared state, so a test sets its
 * inputs before the call it checks. Where a scene may be replaced, step(0) runs before the scene
 * is looked at.
 */
#include "app/GameApplication.h"

#include <gtest/gtest.h>
#include <jni.h>

#include "app/Common.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "help/CrossPromotionalPopUp.h"
#include "kit/ShellScreenFixture.h"
#include "menus/HomeScene.h"
#include "table/GamePlayScene.h"

// Declared by hand to let a test call the JNI function directly. With C linkage the parameter
// types are not part of the symbol, so a signature that differs from the definition would still
// link and then misbehave.
extern "C" JNIEXPORT void JNICALL Java_com_velmora_engine_EngineRenderer_nativeOnSurfaceChanged(JNIEnv*, jclass, jint,
                                                                                                jint);

namespace {

class ApplicationTest : public kit::ShellScreenTest {
protected:
    /// The surface-size report, through the library's entry point.
    void reportSurface(int width, int height) {
        // Both JNI pointers are null, so these tests hold only as long as this path does not call
        // through the environment.
        Java_com_velmora_engine_EngineRenderer_nativeOnSurfaceChanged(nullptr, nullptr, width, height);
    }
    // Null when no node has the tag or when the node is of another type, so check it before use.
    GamePlayScene* playScreen() { return dynamic_cast<GamePlayScene*>(findByTag(LayerTag::kGamePlay)); }
};

// IS_ORIENTATION_CHANGED is not set here; the test counts on it being false at the start. Neither
// reported size may then replace the 768 x 1024 frame.
TEST_F(ApplicationTest, SurfaceReportWithoutAPendingRebuildChangesNothing) {
    runScene(engine::Scene::create());
    engine::Scene* before = director()->getRunningScene();
    reportSurface(1080, 1920);
    reportSurface(1920, 1080);
    step(0);
    EXPECT_EQ(director()->getFrameSize(), engine::Size(768, 1024));
    EXPECT_EQ(director()->getRunningScene(), before);
}

TEST_F(ApplicationTest, PendingRebuildIsCarriedOutOnce) {
    struct Case {
        const char* name;
        int tag;
        int orientation;
        // 0 stands for no pending deal: the first play case then shows deal 164, while 4321 is
        // taken over as it is.
        int newGameId;
        engine::Size design;
        int expectedScreen;  // tag of the rebuilt screen, 0 for none
        // Compared only for the play screen, so the 0 of the other cases is a filler.
        int expectedDeal;
    } cases[] = {
        {"play screen, portrait, no deal pending", 5000, 1, 0, {640, 1136}, 5000, 164},
        {"play screen, landscape, a new deal", 5000, 2, 4321, {1024, 768}, 5000, 4321},
        {"home screen, landscape", 5003, 2, 0, {1024, 768}, 5003, 0},
        {"home screen, portrait", 5003, 1, 0, {768, 1024}, 5003, 0},
        {"another tag", 5006, 1, 0, {768, 1024}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The frame size and scene of the previous case must not carry over. Starting from a 768 x
        // 1024 design makes the changes to 640 x 1136 and 1024 x 768 visible.
        director()->reset();
        director()->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::NO_BORDER);
        runScene(engine::Scene::create());
        // These four statics are the whole request for a rebuild and must be in place before the
        // report arrives.
        Common::CURRENT_LAYER_TAG = c.tag;
        Common::CURRENT_ORIENTATION = c.orientation;
        Common::NEW_GAME_ID = c.newGameId;
        Common::IS_ORIENTATION_CHANGED = true;
        reportSurface(900, 1600);
        step(0);
        EXPECT_EQ(director()->getFrameSize(), engine::Size(900, 1600));
        // The tag is cleared in every case, also when no screen belongs to it.
        EXPECT_EQ(Common::CURRENT_LAYER_TAG, 0);
        EXPECT_EQ(director()->getDesignResolutionSize(), c.design);
        // With tag 5006 nothing is rebuilt and the flag stays true; after a rebuild it is false.
        EXPECT_EQ(Common::IS_ORIENTATION_CHANGED, c.expectedScreen == 0);
        if (c.expectedScreen == 0) {
            EXPECT_EQ(director()->getRunningScene()->getChildrenCount(), 0u);
        } else {
            ASSERT_NE(findByTag(c.expectedScreen), nullptr);
        }
        if (c.expectedScreen == 5000) {
            EXPECT_EQ(playScreen()->getDealNumber(), c.expectedDeal);
            EXPECT_EQ(Common::NEW_GAME_ID, 0);
        }
        // Consumed: the next report does nothing.
        engine::Scene* rebuilt = director()->getRunningScene();
        // In the 5006 case the flag is still true at this point, yet 500 x 500 is ignored: the
        // flag alone, with the tag at 0, starts nothing.
        reportSurface(500, 500);
        step(0);
        EXPECT_EQ(director()->getFrameSize(), engine::Size(900, 1600));
        EXPECT_EQ(director()->getRunningScene(), rebuilt);
    }
}

TEST_F(ApplicationTest, BackgroundSavesThePlayScreenOnlyWhenItShows) {
    runScene(GamePlayScene::scene(77, true));
    GamePlayScene* play = playScreen();
    ASSERT_NE(play, nullptr);
    tap(engine::Vec2(5, 600));  // the first touch starts the clock
    ASSERT_TRUE(play->isScheduled(GamePlayScene::kClockTimer));
    app()->onEnterBackground();
    EXPECT_FALSE(director()->isAnimating());
    EXPECT_FALSE(play->isScheduled(GamePlayScene::kClockTimer));
    // The bar is part of the search text, so a stage saved for deal 770 would not pass for deal
    // 77.
    EXPECT_EQ(UserDataHandler::getInstance()->getGameInterMediateStage().find("id:77|") != std::string::npos, true);
    app()->onEnterForeground();
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_FALSE(play->isScheduled(GamePlayScene::kClockTimer));  // it waits for the next touch

    // From here on there is no play screen to save, and going to the background must still stop
    // the animation.
    director()->reset();
    app()->onEnterBackground();  // no running scene
    EXPECT_FALSE(director()->isAnimating());
    // Each return to the foreground starts the animation again; without it the next check for a
    // stopped director would pass by itself.
    app()->onEnterForeground();
    runScene(engine::Scene::create());
    app()->onEnterBackground();  // not the play screen
    EXPECT_FALSE(director()->isAnimating());
    app()->onEnterForeground();
}

TEST_F(ApplicationTest, LaunchTakesOnlyGameModeTwoForLandscape) {
    // Landscape comes first, so the portrait modes after it also show that nothing of it is kept.
    // 3 stands for a value above the known range of the check.
    for (int mode : {2, 1, 0, 3}) {
        SCOPED_TRACE(mode);
        director()->reset();
        // The answer must be set before onLaunch, which chooses the design size by it.
        java->answerInt("AppActivity.getGameModeValue", mode);
        ASSERT_TRUE(app()->onLaunch());
        EXPECT_EQ(director()->getDesignResolutionSize(), mode == 2 ? engine::Size(1024, 768) : engine::Size(768, 1024));
        EXPECT_EQ(director()->getResolutionPolicy(), engine::ResolutionPolicy::NO_BORDER);
        EXPECT_EQ(director()->getViewTitle(), "Kestrow");
        EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
        EXPECT_NE(findByTag(LayerTag::kSplash), nullptr);
    }
    // The front of the list comes from the first launch of the loop: the app_open event goes out
    // ahead of the other recorded Java calls.
    EXPECT_EQ(java->calls().front(), (kit::JavaCall{"AppActivity.sendFirebaseAnalytics", {"app_open", ""}}));
}

TEST_F(ApplicationTest, CrossPromotionKeepsTheTextAndAsksOnlyTheHomeScreen) {
    runScene(engine::Scene::create());
    // The flag asks for the pop-up, but the running scene is a plain one. The text has to be kept
    // all the same.
    callFromJava("AppActivity.showCrossPromotionalPopUp", {true, std::string("Try our other game")});
    EXPECT_EQ(GameManager::getInstance()->m_crossPromotionalMsg, "Try our other game");

    engine::Scene* scene = HomeScene::scene(0);
    runScene(scene);
    auto* home = dynamic_cast<HomeScene*>(scene->getChildByTag(LayerTag::kHome));
    ASSERT_NE(home, nullptr);
    // Counts by type among the direct children of the home screen. The lambda holds a bare
    // pointer, so the home screen must stay alive while it is used.
    const auto promotions = [home] {
        int count = 0;
        for (engine::Node* child : home->getChildren())
            count += dynamic_cast<CrossPromotionalPopUp*>(child) != nullptr ? 1 : 0;
        return count;
    };
    // With the flag false the new text replaces the old one and no pop-up appears, even on the
    // home screen.
    callFromJava("AppActivity.showCrossPromotionalPopUp", {false, std::string("Only the text")});
    EXPECT_EQ(promotions(), 0);
    EXPECT_EQ(GameManager::getInstance()->m_crossPromotionalMsg, "Only the text");
    callFromJava("AppActivity.showCrossPromotionalPopUp", {true, std::string("Now")});
    EXPECT_EQ(promotions(), 1);
    // While the pop-up is up, the home screen must not answer the back key itself.
    EXPECT_FALSE(home->isKeyBackEnabled());
}

using GameManagerAnimationTest = kit::ShellScreenTest;

TEST_F(GameManagerAnimationTest, WiggleStartsOnceAndWaitsLongerDuringTheSplash) {
    GameManager* manager = GameManager::getInstance();
    engine::Node* button = addNode();
    Common::IS_SPLASH = false;
    manager->applyRepeatForeverActionOnBtn(0.5f, 1.0f, button);
    // A repeated call must not stack a second action on the same node.
    manager->applyRepeatForeverActionOnBtn(0.5f, 1.0f, button);
    EXPECT_EQ(button->getNumberOfRunningActions(), 1u);
    advance(0.6);
    EXPECT_GT(button->getRotation(), 0.0f);

    Common::IS_SPLASH = true;
    engine::Node* early = addNode();
    manager->applyRepeatForeverActionOnBtn(0.5f, 1.0f, early);
    // The same 0.5 is passed as before, but during the splash the node is still at rest after 1.9
    // s and turning by 2.1 s, so the wait ends between the two.
    advance(1.9);
    EXPECT_FLOAT_EQ(early->getRotation(), 0.0f);
    advance(0.2);
    EXPECT_GT(early->getRotation(), 0.0f);
    // The repeating action carries tag 555; stopping it by that tag leaves nothing running.
    early->stopActionByTag(555);
    EXPECT_EQ(early->getNumberOfRunningActions(), 0u);
}

TEST_F(GameManagerAnimationTest, AnimationsReturnTheirWaitsAndEndAtTheirScales) {
    GameManager* manager = GameManager::getInstance();
    engine::Node* popup = addNode();
    // A start scale other than 1 shows that the animation returns to the node's own scale: 0.6 at
    // once, 0.8 again after 0.31 s.
    popup->setScale(0.8f);
    manager->scaleAnimation(popup, 0.2f, 0.6f);
    EXPECT_FLOAT_EQ(popup->getScale(), 0.6f);
    advance(0.31);
    EXPECT_FLOAT_EQ(popup->getScale(), 0.8f);

    engine::Node* bounce = addNode();
    bounce->setScale(0.5f);
    bounce->setVisible(false);
    // The returned wait of 0.9 is longer than the motion, which has reached the old scale by 0.51
    // s. The node is made visible and set to scale 0 within the call.
    EXPECT_FLOAT_EQ(manager->ScaleUpAndDownAnim(bounce), 0.9f);
    EXPECT_TRUE(bounce->isVisible());
    EXPECT_FLOAT_EQ(bounce->getScale(), 0.0f);
    advance(0.51);
    EXPECT_FLOAT_EQ(bounce->getScale(), 0.5f);

    engine::Node* closing = addNode();
    EXPECT_EQ(manager->scaleDownAnimation(closing), 1);
    advance(0.71);
    EXPECT_FLOAT_EQ(closing->getScale(), 0.0f);

    engine::Node* icon = addNode();
    icon->setVisible(false);
    manager->ScaleUpAndDownToOriginalScaleAnim(0.3f, 0.2f, 2.0f, 1.0f, icon);
    // At 0.25 s, short of the 0.3 passed first, the icon is still hidden; by 0.55 s it is shown at
    // scale 1.
    advance(0.25);
    EXPECT_FALSE(icon->isVisible());
    advance(0.3);
    EXPECT_TRUE(icon->isVisible());
    EXPECT_FLOAT_EQ(icon->getScale(), 1.0f);
}

TEST(GameManagerPicture, OnlyAnIdOfDigitsBecomesAnAddress) {
    GameManager* manager = GameManager::getInstance();
    EXPECT_EQ(manager->getFbImageUrlForId("10203"), "https://graph.facebook.com/10203/picture?type=normal");
    // One character that is not a digit is enough for an empty result, as is an empty id. The id
    // becomes part of the path, where a slash, a question mark or a percent escape would change
    // the address.
    for (const char* id : {"", "12/../me", "1?x=2", "abc", "12 3", "%31"})
        EXPECT_EQ(manager->getFbImageUrlForId(id), "") << id;
}

}  // namespace

namespace {

using WelcomeTest = kit::ShellScreenTest;

TEST_F(WelcomeTest, WelcomeAfterASocialLoginNamesThePlayerOrYou) {
    std::string message;
    std::string title;
    // The hook writes to two locals by reference, so it has to be taken out before they go out of
    // scope, as the last line does.
    engine::setMessageBoxHook([&](const std::string& m, const std::string& t) {
        message = m;
        title = t;
    });
    LanguageManager* texts = LanguageManager::getInstance();
    GameManager::getInstance()->showWelcomeMsgAfterFbLogIn();
    EXPECT_EQ(message, texts->getStringForKey("facebook_welcome") + "You");
    EXPECT_EQ(title, texts->getStringForKey("facebook_line1") + ".");
    UserDataHandler::getInstance()->setUserName("Ann");
    GameManager::getInstance()->showWelcomeMsgAfterFbLogIn();
    EXPECT_EQ(message, texts->getStringForKey("facebook_welcome") + "Ann");
    engine::setMessageBoxHook(nullptr);
}

}  // namespace
