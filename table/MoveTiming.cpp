/*
 * Turns flight distances into durations by choosing a speed from the distance, the table's width
 * and the orientation.
 */
#include "table/MoveTiming.h"

namespace {
float durationAt(float distance, float speed) { return speed > 0 ? distance / speed : 0; }
}  // namespace

float MoveTiming::cardMoveSpeed(float distance, float tableWidth, int orientation) {
    // Flying 460 on a 1000-wide landscape table takes 460 / 2300 = 0.2 s.
    const bool far = distance > 0.2f * tableWidth;
    if (orientation == 2)
        return far ? 2300.0f : 2000.0f;
    return far ? 1300.0f : 1000.0f;
}

float MoveTiming::cardMoveDuration(float distance, float tableWidth, int orientation, bool quickFoundation) {
    if (quickFoundation)
        return QUICK_FOUNDATION_DURATION;
    return durationAt(distance, cardMoveSpeed(distance, tableWidth, orientation));
}

float MoveTiming::returnHomeDuration(float distance, float tableWidth, int orientation) {
    // Orientation 0 flies home at landscape speed, while cardMoveSpeed alone would give it the
    // slower one.
    return durationAt(distance, cardMoveSpeed(distance, tableWidth, orientation == 1 ? 1 : 2));
}

float MoveTiming::hintGhostDuration(float distance, float tableWidth, bool portrait) {
    float speed;
    if (distance <= 0.2f * tableWidth)
        speed = portrait ? 300.0f : 700.0f;
    else if (distance < 0.5f * tableWidth)
        speed = portrait ? 400.0f : 800.0f;
    else
        speed = portrait ? 700.0f : 1000.0f;
    return durationAt(distance, speed);
}

std::array<float, 4> MoveTiming::refusalShakeSteps(float cardWidth) {
    // Applied one after another, the steps put a 100-wide card at -8, 8, -8 and 8, so it still has
    // to settle home.
    return {-0.08f * cardWidth, 0.16f * cardWidth, -0.16f * cardWidth, 0.16f * cardWidth};
}
