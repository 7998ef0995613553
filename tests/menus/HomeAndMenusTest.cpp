// The home screen, the options menu and the new-deal dialog as the shell and the
// play screen use them: tags, the codes passed on, the back key handed over, the
// stored game dropped and the deal that opens.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/ActionCode.h"
#include "app/Common.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "engine/Director.h"
#include "engine/IMEDispatcher.h"
#include "engine/Scene.h"
#include "engine/TextFieldTTF.h"
#include "help/CrossPromotionalPopUp.h"
#include "kit/CodeRecorder.h"
#include "kit/ScreenFlowFixture.h"
#include "menus/HomeScene.h"
#include "menus/NewGameStartLayer.h"
#include "menus/OptionLayer.h"
#include "records/AchievementUserDefaults.h"
#include "table/GameHandler.h"
#include "table/GamePlayScene.h"

namespace {

// The helpers find a screen by its tag in the running scene and cast it, so a missing tag or
// another type comes back as null. Tests check for null before they go on.
class HomeAndMenusTest : public kit::ScreenFlowTest {
protected:
    HomeScene* openHome(int moves = 0) {
        runScene(HomeScene::scene(moves));
        return dynamic_cast<HomeScene*>(findByTag(LayerTag::kHome));
    }
    GamePlayScene* openTable(int deal, bool numbered) {
        runScene(GamePlayScene::scene(deal, numbered));
        advance(1);
        return dynamic_cast<GamePlayScene*>(findByTag(LayerTag::kGamePlay));
    }
    /// Types through the input method, as the host's keyboard does.
    static void type(NewGameStartLayer* dialog, const std::string& text) {
        // The dispatcher is shared and takes no target, so the field is attached first to be the
        // one that receives the text.
        dialog->getTextField()->attachWithIME();
        engine::IMEDispatcher::getInstance()->dispatchInsertText(text);
    }
    // Takes one character off the end per call: "1234567" becomes "123456".
    static void erase(NewGameStartLayer* dialog) {
        dialog->getTextField()->attachWithIME();
        engine::IMEDispatcher::getInstance()->dispatchDeleteBackward();
    }
    // Gives a requested scene change two frames to happen before looking. If none was requested,
    // the table that was already open comes back, so comparing pointers tells the two cases apart.
    GamePlayScene* runningTable() {
        advanceFrames(2);
        return dynamic_cast<GamePlayScene*>(findByTag(LayerTag::kGamePlay));
    }
};

TEST_F(HomeAndMenusTest, HomeSceneKeepsTheMovesAndPassesCodesToItsPopUpsInOrder) {
    HomeScene* home = openHome(37);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->getMoves(), 37);
    kit::CodeLog log;
    // Added out of order, and one tag the home screen does not pass codes to.
    for (int tag : {5012, 5006, 5014, 5004, 5010})
        home->addChild(kit::CodeRecorder::create(tag, &log));
    home->callbackToCppWithActionAndResponse(ActionCode::kGameServiceSignedIn, "x");
    // Each entry is the recorder's tag, the code and the response. The order is the home screen's
    // own, neither the order of adding (5012 first) nor ascending tags (5004 first), and 5006 must
    // not appear.
    const std::vector<kit::CodeLog::Entry> expected = {
        {5010, 6014, "x"}, {5004, 6014, "x"}, {5014, 6014, "x"}, {5012, 6014, "x"}};
    EXPECT_EQ(log.entries, expected);
}

TEST_F(HomeAndMenusTest, CrossPromotionSwitchesTheHomeBackKeyOffAndAddsThePopUp) {
    HomeScene* home = openHome();
    ASSERT_NE(home, nullptr);
    home->showCrossPromotionalPopUp();
    EXPECT_FALSE(home->isKeyBackEnabled());
    auto* popup = kit::findByType<CrossPromotionalPopUp>(home);
    ASSERT_NE(popup, nullptr);
    popup->clickOnNo(nullptr);
    // The back key is handed back and the popup gone by the next frame; both are checked after it.
    advanceFrames(1);
    EXPECT_TRUE(home->isKeyBackEnabled());
    EXPECT_EQ(kit::findByType<CrossPromotionalPopUp>(home), nullptr);
}

TEST_F(HomeAndMenusTest, PlayButtonDealsARandomDealOrAsksForANumber) {
    // This static flag decides what the play button does: true goes straight to a table, false
    // opens the number dialog over the home screen.
    Common::IS_RANDOM_DEAL = true;
    openHome()->loadGamePlay(nullptr);
    GamePlayScene* table = runningTable();
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->isNumberedDeal());

    Common::IS_RANDOM_DEAL = false;
    UserDataHandler::getInstance()->setGameInterMediateStage("");
    HomeScene* home = openHome();
    home->loadGamePlay(nullptr);
    advanceFrames(1);
    auto* dialog = kit::findByType<NewGameStartLayer>(home);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(home->isKeyBackEnabled());
    type(dialog, "42");
    dialog->clickOnYesBtn(nullptr);
    table = runningTable();
    ASSERT_NE(table, nullptr);
    // The typed text "42" has to arrive as the number 42, with the deal marked as numbered, unlike
    // the random deal above.
    EXPECT_EQ(table->getDealNumber(), 42);
    EXPECT_TRUE(table->isNumberedDeal());
}

TEST_F(HomeAndMenusTest, NewDealDialogOverTheHomeOffersARandomDealBeforeClosing) {
    HomeScene* home = openHome();
    auto* dialog = NewGameStartLayer::create(false, 0, LayerTag::kHome, false, false, true, true);
    // Does the opener's part by hand: the back key goes off and the home screen is paused before
    // the dialog is added. Closing the dialog must switch the key on again.
    home->setKeyBackEnable(false);
    CustomLayerColor::pauseAllSchedulerAndAction(home);
    home->addChild(dialog);
    // Closing takes the dialog off its parent, which could drop the last reference. The extra one
    // keeps it alive for the getParent() check and is given back at the end.
    dialog->retain();
    // The first refusal only turns the dialog into the random offer and leaves it on the home
    // screen. The back key then refuses that offer too, and this time the dialog goes.
    dialog->clickOnNoBtn(nullptr);
    EXPECT_TRUE(dialog->isRandomOfferShown());
    EXPECT_EQ(dialog->getParent(), home);
    pressBack();
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_TRUE(home->isKeyBackEnabled());
    dialog->release();
}

TEST_F(HomeAndMenusTest, OptionsMenuRestartDropsTheGameAndDealsTheSameDealAsARestart) {
    GamePlayScene* table = openTable(77, true);
    ASSERT_NE(table, nullptr);
    table->openMenuLayer(nullptr);
    auto* menu = dynamic_cast<OptionLayer*>(table->getChildByTag(LayerTag::kOption));
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(table->isKeyBackEnabled());
    storeGameInProgress();
    // Forgets what was recorded while the first table opened, so the analytics checks below see
    // only what the restart sends.
    if (java != nullptr)
        java->clearCalls();
    menu->restartGame(nullptr);
    expectGameInProgressDropped();
    GamePlayScene* again = runningTable();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, table);
    // The restart carries over both the number 77 and the numbered mark, but on a new screen
    // object.
    EXPECT_EQ(again->getDealNumber(), 77);
    EXPECT_TRUE(again->isNumberedDeal());
    if (java != nullptr) {
        EXPECT_TRUE(analyticsSent("GAME RESTART"));
        EXPECT_FALSE(analyticsSent("GAME BEGIN"));
    }
    EXPECT_FALSE(GameHandler::getInstance()->isGameRestarted);  // read and cleared by the new screen
}

TEST_F(HomeAndMenusTest, OptionsMenuClosesByBackKeyAndByThePlayScreenItself) {
    GamePlayScene* table = openTable(77, true);
    ASSERT_NE(table, nullptr);
    // The second pass opens the menu again, so it also shows that a closed menu can be reopened.
    for (bool byBackKey : {true, false}) {
        table->openMenuLayer(nullptr);
        ASSERT_NE(table->getChildByTag(LayerTag::kOption), nullptr);
        if (byBackKey)
            pressBack();
        else
            table->exitGamePlay(nullptr);
        // After exitGamePlay no frame is run before these checks, so the menu must be gone when
        // the call returns. With the menu open, that call closes the menu and does not leave the
        // table.
        EXPECT_EQ(table->getChildByTag(LayerTag::kOption), nullptr);
        EXPECT_TRUE(table->isKeyBackEnabled());
        EXPECT_EQ(findByTag(LayerTag::kGamePlay), table);  // still on the table
    }
}

TEST_F(HomeAndMenusTest, OptionsMenuNewDealOpensTheDialogInItsPlaceAndStartsTheTypedDeal) {
    GamePlayScene* table = openTable(77, true);
    table->openMenuLayer(nullptr);
    auto* menu = dynamic_cast<OptionLayer*>(table->getChildByTag(LayerTag::kOption));
    ASSERT_NE(menu, nullptr);
    storeGameInProgress();
    menu->loadNewDeal(nullptr);
    advanceFrames(1);
    EXPECT_EQ(table->getChildByTag(LayerTag::kOption), nullptr);
    auto* dialog = kit::findByType<NewGameStartLayer>(table);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isRandomDeal());  // a numbered deal asks for a number
    type(dialog, "1234567");
    dialog->clickOnYesBtn(nullptr);
    // Two frames pass here, enough for a scene change to show, so the same pointer means the
    // refused number started nothing.
    EXPECT_EQ(runningTable(), table);  // out of range: the toast, and the table stays
    // Dropping the last digit leaves 123456, which is accepted. The same dialog is used again, so
    // a refusal must leave it open and editable.
    erase(dialog);
    dialog->clickOnYesBtn(nullptr);
    expectGameInProgressDropped();
    GamePlayScene* next = runningTable();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getDealNumber(), 123456);
    EXPECT_FALSE(Common::IS_RANDOM_DEAL);
}

}  // namespace
