// The options menu, the new-deal dialog, the settings screen and the theme chooser on the
// virtual clock, from their openers: the node tree, the store, the Java side, the back key.
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/GenericPopUpScreen.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/IMEDispatcher.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/SettingsStore.h"
#include "help/EducateLayer.h"
#include "help/Notification.h"
#include "kit/LayoutBoxes.h"
#include "kit/ScreenFlowFixture.h"
#include "kit/ScreenLayout.h"
#include "menus/CustomizeThemeLayer.h"
#include "menus/NewGameStartLayer.h"
#include "menus/OptionLayer.h"
#include "menus/OrientationSwitch.h"
#include "menus/SettingLayer.h"
#include "menus/SettingTopLayer.h"
#include "menus/SideMenuLayer.h"
#include "table/GameHandler.h"
#include "table/GamePlayScene.h"
#include "table/HintSearch.h"

namespace {

// Opens the screens the way a player reaches them: a table, the options menu over it, then the
// settings or the new-deal dialog in the menu's place. The openers return null when a step fails,
// so a test asserts the pointer before using it. Time passes only through advance and
// advanceFrames, which makes the waits below exact.
class MenuScreensTest : public kit::ScreenFlowTest {
protected:
    // The flags are set after the base class has finished its own set-up, and before a test opens
    // a screen that reads them. An overlay that appeared uninvited would take the back key and the
    // touches meant for the screen under test.
    void SetUp() override {
        kit::ScreenFlowTest::SetUp();
        // No coach mark over the settings unless a test asks for it.
        GameManager::getInstance()->setHasShownEducateTheme(true);
        for (const char* sheet : {"misc.plist", "settings.plist", "bgs.plist", "bg_green.plist", "bg_grey.plist",
                                  "bg_red.plist", "arrows_buttons.plist"})
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        // No first-run tutorial offer over the table either.
        UserDataHandler::getInstance()->setHasShownHowToPlayPopUp(true);
        GameManager::getInstance()->setHasShownHowToPlayPopUpFirstTime(true);
    }
    // Scene change and opening get one second of virtual time. The table is then looked up by tag,
    // so the result is null if another screen is running.
    GamePlayScene* openTable(int deal, bool numbered) {
        runScene(GamePlayScene::scene(deal, numbered));
        advance(1);
        return dynamic_cast<GamePlayScene*>(findByTag(LayerTag::kGamePlay));
    }
    // Returns whichever table runs now, after two frames in which a requested scene change can
    // take place. Tests compare it with the earlier pointer to tell a new table from the old one
    // going on.
    GamePlayScene* runningTable() {
        advanceFrames(2);
        return dynamic_cast<GamePlayScene*>(findByTag(LayerTag::kGamePlay));
    }
    // The 0.2 seconds cover the menu's growing: the first test below expects the panel at full
    // scale right after this call.
    OptionLayer* openMenu(GamePlayScene* table) {
        table->openMenuLayer(nullptr);
        advance(0.2);
        return dynamic_cast<OptionLayer*>(table->getChildByTag(LayerTag::kOption));
    }
    // The settings take the menu's place, so they are looked up among the table's children and not
    // the menu's.
    SettingLayer* openSettingsOverTable(GamePlayScene* table) {
        OptionLayer* menu = openMenu(table);
        if (menu == nullptr)
            return nullptr;
        menu->openSettingScreen(nullptr);
        advanceFrames(1);
        return dynamic_cast<SettingLayer*>(table->getChildByTag(LayerTag::kSetting));
    }
    // What opens depends on the table. A numbered deal without moves leads to the number entry,
    // while a random game with moves leads to the question whether to leave it. Both are the same
    // class, so the tests check the mode or the visible entry.
    NewGameStartLayer* openNewDeal(GamePlayScene* table) {
        OptionLayer* menu = openMenu(table);
        if (menu == nullptr)
            return nullptr;
        menu->loadNewDeal(nullptr);
        advanceFrames(1);
        return kit::findByType<NewGameStartLayer>(table);
    }
    // Text reaches the field only while it is attached to the keyboard, so attaching comes first.
    // The string goes in as one insertion, which makes a longer text act as a paste.
    static void type(NewGameStartLayer* dialog, const std::string& text) {
        dialog->getTextField()->attachWithIME();
        engine::IMEDispatcher::getInstance()->dispatchInsertText(text);
    }
    // Counts the notices in the scene at this moment, not those shown so far. One that has run out
    // no longer counts, so tests compare with a count taken just before the action.
    int toasts() { return static_cast<int>(kit::findAllByType<Notification>(scene()).size()); }
    // Gives 0 when there is no Java side to record calls, which is why the tests expect 1 or 0
    // depending on java. The count covers the calls since the last clearCalls.
    int javaCallsOf(const std::string& method) const {
        int count = 0;
        if (java != nullptr)
            for (const kit::JavaCall& call : java->calls())
                if (call.method == method)
                    ++count;
        return count;
    }
};

// Follows the menu from opening to closing on a numbered table without a known solution. The row
// with tag 10002 is the one left out in that case, so five buttons remain.
TEST_F(MenuScreensTest, OptionsMenuGrowsFromTheBarWithItsRowsAndClosesOnATouchOffTheRows) {
    GamePlayScene* table = openTable(88, true);
    ASSERT_NE(table, nullptr);
    OptionLayer* menu = openMenu(table);
    ASSERT_NE(menu, nullptr);
    EXPECT_FLOAT_EQ(menu->getMenuPanel()->getScale(), 1.0f);
    auto rows = kit::findAllByType<engine::ui::Button>(menu);
    EXPECT_EQ(rows.size(), 5u) << "no solution known: five rows";
    EXPECT_EQ(menu->getMenuPanel()->getChildByTag(10002), nullptr);
    // The rows have faded in: every label shows.
    for (engine::ui::Button* row : rows)
        EXPECT_EQ(row->getChildByName("label")->getOpacity(), 255);
    // A press takes the theme's accent, sliding off restores it and does nothing.
    engine::Node* restart = menu->getMenuPanel()->getChildByTag(10000);
    ASSERT_NE(restart, nullptr);
    // The finger goes down on restart, slides to the corner and lifts there. The accent must
    // appear on the press and give way to black, and the same table must still run, since a
    // restart would have replaced it.
    touchDown(kit::worldCentre(restart));
    EXPECT_EQ(restart->getChildByName("label")->getColor(), engine::Color3B(69, 217, 153));
    touchMove(engine::Vec2(5, 5));
    touchUp(engine::Vec2(5, 5));
    EXPECT_EQ(restart->getChildByName("label")->getColor(), engine::Color3B::BLACK);
    EXPECT_EQ(findByTag(LayerTag::kGamePlay), table);
    // A touch between the margin and the bottom row closes it like one outside it.
    tap(menu->getMenuPanel()->convertToWorldSpace(engine::Vec2(210, 5)));
    advanceFrames(1);
    // Closing the menu gives the table back both things it had lost: the back key and its running
    // clock.
    EXPECT_EQ(table->getChildByTag(LayerTag::kOption), nullptr);
    EXPECT_TRUE(table->isKeyBackEnabled());
    EXPECT_FALSE(table->isPaused());
}

// Opens the settings and the bookmarks by their rows, each from a freshly opened menu because
// choosing a row removes the menu. The back key belongs to one screen at a time: the table must
// not have it while the opened screen shows, and must have it again afterwards.
TEST_F(MenuScreensTest, OptionsMenuRowsOpenTheirScreensInTheMenusPlace) {
    GamePlayScene* table = openTable(88, true);
    struct Case {
        int row;
        int openedTag;
    };
    for (const Case c : {Case{10003, LayerTag::kSetting}, Case{10004, LayerTag::kBookmark}}) {
        OptionLayer* menu = openMenu(table);
        ASSERT_NE(menu, nullptr);
        tapOn(menu->getMenuPanel()->getChildByTag(c.row));
        advanceFrames(1);
        EXPECT_EQ(table->getChildByTag(LayerTag::kOption), nullptr) << c.row;
        ASSERT_NE(table->getChildByTag(c.openedTag), nullptr) << c.row;
        EXPECT_FALSE(table->isKeyBackEnabled());
        pressBack();
        advance(0.1);
        EXPECT_EQ(table->getChildByTag(c.openedTag), nullptr) << c.row;
        EXPECT_TRUE(table->isKeyBackEnabled()) << c.row;
    }
    // Share opens its dialog over the menu, and the menu stays.
    OptionLayer* menu = openMenu(table);
    // The share dialog becomes a child of the menu, so here the menu gives up the back key instead
    // of going away.
    menu->shareCurrentGame(nullptr);
    EXPECT_FALSE(menu->isKeyBackEnabled());
    if (java != nullptr)
        java->clearCalls();
    // The dialog was added last, so it is the last child. Its negative button is no cancel: it
    // must make exactly one share call to the Java side and then hand the back key to the menu.
    menu->onNegativeButtonClicked(menu->getChildren().back());
    advanceFrames(1);
    EXPECT_EQ(table->getChildByTag(LayerTag::kOption), menu);
    EXPECT_TRUE(menu->isKeyBackEnabled());
    EXPECT_EQ(javaCallsOf("AppActivity.shareBookMarkedGame"), java != nullptr ? 1 : 0);
}

// The typed text and the text shown in the field have to stay equal through pastes, deletions and
// refused input, because start plays what the entry shows. The dialog stays open after each
// refusal, so the same entry is used to the end.
TEST_F(MenuScreensTest, TypedEntryKeepsWhatFitsOfAPasteAndDeletesWholeCharacters) {
    GamePlayScene* table = openTable(88, true);
    NewGameStartLayer* dialog = openNewDeal(table);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->getEditBox()->isVisible());
    // The placeholder shows the deal that an empty entry would start.
    EXPECT_EQ(dialog->getTextField()->getPlaceHolder(), std::to_string(dialog->getOfferedDeal()));
    type(dialog, "12");
    type(dialog, "345678");  // pasted: eight in total, seven fit
    EXPECT_EQ(dialog->getTypedText(), "1234567");
    EXPECT_EQ(dialog->getTextField()->getString(), "1234567");
    type(dialog, "8");
    EXPECT_EQ(dialog->getTypedText(), "1234567") << "a full entry takes no more";
    // Start plays what the entry shows: beyond the last deal, it is refused, never the placeholder's.
    int before = toasts();
    // 1234567 has a valid length but lies beyond 1000000. The dialog must refuse it with one
    // notice and stay open; falling back to the offered deal would start a game the player did not
    // type.
    dialog->clickOnYesBtn(dialog->getYesButton());
    EXPECT_EQ(toasts(), before + 1) << "1234567 is beyond the last deal";
    EXPECT_EQ(kit::findByType<NewGameStartLayer>(table), dialog);
    // A refusal disables the start button for a moment, as checked further down; 0.6 seconds bring
    // it back. Five deletions then leave the first two of the seven digits.
    advance(0.6);
    for (int i = 0; i < 5; ++i)
        engine::IMEDispatcher::getInstance()->dispatchDeleteBackward();
    EXPECT_EQ(dialog->getTypedText(), "12");
    type(dialog, "é");
    EXPECT_EQ(dialog->getTypedText(), "12é");
    engine::IMEDispatcher::getInstance()->dispatchDeleteBackward();
    EXPECT_EQ(dialog->getTypedText(), "12");
    EXPECT_EQ(dialog->getTypedText(), dialog->getTextField()->getString());
    // A tap inside the panel off the entry closes the keyboard; on the entry it opens it.
    tapOn(dialog->getMessageLabel());
    EXPECT_FALSE(dialog->getTextField()->isAttachedWithIME());
    tapOn(dialog->getEditBox());
    EXPECT_TRUE(dialog->getTextField()->isAttachedWithIME());
    // The text is appended to the "12" still in the entry, giving "12a4". Typing attaches the
    // keyboard by itself, so it does not depend on the tap before.
    type(dialog, "a4");
    before = toasts();
    dialog->clickOnYesBtn(dialog->getYesButton());
    EXPECT_EQ(toasts(), before + 1) << "12a4 is invalid";
    EXPECT_FALSE(dialog->getYesButton()->isEnabled());
    advance(0.6);
    EXPECT_TRUE(dialog->getYesButton()->isEnabled());
    // Leaving by the back key must also put the keyboard away, or it would stay up over the table.
    pressBack();
    advanceFrames(1);
    EXPECT_EQ(kit::findByType<NewGameStartLayer>(table), nullptr);
    EXPECT_TRUE(table->isKeyBackEnabled());
    EXPECT_FALSE(engine::IMEDispatcher::getInstance()->isKeyboardShown());
}

// Nine digits are pasted and the first seven kept, "0000042", so deal 42 starts. The digits that
// were cut off must not count: the whole paste would be worth 4213, a valid deal but not the one
// on display.
TEST_F(MenuScreensTest, APastedLongNumberStartsTheDealItsKeptDigitsShow) {
    GamePlayScene* table = openTable(88, true);
    NewGameStartLayer* dialog = openNewDeal(table);
    ASSERT_NE(dialog, nullptr);
    type(dialog, "000004213");
    EXPECT_EQ(dialog->getTypedText(), "0000042");
    dialog->clickOnYesBtn(dialog->getYesButton());
    GamePlayScene* next = runningTable();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getDealNumber(), 42);
    EXPECT_TRUE(next->isNumberedDeal());
}

// Choices in the settings are held by the screen and reach the Common values only when it is left.
// The table's clock is the exception: it hides at once as a preview, while IS_TIMER_ON still says
// true.
TEST_F(MenuScreensTest, SettingsBuildSilentlyAndTheirRowsChangeOnlyPendingValues) {
    // The starting values are set before the screen is built, because the switches take their
    // first position from them.
    Common::IS_SOUND_ON = true;
    Common::IS_TIMER_ON = true;
    GamePlayScene* table = openTable(88, true);
    SettingLayer* settings = openSettingsOverTable(table);
    ASSERT_NE(settings, nullptr);
    // The number is written out, so a change to the tag constant shows up here.
    EXPECT_EQ(settings->getTag(), 5006);
    EXPECT_TRUE(settings->getTimerSwitch()->isOn());
    EXPECT_TRUE(settings->getSoundSwitch()->isOn());
    // A tap anywhere on the timer row flips the switch; the table's clock hides at once.
    tapOn(settings->getTimerRowButton());
    advance(0.5);
    EXPECT_FALSE(settings->getTimerSwitch()->isOn());
    EXPECT_FALSE(settings->getPendingTimer());
    EXPECT_TRUE(Common::IS_TIMER_ON) << "only pending until the screen is left";
    // A clock that was removed and one that is merely hidden both pass; the null check keeps the
    // line from calling isVisible on nothing.
    EXPECT_EQ(findByText("00:00") != nullptr && findByText("00:00")->isVisible(), false);
    settings->selectLandscapeOrientaion(nullptr);
    settings->clickOnNumberedDeal(nullptr);
    EXPECT_EQ(settings->getPendingOrientation(), 2);
    EXPECT_FALSE(settings->getIsRandomDealType());
    EXPECT_EQ(Common::CURRENT_ORIENTATION, 1);
    // Puts orientation and deal type back, so that the theme chooser is opened with just the timer
    // change pending.
    settings->selectPortraitOrientaion(nullptr);
    settings->clickOnRandomDeal(nullptr);
    // A touch ending on the theme row opens the chooser over the screen.
    tapOn(settings->getThemeTouchArea());
    ASSERT_NE(settings->getChildByTag(LayerTag::kCustomizeTheme), nullptr);
    EXPECT_FALSE(settings->isKeyBackEnabled());
    // The first back press belongs to the chooser. It must close that alone and return the key to
    // the settings, which stay open.
    pressBack();
    advanceFrames(1);
    EXPECT_EQ(settings->getChildByTag(LayerTag::kCustomizeTheme), nullptr);
    EXPECT_TRUE(settings->isKeyBackEnabled());
}

// The screen's title is the name the side menu and the options menu give it ("Settings"),
// not the singular that only this title used.
TEST_F(MenuScreensTest, TheSettingsTitleIsTheNameTheMenusGiveTheScreenInEveryLanguage) {
    GamePlayScene* table = openTable(88, true);
    ASSERT_NE(table, nullptr);
    LanguageManager* languages = LanguageManager::getInstance();
    // The screen is built anew for each language after the texts are switched, so its title is
    // made from the language under test.
    for (const char* code : kit::kLanguageCodes) {
        SCOPED_TRACE(code);
        languages->setLanguageFile(code);
        // Two keys that differ only in their capital hold the same name, one for each menu; if a
        // translation changes one alone, this comparison fails.
        const std::string name = languages->getStringForKey("Settings");
        EXPECT_EQ(name, languages->getStringForKey("settings"));
        SettingLayer* settings = SettingLayer::create(LayerTag::kGamePlay, 0);
        ASSERT_NE(settings, nullptr);
        table->addChild(settings);
        EXPECT_NE(kit::findByText(settings, name), nullptr);
        const std::string singular = languages->getStringForKey("setting");
        // In a language where singular and plural are the same word, finding it is correct, so its
        // absence is checked only where the two differ.
        if (singular != name) {
            EXPECT_EQ(kit::findByText(settings, singular), nullptr) << singular;
        }
        settings->removeFromParent();
    }
    // The language manager is shared by the whole run; without this the next test would start in
    // the last language of the list.
    languages->setLanguageFile("en");
}

// The change is committed when the player leaves, but the screen stays for about two seconds under
// its notice. During that time the table must not have the back key, and a second attempt to leave
// must do nothing.
TEST_F(MenuScreensTest, LeavingWithAChangeShowsTheNoticeAndHandsTheBackKeyOnlyWhenTheScreenGoes) {
    Common::IS_SOUND_ON = true;
    GamePlayScene* table = openTable(88, true);
    SettingLayer* settings = openSettingsOverTable(table);
    ASSERT_NE(settings, nullptr);
    // Keeps the layer alive after the table lets go of it, because its parent is read below once
    // it has been removed.
    engine::RefPtr<SettingLayer> held(settings);
    settings->clickOnSoundItem(nullptr);
    advance(0.5);
    EXPECT_FALSE(settings->getPendingSound());
    pressBack();
    EXPECT_FALSE(Common::IS_SOUND_ON);
    EXPECT_FALSE(GameHandler::getInstance()->getSoundStatus());
    EXPECT_EQ(toasts(), 1);
    EXPECT_NE(kit::findByType<SettingTopLayer>(settings), nullptr);
    EXPECT_FALSE(table->isKeyBackEnabled()) << "the screen still shows";
    // Both ways out are tried again during the wait. A second run would add another notice layer
    // and could hand the back key over twice.
    pressBack();  // does nothing during the wait
    settings->clickOnBackBtn(nullptr);
    EXPECT_LE(toasts(), 1) << "no second notice";
    EXPECT_EQ(kit::findAllByType<SettingTopLayer>(settings).size(), 1u);
    // 1.9 and then 0.2 seconds frame the two-second wait: the screen must still be there just
    // before its end and be gone just after.
    advance(1.9);
    EXPECT_EQ(settings->getParent(), table);
    advance(0.2);
    EXPECT_EQ(settings->getParent(), nullptr);
    EXPECT_TRUE(table->isKeyBackEnabled());
    EXPECT_FALSE(table->isPaused());

    // Nothing changed: gone at once, no toast.
    settings = openSettingsOverTable(table);
    ASSERT_NE(settings, nullptr);
    pressBack();
    advanceFrames(1);
    EXPECT_EQ(table->getChildByTag(LayerTag::kSetting), nullptr);
    EXPECT_TRUE(table->isKeyBackEnabled());
}

// A data folder that takes no file (full, or read-only) keeps the change for this run only:
// the notice says so instead of "saved".
TEST_F(MenuScreensTest, LeavingWithAChangeThatCouldNotBeWrittenSaysSoAndNotSaved) {
    // Sound starts on, so one tap on its row is a real change and leads to the notice.
    Common::IS_SOUND_ON = true;
    GamePlayScene* table = openTable(88, true);
    SettingLayer* settings = openSettingsOverTable(table);
    ASSERT_NE(settings, nullptr);
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    // The store is shared, so its real path is kept and put back below, both for the second half
    // of this test and for the tests after it.
    const std::string before = store->getFilePath();
    // A file where the store's folder would have to be: nothing can be written below it.
    dir.write("not-a-folder", "");
    // A path that runs through a plain file cannot be created whatever rights the user has, which
    // makes the write fail more reliably than a read-only folder would.
    store->setFilePath(dir.file("not-a-folder/settings.txt"));
    settings->clickOnSoundItem(nullptr);
    advance(0.5);
    pressBack();
    LanguageManager* texts = LanguageManager::getInstance();
    EXPECT_EQ(findByText(texts->getStringForKey("setting_saved")), nullptr);
    EXPECT_NE(findByText(texts->getStringForKey("setting_not_saved")), nullptr);
    EXPECT_FALSE(Common::IS_SOUND_ON) << "the change still holds for this run";
    // Longer than the two seconds of the notice: even when nothing could be written, the screen
    // must close as usual.
    advance(2.5);
    EXPECT_EQ(table->getChildByTag(LayerTag::kSetting), nullptr);
    store->setFilePath(before);

    // With a folder that takes the file, the same change reads as saved.
    settings = openSettingsOverTable(table);
    ASSERT_NE(settings, nullptr);
    // The earlier change still holds in memory, so this tap turns the sound on again and counts as
    // a change.
    settings->clickOnSoundItem(nullptr);
    advance(0.5);
    pressBack();
    EXPECT_NE(findByText(texts->getStringForKey("setting_saved")), nullptr);
    EXPECT_EQ(findByText(texts->getStringForKey("setting_not_saved")), nullptr);
    advance(2.5);
}

// Leaving with another deal type would cost the player the stored game, so the screen asks first.
// Later must keep that game and the committed type, and only remember that a change is waiting.
TEST_F(MenuScreensTest, DealTypeQuestionFromTheSideMenuAsksByTheStoredGameAndLaterLeavesNoDialog) {
    Common::IS_RANDOM_DEAL = true;
    storeGameInProgress();  // 12 moves stored, whatever the home screen was built with
    runScene(engine::Scene::create());
    SideMenuLayer* menu = SideMenuLayer::create();
    scene()->addChild(menu);
    // The move count handed in is 0 although the stored game has 12 moves. The question must
    // appear all the same, which shows that the stored game is what counts.
    SettingLayer* settings = SettingLayer::create(LayerTag::kSideMenu, 0);
    // The settings are attached by hand here, so the test also takes the back key from the side
    // menu; otherwise the press below could reach both layers.
    menu->setKeyBackEnable(false);
    menu->addChild(settings);
    settings->clickOnNumberedDeal(nullptr);
    pressBack();
    auto* dialog = kit::findByType<NewGameStartLayer>(settings);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isAskMode());
    EXPECT_FALSE(settings->isKeyBackEnabled());
    // Merely asking must not touch the stored game; it is checked again after the answer.
    EXPECT_EQ(UserDataHandler::getInstance()->getGameInterMediateStage(), "stage");
    pressBack();  // "later" in this face
    advanceFrames(1);
    // Searched in the whole scene, because a dialog left behind could still hear the next back
    // press and answer a second time.
    EXPECT_EQ(kit::findByType<NewGameStartLayer>(scene()), nullptr) << "the dialog goes before handing back";
    EXPECT_TRUE(GameManager::getInstance()->getIsChangeGameSetting());
    EXPECT_TRUE(Common::IS_RANDOM_DEAL);
    EXPECT_EQ(UserDataHandler::getInstance()->getGameInterMediateStage(), "stage");
    EXPECT_EQ(menu->getChildByTag(LayerTag::kSetting), nullptr);
    EXPECT_EQ(toasts(), 0);
    pressBack();  // the side menu's own back key now; no second answer, no toast
    EXPECT_EQ(toasts(), 0);
}

// The other answer to the same question: now gives up the stored game, commits numbered deals and
// closes with the usual notice.
TEST_F(MenuScreensTest, NowFromTheSideMenuCommitsDropsTheStoredGameAndLeavesWithTheNotice) {
    Common::IS_RANDOM_DEAL = true;
    // Pretends that an earlier change was put off. The commit has to clear this mark, or the old
    // deferral would be applied later on top of the new choice.
    GameManager::getInstance()->setIsChangeGameSetting(true);
    storeGameInProgress();
    runScene(engine::Scene::create());
    SideMenuLayer* menu = SideMenuLayer::create();
    scene()->addChild(menu);
    SettingLayer* settings = SettingLayer::create(LayerTag::kSideMenu, 0);
    menu->setKeyBackEnable(false);
    menu->addChild(settings);
    settings->clickOnNumberedDeal(nullptr);
    settings->clickOnBackBtn(nullptr);
    auto* dialog = kit::findByType<NewGameStartLayer>(settings);
    ASSERT_NE(dialog, nullptr);
    dialog->clickOnNowBtn(nullptr);
    advanceFrames(1);
    // The deal type is kept in two places, Common and GameHandler, and both have to follow the
    // commit.
    EXPECT_FALSE(Common::IS_RANDOM_DEAL);
    EXPECT_FALSE(GameHandler::getInstance()->getIsRandomDeal());
    EXPECT_FALSE(GameManager::getInstance()->getIsChangeGameSetting());
    EXPECT_EQ(UserDataHandler::getInstance()->getGameInterMediateStage(), "");
    expectGameInProgressDropped();
    EXPECT_EQ(kit::findByType<NewGameStartLayer>(scene()), nullptr);
    EXPECT_EQ(toasts(), 1);
    // The answer is already in force, but the notice still shows; the side menu gets the key back
    // only after the two seconds, which the 2.1 below pass.
    EXPECT_FALSE(menu->isKeyBackEnabled());
    advance(2.1);
    EXPECT_EQ(menu->getChildByTag(LayerTag::kSetting), nullptr);
    EXPECT_TRUE(menu->isKeyBackEnabled());
}

// The switch runs in steps: notice, two-second wait, saving the game, request to the Java side,
// then a rebuild once the new size is reported or a timeout has passed. Both endings must lead to
// the same deal on a new landscape table.
TEST_F(MenuScreensTest, OrientationSwitchRebuildsTheTableInLandscapeWithOrWithoutTheHostsReport) {
    for (bool report : {true, false}) {
        // Each round ends in landscape, so the next has to be set back to portrait for the choice
        // to count as a change.
        Common::CURRENT_ORIENTATION = 1;
        GamePlayScene* table = openTable(4242, true);
        ASSERT_NE(table, nullptr);
        SettingLayer* settings = openSettingsOverTable(table);
        ASSERT_NE(settings, nullptr);
        settings->selectLandscapeOrientaion(nullptr);
        if (java != nullptr)
            java->clearCalls();
        pressBack();
        EXPECT_NE(kit::findByType<SettingTopLayer>(settings), nullptr);
        // Passes the notice's two seconds. The checks that follow see the state between request
        // and rebuild: orientation stored, game saved, old table not yet replaced.
        advance(2.1);
        EXPECT_EQ(Common::CURRENT_ORIENTATION, 2);
        EXPECT_EQ(engine::SettingsStore::getInstance()->getIntegerForKey("current_orientation", 0), 2);
        // Names the screen to be rebuilt after the turn. It goes back to 0 when the rebuild is
        // done, as checked at the end of the round.
        EXPECT_EQ(Common::CURRENT_LAYER_TAG, LayerTag::kGamePlay);
        EXPECT_EQ(javaCallsOf("AppActivity.changeScreenOrientation"), java != nullptr ? 1 : 0);
        EXPECT_FALSE(UserDataHandler::getInstance()->getGameInterMediateStage().empty()) << "saved before the turn";
        // Without an app object there is nothing to report the size through, so that round waits
        // for the timeout as well; the extra 0.1 seconds step past its limit.
        if (report && app() != nullptr)
            app()->onScreenSizeChanged(1024, 768);
        else
            advance(OrientationSwitch::kReportTimeout + 0.1);
        GamePlayScene* rebuilt = runningTable();
        ASSERT_NE(rebuilt, nullptr) << "report " << report;
        // The table must be a new object laid out for landscape, and the deal number shows that
        // the player's game came along.
        EXPECT_NE(rebuilt, table);
        EXPECT_EQ(rebuilt->getDealNumber(), 4242) << "the same cards";
        EXPECT_EQ(director()->getWinSize().width, 1024);
        EXPECT_EQ(Common::CURRENT_LAYER_TAG, 0);
        EXPECT_FALSE(Common::IS_ORIENTATION_CHANGED);
        EXPECT_EQ(kit::findByType<SettingTopLayer>(scene()), nullptr);
        EXPECT_TRUE(rebuilt->isKeyBackEnabled());
        // Drops the game saved for the turn, so that the next round deals its own table instead of
        // finding this one.
        UserDataHandler::getInstance()->setGameInterMediateStage("");
    }
    Common::CURRENT_ORIENTATION = 1;
}

// The orientation question, over the settings with landscape chosen: opened over the play
// screen or from the side menu, it answers yes with the switch and the screen to rebuild.
class OrientationQuestionTest : public MenuScreensTest {
protected:
    // Brings the settings up over a table or over a bare scene with the side menu, then chooses
    // landscape. The choice is only pending: CURRENT_ORIENTATION keeps the value passed in. The
    // layer tag starts at 0, so a tag seen after the answer must come from the switch.
    SettingLayer* openSettings(bool overTable, int orientation = 1) {
        Common::CURRENT_ORIENTATION = orientation;
        Common::CURRENT_LAYER_TAG = 0;
        SettingLayer* settings = nullptr;
        if (overTable) {
            settings = openSettingsOverTable(openTable(4242, true));
        } else {
            runScene(engine::Scene::create());
            SideMenuLayer* menu = SideMenuLayer::create();
            scene()->addChild(menu);
            settings = SettingLayer::create(LayerTag::kSideMenu, 0);
            menu->setKeyBackEnable(false);
            menu->addChild(settings);
        }
        if (settings != nullptr)
            settings->selectLandscapeOrientaion(nullptr);
        return settings;
    }
    /// The question opened and popped in.
    GenericPopUpScreen* ask(SettingLayer* settings) {
        // The question is called up directly rather than by leaving the screen; half a second lets
        // its opening animation finish, so that its buttons are in place for a tap.
        settings->showPopUpForOrientationChange();
        advance(0.5);
        return kit::findByType<GenericPopUpScreen>(settings);
    }
    // Answers "(none)" for a missing button or label, so a gap in the dialog shows up as a
    // readable mismatch instead of a crash.
    static std::string caption(engine::ui::Button* button, int tag) {
        auto* label = button != nullptr ? dynamic_cast<engine::Label*>(button->getChildByTag(tag)) : nullptr;
        return label != nullptr ? label->getString() : "(none)";
    }
};

// Yes acts at once, without the two-second notice: orientation, stored value and the tag of the
// screen to rebuild are checked right after the tap. Opened over the table it must lead back to
// the table, opened from the side menu to the home screen.
TEST_F(OrientationQuestionTest, YesRequestsTheSwitchAndRebuildsTheOpenersScreenInLandscape) {
    struct Case {
        bool overTable;
        int rebuilt;
        const char* language;
    };
    LanguageManager* texts = LanguageManager::getInstance();
    // The second row also changes the language, so that the captions are compared with translated
    // texts and not just English ones.
    for (const Case c : {Case{true, LayerTag::kGamePlay, "en"}, Case{false, LayerTag::kHome, "de"}}) {
        texts->setLanguageFile(c.language);
        SettingLayer* settings = openSettings(c.overTable);
        ASSERT_NE(settings, nullptr) << c.rebuilt;
        GenericPopUpScreen* dialog = ask(settings);
        ASSERT_NE(dialog, nullptr) << c.rebuilt;
        EXPECT_EQ(dialog->getPopUpId(), 15);
        EXPECT_FALSE(settings->isKeyBackEnabled()) << "the question holds the back key";
        EXPECT_EQ(caption(dialog->getPositiveButton(), GenericPopUpScreen::kPositiveLabelTag),
                  texts->getStringForKey("yes"));
        EXPECT_EQ(caption(dialog->getNegativeButton(), GenericPopUpScreen::kNegativeLabelTag),
                  texts->getStringForKey("no"));
        if (java != nullptr)
            java->clearCalls();
        tapOn(dialog->getPositiveButton());
        EXPECT_EQ(Common::CURRENT_ORIENTATION, 2) << c.rebuilt;
        EXPECT_EQ(engine::SettingsStore::getInstance()->getIntegerForKey("current_orientation", 0), 2);
        EXPECT_EQ(Common::CURRENT_LAYER_TAG, c.rebuilt);
        EXPECT_EQ(javaCallsOf("AppActivity.changeScreenOrientation"), java != nullptr ? 1 : 0);
        // No size is reported in this test, so the rebuild comes by the timeout. Two more frames
        // let the new scene take over before it is searched for.
        advance(OrientationSwitch::kReportTimeout + 0.1);
        advanceFrames(2);
        EXPECT_NE(findByTag(c.rebuilt), nullptr) << c.rebuilt;
        EXPECT_EQ(director()->getWinSize().width, 1024) << c.rebuilt;
        UserDataHandler::getInstance()->setGameInterMediateStage("");
    }
    texts->setLanguageFile("en");
    Common::CURRENT_ORIENTATION = 1;
}

// Four ways to say no have to end alike: the question is gone, the settings have their back key
// and back button again, and no turn was requested.
TEST_F(OrientationQuestionTest, NoCloseBackKeyAndATouchOffThePanelKeepTheOrientationAndHandTheScreenBack) {
    const char* const answers[] = {"no", "close", "back key", "touch off the panel"};
    // The array holds plain character pointers; copying each into a string makes the comparisons
    // below compare text and not addresses.
    for (const std::string answer : answers) {
        SettingLayer* settings = openSettings(true);
        ASSERT_NE(settings, nullptr) << answer;
        GenericPopUpScreen* dialog = ask(settings);
        ASSERT_NE(dialog, nullptr) << answer;
        if (java != nullptr)
            java->clearCalls();
        if (answer == "no")
            tapOn(dialog->getNegativeButton());
        else if (answer == "close")
            tapOn(dialog->getCrossButton());
        else if (answer == "back key")
            pressBack();
        else
            tap(engine::Vec2(5, 5));
        advanceFrames(1);
        EXPECT_EQ(kit::findByType<GenericPopUpScreen>(scene()), nullptr) << answer;
        EXPECT_TRUE(settings->isKeyBackEnabled()) << answer;
        // Besides the back key, the button on the screen has to work again, or the player could
        // leave only by the key.
        ASSERT_NE(settings->getBackButton(), nullptr);
        EXPECT_TRUE(settings->getBackButton()->isEnabled()) << answer;
        EXPECT_EQ(Common::CURRENT_ORIENTATION, 1) << answer;
        EXPECT_EQ(javaCallsOf("AppActivity.changeScreenOrientation"), 0) << answer;
        EXPECT_EQ(settings->getPendingOrientation(), 2) << answer << ": the choice stays for the back button";
    }
}

// A full-HD phone: in portrait the frame has the kit's shape at a larger scale; in landscape
// it is wider than the kit's 4:3 window, so the settings' 1024 x 768 design shows only 576
// points of its height. KESTROW_DRAW_DIR=/some/folder draws the question there (English,
// German and Japanese, or the KESTROW_DRAW_LANGUAGES).
TEST_F(OrientationQuestionTest, ReadsCleanlyOnAFullHdPhoneInEveryLanguageAndEitherOrientation) {
    // Lays the question out once for each language and orientation, and reports each layout fault
    // with the round it came from, so one run shows the complete list.
    for (const char* code : kit::kLanguageCodes) {
        for (const int orientation : {1, 2}) {
            const std::string where = std::string(code) + (orientation == 2 ? " landscape" : " portrait");
            LanguageManager::getInstance()->setLanguageFile(code);
            auto* shown = engine::Director::getInstance();
            if (orientation == 2) {
                // NO_BORDER takes the larger of the two scales. Here 1920 / 1024 = 1.875 beats
                // 1080 / 768 = 1.41, so 1080 / 1.875 = 576 points of the height remain visible. In
                // portrait the same factor applies to the height and leaves 576 of the 768 points
                // of width.
                shown->setFrameSize(1920, 1080);
                shown->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::NO_BORDER);
            } else {
                shown->setFrameSize(1080, 1920);
                shown->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::NO_BORDER);
            }
            // Frame and design size are set before the screen is built, because its layout is made
            // for the size found then.
            SettingLayer* settings = openSettings(false, orientation);
            ASSERT_NE(settings, nullptr) << where;
            GenericPopUpScreen* dialog = ask(settings);
            ASSERT_NE(dialog, nullptr) << where;
            // Read on its own: the settings screen under the dim is not the question's to mend.
            for (const kit::LayoutFault& fault : kit::layoutFaults(dialog, kit::LayoutRules()))
                ADD_FAILURE() << where << ": " << kit::describe(fault);
            // The spaces of the round's name become dashes, giving a picture name such as
            // orientation-question-1080-en-landscape.
            std::string picture = "orientation-question-1080-" + where;
            std::replace(picture.begin(), picture.end(), ' ', '-');
            kit::drawIfAsked(picture, code);
        }
    }
    LanguageManager::getInstance()->setLanguageFile("en");
}

TEST_F(MenuScreensTest, ChooserSavesOverThePlayScreenAndCloseDropsTheChoices) {
    Common::CURRENT_THEME = 1;
    GamePlayScene* table = openTable(88, true);
    SettingLayer* settings = openSettingsOverTable(table);
    ASSERT_NE(settings, nullptr);
    // Closing without saving goes first. The second round then opens with theme 1 still pending,
    // which shows that the dropped choice left nothing behind.
    for (bool save : {false, true}) {
        settings->clickOnCustomizeTheme(nullptr);
        auto* chooser = dynamic_cast<CustomizeThemeLayer*>(settings->getChildByTag(LayerTag::kCustomizeTheme));
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->getPendingTheme(), 1);
        chooser->selectCurrentTheme(kit::findByTag(chooser->getPanel(), 3));
        EXPECT_EQ(chooser->getPendingTheme(), 3);
        // A face not on the device asks for its download and keeps the mark where it was.
        const engine::Vec2 markBefore = chooser->getFaceMark()->getPosition();
        // A tap on a face that has yet to be fetched opens a question and must not move the mark,
        // since the mark would otherwise show a choice that cannot be applied.
        chooser->selectFaceCard(kit::findByTag(chooser->getPanel(), 2));
        EXPECT_EQ(chooser->getFaceMark()->getPosition(), markBefore);
        EXPECT_FALSE(chooser->isKeyBackEnabled()) << "the download question is up";
        // Back keys are handled from the top down: this press closes the question, and the chooser
        // is left open with its key returned.
        pressBack();  // closes the question only
        advanceFrames(1);
        EXPECT_TRUE(chooser->isKeyBackEnabled());
        if (save)
            chooser->saveAndClosePopUp(nullptr);
        else
            pressBack();
        advanceFrames(1);
        EXPECT_EQ(settings->getChildByTag(LayerTag::kCustomizeTheme), nullptr);
        EXPECT_TRUE(settings->isKeyBackEnabled());
        // The saved theme has to reach both Common and GameHandler; after a plain close both stay
        // at 1.
        EXPECT_EQ(Common::CURRENT_THEME, save ? 3 : 1);
        EXPECT_EQ(GameHandler::getInstance()->getCurrentTheme(), save ? 3 : 1);
        EXPECT_EQ(Common::CURRENT_CARD_TYPE, 0) << "a face not on the device is never applied";
    }
    // The settings stayed open under the chooser, so their bar must have been recoloured in place
    // for theme 3.
    EXPECT_EQ(settings->getTopBar()->getColor(), engine::Color3B(96, 27, 25));
    pressBack();  // the theme counts as a change: the notice
    EXPECT_EQ(toasts(), 1);
}

// The coach mark is recorded as seen when it appears, not when it is closed. While it shows, the
// settings are paused and have no back key; a tap anywhere takes it away and returns both the key
// and the screen.
TEST_F(MenuScreensTest, TheThemeCoachMarkShowsOnTheFirstOpeningOnlyAndPausesTheScreen) {
    // Undoes the fixture's default, which keeps the mark away from the other tests.
    GameManager::getInstance()->setHasShownEducateTheme(false);
    GamePlayScene* table = openTable(88, true);
    SettingLayer* settings = openSettingsOverTable(table);
    ASSERT_NE(settings, nullptr);
    auto* mark = kit::findByType<EducateLayer>(settings);
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(settings->isKeyBackEnabled());
    EXPECT_TRUE(settings->isPaused());
    EXPECT_TRUE(UserDataHandler::getInstance()->getIsShownEducateTheme());
    tap(engine::Vec2(320, 100));
    advanceFrames(2);
    EXPECT_EQ(kit::findByType<EducateLayer>(settings), nullptr);
    EXPECT_TRUE(settings->isKeyBackEnabled());
    // Nothing was changed, so the screen goes at once without a notice and can be opened a second
    // time right away.
    pressBack();
    advanceFrames(1);
    settings = openSettingsOverTable(table);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(kit::findByType<EducateLayer>(settings), nullptr) << "once per installation";
}

// Follows the question from a tapped face to the download. With no server the attempt ends in a
// notice, and the chooser must come back in working order.
TEST_F(MenuScreensTest, TheDownloadQuestionsButtonHandsTheFaceToTheStyleDownload) {
    GamePlayScene* table = openTable(88, true);
    SettingLayer* settings = openSettingsOverTable(table);
    ASSERT_NE(settings, nullptr);
    settings->clickOnCustomizeTheme(nullptr);
    auto* chooser = dynamic_cast<CustomizeThemeLayer*>(settings->getChildByTag(LayerTag::kCustomizeTheme));
    ASSERT_NE(chooser, nullptr);
    chooser->selectFaceCard(kit::findByTag(chooser->getPanel(), 3));
    auto* question = kit::findByType<GenericPopUpScreen>(chooser);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getPopUpId(), 2);
    // The question has a single button in the neutral place, but it carries the positive tag, so
    // the positive handler is the one that answers it.
    EXPECT_EQ(question->getNeutralButton()->getTag(), GenericPopUpScreen::kPositiveTag);
    const int before = toasts();
    chooser->onPositiveButtonClicked(question);  // offline here: the download reports it
    advanceFrames(1);
    EXPECT_EQ(kit::findByType<GenericPopUpScreen>(chooser), nullptr);
    EXPECT_TRUE(chooser->isKeyBackEnabled());
    EXPECT_EQ(toasts(), before + 1);
    // The choice stays pending although the download failed. Saving therefore meets a face that is
    // not on the device and has to skip it.
    EXPECT_EQ(chooser->getPendingFace(), 3);
    chooser->saveAndClosePopUp(nullptr);
    EXPECT_EQ(Common::CURRENT_CARD_TYPE, 0) << "not on the device: never applied";
}

// --- with moves on the table ------------------------------------------------------------

class MenuScreensWithMovesTest : public MenuScreensTest {
protected:
    /// Makes one move by tapping the card the first hint moves.
    void makeMove(GamePlayScene* table) {
        // The hint search works on the board's own cards, so the last card of the first hint is
        // mapped to its picture on the table. That position belongs to the table layer and is
        // converted to world space before the tap.
        const auto hints = HintSearch::calculateHints(table->game().board());
        ASSERT_FALSE(hints.empty());
        Card* card = GameHandler::getInstance()->cardOf(hints.front().cards.back());
        ASSERT_NE(card, nullptr);
        tap(table->getTableLayer()->convertToWorldSpace(card->getPosition()));
        advance(1);
        ASSERT_GE(table->getMoves(), 1);
    }
};

// Once a move has been made, a restart costs something, so a question comes first. Yes must drop
// the stored game and deal 321 again as a numbered deal with no moves.
TEST_F(MenuScreensWithMovesTest, RestartAfterAMoveAsksThenDealsTheSameDealAsARestart) {
    GamePlayScene* table = openTable(321, true);
    ASSERT_NE(table, nullptr);
    makeMove(table);
    OptionLayer* menu = openMenu(table);
    ASSERT_NE(menu, nullptr);
    // Puts a stored game in place, so that the check for its removal after yes has something to
    // lose.
    storeGameInProgress();
    menu->restartGame(nullptr);
    advanceFrames(1);
    auto* question = kit::findByType<NewGameStartLayer>(table);
    ASSERT_NE(question, nullptr);
    // Restart and new deal share this dialog; with new-deal mode off, yes restarts the same cards
    // and the number entry stays hidden.
    EXPECT_FALSE(question->isNewDealMode());
    EXPECT_FALSE(question->getEditBox()->isVisible());
    EXPECT_EQ(question->getTitleLabel()->getString(), LanguageManager::getInstance()->getStringForKey("restart_txt_1"));
    EXPECT_TRUE(table->isPaused());
    if (java != nullptr)
        java->clearCalls();
    question->clickOnYesBtn(question->getYesButton());
    expectGameInProgressDropped();
    GamePlayScene* again = runningTable();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, table);
    EXPECT_EQ(again->getDealNumber(), 321);
    EXPECT_TRUE(again->isNumberedDeal());
    EXPECT_EQ(again->getMoves(), 0);
    // The two events go out through the Java side, so they can be checked only where it is
    // present: the left game counts as skipped, the new one as a restart.
    if (java != nullptr) {
        EXPECT_TRUE(analyticsSent("GAME SKIPPED"));
        EXPECT_TRUE(analyticsSent("GAME RESTART"));
    }
}

// A new deal over a random game with moves asks to leave it; the body it shares with the
// restart question says what both cost the player, and wraps inside the panel.
TEST_F(MenuScreensWithMovesTest, NewDealOverARandomGameWithMovesAsksWithABodyThatFitsTheQuestionAndThePanel) {
    // Dealt as a random game, unlike most tables here; together with the move below, this brings
    // up the question instead of the number entry.
    GamePlayScene* table = openTable(4321, false);
    ASSERT_NE(table, nullptr);
    makeMove(table);
    OptionLayer* menu = openMenu(table);
    ASSERT_NE(menu, nullptr);
    menu->loadNewDeal(nullptr);
    advanceFrames(1);
    auto* question = kit::findByType<NewGameStartLayer>(table);
    ASSERT_NE(question, nullptr);
    LanguageManager* texts = LanguageManager::getInstance();
    EXPECT_EQ(question->getTitleLabel()->getString(), texts->getStringForKey("new_deal_txt_1"));
    engine::Label* body = question->getMessageLabel();
    ASSERT_TRUE(body->isVisible());
    EXPECT_EQ(body->getString(), texts->getStringForKey("restart_txt_2"));
    // What is lost, not which deal comes next: nothing about playing this deal again.
    EXPECT_EQ(body->getString().find("again"), std::string::npos) << body->getString();
    EXPECT_NE(body->getString().find("lost"), std::string::npos) << body->getString();
    const float panelWidth = question->getPanel()->getContentSize().width;
    // The content size is measured before scaling, so it is multiplied by the label's scale to get
    // the width as drawn.
    const float bodyWidth = body->getContentSize().width * body->getScale();
    EXPECT_LE(bodyWidth, panelWidth) << "the body runs off its panel";
    const engine::Vec2 left = body->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 panelLeft = question->getPanel()->convertToWorldSpace(engine::Vec2(0, 0));
    EXPECT_GE(left.x, panelLeft.x);
    // The long question wraps in lines clear of the close button rather than shrinking to a
    // line smaller than the body it heads, and the body stands under it.
    engine::Label* title = question->getTitleLabel();
    EXPECT_GE(title->getStringNumLines(), 2);
    // Half the button's width is taken off its centre to find its left edge. The title's right
    // edge is worked out the same way from its own centre and must not pass it.
    const float closeLeft =
        question->getCloseButton()->getPositionX() - 0.5f * question->getCloseButton()->getContentSize().width;
    EXPECT_LE(title->getPositionX() + 0.5f * title->getContentSize().width * title->getScale(), closeLeft);
    EXPECT_GE(title->getFontSize() * title->getScale(), body->getFontSize() * body->getScale())
        << "drawn at " << title->getFontSize() * title->getScale();
    // The title's position is its top edge, so its drawn height is subtracted to find where the
    // last line ends.
    const float titleBottom = title->getPositionY() - title->getContentSize().height * title->getScale();
    // Measures to the top of the drawn text, not of the label's box, which may be taller than the
    // lines in it.
    EXPECT_LE(body->getBoundingBox().getMinY() + body->getTextRect().getMaxY(), titleBottom);
}

// Now leads from the question to a number entry, since a numbered deal needs a number. Nothing is
// committed until one is started, so cancelling there must leave random deals set and the same
// table running.
TEST_F(MenuScreensWithMovesTest, DealTypeQuestionOverTheTableNowOffersTheNumberEntryWhoseCancelChangesNothing) {
    Common::IS_RANDOM_DEAL = true;
    GamePlayScene* table = openTable(321, false);
    makeMove(table);
    SettingLayer* settings = openSettingsOverTable(table);
    ASSERT_NE(settings, nullptr);
    settings->clickOnNumberedDeal(nullptr);
    pressBack();
    auto* question = kit::findByType<NewGameStartLayer>(settings);
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->isAskMode());
    question->clickOnNowBtn(nullptr);
    advanceFrames(1);
    auto dialogs = kit::findAllByType<NewGameStartLayer>(settings);
    // Exactly one dialog may be left: if the question stayed under the entry, two layers would
    // answer the same back key.
    ASSERT_EQ(dialogs.size(), 1u) << "the number entry takes the question's place";
    NewGameStartLayer* entry = dialogs.front();
    EXPECT_FALSE(entry->isAskMode());
    EXPECT_TRUE(entry->getEditBox()->isVisible());
    // No in the entry leaves the settings as well, so the player is back at the table in one step.
    entry->clickOnNoBtn(nullptr);
    advanceFrames(1);
    EXPECT_TRUE(Common::IS_RANDOM_DEAL);
    EXPECT_EQ(table->getChildByTag(LayerTag::kSetting), nullptr);
    EXPECT_TRUE(table->isKeyBackEnabled());
    EXPECT_FALSE(table->isPaused());
    EXPECT_EQ(runningTable(), table) << "the game goes on";
}

// A random deal needs no number, so now starts it directly, without the entry that the numbered
// case opens. The setting is committed on the way, and the new table must not be marked as
// numbered.
TEST_F(MenuScreensWithMovesTest, DealTypeQuestionOverTheTableNowWithRandomDealsStartsOneAtOnce) {
    Common::IS_RANDOM_DEAL = false;
    GamePlayScene* table = openTable(321, true);
    makeMove(table);
    SettingLayer* settings = openSettingsOverTable(table);
    settings->clickOnRandomDeal(nullptr);
    settings->clickOnBackBtn(nullptr);
    auto* question = kit::findByType<NewGameStartLayer>(settings);
    ASSERT_NE(question, nullptr);
    question->clickOnNowBtn(nullptr);
    GamePlayScene* next = runningTable();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, table);
    EXPECT_FALSE(next->isNumberedDeal());
    EXPECT_TRUE(Common::IS_RANDOM_DEAL);
    EXPECT_TRUE(GameHandler::getInstance()->getIsRandomDeal());
    // The number is drawn at random, so only its range can be checked.
    EXPECT_GE(next->getDealNumber(), 1);
    EXPECT_LE(next->getDealNumber(), 1000000);
}

}  // namespace
