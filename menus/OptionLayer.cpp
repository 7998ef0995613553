#include "menus/OptionLayer.h"

#include "app/Common.h"
#include "app/LayerTag.h"
#include "menus/NewGameStartLayer.h"
#include "menus/SettingLayer.h"
#include "records/BookmarkLayer.h"
#include "table/GamePlayScene.h"

OptionLayer* OptionLayer::create(GamePlayScene* playScreen, bool solutionKnown) {
    return engine::createWithInit<OptionLayer>(playScreen, solutionKnown);
}

bool OptionLayer::init(GamePlayScene* playScreen, bool solutionKnown) {
    m_playScreen = playScreen;
    m_solutionKnown = solutionKnown;
    return initPopUp(LayerTag::kOption, "setting",
                     {{"restart", [this](engine::Ref* sender) { restartGame(sender); }},
                      {"new_deal", [this](engine::Ref* sender) { startNewGame(sender); }},
                      {"settings", [this](engine::Ref* sender) { openSettings(sender); }},
                      {"bookmark", [this](engine::Ref* sender) { openBookmarks(sender); }},
                      {"home", [this](engine::Ref* sender) { goToHome(sender); }}},
                     "game_menu_bg.png");
}

void OptionLayer::restartGame(engine::Ref* sender) {
    // The restart question's yes, answered at once: the same seven steps drop the game.
    if (m_playScreen == nullptr)
        return;
    auto* question = NewGameStartLayer::create(false, 0, LayerTag::kOption, m_solutionKnown, false, false, false);
    if (question == nullptr)
        return;
    m_playScreen->addChild(question, 1);
    question->clickOnYesBtn(sender);
}

void OptionLayer::startNewGame(engine::Ref*) {
    if (m_playScreen == nullptr)
        return;
    auto* dialog = NewGameStartLayer::create(false, 0, LayerTag::kOption, m_solutionKnown,
                                             !m_playScreen->isNumberedDeal(), false, true);
    if (dialog == nullptr)
        return;
    // The play screen stays paused with its back key off: the dialog takes the menu's place.
    m_playScreen->addChild(dialog, 1);
    m_closed = true;
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
}

// Both open over the menu: closing them leaves the menu open and the play screen paused.
void OptionLayer::openSettings(engine::Ref*) {
    PopUpPanel::open(this, SettingLayer::create(LayerTag::kGamePlay, 0), 10, true);
}

void OptionLayer::openBookmarks(engine::Ref*) {
    PopUpPanel::open(this, BookmarkLayer::create(LayerTag::kGamePlay), 10, true);
}

void OptionLayer::goToHome(engine::Ref*) {
    GamePlayScene* screen = m_playScreen;
    closePopUp();
    if (screen != nullptr)
        screen->exitGamePlay(nullptr);
}
