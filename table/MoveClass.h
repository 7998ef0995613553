#pragma once

#include "engine/Layer.h"
#include "engine/Ref.h"
#include "table/Card.h"
#include "table/MoveRecord.h"

/// One recorded move of the undo list: the piles it went from and to, and its
/// cards, top card of the run first. Only ever used as a reference-counted record.
class MoveClass : public engine::LayerColor {
public:
    static MoveClass* create(int fromParentType, int fromPileId, int toParentType, int toPileId,
                             const engine::RefVector<Card>& cards);

    /// The move as the rules record it.
    MoveRecord record() const;

    int fromParentType = 0;
    int fromPileId = 0;
    int toParentType = 0;
    int toPileId = 0;
    engine::RefVector<Card> cards;
};
