#pragma once

#include <vector>

#include "table/CardFace.h"

// A pile of the table: its kind (ParentType) and its 1-based id within that kind.
struct PileRef {
    int parentType = 0;
    int pileId = 0;

    bool operator==(const PileRef& other) const { return parentType == other.parentType && pileId == other.pileId; }
    bool operator!=(const PileRef& other) const { return !(*this == other); }
};

// What MoveClass records for one move: where the cards came from, where they
// went, and the cards, top card of the run first and base card last. The undo
// list of GamePlayScene, the history text and the history rewind are made of these.
struct MoveRecord {
    int fromParentType = 0;
    int fromPileId = 0;
    int toParentType = 0;
    int toPileId = 0;
    std::vector<CardFace> cards;

    PileRef from() const { return {fromParentType, fromPileId}; }
    PileRef to() const { return {toParentType, toPileId}; }

    bool operator==(const MoveRecord& other) const {
        return from() == other.from() && to() == other.to() && cards == other.cards;
    }
    bool operator!=(const MoveRecord& other) const { return !(*this == other); }
};

// What HintClass records for one hint: the run to move (top card first) and the
// pile its base card would land on. GamePlayScene turns the pile into the
// hint's target point (a foundation's position, or just below a column's top card).
struct HintRecord {
    std::vector<CardFace> cards;
    PileRef target;

    bool operator==(const HintRecord& other) const { return cards == other.cards && target == other.target; }
};
