#include "menus/SideMenuLayer.h"

#include "app/ActionCode.h"
#include "app/GameManager.h"
#include "app/JsonHelper.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "help/AboutUsLayer.h"
#include "help/HowToPlayLayer.h"
#include "menus/SettingLayer.h"
#include "records/BookmarkLayer.h"

SideMenuLayer* SideMenuLayer::create() { return engine::createWithInit<SideMenuLayer>(); }

bool SideMenuLayer::init() {
    return initPopUp(
        LayerTag::kSideMenu, "setting",
        {{"settings", [this](engine::Ref*) { openOverMenu(SettingLayer::create(LayerTag::kSideMenu, 0)); }},
         {"how_to_play", [this](engine::Ref*) { openOverMenu(HowToPlayLayer::create(LayerTag::kSideMenu, false)); }},
         {"bookmark", [this](engine::Ref*) { openOverMenu(BookmarkLayer::create(LayerTag::kSideMenu)); }},
         {"about_us", [this](engine::Ref*) { openOverMenu(AboutUsLayer::create()); }}});
}

void SideMenuLayer::openOverMenu(CustomLayerColor* popup) { PopUpPanel::open(this, popup, 10, true); }

void SideMenuLayer::callbackToCppWithActionAndResponse(int actionCode, std::string response) {
    if (actionCode == ActionCode::kGameServiceSignedIn) {
        UserDataHandler::getInstance()->setIsGooglePlusDone(true);
        GameManager::getInstance()->setHasGooglePlusDone(true);
    }
    for (int tag : {static_cast<int>(LayerTag::kSetting), static_cast<int>(LayerTag::kLeaderboard)}) {
        if (auto* child = dynamic_cast<CustomLayerColor*>(getChildByTag(tag))) {
            child->callbackToCppWithActionAndResponse(actionCode, response);
            return;
        }
    }
    PopUpPanel::reportLogIn(this, actionCode, "SideMenuLayer", response);
    switch (actionCode) {
    case ActionCode::kFacebookLoginSucceeded: {
        if (response.size() > 4) {
            // The text comes from the Java side: anything but an object with a name shows nothing.
            const engine::Value login = JsonHelper::convertStringToValue(response);
            if (login.getType() == engine::Value::Type::MAP) {
                const auto name = login.asValueMap().find("name");
                if (name != login.asValueMap().end() && name->second.getType() == engine::Value::Type::STRING)
                    m_shownName = name->second.asString();
            }
        }
        break;
    }
    case ActionCode::kFacebookSyncedWithServer:
        m_shownName = UserDataHandler::getInstance()->getUserName();
        break;
    default:
        break;
    }
}
