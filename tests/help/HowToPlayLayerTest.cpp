// The tutorial from both openers: its pages, their texts and buttons, the option
// screens, the help pages over it, and every way out with its analytics.
#include "help/HowToPlayLayer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "engine/Label.h"
#include "engine/PageView.h"
#include "engine/Sprite.h"
#include "engine/WebView.h"
#include "help/FAQLayer.h"
#include "kit/ShellScreenFixture.h"
#include "menus/HomeScene.h"
#include "menus/SideMenuLayer.h"
#include "table/GamePlayScene.h"

namespace {

// Drives the tutorial as a player would, by activating its buttons and pressing the back key, and
// moves time on by hand so that page turns and closing animations can finish. The fixture puts the
// tutorial on a counting layer that has been paused and has its back key off, because closing has
// to hand both back. From the last page the tick leads to option screen 1, from there either to
// play or to option screen 2, and from that to the first page, a help page or the close. Analytics
// are read from recorded Java calls, where a Java side is present.
std::string text(const std::string& key) { return LanguageManager::getInstance()->getStringForKey(key); }

// Holds the opener of the latest open() call. The tests read its back key and paused state to tell
// whether a close has given control back.
class HowToPlayLayerTest : public kit::ShellScreenTest {
protected:
    // Builds the state a real opener would be in under the tutorial: tagged, with its back key off
    // and paused. The tag is given both to the layer and to the tutorial, which picks its look and
    // its way out by it.
    HowToPlayLayer* open(int openerTag, bool firstTime) {
        opener = kit::CountingLayer::create();
        opener->setTag(openerTag);
        scene()->addChild(opener);
        opener->setKeyBackEnable(false);
        CustomLayerColor::pauseAllSchedulerAndAction(opener);
        HowToPlayLayer* tutorial = HowToPlayLayer::create(openerTag, firstTime);
        opener->addChild(tutorial, 1);
        return tutorial;
    }
    /// The next (or tick) button of the page.
    static CustomMenuItemImage* nextButtonOf(HowToPlayLayer* tutorial, int page) {
        // The button sits inside the text bar, the bar on the screenshot and the screenshot on the
        // page, so the search is narrowed to one page and cannot return another page's button.
        engine::Node* shot = tutorial->getPageView()->getPage(page)->getChildByTag(HowToPlayLayer::kScreenshotTag);
        engine::Node* bar = shot->getChildByTag(HowToPlayLayer::kTextBarTag);
        return kit::findByType<CustomMenuItemImage>(bar);
    }
    void pressNext(HowToPlayLayer* tutorial) {
        // A negative index, for no current page yet, is taken as the first page.
        const int page = std::max(0, tutorial->getPageView()->getCurrentPageIndex());
        nextButtonOf(tutorial, page)->activate();
        // Long enough for the page turn and for the half second in which a pressed button does not
        // act again.
        advance(0.6);
    }
    std::vector<std::string> tutorialEvents() const {
        std::vector<std::string> events;
        if (java)
            for (const kit::JavaCall& call : java->calls())
                if (call.args.size() > 2 && call.args[1] == "TUTORIAL")
                    events.push_back(call.args[2]);
        return events;
    }

    kit::CountingLayer* opener = nullptr;
};

TEST_F(HowToPlayLayerTest, ContentSizeAndBackgroundFollowTheOpenerAndTheOrientation) {
    // Only in orientation 1 does the opener decide the size: 5004 gives 768 x 1024 and 5000 gives
    // 640 x 1136. In orientation 2 both give 1024 x 768.
    struct Case {
        int orientation;
        int opener;
        engine::Size size;
    } cases[] = {{1, 5004, engine::Size(768, 1024)},
                 {1, 5000, engine::Size(640, 1136)},
                 {2, 5000, engine::Size(1024, 768)},
                 {2, 5004, engine::Size(1024, 768)}};
    for (const Case& c : cases) {
        // The orientation is a global that has to be set before the tutorial is built.
        Common::CURRENT_ORIENTATION = c.orientation;
        HowToPlayLayer* tutorial = open(c.opener, false);
        EXPECT_EQ(tutorial->getTag(), 5011);
        EXPECT_EQ(tutorial->getContentLayer()->getContentSize(), c.size);
        EXPECT_EQ(tutorial->getPageView()->getPageCount(), 6);
        // Takes this round's tutorial away with its opener, so the next round does not stack on
        // it.
        opener->removeFromParent();
    }
    // The global outlives the test, so it is put back for the tests after it.
    Common::CURRENT_ORIENTATION = 1;
}

TEST_F(HowToPlayLayerTest, PagesShowTheirTextsTheBackButtonFromPageTwoAndTheTickOnPageSixOnly) {
    HowToPlayLayer* tutorial = open(LayerTag::kGamePlay, false);
    // A page with two keys shows them as one label, joined with nothing between: the first page is
    // text 1 followed directly by text 2.
    const std::vector<std::string> texts = {text("how_to_play_new_txt_1") + text("how_to_play_new_txt_2"),
                                            text("how_to_play_new_txt_3"),
                                            text("how_to_play_new_txt_4"),
                                            text("how_to_play_new_txt_5"),
                                            text("how_to_play_new_txt_6") + text("how_to_play_new_txt_7"),
                                            text("how_to_play_new_txt_9")};
    for (int page = 0; page < 6; ++page) {
        SCOPED_TRACE(page + 1);
        engine::Node* shown = tutorial->getPageView()->getPage(page);
        EXPECT_NE(kit::findByText(shown, texts[page]), nullptr);
        EXPECT_EQ(kit::findByText(shown, text("how_to_play_new_txt_8")), nullptr);
        // The picture is the table's own screenshot (a picture of the build, not empty).
        auto* shot = static_cast<engine::Sprite*>(shown->getChildByTag(HowToPlayLayer::kScreenshotTag));
        ASSERT_NE(shot, nullptr);
        EXPECT_GT(shot->getContentSize().width, 0);
        EXPECT_EQ(tutorial->getBackButton()->isVisible(), page > 0);
        EXPECT_NE(kit::findByText(tutorial, text("tutorial")), nullptr);
        // Page six is left out because its button is the tick, which opens the option screen
        // instead of turning a page.
        if (page < 5)
            pressNext(tutorial);
    }
    EXPECT_EQ(tutorial->getPageView()->getCurrentPageIndex(), 5);
    // The back button goes back; leaving page 2 hides it at once.
    for (int i = 0; i < 4; ++i) {
        // Four presses lead from index 5 over 4, 3 and 2 to 1, the first page on which the button
        // still shows.
        tutorial->getBackButton()->activate();
        advance(0.6);
    }
    EXPECT_EQ(tutorial->getPageView()->getCurrentPageIndex(), 1);
    EXPECT_TRUE(tutorial->getBackButton()->isVisible());
    tutorial->getBackButton()->activate();
    EXPECT_FALSE(tutorial->getBackButton()->isVisible());
    advance(0.6);
    EXPECT_EQ(tutorial->getPageView()->getCurrentPageIndex(), 0);
}

TEST_F(HowToPlayLayerTest, TheTickOpensOptionScreenOneAndPlayClosesOverThePlayScreenWithItsEvents) {
    // Drops the calls recorded during the set-up, so that the exact list of events below holds
    // only this tutorial's.
    if (java)
        java->clearCalls();
    HowToPlayLayer* tutorial = open(LayerTag::kGamePlay, true);
    // The close takes the tutorial out of its parent, which may have held the last reference; this
    // one keeps it readable for the getParent() check.
    engine::RefPtr<HowToPlayLayer> held(tutorial);
    tutorial->getPageView()->setCurrentPageIndex(5);
    CustomMenuItemImage* tick = nextButtonOf(tutorial, 5);
    tick->activate();
    EXPECT_FALSE(tick->isEnabled()) << "cannot act twice within half a second";
    advance(0.7);
    ASSERT_NE(tutorial->getOptionScreen1(), nullptr);
    // Two steps up from the button, past the node that directly holds it, is the text bar.
    EXPECT_FALSE(tick->getParent()->getParent()->isVisible()) << "the text bar went";
    engine::Node* play = kit::findByText(tutorial->getOptionScreen1(), text("how_to_play_new_txt_11_new"));
    ASSERT_NE(play, nullptr);
    // The text found is a label inside the button, so its parent is what gets activated.
    static_cast<CustomMenuItemImage*>(play->getParent())->activate();
    // Checked before any time passes: the opener has its back key and its actions again while the
    // tutorial is still closing.
    EXPECT_TRUE(opener->isKeyBackEnabled()) << "handed back at the start of the close";
    EXPECT_FALSE(opener->isPaused());
    advance(1.1);
    EXPECT_EQ(tutorial->getParent(), nullptr);
    if (java) {
        // Compares the whole list, so a missing, repeated or swapped event fails.
        EXPECT_EQ(tutorialEvents(), (std::vector<std::string>{"Begin", "Complete"}));
    }
}

TEST_F(HowToPlayLayerTest, NotFirstTimeSendsNoTutorialEventsButItsScreenName) {
    // Has to come first, because the recorded calls are used below without a null check.
    KIT_REQUIRE_JAVA_SIDE();
    java->clearCalls();
    open(LayerTag::kSideMenu, false);
    pressBack();
    advance(1.1);
    EXPECT_TRUE(tutorialEvents().empty());
    bool screenName = false;
    // The method name is compared first, so the argument is read only on a call of that method.
    // One match anywhere is enough.
    for (const kit::JavaCall& call : java->calls())
        screenName |=
            call.method == "AnalyticsHelper.sendGoogleAnalyticsScreenName" && call.args.at(0) == "HOW TO PLAY SCREEN";
    EXPECT_TRUE(screenName);
}

TEST_F(HowToPlayLayerTest, BackOnPageSixWithOptionScreenOneShowsTheTextBarAgainAndGoesToPageFive) {
    HowToPlayLayer* tutorial = open(LayerTag::kGamePlay, false);
    tutorial->getPageView()->setCurrentPageIndex(5);
    nextButtonOf(tutorial, 5)->activate();
    advance(0.7);
    ASSERT_NE(tutorial->getOptionScreen1(), nullptr);
    tutorial->getBackButton()->activate();
    // The option screen goes and the text bar returns at once, before the page turn; only the page
    // index needs the 0.6 seconds.
    EXPECT_EQ(tutorial->getOptionScreen1(), nullptr);
    engine::Node* bar = nextButtonOf(tutorial, 5)->getParent()->getParent();
    EXPECT_TRUE(bar->isVisible());
    advance(0.6);
    EXPECT_EQ(tutorial->getPageView()->getCurrentPageIndex(), 4);
}

TEST_F(HowToPlayLayerTest, OptionScreenTwoLeadsToTheTutorialAgainTheHelpPagesOrTheClose) {
    HowToPlayLayer* tutorial = open(LayerTag::kGamePlay, false);
    engine::RefPtr<HowToPlayLayer> held(tutorial);
    // Can be called again from any page, because it jumps to the last one first. The option
    // screens replace each other: once the second is there the first is null. A failed ASSERT here
    // ends only the lambda.
    auto toOptionScreen2 = [&] {
        tutorial->getPageView()->setCurrentPageIndex(5);
        nextButtonOf(tutorial, 5)->activate();
        advance(0.7);
        engine::Node* more = kit::findByText(tutorial->getOptionScreen1(), text("how_to_play_new_txt_12_new"));
        ASSERT_NE(more, nullptr);
        static_cast<CustomMenuItemImage*>(more->getParent())->activate();
        ASSERT_NE(tutorial->getOptionScreen2(), nullptr);
        EXPECT_EQ(tutorial->getOptionScreen1(), nullptr);
        EXPECT_FALSE(tutorial->getBackButton()->isVisible());
    };
    auto row = [&](const char* key) -> CustomMenuItemImage* {
        // The rows' buttons are see-through and stretched over their row; find the one under the text.
        engine::Node* label = kit::findByText(tutorial->getOptionScreen2(), text(key));
        if (label == nullptr)
            return nullptr;
        for (CustomMenuItemImage* button : kit::findAllByType<CustomMenuItemImage>(tutorial->getOptionScreen2()))
            if (std::abs(button->getPositionY() - label->getPositionY()) < 1)
                return button;
        return nullptr;
    };

    toOptionScreen2();
    ASSERT_NE(row("see_tut_again"), nullptr);
    row("see_tut_again")->activate();
    // Checked without moving time on: the option screen is gone, the first page is current and the
    // dimming on the last page has been removed.
    EXPECT_EQ(tutorial->getOptionScreen2(), nullptr);
    EXPECT_EQ(tutorial->getPageView()->getCurrentPageIndex(), 0);
    EXPECT_EQ(tutorial->getPageView()->getPage(5)->getChildByTag(HowToPlayLayer::kDimTag), nullptr);

    const std::pair<const char*, const char*> pages[] = {{"game_rules", FAQLayer::kGameRulesPage},
                                                         {"faqs", FAQLayer::kFAQsPage}};
    for (const auto& [key, page] : pages) {
        SCOPED_TRACE(key);
        toOptionScreen2();
        row(key)->activate();
        auto* viewer = kit::findByType<FAQLayer>(tutorial);
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->getWebView()->getURL(), FAQLayer::pageAddress(page));
        // The back key closes the viewer only.
        pressBack();
        EXPECT_EQ(kit::findByType<FAQLayer>(tutorial), nullptr);
        // Had the same back press also reached the tutorial, it would have begun to close; it has
        // to stay on its opener with its option screen.
        EXPECT_EQ(tutorial->getParent(), opener);
        EXPECT_NE(tutorial->getOptionScreen2(), nullptr) << "left as it was";
        // Returns to the first page and clears the option screen, so that the next round starts
        // afresh.
        row("see_tut_again")->activate();
    }

    toOptionScreen2();
    auto* close = kit::findByType<CustomMenuItemImage>(tutorial->getOptionScreen2());
    // The rows' buttons are see-through, so full opacity singles out the close button. If several
    // were opaque, the last one found would be used.
    for (CustomMenuItemImage* button : kit::findAllByType<CustomMenuItemImage>(tutorial->getOptionScreen2()))
        if (button->getOpacity() == 255)
            close = button;
    close->activate();
    advance(1.1);
    EXPECT_EQ(tutorial->getParent(), nullptr);
    EXPECT_TRUE(opener->isKeyBackEnabled());
}

// Over the side menu, play runs the home screen's play action and takes the side menu
// (with the tutorial in it) away at once.
TEST_F(HowToPlayLayerTest, PlayOverTheSideMenuStartsADealFromTheHomeScreen) {
    // Both flags are globals that steer what the home screen does, so they are set before it is
    // created.
    Common::IS_SPLASH = false;
    Common::IS_RANDOM_DEAL = true;
    runScene(HomeScene::scene(0));
    auto* home = dynamic_cast<HomeScene*>(findByTag(LayerTag::kHome));
    ASSERT_NE(home, nullptr);
    SideMenuLayer* menu = SideMenuLayer::create();
    home->addChild(menu, 10);
    // Play removes the side menu and the tutorial in it during the call. The two held references
    // keep both objects alive for the rest of the test, where the menu's parent is still read.
    engine::RefPtr<SideMenuLayer> heldMenu(menu);
    // The opener's tag is what sends play through the home screen here, instead of merely closing
    // over a play screen.
    HowToPlayLayer* tutorial = HowToPlayLayer::create(LayerTag::kSideMenu, false);
    engine::RefPtr<HowToPlayLayer> held(tutorial);
    menu->setKeyBackEnable(false);
    menu->addChild(tutorial);
    tutorial->getPageView()->setCurrentPageIndex(5);
    nextButtonOf(tutorial, 5)->activate();
    advance(0.7);
    engine::Node* play = kit::findByText(tutorial->getOptionScreen1(), text("how_to_play_new_txt_11_new"));
    ASSERT_NE(play, nullptr);
    static_cast<CustomMenuItemImage*>(play->getParent())->activate();
    EXPECT_EQ(menu->getParent(), nullptr) << "the side menu went at once";
    // Gives the change from the home screen to the play screen time to happen; the side menu's
    // removal above needed none.
    advance(0.5);
    EXPECT_NE(findByType<GamePlayScene>(), nullptr) << "a random deal is on the table";
}

}  // namespace
