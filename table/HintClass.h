#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "table/Card.h"

/// One hint: the cards to move, top card first, and where the hint shows them going.
class HintClass : public engine::LayerColor {
public:
    static HintClass* create(const engine::RefVector<Card>& cards, const engine::Vec2& targetPos);

    engine::RefVector<Card> cards;
    engine::Vec2 targetPos;
};
