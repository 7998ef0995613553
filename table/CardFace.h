#pragma once

#include <optional>
#include <string>

// One card as the rules see it: a suit code and a rank, nothing about where it is
// drawn. The deal generator, the board model, the move rules and the saved texts
// all work on these; the scene's Card node carries the same two numbers, so
// GameHandler and GamePlayScene map between the two by value (a deal holds each
// card once).
struct CardFace {
    int cardType = 0;    ///< SuitType
    int cardNumber = 0;  ///< rank, 1 (ace) to 13 (king)

    /// The CardColor of the card's suit.
    int cardColor() const;
    /// The saved-text form: suit letter then rank, "C13" for the king of clubs.
    std::string text() const;

    bool operator==(const CardFace& other) const {
        return cardType == other.cardType && cardNumber == other.cardNumber;
    }
    bool operator!=(const CardFace& other) const { return !(*this == other); }
};

/// The CardColor of a SuitType: diamonds and hearts are red, spades and clubs black.
int cardColorOfSuit(int suitType);
/// The suit letter of a SuitType ('S', 'C', 'D', 'H'), or '\0' for any other code.
char suitLetterOf(int suitType);
/// The SuitType of a suit letter, or 0 for any other letter.
int suitOfLetter(char letter);
/// A card from a suit letter and a rank; none for an unknown letter or a rank outside 1 to 13.
std::optional<CardFace> cardFromLetter(char letter, int rank);
/// A card from its saved-text form ("H1", "C13"); none unless the text is exactly that form.
std::optional<CardFace> cardFromText(const std::string& text);
