#pragma once

#include <string>
#include <vector>

#include "app/CustomLayerColor.h"
#include "engine/Ref.h"
#include "table/GameEndRoutes.h"

namespace engine {
class Label;
class LayerColor;
class Scene;
class Sprite;
}  // namespace engine
class CustomMenuItemImage;

/// The result screen after a won deal (layer tag 5009): the score counted up in about a
/// second under a cover that opens in a growing circle, the moves and time with their best marks,
/// the share, achievements and leaderboard buttons, play again with the king's word
/// on the deal, or first the offer of a shorter solution; then the prompts after a win.
class GameOverScene : public CustomLayerColor {
public:
    /// What the won game hands over.
    using Figures = GameOverFigures;

    /// A new scene holding the result screen built from the won game's figures.
    static engine::Scene* scene(int deal, int score, int seconds, int moves, bool numbered, const std::string& solution,
                                const std::vector<std::string>& newAchievementIds, bool newBestScore,
                                bool newLeastMoves, bool newBestTime, bool difficultDeal);
    /// The set-up with the won game's figures.
    bool init(const Figures& figures);
    ~GameOverScene() override;

    // Set-up steps, in their order.
    void initializeComponents();
    void checkIfShowSolution();
    void createComponents();
    void addTopLayerComponents();
    void addBottomLayerComponents();
    void addEnhanceCircleAnimationComponent();
    void callBackToCallScoreAnimation(engine::Node* node);

    // The score presentation.
    /// Builds the score's figure and the caption and slides them in.
    void showScore();
    void animationOnUserScoreLayer();
    /// The count-up sound, the count-up, and the circle's timer.
    void showScoreAnimation();
    /// One frame of the count-up, `elapsed` seconds of game time after the last.
    void countScoreUp(float elapsed);
    /// Ends the count-up on the stored score; anything that stops the screen (a popup, a
    /// coach mark) ends it so, and it does not start again after.
    void finishScoreCount();
    /// Stopping the screen first ends the count-up, so the figure shown is the stored score.
    void pause() override;
    /// One growth step of the circle; the completion step once it covers the screen.
    void enhanceCircleRecursively(float elapsed);
    /// Stamps the best-result marks once, then offers the game-service sign-in if never tried.
    void showBestIconAnimation();
    /// Closes the solution offer and runs the prompts (the skip button, or none for the back key).
    void skipSolution(engine::Ref* sender);
    /// Shows the figures panel's buttons again and drops them into place.
    void reizeTopLayerAndComponent(float duration);
    void onKeyUp(engine::KeyCode keyCode, engine::Event* event) override;

    // The prompts after a win.
    void checkAndShowReviewAndFacebookLoginPopUp();
    void checkAndShowReviewPopUp();
    void checkAndShowFacebookLoginPopUp();
    void showEducateLeaderboard();
    void askUserForGoogleSignIn();
    /// 6003 and 6010 the log-in results, 6028 the global rank; then every code goes on
    /// to the leaderboard, achievements and review popups present (5010, 5008, 5016).
    void callbackToCppWithActionAndResponse(int actionCode, std::string response) override;

    // Buttons and navigation.
    /// The home screen in place of this one.
    void clickOnBackBtn(engine::Ref* sender);
    void backbtnClick(engine::Ref* sender);
    /// Play again: a random deal, or the new-deal dialog with numbered deals.
    void loadGamePlay(engine::Ref* sender);
    /// The solution replay of the deal just won.
    void showSolution(engine::Ref* sender);
    void clickOnShare(engine::Ref* sender);
    void clickOnAchievement(engine::Ref* sender);
    void clickOnLeaderBoard(engine::Ref* sender);
    /// Raises the achievements and leaderboard buttons before their popup opens, or lowers them again.
    void moveActionOnAchvmntLdbBtn(bool raise, bool toLeaderboard);
    void openLeaderBoardPopUp();
    void openNewAchievementUnlockPopUp(bool withSound);
    /// The share choice dialog (popup id 1).
    void showPopUp(int kind);
    /// The text both kinds of share send.
    std::string getShareMsg() const;
    /// The first share of any result unlocks the share achievement.
    void unlockSharingAchvmnt();
    void onPositiveButtonClicked(engine::Ref* sender) override;
    void onNegativeButtonClicked(engine::Ref* sender) override;
    void onCrossButtonClicked(engine::Ref* sender) override;
    bool onTouchDown(engine::Touch* touch, engine::Event* event) override;
    void onTouchDrag(engine::Touch* touch, engine::Event* event) override;
    void onTouchUp(engine::Touch* touch, engine::Event* event) override;

    /// The win percentage the screen shows for its deal: the one that came with this deal's solution, else 0.
    int dealWinPercentage() const;

    const Figures& getFigures() const { return figures; }
    bool getIsSolutionAvailable() const { return isSolutionAvailable; }
    bool getIsSolutionOfferShown() const { return isSolutionOfferShown; }
    bool getIsCircleAnimationDone() const { return isCircleAnimationDone; }
    bool getHasShownBestIcons() const { return hasShownBestIcons; }
    bool getIsRankImproved() const { return isRankImproved; }
    int getRankPlacesGained() const { return rankPlacesGained; }
    const std::vector<std::string>& getNewAchievementIds() const { return newAchievementIds; }
    /// The score's figure, counted up to the stored score's "%04d".
    engine::Label* getScoreFigure() const { return scoreFigure; }
    /// The labels that show the score, most significant first, for readers of the whole row:
    /// one, the figure.
    const engine::RefVector<engine::Label>& getScoreDigitLabels() const { return scoreLabels; }
    bool isScoreCounting() const { return scoreCount == ScoreCount::Counting; }
    engine::Sprite* getBackgroundSprite() const { return backgroundSprite; }
    engine::LayerColor* getTopLayer() const { return topLayer; }
    engine::LayerColor* getBottomLayer() const { return bottomLayer; }
    engine::LayerColor* getSolutionOfferLayer() const { return solutionOfferLayer; }
    engine::LayerColor* getScoreLayer() const { return scoreLayer; }
    engine::Label* getScoreLabel() const { return scoreLabel; }
    engine::Sprite* getCircleSprite() const { return circleSprite; }
    CustomMenuItemImage* getShareButton() const { return shareButton; }
    CustomMenuItemImage* getAchievementButton() const { return achievementButton; }
    CustomMenuItemImage* getLeaderboardButton() const { return leaderboardButton; }
    CustomMenuItemImage* getPlayAgainButton() const { return playAgainButton; }
    CustomMenuItemImage* getViewSolutionButton() const { return viewSolutionButton; }

private:
    /// Disables the button and enables it again 0.5 s later.
    static void holdButton(engine::Node* button);
    /// The completion step of the circle, run once.
    void completeCircle();
    void addSolutionOffer();

    CustomMenuItemImage* backButton = nullptr;
    engine::Sprite* backgroundSprite = nullptr;
    bool isBestScore = false;
    bool isLeastMoves = false;
    bool isBestTime = false;
    bool isSolutionOfferShown = false;
    engine::LayerColor* scoreLayer = nullptr;
    engine::Label* scoreFigure = nullptr;
    engine::RefVector<engine::Label> scoreLabels;
    enum class ScoreCount { NotStarted, Counting, Done };
    ScoreCount scoreCount = ScoreCount::NotStarted;
    float scoreCountElapsed = 0.0f;
    engine::LayerColor* topLayer = nullptr;
    engine::LayerColor* bottomLayer = nullptr;
    engine::LayerColor* solutionOfferLayer = nullptr;
    engine::Sprite* circleSprite = nullptr;
    float circleScale = 0.1f;
    engine::Label* scoreLabel = nullptr;
    engine::Label* solutionOfferLabel = nullptr;
    int dealNumber = 0;
    int score = 0;
    int elapsedSeconds = 0;
    int moveCount = 0;
    bool isNumberedDeal = false;
    std::string solutionText;
    bool isRankImproved = false;
    int rankPlacesGained = 0;
    bool hasShownBestIcons = false;
    bool isSolutionAvailable = false;
    bool isDifficultDeal = false;
    engine::LayerColor* circleStencil = nullptr;
    CustomMenuItemImage* leaderboardButton = nullptr;
    CustomMenuItemImage* playAgainButton = nullptr;
    CustomMenuItemImage* viewSolutionButton = nullptr;
    CustomMenuItemImage* achievementButton = nullptr;
    CustomMenuItemImage* shareButton = nullptr;
    engine::LayerColor* topStripLayer = nullptr;
    engine::LayerColor* bottomStripLayer = nullptr;
    engine::Sprite* movesStarSprite = nullptr;
    engine::Sprite* timeStarSprite = nullptr;
    bool isCircleAnimationDone = false;
    std::vector<std::string> newAchievementIds;
    /// The figures as handed over, for the callers that read them back.
    Figures figures;
};
