#include "table/DealGenerator.h"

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
    Deck deck(static_cast<uint32_t>(dealNumber));
    const Deck::Grid& grid = deck.matrix();
    std::vector<CardFace> cards;
    cards.reserve(52);
    for (int column = 0; column < 8; ++column) {
        // Row 6 only reaches columns 0 to 3: four columns of 7 cards, four of 6.
        const int rows = column < 4 ? 7 : 6;
        for (int row = 0; row < rows; ++row) {
            const std::string& text = grid[row][column];
            if (text.size() < 2)
                continue;
            if (auto card = cardFromLetter(text[1], rankOfLetter(text[0])))
                cards.push_back(*card);
        }
    }
    return cards;
}
