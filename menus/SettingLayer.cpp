/*
 * Builds the settings screen in a fixed order: background and pending values, title bar, panel,
 * scroll view, then rows, as later stages size and attach themselves by nodes made earlier. The
 * row handlers keep their choices in the m_pending members and m_isRandomDealType and leave the
 * values in Common alone. The theme row is no button: onTouchUp tests its area and opens the
 * chooser. The bar's back button and the back key both end in clickOnBackBtn. On the first showing
 * a coach mark is laid over the theme row, and onEnter restores the pause that goes with it.
 */
#include "menus/SettingLayer.h"

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "app/host/NativeCalls.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "help/EducateLayer.h"
#include "menus/CustomizeThemeLayer.h"
#include "table/GamePlayScene.h"

namespace {

const engine::Color3B kRowGrey(48, 48, 48);
// How many button widths a choice button's caption may take: the pair's centres stand two widths apart.
constexpr float kCaptionWidths = 1.8f;

std::string text(const std::string& key) { return LanguageManager::getInstance()->getStringForKey(key); }

// Theme 3 has no case of its own and takes the default red, as does a value outside 1 to 3.
engine::Color3B barColour(int theme) {
    switch (theme) {
    case 1:
        return engine::Color3B(3, 61, 50);
    case 2:
        return engine::Color3B(0, 0, 0);
    default:
        return engine::Color3B(96, 27, 25);
    }
}

// A missing frame gives an empty sprite instead of null, because the callers position and attach
// the result without testing it.
engine::Sprite* frameSprite(const std::string& name) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
    return sprite != nullptr ? sprite : engine::Sprite::create();
}

engine::Sprite* fileSprite(const std::string& name) {
    engine::Sprite* sprite = engine::Sprite::create(name);
    return sprite != nullptr ? sprite : engine::Sprite::create();
}

}  // namespace

SettingLayer* SettingLayer::create(int openerTag, float) {
    auto* screen = new (std::nothrow) SettingLayer();
    // If init fails the half-built screen is deleted here and the caller gets null; deleting a
    // null pointer after a failed allocation does nothing.
    if (screen != nullptr && screen->init(openerTag)) {
        screen->setTag(LayerTag::kSetting);
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

std::string SettingLayer::backgroundPicture(int orientation, int openerTag, int theme) {
    // Themes other than 2 and 3 fall back to set 1, which keeps the landscape index within 0 to 2.
    // Theme 3 reads entry 2, the red picture; theme 0 reads entry 0, the green one.
    const int set = theme == 2 || theme == 3 ? theme : 1;
    if (orientation == 2) {
        const char* const landscape[] = {"green_bg_landscape.png", "grey_bg_landscape.png", "red_bg_landscape.png"};
        return landscape[set - 1];
    }
    // The opener matters in portrait only: theme 2 gives "home_bg_2.png" over the side menu and
    // "game_bg_2.png" over anything else.
    return (openerTag == LayerTag::kSideMenu ? "home_bg_" : "game_bg_") + std::to_string(set) + ".png";
}

bool SettingLayer::init(int openerTag) {
    if (!initWithColor(engine::Color4B(0, 0, 0, 100)))
        return false;
    NativeCalls::sendGoogleAnalyticsScreenName("SETTINGS SCREEN");
    m_openerTag = openerTag;
    // While this is set, the switch and deal handlers store their value without playing a sound,
    // so setting the initial switch positions stays silent.
    m_isBuildingComponents = true;
    initializeComponent();
    addTopLayer();
    createComponent();
    addScrollBar();
    m_isBuildingComponents = false;
    // This has to follow the building of the rows, since showEducateTheme reads the theme row's
    // position. The mark is recorded as shown in both the manager and the user data before it
    // opens.
    GameManager* manager = GameManager::getInstance();
    if (!manager->getHasShownEducateTheme()) {
        manager->setHasShownEducateTheme(true);
        UserDataHandler::getInstance()->setIsShownEducateTheme(true);
        showEducateTheme();
    }
    return true;
}

void SettingLayer::initializeComponent() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    m_hasSettingChanged = false;
    m_backgroundSprite =
        frameSprite(backgroundPicture(Common::CURRENT_ORIENTATION, m_openerTag, Common::CURRENT_THEME));
    m_backgroundSprite->setPosition(window.width * 0.5f, window.height * 0.5f);
    addChild(m_backgroundSprite);
    m_panelHolder = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), window.width, window.height);
    m_panelHolder->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_panelHolder->setPosition(window.width * 0.5f, window.height * 0.5f);
    addChild(m_panelHolder);
    // The pending values start as copies of the current settings, so a row the player does not
    // touch keeps its present value. The theme and card type are noted before the chooser can be
    // opened.
    m_isRandomDealType = Common::IS_RANDOM_DEAL;
    m_pendingTimer = Common::IS_TIMER_ON;
    m_pendingSound = Common::IS_SOUND_ON;
    m_pendingOrientation = Common::CURRENT_ORIENTATION;
    m_themeOnOpen = Common::CURRENT_THEME;
    m_cardTypeOnOpen = Common::CURRENT_CARD_TYPE;
}

void SettingLayer::addTopLayer() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const bool landscape = Common::CURRENT_ORIENTATION == 2;
    // For a visible height of 1000 the bar is 75 high in portrait and 97.5 in landscape.
    // createComponent repeats the landscape figure to make room for the bar, so change both
    // together.
    const float barHeight = visible.height * 0.075f * (landscape ? 1.3f : 1.0f);
    m_topBar =
        engine::LayerColor::create(engine::Color4B(barColour(Common::CURRENT_THEME), 255), visible.width, barHeight);
    m_topBar->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The bar is a child of the background, so its x is measured in that sprite's space and half
    // the sprite's width centres it.
    m_topBar->setPosition(m_backgroundSprite->getContentSize().width * 0.5f,
                          origin.y + visible.height - barHeight * 0.5f);
    m_backgroundSprite->addChild(m_topBar);

    m_backButton = CustomMenuItemImage::createWithSprite(fileSprite("back_button_normal.png"),
                                                         fileSprite("back_button_normal.png"), nullptr,
                                                         [this](engine::Ref* sender) { clickOnBackBtn(sender); });
    if (m_backButton != nullptr) {
        m_backButton->setPressAnimationEnabled(false);
        m_backButton->setPosition(visible.width * 0.05f, barHeight * 0.5f);
        if (engine::Menu* menu = engine::Menu::createWithItem(m_backButton)) {
            menu->setPosition(0, 0);
            m_topBar->addChild(menu);
        }
    }
    engine::Label* title = Common::getLabel(
        text("settings"), LanguageManager::getInstance()->boldFontFile, visible.height * (landscape ? 0.06f : 0.03f),
        engine::Vec2(visible.width * 0.15f, barHeight * 0.5f), engine::Color3B::WHITE);
    // Anchored at its left edge, the title grows to the right and keeps its start at 15% of the
    // width, whatever the language.
    title->setAnchorPoint(engine::Vec2(0, 0.5f));
    m_topBar->addChild(title);
}

void SettingLayer::createComponent() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Size holder = m_panelHolder->getContentSize();
    engine::Sprite* panel = engine::Scale9Sprite::createWithSpriteFrameName("setting_bg.png");
    m_settingPanel = panel != nullptr ? panel : engine::Sprite::create();
    m_settingPanel->setPosition(holder.width * 0.5f, holder.height * 0.5f);
    m_panelHolder->addChild(m_settingPanel);
    // The picture's natural size, read before the panel is resized. An empty fallback sprite may
    // have no height, which the portrait branch checks before dividing by it.
    const engine::Size own = m_settingPanel->getContentSize();
    if (Common::CURRENT_ORIENTATION == 2) {
        const float barHeight = visible.height * 0.075f * 1.3f;
        // With a visible height of 1000 the bar takes 97.5, so the panel is 1000 - 165.75 = 834.25
        // high, and the next line lowers it by 37.5 from the middle.
        m_settingPanel->setContentSize(engine::Size(visible.width * 0.9f, visible.height - barHeight * 1.7f));
        m_settingPanel->setPosition(holder.width * 0.5f, holder.height * 0.5f - visible.height * 0.075f / 2);
    } else if (own.height > 0) {
        // The scale is worked out from the natural height, then the content is cut to 80% of it.
        // For a picture 500 high and a visible height of 1000 the scale is 1.6095 and the content
        // 400, about 644 on screen. Children inherit the scale, so the rows are laid out in the
        // unscaled content size.
        m_settingPanel->setScale(visible.height * 0.925f / own.height * 0.87f);
        m_settingPanel->setContentSize(engine::Size(own.width * 1.2f, own.height * 0.8f));
    }
}

void SettingLayer::addScrollBar() {
    const engine::Size panel = m_settingPanel->getContentSize();
    const bool landscape = Common::CURRENT_ORIENTATION == 2;
    // In landscape the rows need more height than the panel has, so the content is 1.7 times as
    // high and scrolls. In portrait it equals the panel, which is why bouncing is turned off
    // below.
    const engine::Size content(panel.width, landscape ? panel.height * 1.7f : panel.height);
    m_scrollContainer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), content.width, content.height);
    m_scrollView = engine::ScrollView::create(panel, m_scrollContainer);
    m_scrollView->setDirection(engine::ScrollView::Direction::VERTICAL);
    m_scrollView->setAnchorPoint(engine::Vec2(0.5f, 1));
    m_scrollView->setDelegate(this);
    m_scrollView->setContentSize(content);
    if (!landscape)
        m_scrollView->setBounceable(false);
    // Content is measured from the bottom, so a negative offset is needed to open at the top row.
    // A landscape panel 800 high has content of 1360 and an offset of -560; in portrait the offset
    // is 0.
    m_scrollView->setContentOffset(engine::Vec2(0, panel.height - content.height), false);
    m_scrollView->setPosition(panel.width * 0.5f, panel.height);
    m_settingPanel->addChild(m_scrollView);
    addComponentToScrollBar();
}

// Lays out the rows with a cursor, y, that climbs from the bottom. The helpers share y, iconHeight
// and buttons by reference, so the order of their calls is part of the layout. They run only
// inside this method; the click handlers that outlive it capture just the screen.
void SettingLayer::addComponentToScrollBar() {
    LanguageManager* texts = LanguageManager::getInstance();
    const engine::Size container = m_scrollContainer->getContentSize();
    const float cw = container.width;
    const float ch = container.height;
    const float panelHeight = m_settingPanel->getContentSize().height;
    const bool landscape = Common::CURRENT_ORIENTATION == 2;
    // Steps are shares of the content height. With ch at 1000 the timer sits at 90, its separator
    // at 160 and the sound row at 230.
    const float step = ch * 0.07f;
    float y = ch * 0.09f;
    float iconHeight = 0;
    std::vector<engine::MenuItem*> buttons;

    auto addIconAndLabel = [&](const std::string& icon, const std::string& key, float at) {
        engine::Sprite* sprite = frameSprite(icon);
        sprite->setAnchorPoint(engine::Vec2(0, 0.5f));
        sprite->setPosition(cw * 0.05f, at);
        m_scrollContainer->addChild(sprite);
        // Left behind for addRowButton and the theme touch area, which take their height from the
        // latest icon; call this helper before them.
        iconHeight = sprite->getContentSize().height;
        engine::Label* label =
            Common::getLabel(text(key), texts->regularFontFile, sprite->getContentSize().width * 0.5f,
                             engine::Vec2(cw * 0.2f, at), engine::Color3B::BLACK);
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        m_scrollContainer->addChild(label);
    };
    auto addSwitch = [&](engine::ControlSwitch::Callback handler, bool value) {
        engine::Sprite* thumb = frameSprite("switch-thumb.png");
        thumb->setScale(1.07f);
        // The track pictures carry no word: "on" and "off" are the language's, beside the thumb.
        engine::Label* on =
            Common::getLabel(text("switch_on"), texts->boldFontFile, 16, engine::Vec2(0, 0), engine::Color3B::WHITE);
        engine::Label* off =
            Common::getLabel(text("switch_off"), texts->boldFontFile, 16, engine::Vec2(0, 0), engine::Color3B::WHITE);
        engine::ControlSwitch* control = engine::ControlSwitch::create(
            fileSprite("switch-mask.png"), fileSprite("switch-on.png"), fileSprite("switch-off.png"), thumb, on, off);
        // A null switch is handed back as it is; clickOnTimerItem and clickOnSoundItem test for
        // it.
        if (control == nullptr)
            return control;
        // Each word keeps to its half, clear of the thumb.
        for (engine::Label* word : {on, off})
            CustomMenuItemImage::fitLabelToWidth(word,
                                                 control->getContentSize().width - thumb->getBoundingBox().size.width);
        control->setAnchorPoint(engine::Vec2(1, 0.5f));
        control->setPosition(cw * 0.95f, y);
        // The raised order keeps the switch above the menu of row buttons, which is added to the
        // same container later and covers the full row.
        m_scrollContainer->addChild(control, 1);
        // The listener goes on before the value is set, so a change event raised by setOn finds
        // the handler in place while the building flag still mutes it.
        control->addValueChangedListener(std::move(handler));
        control->setOn(value);
        return control;
    };
    auto addRowButton = [&](const std::function<void(engine::Ref*)>& handler) {
        auto* button = CustomMenuItemImage::create("exit_button.png", "exit_button_selector.png", handler);
        if (button == nullptr)
            return button;
        // Invisible pictures: only the row's touch area counts.
        button->setCascadeOpacityEnabled(true);
        button->setOpacity(0);
        button->setPressAnimationEnabled(false);
        button->setPosition(cw * 0.5f, y);
        const engine::Size size = button->getContentSize();
        // Stretches the picture to the full row, guarding against division by a zero size. A 300
        // by 100 picture in a row 600 wide with an icon 80 high gets scales of 2 and 0.8.
        if (size.width > 0 && size.height > 0) {
            button->setScaleX(cw / size.width);
            button->setScaleY(iconHeight / size.height);
        }
        buttons.push_back(button);
        return button;
    };
    auto addSeparator = [&] {
        engine::LayerColor* line =
            engine::LayerColor::create(engine::Color4B(kRowGrey, 255), cw + 1, panelHeight * 0.002f);
        line->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        line->setPosition(cw * 0.5f, y);
        m_scrollContainer->addChild(line);
    };
    // On entry y is the header's lower edge; on return it is one step above the upper edge, ready
    // for the next row. In portrait with ch at 1000, y of 300 and a height of 50 put the centre at
    // 325 and leave y at 420.
    auto addHeader = [&](const std::string& key) {
        const float height = panelHeight * (landscape ? 0.08f : 0.05f);
        engine::LayerColor* header = engine::LayerColor::create(engine::Color4B(kRowGrey, 255), cw, height);
        header->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        y += height / 2;
        header->setPosition(cw * 0.5f, y);
        y += step + height / 2;
        engine::Label* label = Common::getLabel(text(key), texts->boldFontFile, cw * (landscape ? 0.03f : 0.04f),
                                                engine::Vec2(cw * 0.1f, height * 0.5f), engine::Color3B::WHITE);
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        header->addChild(label);
        m_scrollContainer->addChild(header);
    };
    // Pairs of choice buttons, the first at the right edge and the second two widths to its left.
    auto addChoice = [&](engine::Node* normal, const std::string& key, const std::function<void(engine::Ref*)>& handler,
                         CustomMenuItemImage* first) {
        engine::Node* selected = nullptr;
        if (auto* sprite = dynamic_cast<engine::Sprite*>(normal)) {
            // A node can have only one parent, so the selected state gets a second sprite made
            // from the same frame.
            selected = engine::Sprite::createWithSpriteFrame(sprite->getSpriteFrame());
        }
        auto* button = CustomMenuItemImage::createWithSprite(normal, selected, nullptr, handler);
        if (button == nullptr)
            return button;
        button->setPressAnimationEnabled(false);
        button->setAnchorPoint(engine::Vec2(1, 0.5f));
        // Both buttons are anchored at their right edge. With cw 600 and buttons 60 wide the first
        // stands at 570 and the second at 450, so their centres are 120 apart and each caption may
        // take 108. Should the first be null, the second takes the right-hand place.
        const float x = first == nullptr ? cw * 0.95f : first->getPositionX() - 2 * first->getContentSize().width;
        button->setPosition(x, y);
        const engine::Size size = button->getContentSize();
        button->addLabel(text(key), texts->regularFontFile, size.width * 0.3f, engine::Color3B::BLACK);
        // A negative y puts the caption below the button's lower edge, so the rows leave extra
        // space under a pair.
        button->setLabelPos(engine::Vec2(size.width * 0.5f, -0.3f * size.height));
        // The caption under the button may take the room up to the caption of the pair's other
        // button, whose centre is two widths away; only a longer one is shrunk.
        if (engine::Label* caption = button->getLabel()) {
            // Back to full size first, so that the fit alone decides the final scale.
            caption->setScale(1);
            CustomMenuItemImage::fitLabelToWidth(caption, kCaptionWidths * size.width);
        }
        buttons.push_back(button);
        return button;
    };

    // Bottom up: timer, sound, "game_mode", theme, orientation, "pref", deal type.
    addIconAndLabel("setting_timer.png", "timer", y);
    m_timerSwitch =
        addSwitch([this](engine::Ref* sender, engine::ControlSwitch::EventType event) { clickOnTimer(sender, event); },
                  Common::IS_TIMER_ON);
    // Added after the icon and label, whose height sets the height of this touch area.
    m_timerRowButton = addRowButton([this](engine::Ref* sender) { clickOnTimerItem(sender); });
    y += step;
    addSeparator();
    y += step;
    addIconAndLabel("setting_sound.png", "sound", y);
    m_soundSwitch =
        addSwitch([this](engine::Ref* sender, engine::ControlSwitch::EventType event) { clickOnSound(sender, event); },
                  Common::IS_SOUND_ON);
    m_soundRowButton = addRowButton([this](engine::Ref* sender) { clickOnSoundItem(sender); });
    y += step;
    addHeader("game_mode");
    addIconAndLabel("setting_custom.png", "theme", y);
    // A fully transparent layer that serves as a rectangle for onTouchUp and as the anchor point
    // of the coach mark.
    m_themeTouchArea = engine::LayerColor::create(engine::Color4B(110, 110, 110, 0), cw, iconHeight);
    m_themeTouchArea->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_themeTouchArea->setPosition(cw * 0.5f, y);
    m_scrollContainer->addChild(m_themeTouchArea);
    y += step;
    addSeparator();
    // Two steps instead of one, because the captions of the orientation buttons hang below them
    // into this gap.
    y += 2 * step;
    addIconAndLabel("setting_orientation.png", "orientation", y);
    // The landscape button comes first because the portrait button is placed relative to it.
    m_landscapeButton = addChoice(
        fileSprite(Common::CURRENT_ORIENTATION == 2 ? "landscape_active.png" : "landscape_normal.png"), "landscape",
        [this](engine::Ref* sender) { selectLandscapeOrientaion(sender); }, nullptr);
    m_portraitButton = addChoice(
        fileSprite(Common::CURRENT_ORIENTATION == 1 ? "portrait_active.png" : "portrait_normal.png"), "portrait",
        [this](engine::Ref* sender) { selectPortraitOrientaion(sender); }, m_landscapeButton);
    y += step;
    addHeader("pref");
    // A step under the header, as under every row: the buttons' captions stand clear of it.
    y += step;
    m_randomDealButton = addChoice(
        frameSprite(Common::IS_RANDOM_DEAL ? "setting_random_green.png" : "setting_random.png"), "random",
        [this](engine::Ref* sender) { clickOnRandomDeal(sender); }, nullptr);
    m_numberedDealButton = addChoice(
        frameSprite(Common::IS_RANDOM_DEAL ? "setting_number.png" : "setting_number_green.png"), "numbered",
        [this](engine::Ref* sender) { clickOnNumberedDeal(sender); }, m_randomDealButton);
    // Placed at a fixed share of the height and not at y: with ch at 1000 in portrait the buttons
    // are at 890 and this icon at 910.
    addIconAndLabel("setting_deal_type.png", "deal_type", ch * 0.91f);

    // One menu holds all the buttons. It sits at the container's origin, so the positions given
    // above in container space hold unchanged.
    if (engine::Menu* menu = engine::Menu::createWithArray(buttons)) {
        menu->setPosition(0, 0);
        m_scrollContainer->addChild(menu);
    }
}

// --- rows ----------------------------------------------------------------------------------

void SettingLayer::clickOnTimer(engine::Ref* sender, engine::ControlSwitch::EventType) {
    auto* control = dynamic_cast<engine::ControlSwitch*>(sender);
    if (control == nullptr)
        return;
    m_pendingTimer = control->isOn();
    if (!m_isBuildingComponents)
        Common::playEffectSound(m_pendingTimer ? "side_menu_open.mp3" : "side_menu_close.mp3");
    // Over the play screen the clock shows or hides at once; it keeps running either way.
    if (auto* play = dynamic_cast<GamePlayScene*>(getParent()))
        play->setClockShown(m_pendingTimer);
}

void SettingLayer::clickOnSound(engine::Ref* sender, engine::ControlSwitch::EventType) {
    auto* control = dynamic_cast<engine::ControlSwitch*>(sender);
    if (control == nullptr)
        return;
    // Common::IS_SOUND_ON keeps its old value here; the new one waits in m_pendingSound.
    m_pendingSound = control->isOn();
    if (!m_isBuildingComponents)
        Common::playEffectSound(m_pendingSound ? "side_menu_open.mp3" : "side_menu_close.mp3");
}

// Writes no pending value of its own: m_pendingTimer is set in clickOnTimer, the switch's
// listener.
void SettingLayer::clickOnTimerItem(engine::Ref*) {
    if (m_timerSwitch != nullptr)
        m_timerSwitch->setOn(!m_timerSwitch->isOn(), true);
}

void SettingLayer::clickOnSoundItem(engine::Ref*) {
    if (m_soundSwitch != nullptr)
        m_soundSwitch->setOn(!m_soundSwitch->isOn(), true);
}

namespace {

// Callers pass two separate sprites even for the same picture, as each becomes a node of the
// button. The button is null when its creation failed, and the choice itself is still stored by
// the caller.
void showPicture(CustomMenuItemImage* button, engine::Sprite* normal, engine::Sprite* selected) {
    if (button == nullptr)
        return;
    button->setNormalImage(normal);
    button->setSelectedImage(selected);
}

}  // namespace

// Records the choice and redraws the pair without rotating anything. Both buttons are redrawn
// whatever was chosen before, so a second tap on the same one changes nothing.
void SettingLayer::selectLandscapeOrientaion(engine::Ref*) {
    m_pendingOrientation = 2;
    showPicture(m_landscapeButton, fileSprite("landscape_active.png"), fileSprite("landscape_active.png"));
    showPicture(m_portraitButton, fileSprite("portrait_normal.png"), fileSprite("portrait_normal.png"));
}

void SettingLayer::selectPortraitOrientaion(engine::Ref*) {
    m_pendingOrientation = 1;
    showPicture(m_portraitButton, fileSprite("portrait_active.png"), fileSprite("portrait_active.png"));
    showPicture(m_landscapeButton, fileSprite("landscape_normal.png"), fileSprite("landscape_normal.png"));
}

// Marks the choice on the screen alone, leaving Common::IS_RANDOM_DEAL as it was. The setter
// setIsRandomDealType changes the flag without the pictures; this handler and its counterpart
// below keep the two in step.
void SettingLayer::clickOnRandomDeal(engine::Ref*) {
    if (!m_isBuildingComponents)
        Common::playEffectSound("Generic_Tap_Sound.aac");
    m_isRandomDealType = true;
    showPicture(m_randomDealButton, frameSprite("setting_random_green.png"), frameSprite("setting_random_green.png"));
    showPicture(m_numberedDealButton, frameSprite("setting_number.png"), frameSprite("setting_number.png"));
}

void SettingLayer::clickOnNumberedDeal(engine::Ref*) {
    if (!m_isBuildingComponents)
        Common::playEffectSound("Generic_Tap_Sound.aac");
    m_isRandomDealType = false;
    showPicture(m_numberedDealButton, frameSprite("setting_number_green.png"), frameSprite("setting_number_green.png"));
    showPicture(m_randomDealButton, frameSprite("setting_random.png"), frameSprite("setting_random.png"));
}

void SettingLayer::clickOnCustomizeTheme(engine::Ref*) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    CustomizeThemeLayer* chooser = CustomizeThemeLayer::create();
    if (chooser == nullptr)
        return;
    // The back key is turned off only once the chooser exists, so a failed creation leaves the
    // screen's own key working.
    setKeyBackEnable(false);
    addChild(chooser);
}

void SettingLayer::showEducateTheme() {
    setKeyBackEnable(false);
    // The pause comes before the mark is added, so the mark is not paused along with the screen's
    // other nodes.
    pauseAllSchedulerAndAction(this);
    // The touch area's position is in the scroll container's space. Going through world space
    // takes in the scroll offset and the panel's scale before the point is used in the screen's
    // own space.
    engine::Vec2 point = convertToNodeSpace(m_scrollContainer->convertToWorldSpace(m_themeTouchArea->getPosition()));
    point.y += 20;
    if (EducateLayer* mark = EducateLayer::create(text("educate_txt_theme_1"), point, 257)) {
        addChild(mark, 100);
        // During init the screen is not yet in a running scene, so the mark is remembered for
        // onEnter. Once the screen is running, the pause above is enough.
        if (!isRunning())
            m_coachMark = mark;
    }
}

void SettingLayer::onEnter() {
    // The base goes first because entering is what resumes the nodes; a pause made before it would
    // be undone.
    CustomLayerColor::onEnter();
    if (m_coachMark == nullptr)
        return;
    // Entering the scene resumes every node; the screen stays paused under its coach mark,
    // which itself runs.
    engine::Node* mark = m_coachMark;
    // Cleared at once, so a later entry into the scene does not pause the screen again.
    m_coachMark = nullptr;
    if (mark->getParent() != this)
        return;
    // The order matters: the pause takes in the mark, now a child, and the next line wakes it
    // alone.
    pauseAllSchedulerAndAction(this);
    resumeAllSchedulerAndAction(mark);
}

void SettingLayer::changeTextureOnThemeChange() {
    const int theme = Common::CURRENT_THEME;
    // An unknown theme leaves the bar's colour as it is, while backgroundPicture maps it to set 1.
    if (theme >= 1 && theme <= 3)
        m_topBar->setColor(barColour(theme));
    // If the frame is not in the cache the background keeps its present picture.
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(
            backgroundPicture(Common::CURRENT_ORIENTATION, m_openerTag, theme)))
        m_backgroundSprite->setSpriteFrame(frame);
}

// --- hooks ---------------------------------------------------------------------------------

bool SettingLayer::onTouchDown(engine::Touch*, engine::Event*) { return true; }

void SettingLayer::onTouchDrag(engine::Touch*, engine::Event*) {}

void SettingLayer::onTouchUp(engine::Touch* touch, engine::Event*) {
    if (m_themeTouchArea == nullptr)
        return;
    // The touch is converted to the container's space, where the theme area's box is measured, so
    // the row is found at any scroll offset.
    const engine::Vec2 point = m_scrollContainer->convertTouchToNodeSpace(touch);
    if (m_themeTouchArea->getBoundingBox().containsPoint(point))
        clickOnCustomizeTheme(nullptr);
}

void SettingLayer::onKeyUp(engine::KeyCode keyCode, engine::Event*) {
    // Key code 6 takes the same way out as the back button; other keys are ignored.
    if (static_cast<int>(keyCode) == 6)
        clickOnBackBtn(nullptr);
}

void SettingLayer::callbackToCppWithActionAndResponse(int, std::string) {}

// The delegate interface asks for both scroll hooks; this screen has nothing to update when the
// view moves.
void SettingLayer::scrollViewDidScroll(engine::ScrollView*) {}

void SettingLayer::scrollViewDidZoom(engine::ScrollView*) {}
