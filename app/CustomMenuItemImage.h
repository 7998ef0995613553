#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/MenuItem.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

/// The button of every screen: a picture with an optional label and icon, a press
/// animation, and a callback fired 0.3 s after the release so the animation is seen.
class CustomMenuItemImage : public engine::MenuItemImage {
public:
    /// The tag of the button's label.
    static constexpr int kLabelTag = 55555;

    /// A button from picture files (no disabled picture), or none when the normal one is missing.
    static CustomMenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                       const ccMenuCallback& callback);
    /// A button from ready-made picture nodes.
    static CustomMenuItemImage* createWithSprite(engine::Node* normalSprite, engine::Node* selectedSprite,
                                                 engine::Node* disabledSprite, const ccMenuCallback& callback);

    /// Switches the press animation (and the delayed activation) on or off.
    void setPressAnimationEnabled(bool on) { m_pressAnimation = on; }
    /// How far (of its height) a pressed picture's face sits below the resting one's.
    static constexpr float kPressedDrop = 0.02f;

    /// Adds a caption with its ink centred on the button's face, fitted to the button's own
    /// width in languages other than English.
    void addLabel(const std::string& text, const std::string& fontFile, float fontSize, const engine::Color3B& colour);
    /// Scales a label (as scaled now) wider than 0.95 of the width down to 0.9 of it, in its parent's space.
    static void fitLabelToWidth(engine::Label* label, float width);
    /// Sets a label's font a little smaller, a few steps at most, while its wrapped lines are
    /// higher than the height (in its own space): a smaller shrink spread over the lines.
    static void fitWrappedLabelToHeight(engine::Label* label, float height);
    /// Narrows a wrapped label's box as far as it keeps as many lines, so that no word (or a
    /// question mark alone) is left on the last.
    static void evenLines(engine::Label* label);
    /// How many characters a line shows (spaces, joiners and the marks a script draws on the
    /// letter before them not counted).
    static int shownCharacters(const std::string& line);
    /// Whether the label's last line shows a word's end or a closing syllable alone (two
    /// characters or fewer) under longer lines.
    static bool hasStrayTail(const engine::Label* label);
    /// Fits a dialog's title, anchored at its top centre on a panel of the width, into the room
    /// between the close button in the top corner and as much room on the other side, down to
    /// `lowest` (the panel's y of what stands under it): one line at its scale where it fits, else
    /// wrapped in two or three lines and made smaller only as far as they need, never under
    /// `leastScale`.
    static void fitDialogTitle(engine::Label* title, const engine::Node* closeButton, float panelWidth, float lowest,
                               float leastScale);
    // The label operations act on the newest label; they do nothing without one. The caption
    // keeps its ink's vertical centre where it is placed, whatever its text, size or box.
    /// Gives the caption a new text, fitted afresh outside English.
    void changeLabel(const std::string& text);
    /// Places the caption: its anchor at x, its ink's vertical centre at y.
    void setLabelPos(const engine::Vec2& position);
    void setLabelScale(float scale);
    void setLabelVAlignment();
    void setLabelColor(const engine::Color3B& colour);
    void setLabelAnchorPoint(const engine::Vec2& anchor);
    void setLabelDimension(float width, float height);
    /// Adds the icon; nothing when the button has one already.
    void addIconOnItem(const std::string& imageFile, const engine::Vec2& position, float scale);
    /// Gives the icon a new picture and position; nothing without an icon.
    void changeIconTexture(const std::string& imageFile, const engine::Vec2& position);
    /// Lowers the label and icon to the pressed y while the button is held.
    void setPressPosEnabled(bool on, const engine::Vec2& normalPosition, const engine::Vec2& pressedPosition);
    /// Lowers the caption and icon with the pressed picture's face while the button is held.
    void lowerCaptionWhilePressed();
    /// Disables the button at once and enables it again 0.5 s later.
    void enableAfterDelay();

    /// Sets the scale and takes it as the resting scale the press animation returns to.
    void setScale(float scale) override;
    void activate() override;
    void selected() override;
    void unselected() override;
    /// Centres the caption's ink again: a caller may have scaled or fitted the label directly.
    void onEnter() override;

    engine::Label* getLabel() const { return m_label; }
    engine::Sprite* getIcon() const { return m_icon; }
    float getBaseScale() const { return m_baseScale; }

private:
    bool setUp();
    void moveLabelAndIconTo(float y);
    /// Sets the caption so that its ink's vertical centre lies at the caption's y.
    void placeCaption();
    /// Shrinks a translated caption, from its own scale, to the room between the button's ends.
    void fitCaption();

    engine::Label* m_label = nullptr;
    float m_captionY = 0;
    float m_labelScale = 1;  ///< the caption's scale before a fit: 1, or as setLabelScale set it
    float m_baseScale = 1.0f;
    bool m_pressAnimation = true;
    engine::Sprite* m_icon = nullptr;
    bool m_pressOffsets = false;
    engine::Vec2 m_normalPos;
    engine::Vec2 m_pressedPos;
};
