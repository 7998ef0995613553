#pragma once

#include <string>

/// The relay of social-network results: the Java side's login and friends-list
/// answers pass through here to the game-server client, and a synced login is
/// then announced to the screens.
class FacebookHandler {
public:
    /// The one instance, made on first use and never freed.
    static FacebookHandler* getInstance();

    /// Passes a login result (6003 or 6010) on to ServerInteraction::onFaceBookLoginSuccess.
    void onFaceBookLoginSuccess(int code, std::string response);
    /// Passes a friends list (6011) on to ServerInteraction::onGetFbFriendsList.
    void onGetFbFriendsList(int code, std::string friends);
    /// Has the logged-in account synced with the game server, then delivers 6003
    /// with the login reply to the screens.
    void syncFbDataWithServer(const std::string& fbId, const std::string& fbFriends, const std::string& fbEmail,
                              const std::string& fbName, const std::string& response);

private:
    FacebookHandler() = default;
    static FacebookHandler* m_mySingleton;
};
