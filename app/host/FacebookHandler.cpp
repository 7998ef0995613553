/*
 * Hands social-network answers on to ServerInteraction and keeps no data of its own apart from the
 * instance pointer. Two of the relays just forward; the sync also tells the screens, and does so
 * after the server client has been given the account, so a receiver runs with that call already
 * made.
 */
#include "app/host/FacebookHandler.h"

#include "app/ActionCode.h"
#include "app/host/DispatchActionToScreens.h"
#include "engine/Log.h"
#include "server/ServerInteraction.h"

FacebookHandler* FacebookHandler::m_mySingleton = nullptr;

FacebookHandler* FacebookHandler::getInstance() {
    if (m_mySingleton == nullptr)
        m_mySingleton = new FacebookHandler();
    return m_mySingleton;
}

void FacebookHandler::onFaceBookLoginSuccess(int code, std::string response) {
    ServerInteraction::getInstance()->onFaceBookLoginSuccess(code, std::move(response));
}

void FacebookHandler::onGetFbFriendsList(int code, std::string friends) {
    ServerInteraction::getInstance()->onGetFbFriendsList(code, std::move(friends));
}

void FacebookHandler::syncFbDataWithServer(const std::string& fbId, const std::string& fbFriends,
                                           const std::string& fbEmail, const std::string& fbName,
                                           const std::string& response) {
    // The player's name, social id and e-mail are personal: the log says only what arrived.
    engine::log("fetched social user: name %s, id %s, e-mail %s", fbName.empty() ? "none" : "given",
                fbId.empty() ? "none" : "given", fbEmail.empty() ? "none" : "given");
    ServerInteraction::getInstance()->syncFbDataWithServer(fbId, fbFriends, fbEmail, fbName);
    // Logged by size, since the reply text may itself hold the personal data kept out of the log
    // above.
    engine::log("social login reply of %zu bytes", response.size());
    dispatchActionToScreens(ActionCode::kFacebookLoginSucceeded, response);
}
