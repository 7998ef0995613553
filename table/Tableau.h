#pragma once

#include "engine/Layer.h"
#include "engine/Ref.h"
#include "table/Card.h"

/// One of the eight columns: its live cards, bottom card first, and the list it was
/// made with (changed only by the history rewind of a resumed game).
class Tableau : public engine::LayerColor {
public:
    /// A column of the cards, one card in size, centred on the position.
    static Tableau* create(const engine::RefVector<Card>& cards, const engine::Size& size, const engine::Vec2& position,
                           int pileId);

    /// Shows the slot picture.
    void initializeComponent();
    /// Lays every card on the column as a child of the column's parent, z order its index.
    void placeCardOnTableaus();
    /// Moves every card to its layout place for the current overlap factor; scale, z and parent stay.
    void resetPosOfCards();
    /// The length of the ordered run at the top of the column.
    int getSequenceCardCount() const;

    /// Where the card at index lies under the current overlap factor.
    engine::Vec2 cardPosition(int index) const;

    int pileId = 0;
    engine::RefVector<Card> cards;
    engine::RefVector<Card> shadowCards;

private:
    bool initTableau(const engine::RefVector<Card>& cards, const engine::Size& size, const engine::Vec2& position,
                     int pileId);
};
