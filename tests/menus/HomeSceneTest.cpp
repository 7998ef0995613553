// The home screen on the virtual clock: its set-up as the Java side and the game
// server see it, the intro and the play button's pulse, every button online and
// offline, the back key and a theme change.
#include "menus/HomeScene.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "help/GameExitPopUp.h"
#include "help/GooglePlusPopUp.h"
#include "help/Notification.h"
#include "kit/ScreenFlowFixture.h"
#include "menus/MenuTestHelpers.h"
#include "menus/NewGameStartLayer.h"
#include "menus/SideMenuLayer.h"
#include "records/LeaderboardLayer.h"
#include "records/StatsScene.h"
#include "table/GameHandler.h"
#include "table/GamePlayScene.h"

namespace {

// Drives a real home screen on a virtual clock and judges it by what it leaves behind: calls
// recorded on the Java side, popups found by tag, node positions, sounds and stored values. SetUp
// puts the shared singletons into a known state and scripts the Java answers; each test then
// changes what it needs before openHome, because the scene acts on those values while it opens.
// Tests clear the call record just before the step they examine, so that the indexes and the last
// call belong to that step. Time moves only through the fixture, which makes timings exact to a
// fraction of a second.
class HomeSceneTest : public kit::ScreenFlowTest {
protected:
    void SetUp() override {
        ScreenFlowTest::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the
        // lines below would go on to use a fixture that was never prepared.
        if (IsSkipped())
            return;
        app()->loadPlistFiles();
        GameManager* manager = GameManager::getInstance();
        // These singletons outlive a single test, so a flag left set by an earlier one would
        // silently switch off the sign-in reminder or the statistics request.
        manager->setHasGooglePlusDone(false);
        manager->setHasFetchedGameStatsOnceInASesion(false);
        manager->setHasFirstTimeOnHomeScreen(false);
        UserDataHandler* stored = UserDataHandler::getInstance();
        stored->setUserId(12);
        stored->setUniqueId(77);
        setOnline(true);
        // A fixed date makes the stored reminder text predictable: a prompt shown today is written
        // as "2026-12-26#1".
        java->answerText("AppActivity.getTodaysDate", "2026-12-26");
        engine::AudioEngine::getInstance()->reset();
    }
    void TearDown() override {
        // GoogleTest runs TearDown even when SetUp skipped, and java may then still be null.
        if (java != nullptr) {
            GameManager::getInstance()->setHasGooglePlusDone(false);
            GameManager::getInstance()->setHasFetchedGameStatsOnceInASesion(false);
        }
        ScreenFlowTest::TearDown();
    }
    void setOnline(bool online) { java->answerBool("ConnectionDetector.isConnectingToInternet", online); }

    // Gives null when no node carries the home tag or the node is of another class, which is why
    // many tests assert the result before using it.
    HomeScene* openHome(int moves = 0) {
        runScene(HomeScene::scene(moves));
        return dynamic_cast<HomeScene*>(findByTag(LayerTag::kHome));
    }
    /// Where in the Java side's calls the first one of the method (and first argument) came; -1 when none.
    int callIndex(const std::string& method, const std::string& firstArg = "") const {
        // An empty firstArg accepts the method with whatever arguments it had. Otherwise a call
        // without arguments is passed over before its first one is read.
        const std::vector<kit::JavaCall> calls = java->calls();
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i].method == method &&
                (firstArg.empty() || (!calls[i].args.empty() && calls[i].args[0] == firstArg)))
                return static_cast<int>(i);
        return -1;
    }
    // Finds a server request by its name, the second of three arguments. The index counts all Java
    // calls, as in callIndex, so results of the two can be compared to prove an order.
    int requestIndex(const std::string& callName) const {
        const std::vector<kit::JavaCall> calls = java->calls();
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i].method == "RequestHandler.sendRequestToServer" && calls[i].args.size() == 3 &&
                calls[i].args[1] == callName)
                return static_cast<int>(i);
        return -1;
    }
    // True as long as the action is attached to the button, even while the button stands still:
    // after the intro it is true at once, although the first wiggle comes at two seconds.
    static bool pulsing(const HomeScene* home) { return home->getPlayButton()->getActionByTag(555) != nullptr; }
};

TEST_F(HomeSceneTest, ALaterVisitReportsItselfFetchesStatisticsUploadsBookmarksThenChecksTheReminder) {
    GameHandler::getInstance()->bookmarkList.bookMarkGame(4242);
    // Six is the lowest count for which the rule tests see the reminder checked; with five it is
    // left alone.
    UserDataHandler::getInstance()->setTotalGamesPlayed(6);
    UserDataHandler::getInstance()->setCurrDateForGooglePlus("");
    java->answerInt("AppActivity.getBackDateDiff", 0);
    java->clearCalls();
    HomeScene* home = openHome(23);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->getMoves(), 23);
    const int screen = callIndex("AnalyticsHelper.sendGoogleAnalyticsScreenName", "HOME SCREEN");
    const int stats = requestIndex("fetch_game_stats");
    const int upload = requestIndex("update_bookmark_game");
    const int reminder = callIndex("AnalyticsHelper.sendGoogleAnalyticsEvent", "1");
    // Only the first index needs a lower bound. The strict chain below forces each later one above
    // it, so a call that never came, with index -1, fails there too.
    ASSERT_GE(screen, 0);
    EXPECT_LT(screen, stats);
    EXPECT_LT(stats, upload);
    EXPECT_LT(upload, reminder);
    EXPECT_EQ(requestIndex("get_bookmark_game"), -1);
    EXPECT_EQ(java->calls()[reminder].args, (std::vector<std::string>{"1", "G_PLUS", "Displayed", ""}));
    EXPECT_NE(dynamic_cast<GooglePlusPopUp*>(home->getChildByTag(LayerTag::kGooglePlus)), nullptr);
    // The home screen gives up the back key while the prompt is open, so that a press reaches the
    // prompt alone.
    EXPECT_FALSE(home->isKeyBackEnabled());
    // The text is the date, a separator and the count of showings. Having it written on opening is
    // what keeps a second visit on the same day quiet.
    EXPECT_EQ(UserDataHandler::getInstance()->getCurrDateForGooglePlus(), "2026-12-26#1");
    EXPECT_FALSE(Common::IS_SPLASH);
    EXPECT_EQ(home->getMoves(), 23);
}

TEST_F(HomeSceneTest, AVisitTheReminderSkipsClearsTheFirstVisitMarkOnceThenAsksForTheNotification) {
    UserDataHandler* stored = UserDataHandler::getInstance();
    stored->setTotalGamesPlayed(9);
    // Today's date with a count of one, together with a day difference of 0, is the "shown today"
    // case of the rule tests: checked, but not opened and not rewritten.
    stored->setCurrDateForGooglePlus("2026-12-26#1");
    java->answerInt("AppActivity.getBackDateDiff", 0);
    // The mark exists twice, in the running game and in the stored data, and the visit has to
    // clear both.
    GameManager::getInstance()->setHasFirstTimeOnHomeScreen(true);
    stored->setIsFirstTimeOnHomeScreen(true);
    java->clearCalls();
    HomeScene* home = openHome();
    EXPECT_EQ(home->getChildByTag(LayerTag::kGooglePlus), nullptr);
    EXPECT_FALSE(GameManager::getInstance()->getHasFirstTimeOnHomeScreen());
    EXPECT_FALSE(stored->getIsFirstTimeOnHomeScreen());
    // This visit spends itself on clearing the mark. The notification is asked for only by the
    // next one, which finds the mark already cleared.
    EXPECT_EQ(callIndex("AppActivity.showPopupNotification"), -1);
    EXPECT_EQ(stored->getCurrDateForGooglePlus(), "2026-12-26#1");

    java->clearCalls();
    openHome();
    EXPECT_GE(callIndex("AppActivity.showPopupNotification"), 0);

    // Signed in: neither the prompt nor the notification.
    GameManager::getInstance()->setHasGooglePlusDone(true);
    java->clearCalls();
    home = openHome();
    EXPECT_EQ(home->getChildByTag(LayerTag::kGooglePlus), nullptr);
    EXPECT_EQ(callIndex("AppActivity.showPopupNotification"), -1);
    // The sign-in state is tested before the date, so a signed-in player does not even cause the
    // Java side to be asked for it.
    EXPECT_EQ(callIndex("AppActivity.getTodaysDate"), -1);
}

TEST_F(HomeSceneTest, StatisticsAreAskedForUntilOneAnswerCameInThisRun) {
    // Stands in for an answer that has already arrived; SetUp cleared the flag, so a visit would
    // otherwise send the request.
    GameManager::getInstance()->setHasFetchedGameStatsOnceInASesion(true);
    java->clearCalls();
    openHome();
    EXPECT_EQ(requestIndex("fetch_game_stats"), -1);
}

TEST_F(HomeSceneTest, TheIntroVisitOnlyFetchesBookmarksOnAFirstInstall) {
    // The expected columns follow simple rules: statistics need a visit after the intro, fetching
    // bookmarks needs only a first install, and uploading them needs a later visit that is not a
    // first install.
    struct Case {
        bool splash;
        bool firstInstall;
        bool stats, fetch, upload;
    };
    const Case cases[] = {
        {true, false, false, false, false},
        {true, true, false, true, false},
        {false, true, true, true, false},
        {false, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.splash ? "intro" : "later") + (c.firstInstall ? ", first install" : ""));
        // Has to be set again on every pass, because opening the home screen clears it, as the
        // last check of the loop confirms.
        Common::IS_SPLASH = c.splash;
        GameManager::getInstance()->setIsFirstInstall(c.firstInstall);
        GameHandler::getInstance()->bookmarkList.bookMarkGame(4242);
        // Ten games clear the reminder's minimum, so whether the date is asked for depends on the
        // intro flag alone.
        UserDataHandler::getInstance()->setTotalGamesPlayed(10);
        java->clearCalls();
        openHome();
        EXPECT_EQ(requestIndex("fetch_game_stats") >= 0, c.stats);
        EXPECT_EQ(requestIndex("get_bookmark_game") >= 0, c.fetch);
        EXPECT_EQ(requestIndex("update_bookmark_game") >= 0, c.upload);
        // The reminder runs on every later visit: the date is asked for.
        EXPECT_EQ(callIndex("AppActivity.getTodaysDate") >= 0, !c.splash);
        EXPECT_FALSE(Common::IS_SPLASH);
    }
    // Neither SetUp nor TearDown here resets this flag, so it is put back by hand for the tests
    // that follow.
    GameManager::getInstance()->setIsFirstInstall(false);
}

TEST_F(HomeSceneTest, TheIntroSlidesTheButtonsInAndSettlesTheLogo) {
    Common::IS_SPLASH = true;
    HomeScene* home = openHome();
    ASSERT_NE(home, nullptr);
    const engine::Size size = home->getBackground()->getContentSize();
    const engine::Vec2 origin = director()->getVisibleOrigin();
    CustomMenuItemImage* play = home->getPlayButton();
    // The slide starts half the button's height below the visible area, measured from the visible
    // origin and not from zero.
    EXPECT_NEAR(play->getPositionY(), origin.y - 0.5f * play->getContentSize().height, 1);
    EXPECT_NEAR(home->getLogo()->getScale(), 0.8f, 0.01f);
    EXPECT_LT(home->getSideMenuButton()->getPositionX(), 0);
    // The button is still below the screen at 0.79 s and has to be in place by 1.69 s, so the wait
    // and the whole slide fit between these two checks.
    advance(0.79);
    EXPECT_LT(play->getPositionY(), 0);  // still waiting
    advance(0.9);
    // Resting places are fractions of the background's size, which holds in any orientation: on a
    // background 1000 high, play rests at 500, challenge at 350, statistics at 200 and the logo at
    // 780.
    EXPECT_NEAR(play->getPositionX(), 0.5f * size.width, 1);
    EXPECT_NEAR(play->getPositionY(), 0.5f * size.height, 1);
    EXPECT_NEAR(home->getChallengeButton()->getPositionY(), 0.35f * size.height, 1);
    EXPECT_NEAR(home->getLeaderboardButton()->getPositionX(), 0.28f * size.width, 1);
    EXPECT_NEAR(home->getStatsButton()->getPositionY(), 0.2f * size.height, 1);
    EXPECT_NEAR(home->getLogo()->getScale(), 0.6f, 0.01f);
    EXPECT_NEAR(home->getLogo()->getPositionY(), 0.78f * size.height, 1);
    EXPECT_GT(home->getSideMenuButton()->getPositionX(), origin.x);
}

TEST_F(HomeSceneTest, AfterTheIntroThePlayButtonFirstWigglesAtTwoSecondsThenEveryFivePointOneFive) {
    Common::IS_SPLASH = true;
    HomeScene* home = openHome();
    ASSERT_NE(home, nullptr);
    CustomMenuItemImage* play = home->getPlayButton();
    // The action is attached from the start with its waiting time inside it, unlike on a later
    // visit, where a timer adds it after two seconds.
    EXPECT_TRUE(pulsing(home));
    advance(1.95);
    EXPECT_FLOAT_EQ(play->getRotation(), 0);
    // The clock goes from 1.95 s to 2.07 s, across the first wiggle's start at 2.0 s.
    advance(0.12);
    EXPECT_GT(play->getRotation(), 1);
    advance(5.15 - 0.12 - 0.1);  // 2.0 + 5.15 - 0.1
    // The clock is at 7.00 s, short of the second wiggle due at 7.15 s (2.0 + 5.15). The next step
    // takes it to 7.20 s, where the button must be turning again.
    EXPECT_NEAR(play->getRotation(), 0, 0.01);
    advance(0.2);
    EXPECT_GT(play->getRotation(), 1);
}

TEST_F(HomeSceneTest, ALaterVisitPulsesFromTheTimerEveryThreePointOneFiveAndATouchStopsItForTwoSeconds) {
    HomeScene* home = openHome();
    ASSERT_NE(home, nullptr);
    CustomMenuItemImage* play = home->getPlayButton();
    advance(1.9);
    // At 1.9 s the timer has not fired yet, so no action is attached at all.
    EXPECT_FALSE(pulsing(home));
    advance(0.2);  // the 2 s tick
    EXPECT_TRUE(pulsing(home));
    EXPECT_GT(play->getRotation(), 1);
    advance(3.15 - 0.2);  // 5.05 s: still in the pause
    // One round, swing and pause together, lasts 3.15 s, so the swing that began at 2.0 s is
    // followed by one at 5.15 s. The checks sit at 5.05 s and 5.25 s, on either side of it.
    EXPECT_NEAR(play->getRotation(), 0, 0.01);
    advance(0.2);  // the next swing began at about 5.15 s
    EXPECT_GT(play->getRotation(), 1);

    // A touch no button takes: the button snaps straight and stays still for 2 s.
    tap(engine::Vec2(director()->getVisibleOrigin().x + 20, 20));
    EXPECT_FALSE(pulsing(home));
    EXPECT_FLOAT_EQ(play->getRotation(), 0);
    advance(1.0);
    tap(engine::Vec2(director()->getVisibleOrigin().x + 20, 20));  // postpones it again
    advance(1.9);
    // Counted from the first touch 2.9 s have passed, so the pulse would be back if the second
    // touch had not restarted the wait. Counted from the second touch it is 1.9 s, just short of
    // the two seconds.
    EXPECT_FALSE(pulsing(home));
    advance(0.2);
    EXPECT_TRUE(pulsing(home));
}

TEST_F(HomeSceneTest, PlayOpensTheTableOrTheNumberEntryWithTheHomeScreenPaused) {
    // With random deals off and no game to resume, play leads to the number entry; the second half
    // of the test turns them on and expects a table.
    Common::IS_RANDOM_DEAL = false;
    UserDataHandler::getInstance()->setGameInterMediateStage("");
    HomeScene* home = openHome();
    // Goes past the two-second tick, so the pulse is running when play is pressed and there is
    // something for the pause to hold.
    advance(2.1);
    java->clearCalls();
    home->loadGamePlay(nullptr);
    auto* dialog = dynamic_cast<NewGameStartLayer*>(kit::findByType<NewGameStartLayer>(home));
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(home->isKeyBackEnabled());
    EXPECT_TRUE(home->isPaused());
    // Checked apart from the screen because the pulse is an action on the button itself, which has
    // to be paused as well.
    EXPECT_TRUE(home->getPlayButton()->isPaused());
    EXPECT_GE(callIndex("AppActivity.sendFirebaseAnalytics", "select_content"), 0);
    // Reading the last call also fixes the order: the game mode event must come after the other
    // reports of this press.
    EXPECT_EQ(java->calls().back().args, (std::vector<std::string>{"1", "GAME MODE", "Classic", ""}));

    Common::IS_RANDOM_DEAL = true;
    // Uses a new home screen, since the one above is left paused under its dialog.
    openHome()->loadGamePlay(nullptr);
    advanceFrames(2);
    auto* table = dynamic_cast<GamePlayScene*>(findByTag(LayerTag::kGamePlay));
    ASSERT_NE(table, nullptr);
    // The deal is drawn at random, so the test can only hold it to its range, both ends included.
    EXPECT_GE(table->getDealNumber(), 1);
    EXPECT_LE(table->getDealNumber(), 1000000);
}

TEST_F(HomeSceneTest, EveryButtonOnlineAndOffline) {
    struct Case {
        const char* what;
        bool online;
        // A pointer to the getter lets the table name a button before any home screen exists; the
        // loop applies it to the screen opened for that row.
        CustomMenuItemImage* (HomeScene::*button)() const;
        int childTag;            // the popup it opens over the home screen, 0 none
        const char* javaMethod;  // the Java call it makes, "" none
        bool toast;              // "no_internet"
        const char* sound;
    };
    const Case cases[] = {
        {"leaderboard", true, &HomeScene::getLeaderboardButton, LayerTag::kLeaderboard, "", false, "button_click.mp3"},
        {"leaderboard offline", false, &HomeScene::getLeaderboardButton, 0, "", true, "button_click.mp3"},
        {"achievements", true, &HomeScene::getAchievementsButton, 0, "AppActivity.showAchievements", false,
         "button_click.mp3"},
        {"achievements offline", false, &HomeScene::getAchievementsButton, 0, "", true, "button_click.mp3"},
        {"statistics", true, &HomeScene::getStatsButton, LayerTag::kStats, "AnalyticsHelper.sendGoogleAnalyticsEvent",
         false, "button_click.mp3"},
        {"statistics offline", false, &HomeScene::getStatsButton, LayerTag::kStats, "", false, "button_click.mp3"},
        {"challenge", true, &HomeScene::getChallengeButton, LayerTag::kGooglePlus,
         "AnalyticsHelper.sendGoogleAnalyticsEvent", false, "button_click.mp3"},
        {"challenge offline", false, &HomeScene::getChallengeButton, LayerTag::kGooglePlus, "", false,
         "button_click.mp3"},
        {"side menu", true, &HomeScene::getSideMenuButton, LayerTag::kSideMenu, "", false, "Generic_Tap_Sound.aac"},
        {"side menu offline", false, &HomeScene::getSideMenuButton, LayerTag::kSideMenu, "", false,
         "side_menu_open.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setOnline(c.online);
        // Every row gets a new screen, so a popup opened or a button disabled by the previous row
        // cannot affect the result.
        HomeScene* home = openHome();
        ASSERT_NE(home, nullptr);
        advance(0.1);
        java->clearCalls();
        // Cleared after the screen has opened, so that only the sound of the tap can satisfy the
        // check at the end.
        engine::AudioEngine::getInstance()->reset();
        CustomMenuItemImage* button = (home->*c.button)();
        ASSERT_NE(button, nullptr);
        // A real touch on the button, not a direct call of its handler, so the link from button to
        // handler is tested too.
        tapOn(button);
        advanceFrames(1);
        if (c.childTag != 0) {
            EXPECT_NE(home->getChildByTag(c.childTag), nullptr);
            EXPECT_FALSE(home->isKeyBackEnabled());
        } else {
            // The leaderboard is the popup an offline tap must hold back, and the back key still
            // being enabled shows that nothing else took it over.
            EXPECT_EQ(home->getChildByTag(LayerTag::kLeaderboard), nullptr);
            EXPECT_TRUE(home->isKeyBackEnabled());
        }
        // Unlike play, none of these buttons pauses the home screen beneath what it opens.
        EXPECT_FALSE(home->isPaused());
        if (std::string(c.javaMethod).size() > 0) {
            EXPECT_GE(callIndex(c.javaMethod), 0);
        }
        // Compares the whole row name, so "achievements offline" does not match and that row must
        // make no such call.
        EXPECT_EQ(callIndex("AppActivity.showAchievements") >= 0, std::string(c.what) == "achievements");
        EXPECT_EQ(menutest::toastsSaying(home, "no_internet"), c.toast ? 1 : 0);
        EXPECT_TRUE(menutest::effectPlayed(c.sound)) << c.sound;
    }
}

TEST_F(HomeSceneTest, StatisticsReportTheVisitAndTheChallengeShowsItsPrompt) {
    HomeScene* home = openHome();
    java->clearCalls();
    home->clickOnStats(nullptr);
    EXPECT_NE(callIndex("AnalyticsHelper.sendGoogleAnalyticsEvent", "-1"), -1);
    EXPECT_EQ(java->calls()[callIndex("AnalyticsHelper.sendGoogleAnalyticsEvent", "-1")].args,
              (std::vector<std::string>{"-1", "VISIT STATS", "HOME SCREEN", ""}));
    // The button is disabled by its own press, which keeps a quick second tap from opening the
    // statistics twice; it is usable again within 0.6 s.
    EXPECT_FALSE(home->getStatsButton()->isEnabled());
    advance(0.6);
    EXPECT_TRUE(home->getStatsButton()->isEnabled());

    java->clearCalls();
    home->loadChallengeView(nullptr);
    auto* prompt = dynamic_cast<GooglePlusPopUp*>(home->getChildByTag(LayerTag::kGooglePlus));
    ASSERT_NE(prompt, nullptr);
    // The reminder opens the same popup class under the same tag, so this flag is what tells the
    // challenge's prompt from it.
    EXPECT_TRUE(prompt->isChallenge());
    EXPECT_EQ(java->calls().back().args, (std::vector<std::string>{"1", "GAME MODE", "Challenge", ""}));
}

TEST_F(HomeSceneTest, LeaderboardAndAchievementsGuardEachOtherForHalfASecond) {
    // Both orders are run because each handler has to block the other; one order alone would prove
    // only half of that.
    for (bool achievementsFirst : {true, false}) {
        SCOPED_TRACE(achievementsFirst ? "achievements, then leaderboard" : "leaderboard, then achievements");
        HomeScene* home = openHome();
        java->clearCalls();
        if (achievementsFirst) {
            home->clickOnAchievement(nullptr);
            home->clickOnLeaderBoard(nullptr);
            // The handler was called directly, so a button that merely ignores touches would not
            // be enough: the handler itself must do nothing during the guard time.
            EXPECT_EQ(home->getChildByTag(LayerTag::kLeaderboard), nullptr);
            advance(0.6);
            // The same call succeeds after 0.6 s, which shows that the refusal above came from the
            // guard and that it ends by itself.
            home->clickOnLeaderBoard(nullptr);
            EXPECT_NE(home->getChildByTag(LayerTag::kLeaderboard), nullptr);
        } else {
            home->clickOnLeaderBoard(nullptr);
            home->clickOnAchievement(nullptr);
            EXPECT_EQ(callIndex("AppActivity.showAchievements"), -1);
            advance(0.6);
            home->clickOnAchievement(nullptr);
            EXPECT_GE(callIndex("AppActivity.showAchievements"), 0);
        }
    }
    // Offline neither is disabled, so a second tap shows a second toast at once.
    setOnline(false);
    HomeScene* home = openHome();
    home->clickOnAchievement(nullptr);
    home->clickOnAchievement(nullptr);
    EXPECT_EQ(menutest::toastsSaying(home, "no_internet"), 2);
}

TEST_F(HomeSceneTest, TheBackKeyOpensTheExitConfirmationWithoutPausingTheHomeScreen) {
    HomeScene* home = openHome();
    advance(0.1);
    engine::AudioEngine::getInstance()->reset();
    pressBack();
    auto* exit = dynamic_cast<GameExitPopUp*>(home->getChildByTag(LayerTag::kGameExit));
    ASSERT_NE(exit, nullptr);
    // Places the popup above children of the home screen left at the default order of 0.
    EXPECT_EQ(exit->getLocalZOrder(), 1);
    EXPECT_FALSE(home->isKeyBackEnabled());
    EXPECT_FALSE(home->isPaused());
    EXPECT_TRUE(menutest::effectPlayed("Generic_Tap_Sound.aac"));
    // The home screen's key handling is off by now, so this press cannot open a second
    // confirmation.
    pressBack();  // the popup's own back key closes it
    advanceFrames(1);
    EXPECT_EQ(home->getChildByTag(LayerTag::kGameExit), nullptr);
    // Closing the popup must hand the key back; otherwise the home screen would stay deaf to it
    // from then on.
    EXPECT_TRUE(home->isKeyBackEnabled());
}

TEST_F(HomeSceneTest, ATrueThemeChangeRecoloursTheSmallButtonsAndTheBackgroundOnly) {
    // Set before the screen is built, so that the step to theme 3 below is a real change.
    Common::CURRENT_THEME = 1;
    HomeScene* home = openHome();
    ASSERT_NE(home, nullptr);
    // Kept as a pointer so that the last check can compare identity: a rebuilt image would fail
    // even if it looked the same.
    engine::Node* playLook = home->getPlayButton()->getNormalImage();
    Common::CURRENT_THEME = 3;
    home->changeIconOnThemeChange();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    EXPECT_TRUE(home->getBackground()->isFrameDisplayed(frames->getSpriteFrameByName("home_bg_3.png")));
    for (CustomMenuItemImage* button :
         {home->getLeaderboardButton(), home->getAchievementsButton(), home->getStatsButton()}) {
        auto* look = dynamic_cast<engine::Sprite*>(button->getNormalImage());
        ASSERT_NE(look, nullptr);
        engine::Sprite* red = engine::Sprite::create("button_type_red.png");
        ASSERT_NE(red, nullptr);
        // Images packed into one sheet share a texture, so the rectangle is compared as well to
        // prove that it is the same picture.
        EXPECT_EQ(look->getTexture(), red->getTexture());
        EXPECT_TRUE(look->getSpriteFrame()->getRect().equals(red->getSpriteFrame()->getRect()));
    }
    engine::Sprite* redIcon = engine::Sprite::create("home_leaderboard_icon_red.png");
    EXPECT_EQ(home->getLeaderboardButton()->getIcon()->getTexture(), redIcon->getTexture());
    EXPECT_EQ(home->getPlayButton()->getNormalImage(), playLook);
}

}  // namespace
