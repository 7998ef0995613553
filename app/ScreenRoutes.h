#pragma once

namespace engine {
class Scene;
}

// The one place the shell reaches the play screen and the home screen.

/// Sets a design size with the fit every screen uses: it covers the frame, cropping what a 16:9 frame
/// crops; on a frame longer than 16:9 the screen is laid out on the frame's centred 16:9 part, with
/// bands beside it, because the screens are laid out for 16:9 at the longest.
void setScreenDesignSize(float width, float height);
/// Sets the play screen's design size for Common::CURRENT_ORIENTATION (640 x 1136 or 1024 x 768).
void setPlayScreenDesignSize();
/// Sets the home screen's design size for Common::CURRENT_ORIENTATION (768 x 1024 or 1024 x 768).
void setHomeScreenDesignSize();
/// A new scene holding the play screen on the deal; the stored game wins over the deal.
engine::Scene* makePlayScreenScene(int deal, bool numbered);
/// A new scene holding the home screen, given the saved game's move count.
engine::Scene* makeHomeScreenScene(int moves);
/// When the scene holds the play screen (tag 5000): stops its clock and saves its game.
void stopAndSavePlayScreenOf(engine::Scene* scene);
/// When the scene holds the home screen (tag 5003): has it show the cross-promotion popup.
void showCrossPromotionOnHomeScreenOf(engine::Scene* scene);
