/*
 * Builds the menu panel that slides in from the screen's edge and runs what is chosen on it.
 * Set-up goes from the panel to the scrolling row list to the player's strip, because the later
 * parts are measured from the panel. The layer handles row touches itself: a press highlights a
 * row, a drag may cancel it, and a release passes the row's tag to openFunction, which opens a
 * screen as a child of this layer or calls the platform. Platform results come back by action code
 * and are passed to a child screen or applied to the player's strip.
 */
#include "menus/SideMenuLayer.h"

#include <cstdio>

#include "app/ActionCode.h"
#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/GenericPopUpScreen.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "app/host/NativeCalls.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"
#include "help/AboutUsLayer.h"
#include "help/FAQLayer.h"
#include "help/HowToPlayLayer.h"
#include "menus/MenuNodes.h"
#include "menus/SettingLayer.h"
#include "menus/SideMenuRules.h"
#include "records/BookmarkLayer.h"
#include "records/LeaderboardLayer.h"
#include "records/ProfileImage.h"
#include "records/ProfilePicture.h"
#include "records/RecordsLook.h"
#include "server/ServerEndpoints.h"
#include "table/GameHandler.h"

namespace {

constexpr float kSlideSeconds = 0.3f;
// Multiplies the shrink of a row text that is too long for the panel. At 1.0 it leaves that shrink
// as computed.
constexpr float kMaxTextScale = 1.0f;

// The player's name in the room between the picture and the panel's edge (a 30-character
// name would run under the close arrow or off the screen): a little smaller, then cut short.
void showName(engine::Label* name, const std::string& text, float panelWidth) {
    // The name starts at 0.32 of the panel's width, so 0.64 of room ends it at 0.96, just short of
    // the edge.
    RecordsLook::fitName(name, text, 1.0f, 0.64f * panelWidth);
}
const engine::Color3B kPanelColour(56, 56, 56);
const engine::Color3B kNormalIcon(198, 198, 198);
// The review suggestion's one line under its star: its width, of the box's, and the least
// shrink it takes before it wraps beside the star instead.
constexpr float kLowLineWidth = 0.6f;
constexpr float kLeastLowLineScale = 0.85f;

// Orientation 2 is landscape; any other value is laid out as portrait.
bool landscape() { return Common::CURRENT_ORIENTATION == 2; }

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }
engine::Vec2 visibleOrigin() { return engine::Director::getInstance()->getVisibleOrigin(); }

// The close button's picture, mirrored in landscape where it sticks out to the left.
engine::Sprite* closePicture(const std::string& name, bool mirrored) {
    // Each call makes a new sprite, so the button's normal and selected states do not share one
    // node. A picture that cannot be loaded is returned as null.
    engine::Sprite* sprite = engine::Sprite::create(name);
    if (sprite != nullptr && mirrored)
        sprite->setFlippedX(true);
    return sprite;
}

}  // namespace

// The layer is built in two steps: a failed init deletes it at once, and success leaves it to the
// autorelease pool, so the caller must add it to a parent to keep it. The tag is how a screen
// opened on top recognises its parent: leaving the settings screen compares the parent's tag with
// this one.
SideMenuLayer* SideMenuLayer::create() {
    auto* menu = new SideMenuLayer();
    if (!menu->init()) {
        delete menu;
        return nullptr;
    }
    menu->setTag(LayerTag::kSideMenu);
    menu->autorelease();
    return menu;
}

SideMenuLayer::~SideMenuLayer() {
    // Gives back the reference that addComponentToScrollBar took on each row. Without it the rows
    // would outlive the menu.
    for (engine::LayerColor* row : menuItemLayers)
        row->release();
}

bool SideMenuLayer::init() {
    // White at alpha 77 of 255, about 30%, veils the screen beneath.
    if (!initWithColor(engine::Color4B(255, 255, 255, 77)))
        return false;
    Common::playEffectSound("side_menu_open.mp3");
    // These steps depend on their order: the box scale is needed when the list is laid out, and
    // the list and the strip both read the panel's size.
    initializeComponents();
    createComponents();
    addScrollBar();
    addUserInfoView();
    // A player who is already signed in gets the signed-in look straight away. This must follow
    // addUserInfoView, which makes the picture, name and button that it changes.
    if (NativeCalls::isAlreadyLoginToFaceBook()) {
        UserDataHandler* stored = UserDataHandler::getInstance();
        hideFbLogInButtonAndShowFbImg(stored->getAvtar(), stored->getUserName());
    }
    // The rows are built without tints, so this gives icons and texts their unpressed colours.
    resetTexture();
    return true;
}

void SideMenuLayer::initializeComponents() {
    isIconTouched = false;
    emphasisBoxScale = 0.5f;
}

// The position is that of the panel's centre, half a panel width beyond the edge it slides from:
// the right one in landscape, the left one in portrait. With a visible width of 1000 and an origin
// at 0, the landscape panel is 500 wide and waits at x 1250; the portrait one is 700 wide and
// waits at -350.
engine::Vec2 SideMenuLayer::closedPanelPosition() const {
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    const float w = menuPanel != nullptr ? menuPanel->getContentSize().width : 0;
    if (landscape())
        return engine::Vec2(origin.x + visible.width + w / 2, engine::Director::getInstance()->getWinSize().height / 2);
    return engine::Vec2(origin.x - w / 2, origin.y + visible.height / 2);
}

// The counterpart of closedPanelPosition, half a panel width inside the same edge. In the same
// 1000-wide example the centre comes to rest at 750 in landscape and at 350 in portrait. Both must
// use the same edge and height, or the slide would cross the screen or run at a slant.
engine::Vec2 SideMenuLayer::openPanelPosition() const {
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    const float w = menuPanel != nullptr ? menuPanel->getContentSize().width : 0;
    if (landscape())
        return engine::Vec2(origin.x + visible.width - w / 2, engine::Director::getInstance()->getWinSize().height / 2);
    return engine::Vec2(origin.x + w / 2, origin.y + visible.height / 2);
}

void SideMenuLayer::createComponents() {
    const engine::Size visible = visibleSize();
    // The panel takes half of the visible width in landscape and 0.7 of it in portrait. The list,
    // the texts and the player's strip are all sized from this width.
    const float w = visible.width * (landscape() ? 0.5f : 0.7f);
    const float h = visible.height;
    menuPanel = engine::LayerColor::create(engine::Color4B(kPanelColour.r, kPanelColour.g, kPanelColour.b, 255), w, h);
    menuPanel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    addChild(menuPanel, 0);

    auto close = [this](engine::Ref* sender) { clickOnBackBtn(sender); };
    if (landscape())
        closeButton = CustomMenuItemImage::createWithSprite(closePicture("side_menu.png", true),
                                                            closePicture("side_menu.png", true), nullptr, close);
    else
        closeButton = CustomMenuItemImage::create("side_menu.png", "side_menu.png", close);
    if (closeButton != nullptr) {
        closeButton->setPressAnimationEnabled(false);
        const engine::Size button = closeButton->getContentSize();
        // The button's position lies 0.48 of its width outside the panel's inner edge, which is
        // the left one in landscape and the right one in portrait. As a descendant of the panel it
        // slides along with it.
        if (landscape())
            closeButton->setPosition(-0.48f * button.width, h - MenuNodes::kCornerInset * button.height);
        else
            closeButton->setPosition(w + 0.48f * button.width, h - MenuNodes::kCornerInset * button.height);
        if (engine::Menu* menu = engine::Menu::createWithItem(closeButton)) {
            menu->setPosition(engine::Vec2::ZERO);
            menuPanel->addChild(menu, 1);
        }
    }
    // The panel must start at its closed place, because the move runs from wherever it stands. The
    // button changes its picture only when the slide has ended.
    menuPanel->setPosition(closedPanelPosition());
    menuPanel->runAction(engine::Sequence::create(engine::MoveTo::create(kSlideSeconds, openPanelPosition()),
                                                  engine::CallFunc::create([this] { changeCloseButtonImg(); })));
}

// Runs at the end of the opening slide and gives the button its open look. It does nothing when
// the button could not be made.
void SideMenuLayer::changeCloseButtonImg() {
    if (closeButton == nullptr)
        return;
    const float w = menuPanel->getContentSize().width;
    const float h = menuPanel->getContentSize().height;
    const engine::Size button = closeButton->getContentSize();
    // In landscape the picture goes through closePicture to be mirrored; in portrait it comes from
    // a named sprite frame and needs no flip.
    if (landscape()) {
        closeButton->setNormalImage(closePicture("side_menu_open_normal.png", true));
        closeButton->setSelectedImage(closePicture("side_menu_open_normal.png", true));
        closeButton->setPosition(-0.48f * button.width, h - MenuNodes::kCornerInset * button.height);
    } else {
        closeButton->setNormalImage(engine::Sprite::createWithSpriteFrameName("side_menu_open_normal.png"));
        closeButton->setSelectedImage(engine::Sprite::createWithSpriteFrameName("side_menu_open_normal.png"));
        closeButton->setPosition(w + 0.48f * button.width, h - MenuNodes::kCornerInset * button.height);
    }
}

void SideMenuLayer::addScrollBar() {
    const float w = menuPanel->getContentSize().width;
    const float h = menuPanel->getContentSize().height;
    // The list fills the panel from its bottom up to this height, and the dividing line is drawn
    // there. What remains above, 0.3 of the height in landscape and 0.2 in portrait, is for the
    // player's strip.
    const float top = h * (landscape() ? 0.7f : 0.8f);
    if (engine::LayerColor* line = engine::LayerColor::create(engine::Color4B(53, 168, 141, 255), w, 0.005f * h)) {
        line->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        line->setPosition(w / 2, top);
        menuPanel->addChild(line, 1);
    }
    // The container is invisible at alpha 0 and carries the rows, the separators and the
    // suggestion. Their positions are in its coordinates, so touches must be converted to its
    // space before they are compared with a row.
    scrollBarContainer = engine::LayerColor::create(engine::Color4B(255, 0, 0, 0));
    scrollBar = engine::ScrollView::create(engine::Size(w, top), scrollBarContainer);
    scrollBar->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    scrollBar->setDelegate(this);
    scrollBar->setDirection(engine::ScrollView::Direction::VERTICAL);
    // The content starts out as large as the window, which makes the offset below 0.
    // addComponentToScrollBar sets the real height once it knows the rows.
    scrollBar->setContentSize(engine::Size(w, top));
    scrollBar->setContentOffset(engine::Vec2(0, scrollBar->getViewSize().height - scrollBar->getContentSize().height));
    scrollBar->setPosition(w / 2, top);
    menuPanel->addChild(scrollBar);
    addComponentToScrollBar();
}

void SideMenuLayer::addComponentToScrollBar() {
    const float w = menuPanel->getContentSize().width;
    const float h = menuPanel->getContentSize().height;
    const float top = scrollBar->getViewSize().height;
    // The same flag goes to the slot calculation and to the row list. The two must agree, because
    // each row's height in the list is looked up by its tag.
    const bool consent = NativeCalls::isRequestLocationInEeaOrUnknown();
    engine::SpriteFrame* reference =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("green/navigation_more_game_normal.png");
    // One icon's untrimmed height stands for all the rows when the slots are computed; 56 is used
    // when that frame is missing. The box height below falls back likewise to 120, which the scale
    // of 0.5 turns into 60.
    const float rowHeight = reference != nullptr ? reference->getOriginalSize().height : 56.0f;
    engine::Sprite* referenceBox = engine::Sprite::create("g+.png");
    const float boxHeight =
        (referenceBox != nullptr ? referenceBox->getContentSize().height : 120.0f) * emphasisBoxScale;

    // The suggestion is chosen and its button built before the layout, since the slots depend on
    // the height at which it is really drawn. When no button could be made, the reference height
    // takes its place.
    const int suggestion = getEmphasisBoxContent();
    CustomMenuItemImage* box = makeEmphasisButton(suggestion);
    const float drawnBoxHeight = box != nullptr ? box->getContentSize().height * emphasisBoxScale : boxHeight;
    const SideMenuSlots slots = sideMenuSlots(top, rowHeight, boxHeight, drawnBoxHeight, landscape(), consent);
    scrollBar->setContentSize(engine::Size(w, slots.contentHeight));
    // The offset puts the top of the content at the top of the window. With a window of 800 and
    // content of 1000 it is -200, which leaves the lowest 200 hidden below until the player
    // scrolls.
    scrollBar->setContentOffset(engine::Vec2(0, scrollBar->getViewSize().height - scrollBar->getContentSize().height));

    LanguageManager* texts = LanguageManager::getInstance();
    for (const SideMenuRow& entry : sideMenuRows(consent)) {
        engine::Sprite* icon = engine::Sprite::create(entry.icon);
        // The row is as tall as its own icon and as wide as the panel. Touches are tested against
        // this box, so the whole width of the row can be tapped, not just the icon and text.
        const float height = icon != nullptr ? icon->getContentSize().height : rowHeight;
        engine::LayerColor* row = engine::LayerColor::create(engine::Color4B(53, 168, 141, 0), w, height);
        row->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        row->setPosition(w / 2, slots.rowCentreY.at(entry.tag));
        row->setTag(entry.tag);
        // The list of rows holds plain pointers, so each row is retained here and released in the
        // destructor.
        row->retain();
        menuItemLayers.push_back(row);
        scrollBarContainer->addChild(row);
        if (icon != nullptr) {
            icon->setAnchorPoint(engine::Vec2(0, 0.5f));
            icon->setPosition(0.07f * w, height / 2);
            // The icon carries its row's tag, and the text further down is named "text". The
            // highlighting code finds both through these, so changing either would stop the
            // tinting.
            icon->setTag(entry.tag);
            row->addChild(icon);
        }
        const std::string text = texts->getStringForKey(entry.text);
        if (engine::Label* label = Common::getLabel(text, texts->regularFontFile, 0.065f * w,
                                                    engine::Vec2(0.28f * w, height / 2), engine::Color3B::WHITE)) {
            label->setAnchorPoint(engine::Vec2(0, 0.5f));
            label->setName("text");
            // A long translation stays inside the panel.
            const float room = 0.7f * w;
            // The text starts at 0.28 of the width and may take 0.7, which ends it at 0.98. A text
            // 0.84 of the width long is scaled by 0.7 / 0.84, about 0.83; a shorter one keeps its
            // size.
            if (label->getContentSize().width > room)
                label->setScale(room / label->getContentSize().width * kMaxTextScale);
            row->addChild(label);
        }
    }
    for (float y : slots.separatorY) {
        if (engine::LayerColor* separator =
                engine::LayerColor::create(engine::Color4B(48, 48, 48, 255), w, 0.002f * h)) {
            separator->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            separator->setPosition(w / 2, y);
            scrollBarContainer->addChild(separator);
        }
    }
    // The suggestion gets a menu of its own, with nothing else in it. reDrawEmphasisComponents
    // relies on this when it takes the first child as the old button and then removes all
    // children.
    emphasisMenu = engine::Menu::create();
    emphasisMenu->setPosition(engine::Vec2::ZERO);
    scrollBarContainer->addChild(emphasisMenu, 1);
    if (box != nullptr) {
        box->setPosition(w / 2, slots.suggestionCentreY);
        emphasisMenu->addChild(box);
    }
}

// Builds the suggestion button for a tag, or returns null when it cannot be created. The tag stays
// on the button, and handleEmphasisBtnClick reads it to decide what a tap does. The label's sizes
// and places come from the unscaled picture, because the label is scaled together with the button.
CustomMenuItemImage* SideMenuLayer::makeEmphasisButton(int tag) {
    const SuggestionLook look = sideMenuSuggestionLook(tag);
    auto* button = CustomMenuItemImage::create(look.picture, look.picture,
                                               [this](engine::Ref* sender) { handleEmphasisBtnClick(sender); });
    if (button == nullptr)
        return nullptr;
    button->setTag(tag);
    button->setScale(emphasisBoxScale);
    button->setPressAnimationEnabled(false);
    LanguageManager* texts = LanguageManager::getInstance();
    const engine::Size size = button->getContentSize();
    button->addLabel(texts->getStringForKey(look.textKey), texts->boldFontFile, 0.18f * size.height,
                     engine::Color3B::WHITE);
    engine::Label* label = button->getLabel();
    bool centredLow = look.centredLow;
    if (centredLow && label != nullptr) {
        // One line level with the picture's star, between it and the right edge; a text that
        // would have to shrink much more than that wraps beside the star like the other suggestions.
        label->setScale(1);
        CustomMenuItemImage::fitLabelToWidth(label, kLowLineWidth * size.width);
        // The scale left by the fitting tells how much the text had to shrink. On a picture 400
        // wide the line has 240 of room: a text 270 wide needs about 0.89 and stays on one line,
        // while one of 300 needs 0.8 and is wrapped instead.
        centredLow = label->getScale() >= kLeastLowLineScale;
    }
    if (centredLow) {
        button->setLabelAnchorPoint(engine::Vec2(0.5f, 0.5f));
        button->setLabelPos(engine::Vec2(0.5f * size.width, 0.5f * size.height));
    } else {
        // The wrapped text is anchored at its left edge and runs from 0.35 to 0.95 of the
        // picture's width, which leaves the left part to the drawing.
        button->setLabelAnchorPoint(engine::Vec2(0, 0.5f));
        button->setLabelPos(engine::Vec2(0.35f * size.width, 0.5f * size.height));
        button->setLabelDimension(0.6f * size.width, size.height);
        button->setLabelVAlignment();
        // The text wraps in its box instead: the shrink to one line that a translation got is
        // undone, and only a text of more lines than the box holds is set smaller.
        if (label != nullptr) {
            label->setScale(1);
            // Korean, written with spaces, breaks between whole words; the lines are evened so
            // that no word's end stands alone on the last.
            label->setKeepPhrasesWhole(LanguageManager::getInstance()->languageName == "korian");
            CustomMenuItemImage::fitWrappedLabelToHeight(label, 0.9f * size.height);
            CustomMenuItemImage::evenLines(label);
        }
    }
    return button;
}

void SideMenuLayer::addUserInfoView() {
    const float w = menuPanel->getContentSize().width;
    const float h = menuPanel->getContentSize().height;
    // In portrait the strip is 0.2 of the height and centred at 0.9, so it spans 0.8 to 1.0 and
    // meets the top of the list exactly. In landscape it spans 0.72 to 1.0, just above the
    // dividing line at 0.7. Both touch handlers and the list depend on the two areas staying
    // apart.
    const float rowHeight = h * (landscape() ? 0.28f : 0.2f);
    userInfoView = engine::LayerColor::create(engine::Color4B(255, 255, 255, 0), w, rowHeight);
    userInfoView->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    userInfoView->setPosition(w / 2, landscape() ? h - rowHeight / 2 : 0.9f * h);
    menuPanel->addChild(userInfoView);

    LanguageManager* texts = LanguageManager::getInstance();
    UserDataHandler* stored = UserDataHandler::getInstance();
    // The name and the sign-in button share a left edge, with the name above. Once the player is
    // signed in the button goes and the name moves down beside the picture.
    const engine::Vec2 namePlace(0.32f * w, (landscape() ? 0.72f : 0.68f) * rowHeight);
    const engine::Vec2 buttonPlace(0.32f * w, (landscape() ? 0.28f : 0.37f) * rowHeight);
    fbLogInButton = CustomMenuItemImage::create("navigation_fb.png", "navigation_fb_selector.png",
                                                [this](engine::Ref* sender) { logInToFb(sender); });
    if (fbLogInButton != nullptr) {
        fbLogInButton->setPressAnimationEnabled(false);
        const engine::Size button = fbLogInButton->getContentSize();
        fbLogInButton->addLabel(texts->getStringForKey("fb_sign_in"), texts->regularFontFile, 0.35f * button.height,
                                engine::Color3B::WHITE);
        fbLogInButton->setLabelPos(engine::Vec2(0.6f * button.width, 0.5f * button.height));
        fbLogInButton->setScale(0.75f);
        // With the anchor on the left, scaling the button to 0.75 keeps its left edge in line with
        // the name.
        fbLogInButton->setAnchorPoint(engine::Vec2(0, 0.5f));
        fbLogInButton->setPosition(buttonPlace);
        if (engine::Menu* menu = engine::Menu::createWithItem(fbLogInButton)) {
            menu->setPosition(engine::Vec2::ZERO);
            userInfoView->addChild(menu);
        }
    }
    userName =
        Common::getLabel(stored->getUserName(), texts->boldFontFile, 0.065f * w, namePlace, engine::Color3B::WHITE);
    if (userName != nullptr) {
        // The name grows to the right from its place. The width allowed in showName counts on this
        // left anchor.
        userName->setAnchorPoint(engine::Vec2(0, 0.5f));
        showName(userName, stored->getUserName(), w);
        userInfoView->addChild(userName);
    }
    // A guest's avatar is a local picture of the game's own; a social account's is
    // downloaded by its id over the placeholder.
    const ProfilePicture::Source picture = ProfilePicture::forAccount(stored->getUserType(), stored->getAvtar());
    profileImage = ProfileImage::createOrPlaceholder(picture.localPicture, picture.address, true);
    if (profileImage != nullptr) {
        profileImage->setPosition(0.15f * w, 0.5f * rowHeight);
        profileImage->setScale(0.65f);
        userInfoView->addChild(profileImage);
    }
}

// Closes the menu; the close button, the back key and a press outside the panel all lead here. The
// opener gets its back key at once, while the panel is still sliding out. A parent that is not a
// CustomLayerColor has no such key to restore and is left alone.
void SideMenuLayer::clickOnBackBtn(engine::Ref*) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    if (auto* opener = dynamic_cast<CustomLayerColor*>(getParent()))
        opener->setKeyBackEnable(true);
    // The removal has to be the last step of the sequence: it takes away the whole layer,
    // including the panel that runs the action.
    menuPanel->runAction(
        engine::Sequence::create(engine::MoveTo::create(kSlideSeconds, closedPanelPosition()),
                                 engine::CallFunc::create([this] { removeFromParentAndCleanup(true); })));
    Common::playEffectSound("side_menu_close.mp3");
}

void SideMenuLayer::onKeyUp(engine::KeyCode keyCode, engine::Event*) {
    if (keyCode == engine::KeyCode::KEY_BACK)
        clickOnBackBtn(nullptr);
}

// Starts the sign-in and changes nothing on the screen. The outcome arrives later in
// callbackToCppWithActionAndResponse, which updates the strip or shows a failure message. Without
// a connection the request is not sent.
void SideMenuLayer::logInToFb(engine::Ref*) {
    if (!NativeCalls::isInternetConnectionOn()) {
        GameHandler::getInstance()->showMsgOnScreen(this, "no_internet", false, engine::Vec2::ZERO);
        return;
    }
    NativeCalls::loginToFaceBook(ActionCode::kFacebookLoginRequest);
}

// Switches the strip to its signed-in look, from the stored data in init or from the response
// after a fresh login. An id that gives no address leaves the present picture in place, but the
// button is still hidden and the name still shown.
void SideMenuLayer::hideFbLogInButtonAndShowFbImg(const std::string& userId, const std::string& name) {
    // Only an id of digits names a picture; the address is "" for anything else.
    const std::string address = GameManager::getInstance()->getFbImageUrlForId(userId);
    if (profileImage != nullptr && !address.empty())
        profileImage->sendHttpRequestToDownloadImage(address);
    if (fbLogInButton != nullptr)
        fbLogInButton->setVisible(false);
    if (userName != nullptr) {
        showName(userName, name, menuPanel->getContentSize().width);
        // With the button gone the name is centred beside the picture: in portrait it drops from
        // 0.68 to 0.5 of the strip's height.
        if (profileImage != nullptr)
            userName->setPositionY(profileImage->getPositionY());
    }
}

// Which rows exist depends on the consent flag at the time the menu was built, so a caller must
// expect null for a tag without a row.
engine::LayerColor* SideMenuLayer::getRow(int tag) const {
    for (engine::LayerColor* row : menuItemLayers)
        if (row->getTag() == tag)
            return row;
    return nullptr;
}

// Tints a row's icon and text, either of which may be null. With normal set they get the resting
// grey and white; otherwise the pressed colours of the current theme. Tags outside 1 to 14 are
// ignored.
void SideMenuLayer::showSelectedIcon(int tag, engine::Node* icon, engine::Node* label, bool normal) {
    if (tag < 1 || tag > 14)
        return;
    engine::Color3B iconColour = kNormalIcon;
    engine::Color3B labelColour = engine::Color3B::WHITE;
    if (!normal) {
        switch (Common::CURRENT_THEME) {
        case 2:
            // A dark press would vanish on the grey panel: a mid grey stays legible and still
            // stands apart from the rows' white.
            iconColour = engine::Color3B(150, 150, 150);
            labelColour = engine::Color3B(150, 150, 150);
            break;
        case 3:
            iconColour = engine::Color3B(232, 86, 86);
            labelColour = engine::Color3B(231, 81, 87);
            break;
        default:
            // Theme 3 presses in red, and any theme other than 2 and 3 uses this green.
            iconColour = engine::Color3B(65, 214, 153);
            labelColour = engine::Color3B(69, 217, 153);
            break;
        }
    }
    if (icon != nullptr)
        icon->setColor(iconColour);
    if (label != nullptr)
        label->setColor(labelColour);
}

// Puts all rows back to their unpressed colours. A row whose icon is missing is skipped together
// with its text, which is fine because onTouchDown does not highlight such a row either.
void SideMenuLayer::resetTexture() {
    for (engine::LayerColor* row : menuItemLayers) {
        engine::Node* icon = row->getChildByTag(row->getTag());
        if (icon != nullptr)
            showSelectedIcon(icon->getTag(), icon, row->getChildByName("text"), true);
    }
}

// The resting colours are the same in each theme, and the pressed ones are looked up at the moment
// of the press, so nothing has to be reloaded.
void SideMenuLayer::changeIconOnThemeChange() { resetTexture(); }

// Scrolls the list back to its first row, with the same offset as when it was built.
void SideMenuLayer::resetContentOffset() {
    scrollBar->setContentOffset(engine::Vec2(0, scrollBar->getViewSize().height - scrollBar->getContentSize().height));
}

// Runs the action of a row's tag. The highlight is cleared first, since a screen opened on top
// would otherwise leave the row coloured when the player comes back. Tags without a case, such as
// 10 and 13, do nothing.
void SideMenuLayer::openFunction(int row) {
    resetTexture();
    switch (row) {
    case 1:
        clickOnFAQ(nullptr);
        break;
    case 2:
        clickOnMoreGame(nullptr);
        break;
    case 3:
        clickOnAboutUs(nullptr);
        break;
    case 4:
        clickOnWriteToUs(nullptr);
        break;
    case 5:
        clickOnReview(nullptr);
        break;
    case 6:
        clickOnShare(nullptr);
        break;
    case 7:
        clickOnAchievement(nullptr);
        break;
    case 8:
        clickOnLeaderboard(nullptr);
        break;
    case 9:
        clickOnHowToPlay(nullptr);
        break;
    case 11:
        clickOnBookMark(nullptr);
        break;
    case 12:
        clickOnSetting(nullptr);
        break;
    case 14:
        clickOnAdsPrefrences(nullptr);
        break;
    default:
        break;
    }
}

// Picks the suggestion's tag from what the player has already done. The rule asks for a range that
// includes its highest value, while getRandomNumber is given a bound one past it, so 250 to 254
// becomes 250 to 255.
int SideMenuLayer::getEmphasisBoxContent() {
    return sideMenuSuggestion(UserDataHandler::getInstance()->getIsGooglePlusDone(),
                              GameManager::getInstance()->getHasReviewDone(), NativeCalls::isAlreadyLoginToFaceBook(),
                              [](int lowest, int highest) { return Common::getRandomNumber(lowest, highest + 1); });
}

void SideMenuLayer::handleEmphasisBtnClick(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // A sender that is not a node counts as tag 0, which matches no case. The button is redrawn
    // afterwards in each case, so the next suggestion takes account of what is recorded as done by
    // then.
    switch (button != nullptr ? button->getTag() : 0) {
    case 250:
        NativeCalls::clickGPlus();
        break;
    case 251:
        clickOnReview(nullptr);
        break;
    case 252:
        logInToFb(nullptr);
        break;
    case 253:
        clickOnShare(nullptr);
        break;
    case 254:
        NativeCalls::inviteFriendsOnFacebook();
        break;
    default:
        break;
    }
    reDrawEmphasisComponents();
}

void SideMenuLayer::reDrawEmphasisComponents() {
    if (emphasisMenu == nullptr || emphasisMenu->getChildrenCount() == 0)
        return;
    engine::Node* old = emphasisMenu->getChildren().at(0);
    if (old == nullptr)
        return;
    // The new button is made before the old one is removed, so when it cannot be made the old one
    // stays and the place is not left empty.
    CustomMenuItemImage* box = makeEmphasisButton(getEmphasisBoxContent());
    if (box == nullptr)
        return;
    // The slots are not computed again: the new button takes over the old one's place in the list.
    box->setPosition(old->getPosition());
    // The old button may be the one whose tap is running: it goes at the end of the frame.
    old->retain();
    emphasisMenu->removeAllChildrenWithCleanup(true);
    emphasisMenu->addChild(box);
    old->autorelease();
}

// This is the text as displayed. showName may have cut it short, so it can differ from the stored
// name; it is empty when there is no label.
std::string SideMenuLayer::getShownName() const { return userName != nullptr ? userName->getString() : std::string(); }

// The menu gives up the back key before the screen goes on top, so one press does not close both.
// The screen has to return it when it closes, as the settings screen does in handBackToOpener.
void SideMenuLayer::openOverMenu(CustomLayerColor* screen) {
    setKeyBackEnable(false);
    if (screen != nullptr)
        addChild(screen);
}

// The viewer has to be given its page before it is added, so this does not go through
// openOverMenu. When no viewer could be created the menu takes its back key back.
void SideMenuLayer::clickOnFAQ(engine::Ref*) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    setKeyBackEnable(false);
    if (FAQLayer* viewer = FAQLayer::create()) {
        viewer->createComponents("faqs", FAQLayer::kFAQsPage);
        addChild(viewer);
    } else {
        setKeyBackEnable(true);
    }
}

void SideMenuLayer::clickOnMoreGame(engine::Ref*) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    NativeCalls::openMoreGamesPage();
}

void SideMenuLayer::clickOnAboutUs(engine::Ref*) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    openOverMenu(AboutUsLayer::create());
}

void SideMenuLayer::clickOnWriteToUs(engine::Ref*) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    UserDataHandler* stored = UserDataHandler::getInstance();
    char text[256];
    // Joins the account type and the numeric id: a type "abc" with id 42 gives "abc_42". A text
    // too long for the buffer is cut at 255 characters and still terminated.
    std::snprintf(text, sizeof(text), "%s_%d", stored->getUserType().c_str(), stored->getUserId());
    NativeCalls::openContactUsPage(text);
}

void SideMenuLayer::clickOnReview(engine::Ref*) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    NativeCalls::openRateUsLink();
}

void SideMenuLayer::clickOnShare(engine::Ref*) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    // The number passed here is not read by showPopUp, which builds the same share dialog for any
    // value.
    showPopUp(1);
}

void SideMenuLayer::clickOnAchievement(engine::Ref*) {
    // The connection is tested before the tap sound, so without one the player gets just the
    // message. The leaderboard row follows the same order.
    if (!NativeCalls::isInternetConnectionOn()) {
        GameHandler::getInstance()->showMsgOnScreen(this, "no_internet", false, engine::Vec2::ZERO);
        return;
    }
    Common::playEffectSound("Generic_Tap_Sound.aac");
    NativeCalls::showAchievements();
}

void SideMenuLayer::clickOnLeaderboard(engine::Ref*) {
    if (!NativeCalls::isInternetConnectionOn()) {
        GameHandler::getInstance()->showMsgOnScreen(this, "no_internet", false, engine::Vec2::ZERO);
        return;
    }
    Common::playEffectSound("Generic_Tap_Sound.aac");
    openOverMenu(LeaderboardLayer::create(false, false));
}

void SideMenuLayer::clickOnHowToPlay(engine::Ref*) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    HowToPlayLayer* tutorial = HowToPlayLayer::create(LayerTag::kSideMenu, false);
    openOverMenu(tutorial);
    // The tutorial is animated after it has been added. It needs its own null test because
    // openOverMenu accepts null without reporting it.
    if (tutorial != nullptr)
        GameManager::getInstance()->scaleAnimation(tutorial, 1.0f, 0.0f);
}

void SideMenuLayer::clickOnBookMark(engine::Ref*) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    // The pause comes first: the bookmark list added after it keeps running.
    pauseAllSchedulerAndAction(this);
    openOverMenu(BookmarkLayer::create(LayerTag::kSideMenu));
}

void SideMenuLayer::clickOnSetting(engine::Ref*) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    engine::log("tag %d", getTag());
    // The tag names the menu as the opener. The settings screen uses it to return the back key
    // here and, after a change of orientation, to rebuild the home screen rather than the play
    // screen.
    openOverMenu(SettingLayer::create(LayerTag::kSideMenu, 0));
    NativeCalls::sendGoogleAnalyticsEvent(-1, "VISIT SETTINGS", "SIDE MENU SCREEN", "");
}

void SideMenuLayer::clickOnAdsPrefrences(engine::Ref*) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    NativeCalls::showConsentFormFromSideMenu();
}

void SideMenuLayer::showPopUp(int) {
    GenericPopUpScreen* dialog = GenericPopUpScreen::create();
    if (dialog == nullptr)
        return;
    addChild(dialog);
    const engine::Size visible = visibleSize();
    engine::Scale9Sprite* box = engine::Scale9Sprite::create("popup_bg.png");
    // The dialog is already on the menu at this point, so without its panel it must be taken off
    // again, or it would lie over the menu with nothing to answer.
    if (box == nullptr) {
        dialog->removeFromParentAndCleanup(true);
        return;
    }
    // The panel is wider and lower in portrait, 0.8 by 0.3 of the visible area, against 0.5 by 0.4
    // in landscape.
    box->setContentSize(landscape() ? engine::Size(0.5f * visible.width, 0.4f * visible.height)
                                    : engine::Size(0.8f * visible.width, 0.3f * visible.height));
    dialog->setDialog(box, 1, 2);
    LanguageManager* texts = LanguageManager::getInstance();
    dialog->setPopUpDescription(texts->getStringForKey("share_via"), texts->regularFontFile, 35, "",
                                texts->regularFontFile, 0, "", texts->regularFontFile, 0);
}

std::string SideMenuLayer::getSharingMsg() const {
    return LanguageManager::getInstance()->getStringForKey("share_game_msg");
}

namespace {

// The picture's address is built from the current server base at each call, so it follows a change
// of server.
std::string sharePictureLink() { return getGameServerBase() + "/docs/Kestrow/default.png"; }

std::string shareEventPayload() { return GameManager::getJsonForValue("content_type", "Game Link", "item_id", "Game"); }

}  // namespace

// The sender of the three answers is the dialog itself. It may be gone after this call, so the
// handlers do not touch the sender again.
void SideMenuLayer::closeDialog(engine::Ref* dialog) {
    if (auto* node = dynamic_cast<engine::Node*>(dialog))
        node->removeFromParentAndCleanup(true);
}

void SideMenuLayer::onPositiveButtonClicked(engine::Ref* sender) {
    closeDialog(sender);
    NativeCalls::sendGoogleAnalyticsEvent(1, "SHARE", "Fb", "Game");
    NativeCalls::sendFirebaseAnalytics("share", shareEventPayload());
    NativeCalls::shareGameLinkOnFb("Kestrow", getSharingMsg(), "", sharePictureLink());
}

// In this dialog the negative button is not a refusal but the second way to share, through the
// general share call instead of Facebook. The close button is the one that shares nothing.
void SideMenuLayer::onNegativeButtonClicked(engine::Ref* sender) {
    closeDialog(sender);
    NativeCalls::sendFirebaseAnalytics("share", shareEventPayload());
    NativeCalls::sendGoogleAnalyticsEvent(0, "SHARE", "Generic", "Game");
    NativeCalls::shareGenericMsg("Try Kestrow: A solitaire card game", getSharingMsg(), sharePictureLink(), 0);
}

void SideMenuLayer::onCrossButtonClicked(engine::Ref* sender) { closeDialog(sender); }

// Receives the platform's results. The route depends on the code and on whether the settings or
// the leaderboard screen is open over the menu, because an open screen may be the one that has to
// answer.
void SideMenuLayer::callbackToCppWithActionAndResponse(int actionCode, std::string response) {
    const SideMenuCodeRoute route = sideMenuCodeRoute(actionCode, getChildByTag(LayerTag::kSetting) != nullptr,
                                                      getChildByTag(LayerTag::kLeaderboard) != nullptr);
    // The sign-in is recorded before any forwarding, since the forwarding branch returns and would
    // otherwise skip it.
    if (route.storeSignIn) {
        UserDataHandler::getInstance()->setIsGooglePlusDone(true);
        GameManager::getInstance()->setHasGooglePlusDone(true);
    }
    if (route.forwardTo != 0) {
        if (auto* screen = dynamic_cast<CustomLayerColor*>(getChildByTag(route.forwardTo)))
            screen->callbackToCppWithActionAndResponse(actionCode, response);
        return;
    }
    switch (route.action) {
    case SideMenuCodeRoute::Action::LoginSucceeded: {
        NativeCalls::sendGoogleAnalyticsEvent(1, "LOGIN SUCCESSFUL", "SideMenuLayer", "");
        NativeCalls::sendFirebaseAnalytics("login", "");
        const SocialLogin login = readSocialLogin(response);
        // A response that cannot be read as a login leaves the strip as it was, sign-in button
        // included, although the login events have been sent.
        if (login.valid)
            hideFbLogInButtonAndShowFbImg(login.id, login.name);
        break;
    }
    case SideMenuCodeRoute::Action::LoginFailed:
        NativeCalls::sendGoogleAnalyticsEvent(1, "LOGIN UNSUCCESSFUL", "SideMenuLayer", response);
        GameHandler::getInstance()->showMsgOnScreen(this, "fb_login_fail", false, engine::Vec2::ZERO);
        break;
    case SideMenuCodeRoute::Action::NameSynced:
        // The name is read from the store and not from the response, then fitted again because its
        // length may have changed.
        if (userName != nullptr)
            showName(userName, UserDataHandler::getInstance()->getUserName(), menuPanel->getContentSize().width);
        break;
    case SideMenuCodeRoute::Action::None:
        break;
    }
}

// Claims the touch on each path, so nothing beneath the menu gets it. Bounding boxes are in their
// parent's coordinates, which is why the same point is needed in three spaces: the layer's for the
// panel, the panel's for the strip, and the container's for the rows.
bool SideMenuLayer::onTouchDown(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 world = touch->getLocation();
    const engine::Vec2 inMenu = convertToNodeSpace(world);
    const engine::Vec2 inPanel = menuPanel->convertToNodeSpace(world);
    if (userInfoView->getBoundingBox().containsPoint(inPanel))
        return true;
    touchBeganPoint = inPanel;
    // Rows scrolled out of the list's window are hidden and cannot be pressed.
    if (scrollBar->isTouchInside(world)) {
        const engine::Vec2 inList = scrollBarContainer->convertToNodeSpace(world);
        for (engine::LayerColor* row : menuItemLayers) {
            if (!row->getBoundingBox().containsPoint(inList))
                continue;
            engine::log("icon touched is %d", row->getTag());
            isIconTouched = true;
            if (engine::Node* icon = row->getChildByTag(row->getTag()))
                showSelectedIcon(row->getTag(), icon, row->getChildByName("text"), false);
            // One touch presses at most one row, the first whose box holds the point.
            break;
        }
    }
    // A touch beside the panel closes the menu on the press, without waiting for the release.
    if (!menuPanel->getBoundingBox().containsPoint(inMenu))
        clickOnBackBtn(nullptr);
    return true;
}

void SideMenuLayer::onTouchDrag(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 inPanel = menuPanel->convertToNodeSpace(touch->getLocation());
    if (userInfoView->getBoundingBox().containsPoint(inPanel))
        return;
    // Start and current point are both in panel coordinates, so scrolling the list does not
    // disturb the comparison. Once the finger has gone too far the press is dropped for good:
    // moving back does not revive it, and the release then runs nothing.
    if (!isSideMenuTapKept(touchBeganPoint, inPanel)) {
        isIconTouched = false;
        resetTexture();
    }
}

void SideMenuLayer::onTouchUp(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 world = touch->getLocation();
    const engine::Vec2 inPanel = menuPanel->convertToNodeSpace(world);
    // The flag is copied and cleared before any return, so a press cannot carry over into the next
    // touch.
    const bool wasTap = isIconTouched;
    isIconTouched = false;
    if (userInfoView->getBoundingBox().containsPoint(inPanel) || !wasTap) {
        // No row runs, so no row may stay highlighted.
        resetTexture();
        return;
    }
    // The row is looked up afresh where the finger lifts, in the list's coordinates as they are
    // now. The row under that point runs, even if the press began on its neighbour and stayed
    // within the tap distance.
    const engine::Vec2 inList = scrollBarContainer->convertToNodeSpace(world);
    for (engine::LayerColor* row : menuItemLayers) {
        if (row->getBoundingBox().containsPoint(inList)) {
            openFunction(row->getTag());
            return;
        }
    }
    // The finger lifted between rows or beyond them, so nothing runs. A row that does run has its
    // highlight cleared in openFunction.
    resetTexture();
}
