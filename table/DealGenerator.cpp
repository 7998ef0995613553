#include "table/DealGenerator.h"

#include "table/CardCodes.h"
#include "table/Deck.h"

int rankOfLetter(char letter) {
    switch (letter) {
    case 'A':
        return 1;
    case 'T':
        return 10;
    case 'J':
        return 11;
    case 'Q':
        return 12;
    case 'K':
        return 13;
    default:
        return (letter >= '2' && letter <= '9') ? letter - '0' : 0;
    }
}

std::vector<CardFace> generateWinnableGame(int dealNumber) {
    // The generator's suit index (clubs, diamonds, hearts, spades) as the table's suit.
    static constexpr int kSuits[4] = {SuitType::CLUB, SuitType::DIAMOND, SuitType::HEART, SuitType::SPADE};
    const Deck deck(static_cast<uint32_t>(dealNumber));
    const auto& shuffled = deck.cards();
    std::vector<CardFace> cards(TableSize::CARDS);
    size_t next = 0;
    for (int column = 0; column < 8; ++column) {
        // Deck position n lies in row n / 8, column n % 8; row 6 only reaches
        // columns 0 to 3: four columns of 7 cards, four of 6.
        const int rows = column < 4 ? 7 : 6;
        for (int row = 0; row < rows; ++row) {
            // Value 0 to 51: suit index value % 4, rank index value / 4.
            const unsigned value = static_cast<unsigned>(shuffled[row * 8 + column].value());
            cards[next++] = CardFace{kSuits[value & 3u], static_cast<int>(value >> 2) + 1};
        }
    }
    return cards;
}
