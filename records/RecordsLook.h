#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"

namespace engine {
class Label;
class Menu;
class MenuItem;
class Node;
class Ref;
class Scale9Sprite;
class Sprite;
}  // namespace engine
class CustomLayerColor;
class CustomMenuItemImage;

// The look the records screens share: theme backgrounds and bar colours, pictures
// that may be a sheet frame or a file, labels in the language's fonts, and buttons
// whose action runs at once on release.
namespace RecordsLook {

/// Which background a screen stands on in portrait.
enum class Ground { Home, Table };

/// The background frame by theme and orientation (landscape is the same for both grounds).
std::string backgroundFrame(Ground ground, int theme, int orientation);
/// The title bar's colour by theme: green, black, or red for any other theme.
engine::Color3B titleBarColour(int theme);

/// A sprite of the sheet frame, or failing that of the picture file; none when neither exists.
engine::Sprite* picture(const std::string& name);
/// A nine-slice of the sheet frame or the picture file, sized; none when neither exists.
engine::Scale9Sprite* nineSlice(const std::string& name, const engine::Size& size);
/// A label in the language's bold or regular font, anchored at its centre.
engine::Label* label(const std::string& text, bool bold, float size, const engine::Vec2& position,
                     const engine::Color3B& colour);
/// Shows a player's name (or country) at the label's designed scale within a width: a name
/// too long for it gives up at most a quarter of its size, never going under a readable line
/// on the window, and is cut short with an ellipsis beyond that.
void fitName(engine::Label* label, const std::string& name, float scale, float width);
/// A button of two pictures (frames or files) without press animation; none when a picture is missing.
CustomMenuItemImage* button(const std::string& normal, const std::string& pressed,
                            const std::function<void(engine::Ref*)>& action);
/// Leaves a screen: the tap sound, the opener's back key on and its tree resumed, the screen removed.
void closeOverOpener(CustomLayerColor* screen);
/// A panel over the result screen or another opener closes: the opener's back key on,
/// the result screen's two buttons back in place, the opener's tree resumed, the panel removed.
void closePanelOverOpener(CustomLayerColor* panel);
/// Slides the node up out of the visible area in 0.3 s, then runs the step.
void slideAwayThen(engine::Node* node, const std::function<void()>& then);
/// A menu at (0, 0) of the items given (missing ones left out).
engine::Menu* menuOf(const std::vector<engine::MenuItem*>& items);
/// The text of a language key.
std::string text(const std::string& key);
/// Whether the current language is English.
bool isEnglish();

}  // namespace RecordsLook
