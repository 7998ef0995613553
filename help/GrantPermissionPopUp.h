#pragma once

#include "app/CustomLayerColor.h"

namespace engine {
class Sprite;
}

/// The storage-permission popup that a sharing screen opens after a refusal (6002):
/// why the game needs the permission, "allow" (the Java side asks again, the popup goes
/// 0.5 s later) and "no". Every close resumes the opener and gives it its back key back.
class GrantPermissionPopUp : public CustomLayerColor {
public:
    /// A new popup over the whole window, or none when its set-up fails.
    static GrantPermissionPopUp* create();
    bool init() override;

    /// Nothing: kept as the first set-up step.
    void initializeComponent();
    /// The panel, its texts, the divider and the two buttons.
    void createComponent();
    /// Asks the Java side for the permission and closes 0.5 s later.
    void clickOnYesBtn(engine::Ref* sender);
    /// Resumes the parent's subtree, switches its back key on and removes the popup.
    void removePopUp(engine::Ref* sender);
    /// The "no" button's answer: the same close.
    void clickOnNoBtn(engine::Ref* sender) { removePopUp(sender); }

    bool onTouchDown(engine::Touch* touch, engine::Event* event) override;
    void onKeyUp(engine::KeyCode keyCode, engine::Event* event) override;

    engine::Sprite* getPanel() const { return m_panel; }

private:
    engine::Sprite* m_panel = nullptr;
};
