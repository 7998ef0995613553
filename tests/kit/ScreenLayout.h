#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "kit/ScreenWords.h"

namespace engine {
class Label;
}

namespace kit {

// --- what a screen shows, in window pixels (Node::getWindowBox, as a host dump gives it) ----

/// The text without the spaces, tabs and line breaks at its ends.
std::string trimmed(const std::string& text);
/// The part both boxes share (an empty box when they do not meet).
engine::Rect common(const engine::Rect& a, const engine::Rect& b);
/// The window's box: the frame, origin at its top-left corner.
engine::Rect windowArea();
/// The part of the world a node can be seen in, as a window box: everywhere, narrowed by every scroll view,
/// page view and (not inverted) clipping node above it.
engine::Rect clipOf(const engine::Node* node);
/// The height of the label's font on the window, in pixels, after every scale.
float textPixels(const engine::Label* label);
/// The height of one of the label's lines on the window (its line box), in pixels, after every scale.
float linePixels(const engine::Label* label);
/// WCAG's contrast ratio of two colours (1 to 21).
float contrast(const engine::Color3B& a, const engine::Color3B& b);

/// A label the player can see: visible, not faded out, not lying under a panel or dim layer
/// drawn after it.
struct ShownText {
    const engine::Label* label = nullptr;
    std::string text;
    engine::Rect box;    ///< its glyphs' window box, narrowed by the clips above it
    engine::Rect whole;  ///< its glyphs' window box, unclipped
    /// What is drawn over the whole of it, where something is: a text under a node of its own
    /// screen is hidden from the player by that screen's design.
    const engine::Node* coveredBy = nullptr;
};
/// A control that takes a tap (menu item, button) or a ribbon laid over one, in sight.
struct ShownControl {
    const engine::Node* node = nullptr;
    engine::Rect box;
};

/// A text that does not read cleanly.
struct LayoutFault {
    std::string rule;   ///< one of kRuleNames
    std::string text;   ///< the label's text
    std::string other;  ///< the other text or control, where there is one
    std::string detail;
};

/// Every rule a fault can name, in the order a screen is read.
extern const char* const kRuleNames[];
extern const std::size_t kRuleCount;

/// A design that lays text on text, or text on a control, on purpose: the check lets the
/// pair pass when the predicate says so.
struct LayoutException {
    std::string reason;
    std::function<bool(const LayoutFault&, const engine::Label*, const engine::Node* other)> allows;
};

struct LayoutRules {
    float slack = 2.0f;             ///< pixels of overlap or overhang let pass
    float smallestLinePixels = 18;  ///< a line box lower than this many window pixels is too small to read
    float leastContrast = 4.5f;     ///< WCAG's least ratio for text under largeTextPixels
    float leastLargeContrast = 3.0f;
    float largeTextPixels = 24;
    /// The same screen's text heights in another language (textSizes): a text drawn at less
    /// than leastShare of its height there has been shrunk too far to read as designed.
    std::map<std::string, float> referenceSizes;
    float leastShare = 0.70f;
    /// Texts that are in another language than the screen's: on a translated screen, the English
    /// table's texts its own table gives otherwise, and the English catalogue texts.
    std::set<std::string> foreignTexts;
    std::vector<LayoutException> exceptions;
    /// What the screen's words and pictures must mean (kit/ScreenWords.h).
    WordRules words;
};

/// The window height of every shown label's font (textPixels), by its place in the tree
/// (the child indices from the root), so that one screen in two languages can be compared.
std::map<std::string, float> textSizes(engine::Node* root);

/// The texts and controls of the tree as the window shows them, in draw order.
std::vector<ShownText> shownTexts(engine::Node* root);
/// The texts that would show but for a node drawn over them (coveredBy says which), in draw order.
std::vector<ShownText> coveredTexts(engine::Node* root);
std::vector<ShownControl> shownControls(engine::Node* root);

/// The screen a node belongs to: the nearest window-filling colour layer above it (every screen,
/// popup and dim layer is one), or the root.
const engine::Node* screenOf(const engine::Node* node, const engine::Node* root);

/// Every way the tree's shown texts fail to read cleanly on the window.
std::vector<LayoutFault> layoutFaults(engine::Node* root, const LayoutRules& rules);
/// One line for a fault: its rule, the text, the other party and how far.
std::string describe(const LayoutFault& fault);

}  // namespace kit
