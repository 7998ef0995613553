// The solution replay screen on the headless fixture: its layout in both
// orientations, a real won game replayed to its end dialog on the virtual clock
// with the gaps its speeds and the auto-complete switch give, every state's
// controls and back key, the dialog's three ways out, and solution texts the
// board cannot take.
#include "endgame/SolutionScene.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/Common.h"
#include "app/LayerTag.h"
#include "app/ScreenRoutes.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "kit/ScreenFlowFixture.h"
#include "table/AutoComplete.h"
#include "table/CardCodes.h"
#include "table/DealGenerator.h"
#include "table/GamePlayScene.h"
#include "table/TestSolver.h"
#include "table/UserMoveData.h"

namespace {

// A won game of a deal: the history a winner would upload, and the board it ends on.
struct WonGame {
    // The moves in the same five-field form that readSolutionText reads. It stays empty when the
    // solver finds no way, which is what the tests check before they rely on a won game.
    std::string text;
    std::vector<MoveRecord> moves;
    // The board after all of the moves, those of the auto-complete included, so a full replay can
    // be compared with it card for card.
    BoardModel end;
};

// Plays the deal on a bare BoardModel, without a screen: the solver goes on until auto-complete
// would be offered, then auto-complete passes bring the rest home. Without a solver path the
// result comes back with no text, no moves and a default board, so callers have to check for that.
WonGame winDeal(int deal) {
    WonGame won;
    BoardModel board = BoardModel::fromDeal(generateWinnableGame(deal));
    const auto path = testsolver::playUntil(board, [](const BoardModel& b) { return AutoComplete::isOffered(b); });
    if (!path)
        return won;
    // The path is applied here move by move, so the board has reached the auto-complete position
    // before the first pass below runs on it.
    for (const MoveRecord& move : *path) {
        board.apply(move);
        won.moves.push_back(move);
    }
    // The auto-complete plays the rest home, as the play screen would.
    for (int pass = 0; pass < 60; ++pass) {
        // The returned moves are recorded but not applied here, unlike the path's: the pass itself
        // has to advance the board it is given, or the end board would lag behind the moves.
        const std::vector<MoveRecord> home = AutoComplete::runPass(board);
        // A pass that moves nothing ends the loop. Four foundations of 13 cards take 52, so with
        // at least one card home per pass the limit of 60 is not reached.
        if (home.empty())
            break;
        won.moves.insert(won.moves.end(), home.begin(), home.end());
    }
    won.text = UserMoveData::write(won.moves);
    won.end = board;
    return won;
}

// One move as the screen started it: when, how far its cards had to go, at what speed.
struct StartedMove {
    // Seconds since playAndWatch was called, counted in whole frames, so a start is known to about
    // 1/60 s.
    double at = 0;
    // Zero-based place in the screen's list of moves.
    int index = 0;
    // The longest way among the move's cards, as the last card to land decides when the move is
    // over.
    float distance = 0;
    // Distance per second, read in the frame the move was noticed: 300 at speed 1500 takes 0.2 s.
    int speed = 0;
    bool autoComplete = false;
};

// Opens replays, reads their controls and dialog, and times their moves. The replay pointer
// follows the latest openReplay and must not be used once the screen has been left for another.
class SolutionSceneTest : public kit::ScreenFlowTest {
protected:
    SolutionSceneTest() : kit::ScreenFlowTest(engine::Size(640, 1136), engine::Size(640, 1136)) {}

    // Orientation and theme are static and outlive a test, so they are set here before any scene
    // is laid out by them.
    void SetUp() override {
        kit::ScreenFlowTest::SetUp();
        Common::CURRENT_ORIENTATION = 1;
        Common::CURRENT_THEME = 1;
    }
    // One test switches to landscape; putting portrait back here keeps that from reaching tests
    // that do not use this fixture.
    void TearDown() override {
        Common::CURRENT_ORIENTATION = 1;
        kit::ScreenFlowTest::TearDown();
    }

    // Replaces the running scene and points the fixture at the new replay, or at null if no layer
    // with the tag is a SolutionScene. Tests that open several replays in a loop depend on the
    // pointer being renewed here.
    SolutionScene* openReplay(int deal, const std::string& text) {
        runScene(SolutionScene::scene(deal, text, true));
        replay = dynamic_cast<SolutionScene*>(findByTag(LayerTag::kSolution));
        return replay;
    }
    std::string title() const { return replay->getTitleLabel()->getString(); }
    // An empty string means that no label of that name was found, so a comparison with a title
    // fails instead of crashing.
    std::string dialogTitle() const {
        auto* label = dynamic_cast<engine::Label*>(kit::findByName(replay->getPopupSprite(), "dialog_title"));
        return label ? label->getString() : "";
    }
    // Null when the name is missing or belongs to something other than a menu item.
    engine::MenuItem* dialogButton(const std::string& name) const {
        return dynamic_cast<engine::MenuItem*>(kit::findByName(replay->getPopupSprite(), name));
    }
    // Not the opposite of controlsDisabled: with some buttons on and some off both are false, so a
    // half-switched panel fails whichever of the two a test expects.
    bool controlsEnabled() const {
        return replay->getStopButton()->isEnabled() && replay->getPlayButton()->isEnabled() &&
               replay->getSpeedButton()->isEnabled() && replay->getBackButton()->isEnabled();
    }
    bool controlsDisabled() const {
        return !replay->getStopButton()->isEnabled() && !replay->getPlayButton()->isEnabled() &&
               !replay->getSpeedButton()->isEnabled() && !replay->getBackButton()->isEnabled();
    }
    // A scene change takes effect as frames run, hence the two frames before looking. The result
    // is the first tag found, or 0 when none of the three layers is there.
    int runningLayerTag() {
        advanceFrames(2);
        for (int tag : {LayerTag::kGamePlay, LayerTag::kHome, LayerTag::kSolution})
            if (findByTag(tag) != nullptr)
                return tag;
        return 0;
    }
    // The cards a move just put on its target, top card first.
    static std::vector<Card*> cardsOnTarget(const SolutionMove& move) {
        // Reads the live board, so it has to be called before a later move covers or takes away
        // the cards in question.
        GameHandler* board = GameHandler::getInstance();
        std::vector<Card*> cards;
        // A cell holds a single card, and pile ids count from 1, so cell 1 is at index 0.
        if (move.toParentType == ParentType::KESTROW) {
            cards.push_back(board->kestrows.at(move.toPileId - 1)->card.get());
            return cards;
        }
        const engine::RefVector<Card>& pile = move.toParentType == ParentType::TABLEAU
                                                  ? board->tableaus.at(move.toPileId - 1)->cards
                                                  : board->foundations.at(move.toPileId - 1)->cards;
        // A cell gives one card whatever count the text names; trusting a count of 9 here would
        // read cards the move never touched.
        const int count = move.fromParentType == ParentType::KESTROW ? 1 : move.cardCount;
        // With nine cards on the target and a count of three this takes indexes 8, 7 and 6.
        for (int i = 0; i < count; ++i)
            cards.push_back(pile.at(pile.size() - 1 - i));
        return cards;
    }
    // Runs frames and notes each move as it starts, until the replay ends or the time is up;
    // the speed button is pressed once a given number of moves has started.
    std::vector<StartedMove> playAndWatch(double seconds, const std::vector<int>& pressSpeedAfter = {}) {
        // Steps the clock one frame at a time and compares the replay's move index before and
        // after. It does not ask whether a move was really played, so it is meant for texts whose
        // moves the board can take.
        std::vector<StartedMove> started;
        double now = 0;
        // Moves that the press on play has already started lie below this index and are not
        // recorded. That is why tests expect one record fewer than there are moves.
        int seen = replay->currentMoveIndex;
        size_t press = 0;
        while (now < seconds && !replay->isSolutionFinished) {
            step(1.0f / 60);
            now += 1.0 / 60;
            // Several moves can start within one frame in auto-complete mode; the loop records
            // them all with the same time.
            for (; seen < replay->currentMoveIndex; ++seen) {
                const SolutionMove move = replay->getSolutionMoves().at(seen)->move();
                StartedMove record{now, seen, 0, replay->playingSpeed, replay->isAutoCompleteMode};
                // Taken in the frame the move is noticed, while the cards are still near their
                // start: from where a card is now to the place it is heading for.
                for (Card* card : cardsOnTarget(move))
                    record.distance = std::max(record.distance, card->getPosition().distance(card->actualPos));
                started.push_back(record);
            }
            // The count must match exactly, so two moves starting in one frame could jump over a
            // threshold and the press would never come. With {4, 8} records 0 to 3 run at the
            // first speed, 4 to 7 at the second and the rest at the third.
            if (press < pressSpeedAfter.size() && static_cast<int>(started.size()) == pressSpeedAfter[press]) {
                tapOn(replay->getSpeedButton());
                ++press;
            }
        }
        return started;
    }

    // Not owned: the running scene holds the layer, and this stays null until openReplay is
    // called.
    SolutionScene* replay = nullptr;
};

// Runs the same layout checks for a 640 by 1136 portrait and a 1024 by 768 landscape design. Title
// sizes follow the design width: 0.05 * 640 = 32 and 0.03 * 1024 = 30.72.
TEST_F(SolutionSceneTest, TheScreenShowsTheBoardBetweenItsBarsInBothOrientations) {
    struct Case {
        int orientation;
        engine::Size design;
        float titleSize;
        float panelScale;
    };
    for (const Case c : {Case{1, {640, 1136}, 0.05f * 640, 1.0f}, Case{2, {1024, 768}, 0.03f * 1024, 0.8f}}) {
        Common::CURRENT_ORIENTATION = c.orientation;
        // Has to come before the scene is opened, as the layout is built from the sizes in force
        // then. NO_BORDER may crop the design area, so the checks below use the visible size and
        // origin rather than the design size.
        director()->setDesignResolutionSize(c.design.width, c.design.height, engine::ResolutionPolicy::NO_BORDER);
        ASSERT_NE(openReplay(164, ""), nullptr);
        const engine::Size visible = director()->getVisibleSize();
        const engine::Vec2 origin = director()->getVisibleOrigin();
        SCOPED_TRACE(c.orientation == 1 ? "portrait" : "landscape");
        GameHandler* board = GameHandler::getInstance();
        EXPECT_EQ(board->getReplayScreen(), replay);
        EXPECT_EQ(board->getPlayScreen(), nullptr);
        EXPECT_EQ(board->tableaus.size(), 8u);
        EXPECT_EQ(board->kestrows.size(), 4u);
        EXPECT_EQ(board->foundations.size(), 4u);
        // The moves text is empty here: the board is dealt from the deal number alone.
        EXPECT_EQ(board->boardModel(), BoardModel::fromDeal(generateWinnableGame(164))) << "the deal's start";

        // The top bar along the visible top, 7.5% of its height, with the back button and the title.
        engine::Node* bar = replay->getTitleLabel()->getParent();
        const engine::Rect barBox = bar->getBoundingBox();
        // The bar's box is in its parent's coordinates, so its top edge is converted to world
        // space before it is compared with the visible top.
        const engine::Vec2 barTop = bar->getParent()->convertToWorldSpace(engine::Vec2(0, barBox.getMaxY()));
        EXPECT_NEAR(barTop.y, origin.y + visible.height, 0.5f);
        EXPECT_NEAR(barBox.size.height, visible.height * 0.075f, 0.5f);
        EXPECT_NEAR(barBox.size.width, visible.width, 0.5f);
        EXPECT_EQ(title(), "Solution");
        EXPECT_NEAR(replay->getTitleLabel()->getSystemFontSize(), c.titleSize, 0.01f);
        EXPECT_NEAR(replay->getBackButton()->getPositionX(), visible.width * 0.1f, 0.01f);
        // Anchored at its right edge, the button reaches leftwards from a tenth of the width, 64
        // on a 640 wide screen.
        EXPECT_EQ(replay->getBackButton()->getAnchorPoint(), engine::Vec2(1, 0.5f));

        // The control panel on the visible bottom: stop, play, speed at a sixth, a half, five sixths.
        engine::Node* panel = findByName("control_panel");
        ASSERT_NE(panel, nullptr);
        EXPECT_FLOAT_EQ(panel->getScale(), c.panelScale);
        const float panelHeight = panel->getContentSize().height;
        // The content height leaves the scale out. In landscape the panel is drawn 0.8 times as
        // high, so a centre at 0.4 of the height puts its lower edge exactly on the visible
        // bottom; in portrait, unscaled, 0.8 leaves a gap of 0.3 of the height below it.
        const float expectedCentre = origin.y + (c.orientation == 1 ? 0.8f * panelHeight : 0.4f * panelHeight);
        EXPECT_NEAR(kit::worldCentre(panel).y, expectedCentre, 0.5f);
        EXPECT_NEAR(kit::worldCentre(panel).x, director()->getWinSize().width / 2, 0.5f);
        const float width = panel->getContentSize().width;
        EXPECT_NEAR(replay->getStopButton()->getPositionX(), width / 6, 0.01f);
        EXPECT_NEAR(replay->getPlayButton()->getPositionX(), width / 2, 0.01f);
        EXPECT_NEAR(replay->getSpeedButton()->getPositionX(), width * 5 / 6, 0.01f);
        // The button's own looks are fully transparent, yet it still takes the taps; the label
        // drawn at the same position is what the player sees.
        for (const engine::Node* look : replay->getSpeedButton()->getChildren())
            EXPECT_EQ(look->getDisplayedOpacity(), 0) << "only the speed's label shows";
        EXPECT_EQ(replay->getSpeedLabel()->getString(), "1X");
        EXPECT_EQ(replay->getSpeedLabel()->getPosition(), replay->getSpeedButton()->getPosition());
        auto* deal = dynamic_cast<engine::Label*>(findByName("deal_label"));
        ASSERT_NE(deal, nullptr);
        EXPECT_EQ(deal->getString(), "Game#164");
        EXPECT_NEAR(deal->getPositionY(), 1.5f * panelHeight, 0.01f);
        // The board lies between the bars: the columns below the top bar, above the panel.
        for (const Tableau* column : board->tableaus)
            EXPECT_LT(column->getParent()->convertToWorldSpace(column->getPosition()).y, barTop.y - barBox.size.height);
    }
}

// Follows a complete game from the first press to the dialog, then compares the board with the one
// the model reached without a screen.
TEST_F(SolutionSceneTest, AWonGameReplaysToItsEndDialogAndLeavesTheWonBoard) {
    const WonGame won = winDeal(164);
    ASSERT_FALSE(won.text.empty()) << "the solver found no way to ordered columns";
    ASSERT_NE(openReplay(164, won.text), nullptr);
    ASSERT_EQ(replay->getSolutionMoves().size(), won.moves.size());
    tapOn(replay->getPlayButton());
    EXPECT_TRUE(replay->isSolutionStarted);
    EXPECT_EQ(title(), "Slow");
    // The limit is an hour of virtual time, not of real waiting; it is there so that a stuck
    // replay fails and names the move it stopped at.
    ASSERT_TRUE(advanceUntil([&] { return replay->isSolutionFinished; }, 3600))
        << "stopped at move " << replay->currentMoveIndex << " of " << won.moves.size();
    EXPECT_EQ(replay->currentMoveIndex, static_cast<int>(won.moves.size()));
    // The cards come to rest before the end: the board is the won board.
    advance(1);
    // Compares the logical piles; the loop below adds that the card nodes really lie on their
    // foundations, which the model cannot tell.
    EXPECT_EQ(GameHandler::getInstance()->boardModel(), won.end);
    for (const Foundation* home : GameHandler::getInstance()->foundations) {
        EXPECT_EQ(home->cards.size(), 13u);
        for (const Card* card : home->cards)
            EXPECT_EQ(card->getPosition(), home->getPosition());
    }
    ASSERT_NE(replay->getPopupSprite(), nullptr);
    EXPECT_TRUE(replay->isPopupShown);
    EXPECT_EQ(dialogTitle(), "Solution ended");
    EXPECT_EQ(title(), "Solution finished");
    EXPECT_TRUE(controlsDisabled());
    // The stop and back dialogs pause the engine, the end dialog does not.
    EXPECT_FALSE(director()->isPaused()) << "the end leaves the engine running";
}

// Checks the time between neighbouring moves against the distance travelled, through all three
// speeds and into auto-complete mode.
TEST_F(SolutionSceneTest, EachSpeedSetsTheGapsAndAutoCompleteDropsThemForGood) {
    const WonGame won = winDeal(164);
    ASSERT_FALSE(won.text.empty());
    ASSERT_NE(openReplay(164, won.text), nullptr);
    tapOn(replay->getPlayButton());
    // Four moves at each speed, then the third speed to the end.
    const std::vector<StartedMove> started = playAndWatch(3600, {4, 8});
    ASSERT_TRUE(replay->isSolutionFinished);
    ASSERT_EQ(started.size() + 1, won.moves.size()) << "every move after the first, which the press started";
    // Records 1, 5 and 9 lie inside the three blocks, clear of the moves at which the button was
    // pressed.
    EXPECT_EQ(started.at(1).speed, 1500);
    EXPECT_EQ(started.at(5).speed, 3000);
    EXPECT_EQ(started.at(9).speed, 4000);
    bool sawAutoComplete = false;
    // The last record has no successor to measure a gap to, so the loop stops one short of it.
    for (size_t i = 0; i + 1 < started.size(); ++i) {
        const StartedMove& move = started[i];
        const double gap = started[i + 1].at - move.at;
        // The next move starts half a second after the cards land; in auto-complete mode at once.
        const double expected = move.distance / move.speed + (move.autoComplete ? 0.0 : 0.5);
        // The tolerance is three frames, since both starts are known only to the frame.
        EXPECT_NEAR(gap, expected, 0.05) << "after move " << i << " at speed " << move.speed;
        if (move.autoComplete) {
            EXPECT_EQ(move.speed, 6000) << i;
            sawAutoComplete = true;
        } else {
            // Once one move has run in the mode, a later one outside it is an error: the mode must
            // not go off again.
            EXPECT_FALSE(sawAutoComplete) << "auto-complete mode went off at move " << i;
        }
    }
    // Without this the test would also pass if the mode never came on, as its checks would simply
    // not run.
    EXPECT_TRUE(sawAutoComplete);
    // The switch is the board's shape: every column one ordered run from that move on.
    EXPECT_EQ(replay->getSpeedLabel()->getString(), "3X") << "the label keeps the last chosen speed";
}

// One press before the start makes the speed 2X, so the cycle below begins at 3X and wraps through
// 1X back to 2X.
TEST_F(SolutionSceneTest, TheSpeedButtonCyclesLabelAndTitleAndDoesNothingInAutoCompleteMode) {
    ASSERT_NE(openReplay(164, winDeal(164).text), nullptr);
    // Before the start the title stays; the label and the status change.
    tapOn(replay->getSpeedButton());
    EXPECT_EQ(replay->getSpeedLabel()->getString(), "2X");
    EXPECT_EQ(title(), "Solution");
    // The status is kept although the title does not show it yet; the first press on play then
    // puts it there.
    EXPECT_EQ(replay->speedStatusText, "Normal");
    tapOn(replay->getPlayButton());
    EXPECT_EQ(title(), "Normal");
    const struct {
        const char* label;
        const char* status;
        int speed;
    } cycle[] = {{"3X", "Fast", 4000}, {"1X", "Slow", 1500}, {"2X", "Normal", 3000}};
    for (const auto& next : cycle) {
        tapOn(replay->getSpeedButton());
        EXPECT_EQ(replay->getSpeedLabel()->getString(), next.label);
        EXPECT_EQ(title(), next.status);
        EXPECT_EQ(replay->replaySpeed(), next.speed);
    }
    // Paused, a new speed shows in the title and the engine stays paused.
    tapOn(replay->getPlayButton());
    EXPECT_EQ(title(), "Paused");
    tapOn(replay->getSpeedButton());
    EXPECT_EQ(title(), "Fast");
    // Choosing a speed replaces the "Paused" title but must not set the cards moving again.
    EXPECT_TRUE(director()->isPaused());
    // The mode is set by hand, which saves playing a game up to the point where the replay
    // switches by itself.
    replay->isAutoCompleteMode = true;
    replay->playingSpeed = 6000;
    tapOn(replay->getSpeedButton());
    // 6000 is not one of the three steps, so the next speed after it is 6000 again, and the label
    // stays at the 3X chosen while paused.
    EXPECT_EQ(replay->replaySpeed(), 6000);
    EXPECT_EQ(replay->getSpeedLabel()->getString(), "3X");
}

// The play button is also the pause button: the second press holds the replay, the third lets it
// go on.
TEST_F(SolutionSceneTest, PauseHoldsTheCardsAndTheWaitAndPlayGoesOnWhereItWas) {
    ASSERT_NE(openReplay(164, winDeal(164).text), nullptr);
    tapOn(replay->getPlayButton());
    advance(0.1);
    tapOn(replay->getPlayButton());
    EXPECT_TRUE(replay->isSolutionPaused);
    EXPECT_TRUE(director()->isPaused());
    EXPECT_EQ(title(), "Paused");
    const int index = replay->currentMoveIndex;
    std::vector<engine::Vec2> positions;
    for (const Card* card : GameHandler::getInstance()->foundations.at(0)->cards)
        positions.push_back(card->getPosition());
    const BoardModel held = GameHandler::getInstance()->boardModel();
    // Far longer than a move can take: even the diagonal of the 640 by 1136 screen, about 1304,
    // needs 0.87 s at speed 1500 plus the half second. A replay that was not held would have moved
    // on.
    advance(5);
    EXPECT_EQ(replay->currentMoveIndex, index);
    EXPECT_EQ(GameHandler::getInstance()->boardModel(), held);
    tapOn(replay->getPlayButton());
    EXPECT_FALSE(replay->isSolutionPaused);
    EXPECT_FALSE(director()->isPaused());
    EXPECT_EQ(title(), "Slow");
    EXPECT_TRUE(advanceUntil([&] { return replay->currentMoveIndex > index; }, 5));
}

// Before the first play there is nothing to stop, so the way back needs no dialog.
TEST_F(SolutionSceneTest, BackAndStopBeforeTheFirstPlay) {
    // Stop does nothing yet; the back button and the back key both leave for the deal's table.
    ASSERT_NE(openReplay(164, winDeal(164).text), nullptr);
    tapOn(replay->getStopButton());
    EXPECT_EQ(replay->getPopupSprite(), nullptr);
    EXPECT_EQ(title(), "Solution");
    EXPECT_FALSE(replay->isSolutionStopped);

    for (bool key : {true, false}) {
        // Renewed for both rounds, so that the streak of 4 checked at the end is the one stored
        // here and not what an earlier round left.
        storeGameInProgress();
        ASSERT_NE(openReplay(321, ""), nullptr);
        if (key)
            pressBack();
        else
            tapOn(replay->getBackButton());
        ASSERT_EQ(runningLayerTag(), LayerTag::kGamePlay) << (key ? "back key" : "back button");
        auto* table = dynamic_cast<GamePlayScene*>(findByTag(LayerTag::kGamePlay));
        // The deal differs from 164 used above, which shows that the table takes its number from
        // the replay just left.
        EXPECT_EQ(table->getDealNumber(), 321);
        EXPECT_TRUE(table->isNumberedDeal());
        EXPECT_EQ(AchievementUserDefaults::getWinningStreakGameCount(), 4) << "nothing dropped";
    }
}

// Back opens a dialog that is only an interruption: closing it by any of the ways tried here
// returns to the state before it, playing or paused.
TEST_F(SolutionSceneTest, BackWhilePlayingOrPausedOpensTheDialogAndClosingReturnsToTheReplay) {
    const std::string text = winDeal(164).text;
    struct Case {
        bool paused;
        const char* how;
        const char* titleAfter;
    };
    for (const Case c : {Case{false, "close button", "Slow"}, Case{false, "back key", "Slow"},
                         Case{true, "touch outside", "Paused"}, Case{true, "close button", "Paused"}}) {
        SCOPED_TRACE(std::string(c.paused ? "paused, " : "playing, ") + c.how);
        ASSERT_NE(openReplay(164, text), nullptr);
        tapOn(replay->getPlayButton());
        advance(0.2);
        if (c.paused)
            tapOn(replay->getPlayButton());
        // The same key that left the screen before the first play now opens the dialog.
        pressBack();
        ASSERT_TRUE(replay->isPopupShown);
        EXPECT_EQ(dialogTitle(), "Solution stopped");
        EXPECT_EQ(title(), "Stopped");
        // This flag is what tells the back dialog from the stop dialog, which has the same title
        // but leads home when it is closed.
        EXPECT_FALSE(replay->isSolutionStopped);
        EXPECT_TRUE(director()->isPaused());
        EXPECT_TRUE(controlsDisabled());
        // A touch on the dialog away from its buttons leaves it open; nothing moves meanwhile.
        const int index = replay->currentMoveIndex;
        // The dialog's position in world space, moved up by 60 to a spot that is on the dialog but
        // on none of its buttons.
        tap(replay->getPopupSprite()->getParent()->convertToWorldSpace(replay->getPopupSprite()->getPosition()) +
            engine::Vec2(0, 60));
        EXPECT_TRUE(replay->isPopupShown);
        // The flag keeps the player's own pause apart from the one the dialog imposes on the
        // engine. Closing needs that difference to know whether to go on or stay paused.
        EXPECT_EQ(replay->isSolutionPaused, c.paused);
        advance(3);
        EXPECT_EQ(replay->currentMoveIndex, index);

        if (std::string(c.how) == "touch outside")
            tap(engine::Vec2(20, 20));
        else if (std::string(c.how) == "back key")
            pressBack();
        else
            tapOn(dialogButton("close"));
        EXPECT_FALSE(replay->isPopupShown);
        EXPECT_EQ(findByTag(SolutionScene::kPopupTag), nullptr);
        EXPECT_TRUE(controlsEnabled());
        EXPECT_EQ(title(), c.titleAfter);
        // The engine runs again only if the replay was running when back was pressed.
        EXPECT_EQ(director()->isPaused(), c.paused);
        EXPECT_EQ(runningLayerTag(), LayerTag::kSolution);
        // A replay that was paused stays so until play is pressed; one that was playing needs no
        // press, and pressing here would pause it.
        if (c.paused)
            tapOn(replay->getPlayButton());
        EXPECT_TRUE(advanceUntil([&] { return replay->currentMoveIndex > index; }, 5)) << "the replay goes on";
    }
}

// Unlike the back dialog, these two do not return to the replay: however they are closed, the home
// screen follows.
TEST_F(SolutionSceneTest, AStopOrTheEndLeadsHomeWhenTheDialogCloses) {
    const std::string text = winDeal(164).text;
    struct Case {
        bool end;
        const char* how;
    };
    for (const Case c : {Case{false, "close button"}, Case{false, "back key"}, Case{true, "close button"},
                         Case{true, "touch outside"}, Case{true, "back key"}}) {
        SCOPED_TRACE(std::string(c.end ? "end, " : "stop, ") + c.how);
        // The round before ended on the home screen, which sets its own design size, so the play
        // screen's size has to be put back first.
        setPlayScreenDesignSize();
        // The source id of 0 makes the single move unplayable, so the first press on play goes
        // straight to the end.
        ASSERT_NE(openReplay(164, c.end ? "T:0:C:1:1" : text), nullptr);
        tapOn(replay->getPlayButton());
        if (!c.end) {
            advance(0.3);
            tapOn(replay->getStopButton());
            EXPECT_TRUE(replay->isSolutionStopped);
            EXPECT_EQ(title(), "Stopped");
            EXPECT_EQ(dialogTitle(), "Solution stopped");
            EXPECT_TRUE(director()->isPaused());
            // Neither stop nor back opens a second dialog.
            replay->stopSolution(replay->getStopButton());
            // Counts the dialogs by tag among the screen's children, as a search by tag would not
            // show that there are two.
            int dialogs = 0;
            for (engine::Node* child : replay->getChildren())
                dialogs += child->getTag() == SolutionScene::kPopupTag ? 1 : 0;
            EXPECT_EQ(dialogs, 1) << "a second stop opens no second dialog";
        } else {
            EXPECT_TRUE(replay->isSolutionFinished);
            EXPECT_EQ(dialogTitle(), "Solution ended");
        }
        EXPECT_TRUE(controlsDisabled());
        if (std::string(c.how) == "touch outside")
            tap(engine::Vec2(20, 20));
        else if (std::string(c.how) == "back key")
            pressBack();
        else
            tapOn(dialogButton("close"));
        // The stop dialog had paused the engine; left like that, the home screen would stand
        // still.
        EXPECT_FALSE(director()->isPaused());
        EXPECT_EQ(runningLayerTag(), LayerTag::kHome);
        EXPECT_EQ(director()->getDesignResolutionSize(), engine::Size(768, 1024)) << "the home screen's size";
    }
}

// Tries both buttons from all three states that show the dialog. Both lead to the deal's table,
// but only restart gives up the game in progress.
TEST_F(SolutionSceneTest, TheDialogsResumeAndRestartButtonsOpenTheDealsTable) {
    const std::string text = winDeal(164).text;
    struct Case {
        const char* state;
        const char* button;
    };
    for (const Case c : {Case{"back", "resume"}, Case{"stop", "resume"}, Case{"end", "resume"}, Case{"back", "restart"},
                         Case{"stop", "restart"}, Case{"end", "restart"}}) {
        SCOPED_TRACE(std::string(c.state) + ", " + c.button);
        storeGameInProgress();
        // The handler is a single shared object, so a restart in one round would otherwise still
        // be marked in the next.
        GameHandler::getInstance()->isGameRestarted = false;
        const std::string state = c.state;
        // An empty text reaches the end at the first press on play, which is why the end state
        // needs no further step below.
        ASSERT_NE(openReplay(164, state == "end" ? "" : text), nullptr);
        tapOn(replay->getPlayButton());
        advance(0.3);
        if (state == "back")
            pressBack();
        else if (state == "stop")
            tapOn(replay->getStopButton());
        ASSERT_TRUE(replay->isPopupShown);
        if (java != nullptr)
            java->clearCalls();
        tapOn(dialogButton(c.button));
        EXPECT_FALSE(director()->isPaused());
        ASSERT_EQ(runningLayerTag(), LayerTag::kGamePlay);
        auto* table = dynamic_cast<GamePlayScene*>(findByTag(LayerTag::kGamePlay));
        EXPECT_EQ(table->getDealNumber(), 164);
        if (std::string(c.button) == "restart") {
            // Also after a won deal the restart ends the streak.
            expectGameInProgressDropped();
            if (java != nullptr) {
                EXPECT_TRUE(analyticsSent("GAME RESTART"));
            }
        } else {
            EXPECT_EQ(AchievementUserDefaults::getWinningStreakGameCount(), 4);
            // The stand-in texts are no game the table can restore: it keeps them aside
            // instead of dropping them as a restart does.
            EXPECT_EQ(UserDataHandler::getInstance()->getRejectedGameUndoData(), "moves");
        }
    }
}

// Mixes moves that fail for different reasons with two that can be played, and expects the board
// to show those two and nothing else.
TEST_F(SolutionSceneTest, MovesTheBoardCannotTakeArePassedOverAndTheReplayGoesOn) {
    // Deal 164's start: every column holds 6 or 7 cards, the cells are empty.
    const std::string text =
        "T:0:C:1:1#T:1:C:0:1#T:9:C:1:1#T:1:T:2:8#C:3:T:1:1#F:1:T:2:1#T:1:C:9:1#T:1:T:2:0#"  // none playable
        "T:1:C:1:1#"                                                                        // playable
        "T:2:C:1:1#T:2:C:2:2#"                                                              // cell taken; two cards
        "C:1:T:3:1";                                                                        // playable
    ASSERT_NE(openReplay(164, text), nullptr);
    // All twelve have their five fields, so reading keeps them: 8 + 1 + 2 + 1. Whether a move can
    // be played is judged later, against the board as it stands then. T:2:C:1:1, for example,
    // fails only because the move before it filled cell 1.
    ASSERT_EQ(replay->getSolutionMoves().size(), 12u);
    const BoardModel start = GameHandler::getInstance()->boardModel();
    tapOn(replay->getPlayButton());
    ASSERT_TRUE(advanceUntil([&] { return replay->isSolutionFinished; }, 10));
    EXPECT_EQ(dialogTitle(), "Solution ended");
    advance(1);
    BoardModel expected = start;
    // The same card makes both moves, from column 1 to cell 1 and on to column 3. Whether its rank
    // and suit fit there does not matter, as a move is judged by places and card counts alone.
    const CardFace top = *start.topCard({ParentType::TABLEAU, 1});
    expected.apply({ParentType::TABLEAU, 1, ParentType::KESTROW, 1, {top}});
    expected.apply({ParentType::KESTROW, 1, ParentType::TABLEAU, 3, {top}});
    EXPECT_EQ(GameHandler::getInstance()->boardModel(), expected);
}

// The first four texts yield no moves at all. The last yields three that cannot be played: a
// source id of 0, an empty cell, and 50 cards from one column.
TEST_F(SolutionSceneTest, ATextWithNoPlayableMoveEndsAtTheFirstPlay) {
    for (const char* text : {"", "#", "T:1:F:1", "garbage", "T:0:F:1:1#C:1:T:1:1#T:1:T:2:50"}) {
        ASSERT_NE(openReplay(164, text), nullptr);
        // Opening such a replay does not end it; the end waits for the press on play.
        EXPECT_FALSE(replay->isSolutionFinished) << text;
        tapOn(replay->getPlayButton());
        EXPECT_TRUE(replay->isSolutionFinished) << text;
        EXPECT_EQ(dialogTitle(), "Solution ended") << text;
    }
}

// Both cards travel on their own, so the danger is that each landing starts a next move; the
// replay must wait for the later one and go on once.
TEST_F(SolutionSceneTest, ASeveralCardMoveHomeIsFollowedByOneNextMoveAfterItsLastCard) {
    // Two cards of column 1 to foundation 1 at once, then two single moves into cells.
    ASSERT_NE(openReplay(164, "T:1:F:1:2#T:2:C:1:1#T:3:C:2:1"), nullptr);
    GameHandler* board = GameHandler::getInstance();
    // A reference to the live column, so the distances below have to be taken before the press on
    // play takes the two cards away.
    const engine::RefVector<Card>& column = board->tableaus.at(0)->cards;
    const engine::Vec2 home = board->foundations.at(0)->getPosition();
    const float farther = std::max(column.at(column.size() - 1)->getPosition().distance(home),
                                   column.at(column.size() - 2)->getPosition().distance(home));
    tapOn(replay->getPlayButton());
    const std::vector<StartedMove> started = playAndWatch(20);
    advance(1);
    ASSERT_TRUE(replay->isSolutionFinished);
    // The move home was started by the press itself, so the records begin with the second move, at
    // index 1.
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].index, 1);
    // Half a second after the farther card has landed, and only once.
    EXPECT_NEAR(started[0].at, farther / 1500 + 0.5, 0.05);
    EXPECT_NEAR(started[1].at - started[0].at, started[0].distance / 1500 + 0.5, 0.05);
    EXPECT_EQ(board->foundations.at(0)->cards.size(), 2u);
    EXPECT_NE(board->kestrows.at(0)->card, nullptr);
    EXPECT_NE(board->kestrows.at(1)->card, nullptr);
}

// The cards must not be turned round on the way, and the move after them must wait for their
// travel.
TEST_F(SolutionSceneTest, ARunOfThreeKeepsItsOrderOnItsNewColumn) {
    ASSERT_NE(openReplay(164, "T:1:T:2:3#T:3:C:1:1"), nullptr);
    GameHandler* board = GameHandler::getInstance();
    // A copy, not a reference: the column loses three cards at the press, and the old order is
    // needed for the comparison.
    const engine::RefVector<Card> from = board->tableaus.at(0)->cards;
    const size_t before = board->tableaus.at(1)->cards.size();
    tapOn(replay->getPlayButton());
    const Card* top = from.back();
    // Read right after the press, when the card's destination is set but nearly all of its way
    // still lies ahead.
    const float travel = top->getPosition().distance(top->actualPos) / 1500;
    const std::vector<StartedMove> started = playAndWatch(10);
    ASSERT_TRUE(replay->isSolutionFinished);
    const engine::RefVector<Card>& to = board->tableaus.at(1)->cards;
    ASSERT_EQ(to.size(), before + 3);
    // With seven cards on the old column, its indexes 4, 5 and 6 must come to lie on the new one
    // in that same order.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(to.at(before + i), from.at(from.size() - 3 + i)) << "the deepest lowest, the top card on top";
    // The next move starts half a second after the top card's travel.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NEAR(started[0].at, travel + 0.5, 0.04);
}

// Moves to cells and columns do not hold up the next one in this mode, while a move home still
// does.
TEST_F(SolutionSceneTest, InAutoCompleteModeMovesToColumnsAndCellsFollowAtOnce) {
    // The mode as the check leaves it once the board is in shape: speed 6000, no gaps.
    ASSERT_NE(openReplay(164, "T:1:C:1:1#T:2:C:2:1#T:3:T:4:1#T:5:F:1:1#T:6:C:3:1"), nullptr);
    replay->isAutoCompleteMode = true;
    replay->playingSpeed = ReplaySpeed::kAutoComplete;
    GameHandler* board = GameHandler::getInstance();
    // Measured before the press, as afterwards the card is no longer on its column.
    const float toHome =
        board->tableaus.at(4)->cards.back()->getPosition().distance(board->foundations.at(0)->getPosition());
    tapOn(replay->getPlayButton());
    // The press runs through the two cell moves and the column move, then starts the move home and
    // stops there, which leaves the fifth move waiting.
    EXPECT_EQ(replay->currentMoveIndex, 4) << "the cell and column moves start together, the foundation move too";
    const std::vector<StartedMove> started = playAndWatch(5);
    ASSERT_EQ(started.size(), 1u);
    // The move after the foundation move waits only for its card to land, with no half second.
    EXPECT_NEAR(started[0].at, toHome / 6000, 0.04);
    EXPECT_TRUE(replay->isSolutionFinished);
}

// An action code handed straight to the screen must change neither the title nor open a dialog.
TEST_F(SolutionSceneTest, ActionCodesReachingTheReplayChangeNothing) {
    ASSERT_NE(openReplay(164, ""), nullptr);
    replay->callbackToCppWithActionAndResponse(6028, "12");
    EXPECT_EQ(title(), "Solution");
    EXPECT_FALSE(replay->isPopupShown);
}

}  // namespace
