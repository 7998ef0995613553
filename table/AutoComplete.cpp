/*
 * Sends cards home greedily in a fixed order, with MoveRules choosing the foundation and each move
 * made on the board before the next pile is looked at.
 */
#include "table/AutoComplete.h"

#include "table/CardCodes.h"
#include "table/MoveRules.h"

bool AutoComplete::isOffered(const BoardModel& board) {
    for (int id = 1; id <= TableSize::TABLEAUS; ++id)
        if (board.getSequenceCardCount(id) != static_cast<int>(board.tableau(id).size()))
            return false;
    return true;
}

std::vector<MoveRecord> AutoComplete::runPass(BoardModel& board) {
    std::vector<MoveRecord> moves;
    auto tryHome = [&](PileRef pile) {
        const auto card = board.topCard(pile);
        if (!card)
            return;
        const int foundation = MoveRules::firstFittingFoundation(board, *card);
        if (foundation == 0)
            return;
        // Only a move the board accepted is recorded, so the returned list can be replayed in
        // order from the position before the pass.
        MoveRecord move{pile.parentType, pile.pileId, ParentType::FOUNDATION, foundation, {*card}};
        if (board.apply(move))
            moves.push_back(move);
    };
    for (int id = 1; id <= TableSize::KESTROWS; ++id)
        tryHome({ParentType::KESTROW, id});
    for (int id = 1; id <= TableSize::TABLEAUS; ++id)
        tryHome({ParentType::TABLEAU, id});
    return moves;
}
