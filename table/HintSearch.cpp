/*
 * Lists the moves a board allows by testing column tops, column runs and cell cards against the
 * foundations and columns. It only reads the board, and the order of the loops is the order of the
 * hints.
 */
#include "table/HintSearch.h"

#include "table/CardCodes.h"
#include "table/MoveRules.h"

namespace {
void foundationTest(const BoardModel& board, const CardFace& card, std::vector<HintRecord>& hints) {
    // Piles are numbered from 1, so an id of 0 means that no foundation takes the card.
    if (const int id = MoveRules::firstFittingFoundation(board, card))
        hints.push_back({{card}, {ParentType::FOUNDATION, id}});
}

void columnTest(const BoardModel& board, const std::vector<CardFace>& run, std::vector<HintRecord>& hints) {
    for (int id = 1; id <= TableSize::TABLEAUS; ++id) {
        const auto top = board.topCard({ParentType::TABLEAU, id});
        // The run's last card is the one that must fit on the target's top card. An empty column
        // has no top card, so it is never suggested as a target.
        if (top && MoveRules::fitsOnTableauTop(run.back(), *top))
            hints.push_back({run, {ParentType::TABLEAU, id}});
    }
}
}  // namespace

std::vector<HintRecord> HintSearch::calculateHints(const BoardModel& board) {
    std::vector<HintRecord> hints;
    const int emptyCells = board.getKestrowCount();
    for (int id = 1; id <= TableSize::TABLEAUS; ++id) {
        const PileRef column{ParentType::TABLEAU, id};
        const auto top = board.topCard(column);
        if (!top)
            continue;
        foundationTest(board, *top, hints);
        // Only the whole run is offered; its shorter parts are not tried.
        const int run = board.getSequenceCardCount(id);
        if (run <= MoveRules::maxRunLength(emptyCells, board.getEmptyTableausCount(id)))
            columnTest(board, board.topRun(column, run), hints);
    }
    for (int id = 1; id <= TableSize::KESTROWS; ++id) {
        const auto card = board.kestrow(id);
        if (!card)
            continue;
        foundationTest(board, *card, hints);
        // A cell card travels as a run of one, so no free-space limit is checked.
        columnTest(board, {*card}, hints);
    }
    return hints;
}

std::optional<PileRef> HintSearch::emptyPileToLight(const BoardModel& board) {
    for (int id = 1; id <= TableSize::KESTROWS; ++id)
        if (!board.kestrow(id))
            return PileRef{ParentType::KESTROW, id};
    for (int id = 1; id <= TableSize::TABLEAUS; ++id)
        if (board.tableau(id).empty())
            return PileRef{ParentType::TABLEAU, id};
    return std::nullopt;
}
