#pragma once

#include <string>

// Names of the pictures the table draws, as functions of the card and pile codes.
// Card::create and GamePlayScene::changeCardTexture take the card pictures,
// Tableau, Kestrow and Foundation their slot pictures, and
// GamePlayScene::runCardPlacedAnimation the burst picture of a foundation.

/// The sprite-sheet picture of a card in a card style ("Club/club_1_0.png"); "" for an unknown suit.
std::string cardPictureName(int suitType, int rank, int cardStyle);
/// The slot picture under a column or a cell.
std::string tableauSlotPicture();
/// The slot picture of a foundation by the suit it takes; any unknown suit shows the heart.
std::string foundationSlotPicture(int suitType);

/// The picture and start colour of the card-placed burst on a foundation.
struct CardPlacedBurst {
  std::string picture;
  int cardColor; ///< CardColor: BLACK or RED
};
/// The burst of a foundation id; an id that names no foundation gets foundation 1's.
CardPlacedBurst cardPlacedBurst(int foundationPileId);
