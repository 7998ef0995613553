#pragma once

#include <string>

#include "app/CustomLayerColor.h"

namespace engine {
class Scale9Sprite;
}

/// The game-service sign-in prompt over the home screen (layer tag 5014): a panel with
/// one text, under the Java side's own sign-in button, which it asks for on the next
/// frame and hides again on every close. A completed sign-in (6014) is recorded and closes it.
class GooglePlusPopUp : public CustomLayerColor {
public:
    /// The prompt with the text shown as given; the challenge flag gives the challenge notice's layout.
    static GooglePlusPopUp* create(const std::string& text, bool isChallenge);
    bool init(const std::string& text, bool isChallenge);

    /// Nothing: kept as the first set-up step.
    void initializeComponent();
    /// The panel and the text.
    void createComponent();
    /// Asks the Java side to show its sign-in button.
    void showGPlusBtn();
    /// Closes: the Java side's button hidden, tap sound, the parent's back key on, the prompt removed.
    void removePopUp();
    /// Signed in (6014): stores the sign-in as done and closes; every other code is ignored.
    void callbackToCppWithActionAndResponse(int actionCode, std::string response) override;

    bool onTouchDown(engine::Touch* touch, engine::Event* event) override;
    void onKeyUp(engine::KeyCode keyCode, engine::Event* event) override;

    engine::Scale9Sprite* getPanel() const { return m_panel; }
    bool isChallenge() const { return m_isChallenge; }

private:
    // Set up only with its arguments: the base's bare set-up stays out of reach.
    using CustomLayerColor::init;
    engine::Scale9Sprite* m_panel = nullptr;
    std::string m_text;
    bool m_isChallenge = false;
};
