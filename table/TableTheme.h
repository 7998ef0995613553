#pragma once

#include <string>

#include "engine/Color.h"

// The look of the table for the current theme (Common::CURRENT_THEME) and
// orientation (Common::CURRENT_ORIENTATION), shared by every screen that shows a board.

/// The table's cloth: "game_bg_N.png" in portrait, the theme's landscape picture otherwise; green for an unknown theme.
std::string tableBackgroundPicture();
/// The top bar's colour: dark green, black, or dark red for any other theme.
engine::Color3B tableBarColour();
