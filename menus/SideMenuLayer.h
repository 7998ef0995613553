#pragma once

#include <string>

#include "help/InterimPopUp.h"

/// The side menu over the home screen (layer tag 5004). Interim form: rows opening the
/// settings, the tutorial, the bookmarks and the about screen over it, and the codes
/// the shell sends it; the full menu comes with the home screen's own work.
class SideMenuLayer : public InterimPopUp {
public:
    static SideMenuLayer* create();
    bool init() override;
    /// 6014 stores the sign-in; then the settings screen (5006) or else the leaderboard
    /// (5010) gets the code; only without either does the menu act on 6003, 6010 and 6016.
    void callbackToCppWithActionAndResponse(int actionCode, std::string response) override;
    /// Opens a popup over the menu.
    void openOverMenu(CustomLayerColor* popup);
    /// The name shown for the signed-in player.
    const std::string& getShownName() const { return m_shownName; }

private:
    std::string m_shownName;
};
