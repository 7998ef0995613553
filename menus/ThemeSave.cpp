/*
 * Compares the chooser's pending face and theme with the current ones and turns each difference
 * into steps for the screen the settings were opened from; any other grandparent tag gets a
 * decision with every step false.
 */
#include "menus/ThemeSave.h"

#include "app/LayerTag.h"

namespace ThemeSave {

Decision decide(const Facts& facts) {
    Decision decision;
    // A face that has not arrived is never applied, whatever the chooser remembers.
    const bool newFace = facts.pendingFace != facts.currentFace && facts.pendingFaceAvailable;
    const bool newTheme = facts.pendingTheme != facts.currentTheme;
    if (facts.grandparentTag == LayerTag::kGamePlay) {
        decision.applyFace = newFace;
        decision.reskinCards = newFace;
        decision.applyTheme = newTheme;
        decision.redrawPlayScreen = newTheme;
        // True even when nothing changed; the side menu branch recolours only for a new theme.
        decision.recolourSettings = true;
    } else if (facts.grandparentTag == LayerTag::kSideMenu) {
        decision.applyTheme = newTheme;
        decision.recolourSettings = newTheme;
        decision.redrawHomeAndSideMenu = newTheme;
        decision.applyFace = newFace;
    }
    return decision;
}

}  // namespace ThemeSave
