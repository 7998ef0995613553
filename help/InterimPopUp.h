#pragma once

#include <string>
#include <vector>

#include "app/CustomLayerColor.h"
#include "help/PopUpPanel.h"

/// What the interim forms of the popups share until each gets its own full screen:
/// a dim layer over the window with a titled panel, a close button, and the popup
/// convention's closing (back key, a touch outside the panel, or the close button
/// resume the opener, switch its back key on and remove the popup).
class InterimPopUp : public CustomLayerColor {
public:
    /// Resumes the opener, switches its back key on and removes the popup; the popup
    /// itself lives on to the end of the frame, so a button of it may call this.
    virtual void closePopUp();

    bool onTouchDown(engine::Touch* touch, engine::Event* event) override;
    void onTouchUp(engine::Touch* touch, engine::Event* event) override;
    void onKeyUp(engine::KeyCode keyCode, engine::Event* event) override;

    engine::Node* getPanel() const { return m_panel; }

protected:
    /// The dim layer with the tag (0 keeps none), the titled panel and its rows, then a close row.
    bool initPopUp(int tag, const std::string& titleKey, std::vector<PopUpPanel::Row> rows = {},
                   const std::string& picture = "popup_bg.png");

    engine::Node* m_panel = nullptr;
    bool m_closed = false;
};
