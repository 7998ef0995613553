#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "table/TableLayout.h"

class Card;

// What the three kinds of pile share: an invisible colour layer one card in size,
// placed by its centre, with its slot picture in the middle, and the way a card
// comes to rest on a pile.

/// Sets a pile layer up: transparent red over the size, anchored at its centre at the position.
bool setUpPileLayer(engine::LayerColor* pile, const engine::Size& size, const engine::Vec2& position);
/// Shows a slot picture over the pile's size; a missing picture leaves the pile bare.
void addSlotPicture(engine::LayerColor* pile, const std::string& picture);
/// Lays a card on a pile: pile id, resting scale, position and home position, a
/// child of the table node (the pile's parent) at the z order.
void layCardOnPile(Card* card, engine::Node* table, const engine::Vec2& position, int pileId, int zOrder);

/// A card's box height once it lies on a pile at the resting scale.
float restingCardHeight(const Card* card);

/// Conversions between the engine's points and the layout arithmetic's.
inline TablePoint toTablePoint(const engine::Vec2& point) { return {point.x, point.y}; }
inline engine::Vec2 toVec2(const TablePoint& point) { return engine::Vec2(point.x, point.y); }
