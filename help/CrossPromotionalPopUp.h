#pragma once

#include "app/CustomLayerColor.h"

namespace engine {
class Scale9Sprite;
}

/// The popup that promotes another app over the home screen when the Java side asks:
/// a fixed title, the Java side's text, "yes" (the promoted page, then closed) and "no".
/// Every close tells the Java side; the back key does nothing.
class CrossPromotionalPopUp : public CustomLayerColor {
public:
    /// A new popup showing the text the Java side passed last, or none when its set-up fails.
    static CrossPromotionalPopUp* create();
    bool init() override;

    /// The "Shown" analytics event.
    void initializeComponents();
    /// The panel, the two texts and the two buttons.
    void createComponents();
    /// Opens the promoted app's page, then closes as "no" does.
    void clickOnYes(engine::Ref* sender);
    /// Tells the Java side it was closed, tap sound, the parent's back key on, the popup removed.
    void clickOnLaterButton(engine::Ref* sender);
    /// The "no" button's answer: the same close.
    void clickOnNo(engine::Ref* sender) { clickOnLaterButton(sender); }

    bool onTouchDown(engine::Touch* touch, engine::Event* event) override;
    void onKeyUp(engine::KeyCode keyCode, engine::Event* event) override;

    engine::Scale9Sprite* getPanel() const { return m_panel; }

private:
    engine::Scale9Sprite* m_panel = nullptr;
};
