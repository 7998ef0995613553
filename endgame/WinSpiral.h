#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/Geometry.h"

// The flight paths of the win animation: from each foundation's spot a short
// lead-in towards the spiral, then an inward spiral around the centre of the
// visible area in 15 degree steps with a shrinking radius, ending on the centre.
// SpiralCards builds its four paths with these; tests call them directly.

/// The spiral's last angle: three turns from 0.
constexpr int kWinSpiralLastAngle = 1080;

/// centre.x + radius x cos(angle), the angle in degrees (with 3.14 for pi, as the show was tuned).
float winSpiralPosX(const engine::Vec2& centre, int radius, int angle);
/// centre.y + radius x sin(angle), as winSpiralPosX.
float winSpiralPosY(const engine::Vec2& centre, int radius, int angle);
/// The spiral's first angle: 165 in portrait, 255 in landscape.
int winSpiralFirstAngle(bool portrait);

/// The four paths for the visible area, one per group of 13 cards, each led in from
/// where the group's first card lies; a group without a card gets an empty path.
std::array<std::vector<engine::Vec2>, 4>
buildWinSpiralPaths(const engine::Vec2& visibleOrigin, const engine::Size& visibleSize, bool portrait,
                    const std::array<std::optional<engine::Vec2>, 4>& groupStarts);
