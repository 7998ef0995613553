// The side menu in both orientations on the virtual clock: the slide in and out and
// the three ways to close it, taps told from scrolls through the dispatcher, every
// row's action (what opened over the menu, what the Java side was asked), the share
// dialog, the suggestion box, the user row and the action codes.
#include "menus/SideMenuLayer.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/GenericPopUpScreen.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "engine/AudioEngine.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/WebView.h"
#include "help/FAQLayer.h"
#include "help/Notification.h"
#include "kit/CodeRecorder.h"
#include "kit/ShellScreenFixture.h"
#include "menus/CustomizeThemeLayer.h"
#include "menus/HomeScene.h"
#include "menus/MenuTestHelpers.h"
#include "menus/SettingLayer.h"
#include "menus/SideMenuRules.h"
#include "records/ProfileImage.h"

namespace {

// The help page viewer carries no layer tag of its own; the table marks it with this.
constexpr int kHelpPageTag = -1;

// One run of the whole suite. The name becomes the test's suffix, the number goes into
// Common::CURRENT_ORIENTATION (1 portrait, 2 landscape), and the size is handed to the base
// fixture.
struct Orientation {
    const char* name;
    int orientation;
    engine::Size size;
};

// Runs every test once in portrait and once in landscape against a Java side that records its
// calls and gives the answers set by the test. Most tests start with openMenu(), which clears the
// recorded calls and sounds, so that what they read afterwards comes from their own steps.
class SideMenuLayerTest : public kit::ShellScreenTest, public ::testing::WithParamInterface<Orientation> {
protected:
    // GetParam() can be used this early because GoogleTest sets the parameter before it constructs
    // the fixture.
    SideMenuLayerTest() : ShellScreenTest(GetParam().size, GetParam().size) {}

    // Runs after the base has set up the app and the Java side, and stops if the base skipped the
    // test. The managers are singletons that outlive a test, so the account, flags and orientation
    // are set again each time.
    void SetUp() override {
        ShellScreenTest::SetUp();
        if (IsSkipped())
            return;
        Common::CURRENT_ORIENTATION = GetParam().orientation;
        Common::IS_SPLASH = false;
        app()->loadPlistFiles();
        GameManager::getInstance()->setHasGooglePlusDone(false);
        GameManager::getInstance()->setHasReviewDone(false);
        UserDataHandler* stored = UserDataHandler::getInstance();
        stored->setUserId(12);
        stored->setUniqueId(77);
        // Type and id together make the "guest_12" that the contact row is expected to send.
        stored->setUserType("guest");
        setOnline(true);
        engine::AudioEngine::getInstance()->reset();
    }
    // GoogleTest calls TearDown even when SetUp skipped the test, and java can then be null. The
    // flag is put back before the base takes its part down.
    void TearDown() override {
        if (java != nullptr)
            GameManager::getInstance()->setHasGooglePlusDone(false);
        ShellScreenTest::TearDown();
    }
    // Sets what the Java side answers from now on when it is asked about the connection. Tests
    // also switch it while a menu is open.
    void setOnline(bool online) { java->answerBool("ConnectionDetector.isConnectingToInternet", online); }

    /// The home screen with its side menu opened by its button, slid in.
    SideMenuLayer* openMenu() {
        // Every call runs a new home scene and points home at it. A test that still needs the menu
        // of an earlier call has to hold it itself.
        runScene(HomeScene::scene(0));
        home = dynamic_cast<HomeScene*>(findByTag(LayerTag::kHome));
        if (home == nullptr)
            return nullptr;
        home->openSideMenu(nullptr);
        // Longer than the slide, which is over after 0.35 seconds, so the panel is at rest and its
        // points can be tapped.
        advance(0.4);
        // Drops the calls and sounds that opening the screens made.
        java->clearCalls();
        engine::AudioEngine::getInstance()->reset();
        return dynamic_cast<SideMenuLayer*>(home->getChildByTag(LayerTag::kSideMenu));
    }
    // Compares the whole "Class.method" name, and sees only the calls made since the last
    // clearCalls().
    bool received(const std::string& method) const {
        for (const kit::JavaCall& call : java->calls())
            if (call.method == method)
                return true;
        return false;
    }
    // Each match overwrites the one before, so the latest call is returned. With no match it is a
    // JavaCall as first constructed.
    kit::JavaCall lastCallOf(const std::string& method) const {
        kit::JavaCall found;
        for (const kit::JavaCall& call : java->calls())
            if (call.method == method)
                found = call;
        return found;
    }
    // The same tag is used twice: it finds the row in the menu, and then the icon inside the row.
    static engine::Color3B iconColour(SideMenuLayer* menu, int tag) {
        return menu->getRow(tag)->getChildByTag(tag)->getColor();
    }
    // The caption has no tag to go by and is found by its name.
    static engine::Color3B labelColour(SideMenuLayer* menu, int tag) {
        return menu->getRow(tag)->getChildByName("text")->getColor();
    }
    /// Where a row's centre is on the screen.
    static engine::Vec2 rowPoint(SideMenuLayer* menu, int tag) { return kit::worldCentre(menu->getRow(tag)); }
    bool landscape() const { return GetParam().orientation == 2; }
    /// Scrolls the list so that the row is in the middle of its window.
    static void showRow(SideMenuLayer* menu, int tag) {
        engine::ScrollView* list = menu->getScrollBar();
        // A row is drawn at its own height in the list plus the offset. With a window 600 high and
        // a row at 250 the offset is 300 - 250 = 50, which puts the row at 300, the middle.
        list->setContentOffset(engine::Vec2(0, list->getViewSize().height / 2 - menu->getRow(tag)->getPositionY()));
    }

    // Set by openMenu() or by the test itself. It does not keep the home screen alive; the running
    // scene does.
    HomeScene* home = nullptr;
};

// Opens the menu step by step instead of through openMenu(), which would skip past the slide and
// clear the sounds that are checked here.
TEST_P(SideMenuLayerTest, SlidesInFromItsSideWithItsSizeAndSounds) {
    runScene(HomeScene::scene(0));
    home = dynamic_cast<HomeScene*>(findByTag(LayerTag::kHome));
    ASSERT_NE(home, nullptr);
    engine::AudioEngine::getInstance()->reset();
    home->openSideMenu(nullptr);
    auto* menu = dynamic_cast<SideMenuLayer*>(home->getChildByTag(LayerTag::kSideMenu));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getLocalZOrder(), 0);
    // While the menu is open the home screen gives up the back key, but it is not paused.
    EXPECT_FALSE(home->isKeyBackEnabled());
    EXPECT_FALSE(home->isPaused());
    // The whole list is compared, so the order counts and an extra sound fails the test.
    EXPECT_EQ(engine::AudioEngine::getInstance()->effectFiles(),
              (std::vector<std::string>{"Generic_Tap_Sound.aac", "side_menu_open.mp3"}));
    EXPECT_EQ(menu->getOpacity(), 77);
    const engine::Size visible = director()->getVisibleSize();
    const engine::Vec2 origin = director()->getVisibleOrigin();
    engine::Node* panel = menu->getPanel();
    // The panel takes half the width in landscape, 512 of 1024, and 0.7 of it in portrait, 537.6
    // of 768.
    EXPECT_NEAR(panel->getContentSize().width, visible.width * (landscape() ? 0.5f : 0.7f), 0.5f);
    EXPECT_NEAR(panel->getContentSize().height, visible.height, 0.5f);
    // The panel's position is its centre, so it is just out of sight at half its width beyond the
    // edge and fully in at half its width inside. It comes from the right in landscape and from
    // the left in portrait.
    const float w = panel->getContentSize().width;
    // Off screen at first, on its side.
    if (landscape())
        EXPECT_NEAR(panel->getPositionX(), origin.x + visible.width + w / 2, 0.5f);
    else
        EXPECT_NEAR(panel->getPositionX(), origin.x - w / 2, 0.5f);
    // Kept from before the slide, to show afterwards that the button has changed its picture.
    engine::Node* closedLook = menu->getCloseButton()->getNormalImage();
    advance(0.35);
    if (landscape())
        EXPECT_NEAR(panel->getPositionX(), origin.x + visible.width - w / 2, 0.5f);
    else
        EXPECT_NEAR(panel->getPositionX(), origin.x + w / 2, 0.5f);
    EXPECT_NE(menu->getCloseButton()->getNormalImage(), closedLook);  // the "open" picture
    // The close button sticks out of the panel's outer edge at its top.
    const float buttonX = menu->getCloseButton()->getPositionX();
    // The button's position is measured inside the panel: below 0 lies beyond the left edge, which
    // faces the screen in landscape, and above w beyond the right edge, which does so in portrait.
    EXPECT_TRUE(landscape() ? buttonX < 0 : buttonX > w);
}

TEST_P(SideMenuLayerTest, TheCloseButtonTheBackKeyAndATouchOutsideCloseItTheSameWay) {
    const engine::Size visible = director()->getVisibleSize();
    const engine::Vec2 origin = director()->getVisibleOrigin();
    // The panel is on the right in landscape and on the left in portrait, so the point is taken 10
    // points from the opposite edge.
    const engine::Vec2 outside = landscape() ? engine::Vec2(origin.x + 10, origin.y + visible.height / 2)
                                             : engine::Vec2(origin.x + visible.width - 10, origin.y + 200);
    for (const char* way : {"close button", "back key", "touch outside"}) {
        SCOPED_TRACE(way);
        SideMenuLayer* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        // The menu leaves the tree during this turn. The reference keeps it alive, so that its
        // parent can still be read afterwards.
        engine::RefPtr<SideMenuLayer> held(menu);
        const float y = menu->getPanel()->getPositionY();
        // A std::string is needed here, as comparing the char pointers would compare addresses and
        // not words.
        const std::string which = way;
        if (which == "close button")
            tapOn(menu->getCloseButton());
        else if (which == "back key")
            pressBack();
        else
            tap(outside);
        // The home screen has the back key again at once, before the menu has slid out.
        EXPECT_TRUE(home->isKeyBackEnabled());
        EXPECT_EQ(engine::AudioEngine::getInstance()->effectFiles(),
                  (std::vector<std::string>{"Generic_Tap_Sound.aac", "side_menu_close.mp3"}));
        // Checked in two steps: after 0.15 seconds the menu is still sliding and still a child of
        // the home screen, and after 0.35 it is gone.
        advance(0.15);
        EXPECT_EQ(menu->getParent(), home);
        EXPECT_FLOAT_EQ(menu->getPanel()->getPositionY(), y);  // it moves only sideways
        advance(0.2);
        EXPECT_EQ(menu->getParent(), nullptr);
        EXPECT_EQ(home->getChildByTag(LayerTag::kSideMenu), nullptr);
    }
}

// The second close comes 0.1 seconds into the first one's slide. The menu must still go away
// cleanly and leave the home screen with its back key.
TEST_P(SideMenuLayerTest, ASecondCloseDuringTheSlideRemovesTheMenuOnce) {
    SideMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    menu->clickOnBackBtn(nullptr);
    advance(0.1);
    menu->clickOnBackBtn(nullptr);
    // Longer than a whole slide, counted from the second close.
    advance(0.4);
    EXPECT_EQ(home->getChildByTag(LayerTag::kSideMenu), nullptr);
    EXPECT_TRUE(home->isKeyBackEnabled());
}

TEST_P(SideMenuLayerTest, ATouchInsideThePanelOnNoRowAndOneOnTheUserRowKeepItOpen) {
    SideMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // The top of the user row, beside the picture.
    engine::Node* user = menu->getUserInfoView();
    // The point is 5% in from the left and 95% up in the row's own coordinates, then turned into a
    // screen point for the tap.
    const engine::Vec2 userPoint = user->convertToWorldSpace(
        engine::Vec2(user->getContentSize().width * 0.05f, user->getContentSize().height * 0.95f));
    tap(userPoint);
    advance(0.5);
    EXPECT_EQ(menu->getParent(), home);
    // The row itself does not sign in. Only its button does.
    EXPECT_FALSE(received("AppActivity.loginToFaceBook"));
    // The resting grey on every icon shows that neither touch left a row highlighted.
    for (engine::LayerColor* row : menu->getRows())
        EXPECT_EQ(iconColour(menu, row->getTag()), engine::Color3B(198, 198, 198));
}

// Tests both sides of the limit between a tap and a scroll: a move of 20 points still runs the
// row, and one of 21 runs nothing.
TEST_P(SideMenuLayerTest, ATapRunsItsRowOnceAndAScrollOfMoreThanTwentyPointsRunsNothing) {
    SideMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // The row is scrolled into the window first, and its point is read only afterwards, because
    // scrolling moves it.
    showRow(menu, 5);
    const engine::Vec2 review = rowPoint(menu, 5);
    touchDown(review);
    EXPECT_TRUE(menu->isTapPending());
    EXPECT_EQ(iconColour(menu, 5), engine::Color3B(65, 214, 153));
    EXPECT_EQ(labelColour(menu, 5), engine::Color3B(69, 217, 153));
    touchMove(review + engine::Vec2(0, 20));
    EXPECT_TRUE(menu->isTapPending());
    // The release is also 20 points up, so the row must still be found under it.
    touchUp(review + engine::Vec2(0, 20));
    // The complete list is compared, which shows that the row ran exactly once and that nothing
    // else was asked.
    EXPECT_EQ(java->methodsCalled(), std::vector<std::string>{"AppActivity.openRateUsLink"});
    EXPECT_EQ(iconColour(menu, 5), engine::Color3B(198, 198, 198));

    java->clearCalls();
    const engine::Vec2 share = rowPoint(menu, 6);
    touchDown(share);
    touchMove(share + engine::Vec2(0, 21));
    // The tap is given up during the move, not at the release, and the highlight goes with it.
    EXPECT_FALSE(menu->isTapPending());
    for (engine::LayerColor* row : menu->getRows())
        EXPECT_EQ(labelColour(menu, row->getTag()), engine::Color3B::WHITE);
    touchUp(share + engine::Vec2(0, 21));
    advance(0.5);
    // Row 6 would open the share dialog, so its absence shows that the scroll ran nothing.
    EXPECT_EQ(kit::findByType<GenericPopUpScreen>(menu), nullptr);
    EXPECT_FALSE(received("AppActivity.openRateUsLink"));
}

// The row under the release is the one that runs, whichever row was pressed.
TEST_P(SideMenuLayerTest, AReleaseOnANeighbouringRowRunsThatRowAndOneOnNoRowLeavesNoHighlight) {
    SideMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    showRow(menu, 5);
    touchDown(rowPoint(menu, 5));
    // No move is sent in between, so the touch is still a pending tap when it is released on the
    // other row.
    touchUp(rowPoint(menu, 4));
    EXPECT_TRUE(received("AppActivity.openContactUsPage"));
    EXPECT_FALSE(received("AppActivity.openRateUsLink"));

    java->clearCalls();
    // Between two rows: the middle of the gap under the review row.
    const engine::Vec2 gap = (rowPoint(menu, 5) + rowPoint(menu, 4)) * 0.5f;
    touchDown(rowPoint(menu, 5));
    EXPECT_EQ(iconColour(menu, 5), engine::Color3B(65, 214, 153));
    touchUp(gap);
    // A release in the gap is neither row's tap: nothing is asked, and the pending tap and the
    // highlight are both cleared.
    EXPECT_TRUE(java->calls().empty());
    EXPECT_FALSE(menu->isTapPending());
    EXPECT_EQ(iconColour(menu, 5), engine::Color3B(198, 198, 198));
    EXPECT_EQ(labelColour(menu, 5), engine::Color3B::WHITE);
}

// Walks through a table of rows and compares the screen opened, the Java call, the back key, the
// toast and the tap sound.
TEST_P(SideMenuLayerTest, EveryRowOpensItsScreenOrAsksTheJavaSide) {
    struct Case {
        int row;
        bool online;
        int opensTag;            // a screen over the menu, 0 none
        const char* javaMethod;  // what the Java side was asked, "" nothing
        // Of the rows in the table only the bookmarks, row 11, pause the menu beneath them.
        bool pausesMenu;
        bool toast;  // "no_internet"
    };
    // Rows 7 and 8 appear twice, because they need a connection: offline they show the toast and
    // open nothing.
    const Case cases[] = {
        {1, true, kHelpPageTag, "", false, false},
        {2, true, 0, "AppActivity.openMoreGamesPage", false, false},
        {3, true, LayerTag::kAboutUs, "", false, false},
        {4, true, 0, "AppActivity.openContactUsPage", false, false},
        {5, true, 0, "AppActivity.openRateUsLink", false, false},
        {7, true, 0, "AppActivity.showAchievements", false, false},
        {7, false, 0, "", false, true},
        {8, true, LayerTag::kLeaderboard, "", false, false},
        {8, false, 0, "", false, true},
        {9, true, LayerTag::kHowToPlay, "", false, false},
        {11, true, LayerTag::kBookmark, "", true, false},
        {12, true, LayerTag::kSetting, "AnalyticsHelper.sendGoogleAnalyticsEvent", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row) + (c.online ? "" : " offline"));
        setOnline(c.online);
        // A new menu for each case, so that a screen opened by the case before cannot be mistaken
        // for this one's.
        SideMenuLayer* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        // Goes straight to the row's action. How touches lead to it is tested above.
        menu->openFunction(c.row);
        if (c.opensTag == kHelpPageTag) {
            // The viewer is found by its type, so its parent is checked too: it must lie directly
            // on the menu.
            FAQLayer* viewer = kit::findByType<FAQLayer>(menu);
            ASSERT_NE(viewer, nullptr);
            EXPECT_EQ(viewer->getParent(), menu);
            ASSERT_NE(viewer->getWebView(), nullptr);
            EXPECT_NE(viewer->getWebView()->getURL().find("/KestrowService/kestrowFAQs.html"), std::string::npos);
            EXPECT_FALSE(menu->isKeyBackEnabled());
        } else if (c.opensTag != 0) {
            EXPECT_NE(menu->getChildByTag(c.opensTag), nullptr);
            // The screen on top takes the back key. When none has opened, the menu keeps it.
            EXPECT_FALSE(menu->isKeyBackEnabled());
        } else {
            EXPECT_TRUE(menu->isKeyBackEnabled());
        }
        EXPECT_EQ(menu->isPaused(), c.pausesMenu);
        if (std::string(c.javaMethod).size() > 0) {
            EXPECT_TRUE(received(c.javaMethod));
        }
        EXPECT_EQ(menutest::toastsSaying(menu, "no_internet"), c.toast ? 1 : 0);
        // A row either gives the tap sound or shows the toast, not both.
        EXPECT_EQ(menutest::effectPlayed("Generic_Tap_Sound.aac"), !c.toast);
        EXPECT_EQ(home->getChildByTag(LayerTag::kSideMenu), menu);
    }
}

TEST_P(SideMenuLayerTest, RowsTellTheJavaSideWhatTheyNeed) {
    SideMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // The contact row sends the account's type and id joined by an underscore.
    menu->openFunction(4);
    EXPECT_EQ(lastCallOf("AppActivity.openContactUsPage").args, std::vector<std::string>{"guest_12"});
    menu->openFunction(12);
    EXPECT_EQ(lastCallOf("AnalyticsHelper.sendGoogleAnalyticsEvent").args,
              (std::vector<std::string>{"-1", "VISIT SETTINGS", "SIDE MENU SCREEN", ""}));
    java->clearCalls();
    // Rows 10 and 13 have no action, so calling them must leave the Java side alone.
    menu->openFunction(10);
    menu->openFunction(13);
    EXPECT_TRUE(java->calls().empty());
}

TEST_P(SideMenuLayerTest, TheConsentRowIsShownOnlyWhenTheJavaSideAsksAndOpensTheConsentForm) {
    for (bool consent : {false, true}) {
        SCOPED_TRACE(consent ? "with consent" : "without");
        // Answered before the menu opens, because the list of rows is made along with the menu.
        java->answerBool("AppActivity.isRequestLocationInEeaOrUnknown", consent);
        SideMenuLayer* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        // The consent row is added to the usual eleven. Without consent, getRow(14) gives null.
        EXPECT_EQ(menu->getRows().size(), consent ? 12u : 11u);
        EXPECT_EQ(menu->getRow(14) != nullptr, consent);
        if (!consent)
            continue;
        menu->openFunction(14);
        EXPECT_TRUE(received("AppActivity.showConsentFromSideMenu"));
        // The top of the list shows first: the consent row above the settings.
        EXPECT_GT(rowPoint(menu, 14).y, rowPoint(menu, 12).y);
    }
}

// An EEA player reads the consent row in the game's language like every other row, never
// an English caption on a translated list.
TEST_P(SideMenuLayerTest, TheConsentRowReadsInThePlayersLanguage) {
    const struct {
        const char* language;
        const char* caption;
    } cases[] = {
        {"en", "Ad Preference"},     {"de", "Werbeeinstellungen"},
        {"ja", "広告の設定"},        {"fr", "Préférences publicitaires"},
        {"ru", "Настройки рекламы"},
    };
    java->answerBool("AppActivity.isRequestLocationInEeaOrUnknown", true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Set before openMenu(), so that the menu is built in this language.
        LanguageManager::getInstance()->setLanguageFile(c.language);
        SideMenuLayer* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(menu->getRow(14), nullptr);
        EXPECT_NE(kit::findByText(menu->getRow(14), c.caption), nullptr);
    }
}

// Compares the rows' places with those that sideMenuSlots works out for the same height and
// orientation, and checks where the list starts.
TEST_P(SideMenuLayerTest, TheListIsLaidOutSlotBySlotAndOpensAtItsTop) {
    SideMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    engine::ScrollView* list = menu->getScrollBar();
    const float w = menu->getPanel()->getContentSize().width;
    const float h = menu->getPanel()->getContentSize().height;
    // The list's window is 0.8 of the panel's height in portrait and 0.7 in landscape, for example
    // 819.2 of 1024 and 537.6 of 768.
    const float top = h * (landscape() ? 0.7f : 0.8f);
    EXPECT_NEAR(list->getViewSize().height, top, 0.5f);
    // This offset shows the top end of the list. With a window 800 high and content 1000 high it
    // is -200, which pushes the lower 200 points below the window.
    EXPECT_NEAR(list->getContentOffset().y, list->getViewSize().height - list->getContentSize().height, 0.5f);
    const SideMenuSlots slots = sideMenuSlots(top, 56, 90, 90, landscape(), false);
    EXPECT_NEAR(list->getContentSize().height, slots.contentHeight, 0.5f);
    for (engine::LayerColor* row : menu->getRows()) {
        // The expected centres are looked up by row tag, and at() throws for a tag without a slot,
        // so such a row fails the test.
        EXPECT_NEAR(row->getPositionY(), slots.rowCentreY.at(row->getTag()), 0.5f) << row->getTag();
        EXPECT_NEAR(row->getPositionX(), w / 2, 0.5f);
        EXPECT_EQ(row->getChildByTag(row->getTag())->getPositionX(), 0.07f * w);
    }
    ASSERT_EQ(menu->getEmphasisMenu()->getChildrenCount(), 1u);
    EXPECT_NEAR(menu->getEmphasisMenu()->getChildren().at(0)->getPositionY(), slots.suggestionCentreY, 0.5f);
    // Settings at the very top of what shows, the help row last.
    EXPECT_GT(rowPoint(menu, 12).y, rowPoint(menu, 11).y);
    EXPECT_GT(rowPoint(menu, 2).y, rowPoint(menu, 1).y);
}

TEST_P(SideMenuLayerTest, TheSelectedLookFollowsTheThemeAndOtherTagsChangeNothing) {
    SideMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    struct Case {
        int theme;
        engine::Color3B icon, label;
    };
    // Theme 7 has no colours of its own and is expected to get those of theme 1.
    const Case cases[] = {{1, {65, 214, 153}, {69, 217, 153}},
                          {2, {150, 150, 150}, {150, 150, 150}},
                          {3, {232, 86, 86}, {231, 81, 87}},
                          {7, {65, 214, 153}, {69, 217, 153}}};
    engine::Node* icon = menu->getRow(3)->getChildByTag(3);
    engine::Node* label = menu->getRow(3)->getChildByName("text");
    for (const Case& c : cases) {
        Common::CURRENT_THEME = c.theme;
        menu->showSelectedIcon(3, icon, label, false);
        EXPECT_EQ(icon->getColor(), c.icon) << c.theme;
        EXPECT_EQ(label->getColor(), c.label) << c.theme;
    }
    // Puts every row back to its resting colours, which the loop below relies on to show that
    // nothing changed.
    menu->changeIconOnThemeChange();
    EXPECT_EQ(icon->getColor(), engine::Color3B(198, 198, 198));
    EXPECT_EQ(label->getColor(), engine::Color3B::WHITE);
    // None of these three is a row's tag: 0 and 15 lie just outside the rows, and 250 belongs to a
    // suggestion.
    for (int tag : {0, 15, 250}) {
        menu->showSelectedIcon(tag, icon, label, false);
        EXPECT_EQ(icon->getColor(), engine::Color3B(198, 198, 198)) << tag;
    }
}

// Gives the dialog its three answers in turn on the same menu, so each one must close the dialog
// before the next turn opens it again.
TEST_P(SideMenuLayerTest, TheShareDialogSharesThroughTheSocialNetworkOrTheShareSheet) {
    SideMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    const std::string message = LanguageManager::getInstance()->getStringForKey("share_game_msg");
    for (const char* answer : {"positive", "negative", "cross"}) {
        SCOPED_TRACE(answer);
        menu->openFunction(6);
        auto* dialog = kit::findByType<GenericPopUpScreen>(menu);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(menu->isKeyBackEnabled());
        EXPECT_NE(kit::findByText(dialog, LanguageManager::getInstance()->getStringForKey("share_via")), nullptr);
        // Cleared once the dialog is open, so that only the calls made by the answer are read.
        java->clearCalls();
        const std::string which = answer;
        if (which == "positive")
            menu->onPositiveButtonClicked(dialog);
        else if (which == "negative")
            menu->onNegativeButtonClicked(dialog);
        else
            menu->onCrossButtonClicked(dialog);
        // The dialog is looked for after one frame, not directly after the answer.
        advanceFrames(1);
        EXPECT_EQ(kit::findByType<GenericPopUpScreen>(menu), nullptr);
        EXPECT_TRUE(menu->isKeyBackEnabled());
        if (which == "positive") {
            const kit::JavaCall shared = lastCallOf("AppActivity.shareGameLinkOnFb");
            // An ASSERT, because the lines below index the arguments.
            ASSERT_EQ(shared.args.size(), 4u);
            EXPECT_EQ(shared.args[0], "Kestrow");
            EXPECT_EQ(shared.args[1], message);
            EXPECT_EQ(shared.args[2], "");
            EXPECT_NE(shared.args[3].find("/docs/Kestrow/default.png"), std::string::npos);
            EXPECT_EQ(lastCallOf("AnalyticsHelper.sendGoogleAnalyticsEvent").args,
                      (std::vector<std::string>{"1", "SHARE", "Fb", "Game"}));
        } else if (which == "negative") {
            const kit::JavaCall shared = lastCallOf("AppActivity.shareGenericMsg");
            ASSERT_EQ(shared.args.size(), 4u);
            EXPECT_EQ(shared.args[0], "Try Kestrow: A solitaire card game");
            EXPECT_EQ(shared.args[3], "0");
            EXPECT_EQ(lastCallOf("AnalyticsHelper.sendGoogleAnalyticsEvent").args,
                      (std::vector<std::string>{"0", "SHARE", "Generic", "Game"}));
        } else {
            // Closing with the cross shares nothing and sends no event either.
            EXPECT_TRUE(java->calls().empty());
        }
        // Both ways of sharing also report the same event to Firebase.
        if (which != "cross") {
            EXPECT_EQ(lastCallOf("AppActivity.sendFirebaseAnalytics").args[0], "share");
        }
    }
}

TEST_P(SideMenuLayerTest, TheSuggestionActsThenRedrawsEveryTime) {
    // The suggestion's tag chooses the action. 253 is missing here because it opens the share
    // dialog instead of calling the Java side, and is tried at the end.
    const std::pair<int, const char*> cases[] = {{250, "AppActivity.clickGPlus"},
                                                 {251, "AppActivity.openRateUsLink"},
                                                 {252, "AppActivity.loginToFaceBook"},
                                                 {254, "AppActivity.inviteFriendsOnFacebook"}};
    SideMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    for (const auto& [tag, method] : cases) {
        SCOPED_TRACE(tag);
        // After the click this pointer is only compared, not followed, since the box may be gone
        // by then. Its position is copied beforehand for the same reason.
        engine::Node* before = menu->getEmphasisMenu()->getChildren().at(0);
        const engine::Vec2 place = before->getPosition();
        // A bare node with the right tag takes the button's place, so each action can be tried
        // whichever suggestion was drawn.
        engine::Node sender;
        sender.setTag(tag);
        java->clearCalls();
        menu->handleEmphasisBtnClick(&sender);
        EXPECT_TRUE(received(method));
        ASSERT_EQ(menu->getEmphasisMenu()->getChildrenCount(), 1u);
        engine::Node* after = menu->getEmphasisMenu()->getChildren().at(0);
        // Acting on a suggestion always puts in a new box at the same place, and its tag must
        // again be one of the five.
        EXPECT_NE(after, before);
        EXPECT_EQ(after->getPosition(), place);
        EXPECT_GE(after->getTag(), 250);
        EXPECT_LE(after->getTag(), 254);
        EXPECT_FLOAT_EQ(after->getScale(), 0.5f);
    }
    // The share suggestion opens the dialog.
    engine::Node sender;
    sender.setTag(253);
    menu->handleEmphasisBtnClick(&sender);
    EXPECT_NE(kit::findByType<GenericPopUpScreen>(menu), nullptr);
}

// Sends a real tap to whichever suggestion was drawn. The draw is random, so the outcome of any of
// the five is accepted.
TEST_P(SideMenuLayerTest, TappingTheSuggestionThroughTheDispatcherRunsItsAction) {
    SideMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    auto* box = dynamic_cast<CustomMenuItemImage*>(menu->getEmphasisMenu()->getChildren().at(0));
    ASSERT_NE(box, nullptr);
    // Read before the tap, because the tap replaces the box.
    const int tag = box->getTag();
    tapOn(box);
    advanceFrames(1);
    const bool acted = received("AppActivity.clickGPlus") || received("AppActivity.openRateUsLink") ||
                       received("AppActivity.loginToFaceBook") || received("AppActivity.inviteFriendsOnFacebook") ||
                       kit::findByType<GenericPopUpScreen>(menu) != nullptr;
    EXPECT_TRUE(acted) << tag;
    EXPECT_EQ(menu->getEmphasisMenu()->getChildrenCount(), 1u);
}

TEST_P(SideMenuLayerTest, TheUserRowFollowsTheAccountAndTheSignIn) {
    // A guest shows the local picture and downloads nothing.
    SideMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->getLogInButton()->isVisible());
    EXPECT_EQ(menu->getShownName(), "You");
    ASSERT_NE(menu->getProfileImage(), nullptr);
    EXPECT_EQ(menu->getProfileImage()->getPendingRequest(), nullptr);
    EXPECT_FLOAT_EQ(menu->getProfileImage()->getScale(), 0.65f);
    // Offline: the sign-in button only shows the toast.
    setOnline(false);
    // The button's handler is called directly. Offline it must stop before it reaches the Java
    // side.
    menu->logInToFb(nullptr);
    EXPECT_FALSE(received("AppActivity.loginToFaceBook"));
    EXPECT_EQ(menutest::toastsSaying(menu, "no_internet"), 1);
    setOnline(true);
    menu->logInToFb(nullptr);
    // The sign-in request carries its code, 6005, as text.
    EXPECT_EQ(lastCallOf("AppActivity.loginToFaceBook").args, std::vector<std::string>{"6005"});

    // Already signed in when it opens: the name sits in the row's middle, no button.
    java->answerBool("AppActivity.isAlreadyLoginToFaceBook", true);
    UserDataHandler::getInstance()->setUserType("player");
    UserDataHandler::getInstance()->setAvtar("1234");
    UserDataHandler::getInstance()->setUserName("Robin");
    menu = SideMenuLayer::create();  // read before any frame, as the download is still pending then
    ASSERT_NE(menu, nullptr);
    // This menu is never added to a scene, so the reference is what keeps it alive while it is
    // read.
    engine::RefPtr<SideMenuLayer> held(menu);
    EXPECT_FALSE(menu->getLogInButton()->isVisible());
    EXPECT_EQ(menu->getShownName(), "Robin");
    // With the button hidden, the name is level with the centre of the picture.
    EXPECT_FLOAT_EQ(menu->getUserName()->getPositionY(), menu->getProfileImage()->getPositionY());
    ASSERT_NE(menu->getProfileImage()->getPendingRequest(), nullptr);
    EXPECT_NE(menu->getProfileImage()->getPendingRequest()->getUrl().find("/1234/picture?type=normal"),
              std::string::npos);
}

// A picture is downloaded only for a player whose avatar is made of digits alone. In every other
// case the menu shows a local one.
TEST_P(SideMenuLayerTest, ThePictureFollowsTheAccountType) {
    struct Case {
        const char* type;
        const char* avatar;
        const char* download;  // part of the picture address asked for, "" none
    };
    // The last case begins and ends with digits but has other characters between them, so the
    // whole value must be checked, not just its start.
    const Case cases[] = {
        {"", "1234", ""},
        {"guest", "Avtar_dj.png", ""},
        {"guest", "../../etc/passwd", ""},
        {"player", "1234", "/1234/picture?type=normal"},
        {"player", "12/../34", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.avatar);
        UserDataHandler::getInstance()->setUserType(c.type);
        UserDataHandler::getInstance()->setAvtar(c.avatar);
        // Read before any frame: a download's completion arrives at a frame.
        SideMenuLayer* menu = SideMenuLayer::create();
        ASSERT_NE(menu, nullptr);
        engine::RefPtr<SideMenuLayer> held(menu);
        ProfileImage* picture = menu->getProfileImage();
        ASSERT_NE(picture, nullptr);  // a missing local picture falls back to the placeholder
        if (std::string(c.download).empty()) {
            EXPECT_EQ(picture->getPendingRequest(), nullptr);
        } else {
            ASSERT_NE(picture->getPendingRequest(), nullptr);
            EXPECT_NE(picture->getPendingRequest()->getUrl().find(c.download), std::string::npos);
        }
        // The button depends on whether the Java side reports a sign-in, which it is not told to
        // do here, and not on the account type.
        EXPECT_TRUE(menu->getLogInButton()->isVisible());
    }
}

TEST_P(SideMenuLayerTest, LoginCodesUpdateTheUserRowAndABadResultChangesNothing) {
    SideMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // In turn: empty text, a list instead of an object, an id that is a number, no id, no name,
    // and text that is not JSON. A usable result needs both fields as strings.
    for (const char* bad : {"", "[1]", "{\"id\":5,\"name\":\"X\"}", "{\"name\":\"X\"}", "{\"id\":\"1\"}", "garbage!"}) {
        SCOPED_TRACE(bad);
        java->clearCalls();
        menu->callbackToCppWithActionAndResponse(6003, bad);
        EXPECT_EQ(menu->getShownName(), "You");
        EXPECT_TRUE(menu->getLogInButton()->isVisible());
        // The sign-in is reported even when its result cannot be used.
        EXPECT_EQ(lastCallOf("AnalyticsHelper.sendGoogleAnalyticsEvent").args,
                  (std::vector<std::string>{"1", "LOGIN SUCCESSFUL", "SideMenuLayer", ""}));
        EXPECT_EQ(lastCallOf("AppActivity.sendFirebaseAnalytics").args[0], "login");
    }
    EXPECT_EQ(menu->getProfileImage()->getPendingRequest(), nullptr);
    // An id that is not a run of digits never becomes part of an address.
    menu->callbackToCppWithActionAndResponse(6003, R"({"id":"../../x","name":"Lee"})");
    // The two fields are judged apart: the name is taken over although the id is refused.
    EXPECT_EQ(menu->getShownName(), "Lee");
    EXPECT_EQ(menu->getProfileImage()->getPendingRequest(), nullptr);
    menu->callbackToCppWithActionAndResponse(6003, R"({"id":"1234","name":"Sam","email":"s@x"})");
    EXPECT_EQ(menu->getShownName(), "Sam");
    // A complete result puts the row into its signed-in form: no button, the name level with the
    // picture, and a download under way.
    EXPECT_FALSE(menu->getLogInButton()->isVisible());
    EXPECT_FLOAT_EQ(menu->getUserName()->getPositionY(), menu->getProfileImage()->getPositionY());
    ASSERT_NE(menu->getProfileImage()->getPendingRequest(), nullptr);
    EXPECT_NE(menu->getProfileImage()->getPendingRequest()->getUrl().find("/1234/picture"), std::string::npos);

    java->clearCalls();
    menu->callbackToCppWithActionAndResponse(6010, "cancelled");
    // The text that came with the failure is passed on as the last argument of the event.
    EXPECT_EQ(lastCallOf("AnalyticsHelper.sendGoogleAnalyticsEvent").args,
              (std::vector<std::string>{"1", "LOGIN UNSUCCESSFUL", "SideMenuLayer", "cancelled"}));
    EXPECT_EQ(menutest::toastsSaying(menu, "fb_login_fail"), 1);

    UserDataHandler::getInstance()->setUserName("Kim");
    // This code brings no data of its own. The name is read again from the stored account.
    menu->callbackToCppWithActionAndResponse(6016, "");
    EXPECT_EQ(menu->getShownName(), "Kim");
}

TEST_P(SideMenuLayerTest, AnOpenSettingsScreenOrLeaderboardTakesTheCodesButTheSignInIsAlwaysStored) {
    SideMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // The recorders write into this log through its address, so it is declared before them.
    kit::CodeLog log;
    // A recorder carrying the leaderboard's tag is taken for the open leaderboard, and the menu
    // hands it the code instead of updating its own row.
    menu->addChild(kit::CodeRecorder::create(LayerTag::kLeaderboard, &log));
    menu->callbackToCppWithActionAndResponse(6003, R"({"id":"1","name":"Sam"})");
    EXPECT_EQ(menu->getShownName(), "You");
    menu->addChild(kit::CodeRecorder::create(LayerTag::kSetting, &log));
    // Both recorders are on the menu now, and the settings come first: the leaderboard's gets
    // nothing more.
    menu->callbackToCppWithActionAndResponse(6014, "");
    // The sign-in is stored in both places even though the code itself went to the settings.
    EXPECT_TRUE(UserDataHandler::getInstance()->getIsGooglePlusDone());
    EXPECT_TRUE(GameManager::getInstance()->getHasGooglePlusDone());
    // The first number tells which recorder was reached: 5010 is the leaderboard's, 5006 the
    // settings'.
    const std::vector<kit::CodeLog::Entry> expected = {{5010, 6003, R"({"id":"1","name":"Sam"})"}, {5006, 6014, ""}};
    EXPECT_EQ(log.entries, expected);
    // The home screen hands its codes to the menu.
    home->callbackToCppWithActionAndResponse(6016, "x");
    EXPECT_EQ(log.entries.back(), (kit::CodeLog::Entry{5006, 6016, "x"}));
}

TEST_P(SideMenuLayerTest, AThemeSavedThroughTheSettingsOverTheMenuRecoloursTheHomeScreenAtOnce) {
    // A known starting theme, so that the change to 3 is a real one.
    Common::CURRENT_THEME = 1;
    SideMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    menu->openFunction(12);
    auto* settings = dynamic_cast<SettingLayer*>(menu->getChildByTag(LayerTag::kSetting));
    ASSERT_NE(settings, nullptr);
    settings->clickOnCustomizeTheme(nullptr);
    auto* chooser = kit::findByType<CustomizeThemeLayer>(settings);
    ASSERT_NE(chooser, nullptr);
    engine::Node red;
    // The chooser reads the theme from the sender's tag, so a bare node tagged 3 picks the third
    // theme.
    red.setTag(3);
    chooser->selectCurrentTheme(&red);
    // Highlights a row by hand, so that its return to grey at the end shows the save reached the
    // menu as well.
    menu->showSelectedIcon(5, menu->getRow(5)->getChildByTag(5), menu->getRow(5)->getChildByName("text"), false);
    chooser->saveAndClosePopUp(nullptr);
    EXPECT_EQ(Common::CURRENT_THEME, 3);
    const std::string background = landscape() ? "red_bg_landscape.png" : "home_bg_3.png";
    EXPECT_TRUE(home->getBackground()->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(background)));
    engine::Sprite* redIcon = engine::Sprite::create("red_statistic_icon.png");
    ASSERT_NE(redIcon, nullptr);
    // Textures are compared by pointer, which works because sprites made from the same picture
    // share one cached texture.
    EXPECT_EQ(home->getStatsButton()->getIcon()->getTexture(), redIcon->getTexture());
    EXPECT_EQ(iconColour(menu, 5), engine::Color3B(198, 198, 198));
}

// The function turns each name into the test's suffix. GoogleTest needs these to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Orientations, SideMenuLayerTest,
                         ::testing::Values(Orientation{"portrait", 1, engine::Size(768, 1024)},
                                           Orientation{"landscape", 2, engine::Size(1024, 768)}),
                         [](const ::testing::TestParamInfo<Orientation>& info) { return info.param.name; });

}  // namespace
