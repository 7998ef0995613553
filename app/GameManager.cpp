/*
 * Decides which screen follows the launch and supplies small helpers to the other screens: JSON
 * payload texts, node animations and run-wide flags. The constructor copies stored flags into
 * fields once, and later changes reach storage only where a method writes them there. Both launch
 * routes, the normal one and the shared deal, clear the first-install flag and end in
 * openPlayScreen, unless the normal route goes to the home screen. The animation helpers read or
 * set a node's scale before starting an action on it.
 */
#include "app/GameManager.h"

#include <initializer_list>
#include <utility>

#include "app/Common.h"
#include "app/JsonHelper.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/ScreenRoutes.h"
#include "app/SplashScene.h"
#include "app/UserDataHandler.h"
#include "app/host/NativeCalls.h"
#include "build/BuildSettings.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Ease.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "table/SavedGame.h"

namespace {

// The pairs hold references, not copies, so the list is only good within the call that builds it;
// the texts are copied into the map here. Assigning through the index makes a later pair overwrite
// an earlier one with the same key.
std::string jsonOfPairs(std::initializer_list<std::pair<const std::string&, const std::string&>> pairs) {
    engine::ValueMap members;
    for (const auto& [key, value] : pairs)
        members[key] = engine::Value(value);
    return JsonHelper::convertValueToString(engine::Value(std::move(members)));
}

}  // namespace

// The first-install flag is not read here and starts false, so it has to be set before
// continueWithNormalGame for a first launch to be recognised.
GameManager::GameManager() {
    UserDataHandler* stored = UserDataHandler::getInstance();
    m_isDeveloperModeOn = stored->getDeveloperModeIsOn();
    m_hasShownHowToPlayPopUpFirstTime = stored->getHasShownHowToPlayPopUp();
    m_hasGoogleLoginAttempted = stored->getHasAttemptedGoogleLogIn();
    m_hasGooglePlusDone = stored->getIsGooglePlusDone();
    m_hasReviewDone = stored->getIsAppReviewDone();
    m_hasShownEducateHint = stored->getIsShownEducateHint();
    m_hasOpenBookMarkScreen = stored->getIsOpenedBookmarkScreen();
    m_hasShownEducateTheme = stored->getIsShownEducateTheme();
    m_hasOpenLeaderboard = stored->getIsOpenedLDBScreen();
    m_hasFirstTimeOnHomeScreen = stored->getIsFirstTimeOnHomeScreen();
}

GameManager* GameManager::getInstance() {
    // The constructor runs inside this initialisation, so nothing it calls may come back to
    // getInstance(): re-entering a static's initialisation is undefined.
    static GameManager* instance = new GameManager();
    return instance;
}

std::string GameManager::getJsonForValue(const std::string& key1, const std::string& value1) {
    return jsonOfPairs({{key1, value1}});
}

std::string GameManager::getJsonForValue(const std::string& key1, const std::string& value1, const std::string& key2,
                                         const std::string& value2) {
    return jsonOfPairs({{key1, value1}, {key2, value2}});
}

std::string GameManager::getJsonForValue(const std::string& key1, const std::string& value1, const std::string& key2,
                                         const std::string& value2, const std::string& key3,
                                         const std::string& value3) {
    return jsonOfPairs({{key1, value1}, {key2, value2}, {key3, value3}});
}

void GameManager::setDeveloperMode(int code) {
    if (code == 1) {
        UserDataHandler::getInstance()->setDeveloperModeIsOn(true);
        // Read back from the store rather than set to true, so the field agrees with what the
        // store reports.
        m_isDeveloperModeOn = UserDataHandler::getInstance()->getDeveloperModeIsOn();
    } else if (code != 2 && code != 3) {
        return;
    }
    NativeCalls::setDeveloperModeStateToNative(code);
}

void GameManager::showToastForAnalyticsDeveloperMode(const std::string& text) {
    if (m_isDeveloperModeOn)
        NativeCalls::showToastAnalytics(text);
}

void GameManager::showWelcomeMsgAfterFbLogIn() {
    LanguageManager* texts = LanguageManager::getInstance();
    // The name is joined on directly; any space between them has to be part of the language text.
    std::string message = texts->getStringForKey("facebook_welcome") + UserDataHandler::getInstance()->getUserName();
    engine::messageBox(message, texts->getStringForKey("facebook_line1") + ".");
}

namespace {

// The highest deal number; shared deals outside 1 to this are not opened.
constexpr int kLastDeal = 1000000;
// The deal of the very first launch, and the play screen's deal when a stored game is shown.
constexpr int kFirstInstallDeal = 164;
constexpr int kStoredGameDeal = 1;
// The tag of the attention wiggle, by which callers stop it.
constexpr int kWiggleActionTag = 555;
// The social network's picture endpoint; a setting of the build.
constexpr const char* kFbPictureHost = build::kPictureHost;

}  // namespace

// A first install is tested before any stored game and takes deal 164 even if one exists.
// Otherwise no stored game leads home, a restorable one to the play screen, and an unrestorable
// one to its own deal or, without a readable number, home.
void GameManager::continueWithNormalGame() {
    UserDataHandler* stored = UserDataHandler::getInstance();
    if (!m_isFirstInstall && stored->getGameInterMediateStage().empty()) {
        // Nothing to resume: straight to the home screen, without the logo animation.
        setHomeScreenDesignSize();
        if (engine::Scene* home = makeHomeScreenScene(0))
            engine::Director::getInstance()->replaceScene(home);
        return;
    }
    int deal = kStoredGameDeal;
    if (!m_isFirstInstall) {
        // A stored game that does not restore would deal game 1 at every launch: it is
        // kept aside, and its own deal starts afresh when its number can still be read.
        const std::string board = stored->getGameInterMediateStage();
        // The result is only tested, as a trial; on success the deal stays at kStoredGameDeal. The
        // board is a local copy, so it stays valid after the stored game is set aside.
        if (!SavedGame::restore(board, stored->getGameUndoData())) {
            const std::optional<int> ownDeal = GamePlayStage::dealNumberOf(board);
            stored->setAsideRejectedGame();
            if (!ownDeal) {
                setHomeScreenDesignSize();
                if (engine::Scene* home = makeHomeScreenScene(0))
                    engine::Director::getInstance()->replaceScene(home);
                return;
            }
            deal = *ownDeal;
        }
    }
    if (m_isFirstInstall) {
        deal = kFirstInstallDeal;
        m_isFirstInstall = false;
        stored->setIsFirstInstall(false);
    }
    openPlayScreen(deal);
}

void GameManager::startSharedBookMarkedGame(int deal) {
    // The number comes from outside (a link); one that names no deal is not opened.
    if (deal < 1 || deal > kLastDeal) {
        engine::log("shared deal %d is not a deal number", deal);
        continueWithNormalGame();
        return;
    }
    m_hasComeThroughDeepLinking = true;
    // A shared deal uses up the first install too; otherwise a later normal start would still open
    // deal 164.
    if (m_isFirstInstall) {
        m_isFirstInstall = false;
        UserDataHandler::getInstance()->setIsFirstInstall(false);
    }
    openPlayScreen(deal);
}

void GameManager::openPlayScreen(int deal) {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (running == nullptr)
        return;
    // The cast gives null both when no child has the tag and when it is of another type; either
    // way the scene is replaced directly below. A splash screen found here takes over the deal and
    // the change of screen.
    if (auto* splash = dynamic_cast<SplashScene*>(running->getChildByTag(LayerTag::kSplash))) {
        splash->runScaleDownAnim(deal);
        return;
    }
    setPlayScreenDesignSize();
    if (engine::Scene* play = makePlayScreenScene(deal, !Common::IS_RANDOM_DEAL))
        engine::Director::getInstance()->replaceScene(play);
}

void GameManager::scaleAnimation(engine::Node* node, float duration, float startScale) {
    if (node == nullptr)
        return;
    // Read before it is overwritten, as it is the animation's target. A call during an earlier
    // scaling would take the in-between value as the final size.
    const float scale = node->getScale();
    node->setScale(startScale);
    node->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(duration + 0.1f, scale), 0.8f));
}

void GameManager::ScaleUpAndDownToOriginalScaleAnim(float delay, float duration, float fromScale, float toScale,
                                                    engine::Node* node) {
    if (node == nullptr)
        return;
    // The start scale applies at once, before the delay, and the node is shown only after it; a
    // node that must stay unseen while waiting has to be hidden by the caller.
    node->setScale(fromScale);
    node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::Show::create(),
                                             engine::ScaleTo::create(duration, toScale)));
}

int GameManager::scaleDownAnimation(engine::Node* node) {
    if (node != nullptr)
        node->runAction(engine::EaseElasticIn::create(engine::ScaleTo::create(0.7f, 0.0f), 0.8f));
    // Returned for a null node as well; the wait outlasts the 0.7 s shrink by 0.3 s.
    return 1;
}

void GameManager::applyRepeatForeverActionOnBtn(float firstDelay, float pause, engine::Node* node) {
    if (node == nullptr || node->getActionByTag(kWiggleActionTag) != nullptr)
        return;
    // The launch screens hold every wiggle back a little longer while they animate in.
    const float wait = Common::IS_SPLASH ? 2.0f : firstDelay;
    // The wait is part of the repeated sequence, not a one-time lead-in. With a first delay of 1
    // and a pause of 3, a cycle lasts 1 + 0.15 + 1 + 3 = 5.15 s, with 4 s of rest between wiggles.
    // A wait of 2 chosen during the splash stays for every cycle.
    auto* cycle = engine::Sequence::create(engine::DelayTime::create(wait), engine::RotateTo::create(0.15f, 7.0f),
                                           engine::EaseElasticOut::create(engine::RotateTo::create(1.0f, 0.0f), 0.3f),
                                           engine::DelayTime::create(pause));
    engine::Action* wiggle = engine::RepeatForever::create(cycle);
    wiggle->setTag(kWiggleActionTag);
    node->runAction(wiggle);
}

float GameManager::ScaleUpAndDownAnim(engine::Node* node) {
    if (node != nullptr) {
        // Taken before the node is set to 0, since each step is a multiple of it: a scale of 0.5
        // runs through 0.55, 0.4, 0.5, 0.4 and back to 0.5.
        const float scale = node->getScale();
        node->setScale(0.0f);
        node->setVisible(true);
        node->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.1f, 1.1f * scale), engine::ScaleTo::create(0.1f, 0.8f * scale),
            engine::ScaleTo::create(0.1f, scale), engine::ScaleTo::create(0.1f, 0.8f * scale),
            engine::EaseElasticOut::create(engine::ScaleTo::create(0.1f, scale), 0.4f)));
    }
    // The five steps take 0.5 s together, so the caller's wait leaves 0.4 s after the bounce.
    return 0.9f;
}

void GameManager::showCrossPromotionalPopUp() {
    showCrossPromotionOnHomeScreenOf(engine::Director::getInstance()->getRunningScene());
}

std::string GameManager::getFbImageUrlForId(const std::string& userId) const {
    // The id comes from outside; only digits may become a path segment of the address.
    if (userId.empty() || userId.find_first_not_of("0123456789") != std::string::npos)
        return std::string();
    return std::string(kFbPictureHost) + "/" + userId + "/picture?type=normal";
}
