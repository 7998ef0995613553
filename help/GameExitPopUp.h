#pragma once

#include "app/CustomLayerColor.h"

namespace engine {
class Sprite;
}

/// The exit confirmation (layer tag 5007) that the home screen's back key opens: the
/// home background under a nearly opaque dark layer, one line of text, "exit", which
/// ends the application, and "back_to_game" (or the back key), which closes it.
class GameExitPopUp : public CustomLayerColor {
public:
    /// A new confirmation, or none when its set-up fails.
    static GameExitPopUp* create();
    ~GameExitPopUp() override;
    bool init() override;

    /// The background of the orientation and theme, at the window's centre.
    void initializeComponents();
    /// The title and the two buttons on the background.
    void createComponents();
    /// Closes: tap sound, the parent's back key on, the popup removed.
    void clickOnExitBackButton(engine::Ref* sender);
    /// Ends the application once: the pressed button is disabled first.
    void clickOnExitButton(engine::Ref* sender);

    bool onTouchDown(engine::Touch* touch, engine::Event* event) override;
    void onKeyUp(engine::KeyCode keyCode, engine::Event* event) override;

    engine::Sprite* getBackground() const { return m_background; }

private:
    engine::Sprite* m_background = nullptr;
};
