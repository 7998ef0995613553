#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Sprite.h"
#include "table/CardFace.h"

/// One playing card on the table: a sprite of its face with the suit, rank and
/// colour codes, the pile it lies on and its home position there. A card is a
/// child of the table node, never of its pile, so it keeps its node when it
/// changes piles.
class Card : public engine::Sprite {
public:
    /// A card drawn from the named picture of the loaded sheets; none when that picture is missing.
    static Card* create(int cardType, int cardNumber, int pileId, const std::string& pictureName, int cardColor);

    /// Sets the starting flags: on a column, not on a foundation, not moving.
    void initializeComponent();
    /// Sets isMoving; every move animation ends with false.
    void resetIsMovingVariable(bool moving);

    /// The card as the rules see it.
    CardFace face() const { return {cardType, cardNumber}; }
    /// The ParentType of the pile it lies on, from its two flags (foundation first).
    int getParentType() const;

    int cardType = 0;
    int cardNumber = 0;
    int pileId = 0;
    bool isOnFoundation = false;
    bool isOnTableau = true;
    int cardColor = 0;
    engine::Vec2 actualPos;
    bool isMoving = false;

private:
    bool initCard(int cardType, int cardNumber, int pileId, const std::string& pictureName, int cardColor);
};
