/*
 * Picks the table's picture and bar colour from Common's current settings at each call and stores
 * nothing, so a screen must ask again after a change.
 */
#include "table/TableTheme.h"

#include "app/Common.h"

std::string tableBackgroundPicture() {
    // Every value but 1 selects the landscape picture.
    const bool portrait = Common::CURRENT_ORIENTATION == 1;
    switch (Common::CURRENT_THEME) {
    case 2:
        return portrait ? "game_bg_2.png" : "grey_bg_landscape.png";
    case 3:
        return portrait ? "game_bg_3.png" : "red_bg_landscape.png";
    default:
        return portrait ? "game_bg_1.png" : "green_bg_landscape.png";
    }
}

engine::Color3B tableBarColour() {
    switch (Common::CURRENT_THEME) {
    case 1:
        return engine::Color3B(3, 61, 50);
    case 2:
        return engine::Color3B(0, 0, 0);
    default:
        return engine::Color3B(96, 27, 25);
    }
}
