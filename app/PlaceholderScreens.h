#pragma once

#include "app/CustomLayerColor.h"

// Placeholder screen: a stand-in for the home screen while it is still being built
// elsewhere, so that every launch reaches a first screen. It carries the tag and the
// few operations the shell calls. ScreenRoutes opens it; nothing else names it.

/// Stand-in for the home screen (tag 5003).
class PlaceholderHomeScreen : public CustomLayerColor {
public:
    static PlaceholderHomeScreen* create(int moves);
    int getMoves() const { return m_moves; }
    /// The home screen's cross-promotion popup: its back key off and the request counted.
    void showCrossPromotionalPopUp();
    int crossPromotions() const { return m_crossPromotions; }

    bool init(int moves);

private:
    int m_moves = 0;
    int m_crossPromotions = 0;
};
