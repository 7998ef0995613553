#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

namespace engine {
class Label;
}

namespace kit {

// Rectangles on the screen, in world (design) points with y up, as the node tree
// places them: for tests that ask whether a text stands clear of a button, a panel or
// the edge of the visible area.

/// The axis-aligned rectangle the node's content covers after every transform of it
/// and its ancestors.
engine::Rect worldBox(const engine::Node* node);
/// The rectangle a label's laid-out text covers, its lines as they are set in its box.
engine::Rect textBox(const engine::Label* label);
/// The visible area of the running director.
engine::Rect visibleArea();
/// Whether the node and every ancestor are visible.
bool shownOnScreen(const engine::Node* node);
/// How far two rectangles overlap, as the smaller of the overlap's width and height
/// (0 when they do not meet).
float overlapDepth(const engine::Rect& a, const engine::Rect& b);
/// How far the rectangle reaches out of the area, the largest of its four sides (0 inside).
float overhang(const engine::Rect& inner, const engine::Rect& area);
/// The contrast ratio of two colours, 1 to 21, from their relative luminance (as the web
/// content guidelines measure it: 4.5 for body text, 3 for large text).
float contrastRatio(const engine::Color3B& a, const engine::Color3B& b);
/// "(x0,y0,x1,y1)" for a failure message.
std::string describe(const engine::Rect& rect);

}  // namespace kit
