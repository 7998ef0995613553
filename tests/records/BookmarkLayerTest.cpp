// The bookmark screen: its rows newest first, the empty state, tap versus drag, how a
// tapped deal opens from each opener, sharing a row's deal, and leaving.
#include "records/BookmarkLayer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/GenericPopUpScreen.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "engine/Director.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "menus/NewGameStartLayer.h"
#include "menus/OptionLayer.h"
#include "menus/SideMenuLayer.h"
#include "records/BookmarkRows.h"
#include "records/RecordsLook.h"
#include "records/RecordsScreenFixture.h"
#include "records/RecordsShare.h"
#include "table/GameHandler.h"
#include "table/GamePlayScene.h"

namespace {

// The five values of a record are deal, date, solved, synced and deleted. Record 202 has its
// deleted value at 1 and drops out, while 101 and 303 keep the order in which they were added. A
// row takes over only deal, date and the solved mark; an empty record list gives an empty row
// list.
TEST(BookmarkRowsTest, LiveBookmarksKeepListOrderSoTheNewestIsTheTopRow) {
    BookmarkRecords records;
    records.emplace_back(BookmarkClass::create(101, "1 Dec", 1, 1, 0));
    records.emplace_back(BookmarkClass::create(202, "2 Dec", 0, 1, 1));
    records.emplace_back(BookmarkClass::create(303, "3 Dec", 0, 0, 0));
    EXPECT_EQ(bookmarkRows(records), (std::vector<BookmarkRow>{{101, "1 Dec", true}, {303, "3 Dec", false}}));
    EXPECT_TRUE(bookmarkRows({}).empty());
}

// The move count decides first: from one move upward the answer is AskFirst for both openers. The
// opener matters only when there are no moves, where the side menu also needs the play screen's
// size. A negative count such as -4 is treated like zero.
TEST(BookmarkRowsTest, ADealOpensAtOnceWithoutMovesAndThroughTheDialogWithThem) {
    const struct {
        int opener;
        int moves;
        BookmarkOpen open;
    } cases[] = {
        {LayerTag::kSideMenu, 0, BookmarkOpen::NowOnPlayScreenSize},
        {LayerTag::kGamePlay, 0, BookmarkOpen::Now},
        {LayerTag::kSideMenu, 1, BookmarkOpen::AskFirst},
        {LayerTag::kGamePlay, 1, BookmarkOpen::AskFirst},
        {LayerTag::kGamePlay, 57, BookmarkOpen::AskFirst},
        {LayerTag::kSideMenu, -4, BookmarkOpen::NowOnPlayScreenSize},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.opener) + " with " + std::to_string(c.moves));
        EXPECT_EQ(decideBookmarkOpen(c.opener, c.moves), c.open);
    }
}

// The limit is the straight-line distance from the start, not a limit for each axis, and exactly
// 20 still counts. For (112, 116) the offsets are 12 and 16, giving the root of 400, which is 20,
// so it is a tap. For (113, 116) they are 13 and 16, about 20.6, so it is a drag.
TEST(BookmarkRowsTest, ATouchStaysATapUpToTwentyPoints) {
    const engine::Vec2 start(100, 100);
    const struct {
        engine::Vec2 now;
        bool tap;
    } cases[] = {{{100, 100}, true}, {{120, 100}, true}, {{121, 100}, false}, {{100, 80}, true},
                 {{100, 79}, false}, {{112, 116}, true}, {{113, 116}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.now.x) + "," + std::to_string(c.now.y));
        EXPECT_EQ(isStillATap(start, c.now), c.tap);
    }
}

// Sets up an empty bookmark list, no moves in progress and a fixed date, then offers helpers that
// open the screen from a side menu and find rows by deal.
class BookmarkLayerTest : public recordstest::RecordsScreenTest {
protected:
    void SetUp() override {
        RecordsScreenTest::SetUp();
        // A skip in the base set-up only returns from that function, so this one has to stop
        // itself before it touches the fixture.
        if (IsSkipped())
            return;
        // Bookmarking stamps a record with this answer, which is why the rows can be checked
        // against a fixed date.
        java->answerText("AppActivity.getTodaysDate", "25 Dec 2026");
        // The handler is a singleton, so records bookmarked by another test in the same process
        // would otherwise appear as rows here.
        GameHandler::getInstance()->clearBookmarkedObject();
        // With moves in progress a tapped deal brings up the dialog, so zero is the starting point
        // and a test that wants the dialog sets its own count.
        UserDataHandler::getInstance()->setCurrGameMoves(0);
    }
    void TearDown() override {
        GameHandler::getInstance()->clearBookmarkedObject();
        RecordsScreenTest::TearDown();
    }

    // A, B and C bookmarked in that order, B removed again, A won.
    void bookmarkThree() {
        // Afterwards the list still holds three records: 101 solved, 202 marked as deleted and 303
        // unsolved. Two of them are live, so a screen opened now must show two rows.
        GameHandler* handler = GameHandler::getInstance();
        for (int deal : {101, 202, 303})
            handler->bookMarkGame(deal);
        handler->deleteBookedMarkGame(202);
        handler->updateStatusOfBookmarkedGameList(101);
    }

    // The bookmark screen over a side menu, as the side menu opens it.
    BookmarkLayer* openFromSideMenu() {
        // Kept in the member so that a test can look at the menu's back key while the list covers
        // it and after the list has gone.
        menu = SideMenuLayer::create();
        scene()->addChild(menu);
        // The tag given here is the opener that later decides how a tapped deal opens; the side
        // menu's tag leads to the change of design size.
        BookmarkLayer* list = BookmarkLayer::create(LayerTag::kSideMenu);
        menu->openOverMenu(list);
        // One frame lets the newly added screen settle before a test reads positions or sends
        // touches.
        step(1.0f / 60);
        return list;
    }

    // Each row carries its deal number as its tag. A deal without a row, such as a removed one,
    // gives nullptr, so callers check the result before they use it where that can happen.
    engine::Scale9Sprite* rowOf(BookmarkLayer* list, int deal) {
        for (engine::Scale9Sprite* row : list->getRows())
            if (row->getTag() == deal)
                return row;
        return nullptr;
    }

    // Set by openFromSideMenu() and replaced on each call; it stays null in a test that opens the
    // list another way.
    SideMenuLayer* menu = nullptr;
};

TEST_F(BookmarkLayerTest, RowsShowTheLiveBookmarksNewestOnTopWithDealDateAndTick) {
    bookmarkThree();
    BookmarkLayer* list = openFromSideMenu();
    EXPECT_EQ(list->getTag(), 5005);
    // Comparing the whole list of calls also proves that the screen name is sent just once.
    EXPECT_EQ(callsOf("AnalyticsHelper.sendGoogleAnalyticsScreenName"),
              (std::vector<std::vector<std::string>>{{"BOOKMARKS SCREEN"}}));
    ASSERT_EQ(list->getRows().size(), 2u);
    engine::Scale9Sprite* older = rowOf(list, 101);
    engine::Scale9Sprite* newer = rowOf(list, 303);
    ASSERT_NE(older, nullptr);
    ASSERT_NE(newer, nullptr);
    // The y axis points up, so the larger y is the row nearer the top.
    EXPECT_GT(kit::worldCentre(newer).y, kit::worldCentre(older).y);
    EXPECT_NE(kit::findByText(older, "#101"), nullptr);
    EXPECT_NE(kit::findByText(older, "25 Dec 2026"), nullptr);
    EXPECT_NE(kit::findByText(newer, "#303"), nullptr);
    EXPECT_EQ(kit::findByText(list, "#202"), nullptr);
    // Only the won deal carries the tick; the content counts live rows only and starts at the top.
    EXPECT_EQ(kit::findAllByType<engine::Sprite>(older).size(), kit::findAllByType<engine::Sprite>(newer).size() + 1);
    const float rowHeight = older->getContentSize().height;
    const float content = list->getScrollView()->getContentSize().height;
    // Two rows plus a gap of 0.3 row heights above, between and below them make 2.9 row heights.
    // If the removed deal were counted, it would be 3 rows and 4 gaps, or 4.2.
    EXPECT_NEAR(content, 2 * rowHeight + 3 * 0.3f * rowHeight, 0.01f);
    // The offset places the bottom edge of the content. View height minus content height lines up
    // the two top edges, so the newest row is in view first.
    EXPECT_NEAR(list->getScrollView()->getContentOffset().y, list->getScrollView()->getViewSize().height - content,
                0.01f);
    EXPECT_EQ(kit::findByText(list, RecordsLook::text("bookmark_txt_1")), nullptr);
    EXPECT_TRUE(GameManager::getInstance()->getHasOpenBookMarkScreen());
}

// Nothing is bookmarked here; the set-up has cleared the list. The hint is built from separate
// texts with a picture between them, so each piece is looked up on its own.
TEST_F(BookmarkLayerTest, WithoutBookmarksTheListIsEmptyAndTheTwoPartMessageShows) {
    BookmarkLayer* list = openFromSideMenu();
    EXPECT_TRUE(list->getRows().empty());
    EXPECT_NE(kit::findByText(list, RecordsLook::text("bookmark_txt_1")), nullptr);
    // The words that name the bookmark, its picture just after them, and the rest of the hint.
    engine::Node* words = kit::findByText(list, RecordsLook::text("bookmark_txt_2"));
    ASSERT_NE(words, nullptr);
    EXPECT_NE(kit::findByText(list, RecordsLook::text("bookmark_txt_21")), nullptr);
    // The picture has no text to search for, so it is found by its node name.
    engine::Node* mark = kit::findByName(list, "hint_mark");
    ASSERT_NE(mark, nullptr);
    // Sharing a parent with the words keeps the picture beside them when that parent is placed.
    EXPECT_EQ(mark->getParent(), words->getParent());
}

TEST_F(BookmarkLayerTest, ADragOfTwentyOnePointsOpensNothingAndOneOfTwentyOpensTheRowAtOnce) {
    bookmarkThree();
    BookmarkLayer* list = openFromSideMenu();
    const engine::Vec2 at = kit::worldCentre(rowOf(list, 303));
    touchDown(at);
    // 21 points is one past the tap limit.
    touchMove(at + engine::Vec2(21, 0));
    // The finger comes back to its starting point before it lifts, so the distance at release is
    // zero. The row must still stay closed: once a touch has become a drag, it does not turn into
    // a tap again.
    touchUp(at);
    advance(0.1);
    EXPECT_EQ(kit::findByType<GamePlayScene>(scene()), nullptr);

    UserDataHandler::getInstance()->setGameInterMediateStage("saved");
    touchDown(at);
    // Exactly 20 points, this time upward, is still inside the limit, and the finger also lifts
    // there.
    touchMove(at + engine::Vec2(0, 20));
    touchUp(at + engine::Vec2(0, 20));
    // The chosen deal is already known on release, before the play scene has had time to appear.
    EXPECT_EQ(list->getSelectedGameId(), 303);
    advance(0.1);
    auto* play = kit::findByType<GamePlayScene>(scene());
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->getDealNumber(), 303);
    // From the side menu the play screen's design size is set first.
    EXPECT_EQ(director()->getDesignResolutionSize().width, 640);
    EXPECT_EQ(director()->getDesignResolutionSize().height, 1136);
}

TEST_F(BookmarkLayerTest, WithMovesInProgressTheNewDealDialogAsksAndDecliningKeepsTheList) {
    bookmarkThree();
    // Any count above zero makes the tap ask first; the list itself opens as usual.
    UserDataHandler::getInstance()->setCurrGameMoves(4);
    BookmarkLayer* list = openFromSideMenu();
    tapOn(rowOf(list, 101));
    auto* ask = kit::findByType<NewGameStartLayer>(list);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(list->getSelectedGameId(), 101);
    // While the dialog is up the list gives up the back key, so one press cannot act on both of
    // them.
    EXPECT_FALSE(list->isKeyBackEnabled());
    ask->clickOnNoBtn(nullptr);
    // The answer takes effect over the next frame, after which the dialog must be gone and the
    // list must have its back key again.
    step(1.0f / 60);
    EXPECT_EQ(kit::findByType<NewGameStartLayer>(list), nullptr);
    EXPECT_TRUE(list->isKeyBackEnabled());
    EXPECT_EQ(kit::findByType<GamePlayScene>(scene()), nullptr);
}

TEST_F(BookmarkLayerTest, FromThePlayScreensOptionsADealWithoutMovesOpensWithoutAResolutionChange) {
    bookmarkThree();
    director()->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::NO_BORDER);
    // The play scene has to be running first, because the options layer is created with it and
    // opens the bookmarks on its behalf.
    runScene(GamePlayScene::scene(164, true));
    auto* play = kit::findByType<GamePlayScene>(scene());
    ASSERT_NE(play, nullptr);
    OptionLayer* options = OptionLayer::create(play, false);
    play->addChild(options, 10);
    options->openBookMarksGame(nullptr);
    advance(0.5);
    auto* list = kit::findByType<BookmarkLayer>(scene());
    ASSERT_NE(list, nullptr);
    // The list remembers the play screen as its opener, and that selects the plain way of opening
    // a deal.
    EXPECT_EQ(list->getOpenerTag(), 5000);
    // A height of 1100 differs from the 1136 that the side-menu route sets. If opening the deal
    // set the size again, the last check would read 1136.
    director()->setDesignResolutionSize(640, 1100, engine::ResolutionPolicy::NO_BORDER);
    // Loads the deal directly, without a touch, so only the opening route is under test.
    list->loadGamePlay(303);
    advance(0.1);
    auto* opened = kit::findByType<GamePlayScene>(scene());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->getDealNumber(), 303);
    EXPECT_EQ(director()->getDesignResolutionSize().height, 1100);
}

TEST_F(BookmarkLayerTest, SharingARowNamesItsDealInTheTextAndTheFixedPicture) {
    bookmarkThree();
    BookmarkLayer* list = openFromSideMenu();
    // Drops the calls made while the screen opened, so the checks below see only what sharing
    // sends.
    java->clearCalls();
    auto* share = kit::findByType<CustomMenuItemImage>(rowOf(list, 303));
    ASSERT_NE(share, nullptr);
    list->shareBookMarkGame(share);
    // Pressing share also selects the row's deal, and the dialog's answer later works with that
    // selection.
    EXPECT_EQ(list->getSelectedGameId(), 303);
    auto* dialog = kit::findByType<GenericPopUpScreen>(list);
    ASSERT_NE(dialog, nullptr);
    // The positive button shares with code 6006, while the negative one, used further down, shares
    // with 6001. Text and picture are built the same way for both.
    list->onPositiveButtonClicked(dialog);
    const std::string message =
        RecordsLook::text("share_link_msg_1") + "303" + RecordsLook::text("share_link_msg_2") + "\n";
    // The file name does not contain the deal, so the second share below expects this same path
    // with another deal in its text.
    const std::string picture = RecordsShare::documentBase() + "bookmark" + ".png";
    EXPECT_EQ(callsOf("AppActivity.shareBookMarkedGame"),
              (std::vector<std::vector<std::string>>{{"303", "6006", message, picture}}));
    // The bookmark screen sends its analytics event before the "share" event.
    std::vector<std::string> order;
    for (const kit::JavaCall& call : java->calls())
        if (call.method == "AnalyticsHelper.sendGoogleAnalyticsEvent" ||
            call.method == "AppActivity.sendFirebaseAnalytics")
            order.push_back(call.method);
    EXPECT_EQ(order, (std::vector<std::string>{"AnalyticsHelper.sendGoogleAnalyticsEvent",
                                               "AppActivity.sendFirebaseAnalytics"}));
    EXPECT_EQ(callsOf("AnalyticsHelper.sendGoogleAnalyticsEvent"),
              (std::vector<std::vector<std::string>>{{"1", "SHARE", "Fb", "Game Bookmarked"}}));

    java->clearCalls();
    // A bare node stands in for the button, which shows that the deal is read from the sender's
    // tag and not from the row around it.
    engine::Node* button = engine::Node::create();
    button->setTag(123456);
    list->shareBookMarkGame(button);
    list->onNegativeButtonClicked(kit::findByType<GenericPopUpScreen>(list));
    EXPECT_EQ(callsOf("AppActivity.shareBookMarkedGame"),
              (std::vector<std::vector<std::string>>{
                  {"123456", "6001",
                   RecordsLook::text("share_link_msg_1") + "123456" + RecordsLook::text("share_link_msg_2") + "\n",
                   picture}}));
}

TEST_F(BookmarkLayerTest, BackButtonAndBackKeyReturnToTheOpenerRunningAgain) {
    // Both ways out run through the same checks, each with a new menu and list.
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "back button");
        BookmarkLayer* list = openFromSideMenu();
        // The covered menu must not react to the back key, otherwise one press would close the
        // list and act on the menu too.
        EXPECT_FALSE(menu->isKeyBackEnabled());
        if (byKey)
            pressBack();
        else
            list->clickOnBackBtn(nullptr);
        step(1.0f / 60);
        EXPECT_EQ(kit::findByType<BookmarkLayer>(scene()), nullptr);
        EXPECT_TRUE(menu->isKeyBackEnabled());
        // Takes this round's menu away so that the next round starts with a single one in the
        // scene.
        menu->removeFromParent();
        step(1.0f / 60);
    }
}

}  // namespace
