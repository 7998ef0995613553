#pragma once

#include <string>

// One card of the deal generator (not a table card): value 0 to 51, rank index
// value / 4 (0 ace .. 12 king), suit index value % 4 (0 clubs, 1 diamonds,
// 2 hearts, 3 spades). Used by Deck.
class Cards {
public:
    // Inline: dealing builds and reads 52 of these for every deal number.
    explicit Cards(int value = 0) : value_(value) {}

    /// Rank index, 0 (ace) to 12 (king).
    int rank() const { return value_ / 4; }
    /// Suit index, 0 clubs, 1 diamonds, 2 hearts, 3 spades.
    int suit() const { return value_ % 4; }
    /// Rank letter then suit letter, "JD" for the jack of diamonds.
    std::string str() const;
    int value() const { return value_; }

private:
    int value_;
};
