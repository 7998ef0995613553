#include "endgame/SolutionScene.h"

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/ScreenRoutes.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "help/PopUpPanel.h"
#include "menus/NewGameStartLayer.h"
#include "table/CardCodes.h"
#include "table/UserMoveData.h"

engine::Scene* SolutionScene::scene(int deal, const std::string& solution, bool numbered) {
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr)
        return nullptr;
    if (SolutionScene* replay = engine::createWithInit<SolutionScene>(deal, solution, numbered)) {
        replay->setTag(LayerTag::kSolution);
        scene->addChild(replay);
    }
    return scene;
}

SolutionScene::~SolutionScene() {
    GameHandler::getInstance()->unregisterScreen(static_cast<GameHandler::ReplayScreen*>(this));
}

bool SolutionScene::init(int deal, const std::string& solution, bool numbered) {
    if (!initWithColor(engine::Color4B(0, 0, 0, 255)))
        return false;
    m_deal = deal;
    m_numbered = numbered;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const bool portrait = Common::CURRENT_ORIENTATION == 1;
    const std::string picture =
        portrait ? "game_bg_" + std::to_string(Common::CURRENT_THEME) + ".png" : "green_bg_landscape.png";
    m_tableLayer = engine::Sprite::createWithSpriteFrameName(picture);
    if (m_tableLayer == nullptr) {
        m_tableLayer = engine::Sprite::create();
        m_tableLayer->setContentSize(window);
    }
    m_tableLayer->setPosition(window.width * 0.5f, window.height * 0.5f);
    addChild(m_tableLayer, 1);
    const engine::Size table = m_tableLayer->getContentSize();
    const engine::Size bar = portrait ? engine::Size(table.width, table.height * 0.05f)
                                      : engine::Size(table.width * 0.63f, table.height * 0.04f);
    m_topBar = engine::LayerColor::create(engine::Color4B(3, 61, 50, 255), bar.width, bar.height);
    m_topBar->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Director* director = engine::Director::getInstance();
    m_topBar->setPosition(table.width * 0.5f,
                          director->getVisibleOrigin().y + director->getVisibleSize().height - bar.height * 0.5f);
    m_tableLayer->addChild(m_topBar);

    // The board owner shows this screen's board from here on.
    GameHandler* board = GameHandler::getInstance();
    board->clearBoard();
    board->registerReplayScreen(this);
    const engine::RefVector<Card> cards = board->GenerateWinnableGame(deal);
    board->drawTableau(m_tableLayer, cards, m_topBar, false);
    board->drawKestrow(m_tableLayer, cards, m_topBar, false);
    board->drawFoundation(m_tableLayer, cards, m_topBar, false);

    // A solution that does not play on this deal (damaged, or for another deal) shows no moves.
    if (const auto steps = UserMoveData::parse(solution)) {
        BoardModel start = board->boardModel();
        if (auto moves = steps->replay(start))
            m_moves = std::move(*moves);
    }

    LanguageManager* texts = LanguageManager::getInstance();
    const std::pair<const char*, std::function<void(engine::Ref*)>> buttons[] = {
        {"view_sol", [this](engine::Ref* sender) { startShowingSolution(sender); }},
        {"restart", [this](engine::Ref* sender) { restartGame(sender); }},
        {"cancel", [this](engine::Ref* sender) { stopSolution(sender); }},
    };
    std::vector<engine::MenuItem*> items;
    float x = window.width * 0.2f;
    for (const auto& [key, action] : buttons) {
        if (auto* button = CustomMenuItemImage::create("popup_button2.png", "popup_button2.png", action)) {
            button->setScale(0.7f);
            button->setPosition(x, director->getVisibleOrigin().y + 60);
            button->addLabel(texts->getStringForKey(key), texts->boldFontFile, 34, engine::Color3B::WHITE);
            items.push_back(button);
        }
        x += window.width * 0.3f;
    }
    if (engine::Menu* menu = engine::Menu::createWithArray(items)) {
        menu->setPosition(0, 0);
        addChild(menu, 5);
    }
    return true;
}

void SolutionScene::showingSolRecursivelyAfterDelay(float seconds) {
    if (isSolutionFinished || isSolutionStopped)
        return;
    if (isAutoCompleteMode) {
        showingSolRecursively();
        return;
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds + 0.5f),
                                       engine::CallFunc::create([this] { showingSolRecursively(); })));
}

void SolutionScene::showingSolRecursively() {
    if (isSolutionFinished || isSolutionStopped)
        return;
    if (m_nextMove >= m_moves.size()) {
        isSolutionFinished = true;
        return;
    }
    const MoveRecord& move = m_moves[m_nextMove++];
    GameHandler* board = GameHandler::getInstance();
    const engine::RefVector<Card> cards = board->cardsOf(move.cards);
    // The board owner chains the next move after this one's animation.
    switch (move.toParentType) {
    case ParentType::TABLEAU:
        board->placeCardsToNewTableau(m_tableLayer, move.toPileId, cards, true);
        break;
    case ParentType::KESTROW:
        board->placeCardsToNewKestrow(m_tableLayer, move.toPileId, cards, true);
        break;
    default:
        board->placeCardsToNewFoundation(m_tableLayer, false, move.toPileId, cards, true);
        break;
    }
}

void SolutionScene::startShowingSolution(engine::Ref*) {
    if (isSolutionStarted)
        return;
    isSolutionStarted = true;
    showingSolRecursively();
}

void SolutionScene::managePlayingSpeed(engine::Ref*) {
    if (isAutoCompleteMode)
        return;
    m_replaySpeed = m_replaySpeed < 3000 ? 3000 : (m_replaySpeed < 4000 ? 4000 : kOpeningSpeed);
}

void SolutionScene::setAutoCompleteMode(bool on) {
    isAutoCompleteMode = on;
    if (on)
        m_replaySpeed = kAutoCompleteSpeed;
}

void SolutionScene::openPlayScreen() {
    isSolutionStopped = true;
    stopAllActions();
    setPlayScreenDesignSize();
    if (engine::Scene* play = makePlayScreenScene(m_deal, m_numbered))
        engine::Director::getInstance()->replaceScene(play);
}

void SolutionScene::stopSolution(engine::Ref*) { openPlayScreen(); }

void SolutionScene::restartGame(engine::Ref*) {
    NewGameStartLayer::clearCurrGameData();
    GameHandler::getInstance()->isGameRestarted = true;
    openPlayScreen();
}

void SolutionScene::callbackToCppWithActionAndResponse(int, std::string) {}

void SolutionScene::onKeyUp(engine::KeyCode keyCode, engine::Event*) {
    if (PopUpPanel::isBack(keyCode))
        stopSolution(nullptr);
}
