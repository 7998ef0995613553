#pragma once

#include <string>

#include "kit/LayoutBoxes.h"

// Beside the layout boxes: how far two rectangles meet or one leaves another.
namespace kit {

/// How far two rectangles overlap, as the smaller of the overlap's width and height
/// (0 when they do not meet).
float overlapDepth(const engine::Rect& a, const engine::Rect& b);
/// How far the rectangle reaches out of the area, the largest of its four sides (0 inside).
float overhang(const engine::Rect& inner, const engine::Rect& area);

}  // namespace kit
