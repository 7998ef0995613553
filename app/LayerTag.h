#pragma once

// Shared tables: the layer tags. Each screen or popup layer sets its tag when it is
// made; code finds a layer by asking the running scene, or a screen, for its child
// with that tag. Tags convert to int freely (they are node tags).

/// The tag of a screen or popup layer; write LayerTag::kGamePlay.
enum LayerTag : int {
    kSplash = 4999,                ///< SplashScene
    kGamePlay = 5000,              ///< GamePlayScene
    kSolution = 5001,              ///< SolutionScene
    kOption = 5002,                ///< OptionLayer, over the play screen
    kHome = 5003,                  ///< HomeScene
    kSideMenu = 5004,              ///< SideMenuLayer, over the home screen
    kBookmark = 5005,              ///< BookmarkLayer
    kSetting = 5006,               ///< SettingLayer
    kGameExit = 5007,              ///< GameExitPopUp
    kNewAchievementUnlock = 5008,  ///< NewAchievementUnlockLayer, over the result screen
    kGameOver = 5009,              ///< GameOverScene
    kLeaderboard = 5010,           ///< LeaderboardLayer
    kHowToPlay = 5011,             ///< HowToPlayLayer
    kStats = 5012,                 ///< StatsScene, over the home screen
    kAboutUs = 5013,               ///< AboutUsLayer
    kGooglePlus = 5014,            ///< GooglePlusPopUp, over the home screen
    kCustomizeTheme = 5015,        ///< CustomizeThemeLayer
    kReview = 5016,                ///< ReviewPopUp, over the result screen
};
