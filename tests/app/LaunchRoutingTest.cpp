// The launch as the phone runs it: the application object starts the splash screen,
// the test Java side records what the library asks of it, and the answers go in
// through the real native entry points, called from Java.
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "app/Common.h"
#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/SplashScene.h"
#include "app/UserDataHandler.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "kit/ShellScreenFixture.h"
#include "menus/HomeScene.h"
#include "server/ServerInteraction.h"
#include "table/GameHandler.h"
#include "table/GamePlayScene.h"

namespace {

UserDataHandler* stored() { return UserDataHandler::getInstance(); }

// Drives a launch in stages. SetUp gives the Java side its answers, launchToInvitation runs the
// splash screen to the point where it waits for a routing call, and the test then makes that call
// with callFromJava and lets time pass. Stored values and Java answers that a test depends on are
// set before the launch, because the splash screen reads them on its way.
class LaunchTest : public kit::ShellScreenTest {
protected:
    void SetUp() override {
        ShellScreenTest::SetUp();
        // A skip in the base SetUp only leaves that function, so this one has to check for it
        // before it goes on.
        if (IsSkipped())
            return;
        java->answerBool("ConnectionDetector.isConnectingToInternet", true);
        java->answerText("AppActivity.getSHA1Key", "digest");
    }

    /// Launches and runs the splash screen's first half second, up to the invitation query.
    void launchToInvitation() {
        // A failed ASSERT leaves only this helper; the calling test runs on, so tests check for
        // themselves the screens they use.
        ASSERT_NE(app(), nullptr);
        ASSERT_TRUE(app()->onLaunch());
        step(0);
        ASSERT_NE(dynamic_cast<SplashScene*>(findByTag(LayerTag::kSplash)), nullptr);
        advance(0.5);
        ASSERT_TRUE(javaReceived("AppActivity.getInvitation"));
    }

    /// The running scene's play screen, or none.
    GamePlayScene* playScreen() { return dynamic_cast<GamePlayScene*>(findByTag(LayerTag::kGamePlay)); }
    HomeScene* homeScreen() { return dynamic_cast<HomeScene*>(findByTag(LayerTag::kHome)); }

    // Both ids are set to make the player count as registered. The type then decides which social
    // request a logged-in player's launch sends: "guest" asks for the basic user info, "player"
    // for the friends.
    void setRegistered(const std::string& userType) {
        stored()->setUserId(12);
        stored()->setUniqueId(77);
        stored()->setUserType(userType);
    }
};

TEST_F(LaunchTest, FirstInstallOpensDeal164AfterTheLogoAnimationAndClearsTheMark) {
    launchToInvitation();
    callFromJava("AppActivity.continueWithNormalGame");
    // The logo shrinks first; the splash screen stays for the animation.
    auto* splash = dynamic_cast<SplashScene*>(findByTag(LayerTag::kSplash));
    // The pointer is used only while the splash screen is still running, up to 0.3 s after the
    // routing call, and not after the switch to the play screen.
    ASSERT_NE(splash, nullptr);
    advance(0.3);
    ASSERT_NE(splash->getLogo(), nullptr);
    EXPECT_FLOAT_EQ(splash->getLogo()->getScale(), 0.0f);
    EXPECT_EQ(playScreen(), nullptr);
    // This brings the time since the routing call to 0.45 s, which the other tests pass in one go.
    // At 0.3 s the logo had shrunk to nothing but the play screen was not there yet.
    advance(0.15);
    ASSERT_NE(playScreen(), nullptr);
    EXPECT_EQ(playScreen()->getDealNumber(), 164);
    EXPECT_FALSE(playScreen()->isNumberedDeal());  // random deals are the default
    // The mark is held twice, in the stored data and in GameManager, and both copies must be
    // cleared.
    EXPECT_FALSE(stored()->getIsFirstInstall());
    EXPECT_FALSE(GameManager::getInstance()->getIsFirstInstall());
    // The play screen has its own portrait design size. The home screen uses 768 by 1024, so this
    // shows that the routing set the size for the screen it opened.
    EXPECT_EQ(director()->getDesignResolutionSize(), engine::Size(640, 1136));
}

TEST_F(LaunchTest, LaterLaunchWithoutAStoredGameGoesHomeAtOnce) {
    stored()->setIsFirstInstall(false);
    launchToInvitation();
    callFromJava("AppActivity.continueWithNormalGame");
    // No time passes here: going home does not wait for the logo animation that the first install
    // shows.
    step(0);
    ASSERT_NE(homeScreen(), nullptr);
    EXPECT_EQ(homeScreen()->getMoves(), 0);
    EXPECT_EQ(director()->getDesignResolutionSize(), engine::Size(768, 1024));
    // Not the first install: the game-service sign-in started at set-up.
    EXPECT_TRUE(javaReceived("AppActivity.signInGoogle"));
    EXPECT_TRUE(stored()->getHasAttemptedGoogleLogIn());
}

// A stored game that does not restore is kept aside at the launch that meets it:
// that launch starts the game's own deal afresh when its number can be read (else
// it goes home, as without a game), and the next launch shows what the first left.
TEST_F(LaunchTest, RejectedStoredGameIsKeptAsideAndTheNextLaunchShowsWhatTheFirstLeft) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("kestrow_cards_style0.plist");
    struct Case {
        const char* what;
        std::string board;
        std::string history;
        int deal;  // what the first launch opens; 0 for the home screen
    };
    // The number after "id:" is the deal. This part stays readable even when the board text behind
    // the bar is damaged, which is what lets the launch start deal 31465 afresh.
    const std::string unplayed31465 = "S:0,T:0,M:0,id:31465|";
    // The first text has no number to read, so its expected deal is 0 and the launch goes home.
    // The other two open 31465 and 2875, the numbers in their own texts.
    const Case cases[] = {
        {"damaged text", "T1:...", "", 0},
        {"readable deal, damaged board", unplayed31465 + "X1#|0#0#0#0|0#0#0#0", "", 31465},
        {"history of another game", "S:40,T:9,M:1,id:2875|C1#C2#C3#C4#C5#C6#C7#C8|0#0#0#0|0#0#0#0", "T:1:F:1:1", 2875},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one process and one set of stored values, so each starts from an empty
        // director and writes its own board and history.
        director()->reset();
        stored()->setIsFirstInstall(false);
        stored()->setGameInterMediateStage(c.board);
        stored()->setGameUndoData(c.history);
        launchToInvitation();
        callFromJava("AppActivity.continueWithNormalGame");
        advance(0.45);
        // The game leaves the active slot, and its board and history are kept unchanged in the
        // rejected one. If it stayed active, the next launch would meet the same rejected text
        // again.
        EXPECT_EQ(stored()->getGameInterMediateStage(), "");
        EXPECT_EQ(stored()->getRejectedGameInterMediateStage(), c.board);
        EXPECT_EQ(stored()->getRejectedGameUndoData(), c.history);
        if (c.deal == 0) {
            EXPECT_EQ(playScreen(), nullptr);
            EXPECT_NE(homeScreen(), nullptr);
        } else {
            ASSERT_NE(playScreen(), nullptr);
            EXPECT_EQ(playScreen()->getDealNumber(), c.deal);
            // The deal has the stored game's number but was dealt afresh, so it does not count as
            // a saved game.
            EXPECT_FALSE(playScreen()->isSavedGamePresent());
            // Leaving the table saves the game the first launch showed.
            playScreen()->saveGameStage();
        }
        // Empty when the first launch went home, otherwise the text of the fresh deal just saved.
        // The second launch is measured against it.
        const std::string left = stored()->getGameInterMediateStage();

        // Only the screens are reset; the stored values stay, which is how the second launch meets
        // what the first one left.
        director()->reset();
        launchToInvitation();
        callFromJava("AppActivity.continueWithNormalGame");
        advance(0.45);
        if (c.deal == 0) {
            EXPECT_EQ(playScreen(), nullptr) << "no new deal 1";
            EXPECT_NE(homeScreen(), nullptr);
        } else {
            ASSERT_NE(playScreen(), nullptr);
            EXPECT_TRUE(playScreen()->isSavedGamePresent());
            EXPECT_EQ(playScreen()->getDealNumber(), c.deal);
            // saveGamePlayStage returns the shown game as text in the form that saveGameStage
            // stored, so equal strings mean that the same board came back.
            EXPECT_EQ(playScreen()->saveGamePlayStage(), left);
        }
        EXPECT_EQ(stored()->getRejectedGameInterMediateStage(), c.board) << "the kept text stays for diagnosis";
    }
}

TEST_F(LaunchTest, StoredGameOpensThePlayScreenShowingIt) {
    // A game in progress on deal 31465, saved as leaving the table saves it.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("kestrow_cards_style0.plist");
    runScene(GamePlayScene::scene(31465, true));
    auto* earlier = playScreen();
    ASSERT_NE(earlier, nullptr);
    advance(1.0);
    earlier->saveGameStage();
    const std::string board = stored()->getGameInterMediateStage();
    // An empty text counts as no stored game and would send the launch below to the home screen,
    // so the test stops here if nothing was saved.
    ASSERT_FALSE(board.empty());
    director()->reset();

    stored()->setIsFirstInstall(false);
    launchToInvitation();
    callFromJava("AppActivity.continueWithNormalGame");
    advance(0.45);
    ASSERT_NE(playScreen(), nullptr);
    // Deal number 1 is asked for; the stored board wins over it.
    EXPECT_TRUE(playScreen()->isSavedGamePresent());
    EXPECT_EQ(playScreen()->saveGamePlayStage(), board);
}

TEST_F(LaunchTest, SharedDealOpensThatDealOnFirstInstallToo) {
    launchToInvitation();
    // The first-install mark is still set here, yet the shared number wins over deal 164. The mark
    // is cleared all the same.
    callFromJava("AppActivity.startSharedBookMarkedGame", {31465});
    advance(0.45);
    ASSERT_NE(playScreen(), nullptr);
    EXPECT_EQ(playScreen()->getDealNumber(), 31465);
    EXPECT_TRUE(GameManager::getInstance()->getHasComeThroughDeepLinking());
    EXPECT_FALSE(stored()->getIsFirstInstall());
}

TEST_F(LaunchTest, SharedNumberThatIsNoDealContinuesAsANormalLaunch) {
    // 1000001 is one above the highest number that the routing test below opens; 0 and -7 lie
    // under the range.
    for (int deal : {0, -7, 1000001}) {
        SCOPED_TRACE(deal);
        stored()->setIsFirstInstall(false);
        // GameManager outlives a reset of the director, so the flag is cleared by hand and the
        // check further down judges this launch alone.
        GameManager::getInstance()->setHasComeThroughDeepLinking(false);
        launchToInvitation();
        callFromJava("AppActivity.startSharedBookMarkedGame", {deal});
        advance(0.5);
        EXPECT_NE(homeScreen(), nullptr);
        EXPECT_EQ(playScreen(), nullptr);
        EXPECT_FALSE(GameManager::getInstance()->getHasComeThroughDeepLinking());
        director()->reset();
        // Without this, the getInvitation call recorded in one round would satisfy the check in
        // launchToInvitation in the next.
        java->clearCalls();
    }
}

TEST_F(LaunchTest, RoutingAfterTheSplashOpensThePlayScreenDirectly) {
    stored()->setIsFirstInstall(false);
    // This stored text cannot be restored; the shared deal must open by its number regardless.
    stored()->setGameInterMediateStage("T1:...");
    Common::CURRENT_ORIENTATION = 2;
    // An empty scene runs in place of the splash screen, so there is no logo to shrink and the
    // play screen is there after a step of no time.
    runScene(engine::Scene::create());
    callFromJava("AppActivity.startSharedBookMarkedGame", {1000000});
    step(0);
    ASSERT_NE(playScreen(), nullptr);
    EXPECT_EQ(playScreen()->getDealNumber(), 1000000);
    // Orientation 2 is landscape, which gives the play screen this wide design size.
    EXPECT_EQ(director()->getDesignResolutionSize(), engine::Size(1024, 768));
}

TEST_F(LaunchTest, LanguageAnswerSelectsTheTableBeforeTheReviewTexts) {
    launchToInvitation();
    EXPECT_TRUE(javaReceived("AppActivity.getCurrentSelectedLang"));
    callFromJava("AppActivity.setLanguageFile", {std::string("fr")});
    EXPECT_EQ(LanguageManager::getInstance()->languageName, "french");
    // Looked up at 0.5 s, before the answer here: English texts.
    EXPECT_FALSE(GameManager::getInstance()->getReviewMsg1().empty());
    // A text that is not found comes back as its own key, so any other value shows that a table
    // was already loaded.
    EXPECT_NE(GameManager::getInstance()->getReviewMsg1(), "review_msg_1");
}

// Each row lists the requests in the order they must go out. A registered player's list starts
// with updateFCMId, and update_last_played follows the config request as long as the account
// remains. Pending achievements add update_ach at the end.
TEST_F(LaunchTest, LaunchTrafficGoesOutInItsOrder) {
    struct Case {
        const char* name;
        bool registered;
        const char* userType;
        bool socialLogin;
        const char* pendingAchievements;
        std::vector<std::string> expected;
    } cases[] = {
        {"unregistered", false, "guest", false, "", {"register", "get_config_properties"}},
        {"guest, no social login, pending achievements",
         true,
         "guest",
         false,
         "ach_1,ach_17,",
         {"updateFCMId", "get_config_properties", "update_last_played", "update_ach"}},
        {"guest with a social login",
         true,
         "guest",
         true,
         "",
         {"updateFCMId", "getFBUserBasicInfo", "get_config_properties", "update_last_played"}},
        {"player with a social login",
         true,
         "player",
         true,
         "",
         {"updateFCMId", "getFaceBookFriends", "get_config_properties", "update_last_played"}},
        // The login is gone: the account is cleared and registered again, and with no id
        // left there is no last-played report.
        {"player without a social login",
         true,
         "player",
         false,
         "",
         {"updateFCMId", "register", "get_config_properties"}},
    };
    // These calls go to the Java side directly instead of through the server request method, so
    // they are picked out by name to be placed in the same ordered list.
    const std::set<std::string> watched = {"AppActivity.updateFCMId", "AppActivity.getFBUserBasicInfo",
                                           "AppActivity.getFaceBookFriends"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director()->reset();
        java->clearCalls();
        // The user data is cleared before the case sets its own values, since clearing afterwards
        // could wipe them. The unregistered case relies on this to start without the ids of an
        // earlier one.
        stored()->clearUserdata();
        ServerInteraction::getInstance()->forgetRequestsInFlight();
        stored()->setIsFirstInstall(false);
        if (c.registered)
            setRegistered(c.userType);
        stored()->setUserAchvmntListNotUpdatedOnServer(c.pendingAchievements);
        java->answerBool("AppActivity.isAlreadyLoginToFaceBook", c.socialLogin);
        launchToInvitation();
        std::vector<std::string> traffic;
        for (const kit::JavaCall& call : java->calls()) {
            // The request's name is the second of three arguments, and the count is checked before
            // it is read. A watched call is added by the part after its dot, so
            // "AppActivity.updateFCMId" becomes "updateFCMId".
            if (call.method == "RequestHandler.sendRequestToServer" && call.args.size() == 3)
                traffic.push_back(call.args[1]);
            else if (watched.count(call.method))
                traffic.push_back(call.method.substr(call.method.find('.') + 1));
        }
        // Comparing whole lists catches a wrong order, a missing request and an extra one alike.
        EXPECT_EQ(traffic, c.expected);
    }
}

TEST_F(LaunchTest, OnlyDownloadedCardStylesAreLoaded) {
    // Style 2 complete, style 3 with its description only.
    const std::string cards = std::string(KESTROW_RESOURCE_DIR) + "/server/cards/";
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The files are copied into the test's own directory, where the launch finds downloaded
    // styles. Style 1 gets no file at all.
    for (const char* name : {"kestrow_cards_style2.plist", "kestrow_cards_style2.webp", "kestrow_cards_style3.plist"})
        ASSERT_TRUE(files->writeDataToFile(files->getDataFromFile(cards + name), dir.file(name))) << name;
    ASSERT_TRUE(app()->onLaunch());
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // Style 0 was not copied and is still expected, so it does not depend on a download.
    EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded("kestrow_cards_style0.plist"));
    EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded("kestrow_cards_style1.plist"));
    EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded("kestrow_cards_style2.plist"));
    // A description without its picture does not count as downloaded.
    EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded("kestrow_cards_style3.plist"));
}

TEST_F(LaunchTest, SplashCopiesTheStoredSettingsAndTheJavaSidesOrientation) {
    GameHandler* handler = GameHandler::getInstance();
    handler->setSoundStatus(false);
    handler->setCurrentTheme(3);
    handler->setGameTimerVal(false);
    handler->setCurrentCardType(2);
    // This value is set to be overruled: the Java side answers 5, and that is what
    // CURRENT_ORIENTATION must hold after the launch.
    handler->setGameOrientation(2);
    java->answerInt("AppActivity.getGameModeValue", 5);
    // No time is stepped afterwards, so the settings have to be copied before onLaunch returns.
    ASSERT_TRUE(app()->onLaunch());
    EXPECT_FALSE(Common::IS_SOUND_ON);
    EXPECT_EQ(Common::CURRENT_THEME, 3);
    EXPECT_FALSE(Common::IS_TIMER_ON);
    EXPECT_EQ(Common::CURRENT_CARD_TYPE, 2);
    // A value that is neither 1 nor 2: a portrait launch, landscape layouts afterwards.
    EXPECT_EQ(Common::CURRENT_ORIENTATION, 5);
    EXPECT_EQ(director()->getDesignResolutionSize(), engine::Size(768, 1024));
    // Still set, because no routing call has come yet; opening the play screen is what clears it.
    EXPECT_TRUE(GameManager::getInstance()->getIsFirstInstall());
    // The achievement list is built and stored on the first launch.
    EXPECT_TRUE(handler->getHasSavedAchvmnt());
    EXPECT_FALSE(stored()->getUserAchvmntList().empty());
}

TEST_F(LaunchTest, StoredBookmarksAreReadBackHalfASecondIn) {
    GameHandler* handler = GameHandler::getInstance();
    handler->clearBookmarkedObject();
    ASSERT_TRUE(handler->bookMarkGame(4242));
    // Writes the bookmarks to the stored data. It has to come before the clear below, which
    // empties the list in memory.
    handler->bookMarkedGameToString();
    handler->clearBookmarkedObject();
    // Makes sure that the bookmark is gone from memory, so finding it after the launch proves that
    // it was read back from the stored text.
    ASSERT_FALSE(handler->isBookMarkGame(4242));
    stored()->setIsFirstInstall(false);
    launchToInvitation();
    EXPECT_TRUE(handler->isBookMarkGame(4242));
    // The handler is shared by all tests, so the bookmark is taken out again.
    handler->clearBookmarkedObject();
}

}  // namespace

namespace {

// Themes 1 to 3 each have a picture per orientation. A theme outside that range, here 7 in
// portrait and 0 in landscape, gets the picture of theme 1.
TEST_F(LaunchTest, SplashBackgroundFollowsThemeAndOrientation) {
    struct Case {
        int theme;
        int gameMode;
        const char* picture;
    } cases[] = {
        {1, 1, "home_bg_1.png"},        {2, 1, "home_bg_2.png"},          {3, 1, "home_bg_3.png"},
        {7, 1, "home_bg_1.png"},        {1, 2, "green_bg_landscape.png"}, {2, 2, "grey_bg_landscape.png"},
        {3, 2, "red_bg_landscape.png"}, {0, 2, "green_bg_landscape.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        director()->reset();
        GameHandler::getInstance()->setCurrentTheme(c.theme);
        // The answer must be in place before onLaunch, which asks for it while building the splash
        // screen: 1 gives portrait, 2 landscape.
        java->answerInt("AppActivity.getGameModeValue", c.gameMode);
        ASSERT_TRUE(app()->onLaunch());
        auto* splash = dynamic_cast<SplashScene*>(findByTag(LayerTag::kSplash));
        ASSERT_NE(splash, nullptr);
        ASSERT_NE(splash->getBackground(), nullptr);
        // The cache returns the same texture object for a picture already loaded, so comparing the
        // pointers tells which picture the background shows.
        EXPECT_EQ(splash->getBackground()->getTexture(), engine::TextureCache::getInstance()->addImage(c.picture));
        const engine::Size window = director()->getWinSize();
        EXPECT_EQ(splash->getBackground()->getPosition(), engine::Vec2(window.width / 2, window.height / 2));
        ASSERT_NE(splash->getLogo(), nullptr);
        // The logo's starting scale depends on the orientation as well, 0.8 in portrait and 0.85
        // in landscape.
        EXPECT_FLOAT_EQ(splash->getLogo()->getScale(), c.gameMode == 1 ? 0.8f : 0.85f);
    }
}

TEST_F(LaunchTest, TouchesOnTheSplashAreTakenAndDoNothing) {
    stored()->setIsFirstInstall(false);
    launchToInvitation();
    // Both inputs arrive while the splash screen waits for its routing call, and neither may close
    // it or open another screen.
    tap(engine::Vec2(100, 100));
    pressBack();
    advance(1.0);
    EXPECT_NE(findByTag(LayerTag::kSplash), nullptr);  // no time-out: it waits for the routing call
}

}  // namespace
