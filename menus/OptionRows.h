#pragma once

#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"

// The rows of the in-game options menu and where they sit on its panel. Plain
// functions: the menu builds its buttons from them.
namespace OptionRows {

inline constexpr int kRestart = 10000;
inline constexpr int kNewDeal = 10001;
inline constexpr int kSolution = 10002;
inline constexpr int kSettings = 10003;
inline constexpr int kBookmarks = 10004;
inline constexpr int kShare = 10005;
/// The panel's margin, shared between its bottom and its top.
inline constexpr float kMargin = 40;

struct Row {
    int tag = 0;
    std::string icon;
    std::string labelKey;
};

/// The rows from the bottom of the panel up; the solution row only when the solution is known.
std::vector<Row> rows(bool solutionKnown, const std::string& languageName);
/// The size of one row's slot on a panel of the size, for the row count.
engine::Size rowSize(const engine::Size& panel, int count);
/// The centre of row i (0 at the bottom), in panel coordinates.
engine::Vec2 rowCentre(const engine::Size& panel, int count, int index);
/// The height of the separator under row i (i >= 1): the boundary with the row below, whole units.
float separatorY(const engine::Size& panel, int count, int index);

/// The icon and label colours of a pressed row, by theme.
struct Accent {
    engine::Color3B icon;
    engine::Color3B label;
};
Accent pressedAccent(int theme);
/// The icon colour of a row at rest (its label is black).
inline const engine::Color3B kRestingIcon(61, 61, 61);

}  // namespace OptionRows
