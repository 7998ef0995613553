/*
 * Holds the board as sixteen vectors of cards and answers questions about it by reading them.
 * Lookups by PileRef go through pile(), whose null for an unknown pile becomes an empty or zero
 * answer in the public queries. A board is built by fromDeal or fromLayout, with dealtPileCounts
 * deciding how many cards each pile gets. After that, apply and undo check that the recorded cards
 * lie on top and leave the change itself to moveCards.
 */
#include "table/BoardModel.h"

#include <algorithm>

#include "table/CardCodes.h"

namespace {
// tableau() and foundation() return references, so an unknown id needs an empty pile that outlives
// the call.
const BoardModel::Pile kNoCards;

int pileCountOf(int parentType) {
    switch (parentType) {
    case ParentType::TABLEAU:
        return TableSize::TABLEAUS;
    case ParentType::KESTROW:
        return TableSize::KESTROWS;
    case ParentType::FOUNDATION:
        return TableSize::FOUNDATIONS;
    // An unknown kind has no piles, so isValidPile rejects every id of it.
    default:
        return 0;
    }
}
}  // namespace

int parentTypeFromFlags(bool isOnFoundation, bool isOnTableau) {
    if (isOnFoundation)
        return ParentType::FOUNDATION;
    return isOnTableau ? ParentType::TABLEAU : ParentType::KESTROW;
}

std::array<int, 16> BoardModel::dealtPileCounts(bool restore, const std::vector<int>& savedLayout, int cardsAvailable) {
    std::array<int, 16> counts{};
    int left = std::max(cardsAvailable, 0);
    for (int i = 0; i < 16; ++i) {
        int wanted = 0;
        if (!restore) {
            wanted = i < 4 ? 7 : (i < 8 ? 6 : 0);
        } else if (i < static_cast<int>(savedLayout.size())) {
            wanted = std::max(savedLayout[i], 0);
            const bool cell = i >= 8 && i < 12;
            if (cell && wanted > 0)
                wanted = 1;
        }
        // Earlier piles are served first: with 10 cards and saved counts 7 and 6, the first takes
        // 7, the second min(6, 3) = 3, and the rest 0. The counts therefore never add up to more
        // than the cards available, which keeps the cursor in fromLayout inside its list.
        counts[i] = std::min(wanted, left);
        left -= counts[i];
    }
    return counts;
}

BoardModel BoardModel::fromDeal(const std::vector<CardFace>& cards) {
    // The eight counts left out, for cells and foundations, read as 0. Too short a list leaves the
    // last columns short, and cards past the 52nd are not dealt.
    return fromLayout({7, 7, 7, 7, 6, 6, 6, 6}, cards);
}

BoardModel BoardModel::fromLayout(const std::vector<int>& savedLayout, const std::vector<CardFace>& cards) {
    BoardModel board;
    const auto counts = dealtPileCounts(true, savedLayout, static_cast<int>(cards.size()));
    size_t cursor = 0;
    for (int i = 0; i < 16; ++i) {
        // The flat index maps to columns at 0 to 7, cells at 8 to 11 and foundations at 12 to 15;
        // index 9 is kestrows_[1], the cell with id 2.
        Pile& target = i < 8 ? board.tableaus_[i] : (i < 12 ? board.kestrows_[i - 8] : board.foundations_[i - 12]);
        for (int n = 0; n < counts[i]; ++n)
            target.push_back(cards[cursor++]);
    }
    return board;
}

int BoardModel::foundationSuit(int pileId) {
    switch (pileId) {
    case 1:
        return SuitType::CLUB;
    case 2:
        return SuitType::DIAMOND;
    case 3:
        return SuitType::HEART;
    case 4:
        return SuitType::SPADE;
    default:
        return 0;
    }
}

int BoardModel::foundationOfSuit(int suitType) {
    for (int id = 1; id <= TableSize::FOUNDATIONS; ++id)
        if (foundationSuit(id) == suitType)
            return id;
    return 0;
}

bool BoardModel::isValidPile(PileRef ref) { return ref.pileId >= 1 && ref.pileId <= pileCountOf(ref.parentType); }

BoardModel::Pile* BoardModel::pile(PileRef ref) {
    return const_cast<Pile*>(static_cast<const BoardModel*>(this)->pile(ref));
}

const BoardModel::Pile* BoardModel::pile(PileRef ref) const {
    if (!isValidPile(ref))
        return nullptr;
    switch (ref.parentType) {
    case ParentType::TABLEAU:
        return &tableaus_[ref.pileId - 1];
    case ParentType::KESTROW:
        return &kestrows_[ref.pileId - 1];
    // Only a foundation gets here, because isValidPile has already turned away unknown kinds.
    default:
        return &foundations_[ref.pileId - 1];
    }
}

const BoardModel::Pile& BoardModel::tableau(int pileId) const {
    const Pile* cards = pile({ParentType::TABLEAU, pileId});
    return cards ? *cards : kNoCards;
}

std::optional<CardFace> BoardModel::kestrow(int pileId) const { return topCard({ParentType::KESTROW, pileId}); }

const BoardModel::Pile& BoardModel::foundation(int pileId) const {
    const Pile* cards = pile({ParentType::FOUNDATION, pileId});
    return cards ? *cards : kNoCards;
}

int BoardModel::cardCount(PileRef ref) const {
    const Pile* cards = pile(ref);
    return cards ? static_cast<int>(cards->size()) : 0;
}

std::optional<CardFace> BoardModel::topCard(PileRef ref) const {
    const Pile* cards = pile(ref);
    if (!cards || cards->empty())
        return std::nullopt;
    return cards->back();
}

std::vector<CardFace> BoardModel::topRun(PileRef ref, int count) const {
    std::vector<CardFace> run;
    const Pile* cards = pile(ref);
    if (!cards)
        return run;
    const int n = std::min(std::max(count, 0), static_cast<int>(cards->size()));
    // Reads from the end: a pile of 5 with count 2 gives indices 4 and 3, the reverse of the order
    // in the pile.
    for (int i = 0; i < n; ++i)
        run.push_back((*cards)[cards->size() - 1 - i]);
    return run;
}

std::optional<PileRef> BoardModel::locate(const CardFace& card) const {
    for (int kind : {ParentType::TABLEAU, ParentType::KESTROW, ParentType::FOUNDATION}) {
        for (int id = 1; id <= pileCountOf(kind); ++id) {
            const Pile& cards = *pile({kind, id});
            if (std::find(cards.begin(), cards.end(), card) != cards.end())
                return PileRef{kind, id};
        }
    }
    return std::nullopt;
}

int BoardModel::restingZOrder(const CardFace& card) const {
    const auto where = locate(card);
    if (!where || where->parentType == ParentType::KESTROW)
        return 0;
    const Pile& cards = *pile(*where);
    return static_cast<int>(std::find(cards.begin(), cards.end(), card) - cards.begin());
}

bool BoardModel::isComplete() const {
    // Only the sizes are compared; suits and order on the foundations are not looked at.
    for (const Pile& p : foundations_)
        if (p.size() != TableSize::RANKS)
            return false;
    return true;
}

int BoardModel::totalCards() const {
    int total = 0;
    for (const Pile& p : tableaus_)
        total += static_cast<int>(p.size());
    for (const Pile& p : kestrows_)
        total += static_cast<int>(p.size());
    for (const Pile& p : foundations_)
        total += static_cast<int>(p.size());
    return total;
}

int BoardModel::getSequenceCardCount(int tableauId) const {
    const Pile& cards = tableau(tableauId);
    if (cards.empty())
        return 0;
    // The top card alone is a run of 1. For black 9, red 6, black 5, red 4 from the bottom up, the
    // 5 and the 6 extend it to 3, and the 9 ends it because 9 is not 6 + 1.
    int count = 1;
    CardFace above = cards.back();
    for (int i = static_cast<int>(cards.size()) - 2; i >= 0; --i) {
        const CardFace& card = cards[i];
        if (card.cardColor() == above.cardColor() || card.cardNumber != above.cardNumber + 1)
            break;
        ++count;
        above = card;
    }
    return count;
}

int BoardModel::getKestrowCount() const {
    return static_cast<int>(
        std::count_if(kestrows_.begin(), kestrows_.end(), [](const Pile& cell) { return cell.empty(); }));
}

int BoardModel::getEmptyTableausCount(int exceptTableauId) const {
    int count = 0;
    for (int id = 1; id <= TableSize::TABLEAUS; ++id)
        if (id != exceptTableauId && tableaus_[id - 1].empty())
            ++count;
    return count;
}

bool BoardModel::moveCards(PileRef from, PileRef to, int count) {
    Pile* source = pile(from);
    Pile* target = pile(to);
    // The same pile on both ends is refused, since inserting a vector's own range into itself is
    // undefined.
    if (!source || !target || source == target || count < 1)
        return false;
    if (static_cast<int>(source->size()) < count)
        return false;
    if (to.parentType == ParentType::KESTROW && target->size() + count > 1)
        return false;
    // Copies before erasing, because the erase destroys the source cards. The range runs from
    // lower card to top card, so the order stays as it was.
    target->insert(target->end(), source->end() - count, source->end());
    source->erase(source->end() - count, source->end());
    return true;
}

bool BoardModel::apply(const MoveRecord& move) {
    const int count = static_cast<int>(move.cards.size());
    // Recorded cards must be listed top card first, as topRun returns them. An unknown or too
    // short pile gives a shorter run, which fails the comparison too.
    if (count == 0 || topRun(move.from(), count) != move.cards)
        return false;
    return moveCards(move.from(), move.to(), count);
}

bool BoardModel::undo(const MoveRecord& move) {
    const int count = static_cast<int>(move.cards.size());
    // The cards must still be on top of the target, so a series of moves has to be taken back
    // newest first wherever a later one covered or moved them.
    if (count == 0 || topRun(move.to(), count) != move.cards)
        return false;
    return moveCards(move.to(), move.from(), count);
}

bool BoardModel::operator==(const BoardModel& other) const {
    return tableaus_ == other.tableaus_ && kestrows_ == other.kestrows_ && foundations_ == other.foundations_;
}
