/*
 * Funnels the close row, a touch released outside the panel and the back key into closePopUp,
 * which acts once; initPopUp comes first, as it stores the panel that touches are tested against.
 */
#include "help/InterimPopUp.h"

#include "app/Common.h"

bool InterimPopUp::initPopUp(int tag, const std::string& titleKey, std::vector<PopUpPanel::Row> rows,
                             const std::string& picture) {
    if (!initWithColor(engine::Color4B(0, 0, 0, 100)))
        return false;
    if (tag != 0)
        setTag(tag);
    // Added after the caller's rows, to a by-value copy, so the caller's own list stays unchanged.
    rows.push_back({"close", [this](engine::Ref*) { closePopUp(); }});
    m_panel = PopUpPanel::addPanel(this, titleKey, rows, picture);
    return true;
}

void InterimPopUp::closePopUp() {
    // The popup outlives its closing until the frame ends, so a second tap or back press must do
    // nothing.
    if (m_closed)
        return;
    m_closed = true;
    Common::playEffectSound("Generic_Tap_Sound.aac");
    // Kept to the end of the frame: the button whose action closes the popup is its child.
    retain();
    autorelease();
    PopUpPanel::close(this);
}

// Claiming the touch here is what brings its release to onTouchUp.
bool InterimPopUp::onTouchDown(engine::Touch*, engine::Event*) { return true; }

void InterimPopUp::onTouchUp(engine::Touch* touch, engine::Event*) {
    if (PopUpPanel::isOutside(m_panel, touch))
        closePopUp();
}

void InterimPopUp::onKeyUp(engine::KeyCode keyCode, engine::Event*) {
    if (PopUpPanel::isBack(keyCode))
        closePopUp();
}
