#pragma once

#include "app/CustomLayerColor.h"

namespace engine {
class Node;
}

/// The storage-permission popup that a sharing screen opens after a refusal. Interim
/// form: the panel, its two texts and the "allow" and "no" buttons with the closing
/// the shell relies on; the prompts' own work gives it its final look.
class GrantPermissionPopUp : public CustomLayerColor {
public:
    /// A new popup over the whole window, or none when its set-up fails.
    static GrantPermissionPopUp* create();
    bool init() override;

    /// Asks the Java side for the permission and closes 0.5 s later.
    void clickOnAllowBtn(engine::Ref* sender);
    /// Closes at once.
    void clickOnNoBtn(engine::Ref* sender);
    /// Resumes the parent's subtree, switches its back key on and removes the popup.
    void closePopUp();

    bool onTouchDown(engine::Touch* touch, engine::Event* event) override;
    void onTouchUp(engine::Touch* touch, engine::Event* event) override;
    void onKeyUp(engine::KeyCode keyCode, engine::Event* event) override;

    engine::Node* getPanel() const { return m_panel; }

private:
    engine::Node* m_panel = nullptr;
    bool m_closing = false;
};
