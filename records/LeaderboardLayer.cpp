/*
 * Builds the leaderboard over its opener, full screen or as a pop-up frame that can slide in, and
 * handles its tabs, its sign-in message and its closing. The parts are stacked from the top down:
 * listTop starts at the frame's height and each part lowers it, so the building methods depend on
 * their order. A tab press goes through pressTab, which lets LeaderboardRules decide, updates the
 * look and asks for the board through requestBoard; m_requests notes which tabs wait for a reply.
 * m_closing keeps repeated back presses from closing the screen twice.
 */
#include "records/LeaderboardLayer.h"

#include <algorithm>
#include <cmath>

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "app/host/NativeCalls.h"
#include "endgame/GameOverScene.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/ListView.h"
#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "records/NewAchievementUnlockLayer.h"
#include "records/ProfileImage.h"
#include "records/ProfilePicture.h"
#include "records/RecordsLook.h"
#include "server/ServerInteraction.h"

namespace {

// Shared by the title bar, the tab bar and the player's strip. createList gives the list the same
// 48, 48, 48, so a change here needs one there.
const engine::Color4B kBoardGrey(48, 48, 48, 255);
const engine::Color3B kHeaderText(239, 231, 51);
const engine::Color3B kChosenTab(255, 255, 255);
// Light enough on the grey tab (5:1); the chosen tab is told by its green.
const engine::Color3B kOtherTab(240, 240, 240);

bool isLandscape() { return Common::CURRENT_ORIENTATION == 2; }

engine::LayerColor* colourLayer(const engine::Color4B& colour, float width, float height, const engine::Vec2& anchor,
                                const engine::Vec2& position) {
    engine::LayerColor* layer = engine::LayerColor::create(colour, width, height);
    layer->setAnchorPoint(anchor);
    layer->setPosition(position);
    return layer;
}

engine::Label* leftLabel(const std::string& text, bool bold, float size, const engine::Vec2& position,
                         const engine::Color3B& colour, const engine::Vec2& anchor) {
    engine::Label* label = RecordsLook::label(text, bold, size, position, colour);
    label->setAnchorPoint(anchor);
    return label;
}

}  // namespace

// A failed init deletes the layer directly, because it is not in the autorelease pool yet. After
// success the pool holds it, so the caller has to add it to a parent or retain it to keep it.
LeaderboardLayer* LeaderboardLayer::create(bool popUpStyle, bool slideIn) {
    LeaderboardLayer* layer = new (std::nothrow) LeaderboardLayer();
    if (layer == nullptr)
        return nullptr;
    layer->setTag(LayerTag::kLeaderboard);
    if (!layer->init(popUpStyle, slideIn)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// The order of the calls matters. createComponents makes the frame and bars, addUserStatInfoLayer
// places its strip by the achievements button made there, and createList takes the height the
// others leave. The sign-in message touches the list, the strip and the labels, so it can come
// only after all of them.
bool LeaderboardLayer::init(bool popUpStyle, bool slideIn) {
    if (!initWithColor(engine::Color4B(0, 0, 0, 100)))
        return false;
    NativeCalls::sendGoogleAnalyticsScreenName("LEADERBOARD SCREEN");
    isPopUpStyle = popUpStyle;
    initializeComponents();
    createComponents();
    addUserStatInfoLayer();
    createList();
    if (popUpStyle && slideIn) {
        // The final place is read before the frame is moved away. The frame is anchored at its top
        // edge, so a position one frame height above the visible height puts its bottom edge
        // exactly at that height, out of sight, before it comes down in half a second.
        const engine::Vec2 place = frameBg->getPosition();
        const float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
        frameBg->setPosition(place.x, visibleHeight + frameBg->getContentSize().height);
        frameBg->runAction(engine::MoveTo::create(0.5f, place));
    }
    // The friends tab is the one open at the start, and its board needs a Facebook sign-in;
    // without one the sign-in message takes the board's place.
    if (NativeCalls::isAlreadyLoginToFaceBook()) {
        sendRequestToLoadFbFriendsLeaderBoard();
        inviteFriendsBtn->setVisible(true);
    } else {
        showMessageToLoginFacebook();
    }
    return true;
}

void LeaderboardLayer::initializeComponents() {
    GameManager* manager = GameManager::getInstance();
    // The stored flag is written only on the first opening that GameManager knows of, so later
    // openings skip the write.
    if (!manager->getHasOpenLeaderboard()) {
        manager->setHasOpenLeaderboard(true);
        UserDataHandler::getInstance()->setIsOpenedLDBScreen(true);
    }
    selectedTab = 0;
    ownRank = 0;
    countryToBeUpdate = false;
    fbLoginMessageLayer = nullptr;
    listTop = 0;
    // Both must be null here: createComponents does not make them for the full screen style, and
    // addUserStatInfoLayer tests achievementBtn to choose where the strip goes.
    leaderboardBtn = nullptr;
    achievementBtn = nullptr;
}

// Can be null for a known tab as well, because createComponents stores whatever
// RecordsLook::button returns. Callers have to test the result.
CustomMenuItemImage* LeaderboardLayer::getTabButton(int tab) const {
    switch (tab) {
    case LeaderboardRules::kFriendsTab:
        return friendsBtn;
    case LeaderboardRules::kGlobalTab:
        return globalBtn;
    case LeaderboardRules::kCountryTab:
        return countryBtn;
    default:
        return nullptr;
    }
}

void LeaderboardLayer::createComponents() {
    auto* director = engine::Director::getInstance();
    const engine::Size window = director->getWinSize();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const bool landscape = isLandscape();
    // With a visible height of 1000 and an origin of 0, the frame's top goes to 1010. Full screen,
    // its height of 1050 puts the bottom at -40, so both edges lie outside the screen. An upright
    // pop-up is 850 high and ends at 160, leaving a strip of the opener in view.
    const float frameHeight = isPopUpStyle ? visible.height * (landscape ? 0.8f : 0.85f) : visible.height * 1.05f;
    frameBg = RecordsLook::nineSlice("achievement_bg.png", engine::Size(visible.width * 1.09f, frameHeight));
    // Without its picture an empty frame of the same size stands in, because the later parts are
    // added to frameBg and measured by it.
    if (frameBg == nullptr) {
        frameBg = engine::Scale9Sprite::create();
        frameBg->setContentSize(engine::Size(visible.width * 1.09f, frameHeight));
    }
    frameBg->setAnchorPoint(engine::Vec2(0.5f, 1));
    frameBg->setPosition(window.width / 2, origin.y + 1.01f * visible.height);
    addChild(frameBg, 2);
    NativeCalls::sendGoogleAnalyticsEvent(-1, "VISIT LEADERBOARD", isPopUpStyle ? "GAME OVER SCREEN" : "HOME SCREEN",
                                          "");

    const float W = frameBg->getContentSize().width;
    const float H = frameBg->getContentSize().height;
    // From here on the positions are in the frame's own coordinates, where H is the top edge.
    // listTop is the height at which the next part begins.
    listTop = H;
    layoutGap = 0.009f * H;

    const float barHeight = visible.height * (landscape ? 0.15f : 0.075f);
    titleBar = colourLayer(kBoardGrey, 0.91f * W, barHeight, engine::Vec2(0.5f, 0.5f),
                           engine::Vec2(0.5f * W, listTop - barHeight / 2 - layoutGap));
    frameBg->addChild(titleBar, 2);
    CustomMenuItemImage* back = RecordsLook::button("back_button_normal.png", "back_button_normal.png",
                                                    [this](engine::Ref* sender) { clickOnBack(sender); });
    if (back != nullptr)
        back->setPosition(visible.width * 0.05f, barHeight / 2);
    const bool spanish = LanguageManager::getInstance()->languageName == "spanish";
    const float titleSize = landscape ? visible.height * 0.06f : visible.height * (spanish ? 0.021f : 0.03f);
    titleBar->addChild(leftLabel(RecordsLook::text("leaderboard"), true, titleSize,
                                 engine::Vec2(0.1f * titleBar->getContentSize().width, barHeight / 2),
                                 engine::Color3B(255, 255, 255), engine::Vec2(0, 0.5f)));
    shareBtn = RecordsLook::button("share.png", "share.png", [this](engine::Ref* sender) { clickOnShare(sender); });
    // The bar is centred on the window and may reach past the visible area: the share button
    // stands whole inside both, a little in from their right edge.
    const float barWidth = titleBar->getContentSize().width;
    // barLeft is the bar's left edge on the screen, and subtracting it turns the screen's right
    // edge into bar coordinates. With window and visible width 1000, origin 0 and a frame 1090
    // wide, the bar is 991.9 wide and starts at 4.05. The screen then ends at 995.95, so the bar's
    // own edge, 991.9, is the limit.
    const float barLeft = window.width / 2 - barWidth / 2;
    const float shownRight = std::min(barWidth, origin.x + visible.width - barLeft);
    // This value stands when there is no share button, so that the update label below still has a
    // place to end.
    float shareX = shownRight - 0.05f * visible.width;
    float shareWidth = 0;
    if (shareBtn != nullptr) {
        shareBtn->setScale(0.8f);
        // The bounding box takes the scale in, so it has to be read after setScale. The button's
        // right edge then lies 2 percent of the visible width inside the limit.
        shareWidth = shareBtn->getBoundingBox().size.width;
        shareX = shownRight - 0.02f * visible.width - shareWidth / 2;
        shareBtn->setPosition(shareX, barHeight / 2);
    }
    // Anchored at its right end, so its text grows to the left. In English it ends half a button
    // width before the share button; in other languages the gap is a tenth of a width, which
    // leaves the text more room.
    lastUpdatedLabel =
        leftLabel("", true, landscape ? 20 : 15,
                  engine::Vec2(shareX - shareWidth * (RecordsLook::isEnglish() ? 1.0f : 0.6f), barHeight / 2),
                  engine::Color3B(255, 255, 255), engine::Vec2(1, 0.5f));
    lastUpdatedLabel->setAlignment(engine::TextHAlignment::RIGHT);
    titleBar->addChild(lastUpdatedLabel, 1);
    titleBar->addChild(RecordsLook::menuOf({back, shareBtn}), 1);
    // For an upright pop-up with a visible height of 1000, H is 850, the gap 7.65 and the bar 75,
    // so listTop falls to 767.35. The tab bar of 80 then takes it to 687.35.
    listTop -= barHeight + layoutGap;

    tabBar = colourLayer(kBoardGrey, 0.91f * W, visible.height * 0.08f, engine::Vec2(0.5f, 1),
                         engine::Vec2(0.5f * W, listTop));
    frameBg->addChild(tabBar, 2);
    const engine::Size bar = tabBar->getContentSize();
    // Each row names the member that receives the button, the button's centre as a share of the
    // bar's width, and its look and handler. Friends starts green because it is the tab chosen at
    // the start; showTabLook repeats these pictures and colours later.
    const struct {
        CustomMenuItemImage** field;
        float x;
        const char* picture;
        const char* key;
        engine::Color3B colour;
        void (LeaderboardLayer::*action)(engine::Ref*);
    } tabs[] = {
        {&friendsBtn, 0.18f, "green_button_ldb.png", "friends", kChosenTab, &LeaderboardLayer::clickOnFriendsBtn},
        {&countryBtn, 0.5f, "grey_button_ldb.png", "country", kOtherTab, &LeaderboardLayer::clickOnCountryBtn},
        {&globalBtn, 0.82f, "grey_button_ldb.png", "global", kOtherTab, &LeaderboardLayer::clickOnGlobalBtn},
    };
    float labelSize = 0;
    for (const auto& tab : tabs) {
        // Copied out of the row because the table ends with this method, while the lambda runs on
        // later presses.
        auto action = tab.action;
        CustomMenuItemImage* button = RecordsLook::button(
            tab.picture, tab.picture, [this, action](engine::Ref* sender) { (this->*action)(sender); });
        *tab.field = button;
        if (button == nullptr)
            continue;
        button->setScale(0.85f);
        button->setPosition(bar.width * tab.x, bar.height / 2);
        // The first button that exists sets the size for the others too, so the labels match even
        // if the pictures differ in height.
        if (labelSize == 0)
            labelSize = 0.4f * button->getContentSize().height;
        button->addLabel(RecordsLook::text(tab.key), LanguageManager::getInstance()->regularFontFile, labelSize,
                         tab.colour);
    }
    tabBar->addChild(RecordsLook::menuOf({friendsBtn, countryBtn, globalBtn}));
    listTop -= bar.height;

    // The full screen style ends here, without the gold line and the two buttons under it.
    if (!isPopUpStyle)
        return;
    engine::LayerColor* line = colourLayer(engine::Color4B(198, 161, 5, 255), W, 0.005f * H, engine::Vec2(0.5f, 0.5f),
                                           engine::Vec2(0.5f * W, 0.04f * H));
    frameBg->addChild(line);
    // The buttons hang from the line by their top edges. With H at 850 the line's centre is at 34
    // and its height is 4.25, so they start at 31.875.
    const float lineBottom = line->getPositionY() - line->getContentSize().height / 2;
    leaderboardBtn = RecordsLook::button("leaderboard_active.png", "leaderboard_active.png",
                                         [this](engine::Ref* sender) { clickOnLeaderBoard(sender); });
    if (leaderboardBtn != nullptr) {
        leaderboardBtn->setAnchorPoint(engine::Vec2(0.5f, 1));
        leaderboardBtn->setPosition((landscape ? 0.7f : 0.64f) * W, lineBottom);
    }
    achievementBtn = RecordsLook::button("play_again_achivement.png", "play_again_achivement.png",
                                         [this](engine::Ref* sender) { clickOnAchievement(sender); });
    if (achievementBtn != nullptr) {
        achievementBtn->setAnchorPoint(engine::Vec2(0.5f, 1));
        achievementBtn->setPosition(0.85f * W, lineBottom);
    }
    frameBg->addChild(RecordsLook::menuOf({leaderboardBtn, achievementBtn}), 1);
}

// Builds the strip with the player's own rank, picture, name, country and score. It stays hidden
// here, as the rank and the score have no text yet. Its height follows the picture, and createList
// needs that height afterwards.
void LeaderboardLayer::addUserStatInfoLayer() {
    auto* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const bool landscape = isLandscape();
    const float W = frameBg->getContentSize().width;
    const float H = frameBg->getContentSize().height;

    UserDataHandler* stored = UserDataHandler::getInstance();
    const ProfilePicture::Source source = ProfilePicture::forAccount(stored->getUserType(), stored->getAvtar());
    userImage = ProfileImage::createOrPlaceholder(source.localPicture, source.address, true);
    const float pictureScale = landscape ? 0.5f : 0.65f;
    // Stands in for the size of a missing picture, so the strip still gets a height: 100 + 16 =
    // 116. A picture of 100 by 100 shown upright is scaled to 65, which gives 81.
    engine::Size picture(100, 100);
    if (userImage != nullptr) {
        userImage->setScale(pictureScale);
        picture = engine::Size(userImage->getContentSize().width * pictureScale,
                               userImage->getContentSize().height * pictureScale);
    }
    const float w = 0.93f * W;
    const float h = picture.height + 16;
    // In a pop-up the strip stands on the top edge of the achievements button. Otherwise it stands
    // on the bottom of the screen: the frame's top is 1.01 visible heights up, so with H at 1050
    // and a visible height of 1000 the screen's bottom is at 40 in the frame.
    const engine::Vec2 place = (isPopUpStyle && achievementBtn != nullptr)
                                   ? engine::Vec2(0.5f * W, achievementBtn->getPositionY())
                                   : engine::Vec2(0.5f * W, H - 1.01f * visible.height);
    // The band behind the header, shown while the header has something to show.
    headerBand = colourLayer(kBoardGrey, w, h, engine::Vec2(0.5f, 0), place);
    headerBand->setVisible(false);
    frameBg->addChild(headerBand, 10);
    userStatInfoLayer = colourLayer(kBoardGrey, w, h, engine::Vec2(0.5f, 0), place);
    userStatInfoLayer->setVisible(false);
    frameBg->addChild(userStatInfoLayer, 10);

    rankLabel = RecordsLook::label("", true, 0.06f * w, engine::Vec2(0.08f * w, 0.5f * h), kHeaderText);
    userStatInfoLayer->addChild(rankLabel);
    if (userImage != nullptr) {
        userImage->setPosition(0.25f * w, 0.5f * h);
        userStatInfoLayer->addChild(userImage);
    }
    // The picture is centred at a quarter of the strip and reaches half its width to the right, so
    // a picture 100 wide leaves 30 between its edge and the text.
    const float nameX = 0.25f * w + 0.8f * picture.width;
    userNameLabel = leftLabel(stored->getUserName(), false, 0.04f * w, engine::Vec2(nameX, 0.65f * h), kHeaderText,
                              engine::Vec2(0, 0.5f));
    userStatInfoLayer->addChild(userNameLabel);
    const std::string country = NativeCalls::getUserCountryName();
    // An unknown country shows as a dash, and headerCountry below takes the dash over from the
    // label.
    engine::Label* countryLine = leftLabel(country.empty() ? "-" : country, false, 0.04f * w,
                                           engine::Vec2(nameX, 0.35f * h), kHeaderText, engine::Vec2(0, 0.5f));
    userStatInfoLayer->addChild(countryLine);
    userCountryLabel = countryLine;
    // The strip reaches a little past the screen's sides.
    headerRoomLeft = std::max(0.0f, (w - visible.width) / 2);
    headerPictureLeft = 0.25f * w - picture.width / 2;
    scoreLabel = leftLabel("", true, 0.05f * w, engine::Vec2(0.95f * w, 0.5f * h), kHeaderText, engine::Vec2(1, 0.5f));
    userStatInfoLayer->addChild(scoreLabel);
    headerName = stored->getUserName();
    headerCountry = countryLine->getString();
    headerScale = landscape ? 0.5f : 1.0f;
    headerCountryScale = landscape ? 0.4f : 1.0f;
    scoreLabel->setScale(headerScale);
    fitHeader();

    inviteFriendsBtn = RecordsLook::button("invite_friends.png", "invite_friends.png",
                                           [this](engine::Ref* sender) { inviteFriends(sender); });
    if (inviteFriendsBtn != nullptr) {
        // The picture holds the friends glyph on its left; the word, in the player's
        // language, goes on the right part.
        const engine::Size button = inviteFriendsBtn->getContentSize();
        inviteFriendsBtn->addLabel(RecordsLook::text("invite"), LanguageManager::getInstance()->boldFontFile,
                                   0.4f * button.height, engine::Color3B(255, 255, 255));
        inviteFriendsBtn->setLabelPos(engine::Vec2(0.61f * button.width, 0.52f * button.height));
        CustomMenuItemImage::fitLabelToWidth(inviteFriendsBtn->getLabel(), 0.62f * button.width);
        inviteFriendsBtn->setAnchorPoint(engine::Vec2(0.5f, 0));
        inviteFriendsBtn->setScale(0.5f);
        inviteFriendsBtn->setVisible(false);
        // The button hangs on the frame, not on the strip, so (W - w) / 2 turns a place in the
        // strip into one in the frame. At its scale of 0.5 it overlaps the strip's top edge by 5
        // percent of its shown height.
        inviteFriendsBtn->setPosition(0.8f * w + (W - w) / 2,
                                      place.y + h - 0.05f * inviteFriendsBtn->getContentSize().height * 0.5f);
        frameBg->addChild(RecordsLook::menuOf({inviteFriendsBtn}), 1);
    }

    const float messageSize = landscape ? 0.03f * w : (RecordsLook::isEnglish() ? 0.05f : 0.04f) * w;
    makeScoreMsgLabel = RecordsLook::label(RecordsLook::text("make_score_msg"), false, messageSize,
                                           engine::Vec2(place.x, place.y + h / 2), engine::Color3B(255, 255, 255));
    // Languages other than English get a box as high as the strip and nearly as wide, so that a
    // longer text can wrap and stay centred in it.
    if (!RecordsLook::isEnglish()) {
        makeScoreMsgLabel->setDimensions(0.95f * w, h);
        makeScoreMsgLabel->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    }
    makeScoreMsgLabel->setVisible(false);
    frameBg->addChild(makeScoreMsgLabel, 10);
}

void LeaderboardLayer::createList() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float W = frameBg->getContentSize().width;
    const float H = frameBg->getContentSize().height;
    const bool landscape = isLandscape();
    listView = engine::ui::ListView::create();
    listView->setBounceEnabled(!landscape);
    // The 4 percent left out is the room under the gold line. For the upright pop-up with H at 850
    // and a strip of 81, the height is 816 - 75 - 80 - 7.65 - 81 = 572.35. The list then ends at
    // 115, just above the strip's top at 112.875.
    const float height = 0.96f * H - titleBar->getContentSize().height - tabBar->getContentSize().height - layoutGap -
                         userStatInfoLayer->getContentSize().height;
    listView->setContentSize(engine::Size(0.91f * W, height));
    listView->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    listView->setBackGroundColor(engine::Color3B(48, 48, 48));
    listView->setAnchorPoint(engine::Vec2(0.5f, 1));
    listView->setPosition(0.5f * W, listTop);
    listView->setScrollBarPositionFromCorner(engine::Vec2(7, 7));
    listView->setScrollBarColor(engine::Color3B(200, 200, 200));
    listView->setScrollBarWidth(7);
    listView->addEventListener([](engine::Ref*, engine::ui::ListView::EventType) {});
    listView->addScrollViewEventListener([](engine::Ref*, engine::ui::ListView::ScrollEventType) {});
    frameBg->addChild(listView);
    // From now on listTop is the list's lower edge.
    listTop -= height;
    listHeight = height;
    engine::ui::Layout* model = engine::ui::Layout::create();
    model->setTouchEnabled(true);
    model->setContentSize(engine::Size(listView->getContentSize().width, visible.height * (landscape ? 0.18f : 0.1f)));
    model->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    model->setBackGroundColor(engine::Color3B(255, 255, 255));
    listView->setItemModel(model);
    selectedTab = LeaderboardRules::kFriendsTab;
    listView->setGravity(engine::ui::ListView::Gravity::CENTER_VERTICAL);
    showHeaderBand();
}

// Clears what a board may have left, its rows, update time, player strip and score prompt, so that
// nothing of another tab shows around the message. It can run again while a message is up: the
// older message layer is removed before the pointer takes the new one.
void LeaderboardLayer::showMessageToLoginFacebook() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const bool landscape = isLandscape();
    if (inviteFriendsBtn != nullptr)
        inviteFriendsBtn->setVisible(false);
    frameBg->removeChildByTag(105);
    listView->removeAllItems();
    lastUpdatedLabel->setString("");
    userStatInfoLayer->setVisible(false);
    makeScoreMsgLabel->setVisible(false);
    showHeaderBand();
    if (fbLoginMessageLayer != nullptr)
        fbLoginMessageLayer->removeFromParent();
    const float W = frameBg->getContentSize().width;
    const float H = frameBg->getContentSize().height;
    // The colour's alpha is 0, so this layer paints nothing and serves to place and remove the
    // message and its button together.
    fbLoginMessageLayer = colourLayer(engine::Color4B(48, 48, 48, 0), visible.width, visible.height,
                                      engine::Vec2(0.5f, 0.5f), engine::Vec2(0.5f * W, 0.5f * H));
    frameBg->addChild(fbLoginMessageLayer, 3);
    engine::Label* message =
        RecordsLook::label(RecordsLook::text("leaderboard_fb_message_new"), false,
                           std::floor(visible.height * (landscape ? 0.04f : 0.033f)),
                           engine::Vec2(0.5f * visible.width, 0.55f * visible.height), engine::Color3B(255, 255, 255));
    message->setOpacity(200);
    message->setDimensions(0.9f * visible.width, 0);
    message->setAlignment(engine::TextHAlignment::CENTER);
    fbLoginMessageLayer->addChild(message);
    CustomMenuItemImage* signIn = RecordsLook::button("facebook_button.png", "facebook_button.png",
                                                      [this](engine::Ref* sender) { clickOnFbBtn(sender); });
    if (signIn == nullptr)
        return;
    signIn->setPosition(0.5f * visible.width, 0.35f * visible.height);
    signIn->setScale(0.8f);
    const engine::Size button = signIn->getContentSize();
    signIn->addLabel(RecordsLook::text("fb_sign_in"), LanguageManager::getInstance()->regularFontFile,
                     0.3f * button.height, engine::Color3B(255, 255, 255));
    signIn->setLabelPos(engine::Vec2(0.6f * button.width, 0.5f * button.height));
    fbLoginMessageLayer->addChild(RecordsLook::menuOf({signIn}));
    GameManager::getInstance()->applyRepeatForeverActionOnBtn(0, 2, signIn);
}

// Reads selectedTab to decide about the invite button, so pressTab has to set the new tab before
// calling this. Clearing the pointer makes a second call harmless and keeps
// showMessageToLoginFacebook from using a layer already removed.
void LeaderboardLayer::removeFbLogingMessageLayer() {
    if (inviteFriendsBtn != nullptr)
        inviteFriendsBtn->setVisible(selectedTab == LeaderboardRules::kFriendsTab);
    if (fbLoginMessageLayer != nullptr) {
        fbLoginMessageLayer->removeFromParent();
        fbLoginMessageLayer = nullptr;
    }
}

void LeaderboardLayer::requestBoard(LeaderboardRules::Request request) {
    if (request == LeaderboardRules::Request::None)
        return;
    // The server client drops a request silently offline or before registration; only
    // a request that goes out waits for a reply.
    const bool goesOut = NativeCalls::isInternetConnectionOn() && UserDataHandler::getInstance()->getUserId() >= 0;
    // The request is noted in m_requests before the server is called, so a reply arriving during
    // the call would already find its tab waiting.
    ServerInteraction* server = ServerInteraction::getInstance();
    switch (request) {
    case LeaderboardRules::Request::Friends:
        if (goesOut)
            m_requests.sent(LeaderboardRules::kFriendsTab);
        server->getFriendsLeaderboard("highestScore");
        break;
    case LeaderboardRules::Request::Global:
        if (goesOut)
            m_requests.sent(LeaderboardRules::kGlobalTab);
        server->getGlobalLeaderboard(false, "highestScore", false);
        break;
    case LeaderboardRules::Request::Country:
        if (goesOut)
            m_requests.sent(LeaderboardRules::kCountryTab);
        // The flag goes with a single request: it is cleared right after being passed on, so the
        // next country request does not repeat it.
        server->getGlobalLeaderboard(true, "highestScore", countryToBeUpdate);
        countryToBeUpdate = false;
        break;
    case LeaderboardRules::Request::None:
        break;
    }
}

// Goes past pressTab, which ignores a press on the tab already chosen. At the start friends is
// that tab, so init has to ask for its board this way.
void LeaderboardLayer::sendRequestToLoadFbFriendsLeaderBoard() { requestBoard(LeaderboardRules::Request::Friends); }

// Sets all three buttons from selectedTab instead of swapping two, so it need not know the former
// tab, but it has to run after selectedTab changes.
void LeaderboardLayer::showTabLook() {
    for (int tab : {LeaderboardRules::kFriendsTab, LeaderboardRules::kCountryTab, LeaderboardRules::kGlobalTab}) {
        CustomMenuItemImage* button = getTabButton(tab);
        if (button == nullptr)
            continue;
        const bool chosen = tab == selectedTab;
        const char* picture = chosen ? "green_button_ldb.png" : "grey_button_ldb.png";
        // The normal and the pressed image each need a sprite of their own, since a node can have
        // only one parent. If a picture does not load, the button keeps the image it had.
        if (engine::Sprite* normal = RecordsLook::picture(picture))
            button->setNormalImage(normal);
        if (engine::Sprite* pressed = RecordsLook::picture(picture))
            button->setSelectedImage(pressed);
        button->setLabelColor(chosen ? kChosenTab : kOtherTab);
    }
}

// Gathers the facts, lets LeaderboardRules::pressTab decide and carries out the answer. A press on
// the chosen tab, or one the rules turn down, ends without a sound or a change.
void LeaderboardLayer::pressTab(int tab) {
    if (tab == selectedTab)
        return;
    const bool online = NativeCalls::isInternetConnectionOn();
    // Each fact is asked for only on the tab it concerns; for the global tab both are false.
    const bool countryKnown = tab == LeaderboardRules::kCountryTab && !NativeCalls::getUserCountryName().empty();
    const bool signedIn = tab == LeaderboardRules::kFriendsTab && NativeCalls::isAlreadyLoginToFaceBook();
    const LeaderboardRules::TabPress press =
        LeaderboardRules::pressTab(selectedTab, tab, online, countryKnown, signedIn);
    if (!press.acts)
        return;
    Common::playEffectSound("Generic_Tap_Sound.aac");
    // Returns before selectedTab changes, so the former tab stays chosen, with its look and its
    // rows, while the player picks a country.
    if (press.opensCountryChooser) {
        NativeCalls::showCountryPopUp(RecordsLook::text("country_msg_1"), RecordsLook::text("country_msg_2"),
                                      RecordsLook::text("proceed"));
        return;
    }
    // Has to come before the calls below: removeFbLogingMessageLayer and showTabLook both read it.
    selectedTab = press.tab;
    if (press.removesSignIn)
        removeFbLogingMessageLayer();
    showTabLook();
    listView->setGravity(engine::ui::ListView::Gravity::CENTER_VERTICAL);
    if (press.showsInvite && inviteFriendsBtn != nullptr)
        inviteFriendsBtn->setVisible(true);
    // Comes after the invite button is shown, because the sign-in message hides that button again
    // and must have the last word.
    if (press.showsSignIn)
        showMessageToLoginFacebook();
    requestBoard(press.request);
}

void LeaderboardLayer::clickOnFriendsBtn(engine::Ref*) { pressTab(LeaderboardRules::kFriendsTab); }
void LeaderboardLayer::clickOnGlobalBtn(engine::Ref*) { pressTab(LeaderboardRules::kGlobalTab); }
void LeaderboardLayer::clickOnCountryBtn(engine::Ref*) { pressTab(LeaderboardRules::kCountryTab); }
// The leaderboard is already open, so a press on its own button does nothing.
void LeaderboardLayer::clickOnLeaderBoard(engine::Ref*) {}

void LeaderboardLayer::clickOnAchievement(engine::Ref*) {
    if (achievementBtn == nullptr || !achievementBtn->isEnabled())
        return;
    // Disabled before anything else happens, so that a quick second tap cannot open the
    // achievements twice.
    achievementBtn->setEnabled(false);
    Common::playEffectSound("Generic_Tap_Sound.aac");
    // The achievements screen needs the ids held by the result screen, so the press goes on only
    // when the parent is a GameOverScene with the expected tag.
    auto* result = dynamic_cast<GameOverScene*>(getParent());
    if (result == nullptr || result->getTag() != LayerTag::kGameOver)
        return;
    // Stops a back press from also running the normal close, which would hand control back to the
    // opener.
    m_closing = true;
    // The result screen stays paused with its back key off: the achievements screen takes them over.
    engine::RefPtr<LeaderboardLayer> keep(this);
    // Removal drops the parent's hold on this layer while a callback of its own button is still
    // running. keep holds the layer until the method returns, and result was fetched earlier
    // because getParent no longer leads there afterwards.
    removeFromParent();
    if (NewAchievementUnlockLayer* achievements =
            NewAchievementUnlockLayer::create(result->getNewAchievementIds(), false))
        result->addChild(achievements);
    NativeCalls::sendGoogleAnalyticsEvent(-1, "VISIT ACHIEVEMENTS", "LEADERBOARD SCREEN", "");
}

void LeaderboardLayer::inviteFriends(engine::Ref*) { NativeCalls::inviteFriendsOnFacebook(); }

// The back button, the back key and a touch outside the frame all end here. A pop-up slides away
// first and closes when the slide is done; without m_closing a second press during the slide would
// start another one and close twice.
void LeaderboardLayer::clickOnBack(engine::Ref*) {
    if (m_closing)
        return;
    m_closing = true;
    Common::playEffectSound("side_menu_close.mp3");
    if (!isPopUpStyle) {
        closePopUp();
        return;
    }
    RecordsLook::slideAwayThen(frameBg, [this] { closePopUp(); });
}

void LeaderboardLayer::closePopUp() { RecordsLook::closePanelOverOpener(this); }

bool LeaderboardLayer::onTouchDown(engine::Touch* touch, engine::Event*) {
    // The frame's bounding box is in this layer's coordinates, so the touch is converted to them
    // first. With a visible height of 1000 and an origin of 0, an upright pop-up covers 160 to
    // 1010, so a touch at 100 closes it.
    if (!frameBg->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation())))
        clickOnBack(nullptr);
    // Claims the touch wherever it falls, inside the frame or outside it.
    return true;
}

void LeaderboardLayer::onKeyUp(engine::KeyCode keyCode, engine::Event*) {
    if (keyCode == engine::KeyCode::KEY_BACK)
        clickOnBack(nullptr);
}
