// Leaving the settings screen: the commit, the deal type reconciled with the game in
// progress, and the three ways to close.
#include <algorithm>

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GenericPopUpScreen.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/ScreenRoutes.h"
#include "app/UserDataHandler.h"
#include "engine/Actions.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Label.h"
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
    // Without its panel the dialog would swallow every touch with nothing to answer.
    engine::Scale9Sprite* box = engine::Scale9Sprite::create("popup_bg.png");
    GenericPopUpScreen* dialog = box != nullptr ? GenericPopUpScreen::create() : nullptr;
    if (dialog == nullptr)
        return;
    addChild(dialog);
    // A question wants an answer: the yes and no pair (the positive answer switches, the
    // negative one and the close button keep the orientation). The panel keeps its picture's
    // size, the one the pair is laid out for: at 0.8 of a portrait screen's width the two
    // answers ran over its edges and into each other.
    dialog->setDialog(box, kOrientationDialog, -1);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    LanguageManager* texts = LanguageManager::getInstance();
    // The text's size by the screen's short side, as in portrait: by landscape's long side it
    // was a third larger and filled the panel from its top edge down to the answers.
    const float textSize = std::min(visible.width, visible.height) * 0.04f;
    dialog->setPopUpDescription("", texts->boldFontFile, 0, texts->getStringForKey("change_game_mode_txt"),
                                texts->regularFontFile, textSize, "", "", 0);
    if (engine::ui::Button* no = dialog->getNegativeButton())
        if (auto* label = dynamic_cast<engine::Label*>(no->getChildByTag(GenericPopUpScreen::kNegativeLabelTag))) {
            // Its longer first caption may have shrunk it: the short answer is fitted afresh.
            label->setScale(1);
            label->setString(texts->getStringForKey("no"));
            CustomMenuItemImage::fitLabelToWidth(label, no->getContentSize().width);
        }
    engine::Label* question = dialog->getPrimaryDescription();
    engine::ui::Button* cross = dialog->getCrossButton();
    engine::ui::Button* yes = dialog->getPositiveButton();
    if (question == nullptr || cross == nullptr || yes == nullptr)
        return;
    // The question between the answers and the panel's top, wrapped short of the close
    // button on both sides so that it keeps centred on the panel.
    const engine::Size panel = box->getContentSize();
    const float margin = 0.04f * panel.width;
    const float crossLeft = cross->getPositionX() - 0.5f * cross->getContentSize().width;
    question->setDimensions(2 * (crossLeft - 0.5f * panel.width) - margin, 0);
    const float answersTop = yes->getPositionY() + yes->getContentSize().height;
    question->setPosition(0.5f * panel.width, 0.5f * (answersTop + panel.height));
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
