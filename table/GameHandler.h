#pragma once

/// The board owner, reached through getInstance(). For now it carries only the
/// player's stored preferences; the board, the move operations, the bookmark and
/// achievement lists and the toasts are added by the table work.
class GameHandler {
public:
    /// The one instance, made on first use and never freed.
    static GameHandler* getInstance();

    /// Sound on ("sound_val", default true).
    bool getSoundStatus();
    void setSoundStatus(bool on);
    /// The warnings setting ("warning_val", default true).
    bool getWarningStatus();
    void setWarningStatus(bool on);
    /// Show the game clock ("timer_val", default true).
    bool getGameTimerVal();
    void setGameTimerVal(bool on);
    /// Random deals, false for numbered ones ("is_random_deal", default true); leaves Common alone.
    bool getIsRandomDeal();
    void setIsRandomDeal(bool random);
    /// Follow the device's rotation ("is_auto_orient", default false); nothing writes it.
    bool getIsAutoOrientation();
    /// Table theme 1 to 3 ("current_theme", default 1).
    int getCurrentTheme();
    void setCurrentTheme(int theme);
    /// Card-face style 0 to 3 ("current_card_type", default 0).
    int getCurrentCardType();
    void setCurrentCardType(int style);
    /// Orientation code, 1 portrait or 2 landscape ("current_orientation"); nothing reads it.
    void setGameOrientation(int orientation);

private:
    GameHandler() = default;
};
