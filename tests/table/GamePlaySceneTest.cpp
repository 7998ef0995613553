// The play screen on the headless fixture: its set-up, touches through the
// dispatcher, undo, hints, auto-complete, the timers on the virtual clock and
// the saved game across a rebuild of the screen.
#include "table/GamePlayScene.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "help/EducateLayer.h"
#include "help/Notification.h"
#include "records/AchievementUserDefaults.h"
#include "table/AutoComplete.h"
#include "table/CardCodes.h"
#include "table/DealGenerator.h"
#include "table/GamePlayStage.h"
#include "table/HintSearch.h"
#include "table/MoveRules.h"
#include "table/SavedGame.h"
#include "table/TableSceneFixture.h"
#include "table/TestBoards.h"
#include "table/TestSolver.h"

namespace {

const char* const kWorkedExample =
    "S:490,T:185,M:98,id:164|S13,H12#H13#0#0#0#0#0#0|0#0#0#0|"
    "C1,C2,C3,C4,C5,C6,C7,C8,C9,C10,C11,C12,C13#D1,D2,D3,D4,D5,D6,D7,D8,D9,D10,D11,D12,D13#"
    "H1,H2,H3,H4,H5,H6,H7,H8,H9,H10,H11#S1,S2,S3,S4,S5,S6,S7,S8,S9,S10,S11,S12";

// Each test opens the play screen through open(), then drives it with touches in world
// coordinates, button calls and the virtual clock. Two things can be compared afterwards: the
// board on show, read through GameHandler, and the rules' board inside the scene. A test that
// needs a later position first stores a game text, and the next open() restores it.
class GamePlaySceneTest : public TableSceneTest {
protected:
    // Both sizes are 640 x 1136, so the table's resting place at (320, 568), which tests check
    // below, is the middle of the screen.
    GamePlaySceneTest() : TableSceneTest(engine::Size(640, 1136), engine::Size(640, 1136)) {}

    // The two flags are global state and are set after the base set-up. Without the splash flag
    // the table stands in place at once. With the hint marked as already shown, a long advance()
    // does not put the coach mark over the table; the idle test turns that flag back off.
    void SetUp() override {
        TableSceneTest::SetUp();
        Common::IS_SPLASH = false;
        GameManager::getInstance()->setHasShownEducateHint(true);
    }

    // A stored game in progress wins over the deal number. Tests that store a position of deal 164
    // call open(1) and still get 164, which proves the board came from the store. The result is
    // null if no node with the play screen's tag and type is found.
    GamePlayScene* open(int deal = 164, bool numbered = true) {
        runScene(GamePlayScene::scene(deal, numbered));
        screen = dynamic_cast<GamePlayScene*>(findByTag(LayerTag::kGamePlay));
        return screen;
    }
    // Fetched anew on each call, so callers see the piles of the screen that is open now.
    GameHandler* board() const { return GameHandler::getInstance(); }
    // Card positions are relative to the table layer while touches are given in world space. The
    // current position is used, so for a card in flight this is where it is now, not where it will
    // rest.
    engine::Vec2 worldOf(const Card* card) const {
        return screen->getTableLayer()->convertToWorldSpace(card->getPosition());
    }
    std::string labelText(engine::Node* bar, float anchorX) const;
    // The board the scene shows and the one the rules hold must never part.
    void expectBoardsAgree() const { EXPECT_EQ(board()->boardModel(), screen->game().board()); }
    // The first hint that goes to a column, or the first of all.
    HintRecord firstHint(int wantedKind = ParentType::TABLEAU) const {
        // Hints are worked out afresh from the rules' board, so the result fits the position after
        // moves made in the test, whatever the scene's own hint list holds.
        const auto hints = HintSearch::calculateHints(screen->game().board());
        for (const HintRecord& hint : hints)
            if (hint.target.parentType == wantedKind)
                return hint;
        // If no hint has the wanted kind, the first one of another kind is returned, so a caller
        // that depends on the kind has to check it. With no hints at all the record has no cards,
        // and cards.back() must not be read.
        return hints.empty() ? HintRecord{} : hints.front();
    }
    // Both texts are written together, so a history left by an earlier store() cannot end up
    // beside a new board. Leaving out the second argument clears the history.
    void store(const std::string& boardText, const std::string& history = "") {
        UserDataHandler::getInstance()->setGameInterMediateStage(boardText);
        UserDataHandler::getInstance()->setGameUndoData(history);
    }

    // Stores a game in progress of a deal that real play brings to a position meeting the goal.
    std::optional<BoardModel> storeGameReaching(int deal, const std::function<bool(const BoardModel&)>& goal,
                                                testsolver::Preference preference = testsolver::Preference::Home) {
        // The score and seconds keep the values a new GamePlayStage has; a test that needs
        // particular figures fills in a stage itself.
        GamePlayStage stage;
        stage.dealNumber = deal;
        stage.board = BoardModel::fromDeal(generateWinnableGame(deal));
        const auto path = testsolver::playUntil(stage.board, goal, 200000, preference);
        // Nothing has been stored at this point, so a failed search leaves the saved game as it
        // was. Callers have to check the result before they open the screen.
        if (!path)
            return std::nullopt;
        // The search hands back a list of moves, so they are replayed from the deal to bring the
        // stage's board to the position that is to be saved.
        for (const MoveRecord& move : *path)
            stage.board.apply(move);
        // The move counter has to match the history written beside it: a path of 40 moves is
        // stored as 40 moves made.
        stage.moves = static_cast<int>(path->size());
        const auto texts = SavedGame::write(stage, *path);
        store(texts.first, texts.second);
        return stage.board;
    }

    // Set by open() and not owned here. It goes stale once the scene is replaced, so tests that
    // leave the screen look at tags and stored data afterwards instead.
    GamePlayScene* screen = nullptr;
};

// The deal number alone fixes the layout, so generating deal 164 again gives the board to compare
// with.
TEST_F(GamePlaySceneTest, FreshDealIsDealtRegisteredAndWaitsForTheFirstTouch) {
    ASSERT_NE(open(164), nullptr);
    EXPECT_EQ(board()->getPlayScreen(), screen);
    EXPECT_EQ(board()->boardModel(), BoardModel::fromDeal(generateWinnableGame(164)));
    expectBoardsAgree();
    EXPECT_EQ(Common::CURRENT_GAME_ID, 164);
    EXPECT_FALSE(Common::IS_SPLASH);
    EXPECT_TRUE(screen->getWasItEasyDeal());
    EXPECT_FALSE(screen->getWasItMostDifficultDeal());
    EXPECT_FALSE(screen->isSavedGamePresent());
    EXPECT_NE(findByText("0000"), nullptr);
    EXPECT_NE(findByText("00:00"), nullptr);
    EXPECT_NE(findByText("Numbered #164"), nullptr);
    // The table is in place at once and the clock stands until a touch.
    EXPECT_EQ(screen->getTableLayer()->getPosition(), engine::Vec2(320, 568));
    // Five seconds without a touch must count nothing, and the timer must not even be scheduled.
    advance(5);
    EXPECT_EQ(screen->getClock().totalSeconds(), 0);
    EXPECT_FALSE(screen->isScheduled(GamePlayScene::kClockTimer));
    tap(engine::Vec2(320, 300));
    // The extra 0.05 s carries the clock past its third second, so the check does not hang on a
    // frame landing exactly on 3.0.
    advance(3.05);
    EXPECT_EQ(screen->getClock().totalSeconds(), 3);
    EXPECT_NE(findByText("00:03"), nullptr);
}

// The deal line's icon says which kind of deal it names: the dice only for a random deal,
// the number sign for a numbered one.
TEST_F(GamePlaySceneTest, TheDealLineShowsTheIconOfItsKindOfDeal) {
    struct Case {
        bool numbered;
        const char* text;
        const char* icon;
        const char* notIcon;
    } cases[] = {
        {true, "Numbered #164", "game_numbered.png", "game_random.png"},
        {false, "Random #164", "game_random.png", "game_numbered.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_NE(open(164, c.numbered), nullptr);
        engine::Node* line = findByText(c.text);
        ASSERT_NE(line, nullptr);
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        // The frame has to be loaded, or the comparisons below would have no picture to compare
        // with.
        ASSERT_NE(frames->getSpriteFrameByName(c.icon), nullptr);
        // The search covers only the node that holds the label. Finding exactly one sprite there
        // makes icons[0] the deal line's icon and not some other picture on the screen.
        std::vector<engine::Sprite*> icons = kit::findAllByType<engine::Sprite>(line->getParent());
        ASSERT_EQ(icons.size(), 1u);
        EXPECT_TRUE(icons[0]->isFrameDisplayed(frames->getSpriteFrameByName(c.icon)));
        // If both names led to the same picture, the check above would pass for either kind of
        // deal; this one rules that out.
        EXPECT_FALSE(icons[0]->isFrameDisplayed(frames->getSpriteFrameByName(c.notIcon)));
    }
}

// Switching the timer display off hides the label but does not remove it, so it can still be found
// by its text. Counting and saving go on unchanged.
TEST_F(GamePlaySceneTest, HiddenClockStillCountsAndIsSaved) {
    Common::IS_TIMER_ON = false;
    open(164);
    ASSERT_NE(findByText("00:00"), nullptr);
    EXPECT_FALSE(findByText("00:00")->isVisible());
    tap(engine::Vec2(320, 300));
    advance(2.05);
    EXPECT_EQ(screen->getClock().totalSeconds(), 2);
    // The comma closes the figure, so a saved time of 20 seconds, written T:20, would not match.
    EXPECT_NE(screen->saveGamePlayStage().find("T:2,"), std::string::npos);
}

TEST_F(GamePlaySceneTest, AfterTheSplashTheTableSlidesIntoPlace) {
    // Set after SetUp() has cleared it and before the screen is built, because the opening
    // position depends on it.
    Common::IS_SPLASH = true;
    open(164);
    // No time has passed since the screen opened, so the slide has not finished; a quarter of a
    // second later it must have.
    EXPECT_NE(screen->getTableLayer()->getPosition(), engine::Vec2(320, 568));
    advance(0.25);
    EXPECT_EQ(screen->getTableLayer()->getPosition(), engine::Vec2(320, 568));
}

TEST_F(GamePlaySceneTest, TapSendsTheRunWhereTheRulesSayAndCountsTheMove) {
    open(164);
    const HintRecord hint = firstHint();
    ASSERT_FALSE(hint.cards.empty());
    // The last card in a hint's list is the one to touch. The move recorded after the tap keeps
    // the same order, as the check on the history shows.
    Card* base = board()->cardOf(hint.cards.back());
    tap(worldOf(base), 1);  // a second finger changes nothing
    EXPECT_TRUE(screen->getMoveHistory().empty());
    // The second finger must not start the clock either, not just leave the cards alone.
    EXPECT_FALSE(screen->isScheduled(GamePlayScene::kClockTimer));
    tap(worldOf(base));
    ASSERT_EQ(screen->getMoveHistory().size(), 1u);
    EXPECT_EQ(screen->getMoveHistory().back()->cards.back(), base);
    EXPECT_EQ(screen->getMoves(), 1);
    EXPECT_NE(findByText("1"), nullptr);
    // The boards agree while the card is still in the air: the move is applied at once and the
    // flight only catches up with it. Rules must therefore never be read from card positions.
    expectBoardsAgree();
    EXPECT_TRUE(base->isMoving);  // a tap flies the cards
    advance(1);
    EXPECT_FALSE(base->isMoving);
    // actualPos is where the card belongs; position meets it only when the flight is over.
    EXPECT_EQ(base->getPosition(), base->actualPos);
    // The game counts as played from its first move, not from its opening.
    EXPECT_EQ(UserDataHandler::getInstance()->getTotalGamesPlayed(), 1);
    EXPECT_TRUE(UserDataHandler::getInstance()->getHasUpdatedAttemptsForThisGameOnserver());
}

TEST_F(GamePlaySceneTest, DropOnALegalPileLandsAtOnceAndADropNowhereFliesHome) {
    open(164);
    const HintRecord hint = firstHint();
    // firstHint() may fall back to another kind of pile, and the target is looked up among the
    // columns next, so the kind is checked first.
    ASSERT_EQ(hint.target.parentType, ParentType::TABLEAU);
    Card* base = board()->cardOf(hint.cards.back());
    // Pile ids count from 1 and the list from 0, so column 1 is tableaus[0].
    const Card* target = board()->tableaus[hint.target.pileId - 1]->cards.back();
    drag(worldOf(base), worldOf(target) + engine::Vec2(0, -20), 6);
    ASSERT_EQ(screen->getMoveHistory().size(), 1u);
    // Unlike a tap, a legal drop has no flight, so the card is at rest with no time advanced.
    EXPECT_FALSE(base->isMoving);
    EXPECT_EQ(base->getPosition(), base->actualPos);
    expectBoardsAgree();

    // A card dropped over empty table goes back without a move, with the error sound.
    takeSounds();
    Card* lone = board()->tableaus[0]->cards.back();
    const engine::Vec2 home = lone->actualPos;
    drag(worldOf(lone), engine::Vec2(320, 150), 6);
    EXPECT_EQ(screen->getMoveHistory().size(), 1u);
    // The recorded sounds were emptied just before the drag, so the exact list shows that the
    // failed drop played this one sound and no other.
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"error.mp3"}));
    advance(1.5);
    EXPECT_EQ(lone->getPosition(), home);
    // Being back in place is not enough; the card must also have its resting scale again.
    EXPECT_FLOAT_EQ(lone->getScale(), 0.68f);
}

// The limit itself belongs to the drop: 29.9 still counts as a tap and 30.0 no longer does. The
// shift is purely sideways, so the distance between press and release is exactly the figure in the
// case.
TEST_F(GamePlaySceneTest, ReleaseUnderThirtyUnitsIsATapAndAtThirtyADrop) {
    struct Case {
        float distance;
        bool moves;  // a tap sends the card on; a drop where it lay goes nowhere
    };
    for (const Case& c : {Case{29.9f, true}, Case{30.0f, false}}) {
        // A new screen for each case, so the move made by the 29.9 case is not in the history when
        // the 30.0 case expects it to be empty.
        open(164);
        const HintRecord hint = firstHint();
        Card* base = board()->cardOf(hint.cards.back());
        const engine::Vec2 at = worldOf(base);
        touchDown(at);
        touchUp(at + engine::Vec2(c.distance, 0));
        EXPECT_EQ(screen->getMoveHistory().size(), c.moves ? 1u : 0u) << c.distance;
        expectBoardsAgree();
    }
}

TEST_F(GamePlaySceneTest, RefusedTapShakesTheCardHomeAndABrokenRunIsNotPickedUp) {
    open(164);
    // A run that breaks the pick-up rule: column 1 of deal 164 is AH AS 5S AD 5H 2S 6S.
    takeSounds();
    // cards[4] is 5H with 2S and 6S on it, which is no descending run. Such a touch is ignored
    // silently, without the error sound that a refused move plays. The touch is 10 units higher
    // because the next card covers the lower part.
    tap(worldOf(board()->tableaus[0]->cards[4]) + engine::Vec2(0, 10));
    EXPECT_TRUE(screen->getMoveHistory().empty());
    EXPECT_TRUE(takeSounds().empty());

    // With every cell taken, a top card that fits nowhere is refused.
    auto refusedTop = [](const BoardModel& b) {
        // Returns a column id from 1 to 8, or 0 if no column fits. getKestrowCount() counts the
        // empty cells, so 0 means they are all taken.
        for (int id = 1; id <= 8; ++id) {
            const auto top = b.topCard({ParentType::TABLEAU, id});
            if (b.getKestrowCount() == 0 && top && !MoveRules::findPlacement(b, {*top}).target)
                return id;
        }
        return 0;
    };
    ASSERT_TRUE(storeGameReaching(164, [&](const BoardModel& b) { return refusedTop(b) != 0; }));
    open(1);
    const Tableau* column = board()->tableaus[refusedTop(screen->game().board()) - 1];
    Card* top = column->cards.back();
    // The restored game brings its history along, so the count is compared with this value and not
    // with zero.
    const size_t moves = screen->getMoveHistory().size();
    takeSounds();
    tap(worldOf(top));
    EXPECT_EQ(screen->getMoveHistory().size(), moves);
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"error.mp3"}));
    advance(0.05);
    // After 0.05 s the card is still inside the first step of the shake, so it must be off its
    // place.
    EXPECT_NE(top->getPosition(), top->actualPos);  // shaking
    advance(0.6);                                   // the shake: five steps of 0.1 s
    EXPECT_EQ(top->getPosition(), top->actualPos);
    // The shake must also leave the drawing order right: in a column of seven the top card ends at
    // 6. Otherwise it could be drawn beneath its neighbours.
    EXPECT_EQ(top->getLocalZOrder(), static_cast<int>(column->cards.size()) - 1);
}

TEST_F(GamePlaySceneTest, UndoTakesTheLastMoveBackWithItsPenaltyAndEmptyHistoryPlaysError) {
    open(164);
    takeSounds();
    // With nothing to take back, the press plays the error sound and does not count as a move.
    screen->clickOnUndoBtn(nullptr);
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"error.mp3"}));
    EXPECT_EQ(screen->getMoves(), 0);

    const HintRecord hint = firstHint();
    tap(worldOf(board()->cardOf(hint.cards.back())));
    advance(1);
    ASSERT_EQ(screen->getMoves(), 1);
    screen->clickOnUndoBtn(nullptr);
    EXPECT_TRUE(screen->getMoveHistory().empty());
    // Undo is itself counted: one for the move and one for taking it back makes 2, although the
    // history is empty again.
    EXPECT_EQ(screen->getMoves(), 2);
    EXPECT_EQ(screen->getScore(), 0);  // never below zero
    EXPECT_EQ(board()->boardModel(), BoardModel::fromDeal(generateWinnableGame(164)));
    expectBoardsAgree();
    advance(1);
    // Once the cards have flown back, each one's drawing order must equal its index in the column,
    // or the overlaps would look wrong.
    for (const Tableau* column : board()->tableaus)
        for (size_t i = 0; i < column->cards.size(); ++i)
            EXPECT_EQ(column->cards[i]->getLocalZOrder(), static_cast<int>(i));
}

TEST_F(GamePlaySceneTest, HintButtonPlaysEveryHintOnceThenBringsTheDealLineBack) {
    open(164);
    const size_t hints = screen->getHints().size();
    ASSERT_GT(hints, 0u);
    takeSounds();
    screen->showHint(nullptr);
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"hint.mp3"}));
    EXPECT_NE(findByText("Move 1 of " + std::to_string(hints)), nullptr);
    // The cycle runs as a tagged action on the screen, so looking up the tag tells whether it is
    // still going.
    EXPECT_TRUE(screen->getActionByTag(GamePlayScene::kHintCycleAction));
    if (hints > 1) {
        // Each hint takes its ghosts' wait, flight and wait; then the next one shows.
        for (int frame = 0; !findByText("Move 2 of " + std::to_string(hints)) && frame < 600; ++frame)
            advanceFrames(1);
        EXPECT_NE(findByText("Move 2 of " + std::to_string(hints)), nullptr);
    }
    // Long enough for the remaining hints to play out. The cycle must then end by itself instead
    // of starting over.
    advance(30);
    EXPECT_FALSE(screen->getActionByTag(GamePlayScene::kHintCycleAction));
    ASSERT_NE(findByText("Numbered #164"), nullptr);
    EXPECT_TRUE(findByText("Numbered #164")->getParent()->isVisible());

    // A touch during the cycle stops it and takes the ghosts away.
    screen->showHint(nullptr);
    advance(0.6);
    tap(engine::Vec2(320, 300));
    EXPECT_FALSE(screen->getActionByTag(GamePlayScene::kHintCycleAction));
    // Gives the removal of the ghosts a moment to take effect before they are counted.
    advance(0.1);
    size_t ghosts = 0;
    // Ghosts lie on the table layer at drawing order 50. Real cards are left out by type, since
    // one could have that order too.
    for (engine::Node* child : screen->getTableLayer()->getChildren())
        if (child->getLocalZOrder() == 50 && !dynamic_cast<Card*>(child))
            ++ghosts;
    EXPECT_EQ(ghosts, 0u);
}

TEST_F(GamePlaySceneTest, WithoutHintsTheFirstEmptyPileGlowsForHalfASecond) {
    struct Case {
        const char* what;
        std::function<bool(const BoardModel&)> goal;
        int glowTag;
    };
    const Case cases[] = {
        {"an empty cell",
         [](const BoardModel& b) { return HintSearch::calculateHints(b).empty() && b.getKestrowCount() > 0; },
         GamePlayScene::kCellGlowTag},
    };
    for (const Case& c : cases) {
        // Reported without ending the test, so one position that cannot be reached does not keep
        // later entries of the table from running.
        if (!storeGameReaching(164, c.goal)) {
            ADD_FAILURE() << "no game of deal 164 reaches " << c.what;
            continue;
        }
        open(1);
        ASSERT_TRUE(screen->getHints().empty()) << c.what;
        takeSounds();
        screen->showHint(nullptr);
        // The expected pile comes from the same rule function, not from a fixed id. The goal
        // guarantees an empty cell, and id 1 is kestrows[0].
        const auto pile = HintSearch::emptyPileToLight(screen->game().board());
        ASSERT_TRUE(pile);
        engine::Node* lit = board()->kestrows[pile->pileId - 1];
        EXPECT_NE(lit->getChildByTag(c.glowTag), nullptr) << c.what;
        EXPECT_EQ(takeSounds(), (std::vector<std::string>{"hint.mp3"}));
        // Just over the half second the glow lasts; the tagged child must be gone from the pile.
        advance(0.55);
        EXPECT_EQ(lit->getChildByTag(c.glowTag), nullptr);
    }
}

TEST_F(GamePlaySceneTest, WithoutHintsOrAnEmptyPileTheHintButtonShowsNoMove) {
    // With no hint to play and no pile to light, the button has only its message left. The search
    // is told to prefer the cells, as they have to be full for this.
    ASSERT_TRUE(storeGameReaching(
        164,
        [](const BoardModel& b) { return HintSearch::calculateHints(b).empty() && !HintSearch::emptyPileToLight(b); },
        testsolver::Preference::Cells));
    open(1);
    ASSERT_TRUE(screen->getHints().empty());
    takeSounds();
    screen->showHint(nullptr);
    // The order matters: here the error sound comes before the toast, while a run refused for lack
    // of space plays them the other way round.
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"error.mp3", "toast.mp3"}));
    auto* toast = findByType<Notification>();
    ASSERT_NE(toast, nullptr);
    // The text is looked for inside the toast only, so the same words elsewhere on the screen
    // would not count.
    EXPECT_NE(kit::findByText(toast, "No more moves. Try undo."), nullptr) << dump();
}

TEST_F(GamePlaySceneTest, RunTooLongForTheFreeSpaceShowsNoSpaceAndFliesBack) {
    // A run that some column would take, were there room enough to carry it.
    auto tooLong = [](const BoardModel& b) -> std::pair<int, int> {
        // Tries the longest run of each column first and stops at two cards, since a single card
        // needs no room to be carried. The result is the column id and the run length, or {0, 0}
        // if there is none.
        for (int id = 1; id <= 8; ++id)
            for (int length = b.getSequenceCardCount(id); length > 1; --length)
                if (MoveRules::findPlacement(b, b.topRun({ParentType::TABLEAU, id}, length)).noSpace)
                    return {id, length};
        return {0, 0};
    };
    ASSERT_TRUE(storeGameReaching(
        164, [&](const BoardModel& b) { return tooLong(b).first != 0; }, testsolver::Preference::Cells));
    open(1);
    const auto [column, length] = tooLong(screen->game().board());
    const auto& cards = board()->tableaus[column - 1]->cards;
    // The run lies at the end of the column, so its base is counted from the back: with nine cards
    // and a run of three it is index 6.
    Card* base = cards[cards.size() - length];
    const size_t moves = screen->getMoveHistory().size();
    takeSounds();
    // Touch the base card where it shows, above the card lying on it.
    const engine::Vec2 at = worldOf(base) + engine::Vec2(0, base->getBoundingBox().size.height * 0.4f);
    tap(at);
    EXPECT_EQ(screen->getMoveHistory().size(), moves);
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"toast.mp3", "error.mp3"}));
    auto* toast = findByType<Notification>();
    ASSERT_NE(toast, nullptr);
    EXPECT_NE(kit::findByText(toast, "Not enough free space to move these cards."), nullptr);
    expectBoardsAgree();
}

TEST_F(GamePlaySceneTest, IdleNudgeShowsTheCoachMarkOnceThenWobblesTheHintIcon) {
    // Undoes what SetUp() did, so that the first nudge is the coach mark.
    GameManager::getInstance()->setHasShownEducateHint(false);
    open(164);
    tap(engine::Vec2(320, 300));
    // The nudge comes after about 30 s of idling: nothing at 29.5 s, the coach mark by 30.5 s.
    advance(29.5);
    EXPECT_EQ(findByType<EducateLayer>(), nullptr);
    advance(1);
    EXPECT_NE(findByType<EducateLayer>(), nullptr);
    // The mark is remembered both in the user data and in the running GameManager.
    EXPECT_TRUE(UserDataHandler::getInstance()->getIsShownEducateHint());
    EXPECT_TRUE(GameManager::getInstance()->getHasShownEducateHint());
    tap(engine::Vec2(320, 300));  // closes the coach mark
    EXPECT_EQ(findByType<EducateLayer>(), nullptr);
    const auto& barItems = screen->getBottomBar()->getChildren();
    engine::Node* icon = barItems[barItems.size() - 2];  // menu, hint and undo icons come last
    // A second idle wait. The flag set by the first nudge now keeps the coach mark away, and the
    // icon moves instead.
    advance(30.2);
    EXPECT_EQ(findByType<EducateLayer>(), nullptr);
    EXPECT_GT(icon->getNumberOfRunningActions(), 0u);
}

TEST_F(GamePlaySceneTest, OrderedColumnsOfferAutoCompleteWhichPlaysTheDealHome) {
    // A position a real game of deal 164 reaches, stored as a game in progress.
    GamePlayStage stage;
    stage.dealNumber = 164;
    stage.board = BoardModel::fromDeal(generateWinnableGame(164));
    const auto path =
        testsolver::playUntil(stage.board, [](const BoardModel& b) { return AutoComplete::isOffered(b); });
    ASSERT_TRUE(path) << "no way found to ordered columns";
    for (const MoveRecord& move : *path)
        ASSERT_TRUE(stage.board.apply(move));
    stage.moves = static_cast<int>(path->size());
    stage.score = 100;
    // 185 seconds are 3 x 60 + 5, shown as 03:05; the score of 100 is padded to 0100.
    stage.seconds = 185;
    const auto texts = SavedGame::write(stage, *path);
    store(texts.first, texts.second);
    open(1);
    ASSERT_EQ(screen->getDealNumber(), 164);
    EXPECT_NE(findByText("03:05"), nullptr);
    EXPECT_NE(findByText("0100"), nullptr);
    expectBoardsAgree();
    // Saving right after restoring must give back exactly the texts that were stored, so no detail
    // is lost or reordered on the way.
    EXPECT_EQ(screen->saveGamePlayStage(), texts.first);
    EXPECT_EQ(screen->saveUserMoveData(true), texts.second);

    ASSERT_TRUE(screen->isAutoCompleteOffered());
    // The button is found by its node name; the cast also makes sure that the node is a menu
    // button.
    auto* button = dynamic_cast<CustomMenuItemImage*>(findByName("0.700000"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    // Cards already home earn nothing during auto-complete, so they are counted before it starts.
    // With 20 home, the other 32 must bring the score to at least 100 + 320 = 420.
    const int home = board()->boardModel().cardCount({ParentType::FOUNDATION, 1}) +
                     board()->boardModel().cardCount({ParentType::FOUNDATION, 2}) +
                     board()->boardModel().cardCount({ParentType::FOUNDATION, 3}) +
                     board()->boardModel().cardCount({ParentType::FOUNDATION, 4});
    screen->clickOnAutoComplete(button);
    EXPECT_FALSE(button->isVisible());
    // The win hands the table over to the result screen a few seconds later: look before.
    ASSERT_TRUE(advanceUntil([&] { return screen->isGameOver(); }, 30));
    EXPECT_TRUE(board()->boardModel().isComplete());
    EXPECT_TRUE(screen->isGameOver());
    EXPECT_FALSE(screen->getActionByTag(GamePlayScene::kAutoCompletePassAction));
    // Every card played home is worth 10 points before the win bonus.
    EXPECT_GE(screen->getScore(), 100 + 10 * (52 - home));
    // A won game leaves no stored text, so the next opening will not bring the finished board
    // back.
    EXPECT_EQ(UserDataHandler::getInstance()->getGameInterMediateStage(), "");
}

TEST_F(GamePlaySceneTest, GameInProgressComesBackWithItsHistoryAndUndoesToTheDealsStart) {
    open(164);
    for (int i = 0; i < 4; ++i) {
        // Alternates between columns and foundations to get a mixed history. If the wanted kind is
        // not on offer, firstHint() gives another, so the mix is not guaranteed.
        const HintRecord hint = firstHint(i % 2 ? ParentType::FOUNDATION : ParentType::TABLEAU);
        if (hint.cards.empty())
            break;
        tap(worldOf(board()->cardOf(hint.cards.back())));
        // The flight has to end first, as the next tap is aimed at where a card is at that moment.
        advance(1.2);
    }
    const int moves = screen->getMoves();
    ASSERT_GE(moves, 2);
    const int score = screen->getScore();
    const int seconds = screen->getClock().totalSeconds();
    const BoardModel before = board()->boardModel();
    screen->saveGameStage();
    EXPECT_EQ(UserDataHandler::getInstance()->getCurrGameMoves(), moves);

    open(164);
    EXPECT_EQ(board()->boardModel(), before);
    expectBoardsAgree();
    EXPECT_EQ(screen->getMoves(), moves);
    EXPECT_EQ(screen->getScore(), score);
    EXPECT_EQ(screen->getClock().totalSeconds(), seconds);
    // History and counter are equal only because nothing was undone before saving; each undo adds
    // a move while shortening the history.
    ASSERT_EQ(screen->getMoveHistory().size(), static_cast<size_t>(moves));
    // moves is fixed before the loop. The screen's own counter rises with each undo and could not
    // serve as the limit.
    for (int i = 0; i < moves; ++i) {
        screen->clickOnUndoBtn(nullptr);
        advance(1.2);
    }
    EXPECT_EQ(board()->boardModel(), BoardModel::fromDeal(generateWinnableGame(164)));
    expectBoardsAgree();
    // The shadow lists were rebuilt at the deal's start.
    EXPECT_EQ(board()->tableaus[0]->shadowCards.size(), 7u);
}

TEST_F(GamePlaySceneTest, DamagedSavedGamesDealAfreshAndAreKeptAside) {
    // A real game with two cards home, then one damage at a time to its board text.
    ASSERT_TRUE(storeGameReaching(164, [](const BoardModel& b) {
        return b.cardCount({ParentType::FOUNDATION, 3}) >= 2;
    }));
    const std::string good = UserDataHandler::getInstance()->getGameInterMediateStage();
    const std::string history = UserDataHandler::getInstance()->getGameUndoData();
    // Opened under another deal number, so a restored game (164) can be told from a fresh deal
    // (31465) in all that follows.
    open(31465);
    ASSERT_EQ(screen->getDealNumber(), 164);  // the good text restores
    // Points at the first character after the header's closing bar, where the first column's cards
    // begin.
    const size_t firstColumn = good.find('|') + 1;
    // Works on a copy, so each case has just its own damage and the good text stays intact.
    auto replaced = [&](size_t at, size_t length, const std::string& with) {
        return std::string(good).replace(at, length, with);
    };
    struct Case {
        const char* what;
        std::string board;
        std::string history;
    };
    // A card's text ends at a comma, or at # when it is alone in its column: both S13,H12 and S13#
    // give S13.
    const std::string firstCard = good.substr(firstColumn, good.find_first_of(",#", firstColumn) - firstColumn);
    // Either text can spoil the pair. In the last two cases the board is good and only the history
    // is wrong, and the board must be refused all the same, since undo would otherwise run on
    // moves that do not fit it.
    const Case cases[] = {
        {"header only", good.substr(0, firstColumn - 1), history},
        {"parts missing", good.substr(0, good.find('|', firstColumn)), history},
        {"rank out of range", replaced(firstColumn, firstCard.size(), firstCard.substr(0, 1) + "99"), history},
        {"rank zero", replaced(firstColumn, firstCard.size(), firstCard.substr(0, 1) + "0"), history},
        {"unknown suit", replaced(firstColumn, 1, "X"), history},
        {"a card twice",
         replaced(firstColumn, firstCard.size(), good.substr(good.find(',', firstColumn) + 1, firstCard.size())),
         history},
        {"bad figure", replaced(2, 1, "x"), history},
        {"text of separators", "||||||", history},
        {"history of another game", good, "T:1:F:1:1"},
        {"damaged history", good, history + "#T:9"},
    };
    for (const Case& c : cases) {
        store(c.board, c.history);
        ASSERT_NE(open(31465), nullptr) << c.what;
        EXPECT_EQ(screen->getDealNumber(), 31465) << c.what;
        EXPECT_EQ(board()->boardModel(), BoardModel::fromDeal(generateWinnableGame(31465))) << c.what;
        EXPECT_EQ(screen->getMoves(), 0) << c.what;
        EXPECT_TRUE(screen->getMoveHistory().empty()) << c.what;
        EXPECT_FALSE(screen->isSavedGamePresent()) << c.what;
        EXPECT_EQ(UserDataHandler::getInstance()->getGameInterMediateStage(), "") << c.what;
        EXPECT_EQ(UserDataHandler::getInstance()->getGameUndoData(), "") << c.what;
        // Both texts are set aside exactly as they were stored, including the one that was in
        // order, while the live entries are emptied.
        EXPECT_EQ(UserDataHandler::getInstance()->getRejectedGameInterMediateStage(), c.board) << c.what;
        EXPECT_EQ(UserDataHandler::getInstance()->getRejectedGameUndoData(), c.history) << c.what;
    }
}

TEST_F(GamePlaySceneTest, HintAndUndoStartTheClockAndATouchRearmsTheSolutionOffer) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*press)(GamePlayScene*);
    };
    const Case cases[] = {
        {"hint", [](GamePlayScene* s) { s->showHint(nullptr); }},
        {"undo", [](GamePlayScene* s) { s->clickOnUndoBtn(nullptr); }},
    };
    for (const Case& c : cases) {
        open(164);
        advance(2);
        EXPECT_FALSE(screen->isScheduled(GamePlayScene::kClockTimer)) << c.what;
        // The undo case has an empty history, so the press itself starts the clock, not a move
        // being taken back.
        c.press(screen);
        advance(2.05);
        EXPECT_EQ(screen->getClock().totalSeconds(), 2) << c.what;
    }
    // Without a known solution a touch arms no offer; with one, every touch arms it again.
    open(164);
    tap(engine::Vec2(320, 300));
    EXPECT_FALSE(screen->isScheduled(GamePlayScene::kSolutionTimer));
    // Solutions are looked up by the deal number followed by _solution. The entry is added before
    // the screen is opened again, so the new screen finds it.
    UserDataHandler::getInstance()->solutionDictionary["164_solution"] = "T:1:F:1:1";
    open(164);
    tap(engine::Vec2(320, 300));
    EXPECT_TRUE(screen->isScheduled(GamePlayScene::kSolutionTimer));
    // The handler is shared by the whole process, and a leftover solution would arm the offer in
    // later tests of deal 164.
    UserDataHandler::getInstance()->solutionDictionary.clear();
}

TEST_F(GamePlaySceneTest, RestartIsReportedOnceAndItsFlagCleared) {
    // Raised before the screen opens, because opening it is what uses up the flag.
    board()->isGameRestarted = true;
    open(164);
    EXPECT_FALSE(board()->isGameRestarted);
}

TEST_F(GamePlaySceneTest, ThemeAndCardStyleChangesReskinTheTable) {
    open(164);
    Common::CURRENT_THEME = 3;
    screen->changeBackgroundAndIconAccordingToTheme();
    EXPECT_EQ(screen->getBottomBar()->getColor(), engine::Color3B(96, 27, 25));
    // The background's frame name ends in the theme number, so theme 3 must show game_bg_3.png.
    EXPECT_TRUE(screen->getTableLayer()->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("game_bg_3.png")));

    // A style whose sheet is missing leaves the faces as they were; a loaded one is shown.
    Card* card = board()->tableaus[0]->cards[0];
    // Kept to prove that the face stays the same while the chosen style has no pictures.
    engine::SpriteFrame* before = card->getSpriteFrame();
    Common::CURRENT_CARD_TYPE = 1;
    screen->changeCardTexture();
    EXPECT_TRUE(card->isFrameDisplayed(before));
    // The first card of column 1 in deal 164 is the ace of hearts, so in style 1 its face is
    // heart_1_1. The king of spades' picture is registered under that name: it differs from the
    // old face, so the change can be seen.
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("Spade/spade_13_0.png"), "Heart/heart_1_1.png");
    screen->changeCardTexture();
    EXPECT_TRUE(
        card->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("Heart/heart_1_1.png")));
}

TEST_F(GamePlaySceneTest, FirstMoveOnTheMostDifficultDealStoresItsMarkOnce) {
    AchievementUserDefaults* achievements = AchievementUserDefaults::getInstance();
    // The mark is kept outside the screen, so it is cleared first to make this move the first
    // attempt, and again at the end so that later tests do not inherit it.
    achievements->setHasTriedSolvingUnsolvableDeal(false);
    open(31465);
    ASSERT_TRUE(screen->getWasItMostDifficultDeal());
    // Opening the deal is not enough to earn the mark; it takes a move.
    EXPECT_FALSE(AchievementUserDefaults::getIsIAmPossible());
    tap(worldOf(board()->cardOf(firstHint().cards.back())));
    ASSERT_EQ(screen->getMoves(), 1);
    EXPECT_TRUE(achievements->getHasTriedSolvingUnsolvableDeal());
    EXPECT_TRUE(AchievementUserDefaults::getIsIAmPossible());
    achievements->setHasTriedSolvingUnsolvableDeal(false);
}

TEST_F(GamePlaySceneTest, BookmarkedDealKeepsItsTextsInTheBookmarkFileWhenSaved) {
    // The bookmark has to exist before the save, as saving updates the entry of a deal that is
    // already marked.
    board()->bookMarkGame(164);
    open(164);
    tap(worldOf(board()->cardOf(firstHint().cards.back())));
    advance(1);
    screen->saveGameStage();
    screen->saveGameStage();  // saved twice: one entry, holding the later texts
    const engine::ValueMap saved = UserDataHandler::getInstance()->getBookMarkStatus();
    ASSERT_EQ(saved.count("164"), 1u);
    const engine::ValueMap entry = saved.at("164").asValueMap();
    // The bookmark must hold the same two texts as the game in progress, so either source leads
    // back to the same position and history.
    EXPECT_EQ(entry.at("bookmark_game_data").asString(), UserDataHandler::getInstance()->getGameInterMediateStage());
    EXPECT_EQ(entry.at("bookmark_user_move_data").asString(), UserDataHandler::getInstance()->getGameUndoData());
    // Bookmarks outlive the screen, so this one is removed again.
    board()->deleteBookedMarkGame(164);
}

TEST_F(GamePlaySceneTest, TappedAceGoesHomeWithItsBurstWhichThenGoesAndUndoCostsTenPoints) {
    // Gives the id, from 1 to 8, of the first column with an ace on top, or 0 if there is none. An
    // empty column has no top card and is passed over.
    auto aceOnTop = [](const BoardModel& b) {
        for (int id = 1; id <= 8; ++id) {
            const auto top = b.topCard({ParentType::TABLEAU, id});
            if (top && top->cardNumber == 1)
                return id;
        }
        return 0;
    };
    ASSERT_TRUE(storeGameReaching(164, [&](const BoardModel& b) { return aceOnTop(b) != 0; }));
    open(1);
    Card* ace = board()->tableaus[aceOnTop(screen->game().board()) - 1]->cards.back();
    const int score = screen->getScore();
    const int moves = screen->getMoves();
    takeSounds();
    tap(worldOf(ace));
    // Pile, score and move count change with the tap itself; the card is still flying when they
    // are checked.
    EXPECT_TRUE(ace->isOnFoundation);
    EXPECT_EQ(ace->pileId, BoardModel::foundationOfSuit(ace->cardType));
    EXPECT_EQ(screen->getScore(), score + 10);
    EXPECT_EQ(screen->getMoves(), moves + 1);
    // Waits for the landing, which brings the sound and the burst. The limit of 120 frames keeps a
    // card that never lands from hanging the test.
    for (int frame = 0; ace->isMoving && frame < 120; ++frame)
        advanceFrames(1);
    advanceFrames(1);
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"happy_sound.mp3"}));
    EXPECT_EQ(kit::findAllByType<engine::ParticleSystem>(screen).size(), 1u);
    // The burst must remove itself, or each card sent home would leave a particle node behind.
    advance(0.6);
    EXPECT_TRUE(kit::findAllByType<engine::ParticleSystem>(screen).empty());

    screen->clickOnUndoBtn(nullptr);
    EXPECT_EQ(screen->getScore(), score);  // 10 points off for a card taken back from home
    // One for the tap and one for the undo, so two more than the restored game had.
    EXPECT_EQ(screen->getMoves(), moves + 2);
    EXPECT_TRUE(ace->isOnTableau);
    EXPECT_FALSE(ace->isOnFoundation);
    expectBoardsAgree();
}

TEST_F(GamePlaySceneTest, BackKeyLeavesForTheHomeScreen) {
    open(164);
    pressBack();
    advance(0.1);
    // The play screen is gone by now, so the remaining checks use tags and the stored text and no
    // longer touch the screen pointer.
    EXPECT_EQ(findByTag(LayerTag::kGamePlay), nullptr);
    EXPECT_NE(findByTag(LayerTag::kHome), nullptr);
    EXPECT_FALSE(UserDataHandler::getInstance()->getGameInterMediateStage().empty());
}

TEST_F(GamePlaySceneTest, LeavingSavesTheGameAndOpensTheHomeScreen) {
    open(164);
    tap(worldOf(board()->cardOf(firstHint().cards.back())));
    advance(1);
    screen->exitGamePlay(nullptr);
    // Read before any time advances: the game is saved within the call, ahead of the change of
    // scene.
    EXPECT_FALSE(UserDataHandler::getInstance()->getGameInterMediateStage().empty());
    // A colon separates the fields of a recorded move, so finding one shows that the move made
    // above is in the history.
    EXPECT_EQ(UserDataHandler::getInstance()->getGameUndoData().find(':') != std::string::npos, true);
    // The change of scene needs frames to run, so the tags are looked up only after this.
    advance(0.1);
    EXPECT_EQ(findByTag(LayerTag::kGamePlay), nullptr);
    EXPECT_NE(findByTag(LayerTag::kHome), nullptr);
}

}  // namespace
