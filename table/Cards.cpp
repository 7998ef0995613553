#include "table/Cards.h"

namespace {
constexpr char kSuitLetters[] = "CDHS";
constexpr char kRankLetters[] = "A23456789TJQK";
}  // namespace

std::string Cards::str() const {
    // A value outside 0 to 51 cannot come from a Deck; give no letters rather than read past the tables.
    if (value_ < 0 || value_ > 51)
        return "";
    return std::string{kRankLetters[rank()], kSuitLetters[suit()]};
}
