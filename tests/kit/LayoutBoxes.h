#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Label.h"
#include "engine/Node.h"

// Where things are drawn on the window, read from the node tree: the rectangles a
// layout test compares (a text against the panel it belongs on, the buttons beside it
// and the visible screen).

namespace kit {

/// The codes of the 13 languages the game has tables for.
extern const char* const kLanguageCodes[13];

/// Turns the phone: orientation 1 is a 640 x 1136 portrait frame showing the portrait
/// design (cropped at the sides, as on a tall phone), 2 a 1024 x 768 landscape frame and
/// design; the game's orientation is set to match.
void turnPhone(int orientation, engine::Size portraitDesign = engine::Size(768, 1024));

/// The axis-aligned rectangle the node's content covers in the world (design points),
/// after every transform of it and its ancestors.
engine::Rect worldBox(const engine::Node* node);
/// The rectangle a label's laid-out text covers in the world: inside a fixed box, only
/// the part its lines take (by its alignment); a text taller than its fixed box runs
/// past the box as it would if nothing cut it.
engine::Rect textBox(const engine::Label* label);
/// How high the label's text is when laid out at its box's width without a height limit.
float neededTextHeight(const engine::Label* label);
/// How many lines the label's text takes in its own font and breaks at another width (its own units).
int linesAtWidth(const engine::Label* label, float width);
/// The engine's visible area in world points.
engine::Rect visibleArea();
/// Whether the node and every ancestor are visible.
bool shownOnScreen(const engine::Node* node);
/// Whether the rectangle covers nothing (no width or no height).
bool isEmpty(const engine::Rect& r);
/// Whether the two rectangles share more than `slack` points in both directions.
bool overlaps(const engine::Rect& a, const engine::Rect& b, float slack = 2);
/// Whether the inner rectangle lies inside the outer one, give or take `slack` points.
bool inside(const engine::Rect& inner, const engine::Rect& outer, float slack = 2);
/// With KESTROW_DRAW_DIR=/some/folder, draws the running scene there as NAME.png when the
/// language is English, German or Japanese, the three a look at every screen covers, or one
/// of those KESTROW_DRAW_LANGUAGES lists ("th ru").
void drawIfAsked(const std::string& name, const std::string& languageCode);
/// "(x0,y0,x1,y1)" for a failure message.
std::string boxText(const engine::Rect& box);

}  // namespace kit
