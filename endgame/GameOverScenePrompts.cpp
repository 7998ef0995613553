// The prompts after a win: the review or the social-login prompt, the leaderboard
// coach mark and the game-service sign-in, each paced by stored counts and dates.
#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/GenericPopUpScreen.h"
#include "app/LanguageManager.h"
#include "app/UserDataHandler.h"
#include "app/host/NativeCalls.h"
#include "endgame/GameOverRules.h"
#include "endgame/GameOverScene.h"
#include "engine/Actions.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "help/EducateLayer.h"
#include "help/FeedBackLayer.h"
#include "help/PopUpPanel.h"
#include "help/ReviewPopUp.h"

namespace {

constexpr int kSocialLoginPopUpId = 2;
constexpr int kSignInLabelTag = 232;

// Hands the rules a text lookup as a function, so they can be run with other texts. The lambda
// asks for the manager on each call and holds no pointer to it.
GameOverRules::TextOf languageTexts() {
    return [](const std::string& key) { return LanguageManager::getInstance()->getStringForKey(key); };
}

}  // namespace

// Queues the coach mark first and then tries exactly one prompt: the social login comes into
// question only once the review is done, otherwise the review prompt gets the turn.
void GameOverScene::checkAndShowReviewAndFacebookLoginPopUp() {
    // The || operators bind tighter than ?:, so any one of the three records gives 2.5 seconds and
    // a win without a record gives 0.5.
    const float wait = isBestScore || isBestTime || isLeastMoves ? 2.5f : 0.5f;
    // An action of the screen: a prompt opened below pauses it, so the coach mark follows the prompt.
    runAction(engine::Sequence::create(engine::DelayTime::create(wait),
                                       engine::CallFunc::create([this] { showEducateLeaderboard(); })));
    if (GameManager::getInstance()->getHasReviewDone())
        checkAndShowFacebookLoginPopUp();
    else
        checkAndShowReviewPopUp();
}

void GameOverScene::checkAndShowReviewPopUp() {
    GameManager* manager = GameManager::getInstance();
    UserDataHandler* user = UserDataHandler::getInstance();
    // The rule returns two separate answers: a date text to store, if there is one, and whether to
    // show a prompt now.
    const GameOverRules::ReviewPacing pacing =
        GameOverRules::reviewPromptPacing(manager->getHasASOShownOnceInASesion(), user->getCounterForAsoReviewPopUp(),
                                          NativeCalls::getCurrDate(), user->getCurrDateForASOPopup());
    // Stored before the test of show, because the rule can ask for a date to be written on a win
    // that shows no prompt.
    if (pacing.storedText)
        user->setCurrDateForASOPopup(*pacing.storedText);
    if (!pacing.show)
        return;
    // Both records are written before a prompt is created, so this session's turn is used up even
    // if create gives null.
    manager->setHasASOShownOnceInASesion(true);
    user->setCounterForAsoReviewPopUp(0);
    CustomLayerColor* prompt = nullptr;
    if (manager->getCanShowReviewPopUp() != 0)
        prompt = ReviewPopUp::create();
    else
        prompt = FeedBackLayer::create(true);
    if (prompt != nullptr)
        PopUpPanel::open(this, prompt, 10, true);
}

void GameOverScene::checkAndShowFacebookLoginPopUp() {
    UserDataHandler* user = UserDataHandler::getInstance();
    const int count = user->getCounterForFBLoginPopUp();
    if (!GameOverRules::isSocialLoginPromptDue(NativeCalls::isAlreadyLoginToFaceBook(), user->getTotalGamesWon(),
                                               count))
        return;
    // Only the first pass moves the counter, from 0 to 1; any other count is left as it stands
    // here.
    if (count == 0)
        user->setCounterForFBLoginPopUp(1);

    GenericPopUpScreen* dialog = GenericPopUpScreen::create();
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("popup_bg.png");
    if (dialog == nullptr || background == nullptr)
        return;
    // Paused only once both pieces exist: the return above would otherwise leave the screen held
    // with no dialog to close.
    pauseAllSchedulerAndAction(this);
    addChild(dialog, 10);
    background->setScale(Common::CURRENT_ORIENTATION == 1 ? 0.95f : 0.8f);
    dialog->setDialog(background, kSocialLoginPopUpId, 1);
    // The content size leaves out the scale set above, so W and H are in the background's own
    // units and everything placed by them shrinks along with it.
    const engine::Size size = background->getContentSize();
    const float W = size.width;
    const float H = size.height;
    LanguageManager* texts = LanguageManager::getInstance();
    const bool english = texts->languageName == "english";
    // Font sizes follow the dialog's width. With W at 600 the first text is 45 in English and 30
    // in other languages, the second 33 and the third 28.8.
    dialog->setPopUpDescription(texts->getStringForKey("fb_txt_1"), texts->boldFontFile, W * (english ? 0.075f : 0.05f),
                                texts->getStringForKey("fb_txt_2"), texts->regularFontFile, W * 0.055f,
                                texts->getStringForKey("fb_txt_3"), texts->regularFontFile, W * 0.048f);

    if (engine::ui::Button* button = dialog->getNeutralButton()) {
        // The one button answers as the positive one: sign in.
        button->setTag(GenericPopUpScreen::kPositiveTag);
        button->loadTextures("facebook_button.png", "facebook_button.png", "", engine::ui::TextureResType::PLIST);
        button->setPosition(W * 0.5f, H * 0.33f);
        button->setScale(0.85f);
        // Drops a caption already standing under this tag, so the one added below does not lie on
        // top of it.
        button->removeChildByTag(kSignInLabelTag);
        const engine::Size buttonSize = button->getContentSize();
        if (engine::Label* label = Common::getLabel(
                texts->getStringForKey("fb_sign_in"), texts->regularFontFile, buttonSize.height * 0.3f,
                engine::Vec2(buttonSize.width * 0.6f, buttonSize.height * 0.56f), engine::Color3B::WHITE)) {
            label->setTag(kSignInLabelTag);
            const float room = 0.95f * button->getBoundingBox().size.width;
            const float width = label->getContentSize().width;
            // Room is taken from the scaled bounding box. A button 400 wide at scale 0.85 measures
            // 340, so room is 323; a caption 400 wide then gets 0.9 * 323 / 400, about 0.73.
            // English captions keep their size.
            if (width > room && !english)
                label->setScale(0.9f * room / width);
            button->addChild(label);
        }
    }
    if (engine::LayerColor* line = dialog->getLineLayer())
        line->setPosition(W / 2, H * 0.8f);
    if (engine::Label* title = dialog->getTitle())
        title->setPosition(W * 0.5f, H * 0.9f);
    if (engine::Label* primary = dialog->getPrimaryDescription())
        primary->setPosition(W * 0.5f, H * 0.65f);
    if (engine::Label* secondary = dialog->getSecondaryDescription()) {
        secondary->setPosition(W * 0.5f, H * 0.1f);
        secondary->setWidth(W * 0.98f);
    }
}

void GameOverScene::showEducateLeaderboard() {
    GameManager* manager = GameManager::getInstance();
    // Asked when the delay has run out, not when it was queued, so the rank fields and the counts
    // are read as they stand at that moment. No text means no coach mark is due.
    const std::optional<std::string> text =
        GameOverRules::leaderboardCoachText(isRankImproved, rankPlacesGained, manager->getHasOpenLeaderboard(),
                                            manager->getGameOverScreenCount(), languageTexts());
    if (!text || leaderboardButton == nullptr || topLayer == nullptr)
        return;
    // The button's centre on the screen, from the button's own space: its position is its
    // top edge (the button hangs from the panel's top) and converting that once more
    // through the background put the point above the screen.
    const engine::Size size = leaderboardButton->getContentSize();
    const engine::Vec2 world = leaderboardButton->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    // The coach mark is added to this screen, so its point has to be in this screen's space.
    const engine::Vec2 point = convertToNodeSpace(world);
    if (EducateLayer* coach = EducateLayer::create(*text, point, 258)) {
        // Under the button there is no free room: the text lies on the score and the
        // moves and time, so it stands on a panel of its own.
        coach->addTextBacking();
        // The back key and the screen are held only after the coach mark has been created; a
        // failed create leaves both working.
        setKeyBackEnable(false);
        pauseAllSchedulerAndAction(this);
        addChild(coach, 100);
    }
}

// Both attempt flags are set before the call goes out, so the attempt counts whatever comes of the
// sign-in.
void GameOverScene::askUserForGoogleSignIn() {
    GameManager::getInstance()->setHasGoogleLoginAttempted(true);
    UserDataHandler::getInstance()->setHasAttemptedGoogleLogIn(true);
    NativeCalls::signInGoogle();
}
