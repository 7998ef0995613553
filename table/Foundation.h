#pragma once

#include "engine/Layer.h"
#include "engine/Ref.h"
#include "table/Card.h"

/// One of the four suit foundations, built up from the ace.
class Foundation : public engine::LayerColor {
public:
    /// A foundation of the cards that takes the suit cardType, one card in size, centred on the position.
    static Foundation* create(const engine::RefVector<Card>& cards, const engine::Size& size,
                              const engine::Vec2& position, int pileId, int cardType);

    /// Shows the slot picture of its suit.
    void initializeComponent();
    /// Lays every card on the foundation as a child of its parent, z order its index.
    void placeCardOnFoundation();

    int pileId = 0;
    int cardType = 0;
    engine::RefVector<Card> cards;
    engine::RefVector<Card> shadowCards;

private:
    bool initFoundation(const engine::RefVector<Card>& cards, const engine::Size& size, const engine::Vec2& position,
                        int pileId, int cardType);
};
