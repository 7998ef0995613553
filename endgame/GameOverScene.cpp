#include "endgame/GameOverScene.h"

#include <cstdlib>

#include "app/ActionCode.h"
#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/ScreenRoutes.h"
#include "app/UserDataHandler.h"
#include "app/host/NativeCalls.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "help/PopUpPanel.h"
#include "menus/DealType.h"
#include "menus/NewGameStartLayer.h"
#include "records/NewAchievementUnlockLayer.h"
#include "table/GameHandler.h"

namespace {

constexpr int kLastDeal = 1000000;

/// A decimal rank from the Java side; none for anything else.
bool parseRank(const std::string& text, int& rank) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    rank = std::atoi(text.c_str());
    return true;
}

std::string clockText(int seconds) {
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    return std::to_string(minutes) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

}  // namespace

engine::Scene* GameOverScene::scene(int deal, int score, int seconds, int moves, bool numbered,
                                    const std::string& solution, const std::vector<std::string>& newAchievementIds,
                                    bool newBestScore, bool newLeastMoves, bool newBestTime, bool difficultDeal) {
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr)
        return nullptr;
    const Figures figures{deal,         score,         seconds,     moves,        numbered, solution, newAchievementIds,
                          newBestScore, newLeastMoves, newBestTime, difficultDeal};
    if (GameOverScene* result = engine::createWithInit<GameOverScene>(figures)) {
        result->setTag(LayerTag::kGameOver);
        scene->addChild(result);
    }
    return scene;
}

bool GameOverScene::init(const Figures& figures) {
    if (!initWithColor(engine::Color4B(3, 61, 50, 255)))
        return false;
    m_figures = figures;
    NativeCalls::sendGoogleAnalyticsScreenName("GAME OVER SCREEN");
    // A deal-type change the player put off until this game ended takes effect now.
    DealType::applyDeferred();

    LanguageManager* texts = LanguageManager::getInstance();
    m_lines = {"#" + std::to_string(figures.deal),
               texts->getStringForKey("score") + " " + std::to_string(figures.score),
               texts->getStringForKey("time_in_stats") + " " + clockText(figures.seconds),
               texts->getStringForKey("moves_in_stats") + " " + std::to_string(figures.moves)};
    // The new-best marks, each on a line of its own under the figures.
    const std::pair<bool, const char*> marks[] = {{figures.newBestScore, "high_score_in_stats"},
                                                  {figures.newBestTime, "least_time_in_stats"},
                                                  {figures.newLeastMoves, "least_moves_in_stats"}};
    for (const auto& [best, key] : marks) {
        if (best)
            m_lines.push_back("* " + texts->getStringForKey(key));
    }
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    float y = window.height * 0.75f;
    for (const std::string& line : m_lines) {
        if (engine::Label* label = Common::getLabel(line, texts->boldFontFile, 44, engine::Vec2(window.width * 0.5f, y),
                                                    engine::Color3B::WHITE)) {
            label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            addChild(label, 1);
        }
        y -= 64;
    }
    const std::pair<const char*, std::function<void(engine::Ref*)>> buttons[] = {
        {"new_deal", [this](engine::Ref* sender) { loadGamePlay(sender); }},
        {"home", [this](engine::Ref* sender) { goToHome(sender); }},
    };
    std::vector<engine::MenuItem*> items;
    y = window.height * 0.3f;
    for (const auto& [key, action] : buttons) {
        if (auto* button = CustomMenuItemImage::create("popup_button2.png", "popup_button2.png", action)) {
            button->setPosition(window.width * 0.5f, y);
            button->addLabel(texts->getStringForKey(key), texts->boldFontFile, 34, engine::Color3B::WHITE);
            items.push_back(button);
        }
        y -= 110;
    }
    if (engine::Menu* menu = engine::Menu::createWithArray(items)) {
        menu->setPosition(0, 0);
        addChild(menu, 2);
    }
    if (!figures.newAchievementIds.empty())
        PopUpPanel::open(this, NewAchievementUnlockLayer::create(figures.newAchievementIds, true), 10, false);
    return true;
}

void GameOverScene::callbackToCppWithActionAndResponse(int actionCode, std::string response) {
    PopUpPanel::reportLogIn(this, actionCode, "GameOverScene", response);
    // A malformed rank is not stored: the one kept before stays.
    int rank = 0;
    if (actionCode == ActionCode::kGlobalRank && parseRank(response, rank)) {
        UserDataHandler* user = UserDataHandler::getInstance();
        m_rankImproved = rank < user->getUserGlobalRank();
        user->setUserGlobalRank(rank);
    }
    for (int tag : {static_cast<int>(LayerTag::kLeaderboard), static_cast<int>(LayerTag::kNewAchievementUnlock),
                    static_cast<int>(LayerTag::kReview)}) {
        if (auto* child = dynamic_cast<CustomLayerColor*>(getChildByTag(tag)))
            child->callbackToCppWithActionAndResponse(actionCode, response);
    }
}

void GameOverScene::loadGamePlay(engine::Ref*) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    if (!Common::IS_RANDOM_DEAL) {
        PopUpPanel::open(this, NewGameStartLayer::create(false, 0, LayerTag::kGameOver, false, false, true, true), 10,
                         true);
        return;
    }
    const int deal = Common::getRandomNumber(1, kLastDeal + 1);
    UserDataHandler::getInstance()->setGameUndoData("");
    setPlayScreenDesignSize();
    if (engine::Scene* play = makePlayScreenScene(deal, false))
        engine::Director::getInstance()->replaceScene(play);
}

void GameOverScene::goToHome(engine::Ref*) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    setHomeScreenDesignSize();
    if (engine::Scene* home = makeHomeScreenScene(0))
        engine::Director::getInstance()->replaceScene(home);
}

void GameOverScene::onKeyUp(engine::KeyCode keyCode, engine::Event*) {
    if (PopUpPanel::isBack(keyCode))
        goToHome(nullptr);
}
