#pragma once

#include "endgame/SolutionReader.h"
#include "engine/Layer.h"

/// One move of a solution being replayed: the piles it goes from and to and how
/// many cards it carries. Only ever used as a reference-counted record.
class SolutionMoveClass : public engine::LayerColor {
public:
    static SolutionMoveClass* create(int fromParentType, int fromPileId, int toParentType, int toPileId, int cardCount);
    /// The move as the solution text gave it.
    SolutionMove move() const { return {fromParentType, fromPileId, toParentType, toPileId, cardCount}; }

    int cardCount = 0;
    int fromParentType = 0;
    int fromPileId = 0;
    int toParentType = 0;
    int toPileId = 0;
};
