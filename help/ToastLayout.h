#pragma once

#include <string>

#include "engine/Geometry.h"

namespace engine {
class Label;
}

// How a toast's text sits in its pill: on the straight part between the round ends, with
// room to spare at both, in lines of about equal length, and never with a word or two
// left alone on the last line.
namespace toastLayout {

/// The width the lines may take in a pill of that size: its straight part less room at both ends.
float lineWidth(const engine::Size& pill);
/// Sets the label's size and box for the pill, lines breaking between whole phrases where they
/// fit (Label::setKeepPhrasesWhole): the largest font from the pill's own (0.05 of
/// its width) down to 0.8 of it that sets the text in the fewest lines, then the narrowest box
/// that keeps the number of lines. Gives the pill's size for the text: its own, or taller where
/// the lines need more height (the width stays).
engine::Size fitInPill(engine::Label* label, const engine::Size& pill);

}  // namespace toastLayout
