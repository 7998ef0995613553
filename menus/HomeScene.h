#pragma once

#include <string>

#include "app/CustomLayerColor.h"

class CustomMenuItemImage;
namespace engine {
class Scene;
class Sprite;
}  // namespace engine

/// The home screen (layer tag 5003): the background of the theme and orientation, the
/// logo, the side-menu, play, challenge, leaderboard, achievements and statistics
/// buttons with the intro after the splash, the play button's pulse, the home visit's
/// server traffic and the paced sign-in reminder.
class HomeScene : public CustomLayerColor {
public:
    /// A new scene holding a home screen that keeps the saved game's move count (0 when none).
    static engine::Scene* scene(int moves);
    /// The set-up, in its ten steps.
    virtual bool init(int moves);

    /// The play button: a random deal (or the stored game), or the number entry with numbered deals.
    void loadGamePlay(engine::Ref* sender);
    /// The challenge button: the sign-in prompt with the challenge text.
    void loadChallengeView(engine::Ref* sender);
    /// The leaderboard over the home screen; needs a connection.
    void clickOnLeaderBoard(engine::Ref* sender);
    /// The game service's achievements; needs a connection.
    void clickOnAchievement(engine::Ref* sender);
    /// The statistics over the home screen.
    void clickOnStats(engine::Ref* sender);
    /// Opens the side menu over the home screen.
    void openSideMenu(engine::Ref* sender);
    /// The back key's exit confirmation.
    void clickOnBackBtn(engine::Ref* sender);
    /// Switches the back key off and adds the cross-promotion popup.
    void showCrossPromotionalPopUp();
    /// The small buttons and the background take the current theme's pictures.
    void changeIconOnThemeChange();
    /// Opens the sign-in prompt when the reminder's pacing says so; whether it opened.
    bool checkForGPlusPopUp();
    /// The pulse timer's tick: the play button wiggles again unless it already does.
    void startBtnAnimation(float elapsed);

    /// Passes the code on to the leaderboard, side menu, sign-in prompt and statistics (5010, 5004, 5014, 5012).
    void callbackToCppWithActionAndResponse(int actionCode, std::string response) override;
    /// A touch no button takes stops the pulse; it comes back 2 s after the last such touch.
    bool onTouchDown(engine::Touch* touch, engine::Event* event) override;
    /// The back key opens the exit confirmation.
    void onKeyUp(engine::KeyCode keyCode, engine::Event* event) override;

    int getMoves() const { return m_moves; }
    /// The background picture for the current theme and orientation.
    static std::string backgroundPicture();

    CustomMenuItemImage* getPlayButton() const { return m_playButton; }
    CustomMenuItemImage* getSideMenuButton() const { return m_sideMenuButton; }
    CustomMenuItemImage* getChallengeButton() const { return m_challengeButton; }
    CustomMenuItemImage* getAchievementsButton() const { return m_achievementsButton; }
    CustomMenuItemImage* getLeaderboardButton() const { return m_leaderboardButton; }
    CustomMenuItemImage* getStatsButton() const { return m_statsButton; }
    engine::Sprite* getBackground() const { return m_background; }
    engine::Sprite* getLogo() const { return m_logo; }

private:
    // Set up only with its arguments: the base's bare set-up stays out of reach.
    using CustomLayerColor::init;
    void initializeComponents();
    void createComponents();
    void addMenuItemComponents();
    /// Places the button at its final position, or slides it there during the intro.
    void moveItemToPos(CustomMenuItemImage* button, const engine::Vec2& position, float duration);
    void schedulePulse();
    /// The three small buttons' pictures and icons for the current theme.
    void dressSmallButton(CustomMenuItemImage* button, const std::string& icon, bool fresh);

    CustomMenuItemImage* m_playButton = nullptr;
    CustomMenuItemImage* m_sideMenuButton = nullptr;
    CustomMenuItemImage* m_achievementsButton = nullptr;
    CustomMenuItemImage* m_leaderboardButton = nullptr;
    CustomMenuItemImage* m_statsButton = nullptr;
    CustomMenuItemImage* m_challengeButton = nullptr;
    engine::Sprite* m_background = nullptr;
    engine::Sprite* m_logo = nullptr;
    int m_moves = 0;
};
