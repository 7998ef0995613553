/*
 * Computes the points the winning cards fly through, from its arguments alone. Each path is a
 * lead-in from the group's own spot followed by a spiral common to all groups. The radius shrinks
 * by an equal share at each step and reaches zero at the last angle, so every path that is filled
 * ends on the centre.
 */
#include "endgame/WinSpiral.h"

#include <cmath>

namespace {

// The show was tuned with this value for pi; the paths keep it.
constexpr float kPi = 3.14f;
constexpr int kAngleStep = 15;
// Room for the longest path: 5 lead-in and 62 spiral points make 67 in portrait, 4 and 56 make 60
// in landscape.
constexpr size_t kPathCapacity = 73;

}  // namespace

float winSpiralPosX(const engine::Vec2& centre, int radius, int angle) {
    return centre.x + static_cast<float>(radius) * std::cos(static_cast<float>(angle) * kPi / 180.0f);
}

float winSpiralPosY(const engine::Vec2& centre, int radius, int angle) {
    return centre.y + static_cast<float>(radius) * std::sin(static_cast<float>(angle) * kPi / 180.0f);
}

int winSpiralFirstAngle(bool portrait) { return portrait ? 165 : 255; }

std::array<std::vector<engine::Vec2>, 4>
buildWinSpiralPaths(const engine::Vec2& visibleOrigin, const engine::Size& visibleSize, bool portrait,
                    const std::array<std::optional<engine::Vec2>, 4>& groupStarts) {
    const engine::Vec2 centre(visibleOrigin.x + visibleSize.width / 2, visibleOrigin.y + visibleSize.height / 2);
    const float outerRadius = portrait ? visibleSize.width * 0.45f : visibleSize.height * 0.4f;
    // Radii are whole numbers, truncated toward zero.
    const int startRadius = static_cast<int>(outerRadius);
    // In landscape this equals the spiral's first angle; in portrait it lies 15 degrees before it,
    // which is why an extra joining point follows there.
    const int leadInAngle = portrait ? 150 : 255;
    const engine::Vec2 start(winSpiralPosX(centre, startRadius, leadInAngle),
                             winSpiralPosY(centre, startRadius, leadInAngle));
    const int firstAngle = winSpiralFirstAngle(portrait);
    // 915 / 15 = 61 steps in portrait, 825 / 15 = 55 in landscape. The spiral has one point more
    // than steps, and that last one gets radius zero.
    const int steps = (kWinSpiralLastAngle - firstAngle) / kAngleStep;
    const float radiusStep = outerRadius / static_cast<float>(steps);

    std::array<std::vector<engine::Vec2>, 4> paths;
    for (size_t k = 0; k < paths.size(); ++k) {
        if (!groupStarts[k])
            continue;
        std::vector<engine::Vec2>& path = paths[k];
        path.reserve(kPathCapacity);
        const engine::Vec2 p = *groupStarts[k];
        // One seventh of the way from the aim to the group's spot: taking off 7 parts would land
        // on the aim, so the last offsets stop just short.
        const float dx = (p.x - start.x) / 7;
        const float dy = (p.y - start.y) / 7;
        path.push_back(p);
        if (portrait) {
            path.emplace_back(p.x - 2 * dx, p.y - (k == 0 ? 0.98f : 1.0f) * dy);
            path.emplace_back(p.x - 4.2f * dx, p.y - 2.6f * dy);
            path.emplace_back(p.x - 6.2f * dx, p.y - 5 * dy);
            // One point joins every lead-in to the spiral's start.
            path.emplace_back(0.98f * winSpiralPosX(centre, startRadius, firstAngle),
                              winSpiralPosY(centre, startRadius, firstAngle));
        } else {
            path.emplace_back(p.x - 1.5f * dx, p.y - 2 * dy);
            path.emplace_back(p.x - 3.3f * dx, p.y - 4.2f * dy);
            path.emplace_back(p.x - 5.5f * dx, p.y - 6.2f * dy);
        }
    }
    float radius = outerRadius;
    for (int angle = firstAngle; angle <= kWinSpiralLastAngle; angle += kAngleStep) {
        // Only the copy used for the point is truncated, so the lost fractions do not add up: a
        // portrait width of 720 gives radii 324, 318, 313 with a step of about 5.31.
        const engine::Vec2 point(winSpiralPosX(centre, static_cast<int>(radius), angle),
                                 winSpiralPosY(centre, static_cast<int>(radius), angle));
        for (size_t k = 0; k < paths.size(); ++k)
            if (groupStarts[k])
                paths[k].push_back(point);
        radius -= radiusStep;
    }
    return paths;
}
