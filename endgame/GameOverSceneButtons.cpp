// Where the result screen's buttons lead: home, play again, the solution replay,
// sharing with its dialog, and the achievements and leaderboard popups.
#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/GenericPopUpScreen.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/ScreenRoutes.h"
#include "app/UserDataHandler.h"
#include "app/host/NativeCalls.h"
#include "endgame/GameOverRules.h"
#include "endgame/GameOverScene.h"
#include "endgame/SolutionScene.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "help/PopUpPanel.h"
#include "menus/DealEntry.h"
#include "menus/NewGameStartLayer.h"
#include "records/AchievementUserDefaults.h"
#include "records/LeaderboardLayer.h"
#include "records/NewAchievementUnlockLayer.h"
#include "server/ServerEndpoints.h"
#include "table/GameHandler.h"

namespace {

// Given to the dialog when it is built and read back in the button handlers, which have no other
// way to tell which question was answered. It must differ from the social-login id.
constexpr int kSharePopUpId = 1;
// A dialog with this id has the screen stopped behind it, so the handlers that close it also
// resume the screen; the share dialog needs no such step.
constexpr int kSocialLoginPopUpId = 2;
// Equal to the half second the achievements and leaderboard buttons take to rise, so a pressed
// button stays disabled for about the length of its move.
constexpr float kButtonHold = 0.5f;

/// The game's share poster on the game server.
std::string sharePosterAddress() { return getGameServerBase() + "/docs/Kestrow/default.png"; }

// Takes a text key, not finished text, and shows the message on the given screen.
void toast(engine::Node* screen, const std::string& key) {
    GameHandler::getInstance()->showMsgOnScreen(screen, key, false, engine::Vec2::ZERO);
}

// A scene that could not be made leaves the current one running.
void replaceWith(engine::Scene* scene) {
    if (scene != nullptr)
        engine::Director::getInstance()->replaceScene(scene);
}

// A missing button counts as enabled, so the click guards are decided by the buttons that exist.
bool isEnabled(const CustomMenuItemImage* button) { return button == nullptr || button->isEnabled(); }

}  // namespace

// The cast turns away null and nodes that are not menu items. The delay runs as an action of the
// item itself, so stopping the item's actions also cancels the re-enabling;
// moveActionOnAchvmntLdbBtn does that and therefore enables the buttons by hand.
void GameOverScene::holdButton(engine::Node* button) {
    auto* item = dynamic_cast<engine::MenuItem*>(button);
    if (item == nullptr)
        return;
    item->setEnabled(false);
    item->runAction(engine::Sequence::create(engine::DelayTime::create(kButtonHold),
                                             engine::CallFunc::create([item] { item->setEnabled(true); })));
}

// The design size is switched first so that the home scene is laid out against its own size and
// not this screen's. The sender is not used, so the back key can come this way too.
void GameOverScene::clickOnBackBtn(engine::Ref*) {
    setHomeScreenDesignSize();
    replaceWith(makeHomeScreenScene(0));
}

// While the offer is up, going back means declining it: the player stays on the result screen.
// Without an offer it leads home.
void GameOverScene::backbtnClick(engine::Ref* sender) {
    if (isSolutionOfferShown)
        skipSolution(nullptr);
    else
        clickOnBackBtn(sender);
}

// With numbered deals the player has to choose, so the dialog opens over this screen and the scene
// stays. With random deals the next deal is drawn at once and the play screen replaces this one.
void GameOverScene::loadGamePlay(engine::Ref*) {
    Common::playEffectSound("button_click.mp3");
    if (!Common::IS_RANDOM_DEAL) {
        PopUpPanel::open(this, NewGameStartLayer::create(false, 0, LayerTag::kGameOver, false, false, true, true), 10,
                         true);
        return;
    }
    const int deal = DealEntry::drawRandomDeal();
    setPlayScreenDesignSize();
    replaceWith(makePlayScreenScene(deal, !Common::IS_RANDOM_DEAL));
}

// Reached from the view button, which is built only when the solution passed the offer check, so
// the text handed over is one found worth showing. The deal number and its numbered flag go along
// unchanged.
void GameOverScene::showSolution(engine::Ref*) {
    setPlayScreenDesignSize();
    Common::playEffectSound("button_click.mp3");
    replaceWith(SolutionScene::scene(dealNumber, solutionText, isNumberedDeal));
}

// The hold is checked first, so a second press within half a second opens no second dialog. An
// offline press ends at the message without starting a hold, and the player can try again at once.
void GameOverScene::clickOnShare(engine::Ref*) {
    if (!isEnabled(shareButton))
        return;
    if (!NativeCalls::isInternetConnectionOn()) {
        toast(this, "no_internet");
        return;
    }
    Common::playEffectSound("Generic_Tap_Sound.aac");
    showPopUp(1);
    holdButton(shareButton);
}

void GameOverScene::showPopUp(int) {
    GenericPopUpScreen* dialog = GenericPopUpScreen::create();
    if (dialog == nullptr)
        return;
    addChild(dialog, 10);
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    engine::Scale9Sprite* background = engine::Scale9Sprite::createWithSpriteFrameName("popup_bg.png");
    if (background == nullptr) {
        // The dialog is already a child of the screen here, so it has to be taken off again when
        // its background picture is missing.
        dialog->removeFromParent();
        return;
    }
    // Wide and low in portrait, narrower in landscape: a visible area of 1080 by 1920 gives 864 by
    // 576, and 1920 by 1080 gives 960 by 432.
    if (Common::CURRENT_ORIENTATION == 1)
        background->setContentSize(engine::Size(visible.width * 0.8f, visible.height * 0.3f));
    else
        background->setContentSize(engine::Size(visible.width * 0.5f, visible.height * 0.4f));
    dialog->setDialog(background, kSharePopUpId, 2);
    LanguageManager* texts = LanguageManager::getInstance();
    dialog->setPopUpDescription(texts->getStringForKey("share_via"), texts->regularFontFile, 35, "", "", 0, "", "", 0);
}

// The rule gets its texts through the function passed in, so the current language is used at the
// moment of sharing. A win percentage of 42 selects the rare-win form; 75, or the 0 of an unknown
// deal, selects the score form.
std::string GameOverScene::getShareMsg() const {
    return GameOverRules::shareMessage(
        score, elapsedSeconds, isDifficultDeal, dealWinPercentage(),
        [](const std::string& key) { return LanguageManager::getInstance()->getStringForKey(key); });
}

void GameOverScene::unlockSharingAchvmnt() {
    // The Java side reports no share result: the first share counts when it starts.
    AchievementUserDefaults::getInstance()->unlockSharingAchvmnt(newAchievementIds);
}

void GameOverScene::onPositiveButtonClicked(engine::Ref* sender) {
    auto* dialog = dynamic_cast<GenericPopUpScreen*>(sender);
    if (dialog == nullptr)
        return;
    // The id is read before the dialog is removed, since removal can destroy it.
    const int id = dialog->getPopUpId();
    if (id == kSharePopUpId) {
        dialog->removeFromParent();
        unlockSharingAchvmnt();
        NativeCalls::sendGoogleAnalyticsEvent(1, "SHARE", "Fb", "Game completed");
        NativeCalls::sendFirebaseAnalytics(
            "share", GameManager::getJsonForValue("content_type", "Game Link", "item_id", "Game Won"));
        NativeCalls::shareLinkAndImgUrlOnFacebook("Kestrow", getShareMsg(), "", sharePosterAddress(), dealNumber);
    } else if (id == kSocialLoginPopUpId) {
        // The screen is resumed before the connection is checked, so it runs again whether the
        // log-in starts or the offline message appears.
        resumeAllSchedulerAndAction(this);
        dialog->removeFromParent();
        if (NativeCalls::isInternetConnectionOn())
            NativeCalls::loginToFaceBook(6005);
        else
            toast(this, "no_internet");
    }
}

void GameOverScene::onNegativeButtonClicked(engine::Ref* sender) {
    // The cast guards only the removal; the share itself goes ahead whatever the sender is.
    if (auto* dialog = dynamic_cast<GenericPopUpScreen*>(sender))
        dialog->removeFromParent();
    NativeCalls::sendFirebaseAnalytics(
        "share", GameManager::getJsonForValue("content_type", "Game Link", "item_id", "Game Won"));
    NativeCalls::sendGoogleAnalyticsEvent(0, "SHARE", "Generic", "Game completed");
    // Unlocked before the share call, as in the other share handler, because no later callback
    // would report that the share was made.
    unlockSharingAchvmnt();
    NativeCalls::shareGenericMsg("Try Kestrow: A solitaire card game", getShareMsg(), sharePosterAddress(), dealNumber);
}

// Closing the share dialog just removes it. Turning down the log-in also resumes the screen and
// leaves a message, shown on this screen and not on the dialog, so it outlasts the removal.
void GameOverScene::onCrossButtonClicked(engine::Ref* sender) {
    auto* dialog = dynamic_cast<GenericPopUpScreen*>(sender);
    if (dialog == nullptr)
        return;
    if (dialog->getPopUpId() == kSocialLoginPopUpId) {
        resumeAllSchedulerAndAction(this);
        toast(this, "fb_txt_4");
    }
    dialog->removeFromParent();
}

void GameOverScene::clickOnAchievement(engine::Ref*) {
    // Not while the leaderboard button is in its half-second hold, nor during this one's.
    if (!isEnabled(leaderboardButton) || !isEnabled(achievementButton))
        return;
    // The move has to come before the hold below: it stops the button's actions and enables it, so
    // a hold started earlier would be undone at once. The popup opens from the end of the move,
    // not from here.
    moveActionOnAchvmntLdbBtn(true, false);
    Common::playEffectSound("Generic_Tap_Sound.aac");
    holdButton(achievementButton);
}

// Unlike the achievements, the leaderboard needs a connection, so an offline press stops at the
// message with the buttons still in place.
void GameOverScene::clickOnLeaderBoard(engine::Ref*) {
    if (!isEnabled(achievementButton) || !isEnabled(leaderboardButton))
        return;
    if (!NativeCalls::isInternetConnectionOn()) {
        toast(this, "no_internet");
        return;
    }
    moveActionOnAchvmntLdbBtn(true, true);
    Common::playEffectSound("Generic_Tap_Sound.aac");
    holdButton(leaderboardButton);
}

// Moves both buttons together and, when raising, opens one popup at the end. If either button or
// the panel is missing, nothing moves and no popup opens.
void GameOverScene::moveActionOnAchvmntLdbBtn(bool raise, bool toLeaderboard) {
    if (leaderboardButton == nullptr || achievementButton == nullptr || topLayer == nullptr)
        return;
    const float rest = topLayer->getContentSize().height;
    auto moveOf = [raise, rest](CustomMenuItemImage* button) {
        // Also drops the unfinished part of an earlier raise, including its call to open a popup,
        // so that a reversed move cannot open one late.
        button->stopAllActions();
        // The buttons hang by their top edge, so adding their own height puts them just clear of
        // the panel: with a panel 900 high and a button 150 high, raised is 1050 and rest is 900.
        const float y = raise ? rest + button->getBoundingBox().size.height : rest;
        return engine::MoveTo::create(0.5f, engine::Vec2(button->getPositionX(), y));
    };
    engine::MoveTo* leaderboardMove = moveOf(leaderboardButton);
    engine::MoveTo* achievementMove = moveOf(achievementButton);
    // A hold in progress went with the stopped actions: the buttons act again.
    leaderboardButton->setEnabled(true);
    achievementButton->setEnabled(true);
    // Only the pressed button's move carries the opening call, so one popup opens, after the half
    // second; the other button simply moves alongside.
    if (raise && toLeaderboard) {
        leaderboardButton->runAction(
            engine::Sequence::create(leaderboardMove, engine::CallFunc::create([this] { openLeaderBoardPopUp(); })));
        achievementButton->runAction(achievementMove);
    } else if (raise) {
        achievementButton->runAction(engine::Sequence::create(
            achievementMove, engine::CallFunc::create([this] { openNewAchievementUnlockPopUp(false); })));
        leaderboardButton->runAction(leaderboardMove);
    } else {
        leaderboardButton->runAction(leaderboardMove);
        achievementButton->runAction(achievementMove);
    }
}

// Runs when the raise has finished. If the layer cannot be created, nothing is opened.
void GameOverScene::openLeaderBoardPopUp() {
    if (LeaderboardLayer* leaderboard = LeaderboardLayer::create(true, true))
        PopUpPanel::open(this, leaderboard, 10, true);
}

// The button route passes false, as the press already made its tap sound. The visit is reported
// after the attempt, whether or not the popup could be created.
void GameOverScene::openNewAchievementUnlockPopUp(bool withSound) {
    if (withSound)
        Common::playEffectSound("side_menu_open.mp3");
    if (NewAchievementUnlockLayer* popup = NewAchievementUnlockLayer::create(newAchievementIds, true))
        PopUpPanel::open(this, popup, 10, true);
    NativeCalls::sendGoogleAnalyticsEvent(-1, "VISIT ACHIEVEMENTS", "GAME OVER SCREEN", "");
}
