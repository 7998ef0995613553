#pragma once

#include <string>
#include <vector>

#include "app/CustomLayerColor.h"
#include "engine/ScrollView.h"

class CustomMenuItemImage;
class ProfileImage;
namespace engine {
class Label;
class Menu;
}  // namespace engine

/// The side menu over the home screen (layer tag 5004): a light veil with a dark panel
/// sliding in from the left (portrait) or the right (landscape), the user row with the
/// social sign-in, and the scrolling list of rows with its suggestion box.
class SideMenuLayer : public CustomLayerColor, public engine::ScrollViewDelegate {
public:
    /// A new side menu, or none when its set-up fails.
    static SideMenuLayer* create();
    bool init() override;

    /// Closes the menu: the home screen's back key back, the panel slid out, then removed.
    void clickOnBackBtn(engine::Ref* sender);
    /// The close button's "open" look, once the panel has slid in.
    void changeCloseButtonImg();
    /// The sign-in button: the social-network login, or "no_internet" offline.
    void logInToFb(engine::Ref* sender);
    /// The signed-in look: the id's picture, the button hidden, the name in the row's middle.
    void hideFbLogInButtonAndShowFbImg(const std::string& userId, const std::string& name);

    /// Sets the look of one row (tags 1 to 14): normal, or selected in the theme's colours.
    void showSelectedIcon(int tag, engine::Node* icon, engine::Node* label, bool normal);
    /// Gives every row its normal look.
    void resetTexture();
    /// The theme chooser's call after a theme change: the rows take their normal look again.
    void changeIconOnThemeChange();
    /// Runs a row's action (all rows back to normal first).
    void openFunction(int row);
    /// Scrolls the list back to its top.
    void resetContentOffset();

    /// Opens a screen over the menu: the menu's back key off, then the screen added.
    void openOverMenu(CustomLayerColor* screen);
    /// The name the user row shows.
    std::string getShownName() const;

    /// The suggestion box: a choice, its action on a tap, and a fresh choice after it.
    int getEmphasisBoxContent();
    void handleEmphasisBtnClick(engine::Ref* sender);
    void reDrawEmphasisComponents();

    // The rows' actions.
    void clickOnFAQ(engine::Ref* sender);
    void clickOnMoreGame(engine::Ref* sender);
    void clickOnAboutUs(engine::Ref* sender);
    void clickOnWriteToUs(engine::Ref* sender);
    void clickOnReview(engine::Ref* sender);
    void clickOnShare(engine::Ref* sender);
    void clickOnAchievement(engine::Ref* sender);
    void clickOnLeaderboard(engine::Ref* sender);
    void clickOnHowToPlay(engine::Ref* sender);
    void clickOnBookMark(engine::Ref* sender);
    void clickOnSetting(engine::Ref* sender);
    void clickOnAdsPrefrences(engine::Ref* sender);

    /// Opens the share dialog (kind 1: the game's link).
    void showPopUp(int kind);
    /// The text shared with the game's link.
    std::string getSharingMsg() const;
    /// The share dialog's answers: the social network, the share sheet, and closing.
    void onPositiveButtonClicked(engine::Ref* sender) override;
    void onNegativeButtonClicked(engine::Ref* sender) override;
    void onCrossButtonClicked(engine::Ref* sender) override;

    /// 6014 stores the sign-in; then an open settings screen (5006) or else leaderboard
    /// (5010) takes the code; only without either does the menu act on 6003, 6010 and 6016.
    void callbackToCppWithActionAndResponse(int actionCode, std::string response) override;

    bool onTouchDown(engine::Touch* touch, engine::Event* event) override;
    void onTouchDrag(engine::Touch* touch, engine::Event* event) override;
    void onTouchUp(engine::Touch* touch, engine::Event* event) override;
    /// The back key closes the menu.
    void onKeyUp(engine::KeyCode keyCode, engine::Event* event) override;

    virtual engine::Label* getUserName() const { return userName; }
    virtual void setUserName(engine::Label* label) { userName = label; }
    virtual ProfileImage* getProfileImage() const { return profileImage; }
    virtual void setProfileImage(ProfileImage* image) { profileImage = image; }

    engine::Node* getPanel() const { return menuPanel; }
    engine::Node* getUserInfoView() const { return userInfoView; }
    CustomMenuItemImage* getLogInButton() const { return fbLogInButton; }
    CustomMenuItemImage* getCloseButton() const { return closeButton; }
    engine::ScrollView* getScrollBar() const { return scrollBar; }
    engine::Node* getContainer() const { return scrollBarContainer; }
    engine::Menu* getEmphasisMenu() const { return emphasisMenu; }
    const std::vector<engine::LayerColor*>& getRows() const { return menuItemLayers; }
    /// The row layer with the tag, or none.
    engine::LayerColor* getRow(int tag) const;
    bool isTapPending() const { return isIconTouched; }
    /// The panel's place off screen, where it starts and where it slides back to.
    engine::Vec2 closedPanelPosition() const;
    /// The panel's place on screen.
    engine::Vec2 openPanelPosition() const;

    ~SideMenuLayer() override;

private:
    void initializeComponents();
    void createComponents();
    void addScrollBar();
    void addComponentToScrollBar();
    void addUserInfoView();
    CustomMenuItemImage* makeEmphasisButton(int tag);
    void closeDialog(engine::Ref* dialog);

    bool isIconTouched = false;
    CustomMenuItemImage* fbLogInButton = nullptr;
    float emphasisBoxScale = 0.5f;
    engine::LayerColor* menuPanel = nullptr;
    engine::LayerColor* userInfoView = nullptr;
    engine::Label* userName = nullptr;
    ProfileImage* profileImage = nullptr;
    CustomMenuItemImage* closeButton = nullptr;
    engine::ScrollView* scrollBar = nullptr;
    engine::LayerColor* scrollBarContainer = nullptr;
    engine::Menu* emphasisMenu = nullptr;
    std::vector<engine::LayerColor*> menuItemLayers;
    engine::Vec2 touchBeganPoint;
};
