// Cards and piles on the scene graph: which cards are made, what a pile shows,
// how a pile lays its cards out, and the ordered run at the top of a column.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/Common.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "table/CardCodes.h"
#include "table/DealGenerator.h"
#include "table/GameHandler.h"
#include "table/TableSceneFixture.h"
#include "table/TestBoards.h"

namespace {

// Every test starts with the table already on the running scene, so the helpers can turn short
// pile texts into real card and pile nodes and the checks can read their flags, positions and draw
// order. Tests change Common freely, since the next SetUp starts it afresh.
class TablePilesTest : public TableSceneTest {
protected:
    // Parses the text with testboards::cards, then has GameHandler make one card for each face,
    // keeping the text's order, bottom card first. A piece that does not parse fails the calling
    // test and yields no card.
    engine::RefVector<Card> cardsOf(const std::string& pileText) {
        engine::RefVector<Card> cards;
        for (const CardFace& face : testboards::cards(pileText))
            cards.pushBack(
                GameHandler::getInstance()->makeCardObjAndPutInVector(suitLetterOf(face.cardType), face.cardNumber));
        return cards;
    }
    // Builds a column with the fixed pile id 3, which the layout test later expects to find on
    // each card. The column joins the table before it places its cards, because the cards are
    // expected to become children of the table, not of the column.
    Tableau* columnOf(const std::string& pileText, engine::Vec2 at = engine::Vec2(300, 800)) {
        Tableau* column = Tableau::create(cardsOf(pileText), engine::Size(70, 98), at, 3);
        table->addChild(column);
        column->placeCardOnTableaus();
        return column;
    }
    // The slot picture a pile shows: its one sprite child.
    static engine::Sprite* slotOf(engine::Node* pile) {
        // The first child that is a sprite counts as the slot. A pile without one gives null,
        // which showsFile reports as a mismatch instead of crashing.
        for (engine::Node* child : pile->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child))
                return sprite;
        return nullptr;
    }
    // Loads the file into a second sprite and compares texture pointers, not pixels, so it relies
    // on sprites of one file sharing a texture object. A null slot or a picture that fails to load
    // gives false.
    static bool showsFile(engine::Sprite* slot, const std::string& file) {
        engine::Sprite* expected = engine::Sprite::create(file);
        return slot && expected && slot->getTexture() == expected->getTexture();
    }

    void SetUp() override {
        // The base set-up has to run first, since makeTable needs the running scene to put the
        // table on.
        TableSceneTest::SetUp();
        makeTable();
    }
};

TEST_F(TablePilesTest, CardStartsOnNoPileAsAColumnCardAndKeepsItsCodes) {
    Card* card = Card::create(SuitType::HEART, 12, 0, "Heart/heart_12_0.png", CardColor::RED);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->cardType, SuitType::HEART);
    EXPECT_EQ(card->cardNumber, 12);
    EXPECT_EQ(card->cardColor, CardColor::RED);
    EXPECT_EQ(card->pileId, 0);
    EXPECT_TRUE(card->isOnTableau);
    EXPECT_FALSE(card->isOnFoundation);
    EXPECT_FALSE(card->isMoving);
    EXPECT_EQ(card->getParentType(), ParentType::TABLEAU);
    card->isOnFoundation = true;  // a card redrawn straight onto a foundation keeps isOnTableau
    // Both flags are set here, so this pins the order of the tests in getParentType: the
    // foundation flag wins over the column flag.
    EXPECT_EQ(card->getParentType(), ParentType::FOUNDATION);
    // With both flags clear, the cell type is the one left over; a card has no flag of its own for
    // lying in a cell.
    card->isOnFoundation = card->isOnTableau = false;
    EXPECT_EQ(card->getParentType(), ParentType::KESTROW);
}

TEST_F(TablePilesTest, CardWithoutItsPictureIsNotMade) {
    EXPECT_EQ(Card::create(SuitType::CLUB, 1, 0, "Club/club_1_7.png", CardColor::BLACK), nullptr);
    // A letter that names no suit and, next, a rank above 13 both end in null, so callers have to
    // be ready for a card that was not made.
    EXPECT_EQ(GameHandler::getInstance()->makeCardObjAndPutInVector('X', 1), nullptr);
    EXPECT_EQ(GameHandler::getInstance()->makeCardObjAndPutInVector('C', 14), nullptr);
    Common::CURRENT_CARD_TYPE = 2;  // style 2 was never loaded
    // The king of hearts can be made in the style set at launch, as the full deal of 52 shows, so
    // the null here comes from the style alone.
    EXPECT_EQ(GameHandler::getInstance()->makeCardObjAndPutInVector('H', 13), nullptr);
}

TEST_F(TablePilesTest, DealMakesOneCardPerFaceInColumnOrderAndLeavesOutAMissingPicture) {
    // The free function gives the expected faces and the handler gives the card nodes. The same
    // deal number must produce the same order in both.
    const std::vector<CardFace> faces = generateWinnableGame(164);
    engine::RefVector<Card> cards = GameHandler::getInstance()->GenerateWinnableGame(164);
    // The size is asserted, not just expected, because the loop below uses the card index to read
    // faces as well.
    ASSERT_EQ(cards.size(), 52u);
    for (size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i]->face(), faces[i]) << i;
        EXPECT_EQ(cards[i]->cardColor, faces[i].cardColor());
    }
    // Deal 164's column 1 starts with the ace of hearts.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("Heart/heart_1_0.png");
    cards = GameHandler::getInstance()->GenerateWinnableGame(164);
    ASSERT_EQ(cards.size(), 51u);
    // The missing ace leaves no null gap: the later cards move up one place, so card 0 now matches
    // face 1 and 51 cards remain.
    EXPECT_EQ(cards[0]->face(), faces[1]);
}

TEST_F(TablePilesTest, PilesShowTheirSlotPicture) {
    // An empty card list and, for the cell, a null card are valid input and still give a pile with
    // its slot picture.
    Tableau* column = Tableau::create({}, engine::Size(70, 98), engine::Vec2(100, 100), 1);
    Kestrow* cell = Kestrow::create(nullptr, engine::Size(70, 98), engine::Vec2(100, 100), 1);
    ASSERT_TRUE(column && cell);
    EXPECT_TRUE(showsFile(slotOf(column), "tableau_bg.png"));
    EXPECT_TRUE(showsFile(slotOf(cell), "tableau_bg.png"));
    EXPECT_FALSE(cell->card);
    struct Case {
        int suit;
        const char* picture;
    };
    // The last two cases, 0 and 999, match no suit and fall back to the heart picture, so an
    // unknown suit still gets a foundation.
    for (const Case& c :
         {Case{SuitType::SPADE, "foundation_bg_spade.png"}, Case{SuitType::CLUB, "foundation_bg_club.png"},
          Case{SuitType::DIAMOND, "foundation_bg_diamond.png"}, Case{SuitType::HEART, "foundation_bg_heart.png"},
          Case{0, "foundation_bg_heart.png"}, Case{999, "foundation_bg_heart.png"}}) {
        Foundation* home = Foundation::create({}, engine::Size(70, 98), engine::Vec2(100, 100), 1, c.suit);
        ASSERT_NE(home, nullptr);
        EXPECT_TRUE(showsFile(slotOf(home), c.picture)) << c.suit;
    }
    // A pile is an invisible layer one card in size, placed by its centre.
    EXPECT_EQ(column->getOpacity(), 0);
    // The middle of the box equals the x passed to create, so a pile 70 wide at x 100 spans 65 to
    // 135. With a corner anchor the middle would be 135.
    EXPECT_EQ(column->getBoundingBox().getMidX(), 100);
    EXPECT_EQ(column->getContentSize().width, 70);
}

TEST_F(TablePilesTest, SequenceCountIsTheOrderedRunAtTheTop) {
    struct Case {
        const char* column;  // bottom card first
        int expected;
    };
    // Counting starts at the last card and goes down while each next card is one rank higher and
    // of the other colour. In S9,D8,C9,H7,S6,H5 the run H5, S6, H7 ends at C9, which is two ranks
    // above the 7, so the count is 3.
    const Case cases[] = {
        {"", 0},
        {"H5", 1},
        {"D7,S6,H5", 3},
        {"D6,H5", 1},                     // same colour
        {"S7,H5", 1},                     // gap in rank
        {"H5,S6", 1},                     // the lower card must be the higher one
        {"S9,D8,C9,H7,S6,H5", 3},         // a break deeper down stops the count
        {"S13,H12,C11,D10,S9,H8,C7", 7},  // the whole column
    };
    for (const Case& c : cases) {
        Tableau* column = columnOf(c.column);
        EXPECT_EQ(column->getSequenceCardCount(), c.expected) << c.column;
    }
}

TEST_F(TablePilesTest, ColumnLaysCardsDownwardsByHeightTimesTheFactorWithZOrderTheirIndex) {
    for (float factor : {0.30f, 0.26f, 0.22f, 0.18f, 0.14f}) {
        // The factor must be set before the column is built, because placing the cards reads it.
        Common::MARGIN_MULTIPLIER = factor;
        Tableau* column = columnOf("S13,H12,C11,D10", engine::Vec2(200, 700));
        ASSERT_EQ(column->cards.size(), 4u);
        // The first card sits on the column's own centre; only the cards after it are shifted.
        float y = 700;
        for (size_t i = 0; i < column->cards.size(); ++i) {
            Card* card = column->cards[i];
            EXPECT_EQ(card->getParent(), table);
            EXPECT_EQ(card->pileId, 3);
            EXPECT_FLOAT_EQ(card->getScale(), 0.68f);
            EXPECT_FLOAT_EQ(card->getPositionX(), 200);
            // The expected y is a running sum of float steps, so a small tolerance is allowed
            // where x is compared more strictly.
            EXPECT_NEAR(card->getPositionY(), y, 1e-3) << factor << " card " << i;
            // The stored home position must agree with where the card was placed, so that both
            // describe the same spot.
            EXPECT_EQ(card->actualPos, card->getPosition());
            EXPECT_EQ(card->getLocalZOrder(), static_cast<int>(i));
            // The step uses the height as drawn, with the 0.68 scale included. Cards drawn 100
            // high at factor 0.30 would lie at 700, 670, 640 and 610.
            y -= card->getBoundingBox().size.height * factor;
        }
    }
}

TEST_F(TablePilesTest, ResetMovesCardsAndHomesForANewFactorButKeepsZOrders) {
    Tableau* column = columnOf("S13,H12,C11", engine::Vec2(200, 700));
    column->cards[1]->setLocalZOrder(40);  // say, still on its way
    Common::MARGIN_MULTIPLIER = 0.14f;
    // Only positions and homes are worked out again. Placing the cards afresh would set the
    // z-order back to the index, 1 for the middle card, and lose the 40 set above.
    column->resetPosOfCards();
    const float step = column->cards[0]->getBoundingBox().size.height * 0.14f;
    // The third card has index 2, so it lies two steps below the column's centre.
    EXPECT_NEAR(column->cards[2]->getPositionY(), 700 - 2 * step, 1e-3);
    EXPECT_EQ(column->cards[2]->actualPos, column->cards[2]->getPosition());
    EXPECT_EQ(column->cards[1]->getLocalZOrder(), 40);
    EXPECT_FLOAT_EQ(column->cards[0]->getScale(), 0.68f);
}

TEST_F(TablePilesTest, CellAndFoundationPutTheirCardsOnTheirCentre) {
    engine::RefVector<Card> one = cardsOf("D4");
    one[0]->isOnFoundation = true;  // a cell leaves this flag alone
    Kestrow* cell = Kestrow::create(one[0], engine::Size(70, 98), engine::Vec2(90, 900), 2);
    table->addChild(cell);
    // Placing the card writes its pile id, clears the column flag and hangs it on the table, so
    // the cell must have its parent by now.
    cell->placeCardOnKestrow();
    EXPECT_EQ(one[0]->pileId, 2);
    EXPECT_FALSE(one[0]->isOnTableau);
    EXPECT_TRUE(one[0]->isOnFoundation);
    EXPECT_EQ(one[0]->getPosition(), engine::Vec2(90, 900));
    EXPECT_EQ(one[0]->getParent(), table);

    Kestrow* empty = Kestrow::create(nullptr, engine::Size(70, 98), engine::Vec2(190, 900), 3);
    table->addChild(empty);
    // Placing an empty cell must do nothing: no card appears and no child is added.
    empty->placeCardOnKestrow();
    EXPECT_FALSE(empty->card);
    EXPECT_EQ(empty->getChildrenCount(), 1u);  // the slot picture only

    engine::RefVector<Card> run = cardsOf("C1,C2,C3");
    Foundation* home = Foundation::create(run, engine::Size(70, 98), engine::Vec2(500, 900), 1, SuitType::CLUB);
    table->addChild(home);
    home->placeCardOnFoundation();
    for (size_t i = 0; i < run.size(); ++i) {
        EXPECT_TRUE(run[i]->isOnFoundation);
        // New cards start with the column flag set, but the foundation flag is tested first, so
        // the type is right whether or not placing clears the other one.
        EXPECT_EQ(run[i]->getParentType(), ParentType::FOUNDATION);
        EXPECT_EQ(run[i]->actualPos, engine::Vec2(500, 900));
        // All the cards share one position, so the z-order alone decides which is seen: C3, with
        // index 2, covers C2 and C1.
        EXPECT_EQ(run[i]->getLocalZOrder(), static_cast<int>(i));
    }
    // The foundation keeps one shadow card for each card placed.
    EXPECT_EQ(home->shadowCards.size(), 3u);
}

}  // namespace
