/*
 * Makes a reference-counted undo entry from two piles and a run, and converts it to the plain
 * value record.
 */
#include "table/MoveClass.h"

#include <new>

MoveClass* MoveClass::create(int fromParentType, int fromPileId, int toParentType, int toPileId,
                             const engine::RefVector<Card>& cards) {
    // A record, never shown: the colour layer is not set up.
    MoveClass* move = new (std::nothrow) MoveClass();
    if (!move)
        return nullptr;
    move->fromParentType = fromParentType;
    move->fromPileId = fromPileId;
    move->toParentType = toParentType;
    move->toPileId = toPileId;
    move->cards = cards;
    move->autorelease();
    return move;
}

MoveRecord MoveClass::record() const {
    // Faces are taken in stored order, so the run's base card stays last, where
    // MoveRules::makeMove also has it.
    MoveRecord move{fromParentType, fromPileId, toParentType, toPileId, {}};
    for (const Card* card : cards)
        move.cards.push_back(card->face());
    return move;
}
