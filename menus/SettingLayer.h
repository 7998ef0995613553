#pragma once

#include <string>

#include "help/InterimPopUp.h"

/// The settings screen (layer tag 5006). Interim form: a titled panel with a close
/// button; the settings themselves, the deal-type change and the orientation switch
/// come with the settings screen's own work.
class SettingLayer : public InterimPopUp {
public:
    /// The opener passes its layer tag (5004 the side menu, 5000 the options menu) and its scroll offset.
    static SettingLayer* create(int openerTag, float offset);
    bool init(int openerTag, float offset);
    /// Takes every code and does nothing.
    void callbackToCppWithActionAndResponse(int actionCode, std::string response) override;
    int getOpenerTag() const { return m_openerTag; }

private:
    int m_openerTag = 0;
};
