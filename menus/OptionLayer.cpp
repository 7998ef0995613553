/*
 * Builds the in-game menu's panel and rows, animates them in and turns a released row into an
 * action on the play screen. Set-up runs once, from create through init: the panel is placed
 * against the bottom bar, then filled with buttons whose tags later select the action. An action
 * ends in a layer put on the play screen in the menu's place, in a whole new scene, or in the
 * share dialog, which sits on the menu itself and answers through the button callbacks. The play
 * screen pointer may be null, so the code that needs it checks first.
 */
#include "menus/OptionLayer.h"

#include <algorithm>
#include <string>

#include "app/Common.h"
#include "app/GameManager.h"
#include "app/GenericPopUpScreen.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/ScreenRoutes.h"
#include "app/host/NativeCalls.h"
#include "endgame/SolutionScene.h"
#include "engine/Actions.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Ease.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "menus/DealEntry.h"
#include "menus/MenuNodes.h"
#include "menus/NewGameStartLayer.h"
#include "menus/OptionRows.h"
#include "menus/SettingLayer.h"
#include "records/BookmarkLayer.h"
#include "server/ServerEndpoints.h"
#include "table/GameHandler.h"
#include "table/GamePlayScene.h"

namespace {

constexpr int kShareDialog = 1;
// share() hands one of these two codes to NativeCalls::shareBookMarkedGame to tell it which way to
// share.
constexpr int kShareThroughSocialNetwork = 6006;
constexpr int kShareThroughShareSheet = 6001;

}  // namespace

// Returns an autoreleased menu, so the caller has to add it to a parent to keep it. A failed init
// deletes the half-built object and gives null.
OptionLayer* OptionLayer::create(GamePlayScene* playScreen, bool solutionKnown) {
    auto* menu = new (std::nothrow) OptionLayer();
    if (menu != nullptr && menu->init(playScreen, solutionKnown)) {
        menu->setTag(LayerTag::kOption);
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

// The order matters: both arguments are stored before the building steps read them, and the panel
// must exist before addingButton measures it. The layer's own colour has zero alpha, so the table
// stays visible around the panel.
bool OptionLayer::init(GamePlayScene* playScreen, bool solutionKnown) {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0)))
        return false;
    Common::playEffectSound("side_menu_open.mp3");
    m_playScreen = playScreen;
    m_solutionKnown = solutionKnown;
    initializeComponents();
    createComponents();
    addingButton();
    return true;
}

void OptionLayer::initializeComponents() {}

void OptionLayer::createComponents() {
    m_menuPanel = engine::Sprite::create("game_menu_bg.png");
    if (m_menuPanel == nullptr)
        m_menuPanel = engine::Sprite::create();
    // With the anchor in the lower-left corner, that corner stays put while the panel scales up,
    // so the menu seems to grow out of the bar.
    m_menuPanel->setAnchorPoint(engine::Vec2(0, 0));
    engine::Node* bar = m_playScreen != nullptr ? m_playScreen->getBottomBar() : nullptr;
    if (bar != nullptr) {
        // The bar keeps its bottom-centre point as its position; the panel's corner goes half a bar to its left.
        engine::Vec2 corner = convertToNodeSpace(bar->getPosition());
        corner.x -= bar->getContentSize().width * bar->getScaleX() / 2;
        // A quarter of the bar's height off the screen's edge, and above the line naming the
        // deal, which the menu would otherwise half cover.
        const float margin = 0.25f * bar->getContentSize().height * bar->getScaleY();
        // For a bar 1000 wide and 200 high at scale 1, centred at x 540 with its bottom at y 0,
        // the left edge is 40 and the margin 50, which puts the corner at (90, 50).
        corner += engine::Vec2(margin, margin);
        if (engine::Label* deal = m_playScreen->getDealTypeLabel()) {
            const engine::Vec2 top =
                convertToNodeSpace(deal->convertToWorldSpace(engine::Vec2(0, deal->getContentSize().height)));
            // Taking the larger value only ever lifts the panel: with a corner at y 50, a margin
            // of 50 and the deal line's top at y 80, it moves up to 130.
            corner.y = std::max(corner.y, top.y + margin);
        }
        m_menuPanel->setPosition(corner);
    }
    m_menuPanel->setScale(0);
    addChild(m_menuPanel);
    m_menuPanel->runAction(engine::EaseIn::create(engine::ScaleTo::create(0.1f, 1), 1));
}

// Lays the rows out in the panel's unscaled content size, so it works although the panel stands at
// scale 0 at this moment. OptionRows decides which rows there are and where they go; the loop only
// creates the nodes and chains their fades.
void OptionLayer::addingButton() {
    LanguageManager* texts = LanguageManager::getInstance();
    const std::vector<OptionRows::Row> rows = OptionRows::rows(m_solutionKnown, texts->languageName);
    const int count = static_cast<int>(rows.size());
    const engine::Size panel = m_menuPanel->getContentSize();
    const engine::Size slot = OptionRows::rowSize(panel, count);
    float delay = 0.015f;
    const float fadeStep = 0.015f;
    for (int i = 0; i < count; ++i) {
        const OptionRows::Row& row = rows[i];
        engine::ui::Button* button = engine::ui::Button::create();
        // The tag is the sole link between a row and its action: onButtonTouchListner switches on
        // it, so a new row needs a case there too.
        button->setTag(row.tag);
        button->setScale9Enabled(true);
        button->setContentSize(engine::Size(slot.width * 0.9f, slot.height * 0.9f));
        button->setPosition(OptionRows::rowCentre(panel, count, i));
        button->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            onButtonTouchListner(sender, type);
        });
        m_menuPanel->addChild(button);
        const engine::Size size = button->getContentSize();

        engine::Sprite* icon = engine::Sprite::create(row.icon);
        if (icon == nullptr)
            icon = engine::Sprite::create();
        // The touch handler finds the icon and the label by these names to recolour them; renaming
        // one here alone would silently end its press colour.
        icon->setName("icon");
        icon->setAnchorPoint(engine::Vec2(0, 0.5f));
        icon->setPosition(size.width * 0.06f, size.height * 0.5f);
        icon->setColor(OptionRows::kRestingIcon);
        icon->setOpacity(0);
        button->addChild(icon);

        engine::Label* label = Common::getLabel(texts->getStringForKey(row.labelKey), texts->regularFontFile,
                                                panel.width * 0.07f, engine::Vec2(0, 0), engine::Color3B::BLACK);
        label->setName("label");
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setPosition(size.width * 0.18f, size.height * 0.5f);
        label->setOpacity(0);
        button->addChild(label);

        engine::LayerColor* separator = nullptr;
        // The first row gets no separator, so the lines fall between rows: four rows have three.
        if (i > 0) {
            separator = engine::LayerColor::create(engine::Color4B(48, 48, 48, 255), panel.width * 0.8f, 3);
            separator->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            separator->setPosition(panel.width / 2, OptionRows::separatorY(panel, count, i));
            m_menuPanel->addChild(separator);
        }
        // The rows light up from the bottom, label before icon.
        label->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(fadeStep)));
        // One running delay staggers everything. Row 0 starts its label at 0.015 s and its icon at
        // 0.030 s; row 1 starts its label at 0.045 s and, with the separator's step in between,
        // its icon at 0.075 s.
        delay += fadeStep;
        if (separator != nullptr) {
            separator->runAction(
                engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(fadeStep)));
            delay += fadeStep;
        }
        icon->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(fadeStep)));
        delay += fadeStep;
    }
}

void OptionLayer::onButtonTouchListner(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (button == nullptr)
        return;
    const int tag = button->getTag();
    engine::log("OptionLayer Button Tag = %d", tag);
    engine::Node* icon = button->getChildByName("icon");
    engine::Node* label = button->getChildByName("label");
    // Puts back the colours the row had before the press; shared by release and cancel.
    auto rest = [&] {
        if (icon != nullptr)
            icon->setColor(OptionRows::kRestingIcon);
        if (label != nullptr)
            label->setColor(engine::Color3B::BLACK);
    };
    switch (type) {
    case engine::ui::Widget::TouchEventType::BEGAN: {
        const OptionRows::Accent accent = OptionRows::pressedAccent(Common::CURRENT_THEME);
        if (icon != nullptr)
            icon->setColor(accent.icon);
        if (label != nullptr)
            label->setColor(accent.label);
        break;
    }
    case engine::ui::Widget::TouchEventType::MOVED:
        break;
    case engine::ui::Widget::TouchEventType::ENDED:
        // Colours are reset before the action runs, because the action may remove the menu, while
        // the share row leaves it open and must not stay lit.
        rest();
        switch (tag) {
        case OptionRows::kRestart:
            restartGame(sender);
            break;
        case OptionRows::kNewDeal:
            loadNewDeal(sender);
            break;
        case OptionRows::kSolution:
            showSolution(sender);
            break;
        case OptionRows::kSettings:
            openSettingScreen(sender);
            break;
        case OptionRows::kBookmarks:
            openBookMarksGame(sender);
            break;
        case OptionRows::kShare:
            shareCurrentGame(sender);
            break;
        default:
            break;
        }
        break;
    // A cancelled press restores the colours and runs no action.
    case engine::ui::Widget::TouchEventType::CANCELED:
        rest();
        break;
    }
}

void OptionLayer::restartGame(engine::Ref*) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    if (m_playScreen == nullptr)
        return;
    if (m_playScreen->getMoves() >= 1) {
        // With new-deal mode off, the dialog asks the restart question; the restart itself is then
        // left to its answer.
        openInPlace(NewGameStartLayer::create(false, 0, LayerTag::kOption, m_solutionKnown, false, false, false));
        return;
    }
    // With no move made there is nothing to confirm. The deal number and its numbered flag come
    // from the current play screen, so the new scene shows the same deal.
    GameHandler::getInstance()->isGameRestarted = true;
    NewGameStartLayer::clearCurrGameData();
    setPlayScreenDesignSize();
    if (engine::Scene* play = makePlayScreenScene(m_playScreen->getDealNumber(), m_playScreen->isNumberedDeal()))
        engine::Director::getInstance()->replaceScene(play);
}

void OptionLayer::loadNewDeal(engine::Ref*) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    if (m_playScreen == nullptr)
        return;
    // A numbered deal opens the number entry whether or not moves were made, so this test comes
    // before the move count.
    if (m_playScreen->isNumberedDeal()) {
        openInPlace(NewGameStartLayer::create(false, 0, LayerTag::kOption, m_solutionKnown, false, false, true));
        return;
    }
    if (m_playScreen->getMoves() >= 1) {
        // Passing true for random deals leaves out the number entry, so the dialog only confirms
        // the start.
        openInPlace(NewGameStartLayer::create(false, 0, LayerTag::kOption, m_solutionKnown, true, false, true));
        return;
    }
    // Sent before the next deal is drawn, so the event carries the number of the deal being
    // skipped.
    NativeCalls::sendGoogleAnalyticsEvent(1, "GAME SKIPPED", Common::IS_RANDOM_DEAL ? "Random" : "Numbered",
                                          std::to_string(m_playScreen->getDealNumber()));
    NewGameStartLayer::clearCurrGameData();
    const int deal = DealEntry::drawRandomDeal();
    setPlayScreenDesignSize();
    if (engine::Scene* play = makePlayScreenScene(deal, !Common::IS_RANDOM_DEAL))
        engine::Director::getInstance()->replaceScene(play);
}

void OptionLayer::showSolution(engine::Ref*) {
    if (m_playScreen == nullptr)
        return;
    // The replay replaces the play scene instead of covering it, so the game has to be stored
    // before the switch.
    m_playScreen->saveGameStage();
    if (engine::Scene* replay = SolutionScene::scene(m_playScreen->getDealNumber(), m_playScreen->getSolutionText(),
                                                     m_playScreen->isNumberedDeal()))
        engine::Director::getInstance()->replaceScene(replay);
}

void OptionLayer::openSettingScreen(engine::Ref*) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    openInPlace(SettingLayer::create(LayerTag::kGamePlay, 0.0f));
    NativeCalls::sendGoogleAnalyticsEvent(-1, "VISIT SETTINGS", "GAME SCREEN", "");
}

void OptionLayer::openBookMarksGame(engine::Ref*) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    openInPlace(BookmarkLayer::create(LayerTag::kGamePlay));
}

void OptionLayer::shareCurrentGame(engine::Ref*) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    showPopUp(kShareDialog);
}

void OptionLayer::showPopUp(int popUpId) {
    GenericPopUpScreen* dialog = GenericPopUpScreen::create();
    if (dialog == nullptr)
        return;
    // The dialog becomes a child of the menu, not of the play screen; share() and
    // onCrossButtonClicked rely on that parent when they close it.
    addChild(dialog);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Scale9Sprite* box = engine::Scale9Sprite::create("popup_bg.png");
    if (box != nullptr) {
        // Orientation 1 gets a wide, low box: 864 by 576 on a 1080 by 1920 view. Otherwise a 1920
        // by 1080 view gives 960 by 432.
        box->setContentSize(Common::CURRENT_ORIENTATION == 1
                                ? engine::Size(visible.width * 0.8f, visible.height * 0.3f)
                                : engine::Size(visible.width * 0.5f, visible.height * 0.4f));
    }
    dialog->setDialog(box, popUpId, 2);
    LanguageManager* texts = LanguageManager::getInstance();
    dialog->setPopUpDescription(texts->getStringForKey("share_via"), texts->regularFontFile, 35, "", "", 0, "", "", 0);
}

// Both share answers end here with the dialog as sender. The dialog is closed first, even when
// there is no play screen to share from, and only if it is this menu's child. The menu itself
// stays open.
void OptionLayer::share(engine::Ref* sender, bool socialNetwork) {
    if (auto* dialog = dynamic_cast<engine::Node*>(sender); dialog != nullptr && dialog->getParent() == this) {
        MenuNodes::removeFromParentLater(dialog);
    }
    if (m_playScreen == nullptr)
        return;
    NativeCalls::sendGoogleAnalyticsEvent(1, "SHARE", socialNetwork ? "Fb" : "Generic", "Share Game from Bottom Menu");
    NativeCalls::sendFirebaseAnalytics(
        "share", GameManager::getJsonForValue("content_type", "Game Link", "item_id", "Share Game from Bottom Menu"));
    LanguageManager* texts = LanguageManager::getInstance();
    const int deal = m_playScreen->getDealNumber();
    // The number is joined directly between the two texts, so any spaces around it must be part of
    // the translated strings.
    const std::string message = texts->getStringForKey("share_link_msg_1") + std::to_string(deal) +
                                texts->getStringForKey("share_link_msg_2") + "\n";
    NativeCalls::shareBookMarkedGame(deal, socialNetwork ? kShareThroughSocialNetwork : kShareThroughShareSheet,
                                     message, getGameServerBase() + "/docs/Kestrow/bookmark.png");
}

void OptionLayer::onPositiveButtonClicked(engine::Ref* sender) { share(sender, true); }

void OptionLayer::onNegativeButtonClicked(engine::Ref* sender) { share(sender, false); }

void OptionLayer::onCrossButtonClicked(engine::Ref* sender) {
    if (auto* dialog = dynamic_cast<engine::Node*>(sender); dialog != nullptr && dialog->getParent() == this) {
        MenuNodes::removeFromParentLater(dialog);
    }
}

// If the layer could not be created, nothing changes and the menu stays open. Otherwise the layer
// goes on the play screen, since a child of the menu would vanish with it. Unlike closeMenu, this
// does not resume the play screen.
void OptionLayer::openInPlace(CustomLayerColor* layer) {
    if (m_playScreen == nullptr || layer == nullptr)
        return;
    m_playScreen->setKeyBackEnable(false);
    m_playScreen->addChild(layer, 1);
    removeMenu();
}

// Claiming the touch is what brings its release to onTouchUp, where the menu closes wherever the
// finger is lifted.
bool OptionLayer::onTouchDown(engine::Touch*, engine::Event*) { return true; }

void OptionLayer::onTouchDrag(engine::Touch*, engine::Event*) {}

void OptionLayer::onTouchUp(engine::Touch*, engine::Event*) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    closeMenu();
}

void OptionLayer::onKeyUp(engine::KeyCode, engine::Event*) { closeMenu(); }

// The way out that returns to the game: the play screen gets its schedulers, actions and back key
// again before the menu goes. Leaving through openInPlace skips this on purpose, as another layer
// then covers the game.
void OptionLayer::closeMenu() {
    if (m_playScreen != nullptr) {
        resumeAllSchedulerAndAction(m_playScreen);
        m_playScreen->setKeyBackEnable(true);
    }
    removeMenu();
}

// Runs from inside the menu's own touch and button handlers, which is why it goes through the
// deferred removal helper rather than removing the node directly. A menu without a parent is left
// alone.
void OptionLayer::removeMenu() {
    if (getParent() == nullptr)
        return;
    MenuNodes::removeFromParentLater(this);
}
