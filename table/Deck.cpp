/*
 * Shuffles 52 cards from a seed, so a deal number fixes the order, and lays the result out as text
 * on request.
 */
#include "table/Deck.h"

#include <utility>

Deck::Deck(uint32_t dealNumber) {
    Random random;
    random.init(dealNumber);
    for (int i = 0; i < 52; ++i)
        cards_[i] = Cards(51 - i);
    // Step j swaps position j with one from j to 51: j = 50 gives r % 2, so k is 50 or 51.
    for (int j = 0; j < 51; ++j) {
        const int r = random.roll();
        const int k = 51 - (r % (52 - j));
        std::swap(cards_[j], cards_[k]);
    }
}

std::string Deck::str() const {
    std::string text;
    for (size_t i = 0; i < cards_.size(); ++i) {
        text += cards_[i].str();
        const bool lineEnd = (i + 1) % 8 == 0 || i + 1 == cards_.size();
        text += lineEnd ? '\n' : ' ';
    }
    return text;
}

const Deck::Grid& Deck::matrix() {
    if (!grid_) {
        grid_.emplace();
        for (size_t n = 0; n < cards_.size(); ++n)
            (*grid_)[n / 8][n % 8] = cards_[n].str();
    }
    return *grid_;
}
