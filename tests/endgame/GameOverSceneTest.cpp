// The result screen on the virtual clock: its set-up, the timed show from the cover
// to the prompts, the solution offer and its skip, the back key in each phase, the
// buttons and their guards, sharing, and the codes it receives.
#include "endgame/GameOverScene.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/ActionCode.h"
#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/GenericPopUpScreen.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "endgame/SolutionScene.h"
#include "engine/ClippingNode.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "help/EducateLayer.h"
#include "help/FeedBackLayer.h"
#include "kit/CodeRecorder.h"
#include "kit/LayoutBoxes.h"
#include "kit/ScreenFlowFixture.h"
#include "menus/DealType.h"
#include "menus/NewGameStartLayer.h"
#include "records/AchievementUserDefaults.h"
#include "table/GamePlayScene.h"

namespace {

/// A solution text of n moves.
std::string solutionOf(int moves) {
    // One move alone is 9 characters, too short for an offer, so the tests that need the offer ask
    // for 12 or 40 moves.
    std::string text;
    for (int i = 0; i < moves; ++i)
        text += (i ? "#" : "") + std::string("T:1:C:1:1");
    return text;
}

// Expected texts are looked up in the same language table as the screen's, so the tests hold for
// whichever language is loaded.
std::string textOf(const std::string& key) { return LanguageManager::getInstance()->getStringForKey(key); }

// Runs the result screen on a clock that the tests step by hand. SetUp puts the shared singletons
// into a known state, open() shows a win described by a Won, and the remaining helpers step time
// or read back figures and Java calls. Prompts that would hold up the timed show are switched off
// here, and a test that wants one turns it on before it opens the screen.
class GameOverSceneTest : public kit::ScreenFlowTest {
protected:
    void SetUp() override {
        // The base set-up runs first. The values after it overwrite what an earlier test left in
        // the singletons, which live as long as the process.
        ScreenFlowTest::SetUp();
        loadResultScreenSheets();
        GameManager* manager = GameManager::getInstance();
        // Opening a screen raises this count, so the first screen of a test is number 1. The coach
        // mark's pacing depends on it.
        manager->setGameOverScreenCount(0);
        manager->setHasASOShownOnceInASesion(false);
        manager->setHasReviewDone(false);
        // The leaderboard coach mark pauses the screen; only the chain test wants it.
        manager->setHasOpenLeaderboard(true);
        manager->setIsChangeGameSetting(false);
        manager->setCanShowReviewPopUp(0);
        UserDataHandler* user = UserDataHandler::getInstance();
        user->winPercentage = 0;
        user->winPercentageByDeal.clear();
        user->setUserId(7);
        AchievementUserDefaults::getInstance()->reloadFromStoredSettings();
        // Tests that need no Java answers also run without a Java side, so the pointer is checked
        // before use.
        if (java != nullptr)
            java->answerBool("ConnectionDetector.isConnectingToInternet", true);
    }

    // The defaults describe a plain win: no solution to offer, no unlocks and no best marks.
    // open({}) therefore shows the timed sequence without the solution offer holding it.
    struct Won {
        int score = 3728;
        int seconds = 187;
        int moves = 120;
        std::string solution;
        std::vector<std::string> ids;
        bool bestScore = false, leastMoves = false, bestTime = false;
    };

    GameOverScene* open(const Won& won) {
        // The deal number is fixed at 164. The win-rate, replay and share tests depend on that
        // number.
        runScene(GameOverScene::scene(164, won.score, won.seconds, won.moves, true, won.solution, won.ids,
                                      won.bestScore, won.leastMoves, won.bestTime, false));
        return dynamic_cast<GameOverScene*>(findByTag(LayerTag::kGameOver));
    }

    /// Runs the clock to the circle's completion; returns the seconds it took.
    double runToCompletion(GameOverScene* result) {
        // Steps one frame at a time, so the result is accurate to 1/60 s. The limit of 3 s ends
        // the loop when the circle does not complete; the return value alone does not tell that
        // apart, so a test that relies on completion also asserts the flag.
        double waited = 0;
        while (!result->getIsCircleAnimationDone() && waited < 3.0) {
            advanceFrames(1);
            waited += 1.0 / 60;
        }
        return waited;
    }

    static std::string scoreShown(GameOverScene* result) {
        // A missing figure reads as an empty text, so a comparison fails with a message where a
        // null pointer would crash the run.
        return result->getScoreFigure() != nullptr ? result->getScoreFigure()->getString() : "";
    }

    void setOnline(bool online) {
        if (java != nullptr)
            java->answerBool("ConnectionDetector.isConnectingToInternet", online);
    }

    // Gives the position of the first call to a method at or after from. Positions tell which of
    // two calls came first, and they also index java->calls(). A missing call gives npos, so
    // assert before indexing with the result.
    size_t indexOfCall(const std::string& method, size_t from = 0) const {
        const std::vector<std::string> methods = java->methodsCalled();
        for (size_t i = from; i < methods.size(); ++i)
            if (methods[i] == method)
                return i;
        return std::string::npos;
    }
};

// The counters are seeded with 4 and 3 so that one opening must give 5 and 4. The second opening
// then separates the two kinds of counter: the screen count goes on to 2 while a login counter of
// 0 stays put.
TEST_F(GameOverSceneTest, SetUpCountsBuildsOutOfViewAndAsksForTheRank) {
    KIT_REQUIRE_JAVA_SIDE();
    UserDataHandler* user = UserDataHandler::getInstance();
    user->setCounterForAsoReviewPopUp(4);
    user->setCounterForFBLoginPopUp(3);
    GameOverScene* result = open({});
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(user->getCounterForAsoReviewPopUp(), 5);
    EXPECT_EQ(user->getCounterForFBLoginPopUp(), 4);
    EXPECT_EQ(GameManager::getInstance()->getGameOverScreenCount(), 1);
    // The panels wait outside the screen, under a black cover clipped twice.
    EXPECT_GT(result->getTopLayer()->getPositionY(), 1024.0f);
    EXPECT_LT(result->getBottomLayer()->getPositionY(), 0.0f);
    EXPECT_EQ(result->getSolutionOfferLayer(), nullptr);
    EXPECT_EQ(kit::findAllByType<engine::ClippingNode>(result).size(), 2u);
    EXPECT_EQ(scoreShown(result), "0000");
    // One label holds the whole figure. The digit list has a single entry, and it is that same
    // label.
    ASSERT_EQ(result->getScoreDigitLabels().size(), 1u);
    EXPECT_EQ(result->getScoreDigitLabels().at(0), result->getScoreFigure());
    EXPECT_NE(findByText("03:07"), nullptr);
    EXPECT_NE(findByText("120"), nullptr);

    const size_t screenName = indexOfCall("AnalyticsHelper.sendGoogleAnalyticsScreenName");
    const size_t postScore = indexOfCall("AppActivity.sendFirebaseAnalytics");
    // Both positions are asserted before they are compared: npos is the largest size_t, so a
    // missing call would pass as the later one.
    ASSERT_NE(screenName, std::string::npos);
    ASSERT_NE(postScore, std::string::npos);
    EXPECT_LT(screenName, postScore);
    EXPECT_EQ(java->calls()[postScore].args, (std::vector<std::string>{"post_score", R"({"score":"3728"})"}));
    const std::vector<std::string> sent = sentCallNames();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "get_global_rank"), sent.end());
    // The rank is requested after the score has been posted, so the expected order is screen name,
    // score, then the server request.
    EXPECT_LT(postScore, indexOfCall("RequestHandler.sendRequestToServer"));

    // "fblogin_count" 0 means never shown and stays 0.
    user->setCounterForFBLoginPopUp(0);
    open({});
    EXPECT_EQ(user->getCounterForFBLoginPopUp(), 0);
    EXPECT_EQ(GameManager::getInstance()->getGameOverScreenCount(), 2);
}

// Walks through the whole timed show with one unlock and two best marks. Times are measured from
// the circle's completion: panels in place by 2.7 s, the unlocks page by 3.3 s, then the best
// marks, the coach mark and the sign-in, each held until the popup before it has gone.
TEST_F(GameOverSceneTest, ChainCountsUpSettlesThenOpensTheUnlocksTheMarksTheCoachMarkAndTheSignIn) {
    KIT_REQUIRE_JAVA_SIDE();
    // SetUp marks the leaderboard as opened, which would silence the coach mark; this test needs
    // it to appear.
    GameManager::getInstance()->setHasOpenLeaderboard(false);
    Won won;
    won.ids = {"ach_first"};
    won.bestScore = true;
    won.bestTime = true;
    GameOverScene* result = open(won);
    ASSERT_NE(result, nullptr);

    advance(0.3);  // under way
    const int counted = std::stoi(scoreShown(result));
    EXPECT_GT(counted, 0);
    EXPECT_LT(counted, 3728);
    // The 0.3 s already played are added, since runToCompletion counts from its own start.
    const double completion = 0.3 + runToCompletion(result);
    ASSERT_TRUE(result->getIsCircleAnimationDone());
    EXPECT_LT(completion, 1.5);
    advance(1.0);
    EXPECT_EQ(scoreShown(result), "3728");

    // Two seconds after completion everything moves to its place.
    advance(1.7);
    // This is 1.0 + 1.7 = 2.7 s after completion: past the two-second wait and the slide, but
    // before the unlocks page is due.
    EXPECT_FLOAT_EQ(result->getTopLayer()->getPositionY(), 1024.0f);
    EXPECT_FLOAT_EQ(result->getBottomLayer()->getPositionY(), 0.0f);
    EXPECT_FLOAT_EQ(result->getScoreLayer()->getPositionY(), 1024.0f * 0.75f);
    EXPECT_EQ(result->getChildByTag(LayerTag::kNewAchievementUnlock), nullptr);
    advance(0.6);  // completion + 3.3 s
    auto* unlock = dynamic_cast<CustomLayerColor*>(result->getChildByTag(LayerTag::kNewAchievementUnlock));
    ASSERT_NE(unlock, nullptr);
    EXPECT_FALSE(result->isKeyBackEnabled());
    EXPECT_FALSE(result->getHasShownBestIcons());

    // The rest of the chain waits for the popup.
    advance(3.0);
    EXPECT_FALSE(result->getHasShownBestIcons());
    // With the unlocks page open, the back key closes that page and the result screen stays.
    pressBack();
    advance(0.4);  // the achievements panel slides up for 0.3 s first
    ASSERT_EQ(result->getChildByTag(LayerTag::kNewAchievementUnlock), nullptr);
    advance(0.6);
    EXPECT_TRUE(result->getHasShownBestIcons());
    const auto* timeStar = dynamic_cast<engine::Sprite*>(result->getTopLayer()->getChildByTag(106));
    const auto* movesStar = dynamic_cast<engine::Sprite*>(result->getTopLayer()->getChildByTag(101));
    ASSERT_NE(timeStar, nullptr);
    ASSERT_NE(movesStar, nullptr);
    // Score and time were earned and moves was not, so the time mark follows the score mark after
    // 0.65 s and 0.8 s is enough to see it. Both sprites exist in either case; visibility tells
    // which mark was earned.
    advance(0.8);
    EXPECT_TRUE(timeStar->isVisible());
    EXPECT_FALSE(movesStar->isVisible());

    // The coach mark invites to the leaderboard 2.5 s after the prompt step (best marks earned).
    EXPECT_FALSE(javaReceived("AppActivity.signInGoogle"));
    ASSERT_TRUE(advanceUntil([&] { return kit::findByType<EducateLayer>(result) != nullptr; }, 2.0));
    EXPECT_NE(findByText(textOf("educate_txt_ldb_3")), nullptr);
    // Three seconds pass without a sign-in, yet one second after the tap it has happened. The step
    // is held by the pause under the coach mark and is not just late.
    advance(3.0);
    EXPECT_FALSE(javaReceived("AppActivity.signInGoogle"));  // paused under the coach mark
    tap(engine::Vec2(384, 300));
    advance(1.0);
    EXPECT_TRUE(javaReceived("AppActivity.signInGoogle"));
    // The attempt is recorded in two places, the game manager and the user data, and both have to
    // agree.
    EXPECT_TRUE(GameManager::getInstance()->getHasGoogleLoginAttempted());
    EXPECT_TRUE(UserDataHandler::getInstance()->getHasAttemptedGoogleLogIn());
}

// The back key has three meanings in turn here: it skips the offer, closes the unlocks page, and
// at last leaves for the home screen.
TEST_F(GameOverSceneTest, OfferWaitsForTheSkipAndTheBackKeySkipsThenGoesHome) {
    Won won;
    // A solution of 40 moves against a game of 41 is the narrowest case that still makes an offer.
    won.solution = solutionOf(40);
    won.moves = 41;
    won.ids = {"ach_first"};
    GameOverScene* result = open(won);
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(result->getIsSolutionAvailable());
    EXPECT_TRUE(result->getIsSolutionOfferShown());
    for (auto* button : {result->getShareButton(), result->getAchievementButton(), result->getLeaderboardButton()})
        EXPECT_FALSE(button->isVisible());
    // The panel stands centred at -384, one full screen width of 768 to the left of its resting
    // place at 384. The skip slides it in while the offer leaves to the right.
    EXPECT_FLOAT_EQ(result->getBottomLayer()->getPositionX(), -384.0f);

    runToCompletion(result);
    advance(3.0);
    EXPECT_FLOAT_EQ(result->getSolutionOfferLayer()->getPositionY(), 0.0f);
    // By now 8 s have passed since completion, far beyond the 3.3 s at which the unlocks page
    // opens without an offer. The chain waits for the player, not for a longer timer.
    advance(5.0);
    EXPECT_EQ(result->getChildByTag(LayerTag::kNewAchievementUnlock), nullptr);
    EXPECT_FALSE(result->getHasShownBestIcons());
    EXPECT_EQ(kit::findByType<EducateLayer>(result), nullptr);

    pressBack();
    EXPECT_FALSE(result->getIsSolutionOfferShown());
    // 0.35 s is enough for the buttons to show but too early for the unlocks page; the 0.75 s
    // further down bring the total to 1.1 s.
    advance(0.35);
    for (auto* button : {result->getShareButton(), result->getAchievementButton(), result->getLeaderboardButton()})
        EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(result->getChildByTag(LayerTag::kNewAchievementUnlock), nullptr);
    advance(0.75);  // skip + 1.1 s: the unlocks follow the prompt step
    ASSERT_NE(result->getChildByTag(LayerTag::kNewAchievementUnlock), nullptr);
    EXPECT_FLOAT_EQ(result->getBottomLayer()->getPositionX(), 384.0f);
    EXPECT_GT(result->getSolutionOfferLayer()->getPositionX(), 768.0f);
    pressBack();  // closes the popup
    advance(0.9);
    EXPECT_TRUE(result->getHasShownBestIcons());
    pressBack();
    advanceFrames(2);
    EXPECT_NE(findByTag(LayerTag::kHome), nullptr);
}

TEST_F(GameOverSceneTest, BackKeyDuringTheCoverGoesHome) {
    ASSERT_NE(open({}), nullptr);
    // At 0.1 s the circle is still opening. The key has to work before the show has finished, and
    // leaving must not need the later steps.
    advance(0.1);
    pressBack();
    advanceFrames(2);
    EXPECT_NE(findByTag(LayerTag::kHome), nullptr);
    EXPECT_EQ(findByTag(LayerTag::kGameOver), nullptr);
}

// Follows the figure frame by frame from the first one to the end of the count. The top score adds
// up as 600,000 + 52 x 10 + 52 x 5 = 600,780, while 0 and 7 cover the padding to "0000" and
// "0007".
TEST_F(GameOverSceneTest, AnyScoreCountsUpInAboutASecondWithoutAGapAndEndsOnTheStoredScore) {
    // Four digits, five, and the highest a win can reach: won in the first clock second,
    // 600,000 / 1, with every card's 10 foundation points (foundation cards are never picked
    // up again, so no card earns them twice) and the fewest moves, 48 (auto-complete plays
    // the aces without counting a move), for (100 - 48) x 5.
    for (const int score : {0, 7, 3728, 43694, 600780}) {
        SCOPED_TRACE(score);
        Won won;
        won.score = score;
        GameOverScene* result = open(won);
        ASSERT_NE(result, nullptr);
        // Sixteen bytes hold an int of up to ten digits with its sign and the terminator.
        char stored[16];
        std::snprintf(stored, sizeof stored, "%04d", score);
        double counted = 0;
        int last = -1;
        // The second condition forces one frame to run, so the loop can't end before the count has
        // had a chance to start.
        while (result->isScoreCounting() || counted == 0) {
            advanceFrames(1);
            counted += 1.0 / 60;
            // Besides setting the longest time allowed, this ends the test if the count never
            // stops.
            ASSERT_LT(counted, 1.3) << "still counting, at " << scoreShown(result);
            // Every frame shows one whole figure of the final's width: digits only, never falling.
            const std::string shown = scoreShown(result);
            ASSERT_EQ(shown.size(), std::string(stored).size()) << shown;
            ASSERT_EQ(shown.find_first_not_of("0123456789"), std::string::npos) << shown;
            // last starts at -1 so that a first figure of zero is accepted. Equal neighbours are
            // allowed, because a small score such as 7 keeps the same figure for many frames.
            EXPECT_GE(std::stoi(shown), last);
            last = std::stoi(shown);
            // The window is one frame wide, so a picture is asked for about once per score,
            // halfway through the count.
            if (counted > 0.5 && counted <= 0.5 + 1.0 / 60)
                kit::drawIfAsked("result-counting-" + std::to_string(score), "en");
        }
        EXPECT_GT(counted, 0.8);
        EXPECT_EQ(scoreShown(result), stored);
        // The panels and the score layer move during these five seconds, and the figure must come
        // through that unchanged.
        advance(5.0);
        EXPECT_EQ(scoreShown(result), stored);
    }
}

TEST_F(GameOverSceneTest, APopupOverTheCountEndsItOnTheStoredScore) {
    // The screen stops under the unlocks page or a coach mark; whenever one opens, the
    // figure shown is the stored score, under it and after it.
    const struct {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers and the table
        // needs no std::function.
        void (*open)(GameOverScene*);
    } popups[] = {
        {"unlocks page", [](GameOverScene* result) { result->openNewAchievementUnlockPopUp(false); }},
        {"coach mark", [](GameOverScene* result) { result->showEducateLeaderboard(); }},
    };
    for (const auto& popup : popups)
        for (const double at : {0.0, 0.25, 0.6}) {
            SCOPED_TRACE(std::string(popup.name) + " at " + std::to_string(at));
            // Both values are reset in each round. The coach mark is due on the first screen but
            // not on the second or third, so without the reset the later rounds would open no
            // popup.
            GameManager::getInstance()->setHasOpenLeaderboard(false);
            GameManager::getInstance()->setGameOverScreenCount(0);
            Won won;
            won.score = 600780;
            won.ids = {"ach_first"};
            GameOverScene* result = open(won);
            ASSERT_NE(result, nullptr);
            // The three moments are before the first stepped frame, early in the count and late in
            // it.
            advance(at);
            popup.open(result);
            ASSERT_TRUE(result->getChildByTag(LayerTag::kNewAchievementUnlock) != nullptr ||
                        kit::findByType<EducateLayer>(result) != nullptr);
            // No frame is stepped between the opening and this check: the popup itself has to
            // finish the count, since the screen's own clock stands still beneath it.
            EXPECT_FALSE(result->isScoreCounting());
            EXPECT_EQ(scoreShown(result), "600780");
            advance(3.0);
            EXPECT_EQ(scoreShown(result), "600780");
        }
}

// The rate counts just when it is stored under the deal on the screen. Both the shared value and
// the entry for deal 99 say 37, and deal 164 must still report 0.
TEST_F(GameOverSceneTest, KingAndShareTellOnlyThisDealsWinRate) {
    UserDataHandler* user = UserDataHandler::getInstance();
    // A rate left by another deal's fetch is not this deal's.
    user->winPercentage = 37;
    user->winPercentageByDeal[99] = 37;
    GameOverScene* result = open({});
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->dealWinPercentage(), 0);
    EXPECT_EQ(findByText(textOf("win_percent_txt_1") + " 37% " + textOf("win_percent_txt_2")), nullptr);
    EXPECT_EQ(result->getShareMsg().find("37%"), std::string::npos);

    // 37 is below 60, so the share text changes to the rare-win message as a whole instead of
    // gaining a part.
    user->winPercentageByDeal[164] = 37;
    // The rate is stored before a new screen is opened, because the king's words are checked on
    // the screen built with it.
    result = open({});
    EXPECT_NE(findByText(textOf("win_percent_txt_1") + " 37% " + textOf("win_percent_txt_2")), nullptr);
    EXPECT_EQ(result->getShareMsg(), textOf("only") + " 37% " + textOf("game_over_share_msg_3"));
}

// A random deal replaces the result screen with the table. Otherwise the request for a number
// opens over the result screen, which keeps running with its back key off.
TEST_F(GameOverSceneTest, PlayAgainDrawsARandomDealOrAsksForANumber) {
    Common::IS_RANDOM_DEAL = true;
    GameOverScene* result = open({});
    ASSERT_NE(result, nullptr);
    result->loadGamePlay(nullptr);
    advanceFrames(2);
    auto* table = dynamic_cast<GamePlayScene*>(findByTag(LayerTag::kGamePlay));
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->isNumberedDeal());

    Common::IS_RANDOM_DEAL = false;
    result = open({});
    result->loadGamePlay(nullptr);
    EXPECT_FALSE(result->isKeyBackEnabled());
    EXPECT_NE(kit::findByType<NewGameStartLayer>(result), nullptr);
    EXPECT_EQ(findByTag(LayerTag::kGameOver), result);
    // Asking for a number must leave the player's choice of deal type as it was.
    EXPECT_FALSE(Common::IS_RANDOM_DEAL);
}

// The change is deferred while random deals are on, and takes effect when the next result screen
// opens. The pending flag has to be cleared then, and the game handler told as well, or the two
// would disagree about the next deal.
TEST_F(GameOverSceneTest, APostponedDealTypeChangeIsAppliedByTheNextResultScreenOnce) {
    Common::IS_RANDOM_DEAL = true;
    DealType::defer(false);
    open({});
    EXPECT_FALSE(Common::IS_RANDOM_DEAL);
    EXPECT_FALSE(GameManager::getInstance()->getIsChangeGameSetting());
    EXPECT_FALSE(GameHandler::getInstance()->getIsRandomDeal());
    // The second opening finds nothing pending and must leave the setting alone.
    open({});
    EXPECT_FALSE(Common::IS_RANDOM_DEAL);
}

TEST_F(GameOverSceneTest, ViewSolutionOpensTheReplayOfTheWonDeal) {
    Won won;
    // Twelve moves are fewer than the game's 120, so this win has a solution to view.
    won.solution = solutionOf(12);
    GameOverScene* result = open(won);
    ASSERT_NE(result, nullptr);
    result->showSolution(result->getViewSolutionButton());
    advanceFrames(2);
    auto* replay = dynamic_cast<SolutionScene*>(findByTag(LayerTag::kSolution));
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(replay->getDealNumber(), 164);
    EXPECT_EQ(findByTag(LayerTag::kGameOver), nullptr);
}

// Covers three rules for the two buttons: the leaderboard refuses to open offline and its button
// returns to rest, the achievements open without a network, and a tap on one holds the other back
// for a moment.
TEST_F(GameOverSceneTest, AchievementsWorkOfflineTheLeaderboardNeedsTheNetworkAndEachHoldsTheOther) {
    KIT_REQUIRE_JAVA_SIDE();
    GameOverScene* result = open({});
    ASSERT_NE(result, nullptr);
    runToCompletion(result);
    advance(3.0);
    setOnline(false);
    // Read after the show has settled, so later heights can be compared with the button's resting
    // place.
    const float rest = result->getLeaderboardButton()->getPositionY();
    result->clickOnLeaderBoard(result->getLeaderboardButton());
    advanceFrames(2);
    EXPECT_NE(findByText(textOf("no_internet")), nullptr);
    advance(0.6);
    EXPECT_FLOAT_EQ(result->getLeaderboardButton()->getPositionY(), rest);
    EXPECT_TRUE(result->getLeaderboardButton()->isEnabled());

    result->clickOnAchievement(result->getAchievementButton());
    // The network is back before the second tap, so the hold is the one thing left that can keep
    // the leaderboard from opening.
    setOnline(true);
    result->clickOnLeaderBoard(result->getLeaderboardButton());  // within the achievements' hold: nothing
    advance(0.6);
    EXPECT_NE(result->getChildByTag(LayerTag::kNewAchievementUnlock), nullptr);
    EXPECT_EQ(result->getChildByTag(LayerTag::kLeaderboard), nullptr);
    // The achievements button stays raised while its page is open.
    EXPECT_GT(result->getAchievementButton()->getPositionY(), rest);
    pressBack();
    advance(0.4);
    ASSERT_EQ(result->getChildByTag(LayerTag::kNewAchievementUnlock), nullptr);

    // Sends the buttons back down, after which the leaderboard opens normally. This shows that the
    // earlier refusals have left no lasting hold.
    result->moveActionOnAchvmntLdbBtn(false, false);
    advance(0.6);
    EXPECT_FLOAT_EQ(result->getAchievementButton()->getPositionY(), rest);
    result->clickOnLeaderBoard(result->getLeaderboardButton());
    advance(0.6);
    EXPECT_NE(result->getChildByTag(LayerTag::kLeaderboard), nullptr);
}

// Uses real taps instead of calling the handlers, so a fading toast that swallowed touches would
// be caught.
TEST_F(GameOverSceneTest, PlayAgainTappedWhileTheOfflineToastFadesStartsTheNextDeal) {
    KIT_REQUIRE_JAVA_SIDE();
    Common::IS_RANDOM_DEAL = true;
    GameOverScene* result = open({});
    ASSERT_NE(result, nullptr);
    runToCompletion(result);
    advance(3.0);
    setOnline(false);
    tapOn(result->getShareButton());
    advanceFrames(1);
    ASSERT_NE(findByText(textOf("no_internet")), nullptr);
    // After 1.9 s the toast must still be on the screen; if it had gone, the tap below would prove
    // nothing.
    advance(1.9);
    ASSERT_NE(findByText(textOf("no_internet")), nullptr) << "still fading";
    tapOn(result->getPlayAgainButton());
    advanceFrames(2);
    EXPECT_NE(dynamic_cast<GamePlayScene*>(findByTag(LayerTag::kGamePlay)), nullptr);
}

// The negative button is the general share and the positive one the Facebook share. The first
// unlocks the achievement, and the second, made later on the same screen, must not unlock it
// again.
TEST_F(GameOverSceneTest, ShareOpensTheChoiceAndOnlyTheFirstShareUnlocksTheAchievement) {
    KIT_REQUIRE_JAVA_SIDE();
    GameOverScene* result = open({});
    ASSERT_NE(result, nullptr);
    setOnline(false);
    result->clickOnShare(result->getShareButton());
    EXPECT_EQ(kit::findByType<GenericPopUpScreen>(result), nullptr);
    // No time passes after the refused click, and the next one opens the dialog, so being offline
    // sets no hold on the button.
    setOnline(true);
    result->clickOnShare(result->getShareButton());
    result->clickOnShare(result->getShareButton());  // held for 0.5 s
    ASSERT_EQ(kit::findAllByType<GenericPopUpScreen>(result).size(), 1u);
    auto* dialog = kit::findByType<GenericPopUpScreen>(result);
    // The popup id tells the screen's dialogs apart: 1 is the share choice and 2 the social login
    // prompt. They report to the same button callbacks.
    EXPECT_EQ(dialog->getPopUpId(), 1);
    EXPECT_FALSE(result->isKeyBackEnabled());

    java->clearCalls();
    result->onNegativeButtonClicked(dialog);
    advanceFrames(2);
    EXPECT_EQ(kit::findByType<GenericPopUpScreen>(result), nullptr);
    const size_t unlocked = indexOfCall("AppActivity.unlockAchievement");
    const size_t shared = indexOfCall("AppActivity.shareGenericMsg");
    ASSERT_NE(unlocked, std::string::npos);
    ASSERT_NE(shared, std::string::npos);
    EXPECT_LT(unlocked, shared);  // counted when the share starts: no result comes back
    const kit::JavaCall call = java->calls()[shared];
    ASSERT_EQ(call.args.size(), 4u);
    EXPECT_EQ(call.args[0], "Try Kestrow: A solitaire card game");
    EXPECT_EQ(call.args[1], result->getShareMsg());
    EXPECT_EQ(call.args[3], "164");
    EXPECT_EQ(result->getNewAchievementIds().size(), 1u);
    UserDataHandler* user = UserDataHandler::getInstance();
    // The unlock is queued for the server as an id followed by a comma. The same text at the end
    // of the test shows that the second share added nothing.
    EXPECT_EQ(user->getUserAchvmntListNotUpdatedOnServer(), "ach_5,");

    // Lets the half-second hold from the earlier click run out.
    advance(0.6);
    result->clickOnShare(result->getShareButton());
    dialog = kit::findByType<GenericPopUpScreen>(result);
    ASSERT_NE(dialog, nullptr);
    // Drops the calls of the first share, so the search below finds the second one and the missing
    // unlock can be checked.
    java->clearCalls();
    result->onPositiveButtonClicked(dialog);
    const size_t linkShare = indexOfCall("AppActivity.shareLinkAndImgUrlOnFacebook");
    ASSERT_NE(linkShare, std::string::npos);
    const std::vector<std::string> args = java->calls()[linkShare].args;
    ASSERT_EQ(args.size(), 5u);
    EXPECT_EQ(args[0], "Kestrow");
    EXPECT_EQ(args[1], result->getShareMsg());
    EXPECT_EQ(args[2], "");
    EXPECT_NE(args[3].find("/docs/Kestrow/default.png"), std::string::npos);
    EXPECT_EQ(args[4], "164");
    EXPECT_FALSE(javaReceived("AppActivity.unlockAchievement"));
    EXPECT_EQ(result->getNewAchievementIds().size(), 1u);
    EXPECT_EQ(user->getUserAchvmntListNotUpdatedOnServer(), "ach_5,");
}

// The rows that change nothing come first, because an improvement is remembered. A reply equal to
// the stored 120 is valid but gains nothing; 100 gains 120 - 100 = 20 places.
TEST_F(GameOverSceneTest, RankIsStoredOnlyWhenItIsANumberAboveZeroAndAnImprovementIsRemembered) {
    GameOverScene* result = open({});
    ASSERT_NE(result, nullptr);
    UserDataHandler* user = UserDataHandler::getInstance();
    user->setUserGlobalRank(120);
    const struct {
        const char* text;
        int stored;
        bool improved;
        int gained;
    } cases[] = {{"abc", 120, false, 0}, {"", 120, false, 0},    {"0", 120, false, 0},
                 {"-5", 120, false, 0},  {"120", 120, false, 0}, {"100", 100, true, 20}};
    for (const auto& step : cases) {
        result->callbackToCppWithActionAndResponse(ActionCode::kGlobalRank, step.text);
        EXPECT_EQ(user->getUserGlobalRank(), step.stored) << step.text;
        EXPECT_EQ(result->getIsRankImproved(), step.improved) << step.text;
        EXPECT_EQ(result->getRankPlacesGained(), step.gained) << step.text;
    }
}

// The recorders are added in a different order from the expected one, so the deliveries show the
// screen's own order. The recorder tagged 5004 must receive none of the three codes.
TEST_F(GameOverSceneTest, EveryCodeGoesOnToThePopUpsInOrder) {
    GameOverScene* result = open({});
    ASSERT_NE(result, nullptr);
    kit::CodeLog log;
    for (int tag : {5016, 5004, 5008, 5010})
        result->addChild(kit::CodeRecorder::create(tag, &log));
    for (int code : {6003, 6017, 6028}) {
        log.entries.clear();
        result->callbackToCppWithActionAndResponse(code, "t");
        const std::vector<kit::CodeLog::Entry> expected = {{5010, code, "t"}, {5008, code, "t"}, {5016, code, "t"}};
        EXPECT_EQ(log.entries, expected) << code;
    }
}

TEST_F(GameOverSceneTest, LogInResultsAreReportedAsTheResultScreens) {
    KIT_REQUIRE_JAVA_SIDE();
    GameOverScene* result = open({});
    ASSERT_NE(result, nullptr);
    // Removes the calls made while the screen opened, so the list below holds the two log-in
    // events alone.
    java->clearCalls();
    result->callbackToCppWithActionAndResponse(ActionCode::kFacebookLoginSucceeded, "{}");
    result->callbackToCppWithActionAndResponse(ActionCode::kFacebookLoginFailed, "denied");
    std::vector<kit::JavaCall> events;
    for (const kit::JavaCall& call : java->calls())
        if (call.method == "AnalyticsHelper.sendGoogleAnalyticsEvent")
            events.push_back(call);
    const std::vector<kit::JavaCall> expected = {
        {"AnalyticsHelper.sendGoogleAnalyticsEvent", {"1", "LOGIN SUCCESSFUL", "GameOverScene", ""}},
        {"AnalyticsHelper.sendGoogleAnalyticsEvent", {"1", "LOGIN UNSUCCESSFUL", "GameOverScene", "denied"}}};
    EXPECT_EQ(events, expected);
    // The failed log-in is also told to the player, by a toast that is looked for after two
    // frames.
    advanceFrames(2);
    EXPECT_NE(findByText(textOf("fb_login_fail")), nullptr);
}

// The prompt is held back by two separate things: a flag for this run and a stored date for the
// day. The second half clears the flag so that the date alone has to stop it.
TEST_F(GameOverSceneTest, ReviewPromptComesOnTheSecondResultScreenOfTheDay) {
    KIT_REQUIRE_JAVA_SIDE();
    java->answerText("AppActivity.getTodaysDate", "26/12/2026");
    UserDataHandler* user = UserDataHandler::getInstance();
    // Opening raises the counter from 1 to 2, the lowest value at which the prompt is due.
    user->setCounterForAsoReviewPopUp(1);
    GameOverScene* result = open({});
    ASSERT_NE(result, nullptr);
    runToCompletion(result);
    // The prompt step comes 2.5 s after completion, so 2.6 s is just past it.
    advance(2.6);
    ASSERT_NE(kit::findByType<FeedBackLayer>(result), nullptr);
    EXPECT_EQ(user->getCurrDateForASOPopup(), "26/12/2026#1");
    EXPECT_EQ(user->getCounterForAsoReviewPopUp(), 0);
    EXPECT_TRUE(GameManager::getInstance()->getHasASOShownOnceInASesion());

    // Later the same day, in another run: no prompt.
    GameManager::getInstance()->setHasASOShownOnceInASesion(false);
    // Opening makes this 4, high enough for the prompt, so the count can't be the reason for its
    // absence.
    user->setCounterForAsoReviewPopUp(3);
    result = open({});
    runToCompletion(result);
    advance(2.6);
    EXPECT_EQ(kit::findByType<FeedBackLayer>(result), nullptr);
}

TEST_F(GameOverSceneTest, SocialLoginPromptComesOnceReviewIsDoneAndItsCloseResumesWithAToast) {
    KIT_REQUIRE_JAVA_SIDE();
    // With the review settled, the prompt step is free to offer the social login.
    GameManager::getInstance()->setHasReviewDone(true);
    UserDataHandler* user = UserDataHandler::getInstance();
    // Five wins are the fewest for which this prompt is due.
    user->setTotalGamesWon(5);
    GameOverScene* result = open({});
    ASSERT_NE(result, nullptr);
    runToCompletion(result);
    advance(2.6);
    auto* dialog = kit::findByType<GenericPopUpScreen>(result);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getPopUpId(), 2);
    // Showing the prompt moves the counter off 0, the value for never shown. From then on each
    // result screen raises it.
    EXPECT_EQ(user->getCounterForFBLoginPopUp(), 1);
    result->onCrossButtonClicked(dialog);
    advanceFrames(2);
    EXPECT_EQ(kit::findByType<GenericPopUpScreen>(result), nullptr);
    EXPECT_NE(findByText(textOf("fb_txt_4")), nullptr);
    advance(1.0);
    EXPECT_TRUE(result->getHasShownBestIcons());  // the chain went on
}

// Runs the same dialog with and without a network. The outcome differs, but the dialog closes and
// the chain goes on in both cases.
TEST_F(GameOverSceneTest, SocialLoginSignInLogsInOnlineAndTellsOfflineThatThereIsNoNetwork) {
    KIT_REQUIRE_JAVA_SIDE();
    GameManager::getInstance()->setHasReviewDone(true);
    UserDataHandler::getInstance()->setTotalGamesWon(9);
    for (bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        // The first round leaves the counter above 0, and the next opening would raise it to a
        // value at which no prompt is due.
        UserDataHandler::getInstance()->setCounterForFBLoginPopUp(0);
        GameOverScene* result = open({});
        ASSERT_NE(result, nullptr);
        runToCompletion(result);
        advance(2.6);
        auto* dialog = kit::findByType<GenericPopUpScreen>(result);
        ASSERT_NE(dialog, nullptr);
        // The network is switched after the dialog has opened, so the answer that counts is the
        // one at the moment of the click.
        setOnline(online);
        java->clearCalls();
        result->onPositiveButtonClicked(dialog);
        advanceFrames(2);
        EXPECT_EQ(kit::findByType<GenericPopUpScreen>(result), nullptr);
        EXPECT_EQ(javaReceived("AppActivity.loginToFaceBook"), online);
        EXPECT_EQ(findByText(textOf("no_internet")) != nullptr, !online);
        advance(1.0);
        EXPECT_TRUE(result->getHasShownBestIcons());
    }
}

// SetUp marks the leaderboard as opened, which silences the plain invitation. The mark can
// therefore come just from the better rank, 120 - 100 = 20 places.
TEST_F(GameOverSceneTest, ABetterRankBeforeTheCoachMarkIsToldEvenAfterTheLeaderboardWasOpened) {
    UserDataHandler::getInstance()->setUserGlobalRank(120);
    GameOverScene* result = open({});
    ASSERT_NE(result, nullptr);
    // The reply arrives before the circle completes, ahead of the step that decides about the
    // coach mark.
    result->callbackToCppWithActionAndResponse(ActionCode::kGlobalRank, "100");
    runToCompletion(result);
    advance(3.2);  // the prompt step at completion + 2.5 s, the coach mark 0.5 s later
    ASSERT_NE(kit::findByType<EducateLayer>(result), nullptr);
    EXPECT_NE(
        findByText(textOf("educate_txt_ldb_1") + " 20 " + textOf("educate_txt_ldb_2") + textOf("educate_txt_ldb_3")),
        nullptr);
    EXPECT_FALSE(result->isKeyBackEnabled());
}

// 101 - 100 = 1, the one gain for which the plural wording would read wrongly.
TEST_F(GameOverSceneTest, ARankGainOfOnePlaceIsToldInTheSingular) {
    UserDataHandler::getInstance()->setUserGlobalRank(101);
    GameOverScene* result = open({});
    ASSERT_NE(result, nullptr);
    result->callbackToCppWithActionAndResponse(ActionCode::kGlobalRank, "100");
    runToCompletion(result);
    advance(3.2);
    ASSERT_NE(kit::findByType<EducateLayer>(result), nullptr);
    // The singular sentence is written out here instead of being looked up. It stands in place of
    // the two texts around the number, and the usual invitation follows it.
    EXPECT_NE(findByText("You climbed 1 place! " + textOf("educate_txt_ldb_3")), nullptr);
}

}  // namespace
