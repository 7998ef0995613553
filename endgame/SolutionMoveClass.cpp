/*
 * Builds one replay move as an autoreleased record, filled in only after the allocation is
 * checked; a caller that keeps it past the pool's next drain must retain it.
 */
#include "endgame/SolutionMoveClass.h"

#include <new>

SolutionMoveClass* SolutionMoveClass::create(int fromParentType, int fromPileId, int toParentType, int toPileId,
                                             int cardCount) {
    // A record, never shown: the colour layer is not set up.
    SolutionMoveClass* move = new (std::nothrow) SolutionMoveClass();
    if (!move)
        return nullptr;
    move->cardCount = cardCount;
    move->fromParentType = fromParentType;
    move->fromPileId = fromPileId;
    move->toParentType = toParentType;
    move->toPileId = toPileId;
    move->autorelease();
    return move;
}
