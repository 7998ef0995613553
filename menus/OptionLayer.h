#pragma once

#include "help/InterimPopUp.h"

class GamePlayScene;

/// The in-game options menu over the play screen (layer tag 5002). Interim form: the
/// rows restart, new deal, home and close on "game_menu_bg.png"; the solution,
/// settings, bookmark and share rows come with the menus' own work.
class OptionLayer : public InterimPopUp {
public:
    /// The play screen has paused itself and switched its back key off before adding the menu.
    static OptionLayer* create(GamePlayScene* playScreen, bool solutionKnown);
    bool init(GamePlayScene* playScreen, bool solutionKnown);

    /// Restarts the deal: the restart flag set, the game in progress dropped, the same deal dealt again.
    void restartGame(engine::Ref* sender);
    /// Opens the new-deal dialog over the play screen in place of the menu.
    void startNewGame(engine::Ref* sender);
    /// Leaves for the home screen the way the play screen's own home button does.
    void goToHome(engine::Ref* sender);
    bool isSolutionKnown() const { return m_solutionKnown; }

private:
    GamePlayScene* m_playScreen = nullptr;
    bool m_solutionKnown = false;
};
