// Leaving the settings screen: the commit, the deal type reconciled with the game in
// progress, and the three ways to close.
#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GenericPopUpScreen.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/ScreenRoutes.h"
#include "app/UserDataHandler.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "menus/DealEntry.h"
#include "menus/DealType.h"
#include "menus/MenuNodes.h"
#include "menus/NewGameStartLayer.h"
#include "menus/OrientationSwitch.h"
#include "menus/SettingLayer.h"
#include "menus/SettingTopLayer.h"
#include "menus/SettingsLeave.h"
#include "table/GameHandler.h"
#include "table/GamePlayScene.h"

namespace {

constexpr int kOrientationDialog = 15;
constexpr const char* kOrientationTimer = "changeOrientaion";

}  // namespace

void SettingLayer::clickOnBackBtn(engine::Ref*) {
    // Once the notice is up the screen is on its way out: the back button and the key do nothing.
    if (m_leaving)
        return;
    Common::playEffectSound("Generic_Tap_Sound.aac");
    setVariableBeforeRemovingSettingLayer();
    engine::log("isRandomDealType %d and Common::IS_RANDOM_DEAL %d", m_isRandomDealType ? 1 : 0,
                Common::IS_RANDOM_DEAL ? 1 : 0);

    SettingsLeave::Facts facts;
    facts.openerTag = m_openerTag;
    facts.parentTag = getParent() != nullptr ? getParent()->getTag() : 0;
    facts.pendingRandom = m_isRandomDealType;
    facts.committedRandom = Common::IS_RANDOM_DEAL;
    UserDataHandler* stored = UserDataHandler::getInstance();
    facts.gameStored = !stored->getGameInterMediateStage().empty();
    facts.storedGameMoves = facts.gameStored ? stored->getCurrGameMoves() : 0;
    if (auto* play = dynamic_cast<GamePlayScene*>(getParent()))
        facts.playScreenMoves = play->getMoves();

    switch (SettingsLeave::dealTypeStep(facts)) {
    case SettingsLeave::DealTypeStep::Unchanged:
        break;
    case SettingsLeave::DealTypeStep::Commit:
        DealType::commit(m_isRandomDealType);
        break;
    case SettingsLeave::DealTypeStep::CommitAndDrop:
        DealType::commit(m_isRandomDealType);
        clearCurrGameData();
        m_hasSettingChanged = true;
        break;
    case SettingsLeave::DealTypeStep::CommitDropAndRandomDeal: {
        DealType::commit(m_isRandomDealType);
        clearCurrGameData();
        const int deal = DealEntry::drawRandomDeal();
        if (Common::IS_ORIENTATION_CHANGED) {
            Common::NEW_GAME_ID = deal;
            OrientationSwitch::request(m_pendingOrientation, LayerTag::kGamePlay);
        } else {
            setPlayScreenDesignSize();
            if (engine::Scene* play = makePlayScreenScene(deal, !Common::IS_RANDOM_DEAL))
                engine::Director::getInstance()->replaceScene(play);
        }
        break;
    }
    case SettingsLeave::DealTypeStep::AskNow:
    case SettingsLeave::DealTypeStep::AskNumberEntry: {
        const bool askMode = SettingsLeave::dealTypeStep(facts) == SettingsLeave::DealTypeStep::AskNow;
        if (NewGameStartLayer* dialog = NewGameStartLayer::create(askMode, m_openerTag, LayerTag::kSetting, false,
                                                                  m_isRandomDealType, false, true)) {
            setKeyBackEnable(false);
            addChild(dialog);
        }
        return;
    }
    }

    switch (SettingsLeave::closeWay(m_hasSettingChanged, m_pendingOrientation != Common::CURRENT_ORIENTATION)) {
    case SettingsLeave::CloseWay::AtOnce:
        removeAndHandBack();
        return;
    case SettingsLeave::CloseWay::NoticeThenRemove:
    case SettingsLeave::CloseWay::NoticeThenRotate: {
        m_leaving = true;
        // Each change was written as it was made; one more write tells whether the file
        // holds them now. A full or read-only data folder must not read as "saved".
        const bool kept = engine::SettingsStore::getInstance()->flush();
        GameHandler::getInstance()->showMsgOnScreen(this, kept ? "setting_saved" : "setting_not_saved", false,
                                                    engine::Vec2(0, 0));
        if (SettingTopLayer* blocker = SettingTopLayer::create())
            addChild(blocker, 500);
        setKeyBackEnable(false);
        if (m_pendingOrientation == Common::CURRENT_ORIENTATION) {
            // The opener gets its back key when the screen is really gone, not while it still shows.
            m_backgroundSprite->runAction(
                engine::Sequence::create(engine::DelayTime::create(SettingsLeave::kNoticeSeconds),
                                         engine::CallFunc::create([this] { removeAndHandBack(); })));
        } else if (!isScheduled(kOrientationTimer)) {
            schedule([this](float dt) { changeOrientaion(dt); }, SettingsLeave::kNoticeSeconds, kOrientationTimer);
        }
        return;
    }
    }
}

void SettingLayer::setVariableBeforeRemovingSettingLayer() {
    GameHandler* handler = GameHandler::getInstance();
    if (m_pendingOrientation == Common::CURRENT_ORIENTATION) {
        Common::IS_ORIENTATION_CHANGED = false;
    } else {
        Common::IS_ORIENTATION_CHANGED = true;
        m_hasSettingChanged = true;
    }
    if (m_pendingSound != Common::IS_SOUND_ON) {
        m_hasSettingChanged = true;
        Common::IS_SOUND_ON = m_pendingSound;
        handler->setSoundStatus(m_pendingSound);
    }
    if (m_pendingTimer != Common::IS_TIMER_ON) {
        m_hasSettingChanged = true;
        Common::IS_TIMER_ON = m_pendingTimer;
        handler->setGameTimerVal(m_pendingTimer);
    }
    // The chooser has stored these already; they still count as a change worth the notice.
    if (m_themeOnOpen != Common::CURRENT_THEME || m_cardTypeOnOpen != Common::CURRENT_CARD_TYPE)
        m_hasSettingChanged = true;
}

void SettingLayer::clearCurrGameData() { NewGameStartLayer::clearCurrGameData(); }

void SettingLayer::handBackToOpener() {
    engine::Node* parent = getParent();
    if (m_openerTag == LayerTag::kSideMenu) {
        if (auto* menu = dynamic_cast<CustomLayerColor*>(parent))
            menu->setKeyBackEnable(true);
        return;
    }
    // A play screen about to be rebuilt in the other orientation stays paused.
    if (m_pendingOrientation != Common::CURRENT_ORIENTATION || parent == nullptr)
        return;
    if (auto* opener = dynamic_cast<CustomLayerColor*>(parent))
        opener->setKeyBackEnable(true);
    resumeAllSchedulerAndAction(parent);
}

void SettingLayer::removeAndHandBack() {
    if (getParent() == nullptr)
        return;
    handBackToOpener();
    MenuNodes::removeFromParentLater(this);
}

void SettingLayer::changeOrientaion(float) {
    unscheduleAllCallbacks();
    performOrientationChange();
}

void SettingLayer::performOrientationChange() {
    if (m_pendingOrientation == Common::CURRENT_ORIENTATION)
        return;
    int rebuild = LayerTag::kHome;
    if (m_openerTag != LayerTag::kSideMenu) {
        rebuild = LayerTag::kGamePlay;
        if (auto* play = dynamic_cast<GamePlayScene*>(getParent()))
            play->saveGameStage();
    }
    OrientationSwitch::request(m_pendingOrientation, rebuild);
}

void SettingLayer::openStartNewGamePopUp() {
    setKeyBackEnable(false);
    if (NewGameStartLayer* dialog =
            NewGameStartLayer::create(false, m_openerTag, LayerTag::kSetting, false, m_isRandomDealType, false, true))
        addChild(dialog);
}

void SettingLayer::showPopUpForOrientationChange() {
    GenericPopUpScreen* dialog = GenericPopUpScreen::create();
    if (dialog == nullptr)
        return;
    addChild(dialog);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Scale9Sprite* box = engine::Scale9Sprite::create("popup_bg.png");
    if (box != nullptr)
        box->setContentSize(engine::Size(visible.width * 0.8f, visible.height * 0.3f));
    dialog->setDialog(box, kOrientationDialog, 1);
    LanguageManager* texts = LanguageManager::getInstance();
    dialog->setPopUpDescription("", texts->boldFontFile, 0, texts->getStringForKey("change_game_mode_txt"),
                                texts->regularFontFile, visible.width * 0.04f, "", "", 0);
}

void SettingLayer::handleOnCancelOrientationChange() {
    setKeyBackEnable(true);
    for (engine::Node* child : getChildren()) {
        if (auto* dialog = dynamic_cast<GenericPopUpScreen*>(child)) {
            MenuNodes::removeFromParentLater(dialog);
            break;
        }
    }
    if (m_backButton != nullptr)
        m_backButton->setEnabled(true);
}

void SettingLayer::onPositiveButtonClicked(engine::Ref* sender) {
    auto* dialog = dynamic_cast<GenericPopUpScreen*>(sender);
    if (dialog != nullptr && dialog->getPopUpId() == kOrientationDialog)
        performOrientationChange();
}

void SettingLayer::onNegativeButtonClicked(engine::Ref*) { handleOnCancelOrientationChange(); }

void SettingLayer::onCrossButtonClicked(engine::Ref*) { handleOnCancelOrientationChange(); }
