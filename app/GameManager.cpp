#include "app/GameManager.h"

#include <initializer_list>
#include <utility>

#include "app/JsonHelper.h"
#include "app/LanguageManager.h"
#include "app/UserDataHandler.h"
#include "app/host/NativeCalls.h"
#include "engine/Platform.h"

namespace {

std::string jsonOfPairs(std::initializer_list<std::pair<const std::string&, const std::string&>> pairs)
{
    engine::ValueMap members;
    for (const auto& [key, value] : pairs)
        members[key] = engine::Value(value);
    return JsonHelper::convertValueToString(engine::Value(std::move(members)));
}

}  // namespace

GameManager::GameManager() : m_isDeveloperModeOn(UserDataHandler::getInstance()->getDeveloperModeIsOn()) {}

GameManager* GameManager::getInstance()
{
    static GameManager* instance = new GameManager();
    return instance;
}

std::string GameManager::getJsonForValue(const std::string& key1, const std::string& value1)
{
    return jsonOfPairs({{key1, value1}});
}

std::string GameManager::getJsonForValue(const std::string& key1, const std::string& value1, const std::string& key2,
                                         const std::string& value2)
{
    return jsonOfPairs({{key1, value1}, {key2, value2}});
}

std::string GameManager::getJsonForValue(const std::string& key1, const std::string& value1, const std::string& key2,
                                         const std::string& value2, const std::string& key3,
                                         const std::string& value3)
{
    return jsonOfPairs({{key1, value1}, {key2, value2}, {key3, value3}});
}

void GameManager::setDeveloperMode(int code)
{
    if (code == 1) {
        UserDataHandler::getInstance()->setDeveloperModeIsOn(true);
        m_isDeveloperModeOn = UserDataHandler::getInstance()->getDeveloperModeIsOn();
    } else if (code != 2 && code != 3) {
        return;
    }
    NativeCalls::setDeveloperModeStateToNative(code);
}

void GameManager::showToastForAnalyticsDeveloperMode(const std::string& text)
{
    if (m_isDeveloperModeOn)
        NativeCalls::showToastAnalytics(text);
}

void GameManager::showWelcomeMsgAfterFbLogIn()
{
    LanguageManager* texts = LanguageManager::getInstance();
    std::string message = texts->getStringForKey("facebook_welcome") + UserDataHandler::getInstance()->getUserName();
    engine::messageBox(message, texts->getStringForKey("facebook_line1") + ".");
}
