#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace engine {
class Label;
class Node;
class Ref;
class Touch;
}  // namespace engine
class CustomLayerColor;

// What the interim popups and screens share: opening a popup over its opener and
// closing it again (the opener paused where asked, its back key handed over and
// back), and a plain panel with a title and a column of buttons. The full screens
// bring their own layouts; the opening and closing stay the same.
namespace PopUpPanel {

/// One button of a panel: its text (a language key, shown as is when the table lacks it) and its action.
struct Row {
    std::string textKey;
    std::function<void(engine::Ref*)> action;
};

/// Switches the opener's back key off, pauses its subtree when asked, then adds the popup at z.
void open(CustomLayerColor* opener, CustomLayerColor* popup, int zOrder, bool pauseOpener);
/// Resumes the popup's parent and its subtree, switches the parent's back key on and removes the popup.
void close(CustomLayerColor* popup);
/// Adds the picture centred on the layer with the title at its top and the rows below it;
/// returns the panel (an empty node the size of the picture when the picture is missing).
engine::Node* addPanel(CustomLayerColor* layer, const std::string& titleKey, const std::vector<Row>& rows,
                       const std::string& picture = "popup_bg.png");
/// Adds one more line of text to a panel made by addPanel, at the fraction of its height
/// (0: the title's place); returns it, or none without a panel.
engine::Label* addLine(engine::Node* panel, const std::string& text, float heightFraction);
/// Whether the touch lands outside the panel (no panel counts as outside).
bool isOutside(const engine::Node* panel, engine::Touch* touch);
/// The social log-in results every screen that offers the log-in takes alike: 6003 the
/// success analytics, 6010 the "fb_login_fail" toast and the failure analytics, both
/// naming the screen. Returns whether the code was one of the two.
bool reportLogIn(engine::Node* screen, int actionCode, const std::string& screenName, const std::string& text);
/// Whether the key is the back key.
bool isBack(engine::KeyCode keyCode);

}  // namespace PopUpPanel
