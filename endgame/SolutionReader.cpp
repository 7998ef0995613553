/*
 * Turns solution text into moves and judges a move against the replay's piles. Records are cut
 * into fields, and the kind and number fields are converted separately. Conversion rejects
 * nothing: a pile id without a number becomes 0, which playableCardCount refuses because piles
 * count from 1. The speed functions stand apart and map the three speeds of the cycle to the next
 * speed, a label and a language key.
 */
#include "endgame/SolutionReader.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "app/Common.h"
#include "table/CardCodes.h"

std::vector<SolutionMove> readSolutionText(const std::string& text) {
    std::vector<SolutionMove> moves;
    for (const std::string& record : Common::splitString(text, "#")) {
        const std::vector<std::string> fields = Common::splitString(record, ":");
        if (fields.size() < 5)
            continue;
        // "T:3:C:1:1" becomes one card from column 3 to cell 1.
        SolutionMove move;
        move.fromParentType = solutionPileKind(fields[0]);
        move.fromPileId = solutionFieldNumber(fields[1]);
        move.toParentType = solutionPileKind(fields[2]);
        move.toPileId = solutionFieldNumber(fields[3]);
        // Fields between the target and the last one are not read.
        move.cardCount = solutionFieldNumber(fields.back());
        moves.push_back(move);
    }
    return moves;
}

int solutionPileKind(const std::string& field) {
    if (field == "T")
        return ParentType::TABLEAU;
    if (field == "C")
        return ParentType::KESTROW;
    return ParentType::FOUNDATION;
}

int solutionFieldNumber(const std::string& field) {
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would spoil
    // a good number.
    errno = 0;
    char* end = nullptr;
    // Where long has 64 bits, 3000000000 parses without ERANGE, hence the extra comparison with
    // the int limits below; it comes back as INT_MAX.
    const long value = std::strtol(field.c_str(), &end, 10);
    if (end == field.c_str())
        return 0;
    // A number too large for a pile or a count can name nothing on the board.
    if (errno == ERANGE || value > INT_MAX || value < INT_MIN)
        return value < 0 ? INT_MIN : INT_MAX;
    return static_cast<int>(value);
}

namespace {

// Once this passes, id - 1 is a valid index into the piles.
bool withinPiles(int id, size_t piles) { return id >= 1 && static_cast<size_t>(id) <= piles; }

}  // namespace

// The source settles the number of cards, then the target may still turn it into 0. Only pile
// limits are judged, not ranks or suits.
int playableCardCount(const SolutionMove& move, const ReplayPiles& piles) {
    int cards = 0;
    switch (move.fromParentType) {
    case ParentType::TABLEAU:
        if (!withinPiles(move.fromPileId, piles.columnCards.size()) || move.cardCount < 1 ||
            move.cardCount > piles.columnCards[move.fromPileId - 1])
            return 0;
        cards = move.cardCount;
        break;
    case ParentType::KESTROW:
        if (!withinPiles(move.fromPileId, piles.cellTaken.size()) || !piles.cellTaken[move.fromPileId - 1])
            return 0;
        // A cell gives its one card whatever count the record carries.
        cards = 1;
        break;
    default:
        // Nobody takes a card back off a foundation.
        return 0;
    }
    switch (move.toParentType) {
    case ParentType::TABLEAU:
        return withinPiles(move.toPileId, piles.columnCards.size()) ? cards : 0;
    case ParentType::KESTROW:
        // A cell holds one card, and one that already holds a card takes none.
        if (!withinPiles(move.toPileId, piles.cellTaken.size()) || cards != 1 ||
            (piles.cellTaken[move.toPileId - 1] &&
             !(move.fromParentType == ParentType::KESTROW && move.fromPileId == move.toPileId)))
            return 0;
        return cards;
    case ParentType::FOUNDATION:
        return move.toPileId >= 1 && move.toPileId <= piles.foundations ? cards : 0;
    default:
        return 0;
    }
}

namespace ReplaySpeed {

int next(int speed) {
    switch (speed) {
    case kSlow:
        return kNormal;
    case kNormal:
        return kFast;
    case kFast:
        return kSlow;
    default:
        // The auto-complete speed comes through here unchanged.
        return speed;
    }
}

std::string label(int speed) {
    switch (speed) {
    case kSlow:
        return "1X";
    case kNormal:
        return "2X";
    case kFast:
        return "3X";
    default:
        return "";
    }
}

std::string statusKey(int speed) {
    switch (speed) {
    case kSlow:
        return "speed_slow";
    case kNormal:
        return "speed_normal";
    case kFast:
        return "speed_fast";
    default:
        return "";
    }
}

}  // namespace ReplaySpeed
