#pragma once

#include "engine/Layer.h"
#include "engine/Ref.h"
#include "table/Card.h"

/// One of the four single-card cells.
class Kestrow : public engine::LayerColor {
public:
    /// A cell holding the card (or none), one card in size, centred on the position.
    static Kestrow* create(Card* card, const engine::Size& size, const engine::Vec2& position, int pileId);

    /// Shows the slot picture.
    void initializeComponent();
    /// Puts the cell's card on it as a child of the cell's parent; nothing for an empty cell.
    void placeCardOnKestrow();

    int pileId = 0;
    engine::RefPtr<Card> card;
    engine::RefPtr<Card> shadowCard;

private:
    bool initKestrow(Card* card, const engine::Size& size, const engine::Vec2& position, int pileId);
};
