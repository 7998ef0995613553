#pragma once

#include <string>
#include <vector>

#include "engine/MenuItem.h"

class CustomLayerColor;
namespace engine {
class Label;
class Node;
}  // namespace engine

// What the help screens and prompts share: the background picture each of them
// chooses by orientation, theme and opener, and the one way they leave their opener.
namespace HelpScreens {

/// The home background of the theme: "home_bg_N.png" in portrait (orientation 1),
/// the green, grey or red landscape picture otherwise; a theme outside 1 to 3 is theme 1's.
std::string homeBackground(int orientation, int theme);
/// The tutorial's background: the home one over the side menu (5004), the play screen's
/// "game_bg_N.png" over any other opener in portrait; the landscape one in landscape.
std::string tutorialBackground(int orientation, int theme, int openerTag);
/// Leaves the opener: its subtree resumed (a no-op for an opener that did not pause),
/// its back key switched on when asked, and the popup removed with clean-up. The popup
/// lives on to the end of the frame, so a button or listener of its own may call this.
void closeOverParent(CustomLayerColor* popup, bool switchParentBackKeyOn = true);

/// One answer button of a prompt's panel.
struct Answer {
    std::string picture;  ///< picture for both states
    std::string textKey;  ///< its label's language key
    float x;              ///< centre, as a fraction of the panel's width
    engine::MenuItem::ccMenuCallback action;
};
/// Adds the answers in one menu at the panel's origin: each at (x W, y H) with the
/// anchor, press animation off, its label in the font at the size, in the ink its picture takes.
void addAnswers(engine::Node* panel, const std::vector<Answer>& answers, float y, const engine::Vec2& anchor,
                const std::string& fontFile, float fontSize);
/// Adds a prompt's framed message: the message in the regular font (0.055 W) centred at
/// (0.5 W, messageY H) in a box of 0.95 W by 0.5 H, the bold title (0.08 W) with its top
/// at 0.95 H, and a grey divider across at 0.8 H. Returns the message label.
engine::Label* addTitledMessage(engine::Node* panel, const std::string& titleKey, const std::string& messageKey,
                                float messageY);

}  // namespace HelpScreens
