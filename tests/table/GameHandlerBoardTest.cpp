// The board owner on the scene graph: drawing a new or a restored board, where
// the piles lie in each orientation, the counts the rules use, taking a card
// off its pile, and the toast.
#include <gtest/gtest.h>
#include <vector>

#include "app/Common.h"
#include "help/Notification.h"
#include "table/CardCodes.h"
#include "table/DealGenerator.h"
#include "table/GameHandler.h"
#include "table/TableSceneFixture.h"
#include "table/TestBoards.h"

namespace {

// Lists 16 counts in the order that savedLayout uses: eight columns, four cells, four foundations.
// A cell holds one card at most, so it counts as 0 or 1.
std::vector<int> pileSizes(const GameHandler* board) {
    std::vector<int> sizes;
    for (const Tableau* column : board->tableaus)
        sizes.push_back(static_cast<int>(column->cards.size()));
    for (const Kestrow* cell : board->kestrows)
        sizes.push_back(cell->card ? 1 : 0);
    for (const Foundation* home : board->foundations)
        sizes.push_back(static_cast<int>(home->cards.size()));
    return sizes;
}

class GameHandlerBoardTest : public TableSceneTest {
protected:
    void SetUp() override {
        TableSceneTest::SetUp();
        makeTable();
    }
    // The three calls draw on one list through the board's shared cardCursor, so their order
    // decides who gets which card: columns take from the front, then cells, then foundations. With
    // restore set, the pile sizes come from savedLayout, which must be filled in beforehand.
    void draw(const engine::RefVector<Card>& cards, bool restore) {
        board->drawTableau(table, cards, topBar, restore);
        board->drawKestrow(table, cards, topBar, restore);
        board->drawFoundation(table, cards, topBar, restore);
    }
    GameHandler* board = GameHandler::getInstance();
};

TEST_F(GameHandlerBoardTest, NewDealGivesSevensThenSixesAndUsesEveryCard) {
    const engine::RefVector<Card> cards = board->GenerateWinnableGame(164);
    draw(cards, false);
    EXPECT_EQ(pileSizes(board), (std::vector<int>{7, 7, 7, 7, 6, 6, 6, 6, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(board->cardCursor, 52);
    EXPECT_EQ(board->tableaus[0]->cards[0], cards[0]);  // the first card lies at the back of column 1
    // Column 1 used cards 0 to 6, so column 2 starts with card 7.
    EXPECT_EQ(board->tableaus[1]->cards[0], cards[7]);
    // The drawn piles, read back as a model, must equal the model built straight from the same
    // deal without any scene.
    EXPECT_EQ(board->boardModel(), BoardModel::fromDeal(generateWinnableGame(164)));
    // Foundation ids count from 1 while the list counts from 0.
    for (int id = 1; id <= 4; ++id)
        EXPECT_EQ(board->foundations[id - 1]->cardType, BoardModel::foundationSuit(id));
    // This counts the free cells, so a new deal gives 4.
    EXPECT_EQ(board->getKestrowCount(board->kestrows), 4);
    // With no column to leave out, all eight are looked at, and none is empty after a deal.
    EXPECT_EQ(board->getEmptyTableausCount(nullptr, board->tableaus), 0);
}

TEST_F(GameHandlerBoardTest, RestoredBoardTakesTheSavedCountsInPileOrder) {
    // layout goes into savedLayout, cards is how many cards of deal 1 are handed over, and
    // expected is what pileSizes must then report.
    struct Case {
        std::vector<int> layout;
        int cards;
        std::vector<int> expected;
    };
    const Case cases[] = {
        // The first 49 cards on the foundations, the last three on columns 1 and 2.
        {{2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 13, 13, 11, 12},
         52,
         {2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 13, 13, 11, 12}},
        // Fewer than 16 entries leave the remaining piles empty.
        {{5, 5}, 52, {5, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // A negative count is an empty pile; a cell count of 2 takes one card.
        {{-3, 1, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 1}, 52, {0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}},
        // A card list shorter than the counts fills the piles in order until it runs out.
        {{7, 7, 7, 7, 6, 6, 6, 6}, 10, {7, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The board is a singleton that keeps its piles from the case before, so it is cleared
        // before each deal.
        board->clearBoard();
        engine::RefVector<Card> all = board->GenerateWinnableGame(1);
        engine::RefVector<Card> cards;
        // Only the front of the deal is passed on, which lets the last case run out: with 10 cards
        // column 1 takes seven, column 2 takes three, and the other piles stay empty.
        for (int i = 0; i < c.cards; ++i)
            cards.pushBack(all[i]);
        board->savedLayout = c.layout;
        draw(cards, true);
        EXPECT_EQ(pileSizes(board), c.expected);
    }
    // A cell count of 2 does not swallow the next pile's card.
    board->clearBoard();
    engine::RefVector<Card> cards = board->GenerateWinnableGame(1);
    // The first cell asks for two cards but takes only cards[0], so the second cell must get
    // cards[1] and not cards[2].
    board->savedLayout = {0, 0, 0, 0, 0, 0, 0, 0, 2, 1};
    draw(cards, true);
    EXPECT_EQ(board->kestrows[0]->card, cards[0]);
    EXPECT_EQ(board->kestrows[1]->card, cards[1]);
    EXPECT_FALSE(board->kestrows[1]->card->isOnTableau);
}

TEST_F(GameHandlerBoardTest, PortraitPilesLieInRowsUnderTheTopBar) {
    draw(board->GenerateWinnableGame(164), false);
    const float w = table->getContentSize().width;
    const float cw = board->tableaus[0]->getContentSize().width;
    const float ch = board->tableaus[0]->getContentSize().height;
    const float sw = board->kestrows[0]->getContentSize().width;
    const float sh = board->kestrows[0]->getContentSize().height;
    EXPECT_FLOAT_EQ(cw, 104 * 0.68f);  // measured on the ace of clubs at the resting scale
    const float barY = topBar->getPositionY();
    const float barH = topBar->getContentSize().height;
    // Eight columns leave nine equal gaps, counting both sides. On a table 640 wide that is (640 -
    // 8 * 70.72) / 9, about 8.25, so the first column's middle lies at about 43.6.
    const float gap = (w - 8 * cw) / 9;
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(board->tableaus[i]->getPositionX(), gap + cw / 2 + i * (cw + gap), 1e-3);
        // Positions are the piles' middles, hence the half height; the columns' upper edge lies
        // three bar heights below the bar's position.
        EXPECT_NEAR(board->tableaus[i]->getPositionY(), barY - 3 * barH - ch / 2, 1e-3);
    }
    // Cells share the left half of the table and foundations the right half, each with four slots
    // and five gaps. A foundation is thus its cell's position moved by half the width.
    const float smallGap = (0.5f * w - 4 * sw) / 5;
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(board->kestrows[i]->getPositionX(), smallGap + sw / 2 + i * (sw + smallGap), 1e-3);
        EXPECT_NEAR(board->foundations[i]->getPositionX(), 0.5f * w + smallGap + sw / 2 + i * (sw + smallGap), 1e-3);
        EXPECT_NEAR(board->kestrows[i]->getPositionY(), barY - barH - sh / 2, 1e-3);
        EXPECT_EQ(board->foundations[i]->getPositionY(), board->kestrows[i]->getPositionY());
    }
}

class GameHandlerLandscapeTest : public GameHandlerBoardTest {
protected:
    void SetUp() override {
        GameHandlerBoardTest::SetUp();
        // Set once the table exists but before a test draws, as the piles are placed during
        // drawing.
        Common::CURRENT_ORIENTATION = 2;
    }
};

// The least a replay screen must provide. The test needs it only to be registered with the board,
// so its node is null and its replay steps do nothing.
struct FakeReplay : GameHandler::ReplayScreen {
    engine::Node* boardScreenNode() override { return nullptr; }
    float replaySpeed() override { return 3000; }
    bool isReplayAutoComplete() override { return false; }
    void showingSolRecursivelyAfterDelay(float) override {}
    void showingSolRecursively() override {}
};

TEST_F(GameHandlerLandscapeTest, CellsAndFoundationsFlankTheColumnsAndCellsDropOnTheReplayScreen) {
    draw(board->GenerateWinnableGame(164), false);
    const engine::Vec2 origin = director()->getVisibleOrigin();
    const engine::Size visible = director()->getVisibleSize();
    const float w = table->getContentSize().width;
    const float h = table->getContentSize().height;
    const float cw = board->tableaus[0]->getContentSize().width;
    const float sw = board->kestrows[0]->getContentSize().width;
    const float sh = board->kestrows[0]->getContentSize().height;
    // The columns share a strip 65% of the table's width, centred by a margin of 17.5% on each
    // side. On a table 1024 wide the strip is 665.6 wide and starts at 179.2.
    const float gap = (0.65f * w - 8 * cw) / 9;
    EXPECT_NEAR(board->tableaus[0]->getPositionX(), gap + cw / 2 + 0.35f * w / 2, 1e-3);
    EXPECT_NEAR(board->tableaus[0]->getPositionY(),
                topBar->getPositionY() - 0.7f * topBar->getContentSize().height -
                    board->tableaus[0]->getContentSize().height / 2,
                1e-3);
    // The distance from one slot's middle to the next: four slots and five gaps share 60% of the
    // table's height.
    const float step = sh + (0.6f * h - 4 * sh) / 5;
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(board->kestrows[i]->getPositionX(), origin.x + visible.width - 1.1f * sw, 1e-3);
        // Cells run down the right side, starting one slot height below the visible top.
        // Foundations run down the left and start one slot height lower still.
        EXPECT_NEAR(board->kestrows[i]->getPositionY(), origin.y + visible.height - sh - i * step, 1e-2);
        EXPECT_NEAR(board->foundations[i]->getPositionX(), 1.1f * sw, 1e-3);
        EXPECT_NEAR(board->foundations[i]->getPositionY(), origin.y + visible.height - 2 * sh - i * step, 1e-2);
    }
    // The play screen's heights are kept as plain numbers, since the board is cleared and drawn
    // again below.
    const float playCellY = board->kestrows[0]->getPositionY();
    const float playHomeY = board->foundations[0]->getPositionY();
    board->clearBoard();
    FakeReplay replay;
    // Registered before drawing, because the cells are placed then. They drop by one slot height,
    // which brings them level with the foundations, while those stay where they were.
    board->registerReplayScreen(&replay);
    draw(board->GenerateWinnableGame(164), false);
    EXPECT_NEAR(board->kestrows[0]->getPositionY(), playCellY - sh, 1e-3);
    EXPECT_EQ(board->foundations[0]->getPositionY(), playHomeY);
}

TEST_F(GameHandlerBoardTest, EmptyCountsSkipTheGivenColumn) {
    board->savedLayout = {0, 3, 0, 2, 0, 0, 0, 0, 1, 0, 1, 0};
    draw(board->GenerateWinnableGame(1), true);
    EXPECT_EQ(board->getEmptyTableausCount(nullptr, board->tableaus), 6);
    // Column 1 is empty, so leaving it out lowers the count from 6 to 5. Column 2 holds three
    // cards and was never counted, so leaving it out changes nothing.
    EXPECT_EQ(board->getEmptyTableausCount(board->tableaus[0], board->tableaus), 5);
    EXPECT_EQ(board->getEmptyTableausCount(board->tableaus[1], board->tableaus), 6);
    EXPECT_EQ(board->getKestrowCount(board->kestrows), 2);
}

// Each pile keeps a live state and a shadow state. Removal finds the pile through the card's own
// fields and changes only the live one, so the shadow still shows the card where it was, and the
// card's pileId and isOnTableau stay as they were.
TEST_F(GameHandlerBoardTest, TakingACardOffItsPileTouchesOnlyTheLiveState) {
    board->savedLayout = {2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1};
    const engine::RefVector<Card> cards = board->GenerateWinnableGame(1);
    draw(cards, true);
    Card* cellCard = board->kestrows[0]->card.get();
    board->removeCardFromOldParent(cellCard);
    EXPECT_FALSE(board->kestrows[0]->card);
    EXPECT_EQ(board->kestrows[0]->shadowCard, cellCard);
    EXPECT_EQ(cellCard->pileId, 1);
    EXPECT_FALSE(cellCard->isOnTableau);

    Card* top = board->tableaus[0]->cards.back();
    board->removeCardFromOldParent(top);
    EXPECT_EQ(board->tableaus[0]->cards.size(), 1u);
    // The live column is down to one card while its shadow still counts both.
    EXPECT_EQ(board->tableaus[0]->shadowCards.size(), 2u);

    Card* home = board->foundations[0]->cards.back();
    home->pileId = 9;  // names no foundation: nothing is removed
    board->removeCardFromOldParent(home);
    EXPECT_EQ(board->foundations[0]->cards.size(), 1u);
}

TEST_F(GameHandlerBoardTest, ToastGoesOverTheNodeWithItsSoundUnlessSoundIsOff) {
    board->showMsgOnScreen(table, "no_space", false, engine::Vec2());
    auto* toast = dynamic_cast<Notification*>(findByType<Notification>());
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getParent(), table);
    EXPECT_EQ(toast->getLocalZOrder(), 100);
    // Taking the sounds also empties the record, so the check after the second toast sees only
    // what that toast played.
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"toast.mp3"}));

    Common::IS_SOUND_ON = false;
    board->showMsgOnScreen(table, "no_move", false, engine::Vec2());
    EXPECT_TRUE(takeSounds().empty());
    // Switching the sound off silences a toast but does not hide it, and a new toast does not
    // replace the one already shown.
    EXPECT_EQ(kit::findAllByType<Notification>(table).size(), 2u);
}

}  // namespace
