#pragma once

#include <string>

#include "app/CustomLayerColor.h"
#include "records/LeaderboardRules.h"
#include "records/RecordsShare.h"

namespace engine {
class Label;
class LayerColor;
class Node;
class Scale9Sprite;
namespace ui {
class ListView;
}
}  // namespace engine
class CustomMenuItemImage;
class ProfileImage;

/// The leaderboard (layer tag 5010): the game server's boards of best scores for the
/// player's friends, country and everyone, with the player's own row, a sign-in panel
/// on the friends tab, invite and share buttons, and over the result screen a strip
/// leading to the achievements screen. It slides in and out over the result screen.
class LeaderboardLayer : public CustomLayerColor {
public:
    /// The popup style lies over the result screen; slide-in makes it come down from above.
    static LeaderboardLayer* create(bool isPopUpStyle, bool slideIn);
    bool init(bool isPopUpStyle, bool slideIn);

    /// Marks the first opening and gives the fields their first values.
    void initializeComponents();
    /// The frame, the title bar, the tab bar and the popup style's bottom strip.
    void createComponents();
    /// The player's own header row, the invite button and the score message.
    void addUserStatInfoLayer();
    /// The list of rows.
    void createList();
    /// The friends tab's sign-in panel in place of the board.
    void showMessageToLoginFacebook();
    /// Removes the sign-in panel; the invite button shows exactly on the friends tab.
    void removeFbLogingMessageLayer();
    /// Rebuilds the rows and the header from one board.
    void showItemOnListView(const LeaderboardRules::Board& board);
    /// Asks for the friends board.
    void sendRequestToLoadFbFriendsLeaderBoard();

    void clickOnBack(engine::Ref* sender);
    void clickOnShare(engine::Ref* sender);
    void clickOnFriendsBtn(engine::Ref* sender);
    void clickOnCountryBtn(engine::Ref* sender);
    void clickOnGlobalBtn(engine::Ref* sender);
    /// The bottom strip's leaderboard button: nothing.
    void clickOnLeaderBoard(engine::Ref* sender);
    /// The bottom strip's achievements button: the achievements screen in this one's place.
    void clickOnAchievement(engine::Ref* sender);
    void inviteFriends(engine::Ref* sender);
    /// The sign-in panel's button: the social login when online.
    void clickOnFbBtn(engine::Ref* sender);
    /// Gives the opener its back key and tree back and removes the screen.
    void closePopUp();

    /// Opens the share dialog (the argument has no effect).
    void showPopUp(int kind);
    /// The message shared with the picture.
    std::string getSharingMsg() const;
    /// After the picture is written: the social-network share, or the share sheet for any other code.
    void onSaveFileCallBack(engine::RenderTexture* target, const std::string& filePath, int code);

    bool onTouchDown(engine::Touch* touch, engine::Event* event) override;
    void onKeyUp(engine::KeyCode keyCode, engine::Event* event) override;
    /// Board replies, social-login results, the account sync, the chosen country and the share answers.
    void callbackToCppWithActionAndResponse(int actionCode, std::string response) override;
    void onPositiveButtonClicked(engine::Ref* sender) override;
    void onNegativeButtonClicked(engine::Ref* sender) override;
    void onCrossButtonClicked(engine::Ref* sender) override;

    int getSelectedTab() const { return selectedTab; }
    int getOwnRank() const { return ownRank; }
    bool getCountryToBeUpdate() const { return countryToBeUpdate; }
    engine::ui::ListView* getListView() const { return listView; }
    engine::Node* getSignInPanel() const { return fbLoginMessageLayer; }
    engine::LayerColor* getUserStatInfoLayer() const { return userStatInfoLayer; }
    /// The band the header stands on at the board's foot.
    engine::LayerColor* getHeaderBand() const { return headerBand; }
    engine::Label* getRankLabel() const { return rankLabel; }
    engine::Label* getScoreLabel() const { return scoreLabel; }
    engine::Label* getLastUpdatedLabel() const { return lastUpdatedLabel; }
    engine::Label* getMakeScoreMsgLabel() const { return makeScoreMsgLabel; }
    ProfileImage* getUserImage() const { return userImage; }
    CustomMenuItemImage* getInviteButton() const { return inviteFriendsBtn; }
    CustomMenuItemImage* getShareButton() const { return shareBtn; }
    CustomMenuItemImage* getAchievementButton() const { return achievementBtn; }
    CustomMenuItemImage* getTabButton(int tab) const;
    engine::Scale9Sprite* getFrame() const { return frameBg; }

private:
    void requestBoard(LeaderboardRules::Request request);
    void showTabLook();
    void pressTab(int tab);
    void addBoardRow(const LeaderboardRules::Entry& entry, int index, engine::Node* template_,
                     engine::Node* const* lines);
    void applyHeader(LeaderboardRules::Header header);
    /// Keeps a board line's rank whole in the room left of its picture, clear of both sides.
    static void fitRank(engine::Label* rank, float scale, float roomLeft, float pictureLeft);
    /// The width a board line's name (or country) may take: up to a little short of the score.
    static float nameRoom(const engine::Label* name, const engine::Label* score);
    void fitHeader();
    /// Shows the header's band only while it shows something (the player's own row or the score
    /// message); else the board reaches down over its place.
    void showHeaderBand();
    engine::Rect shareRectangle() const;
    void savePicture(int code);

    engine::LayerColor* titleBar = nullptr;
    engine::Scale9Sprite* frameBg = nullptr;
    engine::ui::ListView* listView = nullptr;
    int selectedTab = 0;
    int ownRank = 0;
    bool countryToBeUpdate = false;
    bool isPopUpStyle = false;
    engine::Node* fbLoginMessageLayer = nullptr;
    engine::LayerColor* userStatInfoLayer = nullptr;
    engine::Label* rankLabel = nullptr;
    engine::Label* scoreLabel = nullptr;
    engine::Label* lastUpdatedLabel = nullptr;
    engine::Label* makeScoreMsgLabel = nullptr;
    ProfileImage* userImage = nullptr;
    engine::Label* userNameLabel = nullptr;
    engine::Label* userCountryLabel = nullptr;
    engine::LayerColor* headerBand = nullptr;
    // The header's texts whole and at their designed scales, for each fit afresh.
    std::string headerName;
    std::string headerCountry;
    float headerScale = 1;
    float headerCountryScale = 1;
    float headerRoomLeft = 0;
    float headerPictureLeft = 0;
    float listTop = 0;
    float listHeight = 0;  ///< the board's height over the header band
    float layoutGap = 0;
    engine::LayerColor* tabBar = nullptr;
    CustomMenuItemImage* leaderboardBtn = nullptr;
    CustomMenuItemImage* achievementBtn = nullptr;
    CustomMenuItemImage* inviteFriendsBtn = nullptr;
    CustomMenuItemImage* friendsBtn = nullptr;
    CustomMenuItemImage* countryBtn = nullptr;
    CustomMenuItemImage* globalBtn = nullptr;
    CustomMenuItemImage* shareBtn = nullptr;
    LeaderboardRules::RequestLog m_requests;
    PermissionRound m_permission;
    bool m_closing = false;
};
