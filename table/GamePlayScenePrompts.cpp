// What the play screen says outside the game itself: the shared-deal dialog, the
// one-time tutorial offer, the bookmark toggle with its coach marks, the solution
// offer and the action codes it passes on to the settings screen over it.
#include <string>

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/GenericPopUpScreen.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "app/host/NativeCalls.h"
#include "engine/Actions.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "help/EducateLayer.h"
#include "records/AchievementUserDefaults.h"
#include "table/GamePlayScene.h"
#include "table/ShowSolutionPopUp.h"

namespace {

// Dialog ids are handed to setDialog and read back by popUpIdOf when a button is pressed. Zero
// must stay unused, because popUpIdOf returns it for a sender that is not one of these dialogs.
constexpr int kSharedDealPopUp = 1;
constexpr int kHowToPlayPopUp = 3;

std::string text(const std::string& key) { return LanguageManager::getInstance()->getStringForKey(key); }

// Gives a dialog button a label of its own in place of the one the layout made.
void relabel(engine::ui::Button* button, int tag, const std::string& caption, float size) {
    if (button == nullptr)
        return;
    // The old label is found by its tag, and the new one takes the same tag below, so calling this
    // again on a button replaces the caption and does not stack a second one over it.
    button->removeChildByTag(tag);
    const engine::Size box = button->getContentSize();
    // The positive answer is the yellow pill.
    const engine::Color3B ink =
        Common::captionInkOn(tag == GenericPopUpScreen::kPositiveLabelTag ? "popup_button2.png" : "");
    engine::Label* label = Common::getLabel(caption, LanguageManager::getInstance()->boldFontFile, size,
                                            engine::Vec2(box.width * 0.5f, box.height * 0.5f), ink);
    if (label == nullptr)
        return;
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setTag(tag);
    button->addChild(label);
    // Long translations are shrunk to fit, while English keeps its size. On a button 200 wide a
    // caption of 250 is over the limit of 190, so its scale becomes 0.9 * 200 / 250 = 0.72 and it
    // ends up 180 wide.
    const float width = button->getBoundingBox().size.width;
    const float labelWidth = label->getContentSize().width;
    if (labelWidth > 0.95f * width && LanguageManager::getInstance()->languageName != "english")
        label->setScale(0.9f * width / labelWidth);
}

// A sender of another type gives 0, which the switches below let fall into their default branch.
int popUpIdOf(engine::Ref* sender) {
    auto* dialog = dynamic_cast<GenericPopUpScreen*>(sender);
    return dialog ? dialog->getPopUpId() : 0;
}

}  // namespace

void GamePlayScene::runFirstScreenPrompts() {
    // A screen built without its entry slide runs this inside its set-up: a pause
    // made now would be undone as the screen enters, so the prompts wait a frame.
    if (!isRunning()) {
        // The zero delay calls this same method again from an action, and by then isRunning() is
        // expected to hold. If it does not, the wait simply repeats.
        runAction(engine::Sequence::create(engine::DelayTime::create(0),
                                           engine::CallFunc::create([this] { runFirstScreenPrompts(); })));
        return;
    }
    GameManager* manager = GameManager::getInstance();
    // A shared deal goes before the tutorial offer. When both are due, the offer is not marked as
    // shown, so it is still pending the next time these prompts run.
    if (manager->getHasComeThroughDeepLinking()) {
        if (m_savedGamePresent) {
            // With a saved game present the player must choose between the two, so the shared deal
            // goes straight into the owner's list. The toggle is not used here, as it would also
            // change m_bookmarked and the button.
            showDeepLinkPopUp(0);
            GameHandler::getInstance()->bookMarkGame(m_sharedDeal);
        } else {
            GameHandler::getInstance()->showMsgOnScreen(this, "deep_link_msg_5", false, engine::Vec2());
            // A shared deal is bookmarked when it is not yet; one the player already
            // keeps stays kept (the toggle would delete it).
            if (!GameHandler::getInstance()->isBookMarkGame(m_sharedDeal))
                bookMarkGame(m_bookmarkButton);
        }
        // Cleared last on purpose: bookMarkGame takes m_sharedDeal only while this flag is set.
        // Cleared any earlier, the toggle above would work on m_dealNumber.
        manager->setHasComeThroughDeepLinking(false);
    } else if (!manager->getHasShownHowToPlayPopUpFirstTime()) {
        showPopUp(0);
    }
}

// Asks whether to leave the saved game for the shared deal. The answer arrives in
// onPositiveButtonClicked, or in handleActionOnPopUpClose for a refusal or the cross.
void GamePlayScene::showDeepLinkPopUp(int) {
    setKeyBackEnable(false);
    pauseAllSchedulerAndAction(this);
    GenericPopUpScreen* dialog = GenericPopUpScreen::create();
    if (dialog == nullptr) {
        // The game was paused before the dialog was made. Without a dialog no answer would ever
        // come to release it, so both steps are undone here.
        resumeAllSchedulerAndAction(this);
        setKeyBackEnable(true);
        return;
    }
    addChild(dialog, 10);
    engine::Scale9Sprite* background = engine::Scale9Sprite::create("popup_bg.png");
    if (background)
        background->setScale(Common::CURRENT_ORIENTATION == 1 ? 1.0f : 0.8f);
    dialog->setDialog(background, kSharedDealPopUp, -1);
    // The text sizes below are fractions of the picture's width. If the picture is missing, 500 by
    // 400 stands in, which gives a description size of 500 * 0.055 = 27.5.
    const float width = background ? background->getContentSize().width : 500.0f;
    const float height = background ? background->getContentSize().height : 400.0f;
    LanguageManager* texts = LanguageManager::getInstance();
    dialog->setPopUpDescription("", texts->regularFontFile, 35,
                                text("deep_link_msg_1") + "\n\n" + text("deep_link_msg_2"), texts->regularFontFile,
                                width * 0.055f, "", "", 0);
    // The buttons are fetched after setDialog and setPopUpDescription have done their work, and
    // relabel ignores a button that is null.
    relabel(dialog->getPositiveButton(), GenericPopUpScreen::kPositiveLabelTag, text("deep_link_msg_4"), width * 0.06f);
    relabel(dialog->getNegativeButton(), GenericPopUpScreen::kNegativeLabelTag, text("deep_link_msg_3"),
            width * 0.045f);
    if (engine::Label* primary = dialog->getPrimaryDescription())
        primary->setPosition(width * 0.5f, height * 0.6f);
}

// Offers the tutorial. Nothing is marked as shown at this point: the flags are set only when the
// player answers, by either button or the cross.
void GamePlayScene::showPopUp(int) {
    GenericPopUpScreen* dialog = GenericPopUpScreen::create();
    if (dialog == nullptr)
        return;
    addChild(dialog, 1);
    engine::Sprite* background = engine::Sprite::create("popup_bg.png");
    if (background)
        background->setScale(Common::CURRENT_ORIENTATION == 1 ? 0.95f : 0.8f);
    dialog->setDialog(background, kHowToPlayPopUp, -1);
    const float width = background ? background->getContentSize().width : 500.0f;
    LanguageManager* texts = LanguageManager::getInstance();
    dialog->setPopUpDescription("", texts->regularFontFile, 35, text("learn_kestrow"), texts->regularFontFile,
                                width * 0.07f, "", "", 0);
    engine::ui::Button* yes = dialog->getPositiveButton();
    engine::ui::Button* no = dialog->getNegativeButton();
    if (yes && no) {
        // The two buttons trade places. The first x is kept aside because the next line overwrites
        // it, and the swap needs both buttons to exist.
        const float x = yes->getPositionX();
        yes->setPositionX(no->getPositionX());
        no->setPositionX(x);
    }
    if (engine::LayerColor* dim = dialog->getGlobalLayer())
        dim->setOpacity(180);
}

void GamePlayScene::onPositiveButtonClicked(engine::Ref* sender) {
    auto* dialog = dynamic_cast<GenericPopUpScreen*>(sender);
    switch (popUpIdOf(sender)) {
    case kSharedDealPopUp: {
        UserDataHandler* store = UserDataHandler::getInstance();
        // The stored game is overwritten before the new screen is built, because
        // drawGameUsingSavedData reads the board and the history from this same store.
        store->setGameInterMediateStage("");
        store->setCurrGameMoves(0);
        // Both marks are set again by updateAttemptsOnServer and updateTotalPlayedOnServer, which
        // run after a successful move.
        store->setHasUpdatedAttemptsForThisGameOnserver(false);
        store->setHasUpdatedTotalPlayedGameOnserver(false);
        // Leaving the saved game for another deal ends both running counts.
        AchievementUserDefaults::getInstance()->setInARowGameCount(0);
        AchievementUserDefaults::setWinningStreakGameCount(0);
        store->setGameUndoData("");
        if (engine::Scene* shared = GamePlayScene::scene(m_sharedDeal, !Common::IS_RANDOM_DEAL))
            engine::Director::getInstance()->replaceScene(shared);
        break;
    }
    case kHowToPlayPopUp:
        if (dialog)
            dialog->removeFromParentAndCleanup(true);
        // The manager's flag is the one runFirstScreenPrompts tests, and the user data store gets
        // its own mark. A refusal sets the same pair in handleActionOnPopUpClose, so change them
        // together.
        GameManager::getInstance()->setHasShownHowToPlayPopUpFirstTime(true);
        UserDataHandler::getInstance()->setHasShownHowToPlayPopUp(true);
        // The offer gives the back key back as it is destroyed at the end of this
        // frame; the tutorial opens after that, so the key stays the tutorial's.
        runAction(engine::Sequence::create(engine::DelayTime::create(0), engine::CallFunc::create([this] {
                                               // Key and timers are locked before the tutorial is
                                               // made. If it cannot be made, openHowToPlay releases
                                               // both itself.
                                               setKeyBackEnable(false);
                                               pauseAllSchedulerAndAction(this);
                                               openHowToPlay();
                                           })));
        break;
    default:
        break;
    }
}

void GamePlayScene::onNegativeButtonClicked(engine::Ref* sender) { handleActionOnPopUpClose(sender); }

void GamePlayScene::onCrossButtonClicked(engine::Ref* sender) { handleActionOnPopUpClose(sender); }

// Shared ending for a refusal and for the cross: a message chosen by the dialog's id, then the key
// and timers are released, then the dialog goes. The stored game is left as it was, and a refused
// shared deal is already in the bookmark list from runFirstScreenPrompts.
void GamePlayScene::handleActionOnPopUpClose(engine::Ref* sender) {
    switch (popUpIdOf(sender)) {
    case kSharedDealPopUp:
        GameHandler::getInstance()->showMsgOnScreen(this, "deep_link_msg_5", false, engine::Vec2());
        break;
    case kHowToPlayPopUp:
        GameHandler::getInstance()->showMsgOnScreen(this, "chk_help", false, engine::Vec2());
        GameManager::getInstance()->setHasShownHowToPlayPopUpFirstTime(true);
        UserDataHandler::getInstance()->setHasShownHowToPlayPopUp(true);
        NativeCalls::sendGoogleAnalyticsEvent(1, "TUTORIAL", "Skipped", "");
        break;
    default:
        break;
    }
    setKeyBackEnable(true);
    resumeAllSchedulerAndAction(this);
    // Removal comes last because the sender's id is read above. The cast is to a plain node, so a
    // sender with an unknown id is taken off the screen too.
    if (auto* dialog = dynamic_cast<engine::Node*>(sender))
        dialog->removeFromParentAndCleanup(true);
}

// Toggles the bookmark in three ways. If the owner's list accepts the deal, it was added. If the
// list refuses it and m_bookmarked is false, the screen only catches up with the list. If the list
// refuses it and m_bookmarked is true, the bookmark is deleted.
void GamePlayScene::bookMarkGame(engine::Ref* sender) {
    if (m_autoCompleteOffered && m_autoCompleteButton && !m_autoCompleteButton->isEnabled())
        return;
    GameManager* manager = GameManager::getInstance();
    GameHandler* owner = GameHandler::getInstance();
    // During the first prompts the shared deal is meant, even where m_dealNumber differs. The
    // choice holds only until runFirstScreenPrompts clears the flag.
    const int deal = manager->getHasComeThroughDeepLinking() ? m_sharedDeal : m_dealNumber;
    Common::playEffectSound("Generic_Tap_Sound.aac");
    auto* button = dynamic_cast<CustomMenuItemImage*>(sender);
    if (owner->bookMarkGame(deal)) {
        NativeCalls::sendGoogleAnalyticsEvent(-1, "GAME BOOKMARKED", Common::IS_RANDOM_DEAL ? "Random" : "Numbered",
                                              std::to_string(deal));
        m_bookmarked = true;
        if (button) {
            button->setNormalImage(engine::Sprite::create("bookmark_active.png"));
            button->setSelectedImage(engine::Sprite::create("bookmark_active.png"));
        }
        // The first bookmark brings up the coach mark, unless the bookmark screen has been opened
        // before. The flag is set before showing, so the mark is not tried twice.
        if (!manager->getHasOpenBookMarkScreen() && !manager->getHasShownEducateBookmarkMsg1()) {
            manager->setHasShownEducateBookmarkMsg1(true);
            showEducateBookmark(false);
        } else {
            // The count is read after the deal was added, so it includes this one, and countKey
            // picks the wording that suits that number.
            owner->showMsgOnScreen(
                this,
                text("educate_txt_bookmark_2") + std::to_string(owner->getBookMarkCount()) + " " +
                    text(LanguageManager::getInstance()->countKey("educate_txt_bookmark_3", owner->getBookMarkCount())),
                true, engine::Vec2());
        }
    } else if (!m_bookmarked) {
        // The list keeps the bookmark though the screen did not know: say so, change nothing else.
        owner->showMsgOnScreen(this, "already_bookmarked", false, engine::Vec2());
        // With the flag now in step with the list, the next tap takes the delete branch.
        m_bookmarked = true;
        m_bookmarkCount = owner->getBookMarkCount();
        return;
    } else {
        m_bookmarked = false;
        owner->deleteBookedMarkGame(deal);
        if (button) {
            button->setNormalImage(engine::Sprite::create("bookmark_inactive.png"));
            button->setSelectedImage(engine::Sprite::create("bookmark_inactive.png"));
        }
        owner->showMsgOnScreen(this, "bookmarked_deleted", false, engine::Vec2());
    }
    // Reached after both adding and deleting. The early return above refreshes the count for
    // itself.
    m_bookmarkCount = owner->getBookMarkCount();
}

// Points an arrow at the bookmark button or at the options icon. The game stays paused with the
// back key off while the mark is up.
void GamePlayScene::showEducateBookmark(bool atBookmarkButton) {
    setKeyBackEnable(false);
    pauseAllSchedulerAndAction(this);
    // If the button or icon is missing or has no parent, this keeps its default value and the mark
    // is still shown.
    engine::Vec2 target;
    std::string key;
    int kind = 256;
    if (atBookmarkButton) {
        // A node's position is given in its parent's space, so it goes through world space into
        // this screen's space. That keeps the arrow right wherever the button hangs in the tree.
        if (m_bookmarkButton && m_bookmarkButton->getParent())
            target =
                convertToNodeSpace(m_bookmarkButton->getParent()->convertToWorldSpace(m_bookmarkButton->getPosition()));
        key = "educate_txt_bookmark_4";
        kind = Common::CURRENT_ORIENTATION == 1 ? 259 : 256;
    } else {
        // The icon stands by its left edge: the arrow goes to its middle.
        if (m_optionsIcon && m_optionsIcon->getParent()) {
            // The bounding box is also in the parent's space. A box starting at x 10 and 40 wide
            // gives a middle of 30.
            const engine::Rect box = m_optionsIcon->getBoundingBox();
            target = convertToNodeSpace(
                m_optionsIcon->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY())));
        }
        key = "educate_txt_bookmark_1";
    }
    if (EducateLayer* mark = EducateLayer::create(text(key), engine::Vec2(target.x, target.y + 20), kind)) {
        addChild(mark, 100);
    } else {
        setKeyBackEnable(true);
        resumeAllSchedulerAndAction(this);
    }
}

void GamePlayScene::openSolutionOffer() {
    if (!m_solutionKnown || m_solutionText.empty() || m_gameOver)
        return;
    // Made before anything is paused, so a failure here can return without undoing a pause or a
    // key lock.
    ShowSolutionPopUp* prompt = ShowSolutionPopUp::create();
    if (prompt == nullptr)
        return;
    pauseAllSchedulerAndAction(this);
    setKeyBackEnable(false);
    addChild(prompt, 10);
}

void GamePlayScene::callbackToCppWithActionAndResponse(int actionCode, std::string response) {
    // The code is passed on only while a layer of the expected type carries the settings tag.
    // Otherwise it is dropped without effect.
    if (auto* settings = dynamic_cast<CustomLayerColor*>(getChildByTag(LayerTag::kSetting)))
        settings->callbackToCppWithActionAndResponse(actionCode, std::string(response));
}
