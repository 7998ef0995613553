#include "menus/HomeScene.h"

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/ScreenRoutes.h"
#include "app/UserDataHandler.h"
#include "app/host/NativeCalls.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "help/CrossPromotionalPopUp.h"
#include "help/GameExitPopUp.h"
#include "help/PopUpPanel.h"
#include "menus/NewGameStartLayer.h"
#include "menus/SideMenuLayer.h"

namespace {

constexpr int kLastDeal = 1000000;

}  // namespace

engine::Scene* HomeScene::scene(int moves) {
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr)
        return nullptr;
    if (HomeScene* home = engine::createWithInit<HomeScene>(moves)) {
        home->setTag(LayerTag::kHome);
        scene->addChild(home);
    }
    return scene;
}

std::string HomeScene::backgroundPicture() {
    const bool portrait = Common::CURRENT_ORIENTATION == 1;
    switch (Common::CURRENT_THEME) {
    case 2:
        return portrait ? "home_bg_2.png" : "grey_bg_landscape.png";
    case 3:
        return portrait ? "home_bg_3.png" : "red_bg_landscape.png";
    default:
        return portrait ? "home_bg_1.png" : "green_bg_landscape.png";
    }
}

bool HomeScene::init(int moves) {
    if (!initWithColor(engine::Color4B(30, 60, 110, 255)))
        return false;
    m_moves = moves;
    Common::IS_SPLASH = false;
    NativeCalls::sendGoogleAnalyticsScreenName("HOME SCREEN");
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    if (engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(backgroundPicture())) {
        background->setPosition(window.width * 0.5f, window.height * 0.5f);
        addChild(background);
    }
    LanguageManager* texts = LanguageManager::getInstance();
    std::vector<engine::MenuItem*> buttons;
    if (auto* play = CustomMenuItemImage::create("popup_button2.png", "popup_button2.png",
                                                 [this](engine::Ref* sender) { loadGamePlay(sender); })) {
        play->setPosition(window.width * 0.5f, window.height * 0.5f);
        play->addLabel(texts->getStringForKey("start"), texts->boldFontFile, 34, engine::Color3B::WHITE);
        buttons.push_back(play);
    }
    if (auto* side = CustomMenuItemImage::create("popup_button3.png", "popup_button3.png",
                                                 [this](engine::Ref* sender) { openSideMenu(sender); })) {
        side->setPosition(window.width * 0.5f, window.height * 0.5f - 120);
        side->addLabel(texts->getStringForKey("setting"), texts->boldFontFile, 34, engine::Color3B::WHITE);
        buttons.push_back(side);
    }
    if (engine::Menu* menu = engine::Menu::createWithArray(buttons)) {
        menu->setPosition(0, 0);
        addChild(menu, 1);
    }
    return true;
}

void HomeScene::loadGamePlay(engine::Ref*) {
    Common::playEffectSound("button_click.mp3");
    if (Common::IS_RANDOM_DEAL || !UserDataHandler::getInstance()->getGameInterMediateStage().empty()) {
        // With a stored game in progress the play screen restores it instead of dealing this number.
        const int deal = Common::getRandomNumber(1, kLastDeal + 1);
        setPlayScreenDesignSize();
        if (engine::Scene* play = makePlayScreenScene(deal, !Common::IS_RANDOM_DEAL))
            engine::Director::getInstance()->replaceScene(play);
    } else {
        PopUpPanel::open(this, NewGameStartLayer::create(false, 0, LayerTag::kHome, false, false, true, true), 10,
                         true);
    }
    NativeCalls::sendFirebaseAnalytics("select_content", "{\"content_type\":\"Game Mode\",\"item_id\":\"Classic\"}");
    NativeCalls::sendGoogleAnalyticsEvent(1, "GAME MODE", "Classic", "");
}

void HomeScene::openSideMenu(engine::Ref*) { PopUpPanel::open(this, SideMenuLayer::create(), 10, false); }

void HomeScene::showCrossPromotionalPopUp() {
    setKeyBackEnable(false);
    if (CrossPromotionalPopUp* popup = CrossPromotionalPopUp::create())
        addChild(popup, 10);
}

void HomeScene::callbackToCppWithActionAndResponse(int actionCode, std::string response) {
    for (int tag : {static_cast<int>(LayerTag::kLeaderboard), static_cast<int>(LayerTag::kSideMenu),
                    static_cast<int>(LayerTag::kGooglePlus), static_cast<int>(LayerTag::kStats)}) {
        if (auto* child = dynamic_cast<CustomLayerColor*>(getChildByTag(tag)))
            child->callbackToCppWithActionAndResponse(actionCode, response);
    }
}

void HomeScene::onKeyUp(engine::KeyCode keyCode, engine::Event*) {
    if (PopUpPanel::isBack(keyCode))
        PopUpPanel::open(this, GameExitPopUp::create(), 10, true);
}
