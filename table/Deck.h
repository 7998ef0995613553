#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "table/Cards.h"
#include "table/Random.h"

// The shuffled deck of one numbered deal and its dealing grid. It lives only
// while a deal is generated (generateWinnableGame, used by GameHandler).
class Deck {
public:
    /// 7 rows of 8 card texts; row 0 is dealt first and lies at the back of each column.
    using Grid = std::array<std::array<std::string, 8>, 7>;

    /// Builds and shuffles the deck of the deal.
    explicit Deck(uint32_t dealNumber);

    /// The 52 card texts in deck order, eight to a line.
    std::string str() const;
    /// The dealing grid: deck position n goes to row n / 8, column n % 8; row 6 fills columns 0 to 3.
    const Grid& matrix();
    /// The shuffled cards in deck order (the grid's row-by-row order).
    const std::array<Cards, 52>& cards() const { return cards_; }

private:
    std::array<Cards, 52> cards_;
    // Made only when asked for: dealing reads the cards themselves.
    std::optional<Grid> grid_;
};
