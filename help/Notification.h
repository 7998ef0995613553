#pragma once

#include <string>

#include "app/CustomLayerColor.h"

/// A toast: a tinted panel with one block of white text over the screen that shows it.
/// It fades from 1.5 s and removes itself at 2.0 s, or at once on a touch or the back key;
/// the touch goes on to the screen under it.
class Notification : public CustomLayerColor {
public:
    /// A new, empty, fully transparent toast, or none when its set-up fails.
    static Notification* create();
    ~Notification() override;
    bool init() override;

    /// Shows the text (a language key unless literal) at the position; (0, 0) means the
    /// middle of the toast layer at 0.7 of its height.
    void showToast(const std::string& text, bool literal, const engine::Vec2& position);
    /// The same with the darker tint, the text as given, at the width's middle and the given height fraction.
    void showDeveloperModeToast(const std::string& text, float heightFraction);
    /// Closes the toast: removed with clean-up, its screen's back key left as it was.
    void callBackButton();

    bool onTouchDown(engine::Touch* touch, engine::Event* event) override;
    void onTouchDrag(engine::Touch* touch, engine::Event* event) override;
    void onTouchUp(engine::Touch* touch, engine::Event* event) override;
    void onKeyUp(engine::KeyCode keyCode, engine::Event* event) override;

private:
    void showPanel(const std::string& shownText, const engine::Color3B& tint, const engine::Vec2& centre);
};
