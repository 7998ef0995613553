#pragma once

#include <string>

#include "engine/Event.h"

namespace engine {
class Node;
class Ref;
class Touch;
}  // namespace engine
class CustomLayerColor;

// What the screens share about their popups: opening a popup over its opener and
// closing it again (the opener paused where asked, its back key handed over and
// back), a touch outside a panel, the back key, and the social log-in results.
namespace PopUpPanel {

/// Switches the opener's back key off, pauses its subtree when asked, then adds the popup at z.
void open(CustomLayerColor* opener, CustomLayerColor* popup, int zOrder, bool pauseOpener);
/// Resumes the popup's parent and its subtree, switches the parent's back key on and removes the popup.
void close(CustomLayerColor* popup);
/// Whether the touch lands outside the panel (no panel counts as outside).
bool isOutside(const engine::Node* panel, engine::Touch* touch);
/// The social log-in results every screen that offers the log-in takes alike: 6003 the
/// success analytics, 6010 the "fb_login_fail" toast and the failure analytics, both
/// naming the screen. Returns whether the code was one of the two.
bool reportLogIn(engine::Node* screen, int actionCode, const std::string& screenName, const std::string& text);
/// Whether the key is the back key.
bool isBack(engine::KeyCode keyCode);

}  // namespace PopUpPanel
