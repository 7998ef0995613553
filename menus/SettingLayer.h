#pragma once

#include <string>

#include "app/CustomLayerColor.h"
#include "engine/ControlSwitch.h"
#include "engine/ScrollView.h"

namespace engine {
class LayerColor;
class Sprite;
}  // namespace engine
class CustomMenuItemImage;

/// The settings screen (layer tag 5006) over the side menu or the play screen: deal
/// type, orientation, theme, sound and timer. The choices stay pending on the screen
/// until it is left (SettingLayerLeave.cpp), except the clock's visibility over the
/// play screen and what the theme chooser saves itself.
class SettingLayer : public CustomLayerColor, public engine::ScrollViewDelegate {
public:
    /// The opener passes its layer tag (5004 the side menu, 5000 the play screen); the float is not read.
    static SettingLayer* create(int openerTag, float unused);

    // --- rows (SettingLayer.cpp) ---------------------------------------------------
    void clickOnTimer(engine::Ref* sender, engine::ControlSwitch::EventType event);
    void clickOnSound(engine::Ref* sender, engine::ControlSwitch::EventType event);
    /// A tap anywhere on the timer row flips its switch.
    void clickOnTimerItem(engine::Ref* sender);
    /// A tap anywhere on the sound row flips its switch.
    void clickOnSoundItem(engine::Ref* sender);
    void selectLandscapeOrientaion(engine::Ref* sender);
    void selectPortraitOrientaion(engine::Ref* sender);
    void clickOnRandomDeal(engine::Ref* sender);
    void clickOnNumberedDeal(engine::Ref* sender);
    /// Opens the theme and card-face chooser over the screen.
    void clickOnCustomizeTheme(engine::Ref* sender);
    /// Recolours the title bar and the background for Common::CURRENT_THEME.
    void changeTextureOnThemeChange();
    /// The coach mark at the theme row, shown once per installation.
    void showEducateTheme();

    /// Keeps the screen paused under a coach mark shown during its set-up.
    void onEnter() override;
    bool onTouchDown(engine::Touch* touch, engine::Event* event) override;
    void onTouchDrag(engine::Touch* touch, engine::Event* event) override;
    void onTouchUp(engine::Touch* touch, engine::Event* event) override;
    void onKeyUp(engine::KeyCode keyCode, engine::Event* event) override;
    /// Action codes have no effect here.
    void callbackToCppWithActionAndResponse(int actionCode, std::string response) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;

    // --- leaving (SettingLayerLeave.cpp) --------------------------------------------
    /// Leaves: commits, reconciles the deal type, then closes at once, after a notice, or rotates.
    void clickOnBackBtn(engine::Ref* sender);
    /// Commits sound and timer and records whether anything changed.
    void setVariableBeforeRemovingSettingLayer();
    /// Drops the game in progress.
    void clearCurrGameData();
    /// The orientation switch's timer: runs the switch once.
    void changeOrientaion(float dt);
    /// Stores the new orientation, records the screen to rebuild and asks the host to rotate.
    void performOrientationChange();
    /// Opens the number entry over the screen (after "now" with numbered deals over the play screen).
    void openStartNewGamePopUp();
    /// A confirmation of the orientation switch (no flow opens it).
    void showPopUpForOrientationChange();
    void onPositiveButtonClicked(engine::Ref* sender) override;
    void onNegativeButtonClicked(engine::Ref* sender) override;
    void onCrossButtonClicked(engine::Ref* sender) override;

    // --- what the new-deal dialog and the chooser read and write ---------------------
    int getOpenerTag() const { return m_openerTag; }
    bool getIsRandomDealType() const { return m_isRandomDealType; }
    void setIsRandomDealType(bool random) { m_isRandomDealType = random; }
    bool getHasSettingChanged() const { return m_hasSettingChanged; }
    void setHasSettingChanged(bool changed) { m_hasSettingChanged = changed; }
    int getPendingOrientation() const { return m_pendingOrientation; }
    bool getPendingSound() const { return m_pendingSound; }
    bool getPendingTimer() const { return m_pendingTimer; }

    // --- read by tests ---------------------------------------------------------------
    engine::Sprite* getBackgroundSprite() const { return m_backgroundSprite; }
    engine::LayerColor* getTopBar() const { return m_topBar; }
    CustomMenuItemImage* getBackButton() const { return m_backButton; }
    engine::ControlSwitch* getTimerSwitch() const { return m_timerSwitch; }
    engine::ControlSwitch* getSoundSwitch() const { return m_soundSwitch; }
    CustomMenuItemImage* getTimerRowButton() const { return m_timerRowButton; }
    CustomMenuItemImage* getSoundRowButton() const { return m_soundRowButton; }
    CustomMenuItemImage* getLandscapeButton() const { return m_landscapeButton; }
    CustomMenuItemImage* getPortraitButton() const { return m_portraitButton; }
    CustomMenuItemImage* getRandomDealButton() const { return m_randomDealButton; }
    CustomMenuItemImage* getNumberedDealButton() const { return m_numberedDealButton; }
    engine::LayerColor* getThemeTouchArea() const { return m_themeTouchArea; }
    engine::LayerColor* getScrollContainer() const { return m_scrollContainer; }
    engine::ScrollView* getScrollView() const { return m_scrollView; }

    /// The background frame for the orientation, the opener and the theme.
    static std::string backgroundPicture(int orientation, int openerTag, int theme);

private:
    // Set up only with its arguments: the base's bare set-up stays out of reach.
    using CustomLayerColor::init;
    SettingLayer() = default;
    bool init(int openerTag);
    void initializeComponent();
    void addTopLayer();
    void createComponent();
    void addScrollBar();
    void addComponentToScrollBar();
    /// The opener's back key on, the play screen resumed when it stays in its orientation.
    void handBackToOpener();
    /// Hands back to the opener and removes the screen; it lives on to the end of the frame.
    void removeAndHandBack();
    void handleOnCancelOrientationChange();

    engine::Sprite* m_backgroundSprite = nullptr;
    engine::Sprite* m_settingPanel = nullptr;
    int m_openerTag = 0;
    engine::LayerColor* m_topBar = nullptr;
    engine::LayerColor* m_panelHolder = nullptr;
    engine::ScrollView* m_scrollView = nullptr;
    engine::LayerColor* m_scrollContainer = nullptr;
    CustomMenuItemImage* m_landscapeButton = nullptr;
    CustomMenuItemImage* m_portraitButton = nullptr;
    CustomMenuItemImage* m_backButton = nullptr;
    engine::LayerColor* m_themeTouchArea = nullptr;
    CustomMenuItemImage* m_numberedDealButton = nullptr;
    CustomMenuItemImage* m_randomDealButton = nullptr;
    bool m_pendingSound = true;
    bool m_isBuildingComponents = false;
    bool m_pendingTimer = true;
    int m_themeOnOpen = 1;
    int m_cardTypeOnOpen = 0;
    engine::ControlSwitch* m_timerSwitch = nullptr;
    engine::ControlSwitch* m_soundSwitch = nullptr;
    int m_pendingOrientation = 1;
    bool m_hasSettingChanged = false;
    bool m_isRandomDealType = true;
    CustomMenuItemImage* m_timerRowButton = nullptr;
    CustomMenuItemImage* m_soundRowButton = nullptr;
    bool m_leaving = false;
    /// The coach mark was shown before the screen entered the scene, whose entry resumes it.
    engine::Node* m_coachMark = nullptr;
};
