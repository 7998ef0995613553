// The result screen's timed show: the cover that opens in a growing circle, the
// score counted up in about a second, the settle of the panels, then the offer or the
// prompts and the best-result marks.
#include <algorithm>

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "endgame/GameOverRules.h"
#include "endgame/GameOverScene.h"
#include "engine/Actions.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Ease.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "help/PopUpPanel.h"

namespace {

// The key ties schedule in showScoreAnimation to unschedule in completeCircle, so both calls must
// pass this same constant or the growth timer would keep running.
constexpr const char* kCircleTimer = "enhanceCircleRecursively";
constexpr const char* kCountTimer = "countScoreUp";
// Far shorter than a frame: at 60 frames a second (about 0.0167 s) some 20 ticks fall due
// together, so code run on a tick must cope with several in a row.
constexpr float kCircleTick = 0.0008f;
// Added to the circle's scale on every tick, whatever time has passed. From a scale of 0, 100
// ticks bring it to about 1.5.
constexpr float kCircleGrowth = 0.015f;
constexpr float kCircleDelay = 0.2f;
// How long the full result stays in place after the circle completes, before the panels move to
// their resting places.
constexpr float kSettleDelay = 2.0f;
constexpr float kSettleMove = 0.5f;
/// The best-result mark's picture and the scale it settles at.
constexpr const char* kBestMark = "view_solution_star.png";
// showScore reserves room for the mark at this scale, while showBestIconAnimation stamps it at the
// moves star's scale, or 0.5 without that star. The reserved room matches the drawn mark as long
// as those values agree.
constexpr float kBestMarkScale = 0.5f;

/// The room between the best-score mark and the figure.
float markGap(float markWidth) { return std::max(8.0f, 0.3f * markWidth); }

/// The best-score mark's width as it settles.
float bestMarkWidth() {
    // This sprite is made just to be measured and is not added to any node. With no picture the
    // width counts as 0, and markGap still leaves its minimum of 8.
    engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName(kBestMark);
    return mark != nullptr ? mark->getContentSize().width * kBestMarkScale : 0.0f;
}

/// A move of 0.2 s to the first point, then an elastic settle of 1.0 s on the second.
engine::Sequence* slideIn(const engine::Vec2& overshoot, const engine::Vec2& rest) {
    // The two moves run one after the other, so the node shoots past its place and springs back.
    // The score row, for example, goes to 0.6 of the width and then settles at 0.5.
    return engine::Sequence::create(engine::MoveTo::create(0.2f, overshoot),
                                    engine::EaseElasticOut::create(engine::MoveTo::create(1.0f, rest), 0.3f));
}

}  // namespace

// Builds the cover from two nested clipping nodes. The outer one limits drawing to a rectangle of
// the background's size; the inner one, inverted, draws the black layer except where the circle in
// its holder is. Growing circleSprite later is therefore enough to widen the hole.
void GameOverScene::addEnhanceCircleAnimationComponent() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Size background = backgroundSprite->getContentSize();
    const engine::Vec2 centre(window.width * 0.5f, window.height * 0.5f);

    // One layer serves twice: as the outer node's stencil and, added to the inner node below, as
    // the black surface that gets the hole.
    circleStencil = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), background.width, background.height);
    engine::ClippingNode* outer = engine::ClippingNode::create(circleStencil);
    engine::ClippingNode* inner = engine::ClippingNode::create();
    engine::Node* holder = engine::Node::create();
    if (circleStencil == nullptr || outer == nullptr || inner == nullptr || holder == nullptr)
        return;
    // The layer has to be placed by its anchor for the centre position below to centre it; with
    // the anchor ignored, its corner would land there instead.
    circleStencil->setIgnoreAnchorPointForPosition(false);
    circleStencil->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    circleStencil->setPosition(centre);
    outer->setContentSize(background);
    outer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    outer->setPosition(centre);

    // The black layer is drawn only where the circle is not: a cover with a round hole.
    inner->setInverted(true);
    // Pixels of the circle picture at or below this alpha do not count as stencil. Without a
    // threshold the transparent corners of the square picture could open the cover too, giving a
    // square hole.
    inner->setAlphaThreshold(0.05f);
    inner->addChild(circleStencil);
    inner->setStencil(holder);
    outer->addChild(inner);
    backgroundSprite->addChild(outer);

    circleSprite = engine::Sprite::createWithSpriteFrameName("circle.png");
    // An empty sprite stands in for a missing picture, so the pointer stays usable. Its zero width
    // is what enhanceCircleRecursively recognises in order to uncover the screen at once.
    if (circleSprite == nullptr)
        circleSprite = engine::Sprite::create();
    circleSprite->setPosition(centre);
    // At scale 0 there is no hole, so the cover starts fully closed.
    circleSprite->setScale(0.0f);
    holder->addChild(circleSprite, 1);
}

void GameOverScene::callBackToCallScoreAnimation(engine::Node*) { showScore(); }

// Builds the score row and its caption out of view on the left, then starts their entrance. The
// figure is made with the final text first because its size decides the row's size and scale; only
// then is it set back to the start of the count.
void GameOverScene::showScore() {
    const engine::Size background = backgroundSprite->getContentSize();
    const float W = background.width;
    const float H = background.height;
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    LanguageManager* texts = LanguageManager::getInstance();
    const float digitSize = H * 0.15f;

    static const engine::Color3B kDigitColours[] = {{56, 255, 0}, {239, 239, 239}, {255, 206, 0}};
    const engine::Color3B colour = Common::CURRENT_THEME == 1   ? kDigitColours[0]
                                   : Common::CURRENT_THEME == 2 ? kDigitColours[1]
                                                                : kDigitColours[2];
    // Measured on the final figure: the count keeps its width (GameOverRules::countedScoreText).
    scoreFigure =
        Common::getLabel(GameOverRules::scoreText(score), texts->boldFontFile, digitSize, engine::Vec2(), colour);
    // If the label could not be made, an estimated size of 2.4 by 1 digit heights keeps the row
    // and the caption above it at a sensible size.
    const engine::Size figure =
        scoreFigure != nullptr ? scoreFigure->getContentSize() : engine::Size(digitSize * 2.4f, digitSize);
    // The best-score mark stands left of the figure with room between them; the figure keeps
    // as much room on its right, so it stays centred. Figure and mark fit the screen (in
    // portrait) or the room left of the moves and time (in landscape, where the row settles at
    // 0.3 of the width), a six-digit score included: a figure too wide for it is drawn smaller.
    const float mark = bestMarkWidth();
    // Room needed on one side of the figure. A mark 40 wide has a gap of 12, so 52 in all; one 20
    // wide gets the minimum gap of 8, so 28.
    const float side = mark + markGap(mark);
    const bool portrait = Common::CURRENT_ORIENTATION == 1;
    // In landscape the row is centred at 0.3 of the width, so the smaller half-width is doubled:
    // one limit is the screen's left edge, the other a right end at 0.55 of the width less half a
    // mark. With a width of 1000, origin 0 and a mark of 40, that is 2 * min(300, 230) * 0.96 =
    // 441.6.
    const float room =
        portrait ? 0.92f * visible.width : 2.0f * std::min(W * 0.3f - origin.x, W * 0.25f - 0.5f * mark) * 0.96f;
    // The figure is shrunk but never enlarged. In a room of 441.6, a figure 500 wide with 52 on
    // both sides gives 441.6 / 604, about 0.73. The inner maximum keeps the divisor at 1 or more.
    const float scale = std::min(1.0f, room / std::max(1.0f, figure.width + 2.0f * side));
    // Alpha 0 makes the layer an invisible container. It has the size of the scaled figure, so
    // children can be placed relative to the drawn digits.
    scoreLayer = engine::LayerColor::create(engine::Color4B(255, 0, 0, 0), figure.width * scale, figure.height * scale);
    if (scoreLayer == nullptr) {
        // The figure was not added to any node, so the pointer is cleared; the count methods test
        // it for null before setting text.
        scoreFigure = nullptr;
        return;
    }
    scoreLayer->setIgnoreAnchorPointForPosition(false);
    scoreLayer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The row starts centred half a width beyond the left edge; animationOnUserScoreLayer brings
    // it in from there.
    scoreLayer->setPosition(-W * 0.5f, H * 0.5f);
    backgroundSprite->addChild(scoreLayer);
    const engine::Size row = scoreLayer->getContentSize();
    if (scoreFigure != nullptr) {
        scoreFigure->setScale(scale);
        scoreFigure->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        scoreFigure->setPosition(0.5f * row.width, 0.5f * row.height);
        // Stopped before it began (a popup at once): the stored score, never a count.
        if (scoreCount != ScoreCount::Done)
            scoreFigure->setString(GameOverRules::countedScoreText(score, 0.0f));
        scoreLayer->addChild(scoreFigure);
        scoreLabels.pushBack(scoreFigure);
    }

    const float captionFactor = texts->languageName == "english" ? 0.03f : 0.025f;
    // The caption is centred on the row's top edge and starts at the same x as the row, so both
    // enter from the left.
    scoreLabel = Common::getLabel(texts->getStringForKey("awesome_score"), texts->regularFontFile, H * captionFactor,
                                  engine::Vec2(-W * 0.5f, scoreLayer->getPositionY() + row.height * 0.5f),
                                  engine::Color3B::WHITE);
    if (scoreLabel != nullptr)
        backgroundSprite->addChild(scoreLabel, 1);
    // Comes last because it reads the positions just given to the row and the caption.
    animationOnUserScoreLayer();
}

// Row and caption overshoot to opposite sides of the middle, 0.6 and 0.4 of the width, before both
// settle at 0.5.
void GameOverScene::animationOnUserScoreLayer() {
    const float W = backgroundSprite->getContentSize().width;
    const float y = scoreLayer->getPositionY();
    scoreLayer->runAction(slideIn(engine::Vec2(W * 0.6f, y), engine::Vec2(W * 0.5f, y)));
    // A separate action rather than a step of the slide, so the count and the circle start along
    // with the entrance instead of after it.
    scoreLayer->runAction(engine::CallFunc::create([this] { showScoreAnimation(); }));
    if (scoreLabel != nullptr) {
        const float captionY = scoreLabel->getPositionY();
        scoreLabel->runAction(slideIn(engine::Vec2(W * 0.4f, captionY), engine::Vec2(W * 0.5f, captionY)));
    }
}

// Starts the two timers, which run independently: the count ends by its elapsed time, the circle
// by its size.
void GameOverScene::showScoreAnimation() {
    Common::playEffectSound("Score_Counter_Up.aac");
    // Any score counts up in the same second of game time, however large it is.
    if (scoreCount == ScoreCount::NotStarted) {
        // A count already finished by pause() is Done and never gets here, so the stored score
        // stays on show.
        scoreCount = ScoreCount::Counting;
        scoreCountElapsed = 0.0f;
        schedule([this](float elapsed) { countScoreUp(elapsed); }, kCountTimer);
    }
    // Repeats until completeCircle stops it by name; the first growth waits 0.2 s.
    schedule([this](float elapsed) { enhanceCircleRecursively(elapsed); }, kCircleTick, REPEAT_FOREVER, kCircleDelay,
             kCircleTimer);
}

// Passes the share of the count time gone by, below 1, to the text rule; halfway through it is
// 0.5. Progress follows elapsed time, so the frame rate does not alter the duration.
void GameOverScene::countScoreUp(float elapsed) {
    if (scoreCount != ScoreCount::Counting)
        return;
    scoreCountElapsed += elapsed;
    // The last step goes through finishScoreCount, so a frame that overshoots the end still leaves
    // the exact score text.
    if (scoreCountElapsed >= GameOverRules::kScoreCountSeconds) {
        finishScoreCount();
        return;
    }
    if (scoreFigure != nullptr)
        scoreFigure->setString(
            GameOverRules::countedScoreText(score, scoreCountElapsed / GameOverRules::kScoreCountSeconds));
}

// Also works before the count has begun or the figure exists: Done then keeps showScoreAnimation
// from starting the count and showScore from resetting the text.
void GameOverScene::finishScoreCount() {
    scoreCount = ScoreCount::Done;
    unschedule(kCountTimer);
    if (scoreFigure != nullptr)
        scoreFigure->setString(GameOverRules::scoreText(score));
}

// Ends the count first, so the paused screen shows the real score rather than a figure in between.
// Done is final here, so the count does not start again afterwards.
void GameOverScene::pause() {
    if (scoreCount != ScoreCount::Done)
        finishScoreCount();
    CustomLayerColor::pause();
}

void GameOverScene::enhanceCircleRecursively(float) {
    circleScale = static_cast<float>(static_cast<double>(circleScale) + kCircleGrowth);
    // The scale must be set before the bounding box is read, since the box reflects the scaled
    // size.
    circleSprite->setScale(circleScale);
    const engine::Rect circle = circleSprite->getBoundingBox();
    const engine::Rect background = backgroundSprite->getBoundingBox();
    const bool portrait = Common::CURRENT_ORIENTATION == 1;
    // Without its picture the circle cannot grow: the screen is uncovered at once.
    const bool noPicture = circleSprite->getContentSize().width <= 0.0f;
    // The test uses the screen's longer side: height in portrait, width in landscape.
    const bool complete =
        noPicture || (portrait ? GameOverRules::isCircleComplete(circle.size.height, background.size.height)
                               : GameOverRules::isCircleComplete(circle.size.width, background.size.width));
    // Ticks already due in this frame may still come after the timer is stopped.
    if (complete && !isCircleAnimationDone)
        completeCircle();
}

// Runs once, when the circle is large enough. It sends score, caption and top panel to their
// resting places, then either brings in the solution offer or brings up the bottom panel followed
// by the prompts and marks. With an offer, that second part waits for skipSolution.
void GameOverScene::completeCircle() {
    // Set before anything else, so that later ticks of the same frame do not start the moves
    // again.
    isCircleAnimationDone = true;
    unschedule(kCircleTimer);
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const float W = backgroundSprite->getContentSize().width;
    const float H = backgroundSprite->getContentSize().height;
    const bool portrait = Common::CURRENT_ORIENTATION == 1;

    // Portrait keeps the row's x and only changes its height; landscape moves it to the left part
    // of the screen. With a visible height of 600 and origin 0, row and caption go to 420 and 492
    // in landscape.
    const engine::Vec2 scoreTarget = portrait ? engine::Vec2(scoreLayer->getPositionX(), H * 0.75f)
                                              : engine::Vec2(W * 0.3f, origin.y + visible.height * 0.7f);
    const engine::Vec2 captionTarget =
        portrait ? engine::Vec2(scoreLabel != nullptr ? scoreLabel->getPositionX() : 0.0f, H * 0.85f)
                 : engine::Vec2(W * 0.3f, origin.y + visible.height * 0.82f);
    const engine::Vec2 topTarget(topLayer->getPositionX(), portrait ? H : origin.y + visible.height);
    auto settle = [](engine::Node* node, const engine::Vec2& target, float duration) {
        if (node == nullptr)
            return;
        // Ends any entrance still running, which would otherwise pull the node's position against
        // this move.
        node->stopAllActions();
        node->runAction(engine::Sequence::create(engine::DelayTime::create(kSettleDelay),
                                                 engine::MoveTo::create(duration, target)));
    };
    settle(scoreLabel, captionTarget, kSettleMove);
    settle(scoreLayer, scoreTarget, kSettleMove);
    settle(topLayer, topTarget, 0.4f);

    if (shareButton != nullptr) {
        // The current scale is read before the shrink to 0.7, so the spring ends at the size the
        // button had.
        const float rest = shareButton->getScale();
        shareButton->runAction(
            engine::Sequence::create(engine::DelayTime::create(kSettleMove + 1.0f), engine::ScaleTo::create(0.2f, 0.7f),
                                     engine::EaseElasticOut::create(engine::ScaleTo::create(1.2f, rest), 0.3f)));
    }

    if (isSolutionAvailable) {
        // Skipped already (the back key during the cover): the skip ran the prompts.
        if (!isSolutionOfferShown || solutionOfferLayer == nullptr)
            return;
        solutionOfferLayer->stopAllActions();
        if (solutionOfferLabel != nullptr) {
            solutionOfferLabel->stopAllActions();
            const float offerWidth = solutionOfferLayer->getContentSize().width;
            const float y = solutionOfferLabel->getPositionY();
            // Starts with the offer's own slide but overshoots to the left: 2 s of waiting, 0.7 s
            // to 0.4 of the offer's width, then 1 s of elastic return to its middle.
            solutionOfferLabel->runAction(engine::Sequence::create(
                engine::DelayTime::create(kSettleDelay),
                engine::MoveTo::create(kSettleMove + 0.2f, engine::Vec2(offerWidth * 0.4f, y)),
                engine::EaseElasticOut::create(
                    engine::MoveTo::create(kSettleMove + 0.5f, engine::Vec2(offerWidth * 0.5f, y)), 0.3f)));
        }
        const engine::Vec2 offerTarget(W * 0.5f, portrait ? origin.y : origin.y + visible.height * 0.15f);
        std::vector<engine::FiniteTimeAction*> steps = {engine::DelayTime::create(kSettleDelay),
                                                        engine::MoveTo::create(kSettleMove, offerTarget)};
        if (!newAchievementIds.empty())
            steps.push_back(engine::DelayTime::create(0.7f));
        solutionOfferLayer->runAction(engine::Sequence::createWithVector(steps));
        return;
    }

    bottomLayer->stopAllActions();
    // The steps are one sequence, so each waits for the one before. Without new achievements the
    // prompts come at 2.5 s and the marks at 2.8 s; with some, the achievement popup comes at 3.2
    // s, the prompts at 3.4 s and the marks at 3.7 s.
    std::vector<engine::FiniteTimeAction*> steps = {
        engine::DelayTime::create(kSettleDelay),
        engine::MoveTo::create(kSettleMove, engine::Vec2(bottomLayer->getPositionX(), origin.y))};
    if (!newAchievementIds.empty()) {
        steps.push_back(engine::DelayTime::create(0.7f));
        steps.push_back(engine::CallFunc::create([this] { openNewAchievementUnlockPopUp(true); }));
        steps.push_back(engine::DelayTime::create(0.2f));
    }
    steps.push_back(engine::CallFunc::create([this] { checkAndShowReviewAndFacebookLoginPopUp(); }));
    steps.push_back(engine::DelayTime::create(0.3f));
    steps.push_back(engine::CallFunc::create([this] { showBestIconAnimation(); }));
    bottomLayer->runAction(engine::Sequence::createWithVector(steps));
}

// Stamps the earned marks on the first call. Later calls skip the stamps and at most ask about the
// Google sign-in again.
void GameOverScene::showBestIconAnimation() {
    GameManager* manager = GameManager::getInstance();
    if (hasShownBestIcons) {
        if (!manager->getHasGoogleLoginAttempted())
            askUserForGoogleSignIn();
        return;
    }
    hasShownBestIcons = true;
    // Each delay is optional: an empty one means that mark is not stamped, a set one says how long
    // its stamp waits.
    const GameOverRules::MarkDelays delays = GameOverRules::bestMarkDelays(isBestScore, isLeastMoves, isBestTime);
    const float stampTime = 0.15f;
    const float startScale = 8.0f;
    // All three marks end at the moves star's scale, so they match in size.
    const float endScale = movesStarSprite != nullptr ? movesStarSprite->getScale() : 0.5f;
    if (delays.score && scoreLayer != nullptr) {
        if (engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName(kBestMark)) {
            mark->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            // Added hidden, so the mark is not seen while its stamp is still waiting.
            mark->setVisible(false);
            // Left of the figure with room between, where showScore kept room for it.
            const engine::Size row = scoreLayer->getContentSize();
            const float width = mark->getContentSize().width * endScale;
            // Negative x lies left of the row's edge. A mark 40 wide has its centre at -12 - 20 =
            // -32 and spans -52 to -12, leaving the gap of 12 before the figure.
            mark->setPosition(-markGap(width) - 0.5f * width, row.height * 0.7f);
            // Under the figure, which its stamp spans for a moment.
            scoreLayer->addChild(mark, -1);
            manager->ScaleUpAndDownToOriginalScaleAnim(*delays.score, stampTime, startScale, endScale, mark);
        }
    }
    if (delays.moves && movesStarSprite != nullptr)
        manager->ScaleUpAndDownToOriginalScaleAnim(*delays.moves, stampTime, startScale, endScale, movesStarSprite);
    if (delays.time && timeStarSprite != nullptr)
        manager->ScaleUpAndDownToOriginalScaleAnim(*delays.time, stampTime, startScale, endScale, timeStarSprite);
    if (!manager->getHasGoogleLoginAttempted())
        runAction(engine::Sequence::create(engine::DelayTime::create(2.5f),
                                           engine::CallFunc::create([this] { askUserForGoogleSignIn(); })));
}

// Swaps the offer for the bottom panel and runs the steps completeCircle left out. The prompts
// come at 0.8 s, then the achievement popup at 1.0 s if there is one, so here the prompts precede
// the achievements. The marks follow at 1.3 s, or at 1.1 s without achievements.
void GameOverScene::skipSolution(engine::Ref* sender) {
    // Cleared first: completeCircle then leaves the offer alone if the cover is still opening, and
    // the next back key goes to clickOnBackBtn.
    isSolutionOfferShown = false;
    Common::playEffectSound("Generic_Tap_Sound.aac");
    // The back key passes a null sender; the cast then yields null and no button is held.
    if (auto* button = dynamic_cast<engine::Node*>(sender))
        holdButton(button);
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float W = backgroundSprite->getContentSize().width;
    std::vector<engine::FiniteTimeAction*> steps = {
        engine::MoveTo::create(0.3f, engine::Vec2(W * 0.5f, origin.y)),
        engine::CallFunc::create([this] { reizeTopLayerAndComponent(0.3f); }), engine::DelayTime::create(0.5f),
        engine::CallFunc::create([this] { checkAndShowReviewAndFacebookLoginPopUp(); })};
    if (!newAchievementIds.empty()) {
        steps.push_back(engine::DelayTime::create(0.2f));
        steps.push_back(engine::CallFunc::create([this] { openNewAchievementUnlockPopUp(true); }));
    }
    steps.push_back(engine::DelayTime::create(0.3f));
    steps.push_back(engine::CallFunc::create([this] { showBestIconAnimation(); }));
    // Clears whatever the panel was still doing, so the new sequence alone controls its position.
    bottomLayer->stopAllActions();
    bottomLayer->runAction(engine::Sequence::createWithVector(steps));
    if (solutionOfferLayer != nullptr) {
        solutionOfferLayer->stopAllActions();
        solutionOfferLayer->runAction(
            engine::MoveTo::create(0.3f, engine::Vec2(W * 1.5f, solutionOfferLayer->getPositionY())));
    }
}

// Shows the top buttons and drops the achievement and leaderboard buttons onto the panel's top
// edge. The argument is ignored; the drop takes 0.5 s.
void GameOverScene::reizeTopLayerAndComponent(float) {
    for (CustomMenuItemImage* button : {leaderboardButton, achievementButton, shareButton})
        if (button != nullptr)
            button->setVisible(true);
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const float panelHeight = topLayer->getContentSize().height;
    // The leaderboard button is placed from the achievement button's box, so without both nothing
    // is moved; those that exist have already been made visible.
    if (achievementButton == nullptr || leaderboardButton == nullptr)
        return;
    const engine::Rect achievementBox = achievementButton->getBoundingBox();
    // Puts the button's right edge on the visible right edge, given a centred anchor. With a
    // visible width of 1000, origin 0 and a box of 100, it stands at 950 and the leaderboard
    // button at 860.
    const float achievementX = origin.x + visible.width - achievementBox.size.width * 0.5f;
    achievementButton->setPosition(achievementX, panelHeight + achievementBox.size.height);
    const float leaderboardX = achievementX - achievementBox.size.width * 0.9f;
    leaderboardButton->setPosition(leaderboardX, panelHeight + leaderboardButton->getBoundingBox().size.height);
    achievementButton->runAction(engine::MoveTo::create(0.5f, engine::Vec2(achievementX, panelHeight)));
    leaderboardButton->runAction(engine::MoveTo::create(0.5f, engine::Vec2(leaderboardX, panelHeight)));
}

void GameOverScene::onKeyUp(engine::KeyCode keyCode, engine::Event*) {
    if (!PopUpPanel::isBack(keyCode))
        return;
    // While the offer is up, back dismisses it instead of leaving; a further press then goes to
    // the back button's handler.
    if (isSolutionOfferShown)
        skipSolution(nullptr);
    else
        clickOnBackBtn(nullptr);
}
