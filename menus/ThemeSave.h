#pragma once

// What the theme and card-face chooser's "save" applies, decided by the tag of the
// settings screen's parent (the chooser's grandparent). A plain function.
namespace ThemeSave {

struct Facts {
    int grandparentTag = 0;  ///< 5000 the play screen, 5004 the side menu
    int pendingFace = 0;
    int currentFace = 0;
    bool pendingFaceAvailable = false;
    int pendingTheme = 1;
    int currentTheme = 1;
};

struct Decision {
    bool applyFace = false;              ///< Common::CURRENT_CARD_TYPE set and stored
    bool reskinCards = false;            ///< the play screen re-skins its cards
    bool applyTheme = false;             ///< Common::CURRENT_THEME set and stored
    bool redrawPlayScreen = false;       ///< the play screen redraws its background and bars
    bool redrawHomeAndSideMenu = false;  ///< the side menu and the home screen beneath redraw
    bool recolourSettings = false;       ///< the settings screen recolours itself
};

/// What "save" does.
Decision decide(const Facts& facts);

}  // namespace ThemeSave
