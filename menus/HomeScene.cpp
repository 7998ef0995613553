/*
 * Builds the home screen and answers its buttons, the back key and replies from the host platform.
 * init lays out the background first, because the logo and the button menu are its children and
 * take their places as fractions of its size. Common::IS_SPLASH decides during that build whether
 * things slide in or stand in place at once, and init clears it at the end. Popups and side layers
 * open as children of the home layer, with its back key turned off first, while the play screen
 * replaces the whole scene. Theme pictures are looked up from Common::CURRENT_THEME both at the
 * build and again on a theme change.
 */
#include "menus/HomeScene.h"

#include <algorithm>

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/ScreenRoutes.h"
#include "app/UserDataHandler.h"
#include "app/host/NativeCalls.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "help/CrossPromotionalPopUp.h"
#include "help/GameExitPopUp.h"
#include "help/GooglePlusPopUp.h"
#include "menus/DealEntry.h"
#include "menus/HomeScreenRules.h"
#include "menus/MenuNodes.h"
#include "menus/NewGameStartLayer.h"
#include "menus/SideMenuLayer.h"
#include "records/LeaderboardLayer.h"
#include "records/StatsScene.h"
#include "server/ServerInteraction.h"
#include "table/GameHandler.h"

namespace {

// The tag by which a touch finds the running pulse on the play button and stops it.
constexpr int kPulseActionTag = 555;
// Time between two pulse ticks; a touch starts the count again.
constexpr float kPulseSeconds = 2.0f;
// Serves twice in the intro, as the wait before a button moves and as the length of its slide, so
// buttons arrive after 1.6 seconds.
constexpr float kIntroSeconds = 0.8f;
constexpr const char* kPulseKey = "home_pulse";

// Any orientation value other than 2 counts as portrait.
bool portrait() { return Common::CURRENT_ORIENTATION != 2; }

// The pictures that change with the theme. The pointers refer to string literals, so copies stay
// valid for the whole run.
struct ThemePictures {
    const char* button;
    const char* pressed;
    const char* leaderboard;
    const char* achievements;
    const char* statistics;
};

// Themes other than 2 and 3 get the green set, so an unexpected theme number still yields usable
// names.
ThemePictures themePictures() {
    switch (Common::CURRENT_THEME) {
    case 2:
        return {"button_type_grey.png", "button_type_grey_active.png", "home_leaderboard_icon_grey.png",
                "home_achivement_icon_grey.png", "grey_statistic_icon.png"};
    case 3:
        return {"button_type_red.png", "button_type_red_active.png", "home_leaderboard_icon_red.png",
                "home_achivement_icon_red.png", "red_statistic_icon.png"};
    default:
        return {"button_type_green.png", "button_type_green_active.png", "home_leaderboard_icon_green.png",
                "home_achivement_icon_green.png", "green_statistic_icon.png"};
    }
}

// A picture that can't be loaded gives null, which is passed on to the caller.
engine::Sprite* mirroredSprite(const std::string& picture) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    if (sprite != nullptr)
        sprite->setFlippedX(true);
    return sprite;
}

}  // namespace

// The returned scene may be empty: when the home layer's init fails, the layer is dropped but the
// scene is still handed back. Null means that the scene itself could not be made.
engine::Scene* HomeScene::scene(int moves) {
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr)
        return nullptr;
    auto* home = new HomeScene();
    if (home->init(moves)) {
        home->setTag(LayerTag::kHome);
        // Handed to the autorelease pool only after init has succeeded; the failing branch can
        // therefore delete the layer directly without a second release following.
        home->autorelease();
        scene->addChild(home);
    } else {
        delete home;
    }
    return scene;
}

// Depends on both theme and orientation. The name is used as a sprite frame name, at the build and
// again when the theme changes.
std::string HomeScene::backgroundPicture() {
    switch (Common::CURRENT_THEME) {
    case 2:
        return portrait() ? "home_bg_2.png" : "grey_bg_landscape.png";
    case 3:
        return portrait() ? "home_bg_3.png" : "red_bg_landscape.png";
    default:
        return portrait() ? "home_bg_1.png" : "green_bg_landscape.png";
    }
}

bool HomeScene::init(int moves) {
    // Alpha 0 makes the layer's own colour invisible; what the player sees comes from the
    // background sprite.
    if (!initWithColor(engine::Color4B(255, 0, 0, 0)))
        return false;
    m_moves = moves;
    NativeCalls::sendGoogleAnalyticsScreenName("HOME SCREEN");
    initializeComponents();
    createComponents();
    addMenuItemComponents();
    // Copied before the flag is cleared below. The first home screen after the splash skips the
    // pulse timer, the statistics fetch, the bookmark upload and the sign-in reminder.
    const bool afterSplash = Common::IS_SPLASH;
    GameManager* manager = GameManager::getInstance();
    if (!afterSplash)
        schedulePulse();
    // The fetch is left out once the manager reports that it has been done in this session, so
    // returning to the home screen doesn't repeat it.
    if (!afterSplash && !manager->getHasFetchedGameStatsOnceInASesion())
        ServerInteraction::getInstance()->fetchGameStatsFromServer();
    // A first install asks for the server's bookmarked games instead of sending its own, and does
    // so even right after the splash.
    if (manager->getIsFirstInstall())
        ServerInteraction::getInstance()->getBookMarkedGameFromServer();
    else if (!afterSplash)
        GameHandler::getInstance()->updateBookMarkGameOnServer();
    if (!afterSplash)
        checkForGPlusPopUp();
    // Must come after addMenuItemComponents, since that method and moveItemToPos read the flag to
    // choose the intro. The next home screen then appears without it.
    Common::IS_SPLASH = false;
    return true;
}

void HomeScene::initializeComponents() {}

void HomeScene::createComponents() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    m_background = engine::Sprite::createWithSpriteFrameName(backgroundPicture());
    if (m_background == nullptr) {
        // Without its picture the screen still lays itself out over the window.
        m_background = engine::Sprite::create();
        m_background->setContentSize(window);
    }
    m_background->setPosition(window.width * 0.5f, window.height * 0.5f);
    addChild(m_background);
}

// With fresh true the icon is added to a new button; with false an existing button gets the
// current theme's two pictures and a new icon. The size is read after the pictures are swapped, so
// the icon's place fits the picture now shown.
void HomeScene::dressSmallButton(CustomMenuItemImage* button, const std::string& icon, bool fresh) {
    const ThemePictures theme = themePictures();
    if (!fresh) {
        button->setNormalImage(engine::Sprite::create(theme.button));
        button->setSelectedImage(engine::Sprite::create(theme.pressed));
    }
    const engine::Size size = button->getContentSize();
    const engine::Vec2 place(0.5f * size.width, 0.6f * size.height);
    if (fresh) {
        button->addIconOnItem(icon, place, 1.0f);
        // A press lowers the icon by a twentieth of the button's height: on a button 100 high it
        // goes from 60 to 55.
        button->setPressPosEnabled(true, place, engine::Vec2(place.x, 0.55f * size.height));
    } else {
        button->changeIconTexture(icon, place);
    }
}

// Creates the logo and all buttons, gives each a start place outside the visible area and lets
// moveItemToPos bring it to its final one. A button that can't be created stays null and is left
// out of the menu, which is why the handlers test their buttons for null.
void HomeScene::addMenuItemComponents() {
    auto* director = engine::Director::getInstance();
    const engine::Size size = m_background->getContentSize();
    const float W = size.width;
    const float H = size.height;
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    // Distance between button rows as a share of the height. In portrait the rows stand at 0.5,
    // 0.35 and 0.2 of H, in landscape at 0.7, 0.5 and 0.3.
    const float gap = portrait() ? 0.15f : 0.2f;
    const engine::Vec2 playPlace = portrait() ? engine::Vec2(0.5f * W, 0.5f * H) : engine::Vec2(0.65f * W, 0.7f * H);
    const bool intro = Common::IS_SPLASH;

    m_logo = engine::Sprite::createWithSpriteFrameName("splash_logo.png");
    if (m_logo != nullptr) {
        m_logo->setPosition(0.5f * W, 0.5f * H);
        m_logo->setScale(portrait() ? 0.8f : 0.85f);
        m_background->addChild(m_logo);
        const float finalScale = portrait() ? 0.6f : 0.7f;
        // In landscape the logo stands at the left, its centre slightly more than half its final
        // width from the edge. A logo 1000 wide is shown 700 wide with its centre at 371, which
        // leaves 21 free on the left.
        const engine::Vec2 finalPlace = portrait()
                                            ? engine::Vec2(0.5f * W, 0.78f * H)
                                            : engine::Vec2(0.53f * m_logo->getContentSize().width * 0.7f, 0.5f * H);
        if (intro) {
            // Shrinks in 0.5 seconds, rests for 0.3, then moves for 0.5: the logo is in place
            // after 1.3 seconds, before the buttons arrive at 1.6.
            m_logo->runAction(engine::Sequence::create(engine::ScaleTo::create(0.5f, finalScale),
                                                       engine::DelayTime::create(0.3f),
                                                       engine::MoveTo::create(0.5f, finalPlace)));
        } else {
            m_logo->setScale(finalScale);
            m_logo->setPosition(finalPlace);
        }
    }

    std::vector<engine::MenuItem*> items;
    auto side = [this](engine::Ref* sender) { openSideMenu(sender); };
    // In landscape the button sits at the right edge instead of the left, so its picture is
    // mirrored.
    m_sideMenuButton = portrait()
                           ? CustomMenuItemImage::create("side_menu.png", "side_menu.png", side)
                           : CustomMenuItemImage::createWithSprite(mirroredSprite("side_menu.png"),
                                                                   mirroredSprite("side_menu.png"), nullptr, side);
    if (m_sideMenuButton != nullptr) {
        m_sideMenuButton->setPressAnimationEnabled(false);
        const engine::Size button = m_sideMenuButton->getContentSize();
        const float y = origin.y + visible.height - MenuNodes::kCornerInset * button.height;
        if (portrait()) {
            // Starts beyond the left edge: with the origin at 0, a button 80 wide has its centre
            // at -40 and just touches the edge. Outside the intro moveItemToPos overrides this
            // place at once.
            m_sideMenuButton->setPosition(-0.5f * button.width - origin.x, y);
            moveItemToPos(m_sideMenuButton, engine::Vec2(origin.x + MenuNodes::kCornerInset * button.width, y),
                          kIntroSeconds);
        } else {
            m_sideMenuButton->setPosition(origin.x + visible.width + 0.5f * button.width, y);
            moveItemToPos(m_sideMenuButton,
                          engine::Vec2(origin.x + visible.width - MenuNodes::kCornerInset * button.width, y),
                          kIntroSeconds);
        }
        items.push_back(m_sideMenuButton);
    }

    LanguageManager* texts = LanguageManager::getInstance();
    const bool english = texts->languageName == "english";
    // Other languages start their captions further left and use a smaller font, which gives longer
    // words more room.
    const float labelAt = english ? 0.3f : 0.25f;
    // Stands in for the play button's height when that button can't be made, because the challenge
    // button's font size and start place depend on it too.
    float playHeight = 110;
    m_playButton = CustomMenuItemImage::create("button_black_normal.png", "button_black_selected.png",
                                               [this](engine::Ref* sender) { loadGamePlay(sender); });
    if (m_playButton != nullptr)
        playHeight = m_playButton->getContentSize().height;
    const float labelSize = playHeight * (english ? 0.35f : 0.25f);
    if (m_playButton != nullptr) {
        m_playButton->setPressAnimationEnabled(false);
        const engine::Size button = m_playButton->getContentSize();
        m_playButton->addLabel(texts->getStringForKey("classic"), texts->boldFontFile, labelSize,
                               engine::Color3B::WHITE);
        // Anchored at its left middle, a caption grows to the right from a fixed start and stays
        // clear of the icon, whatever its length.
        m_playButton->setLabelAnchorPoint(engine::Vec2(0, 0.5f));
        m_playButton->setLabelPos(engine::Vec2(labelAt * button.width, 0.5f * button.height));
        m_playButton->addIconOnItem("home_classic_icon.png", engine::Vec2(0.15f * button.width, 0.5f * button.height),
                                    1.0f);
        m_playButton->lowerCaptionWhilePressed();
        // The top edge starts level with the bottom of the visible area, so the button is just out
        // of sight.
        m_playButton->setPosition(playPlace.x, origin.y - 0.5f * button.height);
        moveItemToPos(m_playButton, playPlace, kIntroSeconds);
        items.push_back(m_playButton);
    }

    m_challengeButton = CustomMenuItemImage::create("button_yellow_normal.png", "button_yellow_normal.png",
                                                    [this](engine::Ref* sender) { loadChallengeView(sender); });
    if (m_challengeButton != nullptr) {
        m_challengeButton->setPressAnimationEnabled(false);
        const engine::Size button = m_challengeButton->getContentSize();
        m_challengeButton->addLabel(texts->getStringForKey("challenge"), texts->boldFontFile, labelSize,
                                    engine::Color3B(23, 23, 23));
        m_challengeButton->setLabelAnchorPoint(engine::Vec2(0, 0.5f));
        m_challengeButton->setLabelPos(engine::Vec2(labelAt * button.width, 0.5f * button.height));
        m_challengeButton->addIconOnItem("home_challenge_icon.png",
                                         engine::Vec2(0.15f * button.width, 0.5f * button.height), 1.0f);
        // Without the ribbon the whole block is skipped, including the shrinking of the caption,
        // as there is nothing for the caption to run into.
        if (engine::Scale9Sprite* ribbon = engine::Scale9Sprite::create("coming_soon_ribbon.png")) {
            // The ribbon's word is the language's, written on it; the ribbon stretches between
            // its folded ends to hold a longer word and keeps its right end in place.
            const engine::Size plain = ribbon->getContentSize();
            const float scale = 0.82f;
            // 0.57 of the ribbon gives the Hindi word its 18 pixels of line in landscape (0.55 gave 17.6).
            engine::Label* soon = Common::getLabel(texts->getStringForKey("soon"), texts->boldFontFile,
                                                   0.57f * plain.height, engine::Vec2(), engine::Color3B::WHITE);
            // Without a label the width counts as 0, so the ribbon keeps its plain size.
            const float wordWidth = soon != nullptr ? soon->getContentSize().width : 0;
            // Widens only when the word and its margin need it: a plain ribbon of 100 by 40 with a
            // word 90 wide becomes 126 wide, while a word of 50 leaves it at 100.
            ribbon->setContentSize(engine::Size(std::max(plain.width, wordWidth + 0.9f * plain.height), plain.height));
            // The right end that a plain ribbon centred at 0.87 of the button would have. On a
            // button 400 wide with a plain ribbon of 100 it is 348 + 41 = 389; a ribbon widened to
            // 126 then has its centre at about 337, and its right end is still at 389.
            const float right = 0.87f * button.width + scale * plain.width / 2;
            ribbon->setScale(scale);
            ribbon->setPosition(right - scale * ribbon->getContentSize().width / 2, 0.6f * button.height);
            m_challengeButton->addChild(ribbon, 2);
            if (soon != nullptr) {
                // The place is in the ribbon's unscaled size, because the word is its child and is
                // scaled along with it.
                soon->setPosition(ribbon->getContentSize().width / 2, ribbon->getContentSize().height / 2);
                ribbon->addChild(soon, 1);
            }
            // The word ends short of the ribbon; a longer one is shrunk to the room left.
            if (engine::Label* word = m_challengeButton->getLabel()) {
                // From the caption's left end to the ribbon's left edge, less a margin of 2
                // percent of the button. With the ribbon's left edge at 286 and the caption at 120
                // on a button 400 wide, 158 remain.
                const float room = ribbon->getPositionX() - ribbon->getBoundingBox().size.width / 2 -
                                   word->getPositionX() - 0.02f * button.width;
                // The test uses the width as shown, but the new scale comes from the unscaled
                // width, so it replaces an earlier scale instead of multiplying it.
                if (word->getContentSize().width * word->getScaleX() > room)
                    word->setScale(room / word->getContentSize().width);
            }
        }
        // Starts one row gap lower than the play button, so in the intro both travel the same
        // distance and rise together with their spacing kept.
        m_challengeButton->setPosition(playPlace.x, origin.y - 0.5f * playHeight - gap * H);
        moveItemToPos(m_challengeButton, engine::Vec2(playPlace.x, playPlace.y - gap * H), kIntroSeconds);
        items.push_back(m_challengeButton);
    }

    const ThemePictures theme = themePictures();
    // One row of the table for the small buttons: the member that receives the button, its icon,
    // its horizontal share of the width in each orientation, and its handler.
    struct Small {
        CustomMenuItemImage** field;
        const char* icon;
        float portraitX;
        float landscapeX;
        void (HomeScene::*action)(engine::Ref*);
    };
    const Small smalls[] = {
        {&m_achievementsButton, theme.achievements, 0.5f, 0.65f, &HomeScene::clickOnAchievement},
        {&m_leaderboardButton, theme.leaderboard, 0.28f, 0.49f, &HomeScene::clickOnLeaderBoard},
        {&m_statsButton, theme.statistics, 0.72f, 0.81f, &HomeScene::clickOnStats},
    };
    for (const Small& small : smalls) {
        // Copied so that the callback holds the handler itself; the button outlives this local
        // table.
        auto action = small.action;
        CustomMenuItemImage* button = CustomMenuItemImage::create(
            theme.button, theme.pressed, [this, action](engine::Ref* sender) { (this->*action)(sender); });
        *small.field = button;
        if (button == nullptr)
            continue;
        button->setPressAnimationEnabled(false);
        dressSmallButton(button, small.icon, true);
        button->setScale(0.85f);
        const float x = (portrait() ? small.portraitX : small.landscapeX) * W;
        // Read after the scale is set, so it is the height as shown: a button 100 high counts as
        // 85 and starts with its centre 42.5 further down.
        const float boxHeight = button->getBoundingBox().size.height;
        button->setPosition(x, origin.y - 0.5f * boxHeight - 2 * gap * H);
        moveItemToPos(button, engine::Vec2(x, playPlace.y - 2 * gap * H), kIntroSeconds);
        items.push_back(button);
    }

    if (engine::Menu* menu = engine::Menu::createWithArray(items)) {
        // With the menu at zero, the items' positions are the background's own coordinates, as
        // computed above.
        menu->setPosition(engine::Vec2::ZERO);
        m_background->addChild(menu);
    }
}

// Outside the intro the button goes straight to its place and its start position has no effect. In
// the intro it waits for the duration and then slides for the same time.
void HomeScene::moveItemToPos(CustomMenuItemImage* button, const engine::Vec2& position, float duration) {
    if (!Common::IS_SPLASH) {
        button->setPosition(position);
        return;
    }
    button->runAction(
        engine::Sequence::create(engine::DelayTime::create(duration), engine::MoveTo::create(duration, position)));
    // After the splash init schedules no pulse timer, so the play button's pulse is requested
    // here, alongside its slide.
    if (button == m_playButton)
        GameManager::getInstance()->applyRepeatForeverActionOnBtn(0, 2, button);
}

// Dropping the old timer first makes the wait begin anew: a touch 1.5 seconds into it puts the
// next pulse a full 2 seconds after the touch.
void HomeScene::schedulePulse() {
    unschedule(kPulseKey);
    schedule([this](float elapsed) { startBtnAnimation(elapsed); }, kPulseSeconds, kPulseKey);
}

void HomeScene::startBtnAnimation(float) {
    GameManager::getInstance()->applyRepeatForeverActionOnBtn(0, 2, m_playButton);
}

// Ends a running pulse and restarts the wait, so the button holds still while the player is
// touching the screen. The rotation is reset because a pulse stopped midway could leave the button
// tilted.
bool HomeScene::onTouchDown(engine::Touch*, engine::Event*) {
    if (m_playButton != nullptr && m_playButton->getActionByTag(kPulseActionTag) != nullptr) {
        m_playButton->setRotation(0);
        m_playButton->stopActionByTag(kPulseActionTag);
    }
    schedulePulse();
    return true;
}

// Either asks for a deal number over this screen or goes straight to the play screen;
// homePlayRoute decides from the deal type and whether a stored game exists. The analytics go out
// on both routes, so they count taps and not started games.
void HomeScene::loadGamePlay(engine::Ref*) {
    Common::playEffectSound("button_click.mp3");
    const bool stored = !UserDataHandler::getInstance()->getGameInterMediateStage().empty();
    if (homePlayRoute(Common::IS_RANDOM_DEAL, stored) == PlayRoute::NumberEntry) {
        NewGameStartLayer* dialog = NewGameStartLayer::create(false, 0, LayerTag::kHome, false, false, true, true);
        setKeyBackEnable(false);
        // Paused before the dialog is added, so the pause applies to what the home screen already
        // holds and not to the dialog.
        pauseAllSchedulerAndAction(this);
        if (dialog != nullptr)
            addChild(dialog);
    } else {
        // With a stored game in progress the play screen restores it instead of dealing this number.
        const int deal = DealEntry::drawRandomDeal();
        // Set before the scene is made, so that the play screen is built under its own design
        // size.
        setPlayScreenDesignSize();
        if (engine::Scene* play = makePlayScreenScene(deal, !Common::IS_RANDOM_DEAL))
            engine::Director::getInstance()->replaceScene(play);
    }
    NativeCalls::sendFirebaseAnalytics("select_content",
                                       GameManager::getJsonForValue("content_type", "Game Mode", "item_id", "Classic"));
    NativeCalls::sendGoogleAnalyticsEvent(1, "GAME MODE", "Classic", "");
}

// Opens no game mode: the tap shows a prompt with the challenge text. The second argument is true
// here and false for the sign-in reminder in checkForGPlusPopUp.
void HomeScene::loadChallengeView(engine::Ref*) {
    Common::playEffectSound("button_click.mp3");
    setKeyBackEnable(false);
    if (GooglePlusPopUp* prompt =
            GooglePlusPopUp::create(LanguageManager::getInstance()->getStringForKey("challange_btn_click"), true))
        addChild(prompt);
    NativeCalls::sendFirebaseAnalytics(
        "select_content", GameManager::getJsonForValue("content_type", "Game Mode", "item_id", "Challenge"));
    NativeCalls::sendGoogleAnalyticsEvent(1, "GAME MODE", "Challenge", "");
}

void HomeScene::clickOnLeaderBoard(engine::Ref*) {
    // The two buttons guard each other, so a quick second tap on either opens nothing.
    if (m_achievementsButton != nullptr && !m_achievementsButton->isEnabled())
        return;
    if (m_leaderboardButton != nullptr && !m_leaderboardButton->isEnabled())
        return;
    Common::playEffectSound("button_click.mp3");
    // Offline, only a message appears and enableAfterDelay isn't reached, so the player can try
    // again at once.
    if (!NativeCalls::isInternetConnectionOn()) {
        GameHandler::getInstance()->showMsgOnScreen(this, "no_internet", false, engine::Vec2::ZERO);
        return;
    }
    setKeyBackEnable(false);
    if (LeaderboardLayer* board = LeaderboardLayer::create(false, false))
        addChild(board);
    if (m_leaderboardButton != nullptr)
        m_leaderboardButton->enableAfterDelay();
}

// Has the same guards as the leaderboard, but the achievements are shown by the host platform. No
// child layer is added, and so the back key stays on.
void HomeScene::clickOnAchievement(engine::Ref*) {
    if (m_leaderboardButton != nullptr && !m_leaderboardButton->isEnabled())
        return;
    if (m_achievementsButton != nullptr && !m_achievementsButton->isEnabled())
        return;
    Common::playEffectSound("button_click.mp3");
    if (!NativeCalls::isInternetConnectionOn()) {
        GameHandler::getInstance()->showMsgOnScreen(this, "no_internet", false, engine::Vec2::ZERO);
        return;
    }
    NativeCalls::showAchievements();
    if (m_achievementsButton != nullptr)
        m_achievementsButton->enableAfterDelay();
}

// Guarded only by its own button and open without a connection, unlike the two handlers above.
void HomeScene::clickOnStats(engine::Ref*) {
    if (m_statsButton != nullptr && !m_statsButton->isEnabled())
        return;
    Common::playEffectSound("button_click.mp3");
    setKeyBackEnable(false);
    if (StatsScene* stats = StatsScene::create())
        addChild(stats);
    NativeCalls::sendGoogleAnalyticsEvent(-1, "VISIT STATS", "HOME SCREEN", "");
    if (m_statsButton != nullptr)
        m_statsButton->enableAfterDelay();
}

void HomeScene::openSideMenu(engine::Ref*) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    setKeyBackEnable(false);
    if (SideMenuLayer* menu = SideMenuLayer::create())
        addChild(menu, 0);
}

void HomeScene::clickOnBackBtn(engine::Ref*) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    setKeyBackEnable(false);
    if (GameExitPopUp* exit = GameExitPopUp::create())
        addChild(exit, 1);
}

// Acts on the key's release and asks before leaving. Screens opened from here turn the back key
// off first, so that one press doesn't also bring up the exit question.
void HomeScene::onKeyUp(engine::KeyCode keyCode, engine::Event*) {
    if (keyCode == engine::KeyCode::KEY_BACK)
        clickOnBackBtn(nullptr);
}

void HomeScene::showCrossPromotionalPopUp() {
    setKeyBackEnable(false);
    if (CrossPromotionalPopUp* popup = CrossPromotionalPopUp::create())
        addChild(popup, 10);
}

// Common::CURRENT_THEME must already hold the new theme, since both picture lookups read it. The
// play and challenge buttons look the same in all themes and are left alone; nothing is laid out
// again.
void HomeScene::changeIconOnThemeChange() {
    const ThemePictures theme = themePictures();
    if (m_leaderboardButton != nullptr)
        dressSmallButton(m_leaderboardButton, theme.leaderboard, false);
    if (m_achievementsButton != nullptr)
        dressSmallButton(m_achievementsButton, theme.achievements, false);
    if (m_statsButton != nullptr)
        dressSmallButton(m_statsButton, theme.statistics, false);
    if (m_background != nullptr)
        m_background->setSpriteFrame(backgroundPicture());
}

// Carries out what signInReminderStep decides and returns true only when the reminder is due. The
// date calls are passed as functions, which lets the rule make them only when it needs them.
bool HomeScene::checkForGPlusPopUp() {
    GameManager* manager = GameManager::getInstance();
    UserDataHandler* stored = UserDataHandler::getInstance();
    const SignInReminderStep step = signInReminderStep(
        manager->getHasGooglePlusDone(), stored->getTotalGamesPlayed(), stored->getCurrDateForGooglePlus(),
        [] { return NativeCalls::getCurrDate(); },
        [](const std::string& date) { return NativeCalls::getBackDateDiff(date); });
    // When the rule made no check, nothing else happens: no date is stored, the first-visit flag
    // stays and no notification is requested.
    if (!step.checked)
        return false;
    // An empty text means there is nothing to store, and the saved date stays as it is.
    if (!step.storedText.empty())
        stored->setCurrDateForGooglePlus(step.storedText);
    if (step.open) {
        setKeyBackEnable(false);
        NativeCalls::sendGoogleAnalyticsEvent(1, "G_PLUS", "Displayed", "");
        if (GooglePlusPopUp* prompt =
                GooglePlusPopUp::create(LanguageManager::getInstance()->getStringForKey("g_plus_txt"), false))
            addChild(prompt);
        return true;
    }
    // The first visit only clears the flag, in the manager and in the stored data; the
    // notification waits for a later visit on which no reminder is due.
    if (manager->getHasFirstTimeOnHomeScreen()) {
        manager->setHasFirstTimeOnHomeScreen(false);
        stored->setIsFirstTimeOnHomeScreen(false);
    } else {
        NativeCalls::showPopupNotification();
    }
    return false;
}

// Passes a host reply on to each listed layer that is open at the moment, not just the first. A
// tag without a child gives null, which the cast keeps as null, so closed layers are skipped.
void HomeScene::callbackToCppWithActionAndResponse(int actionCode, std::string response) {
    for (int tag : homeForwardTags()) {
        if (auto* child = dynamic_cast<CustomLayerColor*>(getChildByTag(tag)))
            child->callbackToCppWithActionAndResponse(actionCode, response);
    }
}
