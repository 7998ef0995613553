// The result screen's factory, set-up, background and the codes it receives.
#include "endgame/GameOverScene.h"

#include "app/ActionCode.h"
#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "app/host/NativeCalls.h"
#include "endgame/GameOverRules.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "help/PopUpPanel.h"
#include "menus/DealType.h"
#include "server/ServerInteraction.h"
#include "table/GameHandler.h"

// Builds the result screen for a won game and takes in what comes back to it later. The factory
// packs its arguments into one Figures value, which init copies into fields before the set-up
// steps run. Those steps clear the flags, decide on the solution offer, make the background and
// hang the panels on it, each relying on what an earlier one left. The global rank is requested
// last; its reply arrives through the callback, which stores it, notes a gain and passes the code
// on to open popups. If the layer's init fails, the scene is still returned, without it.
engine::Scene* GameOverScene::scene(int deal, int score, int seconds, int moves, bool numbered,
                                    const std::string& solution, const std::vector<std::string>& newAchievementIds,
                                    bool newBestScore, bool newLeastMoves, bool newBestTime, bool difficultDeal) {
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr)
        return nullptr;
    const Figures figures{deal,         score,         seconds,     moves,        numbered, solution, newAchievementIds,
                          newBestScore, newLeastMoves, newBestTime, difficultDeal};
    if (GameOverScene* result = engine::createWithInit<GameOverScene>(figures))
        scene->addChild(result, 0);
    return scene;
}

// Defaulted here because the header only forward-declares Label, while destroying the scoreLabels
// vector can need the full type, which this file includes.
GameOverScene::~GameOverScene() = default;

bool GameOverScene::init(const Figures& won) {
    // The tag first: the popups opened during the set-up look their opener up by it.
    setTag(LayerTag::kGameOver);
    if (!initWithColor(engine::Color4B(255, 0, 255, 255)))
        return false;
    NativeCalls::sendGoogleAnalyticsScreenName("GAME OVER SCREEN");
    NativeCalls::logEventToDb("Game Completed", UserDataHandler::getInstance()->getUniqueId());

    // The fields are filled before any step runs: initializeComponents reports the score, the
    // offer check reads the solution and move count, and the panels print the figures.
    figures = won;
    isBestScore = won.newBestScore;
    isLeastMoves = won.newLeastMoves;
    isBestTime = won.newBestTime;
    dealNumber = won.deal;
    score = won.score;
    isNumberedDeal = won.numbered;
    solutionText = won.solution;
    moveCount = won.moves;
    elapsedSeconds = won.seconds;
    isDifficultDeal = won.difficultDeal;
    newAchievementIds = won.newAchievementIds;

    initializeComponents();
    // Must come between its neighbours' work: initializeComponents clears both offer flags, and
    // addBottomLayerComponents builds the offer only if this step has set isSolutionAvailable.
    checkIfShowSolution();
    createComponents();
    addTopLayerComponents();
    addBottomLayerComponents();
    addEnhanceCircleAnimationComponent();
    if (isSolutionAvailable) {
        // The offer takes the player's attention first; a skip brings these back.
        for (CustomMenuItemImage* button : {leaderboardButton, achievementButton, shareButton})
            if (button != nullptr)
                button->setVisible(false);
    }
    callBackToCallScoreAnimation(nullptr);

    GameManager* manager = GameManager::getInstance();
    manager->setGameOverScreenCount(manager->getGameOverScreenCount() + 1);
    // A deal-type change the player put off until this game ended takes effect now,
    // so play again already follows the new type.
    DealType::applyDeferred();
    // Sent after initializeComponents has cleared the rank fields, so a gain noted from the reply
    // is not wiped by the set-up.
    ServerInteraction::getInstance()->getGlobalUserRank(false, "highestScore", false);
    return true;
}

void GameOverScene::initializeComponents() {
    isRankImproved = false;
    hasShownBestIcons = false;
    isSolutionAvailable = false;
    isSolutionOfferShown = false;
    isCircleAnimationDone = false;
    rankPlacesGained = 0;
    circleScale = 0.1f;
    UserDataHandler* user = UserDataHandler::getInstance();
    // Counts this result screen towards the review prompt as soon as it is set up, whether or not
    // a prompt follows.
    user->setCounterForAsoReviewPopUp(user->getCounterForAsoReviewPopUp() + 1);
    // 0 means the social-login prompt never showed; the count only runs once it has.
    if (user->getCounterForFBLoginPopUp() > 0)
        user->setCounterForFBLoginPopUp(user->getCounterForFBLoginPopUp() + 1);
    NativeCalls::sendFirebaseAnalytics("post_score", GameManager::getJsonForValue("score", std::to_string(score)));
}

// A known solution of 28 moves is offered to a player who needed 30; one of 30 moves is not, since
// it has to be strictly shorter.
void GameOverScene::checkIfShowSolution() {
    isSolutionAvailable = GameOverRules::isSolutionOffered(solutionText, moveCount);
}

void GameOverScene::createComponents() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size window = director->getWinSize();
    const bool portrait = Common::CURRENT_ORIENTATION == 1;
    const char* portraitBackgrounds[] = {"home_bg_1.png", "home_bg_2.png", "home_bg_3.png"};
    const char* landscapeBackgrounds[] = {"green_bg_landscape.png", "grey_bg_landscape.png", "red_bg_landscape.png"};
    // A theme outside 1 to 3 falls back to 1, so the index below stays within the three names:
    // theme 5 gives index 0, theme 3 gives index 2.
    const int theme = Common::CURRENT_THEME >= 1 && Common::CURRENT_THEME <= 3 ? Common::CURRENT_THEME : 1;
    backgroundSprite = engine::Sprite::createWithSpriteFrameName(portrait ? portraitBackgrounds[theme - 1]
                                                                          : landscapeBackgrounds[theme - 1]);
    if (backgroundSprite == nullptr) {
        // Without its picture the screen still needs a window-sized parent for its panels.
        backgroundSprite = engine::Sprite::create();
        backgroundSprite->setContentSize(window);
    }
    backgroundSprite->setPosition(window.width * 0.5f, window.height * 0.5f);
    addChild(backgroundSprite);

    // The back button never shows: the back key is the way back.
    backButton = CustomMenuItemImage::create("back_button_normal.png", "back_button_normal.png",
                                             [this](engine::Ref* sender) { backbtnClick(sender); });
    if (backButton != nullptr) {
        const engine::Vec2 origin = director->getVisibleOrigin();
        const engine::Size visible = director->getVisibleSize();
        const engine::Size size = backButton->getContentSize();
        // Half the button's size in from the top left of the visible area: a button of 100 by 80
        // under a visible height of 1920 goes to 50 and 1840 + 40 = 1880 from the origin.
        backButton->setPosition(origin.x + size.width * 0.5f, origin.y + visible.height - size.height * 0.5f);
        backButton->setPressAnimationEnabled(false);
        backButton->setVisible(false);
        if (engine::Menu* menu = engine::Menu::createWithItem(backButton)) {
            menu->setPosition(0, 0);
            backgroundSprite->addChild(menu, 5);
        }
    }
}

// Looks the deal up with find, so asking about an unknown deal adds no entry to the shared map.
// The 0 for an unknown deal leads the king to his general messages and the share text to its score
// form.
int GameOverScene::dealWinPercentage() const {
    const auto& byDeal = UserDataHandler::getInstance()->winPercentageByDeal;
    const auto found = byDeal.find(dealNumber);
    return found == byDeal.end() ? 0 : found->second;
}

// Log-in reporting sees each code first, then the rank is handled here, and last the code goes to
// the popups, so a popup that reads the stored rank during its callback finds the new one.
void GameOverScene::callbackToCppWithActionAndResponse(int actionCode, std::string response) {
    PopUpPanel::reportLogIn(this, actionCode, "GameOverScene", response);
    if (actionCode == ActionCode::kGlobalRank) {
        // Only a real rank is kept: an absent or malformed one would otherwise read as
        // 0, be stored, and make the next real rank look like a fall.
        if (const std::optional<int> rank = GameOverRules::rankFromReply(response)) {
            UserDataHandler* user = UserDataHandler::getInstance();
            // The old rank is read before it is overwritten, because the gain is the difference.
            // From 120 to 100 stores 100 and notes 20 places gained; from 120 to 150 stores 150
            // and notes nothing. A stored 0 cannot produce a gain, as accepted ranks are above 0.
            const int old = user->getUserGlobalRank();
            user->setUserGlobalRank(*rank);
            if (*rank < old) {
                isRankImproved = true;
                rankPlacesGained = old - *rank;
            }
        }
    }
    for (int tag : {static_cast<int>(LayerTag::kLeaderboard), static_cast<int>(LayerTag::kNewAchievementUnlock),
                    static_cast<int>(LayerTag::kReview)}) {
        // The cast yields null both for a popup that is not open and for a child of another type,
        // so either is skipped.
        if (auto* child = dynamic_cast<CustomLayerColor*>(getChildByTag(tag)))
            child->callbackToCppWithActionAndResponse(actionCode, response);
    }
}

// Accepts each touch while the drag and release handlers do nothing, so a touch that reaches the
// layer itself has no effect on the screen.
bool GameOverScene::onTouchDown(engine::Touch*, engine::Event*) { return true; }

void GameOverScene::onTouchDrag(engine::Touch*, engine::Event*) {}

void GameOverScene::onTouchUp(engine::Touch*, engine::Event*) {}
