#pragma once

#include <string>

#include "app/CustomLayerColor.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

/// The home screen (layer tag 5003). Interim form: the background of the theme and
/// orientation, the play button and the side-menu button, the back key's exit
/// question, the codes passed on to its popups and the cross-promotion popup; the
/// intro, the other buttons and the home visit's server traffic come with the home
/// screen's own work.
class HomeScene : public CustomLayerColor {
public:
    /// A new scene holding a home screen that keeps the saved game's move count (0 when none).
    static engine::Scene* scene(int moves);
    bool init(int moves);

    /// The play button: a random deal (or the stored game), or the number entry with numbered deals.
    void loadGamePlay(engine::Ref* sender);
    /// Opens the side menu over the home screen.
    void openSideMenu(engine::Ref* sender);
    /// Switches the back key off and adds the cross-promotion popup.
    void showCrossPromotionalPopUp();
    /// Passes the code on to the leaderboard, side menu, sign-in prompt and statistics (5010, 5004, 5014, 5012).
    void callbackToCppWithActionAndResponse(int actionCode, std::string response) override;
    /// The back key opens the exit question.
    void onKeyUp(engine::KeyCode keyCode, engine::Event* event) override;

    int getMoves() const { return m_moves; }
    /// The background picture for the current theme and orientation.
    static std::string backgroundPicture();

private:
    int m_moves = 0;
};
