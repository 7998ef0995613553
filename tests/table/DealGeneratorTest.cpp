/*
 * Checks the dealing chain from seeded random numbers through the deck's grid to a flat list of 52
 * cards, then the card pictures and the deal lists. The grid is filled row by row while
 * generateWinnableGame lists cards column by column, so two helpers turn each form into text to
 * hold against worked deals. Fixed texts settle single deals, a running hash freezes three
 * thousand more, and a second dealer built here is compared with the real one over the whole
 * range.
 */
#include "table/DealGenerator.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <set>
#include <tuple>
#include <utility>

#include "table/CardCodes.h"
#include "table/CardPictures.h"
#include "table/Cards.h"
#include "table/DealLists.h"
#include "table/Deck.h"
#include "table/Random.h"

namespace {

// Row r of a deal's grid as "JD 2D ..." text, the way the rules write deals.
std::string gridRow(int dealNumber, int row) {
    // The deck is a named local because grid refers into it; the text returned is a separate
    // string.
    Deck deck(dealNumber);
    const Deck::Grid& grid = deck.matrix();
    std::string text;
    for (const std::string& cell : grid[row]) {
        // Cells without a card add neither text nor a space, so the short last row of deal 1 reads
        // "6S 9C 2H 6H" with nothing trailing.
        if (cell.empty())
            continue;
        if (!text.empty())
            text += ' ';
        text += cell;
    }
    return text;
}

// Writes count cards from index first, suit letter before rank number ("D11"), the reverse of the
// grid's "JD". The index is not checked, so first + count must not exceed the list's size.
std::string cardsText(const std::vector<CardFace>& cards, size_t first, size_t count) {
    std::string text;
    for (size_t i = first; i < first + count; ++i) {
        if (!text.empty())
            text += ' ';
        text += cards[i].text();
    }
    return text;
}

TEST(Random, SeededWithOneGivesTheKnownFirstFiveNumbers) {
    Random random;
    random.init(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int value : expected)
        EXPECT_EQ(random.roll(), value);
}

// The shuffle takes roll() modulo the cards left and subtracts that from 51. A negative roll would
// push the index past the deck: a remainder of -3 gives 54.
TEST(Random, StaysWithinFifteenBitsForLargeSeeds) {
    Random random;
    random.init(0xffffffffu);
    for (int i = 0; i < 1000; ++i) {
        const int value = random.roll();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 32767);
    }
}

TEST(Deck, DealOneMatchesItsWorkedRows) {
    const char* rows[] = {
        "JD 2D 9H JC 5D 7H 7C 5H",
        "KD KC 9S 5S AD QC KH 3H",
        "2S KS 9D QD JS AS AH 3C",
        "4C 5C TS QH 4H AC 4D 7S",
        "3S TD 4S TH 8H 2C JH 7D",
        "6D 8S 8D QS 6C 3D 8C TC",
        "6S 9C 2H 6H",
    };
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(gridRow(1, row), rows[row]) << "row " << row;
}

// A full line is eight two-letter cards, seven spaces and a line break, 24 characters; the last is
// four cards, three spaces and a break, 12. Seven breaks in all mean the short row ends with one
// too and no blank line follows.
TEST(Deck, TextHasEightCardsALineAndEndsWithALineBreak) {
    const std::string text = Deck(1).str();
    EXPECT_EQ(text.substr(0, 24), "JD 2D 9H JC 5D 7H 7C 5H\n");
    EXPECT_EQ(text.substr(text.size() - 12), "6S 9C 2H 6H\n");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 7);
}

// Six full rows of eight use 48 cards, which leaves four for row 6, in columns 0 to 3.
TEST(Deck, RowSixFillsOnlyTheFirstFourColumns) {
    Deck deck(31465);
    const Deck::Grid& grid = deck.matrix();
    for (int column = 0; column < 8; ++column)
        EXPECT_EQ(grid[6][column].empty(), column >= 4) << "column " << column;
}

struct WorkedDeal {
    int dealNumber;
    const char* rowZero;
};

TEST(Deck, WorkedDealsBeginWithTheirRowZero) {
    const WorkedDeal deals[] = {
        {1, "JD 2D 9H JC 5D 7H 7C 5H"},
        {164, "AH 5D JH AC QD QS 3D 8D"},
        {31465, "4H QH 6D QD 3S 5S 9C 5C"},
    };
    for (const WorkedDeal& deal : deals)
        EXPECT_EQ(gridRow(deal.dealNumber, 0), deal.rowZero) << deal.dealNumber;
}

TEST(GenerateWinnableGame, ListsColumnsFromTheBackCardToTheTopCard) {
    const auto deal1 = generateWinnableGame(1);
    ASSERT_EQ(deal1.size(), 52u);
    EXPECT_EQ(cardsText(deal1, 0, 7), "D11 D13 S2 C4 S3 D6 S6");  // JD KD 2S 4C 3S 6D 6S
    // Columns 1 to 4 take 28 cards and columns 5 to 7 take 18, so the last column starts at index
    // 46. Its cards are the eighth card of each full row, read downwards.
    EXPECT_EQ(cardsText(deal1, 46, 6), "H5 H3 C3 S7 D7 C10");     // 5H 3H 3C 7S 7D TC
    const auto deal164 = generateWinnableGame(164);
    EXPECT_EQ(cardsText(deal164, 0, 7), "H1 S1 S5 D1 H5 S2 S6");  // AH AS 5S AD 5H 2S 6S
}

TEST(GenerateWinnableGame, EveryNumberGivesTheSameFiftyTwoDistinctCards) {
    // A sample across the whole range plus its edges; each deal is cheap, so a
    // stride keeps this quick while still touching every part of the seed space.
    std::vector<int> numbers = {1, 2, 164, 31465, 63893, 999999, 1000000};
    for (int n = 7; n <= 1000000; n += 9973)
        numbers.push_back(n);
    for (int n : numbers) {
        const auto cards = generateWinnableGame(n);
        ASSERT_EQ(cards.size(), 52u) << n;
        // With 52 cards dealt, 52 different suit and rank pairs mean that no card comes twice.
        std::set<std::pair<int, int>> distinct;
        for (const CardFace& card : cards) {
            ASSERT_GE(card.cardNumber, 1);
            ASSERT_LE(card.cardNumber, 13);
            distinct.insert({card.cardType, card.cardNumber});
        }
        EXPECT_EQ(distinct.size(), 52u) << n;
        // Dealing the same number again must not depend on anything left over from the first call.
        EXPECT_EQ(generateWinnableGame(n), cards) << "deal " << n << " changed between calls";
    }
}

TEST(GenerateWinnableGame, DealsAtBothEndsOfTheRangeNeverChange) {
    // Other players and the game server share deal numbers, so one fingerprint of
    // three thousand deals guards every card of them against any change.
    uint64_t hash = 1469598103934665603ull;
    // Each card's text and a closing comma go into the hash one character at a time. Every step
    // builds on the last, so the order of cards and of deals counts as much as their values, and
    // swapping the two loops below would change the result.
    auto mix = [&hash](int dealNumber) {
        for (const CardFace& card : generateWinnableGame(dealNumber)) {
            for (char c : card.text() + ",") {
                // The cast keeps a signed char from spreading its sign bit over the upper bits.
                // The multiplication wraps at 64 bits, which is well defined for an unsigned type.
                hash ^= static_cast<unsigned char>(c);
                hash *= 1099511628211ull;
            }
        }
    };
    for (int n = 1; n <= 2000; ++n)
        mix(n);
    for (int n = 999001; n <= 1000000; ++n)
        mix(n);
    EXPECT_EQ(hash, 17286538615513816775ull);
}

// The generator as it first shipped: every card written as its two letters,
// laid into the grid and read back. Kept here only to prove the direct dealing
// gives the very same deals.
std::vector<CardFace> dealThroughCardTexts(int dealNumber) {
    Random random;
    random.init(static_cast<uint32_t>(dealNumber));
    // The deck starts in descending order, Cards(51) first and Cards(0) last; the shuffle gives
    // its known deals only from this start.
    std::vector<Cards> deck;
    for (int i = 0; i < 52; ++i)
        deck.emplace_back(51 - i);
    for (int j = 0; j < 51; ++j) {
        // k falls between j and 51, so a slot already dealt is never disturbed. For deal 1 the
        // first roll is 41, k is 10, and slot 0 receives Cards(41); the second roll, 18467 % 51 =
        // 5, gives k = 46 and puts Cards(5) in slot 1.
        const int k = 51 - (random.roll() % (52 - j));
        std::swap(deck[j], deck[k]);
    }
    std::string grid[7][8];
    // Dealing runs along the rows: card 8 starts row 1, and card 51 lands in row 6, column 3.
    for (size_t n = 0; n < deck.size(); ++n)
        grid[n / 8][n % 8] = deck[n].str();
    std::vector<CardFace> cards;
    for (int column = 0; column < 8; ++column)
        for (int row = 0; row < (column < 4 ? 7 : 6); ++row) {
            // The row limit above keeps this to filled cells; an empty text has no second letter
            // to read. "TC" is split into suit 'C' and rank letter 'T', which reads as 10.
            const std::string& text = grid[row][column];
            if (auto card = cardFromLetter(text[1], rankOfLetter(text[0])))
                cards.push_back(*card);
        }
    return cards;
}

TEST(GenerateWinnableGame, DealsMatchTheCardTextGeneratorAcrossTheWholeRange) {
    // Both ends and a spread of some ten thousand deals between them.
    std::vector<int> numbers;
    for (int n = 1; n <= 500; ++n)
        numbers.push_back(n);
    for (int n = 501; n < 999500; n += 97)
        numbers.push_back(n);
    for (int n = 999500; n <= 1000000; ++n)
        numbers.push_back(n);
    for (int n : numbers)
        ASSERT_EQ(generateWinnableGame(n), dealThroughCardTexts(n)) << "deal " << n;
}

// Ten is written only as T, so '1' and '0' are not ranks. They give 0, a rank that cardFromLetter
// refuses.
TEST(GenerateWinnableGame, RankLettersReadAsTheirRanks) {
    const std::pair<char, int> cases[] = {{'A', 1},  {'2', 2},  {'9', 9}, {'T', 10}, {'J', 11},
                                          {'Q', 12}, {'K', 13}, {'1', 0}, {'0', 0},  {'X', 0}};
    for (auto [letter, rank] : cases)
        EXPECT_EQ(rankOfLetter(letter), rank) << letter;
}

TEST(CardFace, LettersGiveSuitsColoursAndPictures) {
    struct Case {
        char letter;
        int suit;
        int colour;
        const char* aceOfStyleZero;
    };
    const Case cases[] = {
        {'C', SuitType::CLUB, CardColor::BLACK, "Club/club_1_0.png"},
        {'D', SuitType::DIAMOND, CardColor::RED, "Diamond/diamond_1_0.png"},
        {'H', SuitType::HEART, CardColor::RED, "Heart/heart_1_0.png"},
        {'S', SuitType::SPADE, CardColor::BLACK, "Spade/spade_1_0.png"},
    };
    for (const Case& c : cases) {
        const auto card = cardFromLetter(c.letter, 1);
        ASSERT_TRUE(card) << c.letter;
        EXPECT_EQ(card->cardType, c.suit);
        EXPECT_EQ(card->cardColor(), c.colour);
        EXPECT_EQ(cardPictureName(card->cardType, 1, 0), c.aceOfStyleZero);
    }
    // The name is built from the suit, then the rank, then the style, here rank 13 in style 2.
    EXPECT_EQ(cardPictureName(SuitType::HEART, 13, 2), "Heart/heart_13_2.png");
    EXPECT_EQ(cardPictureName(405, 1, 0), "");
    EXPECT_FALSE(cardFromLetter('X', 1));
    // Suit letters count only in upper case, and ranks only from 1 to 13.
    EXPECT_FALSE(cardFromLetter('c', 1));
    EXPECT_FALSE(cardFromLetter('C', 0));
    EXPECT_FALSE(cardFromLetter('C', 14));
}

TEST(CardPictures, SlotAndBurstPicturesFollowThePile) {
    EXPECT_EQ(tableauSlotPicture(), "tableau_bg.png");
    // Slots are chosen by suit code, and a code that is no suit gets the heart slot.
    const std::pair<int, const char*> slots[] = {{SuitType::SPADE, "foundation_bg_spade.png"},
                                                 {SuitType::CLUB, "foundation_bg_club.png"},
                                                 {SuitType::DIAMOND, "foundation_bg_diamond.png"},
                                                 {SuitType::HEART, "foundation_bg_heart.png"},
                                                 {0, "foundation_bg_heart.png"},
                                                 {999, "foundation_bg_heart.png"}};
    for (auto [suit, picture] : slots)
        EXPECT_EQ(foundationSlotPicture(suit), picture) << suit;

    // Bursts go by ids 1 to 4 instead of suit codes; ids on either side of that range fall back to
    // the black club.
    const std::tuple<int, const char*, int> bursts[] = {
        {1, "club.png", CardColor::BLACK},  {2, "diamond.png", CardColor::RED}, {3, "heart.png", CardColor::RED},
        {4, "spade.png", CardColor::BLACK}, {0, "club.png", CardColor::BLACK},  {5, "club.png", CardColor::BLACK}};
    for (auto [id, picture, colour] : bursts) {
        EXPECT_EQ(cardPlacedBurst(id).picture, picture) << id;
        EXPECT_EQ(cardPlacedBurst(id).cardColor, colour) << id;
    }
}

TEST(DealLists, LookupsHoldAtTheListEdges) {
    const DealLists& lists = DealLists::getInstance();
    EXPECT_EQ(lists.easyDeals().size(), 128u);
    EXPECT_EQ(lists.difficultDeals().size(), 419u);
    EXPECT_TRUE(lists.isEasyDeal(164));
    EXPECT_FALSE(lists.isDifficultDeal(164));
    EXPECT_TRUE(lists.isEasyDeal(63880));
    EXPECT_FALSE(lists.isEasyDeal(163));
    EXPECT_FALSE(lists.isEasyDeal(165));
    EXPECT_TRUE(lists.isDifficultDeal(169));
    EXPECT_TRUE(lists.isDifficultDeal(63893));
    EXPECT_TRUE(lists.isDifficultDeal(31465));
    // The most difficult deals are looked up apart from the difficult ones, and a deal such as
    // 31465 can be in both.
    EXPECT_TRUE(lists.isMostDifficultDeal(31465));
    EXPECT_FALSE(lists.isMostDifficultDeal(31464));
    // Numbers that can be dealt but are in no list, and numbers below 1, answer false in all three
    // lookups.
    for (int n : {0, -1, 63894, 100000, 1000000}) {
        EXPECT_FALSE(lists.isEasyDeal(n)) << n;
        EXPECT_FALSE(lists.isDifficultDeal(n)) << n;
        EXPECT_FALSE(lists.isMostDifficultDeal(n)) << n;
    }
}

TEST(DealLists, ListsAreAscendingAndDisjoint) {
    const DealLists& lists = DealLists::getInstance();
    const auto& easy = lists.easyDeals();
    const auto& difficult = lists.difficultDeals();
    EXPECT_TRUE(std::is_sorted(easy.begin(), easy.end()));
    EXPECT_TRUE(std::is_sorted(difficult.begin(), difficult.end()));
    // Walking the easy list alone is enough, since a deal in both lists would turn up here.
    for (int n : easy)
        EXPECT_FALSE(lists.isDifficultDeal(n)) << n;
}

}  // namespace
