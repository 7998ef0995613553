#include "menus/NewGameStartLayer.h"

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/ScreenRoutes.h"
#include "app/UserDataHandler.h"
#include "app/host/NativeCalls.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "records/AchievementUserDefaults.h"
#include "table/GameHandler.h"
#include "table/GamePlayScene.h"

namespace {

constexpr int kLastDeal = 1000000;
constexpr size_t kLongestEntry = 7;

void commitDealType(bool random) {
    Common::IS_RANDOM_DEAL = random;
    GameHandler::getInstance()->setIsRandomDeal(random);
}

}  // namespace

NewGameStartLayer* NewGameStartLayer::create(bool askMode, int settingsOpenerTag, int openerTag, bool solution,
                                             bool randomDeal, bool dealEntryTitle, bool newDealMode) {
    return engine::createWithInit<NewGameStartLayer>(askMode, settingsOpenerTag, openerTag, solution, randomDeal,
                                                     dealEntryTitle, newDealMode);
}

bool NewGameStartLayer::init(bool askMode, int settingsOpenerTag, int openerTag, bool, bool randomDeal,
                             bool dealEntryTitle, bool newDealMode) {
    m_askMode = askMode;
    m_settingsOpenerTag = settingsOpenerTag;
    m_openerTag = openerTag;
    m_randomDeal = randomDeal;
    m_dealEntryTitle = dealEntryTitle;
    m_newDealMode = newDealMode;
    const bool numberEntry = newDealMode && !randomDeal && openerTag != LayerTag::kBookmark;
    const std::string title = !newDealMode ? "restart" : (numberEntry ? "enter_deal" : "new_deal");
    if (!initPopUp(0, title, {{newDealMode ? "start" : "yes", [this](engine::Ref* sender) { clickOnYesBtn(sender); }}}))
        return false;
    m_offeredDeal = Common::getRandomNumber(1, kLastDeal + 1);
    if (!numberEntry)
        return true;
    m_typedLabel = PopUpPanel::addLine(m_panel, "", 0.0f);
    if (m_typedLabel != nullptr)
        m_typedLabel->setPositionY(m_panel->getContentSize().height - 110);
    // No keyboard on the table: a keypad of the ten digits and a delete key below the panel.
    LanguageManager* texts = LanguageManager::getInstance();
    std::vector<engine::MenuItem*> keys;
    const engine::Size size = m_panel->getContentSize();
    for (int key = 0; key <= 10; ++key) {
        const std::string face = key < 10 ? std::to_string(key) : "<";
        auto* button =
            CustomMenuItemImage::create("popup_button3.png", "popup_button3.png", [this, key, face](engine::Ref*) {
                if (key < 10)
                    insertText(face);
                else
                    deleteBackward();
            });
        if (button == nullptr)
            continue;
        button->setPressAnimationEnabled(false);
        button->setScale(0.4f);
        button->addLabel(face, texts->boldFontFile, 60, engine::Color3B::WHITE);
        button->setPosition(size.width * (0.1f + 0.2f * static_cast<float>(key % 5)),
                            -50.0f - 60.0f * static_cast<float>(key / 5));
        keys.push_back(button);
    }
    if (engine::Menu* keypad = engine::Menu::createWithArray(keys)) {
        keypad->setPosition(0, 0);
        m_panel->addChild(keypad);
    }
    showTyped();
    return true;
}

void NewGameStartLayer::insertText(const std::string& text) {
    if (text.empty() || text[0] == '\n' || m_typed.size() >= kLongestEntry)
        return;
    m_typed += text;
    showTyped();
}

void NewGameStartLayer::deleteBackward() {
    if (!m_typed.empty())
        m_typed.pop_back();
    showTyped();
}

void NewGameStartLayer::showTyped() {
    if (m_typedLabel != nullptr)
        m_typedLabel->setString(m_typed.empty() ? std::to_string(m_offeredDeal) : m_typed);
}

bool NewGameStartLayer::isvalidDeal() const {
    if (m_typed.empty())
        return true;
    if (m_typed.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // At most 7 digits: the value fits an int.
    const long value = std::stol(m_typed);
    return value >= 1 && value <= kLastDeal;
}

int NewGameStartLayer::chosenDeal() const { return m_typed.empty() ? m_offeredDeal : std::stoi(m_typed); }

void NewGameStartLayer::clearCurrGameData() {
    UserDataHandler* stored = UserDataHandler::getInstance();
    stored->setGameInterMediateStage("");
    stored->setCurrGameMoves(0);
    stored->setHasUpdatedAttemptsForThisGameOnserver(false);
    stored->setHasUpdatedTotalPlayedGameOnserver(false);
    AchievementUserDefaults::getInstance()->setInARowGameCount(0);
    AchievementUserDefaults::setWinningStreakGameCount(0);
    stored->setGameUndoData("");
}

void NewGameStartLayer::startDeal(int deal, bool numbered) {
    setPlayScreenDesignSize();
    if (engine::Scene* play = makePlayScreenScene(deal, numbered))
        engine::Director::getInstance()->replaceScene(play);
}

void NewGameStartLayer::startRandomDeal() {
    const int deal = Common::getRandomNumber(1, kLastDeal + 1);
    commitDealType(true);
    clearCurrGameData();
    startDeal(deal, !Common::IS_RANDOM_DEAL);
}

void NewGameStartLayer::clickOnYesBtn(engine::Ref*) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    engine::Node* parent = getParent();
    const int parentTag = parent != nullptr ? parent->getTag() : 0;
    if (parentTag == LayerTag::kGamePlay || parentTag == LayerTag::kSetting) {
        NativeCalls::sendGoogleAnalyticsEvent(1, "GAME SKIPPED", Common::IS_RANDOM_DEAL ? "Random" : "Numbered",
                                              std::to_string(Common::CURRENT_GAME_ID));
        auto* play = dynamic_cast<GamePlayScene*>(parent);
        if (!m_newDealMode) {
            if (play == nullptr)
                return;
            GameHandler::getInstance()->isGameRestarted = true;
            clearCurrGameData();
            startDeal(play->getDealNumber(), play->isNumberedDeal());
        } else if (m_randomDeal) {
            startRandomDeal();
        } else if (isvalidDeal()) {
            commitDealType(false);
            clearCurrGameData();
            startDeal(chosenDeal(), !Common::IS_RANDOM_DEAL);
        } else {
            GameHandler::getInstance()->showMsgOnScreen(this, "invalid_deal", false, engine::Vec2(0, 0));
        }
        return;
    }
    if (parentTag == LayerTag::kGameOver || parentTag == LayerTag::kHome) {
        if (!isvalidDeal() && !m_randomOfferShown) {
            GameHandler::getInstance()->showMsgOnScreen(this, "invalid_deal", false, engine::Vec2(0, 0));
            return;
        }
        int deal = chosenDeal();
        if (m_randomOfferShown) {
            deal = Common::getRandomNumber(1, kLastDeal + 1);
            commitDealType(true);
            m_randomDeal = true;
        }
        UserDataHandler::getInstance()->setGameUndoData("");
        startDeal(deal, !m_randomDeal);
    }
}

void NewGameStartLayer::clickOnNoBtn(engine::Ref*) {
    if (m_closed)
        return;
    Common::playEffectSound("Generic_Tap_Sound.aac");
    engine::Node* parent = getParent();
    const int parentTag = parent != nullptr ? parent->getTag() : 0;
    if ((parentTag == LayerTag::kGameOver || parentTag == LayerTag::kHome) && !m_randomOfferShown) {
        showRandomDealText();
        return;
    }
    if (parentTag == LayerTag::kBookmark) {
        // The list was not paused: only its back key comes back.
        m_closed = true;
        retain();
        autorelease();
        if (auto* list = dynamic_cast<CustomLayerColor*>(parent))
            list->setKeyBackEnable(true);
        removeFromParentAndCleanup(true);
        return;
    }
    closeOverParent();
}

void NewGameStartLayer::closeOverParent() { InterimPopUp::closePopUp(); }

void NewGameStartLayer::showRandomDealText() {
    m_randomOfferShown = true;
    m_typed.clear();
    showTyped();
    if (m_panel != nullptr)
        PopUpPanel::addLine(m_panel, "random_deal_txt", 0.75f);
}
