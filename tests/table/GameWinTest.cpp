// The end of a won deal on the headless fixture and the test Java side: the win
// test, the order of the win's calls, what the store holds afterwards and the
// hand-over to the result screen, all on the virtual clock.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/Common.h"
#include "app/GameManager.h"
#include "app/JsonHelper.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "endgame/GameOverScene.h"
#include "endgame/SpiralCards.h"
#include "engine/CairoRenderer.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "kit/JavaSide.h"
#include "records/AchievementCatalogue.h"
#include "records/AchievementUserDefaults.h"
#include "server/ServerInteraction.h"
#include "table/AutoComplete.h"
#include "table/CardCodes.h"
#include "table/DealGenerator.h"
#include "table/GameEndRoutes.h"
#include "table/GamePlayScene.h"
#include "table/GamePlayStage.h"
#include "table/SavedGame.h"
#include "table/TableSceneFixture.h"
#include "table/TestSolver.h"

namespace {

// Builds a local time on a fixed day. The tm fields count years from 1900 and months from zero, so
// 126 and 11 mean December 2026, and an isdst of -1 leaves the daylight-saving decision to mktime.
std::time_t localInstant(int hour, int minute, int second) {
    std::tm when{};
    when.tm_year = 126;
    when.tm_mon = 11;
    when.tm_mday = 25;
    when.tm_hour = hour;
    when.tm_min = minute;
    when.tm_sec = second;
    when.tm_isdst = -1;
    return std::mktime(&when);
}

// Brings a won deal within three taps of its end and reads back what the win sent and stored. A
// test calls openThreeCardsLeft first, which fills screen, lastCards and movesBefore, then
// playTheLastCards, and then advances the virtual clock until the screen reports the end. The
// handlers and the Java side are shared singletons, so both SetUp and TearDown put them back to a
// known state.
class GameWinTest : public TableSceneTest {
protected:
    GameWinTest() : TableSceneTest(engine::Size(640, 1136), engine::Size(640, 1136)) {}

    void SetUp() override {
        TableSceneTest::SetUp();
        // GTEST_SKIP leaves SetUp here and the test body does not run, but TearDown still does.
        // That is why TearDown checks java() for null again.
        if (java() == nullptr)
            GTEST_SKIP() << "no Java VM";
        Common::IS_SPLASH = false;
        Common::IS_RANDOM_DEAL = false;
        GameManager::getInstance()->setHasShownEducateHint(true);
        GameManager::getInstance()->setHasShownHowToPlayPopUpFirstTime(true);
        java()->reset();
        java()->answerText("AppActivity.getSHA1Key", "d1ge5t");
        java()->answerText("AppActivity.getTodaysDate", "25 Dec 2026");
        java()->answerBool("ConnectionDetector.isConnectingToInternet", true);
        java()->answerInt("AppActivity.unlockAchievement", 1);
        java()->answerInt("AppActivity.incrementAchievement", 1);
        UserDataHandler::getInstance()->setUserId(12);
        UserDataHandler::getInstance()->setUniqueId(77);
        ServerInteraction::getInstance()->forgetRequestsInFlight();
        // Bookmarks and achievements live in a singleton that outlasts a test. The achievement
        // list is emptied before it is filled again, so that entries of an earlier test do not add
        // to the counts checked here.
        GameHandler::getInstance()->clearBookmarkedObject();
        GameHandler::getInstance()->achievementList.clear();
        GameHandler::getInstance()->setAllAchvmnt();
        GameHandler::getInstance()->userAchvmntToObj();
        AchievementUserDefaults::getInstance()->reloadFromStoredSettings();
        setLocalTime(20, 15, 0);
    }

    void TearDown() override {
        // The clock source is global, so the one set by setLocalTime is taken out before the next
        // test.
        engine::setClockSource(nullptr);
        ServerInteraction::getInstance()->forgetRequestsInFlight();
        GameHandler::getInstance()->clearBookmarkedObject();
        GameHandler::getInstance()->achievementList.clear();
        if (java() != nullptr)
            java()->reset();
        TableSceneTest::TearDown();
    }

    kit::JavaSide* java() const { return kit::JavaSide::get(); }
    // Pins the wall clock to one instant. It does not move while advance() runs the virtual clock,
    // so the local hour stays the same through a whole win. The lambda copies the instant, because
    // it is called long after this method has returned.
    void setLocalTime(int hour, int minute, int second) {
        const std::time_t instant = localInstant(hour, minute, second);
        engine::setClockSource([instant] { return instant; });
    }

    // Opens deal 164 as a stored game that real play brought to three cards from
    // its end, each alone on its pile, with 490 points after 3 min 5 s.
    GamePlayScene* openThreeCardsLeft() {
        // The solver searches from the fresh deal until 49 of the 52 cards are home. Its path is
        // then replayed on the board, so the stored board, the move count and the undo data all
        // describe the same game.
        GamePlayStage stage;
        stage.dealNumber = 164;
        stage.board = BoardModel::fromDeal(generateWinnableGame(164));
        const auto path =
            testsolver::playUntil(stage.board, [](const BoardModel& b) { return testsolver::lastCardsAlone(b, 49); });
        // Without a path there is nothing to store; the caller sees null and its ASSERT_NE ends
        // the test.
        if (!path)
            return nullptr;
        for (const MoveRecord& move : *path)
            stage.board.apply(move);
        stage.moves = static_cast<int>(path->size());
        stage.score = 490;
        stage.seconds = 185;
        // The stage is written only after board, moves, score and seconds are set, since the text
        // is taken from it at this point. The result is a pair: the game itself first, its undo
        // data second.
        const auto texts = SavedGame::write(stage, *path);
        UserDataHandler::getInstance()->setGameInterMediateStage(texts.first);
        UserDataHandler::getInstance()->setGameUndoData(texts.second);
        // The deal's first move was reported when it was made.
        UserDataHandler::getInstance()->setHasUpdatedAttemptsForThisGameOnserver(true);
        UserDataHandler::getInstance()->setHasUpdatedTotalPlayedGameOnserver(true);
        movesBefore = stage.moves;
        // Taken from the model before the scene opens, in rising rank, which is the order in which
        // the cards are tapped.
        lastCards = testsolver::topCardsByRank(stage.board);
        // The scene is asked for deal 1 although deal 164 is stored. The check below for 164 thus
        // proves that the stored game was resumed and not a new one dealt.
        runScene(GamePlayScene::scene(1, true));
        screen = dynamic_cast<GamePlayScene*>(findByTag(LayerTag::kGamePlay));
        return screen && screen->getDealNumber() == 164 ? screen : nullptr;
    }
    // Finds the card on screen by its face and taps its centre. A card's position is relative to
    // the table layer, so it is converted to world coordinates first. The ASSERT leaves only this
    // helper, not the test that called it.
    void tapCard(const CardFace& face) {
        Card* card = GameHandler::getInstance()->cardOf(face);
        ASSERT_NE(card, nullptr);
        tap(screen->getTableLayer()->convertToWorldSpace(card->getPosition()));
    }
    // Plays the last three cards home by taps, lowest first, each once the one before has landed.
    void playTheLastCards() {
        // The pause comes before every card but the first, and none follows the last. On return
        // the last card is therefore still flying, which the test of the resting king relies on.
        for (size_t i = 0; i < lastCards.size(); ++i) {
            if (i > 0)
                advance(1.0);
            tapCard(lastCards[i]);
        }
    }

    // The calls of the win that reach the Java side, in order: analytics events by
    // category, game-service calls by method and server requests by call name.
    std::vector<std::string> winCalls() const {
        // Reduces the recorded calls to short words in the order they were made, so that one
        // vector comparison checks both content and sequence. Calls of other methods, or with
        // another number of arguments, are passed over. Achievement ids become their catalogue
        // numbers, as in "unlock 17".
        std::vector<std::string> seen;
        for (const kit::JavaCall& call : java()->calls()) {
            if (call.method == "AnalyticsHelper.sendGoogleAnalyticsEvent" && call.args.size() == 4)
                seen.push_back("event " + call.args[1]);
            else if (call.method == "RequestHandler.sendRequestToServer" && call.args.size() == 3)
                seen.push_back("request " + call.args[1]);
            else if (call.method == "AppActivity.unlockAchievement" && !call.args.empty())
                seen.push_back("unlock " + std::to_string(achievements::numberOf(call.args[0])));
            else if (call.method == "AppActivity.incrementAchievement" && !call.args.empty())
                seen.push_back("increment " + std::to_string(achievements::numberOf(call.args[0])));
            else if (call.method == "AppActivity.submitScoreOnLeaderBoard")
                seen.push_back("leaderboard " + call.args[0]);
        }
        return seen;
    }
    // Copies the arguments of each call to one method, in call order. The result is empty if the
    // method was not called since the last clearCalls, which tests use to show that nothing was
    // sent.
    std::vector<std::vector<std::string>> argsOf(const std::string& method) const {
        std::vector<std::vector<std::string>> found;
        for (const kit::JavaCall& call : java()->calls())
            if (call.method == method)
                found.push_back(call.args);
        return found;
    }

    // Points into the running table scene and is not owned here. Read what is needed from it
    // before the result screen takes over.
    GamePlayScene* screen = nullptr;
    std::vector<CardFace> lastCards;
    // Moves already made in the stored game; the three taps add one each.
    int movesBefore = 0;
};

// Follows one win from the last tap to the result screen: first the calls that went out, then the
// stored records, then the hand-over. The order of the checks matters, because the store is read
// before the clock is advanced, which shows that the records are written at the win and not on the
// result screen.
TEST_F(GameWinTest, TheWinRunsItsStepsInOrderStoresItsRecordsAndHandsOverAfterFiveSeconds) {
    // Done before the scene opens, so the screen comes up bookmarked. The win then also sends the
    // bookmark status and reports the game as "Bookmarked".
    GameHandler::getInstance()->bookMarkGame(164);
    // An unlock of an earlier run the server has not confirmed yet.
    UserDataHandler::getInstance()->setUserAchvmntListNotUpdatedOnServer("ach_5,");
    ASSERT_NE(openThreeCardsLeft(), nullptr);
    ASSERT_TRUE(screen->isBookmarked());
    // Calls made while the scene opened do not belong to the win and would spoil the exact
    // comparison below.
    java()->clearCalls();

    playTheLastCards();
    ASSERT_TRUE(advanceUntil([&] { return screen->isGameOver(); }, 3.0));
    // Read after the end and not assumed to be 185, because the clock runs on from the stored time
    // while the last cards are played.
    const int seconds = screen->getClock().totalSeconds();
    // 490 and ten points for each of the three cards, then the time and move bonus.
    const int moves = movesBefore + 3;
    ASSERT_EQ(screen->getMoves(), moves);
    // The same rule as GameScore::winBonus, worked out here independently. With 187 seconds and 98
    // moves it would be 520 + 3208 + 10 = 3738.
    const int finalScore = 520 + 600000 / seconds + (moves < 100 ? (100 - moves) * 5 : 0);
    EXPECT_EQ(screen->getScore(), finalScore);

    const std::string score = std::to_string(finalScore);
    // The comparison is exact, so an extra, missing or swapped call fails the test. Achievements
    // come first, because the update_ach request reports what was just unlocked. The leaderboard
    // entry carries the score with the bonus already added, so the bonus has to be applied before
    // it is submitted.
    const std::vector<std::string> expected = {
        "unlock 1",
        "unlock 6",
        "increment 4",
        "increment 12",
        "increment 13",
        "increment 14",
        "unlock 17",
        "unlock 21",
        "request update_ach",
        "request update_bookmark_status",
        "event TIME_TO_COMPLETE",
        "event GAME COMPLETE",
        "leaderboard " + score,
        "request update_game_stats",
        "request update_winnable_data",
        "request update_solution",
    };
    EXPECT_EQ(winCalls(), expected);
    const auto events = argsOf("AnalyticsHelper.sendGoogleAnalyticsEvent");
    ASSERT_GE(events.size(), 2u);
    char time[16];
    // Neither part is padded: 187 seconds read "3m 7s".
    std::snprintf(time, sizeof time, "%dm %ds", seconds / 60, seconds % 60);
    // The two events differ in layout: the deal number is the third argument of the time event but
    // the last one of the completion event, whose first argument is the final score.
    EXPECT_EQ(events[events.size() - 2], (std::vector<std::string>{"1", "TIME_TO_COMPLETE", "164", time}));
    EXPECT_EQ(events.back(), (std::vector<std::string>{score, "GAME COMPLETE", "Bookmarked", "164"}));
    // Only the four unlocks count as new. The achievements that were merely incremented are left
    // out.
    EXPECT_EQ(screen->getNewAchievementIds(),
              (std::vector<std::string>{achievements::gameServiceId(1), achievements::gameServiceId(6),
                                        achievements::gameServiceId(17), achievements::gameServiceId(21)}));

    UserDataHandler* store = UserDataHandler::getInstance();
    // The saved game and the marks kept for this one deal are cleared, so the next deal starts its
    // own count and reports its own attempt.
    EXPECT_EQ(store->getGameInterMediateStage(), "");
    EXPECT_EQ(store->getCurrGameMoves(), 0);
    EXPECT_FALSE(store->getHasUpdatedAttemptsForThisGameOnserver());
    EXPECT_FALSE(store->getHasUpdatedTotalPlayedGameOnserver());
    // This is the only win in the store, so best, total and latest figures all coincide.
    EXPECT_EQ(store->getHighestScore(), finalScore);
    EXPECT_EQ(store->getIdBestScoringGame(), 164);
    EXPECT_EQ(store->getMinTime(), seconds);
    EXPECT_EQ(store->getMinMoves(), moves);
    EXPECT_EQ(store->getTotalScore(), finalScore);
    EXPECT_EQ(store->getTotalGamesWon(), 1);
    // New unlocks are added behind the one still pending, in the order they were unlocked, and
    // each entry ends with a comma.
    EXPECT_EQ(store->getUserAchvmntListNotUpdatedOnServer(), "ach_5,ach_1,ach_6,ach_17,ach_21,");
    // The achievement update carries the whole pending list, the earlier unlock with it.
    for (const auto& request : argsOf("RequestHandler.sendRequestToServer"))
        if (request.size() == 3 && request[1] == "update_ach") {
            EXPECT_NE(request[0].find("ach_5"), std::string::npos) << request[0];
            EXPECT_NE(request[0].find("ach_21"), std::string::npos) << request[0];
        }
    EXPECT_TRUE(screen->hasNewBestScore() && screen->hasNewBestTime() && screen->hasNewFewestMoves());
    // Both lists are in the store already: the solved mark and the counters survive a kill.
    GameHandler::getInstance()->clearBookmarkedObject();
    // The lists in memory were just emptied and are read again from the store, so the solved mark
    // below can only come from what was saved.
    GameHandler::getInstance()->bookMarkedGameToObj();
    GameHandler::getInstance()->userAchvmntToObj();
    ASSERT_EQ(GameHandler::getInstance()->bookmarkList.records().size(), 1u);
    EXPECT_EQ(GameHandler::getInstance()->bookmarkList.records()[0]->solvedStatus, 1);

    // The clock has stopped with the game; the result screen comes 5.3 s after the sequence began.
    advance(5.0);
    EXPECT_EQ(screen->getClock().totalSeconds(), seconds);
    // After five seconds the table is still the running scene. The further 0.4 s pass the 5.3 s
    // mark.
    EXPECT_EQ(director()->getRunningScene()->getChildByTag(LayerTag::kGamePlay), screen);
    advance(0.4);
    const GameOverFigures* figures = resultFiguresOf(director()->getRunningScene());
    ASSERT_NE(figures, nullptr);
    EXPECT_EQ(figures->deal, 164);
    EXPECT_EQ(figures->score, finalScore);
    EXPECT_EQ(figures->seconds, seconds);
    EXPECT_EQ(figures->moves, moves);
    EXPECT_TRUE(figures->numbered);
    // One for each unlock in the expected calls; the increments do not count here either.
    EXPECT_EQ(figures->newAchievementIds.size(), 4u);
    EXPECT_TRUE(figures->newBestScore && figures->newBestTime && figures->newLeastMoves);
    EXPECT_FALSE(figures->difficultDeal);
}

// Covers both edges of the win test: asked too early it must not end the game, and asked again
// afterwards it must not repeat the win.
TEST_F(GameWinTest, TheTestWaitsForTheLastKingToRestAndTheSequenceRunsOnce) {
    ASSERT_NE(openThreeCardsLeft(), nullptr);
    playTheLastCards();
    // The model is complete at once, but the spade king is still on its way.
    advanceFrames(1);
    // Called by hand while the king is flying. A test that looked only at the model would end the
    // game here.
    screen->checkForGameOver();
    advanceFrames(2);
    EXPECT_FALSE(screen->isGameOver());
    ASSERT_TRUE(advanceUntil([&] { return screen->isGameOver(); }, 3.0));
    // From here on any recorded event would come from a second run of the sequence. The win
    // counter below checks the same for the store.
    java()->clearCalls();
    screen->checkForGameOver();
    screen->checkForGameOver();
    advanceFrames(3);
    EXPECT_TRUE(argsOf("AnalyticsHelper.sendGoogleAnalyticsEvent").empty());
    EXPECT_EQ(UserDataHandler::getInstance()->getTotalGamesWon(), 1);
}

TEST_F(GameWinTest, TheWonTableAndTheResultScreenAreDrawn) {
    ASSERT_NE(openThreeCardsLeft(), nullptr);
    playTheLastCards();
    ASSERT_TRUE(advanceUntil([&] { return screen->isGameOver(); }, 3.0));
    engine::CairoRenderer renderer;
    renderer.renderNode(director()->getRunningScene(), engine::Color4F::BLACK);
    engine::Image frame;
    ASSERT_TRUE(renderer.getFrameImage(frame));
    // Pictures are written only if this variable names a directory; the checks run either way.
    if (const char* dir = std::getenv("KESTROW_DRAW_DIR"))
        renderer.saveFrame(std::string(dir) + "/won-table.png");
    // Every foundation is topped by its king, drawn white at its centre.
    for (Foundation* foundation : GameHandler::getInstance()->foundations) {
        ASSERT_EQ(foundation->cards.size(), 13u);
        EXPECT_EQ(foundation->cards.back()->cardNumber, 13);
    }
    // Longer than the 5.3 s of the hand-over, so the result scene is running when it is drawn.
    advance(5.5);
    ASSERT_NE(resultFiguresOf(director()->getRunningScene()), nullptr);
    renderer.renderNode(director()->getRunningScene(), engine::Color4F::BLACK);
    ASSERT_TRUE(renderer.getFrameImage(frame));
    if (const char* dir = std::getenv("KESTROW_DRAW_DIR"))
        renderer.saveFrame(std::string(dir) + "/result-screen.png");
    // The score's figure counts up to the final score.
    auto* result = dynamic_cast<GameOverScene*>(findByTag(LayerTag::kGameOver));
    ASSERT_NE(result, nullptr);
    // Gives the counting figure time to reach its end; read earlier, it would show a number in
    // between.
    advance(2.0);
    ASSERT_NE(result->getScoreFigure(), nullptr);
    const std::string shown = result->getScoreFigure()->getString();
    char expected[16];
    // Padded to at least four digits, as the score label on the table is.
    std::snprintf(expected, sizeof expected, "%04d", resultFiguresOf(director()->getRunningScene())->score);
    EXPECT_EQ(shown, expected);
    // By then the black cover has opened all the way: the background shows at the edges.
    renderer.renderNode(director()->getRunningScene(), engine::Color4F::BLACK);
    ASSERT_TRUE(renderer.getFrameImage(frame));
    // One point at the left edge and one near the bottom right corner. The mask drops the lowest
    // eight bits of the pixel, and the rest must not be all zero, as it would be if black still
    // covered the point.
    for (const auto& [x, y] :
         {std::pair{4, frame.getHeight() / 2}, std::pair{frame.getWidth() - 4, frame.getHeight() - 4}})
        EXPECT_NE(frame.getPixel(x, y) & 0xffffff00u, 0u) << x << "," << y;
}

}  // namespace

namespace {

// A whole deal played from its deal by drags through the dispatcher, as a player's
// finger would, up to the auto-complete offer, which plays it home.
TEST_F(GameWinTest, AWholeDealWonByTouchesEndsOnTheResultScreenWithItsFigures) {
    UserDataHandler::getInstance()->setGameInterMediateStage("");
    // A long game: the bookmark coach mark of the sixth minute was seen already.
    GameManager::getInstance()->setHasShownEducateBookmarkMsg2(true);
    runScene(GamePlayScene::scene(164, true));
    screen = dynamic_cast<GamePlayScene*>(findByTag(LayerTag::kGamePlay));
    ASSERT_NE(screen, nullptr);
    // Built from the same deal number as the scene but apart from it. The path found on this board
    // fits the table only because a number always gives the same deal.
    const BoardModel start = BoardModel::fromDeal(generateWinnableGame(164));
    // The search stops as soon as auto-complete is offered, not at the win; the remaining cards
    // are left to the button.
    const auto path = testsolver::playUntil(start, [](const BoardModel& b) { return AutoComplete::isOffered(b); });
    ASSERT_TRUE(path) << "no way found to ordered columns";
    GameHandler* owner = GameHandler::getInstance();
    engine::Node* table = screen->getTableLayer();
    for (const MoveRecord& move : *path) {
        // A move lists its cards from the top of the pile downwards, so the last one is the base,
        // the card that has to be gripped to carry the whole run.
        Card* base = owner->cardOf(move.cards.back());
        ASSERT_NE(base, nullptr);
        // A lone card is touched at its centre; the base of a run on the strip of it
        // that shows above the next card.
        const float lift = move.cards.size() > 1 ? base->getBoundingBox().size.height * 0.5f - 8 : 0;
        const engine::Vec2 from = table->convertToWorldSpace(base->getPosition() + engine::Vec2(0, lift));
        engine::Vec2 target;
        // Taken before the drag, since it serves twice: to find the target now and to work out the
        // expected board afterwards.
        const BoardModel now = owner->boardModel();
        // On a filled column the card is dropped a little below the column's top card. An empty
        // column, a cell or a foundation is aimed at by the position of the pile itself. Pile ids
        // start at 1, the vectors at 0.
        if (auto top = now.topCard(move.to()); top && move.toParentType == ParentType::TABLEAU)
            target = owner->cardOf(*top)->getPosition() + engine::Vec2(0, -10);
        else if (move.toParentType == ParentType::TABLEAU)
            target = owner->tableaus.at(move.toPileId - 1)->getPosition();
        else if (move.toParentType == ParentType::KESTROW)
            target = owner->kestrows.at(move.toPileId - 1)->getPosition();
        else
            target = owner->foundations.at(move.toPileId - 1)->getPosition();
        const engine::Vec2 shift = target - base->getPosition();
        // The shift is a distance, not a point. Subtracting the converted origin removes the
        // layer's own offset and leaves only its scale.
        drag(from, from + table->convertToWorldSpace(shift) - table->convertToWorldSpace(engine::Vec2()));
        advance(0.8);
        // Each drag is compared with the same move on the model. Stopping at the first difference
        // matters, because every later drag assumes the board left by this one.
        ASSERT_EQ(screen->game().board(),
                  [&] {
                      BoardModel expected = now;
                      expected.apply(move);
                      return expected;
                  }())
            << "the drag of " << move.cards.back().text() << " did not make the move";
    }
    ASSERT_TRUE(screen->isAutoCompleteOffered());
    java()->clearCalls();
    engine::Node* autoComplete = findByName("0.700000");
    ASSERT_NE(autoComplete, nullptr);
    tapOn(autoComplete);
    // The limit is wide because auto-complete still has to bring all the remaining cards home.
    ASSERT_TRUE(advanceUntil([&] { return screen->isGameOver(); }, 60));
    // Copied while the table is still running; the result screen replaces it a few seconds later.
    const int score = screen->getScore();
    const int seconds = screen->getClock().totalSeconds();
    const int moves = screen->getMoves();
    engine::CairoRenderer renderer;
    renderer.renderNode(director()->getRunningScene(), engine::Color4F::BLACK);
    if (const char* dir = std::getenv("KESTROW_DRAW_DIR"))
        renderer.saveFrame(std::string(dir) + "/whole-deal-won.png");

    ASSERT_TRUE(advanceUntil([&] { return resultFiguresOf(director()->getRunningScene()) != nullptr; }, 6));
    const GameOverFigures* figures = resultFiguresOf(director()->getRunningScene());
    EXPECT_EQ(figures->deal, 164);
    EXPECT_EQ(figures->score, score);
    EXPECT_EQ(figures->seconds, seconds);
    EXPECT_EQ(figures->moves, moves);
    renderer.renderNode(director()->getRunningScene(), engine::Color4F::BLACK);
    if (const char* dir = std::getenv("KESTROW_DRAW_DIR"))
        renderer.saveFrame(std::string(dir) + "/whole-deal-result.png");
    UserDataHandler* store = UserDataHandler::getInstance();
    EXPECT_EQ(store->getHighestScore(), score);
    EXPECT_EQ(store->getTotalGamesWon(), 1);
    EXPECT_EQ(store->getMinMoves(), moves);
    // The request's text must contain the score as it stood at the end, bonus included. The flag
    // also stays false if no such request went out.
    bool statsSent = false;
    for (const kit::JavaCall& call : java()->calls())
        if (call.method == "RequestHandler.sendRequestToServer" && call.args.size() == 3 &&
            call.args[1] == "update_game_stats")
            statsSent = call.args[0].find(std::to_string(score)) != std::string::npos;
    EXPECT_TRUE(statsSent) << "the statistics carry the final score";
}

}  // namespace

namespace {

// The back key while the cards fly: the won deal goes on to its result screen at
// once, never home past it, and the result screen comes only once.
TEST_F(GameWinTest, TheBackKeyDuringTheWinAnimationGoesOnToTheResultScreen) {
    ASSERT_NE(openThreeCardsLeft(), nullptr);
    playTheLastCards();
    ASSERT_TRUE(advanceUntil([&] { return screen->isGameOver(); }, 3.0));
    // One second into the sequence the animation is present and the hand-over is still more than
    // four seconds away.
    advance(1.0);
    ASSERT_NE(findByType<SpiralCards>(), nullptr);
    pressBack();
    // The limit of 0.2 s is what ties the change to the key: the timed hand-over could not have
    // come so soon.
    ASSERT_TRUE(advanceUntil([&] { return resultFiguresOf(director()->getRunningScene()) != nullptr; }, 0.2));
    EXPECT_EQ(findByTag(LayerTag::kHome), nullptr);
    engine::Scene* result = director()->getRunningScene();
    EXPECT_EQ(resultFiguresOf(result)->deal, 164);
    // Runs past the moment of the original hand-over. A second result screen would be another
    // scene, so comparing the pointers reveals it.
    advance(6);
    EXPECT_EQ(director()->getRunningScene(), result) << "the delayed hand-over does not come again";
}

// The win animation takes the foundations in order, kings first: 1 to 4 in
// portrait, 4 to 1 in landscape, where the bottom bar makes way for it.
TEST_F(GameWinTest, TheWinAnimationTakesTheFoundationsInOrientationOrder) {
    struct Case {
        int orientation;
        int firstPile;
        bool bottomBarShown;
    };
    // Plays the win twice, once for each orientation, which is set before the scene opens.
    for (const Case c : {Case{1, 1, true}, Case{2, 4, false}}) {
        Common::CURRENT_ORIENTATION = c.orientation;
        ASSERT_NE(openThreeCardsLeft(), nullptr);
        playTheLastCards();
        ASSERT_TRUE(advanceUntil([&] { return screen->isGameOver(); }, 3.0));
        auto* animation = findByType<SpiralCards>();
        ASSERT_NE(animation, nullptr);
        // All four suits in one list, thirteen cards to a pile. Index 0 is thus the king of the
        // first pile and index 12 its ace.
        ASSERT_EQ(animation->getCards().size(), 52u);
        Foundation* first = GameHandler::getInstance()->foundations.at(c.firstPile - 1);
        EXPECT_EQ(animation->getCards().at(0), first->cards.back()) << "orientation " << c.orientation;
        EXPECT_EQ(animation->getCards().at(12), first->cards.front()) << "orientation " << c.orientation;
        EXPECT_TRUE(animation->isStarted());
        EXPECT_EQ(screen->getBottomBar()->isVisible(), c.bottomBarShown) << "orientation " << c.orientation;
        // Lets this win reach its result screen before the next round opens a new table.
        advance(6);
    }
}

}  // namespace

namespace {

TEST_F(GameWinTest, ABookmarkedDealWonOfflineIsMarkedSolvedInTheStoredListOnly) {
    // Replaces the answer given in SetUp and comes before the scene opens, so the whole game is
    // played offline.
    java()->answerBool("ConnectionDetector.isConnectingToInternet", false);
    GameHandler::getInstance()->bookMarkGame(164);
    ASSERT_NE(openThreeCardsLeft(), nullptr);
    java()->clearCalls();
    playTheLastCards();
    ASSERT_TRUE(advanceUntil([&] { return screen->isGameOver(); }, 3.0));
    // rfind with position 0 looks only at the start of the text, so a result of 0 means the call
    // is a server request. Analytics and game-service calls may still appear.
    for (const std::string& call : winCalls())
        EXPECT_NE(call.rfind("request ", 0), 0u) << call << " went out offline";
    // Emptied and read back, so the solved mark is the stored one although no request carried it.
    GameHandler::getInstance()->clearBookmarkedObject();
    GameHandler::getInstance()->bookMarkedGameToObj();
    ASSERT_EQ(GameHandler::getInstance()->bookmarkList.records().size(), 1u);
    EXPECT_EQ(GameHandler::getInstance()->bookmarkList.records()[0]->solvedStatus, 1);
    // The records and the counters stand as online.
    EXPECT_EQ(UserDataHandler::getInstance()->getTotalGamesWon(), 1);
    EXPECT_EQ(AchievementUserDefaults::getWinGameCount(), 1);
}

}  // namespace
