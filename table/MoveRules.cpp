/*
 * Decides which runs may move and where they land, reading the board without changing it. The
 * single-pile tests answer for one card and one pile; findPlacement combines them with the
 * free-space limit and an optional overlap test to choose a target. makeMove then turns a run and
 * a target into a record, and carrying it out is left to the caller. Runs are ordered top card
 * first, so the base card that must fit is the last element.
 */
#include "table/MoveRules.h"

#include "table/CardCodes.h"

bool MoveRules::isCardsMovable(const std::vector<CardFace>& run) {
    if (run.empty())
        return false;
    // Each pair is tested as if the later card were a column's top: black 5, red 6, black 7
    // passes, and a single card skips the loop.
    for (size_t i = 1; i < run.size(); ++i)
        if (!fitsOnTableauTop(run[i - 1], run[i]))
            return false;
    return true;
}

int MoveRules::maxRunLength(int emptyCells, int emptyColumns) { return (emptyCells + 1) * (emptyColumns + 1); }

bool MoveRules::fitsOnFoundation(const BoardModel& board, const CardFace& card, int foundationId) {
    if (BoardModel::foundationSuit(foundationId) != card.cardType)
        return false;
    const auto top = board.topCard({ParentType::FOUNDATION, foundationId});
    // With a 4 on top only the 5 of that suit passes; an empty pile takes only number 1.
    return top ? top->cardNumber + 1 == card.cardNumber : card.cardNumber == 1;
}

int MoveRules::firstFittingFoundation(const BoardModel& board, const CardFace& card) {
    for (int id = 1; id <= TableSize::FOUNDATIONS; ++id)
        if (fitsOnFoundation(board, card, id))
            return id;
    return 0;
}

bool MoveRules::fitsOnTableauTop(const CardFace& base, const CardFace& top) {
    return top.cardNumber == base.cardNumber + 1 && top.cardColor() != base.cardColor();
}

MoveRules::Placement MoveRules::findPlacement(const BoardModel& board, const std::vector<CardFace>& run,
                                              const Overlaps& overlaps) {
    Placement result;
    if (run.empty())
        return result;
    const CardFace& base = run.back();
    const int length = static_cast<int>(run.size());
    auto overlapped = [&](PileRef pile) { return !overlaps || overlaps(pile); };
    auto take = [&](PileRef pile) {
        result.target = pile;
        // Clears a refusal noted at an earlier column, so noSpace survives only without a target.
        result.noSpace = false;
        return result;
    };

    if (length == 1) {
        for (int id = 1; id <= TableSize::FOUNDATIONS; ++id) {
            const PileRef pile{ParentType::FOUNDATION, id};
            if (fitsOnFoundation(board, base, id) && overlapped(pile))
                return take(pile);
        }
    }

    const int emptyCells = board.getKestrowCount();
    for (int id = 1; id <= TableSize::TABLEAUS; ++id) {
        const PileRef pile{ParentType::TABLEAU, id};
        const auto top = board.topCard(pile);
        if (!top || !fitsOnTableauTop(base, *top) || !overlapped(pile))
            continue;
        // With 2 empty cells and 1 empty column the limit is (2 + 1) x (1 + 1) = 6 cards.
        if (length <= maxRunLength(emptyCells, board.getEmptyTableausCount()))
            return take(pile);
        // Too long for this column; a later column may still take it, so the
        // refusal is only told once the whole search has found nothing.
        result.noSpace = true;
    }

    for (int id = 1; id <= TableSize::TABLEAUS; ++id) {
        const PileRef pile{ParentType::TABLEAU, id};
        if (board.cardCount(pile) != 0 || !overlapped(pile))
            continue;
        // A single card passes even with no cell free, since the limit is then still 1; it
        // therefore reaches the cells only when no empty column is overlapped.
        if (length <= maxRunLength(emptyCells, board.getEmptyTableausCount(id)))
            return take(pile);
        // Only the first empty column under the run is a candidate.
        result.noSpace = true;
        return result;
    }

    if (length == 1) {
        for (int id = 1; id <= TableSize::KESTROWS; ++id) {
            const PileRef pile{ParentType::KESTROW, id};
            if (board.cardCount(pile) == 0 && overlapped(pile))
                return take(pile);
        }
    }
    return result;
}

std::optional<MoveRecord> MoveRules::makeMove(const BoardModel& board, const std::vector<CardFace>& run,
                                              PileRef target) {
    if (run.empty())
        return std::nullopt;
    const auto from = board.locate(run.back());
    if (!from)
        return std::nullopt;
    return MoveRecord{from->parentType, from->pileId, target.parentType, target.pileId, run};
}

bool MoveRules::isDragDistance(float distance) { return distance > DRAG_THRESHOLD; }

// A distance of exactly 30 is a drop here though isDragDistance still says no; 29.9 counts as 29
// and stays a tap unless a drag took place.
bool MoveRules::isDropRelease(bool dragInProgress, float distance) {
    // The release distance is taken in whole units, fraction dropped.
    return dragInProgress || static_cast<int>(distance) >= static_cast<int>(DRAG_THRESHOLD);
}
