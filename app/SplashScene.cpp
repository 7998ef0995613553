/*
 * Takes the app from launch to the play screen in timed steps chained by actions on the splash
 * layer. Set-up fills Common from the stored settings before anything is drawn, because the
 * background, the logo's scale and the card style are chosen from it. The account and server work
 * follows in checkForDeepLink, and runScaleDownAnim later leads through loadGame to the scene
 * change. Answers from the platform arrive through other entry points, so no step here waits for
 * one.
 */
#include "app/SplashScene.h"

#include <new>
#include <string>

#include "app/Common.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/ScreenRoutes.h"
#include "app/UserDataHandler.h"
#include "app/host/NativeCalls.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "menus/CardManager.h"
#include "server/ServerInteraction.h"
#include "table/GameHandler.h"

namespace {

// Themes other than 2 and 3 share the default pair, so a stored number without artwork of its own
// still gives a background.
const char* backgroundFor(int theme, bool portrait) {
    switch (theme) {
    case 2:
        return portrait ? "home_bg_2.png" : "grey_bg_landscape.png";
    case 3:
        return portrait ? "home_bg_3.png" : "red_bg_landscape.png";
    default:
        return portrait ? "home_bg_1.png" : "green_bg_landscape.png";
    }
}

}  // namespace

engine::Scene* SplashScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr)
        return nullptr;
    // When the splash layer cannot be set up the scene is returned empty, not null.
    if (SplashScene* splash = SplashScene::create())
        scene->addChild(splash);
    return scene;
}

SplashScene* SplashScene::create() { return engine::createWithInit<SplashScene>(); }

SplashScene::SplashScene() {
    m_touchListener = engine::EventListenerTouchOneByOne::create();
    m_touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    m_touchListener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    m_touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    // The destructor passes this same pointer to the dispatcher again, so the layer holds a
    // reference of its own until then.
    m_touchListener->retain();
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener,
                                                                                                  this);
}

SplashScene::~SplashScene() {
    // The callbacks captured this layer's bare pointer, so the listener has to leave the
    // dispatcher before the layer is gone. Removal comes before the release, while the pointer is
    // still sure to be valid.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_touchListener);
    m_touchListener->release();
}

bool SplashScene::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 0)))
        return false;
    setTag(LayerTag::kSplash);
    // No unique id before the first registration: the bridge then sends nothing.
    NativeCalls::logEventToDb("App Launch", UserDataHandler::getInstance()->getUniqueId());
    // This has to run before the next two steps: createComponents reads theme, orientation and
    // card type from Common, and the sign-in check reads the first-install flag that is copied
    // here.
    initializeCommonVariable();
    createComponents();
    GameManager* manager = GameManager::getInstance();
    // Sign-in is requested on each launch that is not a first install; the inner check limits only
    // the writing of the attempted flag, not the request.
    if (!manager->getIsFirstInstall()) {
        NativeCalls::signInGoogle();
        if (!manager->getHasGoogleLoginAttempted()) {
            manager->setHasGoogleLoginAttempted(true);
            UserDataHandler::getInstance()->setHasAttemptedGoogleLogIn(true);
        }
    }
    // The answer arrives through the language entry point and loads the table.
    NativeCalls::getCurrentSelectedLang();
    return true;
}

void SplashScene::initializeCommonVariable() {
    GameHandler* handler = GameHandler::getInstance();
    Common::IS_SOUND_ON = handler->getSoundStatus();
    Common::IS_RANDOM_DEAL = handler->getIsRandomDeal();
    Common::CURRENT_THEME = handler->getCurrentTheme();
    Common::IS_AUTO_ORIENTATION = handler->getIsAutoOrientation();
    Common::IS_TIMER_ON = handler->getGameTimerVal();
    Common::IS_WARNING_ON = handler->getWarningStatus();
    Common::CURRENT_CARD_TYPE = handler->getCurrentCardType();
    // The Java side decides the orientation of every launch; the stored one is not read.
    Common::CURRENT_ORIENTATION = NativeCalls::getGameModeValue();
    // The stored flag defaults to true, so a device with nothing saved counts as a first install.
    GameManager::getInstance()->setIsFirstInstall(UserDataHandler::getInstance()->getIsFirstInstall());
    if (!handler->getHasSavedAchvmnt())
        handler->setAllAchvmnt();
}

void SplashScene::createComponents() {
    const bool portrait = Common::CURRENT_ORIENTATION == 1;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    m_background = engine::Sprite::create(backgroundFor(Common::CURRENT_THEME, portrait));
    if (m_background != nullptr) {
        m_background->setPosition(window.width * 0.5f, window.height * 0.5f);
        addChild(m_background);
        m_logo = engine::Sprite::create("splash_logo.png");
        if (m_logo != nullptr) {
            // As a child of the background, the logo is centred with the background's content size
            // and not the window's. Without a background there is no logo either, and m_logo stays
            // null.
            const engine::Size size = m_background->getContentSize();
            m_logo->setPosition(size.width * 0.5f, size.height * 0.5f);
            m_logo->setScale(portrait ? 0.8f : 0.85f);
            m_background->addChild(m_logo);
        }
    }
    // checkForDeepLink copies texts out of the language table, and init asks for the language only
    // after this method returns. Called directly here, it would read the texts before the table
    // had even been requested.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                       engine::CallFunc::create([this] { checkForDeepLink(); })));
    // A stored style that cannot show every card gives way to the built-in one.
    const int cards = CardManager::getInstance()->loadStoredStyles(Common::CURRENT_CARD_TYPE);
    // With 3 stored and 1 returned, both Common and GameHandler change to 1; when the two agree
    // nothing is written.
    if (cards != Common::CURRENT_CARD_TYPE) {
        Common::CURRENT_CARD_TYPE = cards;
        GameHandler::getInstance()->setCurrentCardType(cards);
    }
}

void SplashScene::checkForDeepLink() {
    GameManager* manager = GameManager::getInstance();
    LanguageManager* texts = LanguageManager::getInstance();
    manager->setReviewMsg1(texts->getStringForKey("review_msg_1"));
    manager->setReviewMsg2(texts->getStringForKey("review_msg_2"));
    manager->setReviewMsg3(texts->getStringForKey("review_msg_3"));
    manager->setReviewMsg4(texts->getStringForKey("review_msg_4"));
    manager->setReviewMsg5(texts->getStringForKey("review_msg_5"));

    // Answered later by one of the two routing entry points.
    NativeCalls::getInvitation();

    UserDataHandler* stored = UserDataHandler::getInstance();
    // The id reads -1 until the device is registered, so an unregistered one skips this call.
    if (stored->getUserId() >= 0)
        NativeCalls::updateFCMId();

    GameHandler* handler = GameHandler::getInstance();
    // The stored bookmarks are unpacked before the account check below. clearUserdata empties the
    // objects but leaves the stored text, so unpacking afterwards would bring the old player's
    // bookmarks back.
    handler->bookMarkedGameToObj();
    handler->userAchvmntToObj();

    ServerInteraction* server = ServerInteraction::getInstance();
    // One account path is taken per launch: no id registers, a social login refreshes the profile
    // of a guest or the friends of anyone else, and a player without the login starts over. A
    // registered guest without a login matches no branch and keeps the account as it is.
    if (stored->getUserId() < 0) {
        server->userRegister();
    } else if (NativeCalls::isAlreadyLoginToFaceBook()) {
        if (stored->getUserType() == "guest")
            NativeCalls::getFBUserBasicInfo();
        else
            NativeCalls::getFaceBookFriends();
    } else if (stored->getUserType() == "player") {
        // The social login is gone: the player's account is no longer this device's.
        stored->clearUserdata();
        // The id is back at -1 by now, as on a device that has never registered.
        server->userRegister();
    }
    server->fetchConfigPropertiesFromServer();
    // Read again: clearing the user data above leaves no id to report for.
    if (stored->getUserId() >= 0)
        server->updateLastPlayedOnServer();
    // The list is only read here; nothing in this method empties it once it has been sent.
    const std::string pending = stored->getUserAchvmntListNotUpdatedOnServer();
    if (!pending.empty())
        server->updateAchOnServer(pending);
}

void SplashScene::runScaleDownAnim(int deal) {
    if (m_logo != nullptr)
        m_logo->runAction(engine::ScaleTo::create(0.2f, 0.0f));
    // The logo is gone after 0.2 s and the play screen opens at 0.4 s. The wait is timed on the
    // layer, not on the logo, so the game opens even when there is no logo.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.4f),
                                       engine::CallFunc::create([this, deal] { loadGame(deal); })));
}

void SplashScene::loadGame(int deal) {
    // The size is set before the scene is made, so that the play screen is built under its own
    // design size and not the splash's.
    setPlayScreenDesignSize();
    if (engine::Scene* play = makePlayScreenScene(deal, !Common::IS_RANDOM_DEAL))
        engine::Director::getInstance()->replaceScene(play);
}

bool SplashScene::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) { return true; }
void SplashScene::onTouchMoved(engine::Touch* /*touch*/, engine::Event* /*event*/) {}
void SplashScene::onTouchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/) {}
