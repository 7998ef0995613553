#pragma once

#include <string>

#include "engine/Color.h"
#include "kit/LayoutBoxes.h"

// Beside the layout boxes: how far two rectangles meet or one leaves another, and how
// far two colours stand apart.
namespace kit {

/// How far two rectangles overlap, as the smaller of the overlap's width and height
/// (0 when they do not meet).
float overlapDepth(const engine::Rect& a, const engine::Rect& b);
/// How far the rectangle reaches out of the area, the largest of its four sides (0 inside).
float overhang(const engine::Rect& inner, const engine::Rect& area);
/// The contrast ratio of two colours, 1 to 21, from their relative luminance (as the web
/// content guidelines measure it: 4.5 for body text, 3 for large text).
float contrastRatio(const engine::Color3B& a, const engine::Color3B& b);

}  // namespace kit
