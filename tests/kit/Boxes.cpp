/*
 * Compares the edges of two rectangles, to tell how deep they meet or how far one sticks out of
 * the other.
 */
#include "kit/Boxes.h"

#include <algorithm>

namespace kit {

float overlapDepth(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    // Rectangles that only touch have a width or height of 0 here and count as apart.
    return w > 0 && h > 0 ? std::min(w, h) : 0.0f;
}

float overhang(const engine::Rect& inner, const engine::Rect& area) {
    return std::max({0.0f, area.getMinX() - inner.getMinX(), inner.getMaxX() - area.getMaxX(),
                     area.getMinY() - inner.getMinY(), inner.getMaxY() - area.getMaxY()});
}

}  // namespace kit
