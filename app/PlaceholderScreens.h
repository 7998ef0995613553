#pragma once

#include "app/CustomLayerColor.h"

// Placeholder screens: stand-ins for the play screen and the home screen while those
// are still being built elsewhere, so that the launch reaches a first screen. They
// carry the tags and the few operations the shell calls, and show which deal or
// screen was asked for. ScreenRoutes opens them; nothing else names them.

/// Stand-in for the play screen (tag 5000).
class PlaceholderPlayScreen : public CustomLayerColor {
public:
    static PlaceholderPlayScreen* create(int deal, bool numbered);
    int getDeal() const { return m_deal; }
    bool isNumbered() const { return m_numbered; }
    /// The play screen's clock stop; counted here.
    void pauseSchedulerTimer() { ++m_clockStops; }
    /// The play screen's save of the game in progress; counted here.
    void saveGameStage() { ++m_saves; }
    int clockStops() const { return m_clockStops; }
    int saves() const { return m_saves; }

    bool init(int deal, bool numbered);

private:
    int m_deal = 0;
    bool m_numbered = false;
    int m_clockStops = 0;
    int m_saves = 0;
};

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
