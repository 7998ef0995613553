#pragma once

#include "app/CustomLayerColor.h"
#include "engine/Widget.h"

namespace engine {
class Sprite;
}  // namespace engine
class GamePlayScene;

/// The in-game options menu over the play screen (layer tag 5002): a panel growing from
/// the bottom bar with restart, new deal, the solution (when known), settings, share and
/// bookmarks (OptionRows). Any touch off the rows or any key closes it.
class OptionLayer : public CustomLayerColor {
public:
    /// The play screen has paused itself and switched its back key off before adding the menu.
    static OptionLayer* create(GamePlayScene* playScreen, bool solutionKnown);

    /// Every row's touch: press colours by theme, the row's action on release.
    void onButtonTouchListner(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    /// Restart: the question when moves were made, else the same deal again at once.
    void restartGame(engine::Ref* sender);
    /// New deal: the dialog, or straight to a random deal when the random deal has no move.
    void loadNewDeal(engine::Ref* sender);
    /// The solution replay, after the game in progress is stored.
    void showSolution(engine::Ref* sender);
    /// The settings screen over the play screen in the menu's place.
    void openSettingScreen(engine::Ref* sender);
    /// The bookmark list over the play screen in the menu's place.
    void openBookMarksGame(engine::Ref* sender);
    /// The share dialog over the menu.
    void shareCurrentGame(engine::Ref* sender);
    /// Opens the share dialog (the share row passes 1).
    void showPopUp(int popUpId);

    bool onTouchDown(engine::Touch* touch, engine::Event* event) override;
    void onTouchDrag(engine::Touch* touch, engine::Event* event) override;
    void onTouchUp(engine::Touch* touch, engine::Event* event) override;
    void onKeyUp(engine::KeyCode keyCode, engine::Event* event) override;
    /// Shares through the social network.
    void onPositiveButtonClicked(engine::Ref* sender) override;
    /// Shares through the device's share sheet.
    void onNegativeButtonClicked(engine::Ref* sender) override;
    /// Closes the share dialog.
    void onCrossButtonClicked(engine::Ref* sender) override;

    bool isSolutionKnown() const { return m_solutionKnown; }
    engine::Sprite* getMenuPanel() const { return m_menuPanel; }

private:
    // Set up only with its arguments: the base's bare set-up stays out of reach.
    using CustomLayerColor::init;
    OptionLayer() = default;
    bool init(GamePlayScene* playScreen, bool solutionKnown);
    void initializeComponents();
    void createComponents();
    void addingButton();
    /// Adds a layer to the play screen at z order 1 in the menu's place; the play screen stays paused.
    void openInPlace(CustomLayerColor* layer);
    /// Resumes the play screen, switches its back key on and removes the menu.
    void closeMenu();
    void removeMenu();
    void share(engine::Ref* dialog, bool socialNetwork);

    GamePlayScene* m_playScreen = nullptr;
    bool m_solutionKnown = false;
    engine::Sprite* m_menuPanel = nullptr;
};
