#pragma once

#include "help/InterimPopUp.h"

class GamePlayScene;

/// The in-game options menu over the play screen (layer tag 5002). Interim form: the
/// rows restart, new deal, settings, bookmarks, home and close on "game_menu_bg.png";
/// the solution and share rows come with the menus' own work.
class OptionLayer : public InterimPopUp {
public:
    /// The play screen has paused itself and switched its back key off before adding the menu.
    static OptionLayer* create(GamePlayScene* playScreen, bool solutionKnown);
    bool init(GamePlayScene* playScreen, bool solutionKnown);

    /// Restarts the deal: the restart flag set, the game in progress dropped, the same deal dealt again.
    void restartGame(engine::Ref* sender);
    /// Opens the new-deal dialog over the play screen in place of the menu.
    void startNewGame(engine::Ref* sender);
    /// Opens the settings screen over the menu.
    void openSettings(engine::Ref* sender);
    /// Opens the bookmark list over the menu.
    void openBookmarks(engine::Ref* sender);
    /// Leaves for the home screen the way the play screen's own home button does.
    void goToHome(engine::Ref* sender);
    bool isSolutionKnown() const { return m_solutionKnown; }

private:
    GamePlayScene* m_playScreen = nullptr;
    bool m_solutionKnown = false;
};
