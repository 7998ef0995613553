// The board owner's moves: the model changes at once and the flight follows on
// the virtual clock at the table's speeds, with the sounds, the follow-ups on the
// registered screen, the column overlap fit and the card-placed burst.
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/Common.h"
#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "table/CardCodes.h"
#include "table/CardPictures.h"
#include "table/CardPlacedEffect.h"
#include "table/GameHandler.h"
#include "table/TableSceneFixture.h"
#include "table/TestBoards.h"

namespace {

// A play screen that records what the board owner asks of it.
struct FakePlayScreen : GameHandler::PlayScreen {
    // Null until SetUp fills it in. The board owner gets it through boardScreenNode(), and the
    // fake does not own it.
    engine::Node* screen = nullptr;
    engine::Node* bar = nullptr;
    // Holds the calls in the order they came, so comparing the whole list checks order and repeats
    // as well as content.
    std::vector<std::string> calls;
    engine::Node* boardScreenNode() override { return screen; }
    engine::Node* getBottomBar() override { return bar; }
    void calculateHints() override { calls.push_back("hints"); }
    // Only notes the pile number and makes no particles, which is why the burst test calls
    // showCardPlacedBurst itself.
    void runCardPlacedAnimation(Foundation* home) override {
        calls.push_back("effect " + std::to_string(home->pileId));
    }
    void checkForGameOver() override { calls.push_back("game over check"); }
};

class GameHandlerMovesTest : public TableSceneTest {
protected:
    // The base set-up runs first because makeTable and addNode work on what it prepares. The bar
    // has to exist before a test lays cards, since the overlap fit measures the columns against
    // it.
    void SetUp() override {
        TableSceneTest::SetUp();
        makeTable();
        play.screen = addNode();
        bar = engine::LayerColor::create(engine::Color4B(3, 61, 50, 255), 768, 76.8f);
        bar->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        bar->setPosition(384, 38.4f);
        table->addChild(bar);
        play.bar = bar;
    }
    // A restored board: columns, cells and foundations as saved-text piles.
    void lay(const std::vector<std::string>& columns, const std::vector<std::string>& cells = {},
             const std::vector<std::string>& homes = {}) {
        // Padding to 8 columns, 4 cells and 4 foundations always gives sixteen piles, so a test
        // names only those it fills. lay({"D1"}) still records sixteen sizes, the first 1 and the
        // rest 0. Piles beyond these counts would be cut off.
        std::vector<std::string> piles = columns;
        piles.resize(8);
        std::vector<std::string> c = cells, f = homes;
        c.resize(4);
        f.resize(4);
        piles.insert(piles.end(), c.begin(), c.end());
        piles.insert(piles.end(), f.begin(), f.end());
        engine::RefVector<Card> cards;
        for (const std::string& pile : piles) {
            const auto faces = testboards::cards(pile);
            // Sizes are appended, not assigned, and the cards of all piles go into one flat list.
            // The sizes alone tell where one pile ends and the next begins. Tests that lay a
            // second board call clearBoard first.
            board->savedLayout.push_back(static_cast<int>(faces.size()));
            for (const CardFace& face : faces)
                cards.pushBack(board->makeCardObjAndPutInVector(suitLetterOf(face.cardType), face.cardNumber));
        }
        // Columns, cells, foundations: the same order in which the piles were written to the
        // layout and the card list.
        board->drawTableau(table, cards, topBar, true);
        board->drawKestrow(table, cards, topBar, true);
        board->drawFoundation(table, cards, topBar, true);
        board->registerPlayScreen(&play);
    }
    // Takes a column number counted from 1 and lists its cards from the open end inwards: three
    // cards of an eight-card column are indexes 7, 6, 5. The count must not exceed the column's
    // size. The list is separate from the column, so it can still be compared after the move.
    engine::RefVector<Card> top(int column, int count) {
        engine::RefVector<Card> run;
        const auto& cards = board->tableaus[column - 1]->cards;
        for (int i = 0; i < count; ++i)
            run.pushBack(cards[cards.size() - 1 - i]);
        return run;
    }

    // The board owner is a singleton and not rebuilt for each test, so its board is something
    // every test has to lay afresh.
    GameHandler* board = GameHandler::getInstance();
    FakePlayScreen play;
    engine::LayerColor* bar = nullptr;
};

// Everything down to the sound check is read before the clock moves, so it shows what the call
// itself does. The rest brackets the landing from both sides.
TEST_F(GameHandlerMovesTest, RunOntoAColumnChangesTheModelAtOnceAndFliesAtTheTableSpeed) {
    lay({"S13,H12,C11,D10,S9", "D13,C12,H11,S10,D9,C8,H7,S6"});
    const engine::RefVector<Card> run = top(2, 3);  // H7.. top card S6 first: S6, H7, C8
    // C8 lies deepest in the run and becomes index 5 of the new column. Its start is kept now
    // because the flight length is worked out from it later.
    const engine::Vec2 start = run[2]->getPosition();
    // Empties the record, so that the later check sees the move's sounds alone.
    takeSounds();
    // C8 lands on S9, black on black, and is still accepted: placing cards does not check the
    // rules of the game, so legality has to be settled before this call.
    board->placeCardsToNewTableau(table, 1, run, true);

    const auto& column = board->tableaus[0]->cards;
    ASSERT_EQ(column.size(), 8u);
    // The run is listed from the open end but is laid deepest card first: with five cards already
    // there, run[2] gets index 5 and run[0] index 7.
    EXPECT_EQ(column[5], run[2]);
    EXPECT_EQ(column[7], run[0]);
    EXPECT_EQ(board->boardModel().tableau(2).size(), 5u);
    // Read before any time passes, because the overlap fit after the landing may change the
    // factor.
    const float step = run[2]->getBoundingBox().size.height * Common::MARGIN_MULTIPLIER;
    for (int i = 5; i < 8; ++i) {
        EXPECT_NEAR(column[i]->actualPos.y, column[i - 1]->actualPos.y - step, 1e-3);
        EXPECT_TRUE(column[i]->isMoving);
        // 50 lifts flying cards above resting ones, whose order is their index in the column. The
        // landing must put the index back, as checked at the end.
        EXPECT_EQ(column[i]->getLocalZOrder(), 50);
        EXPECT_EQ(column[i]->pileId, 1);
    }
    // One sound per card, already at the start of the flight. A move to a cell sounds on arrival
    // instead.
    EXPECT_EQ(takeSounds(), (std::vector<std::string>(3, "card_move.aac")));

    const float distance = start.distance(column[5]->actualPos);
    // The limit is a fifth of the table's width, 0.2 * 768 = 153.6 points. A longer flight goes at
    // 1300 points a second, a shorter one at 1000.
    const float speed = distance > 0.2f * 768 ? 1300 : 1000;
    // Stops 0.02 s short of the landing; the next step of 0.05 s ends 0.03 s past it.
    advance(distance / speed - 0.02);
    EXPECT_TRUE(column[5]->isMoving);
    advance(0.05);
    for (int i = 5; i < 8; ++i) {
        EXPECT_FALSE(column[i]->isMoving);
        EXPECT_EQ(column[i]->getPosition(), column[i]->actualPos);
        EXPECT_EQ(column[i]->getLocalZOrder(), i);
    }
}

TEST_F(GameHandlerMovesTest, MoveSpeedFollowsOrientationAndDistance) {
    struct Case {
        int orientation;
        float distanceFraction;  // of the table's width
        float speed;
    };
    // Orientation 2 is faster by 1000 at both distances, while 3 behaves like 1. As flight times,
    // half the width is 384 / 1300 = 0.295 s and a tenth is 76.8 / 1000 = 0.077 s.
    const Case cases[] = {{1, 0.5f, 1300}, {1, 0.1f, 1000}, {2, 0.5f, 2300}, {2, 0.1f, 2000}, {3, 0.5f, 1300}};
    for (const Case& c : cases) {
        board->clearBoard();
        Common::CURRENT_ORIENTATION = c.orientation;
        lay({"S13"}, {"", "", "", ""});
        Card* card = board->tableaus[0]->cards[0];
        const engine::Vec2 cell = board->kestrows[0]->getPosition();
        // The card is set level with the cell, so the distance is purely horizontal and exactly
        // the wanted fraction of the width.
        card->setPosition(cell.x + c.distanceFraction * 768, cell.y);
        board->placeCardsToNewKestrow(table, 1, top(1, 1), true);
        const float duration = c.distanceFraction * 768 / c.speed;
        // The shortest flight is 76.8 / 2000 = 0.038 s, so a margin of 0.03 s still leaves a
        // positive step here. The second step ends 0.02 s after the landing.
        advance(duration - 0.03);
        EXPECT_TRUE(card->isMoving) << c.orientation << " " << c.distanceFraction;
        advance(0.05);
        EXPECT_FALSE(card->isMoving) << c.orientation << " " << c.distanceFraction;
    }
}

TEST_F(GameHandlerMovesTest, CellTakesOnlyTheLastCardAndSoundsWhenItArrives) {
    lay({"S13,H12"});
    engine::RefVector<Card> two = top(1, 2);
    takeSounds();
    board->placeCardsToNewKestrow(table, 2, two, true);
    // two[0] is the queen and two[1] the king beneath her; the last entry of the list is the one
    // that goes to the cell.
    EXPECT_EQ(board->kestrows[1]->card, two[1]);
    EXPECT_EQ(board->tableaus[0]->cards.size(), 1u);  // the queen stays on the column: not moved, not lost
    EXPECT_TRUE(takeSounds().empty());
    advance(2);
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"card_move.aac"}));
    EXPECT_FALSE(two[1]->isOnTableau);
    EXPECT_FALSE(two[1]->isOnFoundation);

    // Put there at once: no sound and no follow-up.
    board->placeCardsToNewKestrow(table, 3, top(1, 1), false);
    // Gives any late sound or follow-up the time to show itself before the check.
    advance(1);
    EXPECT_TRUE(takeSounds().empty());
    EXPECT_EQ(board->kestrows[2]->card->getPosition(), board->kestrows[2]->getPosition());
}

// The clock reads 0.28 s, 0.32 s, 0.79 s and 0.83 s at the four checks, on either side of the
// landing at 0.3 s and of the game over check at 0.8 s.
TEST_F(GameHandlerMovesTest, FoundationMoveShowsTheEffectOnArrivalAndChecksTheGameHalfASecondLater) {
    lay({"S13,C2"}, {}, {"C1"});
    Card* two = board->tableaus[0]->cards.back();
    takeSounds();
    board->placeCardsToNewFoundation(table, true, 1, top(1, 1), true);  // quick: 0.3 s
    EXPECT_TRUE(two->isOnFoundation);
    EXPECT_FALSE(two->isOnTableau);
    EXPECT_EQ(board->foundations[0]->cards.size(), 2u);
    advance(0.28);
    EXPECT_TRUE(play.calls.empty());
    advance(0.04);
    EXPECT_EQ(play.calls, (std::vector<std::string>{"effect 1"}));
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"happy_sound.mp3"}));
    // The resting order is the index in the pile, and the two lies above the ace.
    EXPECT_EQ(two->getLocalZOrder(), 1);
    advance(0.47);
    EXPECT_EQ(play.calls.size(), 1u);
    advance(0.04);
    EXPECT_EQ(play.calls, (std::vector<std::string>{"effect 1", "game over check"}));
}

// Without a flight there is nothing to wait for: effect and game over check come inside the call,
// in that order, and the clock is never advanced.
TEST_F(GameHandlerMovesTest, DroppedFoundationCardFollowsUpAtOnceWithOneSound) {
    lay({"D1"});
    takeSounds();
    board->placeCardsToNewFoundation(table, false, 2, top(1, 1), false);
    EXPECT_EQ(play.calls, (std::vector<std::string>{"effect 2", "game over check"}));
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"happy_sound.mp3"}));
    EXPECT_EQ(board->foundations[1]->cards[0]->getPosition(), board->foundations[1]->getPosition());
}

// Piles are numbered from 1, so 0 and 9 lie just outside the eight columns, and 0 and 5 just
// outside the four cells or foundations. The model is copied beforehand for a full comparison.
TEST_F(GameHandlerMovesTest, UnknownPileIdsChangeNothing) {
    lay({"S13,H12"});
    const BoardModel before = board->boardModel();
    for (int id : {0, 9})
        board->placeCardsToNewTableau(table, id, top(1, 1), true);
    for (int id : {0, 5}) {
        board->placeCardsToNewKestrow(table, id, top(1, 1), true);
        board->placeCardsToNewFoundation(table, false, id, top(1, 1), true);
    }
    // A valid cell with an empty list, so the guard on the cards is tested apart from the one on
    // the number.
    board->placeCardsToNewKestrow(table, 1, {}, true);
    EXPECT_EQ(board->boardModel(), before);
}

TEST_F(GameHandlerMovesTest, OverlapShrinksStepByStepToPointOneFourWhenALongColumnReachesTheBar) {
    // With the bar raised, thirteen cards from a king down reach it at every factor above 0.14.
    bar->setPositionY(500);
    lay({"S13,H12,C11,D10,S9,H8,C7,D6,S5,H4,C3,D2,S1"});
    board->checkForCardTouchWithBottomLayer();
    EXPECT_NEAR(Common::MARGIN_MULTIPLIER, 0.14, 1e-6);
    // One call goes all the way down to the smallest factor, yet the hints are worked out once and
    // not at every step.
    EXPECT_EQ(play.calls, (std::vector<std::string>{"hints"}));
    // The cards follow the new factor.
    const auto& column = board->tableaus[0]->cards;
    EXPECT_NEAR(column[1]->getPositionY(), column[0]->getPositionY() - column[0]->getBoundingBox().size.height * 0.14f,
                1e-3);
}

TEST_F(GameHandlerMovesTest, OverlapGrowsOneStepPerFitUpToPointThree) {
    lay({"S13,H12"});
    Common::MARGIN_MULTIPLIER = 0.14f;
    // Each call adds 0.04 while the short column stays clear of the bar. The fifth call finds 0.30
    // and leaves it there.
    const double reachable[] = {0.18, 0.22, 0.26, 0.30, 0.30};
    for (double expected : reachable) {
        board->checkForCardTouchWithBottomLayer();
        EXPECT_NEAR(Common::MARGIN_MULTIPLIER, expected, 1e-6);
    }
    // An empty table changes nothing.
    board->clearBoard();
    lay({});
    // A value between both ends, so a step in either direction would show.
    Common::MARGIN_MULTIPLIER = 0.22f;
    board->checkForCardTouchWithBottomLayer();
    EXPECT_FLOAT_EQ(Common::MARGIN_MULTIPLIER, 0.22f);
}

TEST_F(GameHandlerMovesTest, ColumnMoveFitsTheOverlapOnceTheCardsHaveLanded) {
    bar->setPositionY(500);
    lay({"S13,H12,C11,D10,S9,H8,C7,D6,S5,H4,C3,D2", "H1"});
    board->placeCardsToNewTableau(table, 1, top(2, 1), true);
    // The factor is untouched while the card is in the air. After the landing it is only required
    // to be lower, not to have a certain value.
    EXPECT_FLOAT_EQ(Common::MARGIN_MULTIPLIER, 0.3f);
    advance(2);
    EXPECT_LT(Common::MARGIN_MULTIPLIER, 0.3f);
}

TEST_F(GameHandlerMovesTest, CardPlacedBurstIsRemovedOnceItHasFinished) {
    lay({}, {}, {"C1", "D1", "H1", "S1"});
    struct Case {
        int pileId;
        // Expected red part of the start colour: 0 for the clubs and spades piles, 1 for diamonds
        // and hearts.
        float red;
    };
    for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{3, 1}, Case{4, 0}}) {
        engine::ParticleSystem* burst = showCardPlacedBurst(board->foundations[c.pileId - 1]);
        ASSERT_NE(burst, nullptr);
        // The burst hangs on the table and not on the foundation, so its position can be compared
        // directly with the foundation's.
        EXPECT_EQ(burst->getParent(), table);
        EXPECT_EQ(burst->getLocalZOrder(), 100);
        EXPECT_EQ(burst->getPosition(), board->foundations[c.pileId - 1]->getPosition());
        EXPECT_EQ(burst->getTotalParticles(), 15);
        // 75 particles a second for 0.2 s make exactly the 15 the burst may hold.
        EXPECT_FLOAT_EQ(burst->getEmissionRate(), 75);
        EXPECT_FLOAT_EQ(burst->getDuration(), 0.2f);
        EXPECT_FLOAT_EQ(burst->getStartColor().r, c.red);
        EXPECT_FALSE(burst->isBlendAdditive());
    }
    // No time passes inside the loop, so all four bursts are still alive and run out together.
    EXPECT_EQ(kit::findAllByType<engine::ParticleSystem>(table).size(), 4u);
    advance(CardPlacedBurst::finishedAfter() + 0.05);
    EXPECT_TRUE(kit::findAllByType<engine::ParticleSystem>(table).empty());
}

}  // namespace
