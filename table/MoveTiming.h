#pragma once

#include <array>

// How fast cards fly on the table. GameHandler's three move operations time
// their flights with cardMoveDuration, GamePlayScene sends a refused run home
// with returnHomeDuration and flies its hint ghosts with hintGhostDuration.
class MoveTiming {
public:
    /// An animated foundation move during auto-complete takes this long whatever its length.
    static constexpr float QUICK_FOUNDATION_DURATION = 0.3f;
    /// The wait after a card lands home before the game-over check.
    static constexpr float GAME_OVER_CHECK_DELAY = 0.5f;

    /// Speed of a move in design units a second: faster in landscape (orientation 2)
    /// and for flights longer than a fifth of the table's width.
    static float cardMoveSpeed(float distance, float tableWidth, int orientation);
    /// Duration of a move: distance over speed, or QUICK_FOUNDATION_DURATION for a quick foundation move.
    static float cardMoveDuration(float distance, float tableWidth, int orientation, bool quickFoundation = false);
    /// Duration of a refused card's flight home (landscape is every orientation but 1).
    static float returnHomeDuration(float distance, float tableWidth, int orientation);
    /// Duration of a hint ghost's flight; ghosts fly slowly so the player can follow.
    static float hintGhostDuration(float distance, float tableWidth, bool portrait);
    /// The four sideways steps of the refusal shake (0.1 s each) before the card settles home.
    static std::array<float, 4> refusalShakeSteps(float cardWidth);
};
