// The achievements screen on the virtual clock over the result screen: its pages and
// their order, the reveal of the first new one, the goals strip, arrows, closing, the
// leaderboard tab and the share of the current page.
#include "records/NewAchievementUnlockLayer.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/CustomMenuItemImage.h"
#include "app/GenericPopUpScreen.h"
#include "app/LanguageManager.h"
#include "endgame/GameOverScene.h"
#include "engine/AudioEngine.h"
#include "engine/ListView.h"
#include "engine/PageView.h"
#include "engine/Scale9Sprite.h"
#include "help/Notification.h"
#include "records/AchievementCatalogue.h"
#include "records/AchievementPages.h"
#include "records/LeaderboardLayer.h"
#include "records/ProfileImage.h"
#include "records/RecordsLook.h"
#include "records/RecordsScreenFixture.h"
#include "records/RecordsShare.h"
#include "table/GameHandler.h"

namespace {

// Turns a catalogue number into the service id that the screen and the achievement list work with.
std::string id(int n) { return achievements::gameServiceId(n); }

// Builds a real result screen for each test, because the achievements screen changes its parent:
// it gives the back key back on closing and puts the leaderboard there in its own place. Tests
// call unlock first and openFromResult after it, then drive the screen by advancing the virtual
// clock.
class AchievementsScreenTest : public recordstest::RecordsScreenTest {
protected:
    void SetUp() override {
        RecordsScreenTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked again
        // before a scene is built.
        if (IsSkipped())
            return;
        // The list lives in a singleton shared by the tests, so it is emptied and refilled to drop
        // unlocks left by an earlier one.
        GameHandler::getInstance()->achievementList.clear();
        GameHandler::getInstance()->achievementList.setAllAchvmnt();
        // The result screen, its own unlock popup taken away so each test opens its own.
        runScene(GameOverScene::scene(164, 3728, 187, 120, true, "", {}, true, false, true, false));
        result = kit::findByType<GameOverScene>(scene());
        ASSERT_NE(result, nullptr);
        // Gives the result screen time to open its own popup, which the loop then removes.
        advance(0.1);
        for (auto* popup : kit::findAllByType<NewAchievementUnlockLayer>(result))
            popup->removeFromParent();
        step(1.0f / 60);
        // Clears the recorded sounds so that a later look at effectFiles finds only what came
        // after this setup.
        engine::AudioEngine::getInstance()->reset();
    }
    void TearDown() override {
        GameHandler::getInstance()->achievementList.clear();
        RecordsScreenTest::TearDown();
    }

    // Call this before the screen is created: the pages are expected to be there as soon as it
    // opens.
    void unlock(std::initializer_list<int> numbers) {
        for (int n : numbers)
            GameHandler::getInstance()->achievementList.updateStatusOfAchvmnt(id(n).c_str(), 100, 1, 0);
    }

    // As the result screen opens it: back key off, tree paused, then the screen.
    NewAchievementUnlockLayer* openFromResult(const std::vector<std::string>& ids, bool slideIn = true) {
        // Starting with the back key off is what gives the later checks on isKeyBackEnabled their
        // meaning.
        result->setKeyBackEnable(false);
        // The pause comes before the new screen joins the tree, so the screen's own slide and
        // reveal are not stopped with it.
        CustomLayerColor::pauseAllSchedulerAndAction(result);
        NewAchievementUnlockLayer* screen = NewAchievementUnlockLayer::create(ids, slideIn);
        result->addChild(screen);
        // The pointer is good while the screen is on the tree. Once it may have closed, tests
        // search for it by type instead.
        return screen;
    }

    // Finds the title by its tag, 201, and gives an empty text when the page has none. The page
    // itself must exist.
    std::string titleOfPage(NewAchievementUnlockLayer* screen, int index) {
        engine::Node* title = screen->getPageView()->getPage(index)->getChildByTag(201);
        return title != nullptr ? title->getNodeText() : "";
    }

    // Recognises the ribbon by its translated text, so it depends on the language in use.
    bool hasRibbon(NewAchievementUnlockLayer* screen, int index) {
        return kit::findByText(screen->getPageView()->getPage(index), RecordsLook::text("jst_unlocked")) != nullptr;
    }

    // Belongs to the running scene; set anew in SetUp for each test.
    GameOverScene* result = nullptr;
};

// The new ids keep the order they were passed in, 8, 3, 1, and need not be unlocked in the list.
// The unlocked ones follow by number, leaving out those already shown: 1 is in both sets and gets
// one page, so 3 new and 4 unlocked make 6 pages.
TEST_F(AchievementsScreenTest, NewUnlocksComeFirstWithRibbonsAndTheOthersFollowInCatalogueOrder) {
    unlock({1, 2, 5, 17});
    NewAchievementUnlockLayer* screen = openFromResult({id(8), id(3), id(1)});
    EXPECT_EQ(screen->getTag(), 5008);
    // Stops the test on a wrong count, because the loop below asks for pages 0 to 5.
    ASSERT_EQ(screen->getPageView()->getPageCount(), 6);
    const std::vector<std::string> titles = {"Five Star!",    "Win-Win-Win",  "First Win!",
                                             "Two in a loop", "Shout it out", "Clever boots"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(titleOfPage(screen, i), titles[i]) << i;
        EXPECT_EQ(hasRibbon(screen, i), i < 3) << i;
    }
    // Counts the new achievements, not the 6 pages.
    EXPECT_NE(kit::findByText(screen, "3 achievements unlocked"), nullptr);
    // The title carries the picture name the share link ends in; the icon downloads from the server's folder.
    EXPECT_EQ(screen->getPageView()->getPage(0)->getChildByTag(201)->getName(), "five_star.png");
    auto* icon = dynamic_cast<ProfileImage*>(screen->getPageView()->getPage(0)->getChildByTag(200));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getMaskingImage(), "default_achievement_icon.png");
    EXPECT_EQ(AchievementPages::iconAddressOf(id(19)), RecordsShare::documentBase() + "ach_icons/i-am-possible.png");
}

// The header counts the new achievements in its language's own plural form: one, two to
// four and five or more differ in Russian, 0 and 1 take the same form in French, and
// Japanese puts its counter word after the number.
TEST_F(AchievementsScreenTest, TheCountInTheHeaderTakesItsLanguagesPluralForm) {
    struct Case {
        const char* language;
        int count;
        const char* header;
    } cases[] = {
        {"en", 1, "1 achievement unlocked"},  {"en", 4, "4 achievements unlocked"},
        {"de", 1, "1 Erfolg freigeschaltet"}, {"de", 2, "2 Erfolge freigeschaltet"},
        {"fr", 1, "1 succès débloqué"},       {"fr", 3, "3 succès débloqués"},
        {"ru", 1, "1 достижение получено"},   {"ru", 3, "3 достижения получены"},
        {"ru", 5, "5 достижений получено"},   {"ru", 21, "21 достижение получено"},
        {"ja", 4, "4件の実績を解除"},         {"pt", 1, "1 conquista desbloqueada"},
    };
    // The header is looked up directly after opening, with no time advanced, so it must be
    // complete on creation. The Russian 21 shows that the form follows the last digit there: it
    // matches 1 and not 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.count));
        LanguageManager::getInstance()->setLanguageFile(c.language);
        std::vector<std::string> ids;
        for (int n = 1; n <= c.count; ++n)
            ids.push_back(id(n));
        NewAchievementUnlockLayer* screen = openFromResult(ids);
        EXPECT_NE(kit::findByText(screen, c.header), nullptr);
        // Takes the screen away before the next language, so that one is open at a time.
        screen->removeFromParent();
    }
    // The language manager is shared, so English is put back for the tests that follow.
    LanguageManager::getInstance()->setLanguageFile("en");
}

// Follows the reveal in steps: the panel lands first, then the icon appears, and the rays fade in
// last. The checks at 0.55, 1.05 and 2.05 seconds each fall between two of these stages or after
// the last.
TEST_F(AchievementsScreenTest, TheFirstNewPageIsRevealedAfterThePanelSlidesIn) {
    NewAchievementUnlockLayer* screen = openFromResult({id(1), id(2)});
    engine::Node* page = screen->getPageView()->getPage(0);
    engine::Node* icon = page->getChildByTag(200);
    engine::Node* rays = page->getChildByTag(203);
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(rays, nullptr);
    EXPECT_FALSE(icon->isVisible());
    EXPECT_EQ(rays->getOpacity(), 0);
    EXPECT_GT(screen->getPanel()->getPositionY(), 1024.0f);
    advance(0.55);
    // The resting place is 1024 * 1.01, about 1034.2, with one unit allowed for rounding. The icon
    // must still be hidden at this point.
    EXPECT_NEAR(screen->getPanel()->getPositionY(), 1024 * 1.01f, 1.0f);
    EXPECT_FALSE(icon->isVisible());
    advance(0.5);
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(rays->getOpacity(), 0);
    advance(1.0);
    EXPECT_EQ(rays->getOpacity(), 255);
    // The sounds were cleared in SetUp, so a match here was played while this screen was open.
    const auto played = engine::AudioEngine::getInstance()->effectFiles();
    EXPECT_NE(std::find(played.begin(), played.end(), "achivement_leaderboard.mp3"), played.end());
    // The second new page shows its ribbon and rays from the start.
    EXPECT_EQ(screen->getPageView()->getPage(1)->getChildByTag(203)->getOpacity(), 255);
}

// With no new ids the first page is an ordinary unlocked one. Its icon is visible at once, even
// though the panel still slides in.
TEST_F(AchievementsScreenTest, WithoutNewIdsThereIsNoCountNoRibbonAndNoReveal) {
    unlock({4, 9});
    NewAchievementUnlockLayer* screen = openFromResult({});
    ASSERT_EQ(screen->getPageView()->getPageCount(), 2);
    EXPECT_FALSE(hasRibbon(screen, 0));
    // Looks for the wording that a count of 0 would have, to show that the header leaves the line
    // out altogether.
    EXPECT_EQ(kit::findByText(screen, LanguageManager::getInstance()->getCountText("ach_unlocked", 0)), nullptr);
    EXPECT_TRUE(screen->getPageView()->getPage(0)->getChildByTag(200)->isVisible());
    EXPECT_FALSE(screen->getPreviousArrow()->isVisible());
    EXPECT_TRUE(screen->getNextArrow()->isVisible());
    // Turning to the last page hides the next arrow and shows the previous one.
    screen->nextAchvmnt(nullptr);
    // Lets the page turn finish, since the index and the arrows are read after it.
    advance(1.0);
    EXPECT_EQ(screen->getPageView()->getCurrentPageIndex(), 1);
    EXPECT_FALSE(screen->getNextArrow()->isVisible());
    EXPECT_TRUE(screen->getPreviousArrow()->isVisible());
}

// An empty screen differs from one with a single page: with no pages the next arrow stays visible
// and pressing it must be harmless, while one page hides both arrows.
TEST_F(AchievementsScreenTest, ArrowsAtStartHideForOnePageAndTheNextStaysForNone) {
    NewAchievementUnlockLayer* none = openFromResult({}, false);
    EXPECT_EQ(none->getPageView()->getPageCount(), 0);
    EXPECT_FALSE(none->getPreviousArrow()->isVisible());
    EXPECT_TRUE(none->getNextArrow()->isVisible());
    none->nextAchvmnt(nullptr);
    advance(0.5);
    EXPECT_EQ(none->getPageView()->getPageCount(), 0);
    // Sharing with no page: an empty text and an empty link still go to the Java side.
    none->clickOnShare(nullptr);
    // Drops the calls made so far, so the list compared below holds just what the dialog's answer
    // sends.
    java->clearCalls();
    none->onPositiveButtonClicked(kit::findByType<GenericPopUpScreen>(none));
    EXPECT_EQ(callsOf("AppActivity.shareLinkAndImgUrlOnFacebook"),
              (std::vector<std::vector<std::string>>{{"Kestrow", "", "", "", "0"}}));
    // The first screen goes before the next unlock, and the second one is then built from the
    // changed list.
    none->removeFromParent();

    unlock({6});
    NewAchievementUnlockLayer* one = openFromResult({}, false);
    EXPECT_FALSE(one->getPreviousArrow()->isVisible());
    EXPECT_FALSE(one->getNextArrow()->isVisible());
}

// Both suggestions are drawn grey, and the strip does not react to touch. The test checks the
// number of rows and their look, not which achievements are picked.
TEST_F(AchievementsScreenTest, TheGoalsStripSuggestsTwoLockedAchievementsInGrey) {
    unlock({1, 2});
    NewAchievementUnlockLayer* screen = openFromResult({id(2)}, false);
    const auto& rows = screen->getGoalsList()->getItems();
    // The loop would pass without checking anything on an empty list, so the count is asserted
    // first.
    ASSERT_EQ(rows.size(), 2u);
    for (engine::Node* row : rows) {
        auto* icon = kit::findByType<ProfileImage>(row);
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(icon->getIsGreyScaleImg());
        EXPECT_EQ(icon->getMaskingImage(), "default_achievement_icon.png");
    }
    EXPECT_FALSE(screen->getGoalsList()->isTouchEnabled());
}

TEST_F(AchievementsScreenTest, TheBackKeyClosesOnceAfterTheSlideAndGivesTheResultScreenItsBackKey) {
    NewAchievementUnlockLayer* screen = openFromResult({id(1)});
    // Waits until the slide is over, which the reveal test shows has happened by 0.55 seconds.
    advance(0.6);
    pressBack();
    // The second press arrives while the screen is closing and must not start another close or
    // reach the result screen.
    pressBack();
    advance(0.1);
    // The screen is still there 0.1 seconds after the press because it closes over time; by 0.4
    // seconds it has gone.
    EXPECT_NE(kit::findByType<NewAchievementUnlockLayer>(scene()), nullptr);
    advance(0.3);
    EXPECT_EQ(kit::findByType<NewAchievementUnlockLayer>(scene()), nullptr);
    EXPECT_TRUE(result->isKeyBackEnabled());
    (void)screen;
}

TEST_F(AchievementsScreenTest, ATouchInsideThePanelStaysAndOneOutsideCloses) {
    // Opened without the slide, so the panel is in place and can be touched right away.
    openFromResult({id(1)}, false);
    tap(engine::Vec2(384, 600));
    advance(0.5);
    EXPECT_NE(kit::findByType<NewAchievementUnlockLayer>(scene()), nullptr);
    // This point lies below the panel. The second tap hits a screen that is already closing and
    // must change nothing.
    tap(engine::Vec2(384, 30));
    tap(engine::Vec2(384, 30));
    advance(0.5);
    EXPECT_EQ(kit::findByType<NewAchievementUnlockLayer>(scene()), nullptr);
    EXPECT_TRUE(result->isKeyBackEnabled());
}

// Offline the press only shows a notification and the screen stays. Online the leaderboard becomes
// a child of the result screen and this screen is removed.
TEST_F(AchievementsScreenTest, TheLeaderboardTabToastsOfflineAndOnlineTakesThisScreensPlace) {
    NewAchievementUnlockLayer* screen = openFromResult({id(1)}, false);
    setOnline(false);
    screen->clickOnLeaderBoard(nullptr);
    EXPECT_NE(kit::findByType<Notification>(screen), nullptr);
    EXPECT_EQ(kit::findByType<LeaderboardLayer>(result), nullptr);
    setOnline(true);
    screen->clickOnLeaderBoard(nullptr);
    // One frame is enough for the exchange, with no closing animation to wait for.
    step(1.0f / 60);
    EXPECT_EQ(kit::findByType<NewAchievementUnlockLayer>(scene()), nullptr);
    auto* board = kit::findByType<LeaderboardLayer>(result);
    ASSERT_NE(board, nullptr);
    EXPECT_NE(board->getAchievementButton(), nullptr);  // the popup style
    // Unlike a plain close, the exchange leaves the back key off, because another screen still
    // covers the result.
    EXPECT_FALSE(result->isKeyBackEnabled());
}

// The text puts the current page's title between two translated parts, and the link ends in the
// picture name kept on the title node. The dialog's positive button goes to Facebook, as the
// empty-screen test shows, and the negative one to the general share, which also sends an
// analytics event.
TEST_F(AchievementsScreenTest, SharingNamesTheCurrentPagesAchievementAndLinksItsPicture) {
    NewAchievementUnlockLayer* screen = openFromResult({id(3)}, false);
    const std::string message =
        RecordsLook::text("ach_share_msg_1") + " Win-Win-Win " + RecordsLook::text("ach_share_msg_2");
    const std::string link = RecordsShare::documentBase() + "win_win_win.png";
    EXPECT_EQ(screen->getSharingMsg(), message);
    EXPECT_EQ(screen->getSharingFbLink(), link);
    java->clearCalls();
    screen->clickOnShare(nullptr);
    screen->onNegativeButtonClicked(kit::findByType<GenericPopUpScreen>(screen));
    EXPECT_EQ(callsOf("AppActivity.shareGenericMsg"),
              (std::vector<std::vector<std::string>>{{"Try Kestrow: A solitaire card game", message, link, "0"}}));
    EXPECT_EQ(callsOf("AnalyticsHelper.sendGoogleAnalyticsEvent"),
              (std::vector<std::vector<std::string>>{{"0", "SHARE", "Generic", "Achievement Unlocked"}}));
    // The closing button of the dialog shares nothing.
    java->clearCalls();
    // Opens the dialog again after clearing the calls, so an empty list proves that the cross
    // button neither shared nor reported anything.
    screen->clickOnShare(nullptr);
    screen->onCrossButtonClicked(kit::findByType<GenericPopUpScreen>(screen));
    EXPECT_TRUE(callsOf("AppActivity.shareGenericMsg").empty());
    EXPECT_TRUE(callsOf("AnalyticsHelper.sendGoogleAnalyticsEvent").empty());
}

}  // namespace
