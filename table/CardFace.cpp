#include "table/CardFace.h"

#include "table/CardCodes.h"

int CardFace::cardColor() const { return cardColorOfSuit(cardType); }

std::string CardFace::text() const { return std::string(1, suitLetterOf(cardType)) + std::to_string(cardNumber); }

int cardColorOfSuit(int suitType) {
    return (suitType == SuitType::DIAMOND || suitType == SuitType::HEART) ? CardColor::RED : CardColor::BLACK;
}

char suitLetterOf(int suitType) {
    switch (suitType) {
    case SuitType::SPADE:
        return 'S';
    case SuitType::CLUB:
        return 'C';
    case SuitType::DIAMOND:
        return 'D';
    case SuitType::HEART:
        return 'H';
    default:
        return '\0';
    }
}

int suitOfLetter(char letter) {
    switch (letter) {
    case 'S':
        return SuitType::SPADE;
    case 'C':
        return SuitType::CLUB;
    case 'D':
        return SuitType::DIAMOND;
    case 'H':
        return SuitType::HEART;
    default:
        return 0;
    }
}

std::optional<CardFace> cardFromLetter(char letter, int rank) {
    const int suit = suitOfLetter(letter);
    if (suit == 0 || rank < 1 || rank > TableSize::RANKS)
        return std::nullopt;
    return CardFace{suit, rank};
}

std::optional<CardFace> cardFromText(const std::string& text) {
    // Exactly a letter and one or two digits with no leading zero: anything else
    // is a damaged saved text, and reading it digit by digit without a bound is
    // how garbage ranks used to get in.
    if (text.size() < 2 || text.size() > 3)
        return std::nullopt;
    int rank = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        rank = rank * 10 + (c - '0');
    }
    if (text[1] == '0')
        return std::nullopt;
    return cardFromLetter(text[0], rank);
}
