#pragma once

#include <algorithm>

#include "engine/Geometry.h"

namespace engine::widgets {

/// A point easing from one place to another over a set time, stepped by the frame's dt.
/// Scrolling, page turns and the switch thumb all settle this way, so they all slow
/// into their target rather than stopping dead.
struct Glide {
    Vec2 from;
    Vec2 to;
    float duration = 0.0f;
    float elapsed = 0.0f;
    bool active = false;

    void start(const Vec2& start, const Vec2& target, float seconds) {
        from = start;
        to = target;
        duration = seconds;
        elapsed = 0.0f;
        active = seconds > 0.0f;
    }

    /// Advances by dt and returns where the point is now; the last step lands exactly on the target.
    Vec2 step(float dt) {
        elapsed += dt;
        if (!active || elapsed >= duration) {
            active = false;
            return to;
        }
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        return from + (to - from) * eased;
    }
};

}  // namespace engine::widgets
