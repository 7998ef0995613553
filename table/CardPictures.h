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

/// The card-placed burst on a foundation: its picture, start colour and emitter settings.
struct CardPlacedBurst {
    std::string picture;
    int cardColor;  ///< CardColor: BLACK or RED

    static constexpr int PARTICLES = 15;
    static constexpr float DURATION = 0.2f;  ///< seconds the emitter emits
    static constexpr float PARTICLE_LIFE = 0.3f;
    static constexpr float ANGLE = 90, ANGLE_VARIANCE = 360;
    static constexpr float SPEED = 200, SPEED_VARIANCE = 20;
    static constexpr float TANGENTIAL_ACCELERATION = 30;
    static constexpr float START_SIZE = 30, END_SIZE = 15;
    static constexpr float EMISSION_RATE = 5.0f * PARTICLES;  ///< particles a second
    static constexpr int Z_ORDER = 100;

    /// When the last particle has faded: the emitter is removed then, so bursts do
    /// not pile up on the table for the rest of the deal.
    static constexpr float finishedAfter() { return DURATION + PARTICLE_LIFE; }
};
/// The burst of a foundation id; an id that names no foundation gets foundation 1's.
CardPlacedBurst cardPlacedBurst(int foundationPileId);
