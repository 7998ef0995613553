#pragma once

#include "engine/Scene.h"

namespace desktop {

/// Names the host's test scene gives its nodes, so a dump can be read by tests.
inline constexpr const char* kTapPadName = "tap-pad";

/// An engine scene the host shows until it runs the game's application: colour
/// bands, a title, two cards, and a pad in the middle that turns from red to blue
/// and back at each tap, follows a dragging finger, and counts taps, back presses
/// and frames run in its text ("taps=N backs=M frames=K").
engine::Scene* createTestScene();

}  // namespace desktop
