// The play screen's prompts on the headless fixture: the tutorial offer, the
// shared-deal dialog, the bookmark toggle and its coach marks, the solution offer
// and the action codes passed to the settings screen.
#include <gtest/gtest.h>
#include <string>

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/GenericPopUpScreen.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "help/EducateLayer.h"
#include "records/AchievementUserDefaults.h"
#include "table/BoardModel.h"
#include "table/DealGenerator.h"
#include "table/GamePlayScene.h"
#include "table/GamePlayStage.h"
#include "table/SavedGame.h"
#include "table/ShowSolutionPopUp.h"
#include "table/TableSceneFixture.h"

namespace {

// Looks up the same entry as the screen, so the checks do not depend on the wording of a text.
std::string text(const std::string& key) { return LanguageManager::getInstance()->getStringForKey(key); }

class GamePlayScenePromptsTest : public TableSceneTest {
protected:
    GamePlayScenePromptsTest() : TableSceneTest(engine::Size(640, 1136), engine::Size(640, 1136)) {}

    // These flags live in singletons and would carry over from an earlier test. The general hint
    // counts as shown, so it does not cover the table, while both bookmark marks are still due.
    void SetUp() override {
        TableSceneTest::SetUp();
        Common::IS_SPLASH = false;
        GameManager* manager = GameManager::getInstance();
        manager->setHasShownEducateHint(true);
        manager->setHasShownEducateBookmarkMsg1(false);
        manager->setHasShownEducateBookmarkMsg2(false);
        manager->setHasOpenBookMarkScreen(false);
    }
    // Clears the shared-deal flag even if a test failed before the table used it up; otherwise the
    // next table opened would act on it.
    void TearDown() override {
        GameManager::getInstance()->setHasComeThroughDeepLinking(false);
        TableSceneTest::TearDown();
    }

    // Replaces the running scene, so a pointer to the previous table must not be used afterwards.
    // The deal number counts only without a saved game: with one stored, the table takes up that
    // game instead. Returns null if no play screen is found, which the callers check.
    GamePlayScene* open(int deal = 164) {
        runScene(GamePlayScene::scene(deal, true));
        // The first-screen prompts come as the table has entered.
        advanceFrames(2);
        screen = dynamic_cast<GamePlayScene*>(findByTag(LayerTag::kGamePlay));
        return screen;
    }
    // A stored game in progress of deal 164 at its start.
    void storeSavedGame() {
        // Board at the deal and an empty move list, which still counts as a game in progress.
        GamePlayStage stage;
        stage.dealNumber = 164;
        stage.board = BoardModel::fromDeal(generateWinnableGame(164));
        const auto texts = SavedGame::write(stage, {});
        UserDataHandler::getInstance()->setGameInterMediateStage(texts.first);
        UserDataHandler::getInstance()->setGameUndoData(texts.second);
    }
    // Null when no dialog is open, so it serves both to find one and to show that it has gone.
    GenericPopUpScreen* dialog() { return findByType<GenericPopUpScreen>(); }
    // A missing button fails the test but leaves only this helper, so the lines after the call
    // still run.
    void answer(engine::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        tapOn(button);
        advanceFrames(1);
    }
    bool toastShows(const std::string& shown) { return findByText(shown) != nullptr; }
    // Calls the handler directly instead of tapping, so it works wherever the button lies and
    // whatever covers it.
    void pressBookmark() { screen->bookMarkGame(screen->getBookmarkButton()); }
    // A touch in the corner is enough to dismiss the mark; the short wait lets it leave and the
    // table resume.
    void closeCoachMark() {
        ASSERT_NE(findByType<EducateLayer>(), nullptr);
        tap(engine::Vec2(20, 20));
        advance(0.1);
    }

    GamePlayScene* screen = nullptr;
};

TEST_F(GamePlayScenePromptsTest, TutorialOfferIsShownUntilAnsweredAndADeclineIsSkipped) {
    struct Case {
        const char* name;
        bool byBackKey;
    };
    for (const Case c : {Case{"close button", false}, Case{"back key", true}}) {
        // The answer is remembered in two places, the manager and the user data. Both are reset so
        // that the second way of declining starts from an unanswered offer.
        GameManager::getInstance()->setHasShownHowToPlayPopUpFirstTime(false);
        UserDataHandler::getInstance()->setHasShownHowToPlayPopUp(false);
        ASSERT_NE(open(), nullptr);
        GenericPopUpScreen* offer = dialog();
        ASSERT_NE(offer, nullptr) << c.name;
        EXPECT_EQ(offer->getPopUpId(), 3);
        // The table gives up the back key while the dialog is open, so one press cannot close
        // both. It must get the key back once the offer is answered.
        EXPECT_FALSE(screen->isKeyBackEnabled());
        if (c.byBackKey)
            pressBack();
        else
            answer(offer->getCrossButton());
        advanceFrames(1);
        EXPECT_EQ(dialog(), nullptr) << c.name;
        EXPECT_EQ(findByTag(LayerTag::kGamePlay), screen) << c.name << ": the table stays";
        EXPECT_TRUE(toastShows(text("chk_help"))) << c.name;
        EXPECT_TRUE(screen->isKeyBackEnabled()) << c.name;
        EXPECT_TRUE(GameManager::getInstance()->getHasShownHowToPlayPopUpFirstTime());
        EXPECT_TRUE(UserDataHandler::getInstance()->getHasShownHowToPlayPopUp());
        advance(3);
        // Opened again without resetting the flags: a decline has to count as an answer.
        ASSERT_NE(open(), nullptr);
        EXPECT_EQ(dialog(), nullptr) << c.name << ": the offer never comes back";
    }
}

TEST_F(GamePlayScenePromptsTest, TutorialOfferAcceptedOpensTheTutorialOverThePausedTable) {
    GameManager::getInstance()->setHasShownHowToPlayPopUpFirstTime(false);
    ASSERT_NE(open(), nullptr);
    ASSERT_NE(dialog(), nullptr);
    answer(dialog()->getPositiveButton());
    advanceFrames(5);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(GameManager::getInstance()->getHasShownHowToPlayPopUpFirstTime());
    EXPECT_TRUE(screen->isPaused());
    advance(1.1);
    // The back key closes the tutorial alone: the table stays and goes on.
    ASSERT_NE(findByTag(LayerTag::kHowToPlay), nullptr);
    // One press must reach the tutorial only. If the table handled it too, the table would not
    // still be there in the checks below.
    pressBack();
    // Slightly more than the second the closing takes, because the table resumes only after it.
    advance(1.1);  // the tutorial shrinks away for a second
    EXPECT_EQ(findByTag(LayerTag::kHowToPlay), nullptr);
    EXPECT_EQ(findByTag(LayerTag::kGamePlay), screen);
    EXPECT_FALSE(screen->isPaused());
    EXPECT_TRUE(screen->isKeyBackEnabled());
}

// Follows one deal through three presses, comparing the screen's own flag with the board owner's
// list after each of them.
TEST_F(GamePlayScenePromptsTest, BookmarkButtonBookmarksRemovesAndRevives) {
    ASSERT_NE(open(), nullptr);
    // First press: bookmarked, and the first coach mark points at the options menu.
    pressBookmark();
    EXPECT_TRUE(screen->isBookmarked());
    EXPECT_TRUE(GameHandler::getInstance()->isBookMarkGame(164));
    EXPECT_TRUE(screen->isPaused());
    // The mark pauses the table, so it is closed before the next press.
    closeCoachMark();
    EXPECT_FALSE(screen->isPaused());
    // Second press: removed.
    pressBookmark();
    EXPECT_FALSE(screen->isBookmarked());
    EXPECT_FALSE(GameHandler::getInstance()->isBookMarkGame(164));
    EXPECT_TRUE(toastShows(text("bookmarked_deleted")));
    advance(3);
    // Third press: revived; the coach mark was shown in this run, so the count toast comes.
    pressBookmark();
    EXPECT_TRUE(screen->isBookmarked());
    // Reviving a removed bookmark counts it once, not twice.
    EXPECT_EQ(screen->getBookmarkCount(), 1);
    // Spelled out here because the count is filled in and picks the singular form.
    EXPECT_TRUE(toastShows("Deal bookmarked! You now have 1 bookmarked deal."));
    EXPECT_EQ(findByType<EducateLayer>(), nullptr);
}

TEST_F(GamePlayScenePromptsTest, BookmarkTheScreenDidNotKnowOfIsOnlyReported) {
    ASSERT_NE(open(), nullptr);
    // Bookmarks the deal behind the screen's back, so the list has it while the screen's flag is
    // still false. The press then has to notice the list and neither remove the bookmark nor add a
    // second.
    GameHandler::getInstance()->bookMarkGame(164);
    // Kept as a pointer: the check at the end compares the very same image node, not its looks.
    engine::Node* inactive = screen->getBookmarkButton()->getNormalImage();
    pressBookmark();
    EXPECT_TRUE(toastShows(text("already_bookmarked")));
    EXPECT_TRUE(screen->isBookmarked());
    EXPECT_TRUE(GameHandler::getInstance()->isBookMarkGame(164));
    EXPECT_EQ(screen->getBookmarkCount(), 1);
    EXPECT_EQ(screen->getBookmarkButton()->getNormalImage(), inactive) << "the button keeps its picture";
}

TEST_F(GamePlayScenePromptsTest, SharedDealWithoutSavedGameIsBookmarkedAndAKeptBookmarkStays) {
    // The second pass is the delicate one: handling the shared deal as a plain toggle would remove
    // a bookmark the player already had.
    for (const bool alreadyKept : {false, true}) {
        GameHandler::getInstance()->clearBookmarkedObject();
        if (alreadyKept)
            GameHandler::getInstance()->bookMarkGame(164);
        GameManager::getInstance()->setHasComeThroughDeepLinking(true);
        ASSERT_NE(open(164), nullptr);
        // The flag is used up by the opening, so the next table does not treat its deal as shared.
        EXPECT_FALSE(GameManager::getInstance()->getHasComeThroughDeepLinking());
        EXPECT_TRUE(toastShows(text("deep_link_msg_5")));
        EXPECT_TRUE(GameHandler::getInstance()->isBookMarkGame(164)) << "kept before: " << alreadyKept;
        EXPECT_TRUE(screen->isBookmarked()) << "kept before: " << alreadyKept;
        EXPECT_FALSE(toastShows(text("bookmarked_deleted")));
        advance(3);
    }
}

TEST_F(GamePlayScenePromptsTest, SharedDealOverASavedGameAsksAndTheAnswerDecides) {
    // No: the saved game goes on.
    storeSavedGame();
    GameManager::getInstance()->setHasComeThroughDeepLinking(true);
    ASSERT_NE(open(777), nullptr);
    // The saved game is on the table although 777 was asked for; the shared deal waits for the
    // answer.
    EXPECT_EQ(screen->getDealNumber(), 164);
    EXPECT_TRUE(GameHandler::getInstance()->isBookMarkGame(777)) << "the shared deal is bookmarked at once";
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getPopUpId(), 1);
    EXPECT_TRUE(screen->isPaused());
    answer(dialog()->getNegativeButton());
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(screen->isPaused());
    EXPECT_TRUE(toastShows(text("deep_link_msg_5")));
    EXPECT_EQ(findByTag(LayerTag::kGamePlay), screen);
    advance(3);

    // Yes: the shared deal from its start, with no winning streak.
    AchievementUserDefaults::setWinningStreakGameCount(4);
    AchievementUserDefaults::getInstance()->setInARowGameCount(4);
    GameManager::getInstance()->setHasComeThroughDeepLinking(true);
    ASSERT_NE(open(777), nullptr);
    ASSERT_NE(dialog(), nullptr);
    answer(dialog()->getPositiveButton());
    advanceFrames(2);
    // Accepting builds a new table, so it has to be looked up again; the pointer from open()
    // belongs to the old one.
    auto* shared = dynamic_cast<GamePlayScene*>(findByTag(LayerTag::kGamePlay));
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->getDealNumber(), 777);
    EXPECT_EQ(shared->getMoves(), 0);
    EXPECT_EQ(dialog(), nullptr) << "the new table asks nothing";
    EXPECT_EQ(AchievementUserDefaults::getWinningStreakGameCount(), 0);
    EXPECT_EQ(AchievementUserDefaults::getInstance()->getInARowGameCount(), 0);
}

TEST_F(GamePlayScenePromptsTest, SolutionOfferIsDismissedByCloseBackKeyOrATouchBesideThePanel) {
    // Failure messages print the way as a number: 0 for the close button, 1 for the back key, 2
    // for a touch beside the panel.
    enum Way { CloseButton, BackKey, TouchBeside };
    for (const Way way : {CloseButton, BackKey, TouchBeside}) {
        ASSERT_NE(open(), nullptr);
        // The offer needs a solution to be at hand, but this test never plays it, so its content
        // does not matter.
        screen->takeSolutionFromServer("dummy");
        // A touch sets the clock going; the offer comes after the pause.
        tap(engine::Vec2(320, 300));
        advance(46);
        auto* prompt = findByType<ShowSolutionPopUp>();
        ASSERT_NE(prompt, nullptr) << way;
        EXPECT_TRUE(screen->isPaused());
        // Taken while the table is paused, as the mark to compare with once it resumes.
        const int clock = screen->getClock().totalSeconds();
        // A touch on the panel itself does nothing.
        tap(prompt->convertToWorldSpace(prompt->getPanel()->getPosition() + engine::Vec2(0, 20)));
        advanceFrames(1);
        ASSERT_EQ(findByType<ShowSolutionPopUp>(), prompt) << way;
        // Drops the sounds of the touches so far, so the check below proves that dismissing makes
        // exactly one sound.
        takeSounds();
        if (way == CloseButton)
            tapOn(findByName("close"));
        else if (way == BackKey)
            pressBack();
        else
            tap(engine::Vec2(320, 150));
        advance(0.5);
        EXPECT_EQ(findByType<ShowSolutionPopUp>(), nullptr) << way;
        EXPECT_FALSE(screen->isPaused()) << way;
        EXPECT_TRUE(screen->isKeyBackEnabled()) << way;
        EXPECT_EQ(takeSounds(), std::vector<std::string>{"Generic_Tap_Sound.aac"}) << way;
        advance(2.0);
        // Two and a half seconds have passed since the dismissal, enough for a clock of whole
        // seconds to move on.
        EXPECT_GT(screen->getClock().totalSeconds(), clock) << way << ": the clock goes on";
    }
}

TEST_F(GamePlayScenePromptsTest, ShowSolutionSavesTheGameAndOpensTheReplayOnlyWithASolution) {
    ASSERT_NE(open(), nullptr);
    // Put up by hand, since without a solution the offer would not come by itself.
    auto* prompt = ShowSolutionPopUp::create();
    ASSERT_NE(prompt, nullptr);
    screen->addChild(prompt, 10);
    prompt->clickOnYesBtn(nullptr);
    advanceFrames(1);
    EXPECT_EQ(findByType<ShowSolutionPopUp>(), prompt) << "no solution: the prompt stays";
    // Saving happens before the solution is looked for, so the game is stored even when the replay
    // cannot open.
    EXPECT_NE(UserDataHandler::getInstance()->getGameInterMediateStage(), "") << "the game is saved";

    // The solution arrives while the prompt is already open, and the same prompt then works: it is
    // looked up at the press and not when the prompt is made.
    screen->takeSolutionFromServer("T1T2");
    tapOn(findByName("show_solution"));
    advance(0.5);
    EXPECT_NE(findByTag(LayerTag::kSolution), nullptr);
    // The replay takes the table's place instead of lying over it, which is why the game has to be
    // saved first.
    EXPECT_EQ(findByTag(LayerTag::kGamePlay), nullptr);
}

// Stands in for the settings screen and keeps code and text in one string, such as "6014:done".
class RecordingSettings : public CustomLayerColor {
public:
    void callbackToCppWithActionAndResponse(int actionCode, std::string response) override {
        codes.push_back(std::to_string(actionCode) + ":" + response);
    }
    std::vector<std::string> codes;
};

TEST_F(GamePlayScenePromptsTest, ActionCodesReachTheSettingsScreenOnlyWhenItIsOpen) {
    ASSERT_NE(open(), nullptr);
    // No settings screen is open yet, so this call must pass without effect. It must not be kept
    // for later either: the final list holds the second call alone.
    screen->callbackToCppWithActionAndResponse(6014, "ignored");
    auto* settings = engine::createWithInit<RecordingSettings>();
    ASSERT_NE(settings, nullptr);
    // The tag marks this layer as the settings screen, since its class is known only to this test.
    settings->setTag(LayerTag::kSetting);
    screen->addChild(settings, 10);
    screen->callbackToCppWithActionAndResponse(6014, "done");
    EXPECT_EQ(settings->codes, std::vector<std::string>{"6014:done"});
}

}  // namespace

namespace {

TEST_F(GamePlayScenePromptsTest, SixthMinuteOfPlayPointsAtTheBookmarkButtonOnce) {
    ASSERT_NE(open(), nullptr);
    // The first touch starts the clock, so the times below count from here.
    tap(engine::Vec2(320, 300));
    // 359.5 s is just short of six minutes and the next step reaches 360.5 s, so the mark has to
    // appear between the two.
    advance(359.5);
    EXPECT_EQ(findByType<EducateLayer>(), nullptr);
    advance(1.0);
    ASSERT_NE(findByType<EducateLayer>(), nullptr) << "six minutes on the clock";
    EXPECT_NE(findByText(text("educate_txt_bookmark_4")), nullptr);
    EXPECT_TRUE(screen->isPaused());
    EXPECT_TRUE(GameManager::getInstance()->getHasShownEducateBookmarkMsg2());
    closeCoachMark();
    // Two more minutes of play show that the mark does not return once its flag is set.
    advance(120);
    EXPECT_EQ(findByType<EducateLayer>(), nullptr) << "once a run";
}

}  // namespace
