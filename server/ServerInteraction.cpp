#include "server/ServerInteraction.h"

#include <cstdio>

#include "app/ActionCode.h"
#include "app/GameManager.h"
#include "app/JsonHelper.h"
#include "app/LayerTag.h"
#include "app/StoredSetting.h"
#include "app/UserDataHandler.h"
#include "app/host/DispatchActionToScreens.h"
#include "app/host/FacebookHandler.h"
#include "app/host/NativeCalls.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "server/ReplyReading.h"
#include "server/RequestBodies.h"
#include "server/ServerEndpoints.h"
#include "server/ServerTargets.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

ServerInteraction* ServerInteraction::m_mySingletonOfServerInteraction = nullptr;

namespace {

UserDataHandler* store() { return UserDataHandler::getInstance(); }

std::string version() { return NativeCalls::getAppVersion(); }

int uniqueId() { return store()->getUniqueId(); }

// The device texts, fetched afresh for every request that sends them.
DeviceFacts deviceFacts() {
    DeviceFacts device;
    device.os = NativeCalls::getOsVersion();
    device.timeZone = NativeCalls::getTimeZone();
    device.model = NativeCalls::getDeviceName();
    return device;
}

const ServerCall& callOf(const char* callName) {
    // Every name handed in here is one of the table's own constants.
    return *findServerCall(callName);
}

// Texts that carry the player's e-mail, social ids, friends or push token stay out
// of the log: only the call name and the body's length are written for them.
bool carriesPersonalData(const std::string& callName) {
    return callName == CallName::kUpdateFbData || callName == CallName::kSyncWithFb ||
           callName == CallName::kGetFriendsLdb || callName == CallName::kUpdateUserName ||
           callName == CallName::kUpdateGcmKey;
}

// Where each statistics figure is stored.
struct FigureAccess {
    int (UserDataHandler::*get)();
    void (UserDataHandler::*set)(int);
};

FigureAccess figureAccess(GameFigure figure) {
    using U = UserDataHandler;
    switch (figure) {
    case GameFigure::HighestScore:
        return {&U::getHighestScore, &U::setHighestScore};
    case GameFigure::MinTime:
        return {&U::getMinTime, &U::setMinTime};
    case GameFigure::MinMoves:
        return {&U::getMinMoves, &U::setMinMoves};
    case GameFigure::BestScoringGame:
        return {&U::getIdBestScoringGame, &U::setIdBestScoringGame};
    case GameFigure::TimeBestScoringGame:
        return {&U::getTimeBestScoringGame, &U::setTimeBestScoringGame};
    case GameFigure::MovesBestScoringGame:
        return {&U::getMovesBestScoringGame, &U::setMovesBestScoringGame};
    case GameFigure::TotalScore:
        return {&U::getTotalScore, &U::setTotalScore};
    case GameFigure::TotalTime:
        return {&U::getTotalTime, &U::setTotalTime};
    case GameFigure::TotalMoves:
        return {&U::getTotalMoves, &U::setTotalMoves};
    case GameFigure::TotalPlayed:
        return {&U::getTotalGamesPlayed, &U::setTotalGamesPlayed};
    case GameFigure::TotalWon:
        return {&U::getTotalGamesWon, &U::setTotalGamesWon};
    }
    return {&U::getHighestScore, &U::setHighestScore};
}

// Every setter rewrites the settings file: a value the store already holds is not
// written again, so a reply that changes nothing costs no file replacement.
template <typename T, typename Getter, typename Setter>
void storeIfChanged(Getter get, Setter set, const T& value) {
    UserDataHandler* s = UserDataHandler::getInstance();
    if ((s->*get)() != value)
        (s->*set)(value);
}

// The play screen on the running scene, when it shows a deal.
SolutionTarget* runningPlayScreen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr)
        return nullptr;
    return dynamic_cast<SolutionTarget*>(scene->getChildByTag(LayerTag::kGamePlay));
}

}  // namespace

ServerInteraction* ServerInteraction::getInstance() {
    if (m_mySingletonOfServerInteraction == nullptr)
        m_mySingletonOfServerInteraction = new ServerInteraction();
    return m_mySingletonOfServerInteraction;
}

// ---- The frame of every request ----

ValueMap ServerInteraction::getHeaderData(int callType, const std::string& callName) {
    return makeHeaderBlock(version(), callType, callName);
}

ValueMap ServerInteraction::addDeviceBasicInDictionary() { return makeDeviceBlock(deviceFacts()); }

std::string ServerInteraction::getDeviceType() { return kDeviceType; }

void ServerInteraction::sendRequestOnServer(const std::string& body, const std::string& callName,
                                            const std::string& endpoint) {
    NativeCalls::sendRequestToServer(body, callName, endpoint);
}

bool ServerInteraction::passesGuards(const ServerCall& call) {
    if (call.guards == RequestGuards::None)
        return true;
    if (!NativeCalls::isInternetConnectionOn())
        return false;
    if (call.guards == RequestGuards::Both && store()->getUserId() < 0) {
        userRegister();
        return false;
    }
    return true;
}

void ServerInteraction::sendInner(const char* callName, const ValueMap& inner) {
    const ServerCall& call = callOf(callName);
    std::string innerText = JsonHelper::convertValueToString(Value(inner));
    std::string digest = NativeCalls::getSha1Key(innerText);
    if (call.logsRequest)
        engine::log("sha1Key %s", digest.c_str());
    std::string body = makeEnvelopeBody(digest, innerText, call.endpoint == ServerEndpoint::Logging);
    if (call.logsRequest) {
        if (carriesPersonalData(callName)) {
            engine::log("sending %s, %zu bytes", callName, body.size());
        } else {
            engine::log("sending str %s", body.c_str());
        }
    }
    sendRequestOnServer(body, callName, endpointAddress(call.endpoint));
}

std::string ServerInteraction::countryText() { return countryTextOf(NativeCalls::getUserCountryName()); }

// ---- Registration, identity and configuration ----

void ServerInteraction::userRegister() {
    if (!passesGuards(callOf(CallName::kRegister)))
        return;
    // One registration at a time; but one left without any answer (a Java side that
    // reports nothing for a lost exchange) would otherwise block every guarded
    // request for the rest of the run.
    const double now = engine::Director::getInstance()->getTotalTime();
    if (m_isRegistrationInFlight && now - m_registrationSentAt < kUnansweredRegistrationSeconds)
        return;
    m_isRegistrationInFlight = true;
    m_registrationSentAt = now;
    // Java-side texts in the order of the blocks: header, device, data.
    std::string v = version();
    DeviceFacts device = deviceFacts();
    std::string instanceId = NativeCalls::getDeviceId();
    std::string country = countryText();
    sendInner(CallName::kRegister, RequestBody::userRegister(v, device, instanceId, country));
}

void ServerInteraction::updateUserCountryOnServer() {
    if (!passesGuards(callOf(CallName::kUpdateCountry)))
        return;
    std::string v = version();
    std::string country = countryText();
    store()->setUserCountry(country);
    sendInner(CallName::kUpdateCountry, RequestBody::updateCountry(v, uniqueId(), country));
}

void ServerInteraction::syncFbDataWithServer(const std::string& fbId, const std::string& fbFriends,
                                             const std::string& fbEmail, const std::string& fbName) {
    // Kept even when the sync is dropped, so a later friends upload has the address.
    store()->setFbEmail(fbEmail);
    if (!passesGuards(callOf(CallName::kSyncWithFb)))
        return;
    std::string v = version();
    DeviceFacts device = deviceFacts();
    std::string instanceId = NativeCalls::getDeviceId();
    std::string country = countryText();
    sendInner(CallName::kSyncWithFb, RequestBody::syncWithFb(v, device, instanceId, country, store()->getUserId(), fbId,
                                                             fbFriends, fbEmail, fbName));
}

void ServerInteraction::updateUserNameOnServer() {
    if (!passesGuards(callOf(CallName::kUpdateUserName)))
        return;
    sendInner(CallName::kUpdateUserName, RequestBody::updateUserName(version(), uniqueId(), store()->getUserType(),
                                                                     store()->getAvtar(), store()->getUserName()));
}

void ServerInteraction::sendFcmTockenToServerForIos(const std::string& token) {
    std::string v = version();
    sendInner(CallName::kUpdateGcmKey, RequestBody::updateGcmKey(v, NativeCalls::getDeviceId(), token));
}

void ServerInteraction::fetchConfigPropertiesFromServer() {
    sendInner(CallName::kGetConfigProperties, RequestBody::getConfigProperties(version()));
}

void ServerInteraction::updateLastPlayedOnServer() {
    sendInner(CallName::kUpdateLastPlayed, RequestBody::updateLastPlayed(version(), uniqueId()));
}

void ServerInteraction::addReferrerOnServer() {}

// ---- Statistics and solutions ----

void ServerInteraction::fetchGameStatsFromServer() {
    if (!passesGuards(callOf(CallName::kFetchGameStats)))
        return;
    sendInner(CallName::kFetchGameStats, RequestBody::fetchGameStats(version(), uniqueId()));
}

void ServerInteraction::updateGameStatsOnServer(int score, int seconds, int moves, int deal) {
    if (!passesGuards(callOf(CallName::kUpdateGameStats)))
        return;
    GameFigures stored{};
    for (int i = 0; i < kGameFigureCount; ++i) {
        stored[i] = (store()->*figureAccess(static_cast<GameFigure>(i)).get)();
    }
    sendInner(CallName::kUpdateGameStats,
              RequestBody::updateGameStats(version(), uniqueId(), score, seconds, moves, deal, stored));
}

void ServerInteraction::updateWinnableOnServer(int score, int seconds, int moves, int deal) {
    if (!passesGuards(callOf(CallName::kUpdateWinnableData)))
        return;
    sendInner(CallName::kUpdateWinnableData, RequestBody::updateWinnable(version(), score, seconds, moves, deal));
}

void ServerInteraction::updateAttemptsOnServer(int attempts, int deal) {
    if (!passesGuards(callOf(CallName::kUpdateAttempts)))
        return;
    sendInner(CallName::kUpdateAttempts, RequestBody::updateAttempts(version(), attempts, deal));
}

void ServerInteraction::updateTotalPlayedOnServer(int played) {
    if (!passesGuards(callOf(CallName::kUpdateTotalPlayed)))
        return;
    sendInner(CallName::kUpdateTotalPlayed, RequestBody::updateTotalPlayed(version(), uniqueId(), played));
}

void ServerInteraction::updateSolutionOnServer(int deal, const std::string& moveList, int moves) {
    if (!passesGuards(callOf(CallName::kUpdateSolution)))
        return;
    sendInner(CallName::kUpdateSolution, RequestBody::updateSolution(version(), deal, moveList, moves));
}

void ServerInteraction::fecthCurrGameSolutionFromServer(int deal) {
    if (!passesGuards(callOf(CallName::kFetchGameSolutionData)))
        return;
    store()->winPercentage = 0;
    sendInner(CallName::kFetchGameSolutionData, RequestBody::fetchGameSolution(version(), deal));
}

void ServerInteraction::logEventToDb(const std::string& eventName, int /*number*/) {
    sendInner(CallName::kEvent, RequestBody::event(version(), uniqueId(), eventName));
}

// ---- Leaderboards ----

void ServerInteraction::getFriendsLeaderboard(const std::string& sortOn) {
    if (!passesGuards(callOf(CallName::kGetFriendsLdb)))
        return;
    std::string friends = friendsBoardText(store()->getFbFriends(), store()->getAvtar());
    sendInner(CallName::kGetFriendsLdb, RequestBody::friendsLeaderboard(version(), uniqueId(), friends, sortOn));
}

void ServerInteraction::getGlobalLeaderboard(bool byCountry, const std::string& sortOn, bool countryToBeUpdate) {
    sendLeaderboard(CallName::kGetLeaderboard, byCountry, sortOn, countryToBeUpdate);
}

void ServerInteraction::getGlobalUserRank(bool byCountry, const std::string& sortOn, bool countryToBeUpdate) {
    sendLeaderboard(CallName::kGetGlobalRank, byCountry, sortOn, countryToBeUpdate);
}

void ServerInteraction::sendLeaderboard(const char* callName, bool byCountry, const std::string& sortOn,
                                        bool countryToBeUpdate) {
    if (!passesGuards(callOf(callName)))
        return;
    std::string v = version();
    std::string country = byCountry ? countryText() : std::string();
    sendInner(callName, RequestBody::leaderboard(v, callName, uniqueId(), sortOn, country, store()->getHighestScore(),
                                                 countryToBeUpdate));
}

// ---- Achievements, bookmarks and social data ----

void ServerInteraction::fecthAchFromServer() {
    if (!passesGuards(callOf(CallName::kFetchAch)))
        return;
    sendInner(CallName::kFetchAch, RequestBody::fetchAch(version(), uniqueId()));
}

void ServerInteraction::updateAchOnServer(const std::string& idList) {
    if (!passesGuards(callOf(CallName::kUpdateAch)))
        return;
    // The request carries the whole pending list, so the success reply settles every
    // id it empties from the list; callers normally have appended their ids already.
    std::string pending = store()->getUserAchvmntListNotUpdatedOnServer();
    std::string all = withAchievementIdsAdded(pending, idList);
    if (all != pending)
        store()->setUserAchvmntListNotUpdatedOnServer(all);
    m_achievementUploads.add(all);
    sendInner(CallName::kUpdateAch, RequestBody::updateAch(version(), uniqueId(), all));
}

void ServerInteraction::getBookMarkedGameFromServer() {
    if (!passesGuards(callOf(CallName::kGetBookmarkGame)))
        return;
    sendInner(CallName::kGetBookmarkGame, RequestBody::getBookmarkGame(version(), uniqueId()));
}

void ServerInteraction::updateBookMarkedStatusOnServer(int deal, int solved) {
    if (!passesGuards(callOf(CallName::kUpdateBookmarkStatus)))
        return;
    sendInner(CallName::kUpdateBookmarkStatus, RequestBody::updateBookmarkStatus(version(), uniqueId(), deal, solved));
}

void ServerInteraction::updateDeleteBookMarkedStatusOnServer(int deal, int deleted) {
    if (!passesGuards(callOf(CallName::kUpdateDeleteBookmarkStatus)))
        return;
    sendInner(CallName::kUpdateDeleteBookmarkStatus,
              RequestBody::updateDeleteBookmarkStatus(version(), uniqueId(), deal, deleted));
}

void ServerInteraction::updateBookMarkedGameOnServer(const ValueVector& records) {
    if (!passesGuards(callOf(CallName::kUpdateBookmarkGame)))
        return;
    m_bookmarkUploads.add(records);
    sendInner(CallName::kUpdateBookmarkGame, RequestBody::updateBookmarkGame(version(), uniqueId(), records));
}

void ServerInteraction::updateFbFriendsWithServer(const std::string& email, const std::string& friends) {
    if (!passesGuards(callOf(CallName::kUpdateFbData)))
        return;
    sendInner(CallName::kUpdateFbData,
              RequestBody::updateFbData(version(), store()->getUserId(), store()->getUserType(), friends, email));
}

// ---- Replies ----

void ServerInteraction::getServerResponseString(std::string response, std::string callName) {
    // What one reply changes in the stored settings is written once, as a whole.
    stored::WriteGroup storeOnce;
    // Whatever the reply says, the request it answers is no longer out.
    if (callName == CallName::kRegister)
        m_isRegistrationInFlight = false;
    std::string achCarried;
    bool hasAchCarried = callName == CallName::kUpdateAch && m_achievementUploads.takeOldest(achCarried);
    ValueVector bookmarksCarried;
    bool hasBookmarksCarried =
        callName == CallName::kUpdateBookmarkGame && m_bookmarkUploads.takeOldest(bookmarksCarried);

    JudgedReply reply = judgeServerReply(response);
    if (reply.verdict == ReplyVerdict::NoStatus)
        return;
    if (reply.verdict == ReplyVerdict::Rejected) {
        handleResponseOnError(callName);
        return;
    }

    // Effects that need no "response" object.
    if (callName == CallName::kUpdateGcmKey) {
        store()->setFCMToken("");
    } else if (callName == CallName::kUpdateBookmarkGame) {
        settleBookmarkUpload(hasBookmarksCarried ? &bookmarksCarried : nullptr);
        GameManager::getInstance()->setHasUpdatedBookmarkedGameOnServerOnceInASesion(true);
        getBookMarkedGameFromServer();
    }

    if (!reply.hasResponse)
        return;
    ValueMap& data = reply.response;
    if (callName == CallName::kRegister) {
        // Every registration leaves while the player is unregistered, so a reply that
        // finds ids stored answers a second registration that was out at the same
        // time: its ids would replace the ones the requests since have carried.
        if (store()->getUserId() >= 0)
            return;
        savingUserDetailAtClient(data);
        // Without an id the country request would only turn into one more
        // registration, and a server that keeps leaving the id out would be asked
        // again and again; the next request of the player tries again instead.
        if (store()->getUserId() >= 0)
            updateUserCountryOnServer();
        addReferrerOnServer();
    } else if (callName == CallName::kSyncWithFb) {
        saveUserFbData(data);
        GameManager::getInstance()->showWelcomeMsgAfterFbLogIn();
        fetchGameStatsFromServer();
        getBookMarkedGameFromServer();
        dispatchActionToScreens(ActionCode::kFacebookSyncedWithServer, "");
    } else if (callName == CallName::kFetchGameStats) {
        savingUserBasicStatsAtClient(data);
        GameManager::getInstance()->setHasFetchedGameStatsOnceInASesion(true);
        dispatchActionToScreens(ActionCode::kStatsFetched, "");
    } else if (callName == CallName::kGetConfigProperties) {
        setConfigProperties(data);
    } else if (callName == CallName::kFetchGameSolutionData) {
        manageCurrGameSolutionData(data);
    } else if (callName == CallName::kUpdateAch) {
        settleAchievementUpload(hasAchCarried ? &achCarried : nullptr);
    } else if (callName == CallName::kGetBookmarkGame) {
        if (m_bookmarkTarget != nullptr)
            m_bookmarkTarget->manageBookmarkedGameResponseFromServer(readBookmarkList(data));
    } else if (callName == CallName::kGetGlobalRank) {
        int rank = readRank(data);
        engine::log("newRank %d", rank);
        dispatchActionToScreens(ActionCode::kGlobalRank, std::to_string(rank));
    } else if (callName == CallName::kGetLeaderboard) {
        dispatchActionToScreens(ActionCode::kLeaderboardReply, response);
    } else if (callName == CallName::kGetFriendsLdb) {
        dispatchActionToScreens(ActionCode::kFriendsLeaderboardReply, response);
    }
    // Every other name (the updates, "fetch_ach", "event", "insert_refrer") has no effect.
}

void ServerInteraction::settleAchievementUpload(const std::string* carried) {
    // Only the ids the answered request carried are settled: ids added since stay
    // pending. A success that matches no request out settles nothing.
    if (carried == nullptr)
        return;
    std::string pending = store()->getUserAchvmntListNotUpdatedOnServer();
    std::string rest = withoutAchievementIds(pending, *carried);
    if (rest != pending)
        store()->setUserAchvmntListNotUpdatedOnServer(rest);
}

void ServerInteraction::settleBookmarkUpload(const ValueVector* carried) {
    if (carried == nullptr || m_bookmarkTarget == nullptr)
        return;
    m_bookmarkTarget->markUploadedBookmarksSynced(*carried);
}

void ServerInteraction::handleResponseOnError(const std::string& /*callName*/) {}

void ServerInteraction::serverIsNotResponseOnLimitedTime(const std::string& /*callName*/) {
    // A request timed out, and the Java side does not say which: a registration that
    // is out may be the one, and no reply will come for it. Let the next one go, or
    // the game would stay unregistered for the rest of the run.
    m_isRegistrationInFlight = false;
}

// ---- Appliers ----

void ServerInteraction::savingUserDetailAtClient(ValueMap response) {
    UserDetailsReply details = readUserDetails(response);
    using U = UserDataHandler;
    if (details.userId)
        storeIfChanged(&U::getUserId, &U::setUserId, *details.userId);
    if (details.userType)
        storeIfChanged(&U::getUserType, &U::setUserType, *details.userType);
    if (details.uniqueId)
        storeIfChanged(&U::getUniqueId, &U::setUniqueId, *details.uniqueId);
    if (details.userName)
        storeIfChanged(&U::getUserName, &U::setUserName, *details.userName);
    if (details.avatar)
        storeIfChanged(&U::getAvtar, &U::setAvtar, *details.avatar);
}

void ServerInteraction::saveUserFbData(ValueMap response) {
    savingUserDetailAtClient(std::move(response));
    NativeCalls::getFaceBookFriends();
}

void ServerInteraction::savingUserBasicStatsAtClient(ValueMap response) {
    GameFiguresReply figures = readGameFigures(response);
    for (GameFigure figure : gameFiguresInReplyOrder()) {
        const std::optional<int>& value = figures[static_cast<int>(figure)];
        FigureAccess access = figureAccess(figure);
        if (value)
            storeIfChanged(access.get, access.set, *value);
    }
}

void ServerInteraction::setConfigProperties(ValueMap response) {
    ConfigReply config = readConfigProperties(response);
    GameManager* manager = GameManager::getInstance();
    if (config.canShowReviewPopUp)
        manager->setCanShowReviewPopUp(*config.canShowReviewPopUp);
    const auto& messages = config.reviewMessages;
    if (messages[0])
        manager->setReviewMsg1(*messages[0]);
    if (messages[1])
        manager->setReviewMsg2(*messages[1]);
    if (messages[2])
        manager->setReviewMsg3(*messages[2]);
    if (messages[3])
        manager->setReviewMsg4(*messages[3]);
    if (messages[4])
        manager->setReviewMsg5(*messages[4]);
}

void ServerInteraction::manageCurrGameSolutionData(ValueMap response) {
    SolutionReply reply = readSolutionReply(response);
    SolutionTarget* playScreen = runningPlayScreen();
    // A reply for another deal than the one on the table (the player moved on while
    // it was out) must not give that table a foreign solution or win rate.
    bool forAnotherDeal = playScreen != nullptr && reply.gameId && *reply.gameId != playScreen->getSolutionDealNumber();
    if (reply.gameId && reply.solution) {
        char key[32];
        std::snprintf(key, sizeof key, "%d_solution", *reply.gameId);
        store()->solutionDictionary[key] = *reply.solution;
        if (playScreen != nullptr && !forAnotherDeal)
            playScreen->takeSolutionFromServer(*reply.solution);
    }
    if (reply.winPercentage && !forAnotherDeal)
        store()->winPercentage = *reply.winPercentage;
    // Kept with the deal it belongs to: a later screen of another deal must not show it.
    if (reply.gameId && reply.winPercentage)
        store()->winPercentageByDeal[*reply.gameId] = *reply.winPercentage;
}

void ServerInteraction::updateBookmarkdeGameLocally(ValueMap /*bookmark*/) {}

void ServerInteraction::manageBookmarkedGameData(ValueMap /*bookmark*/) {}

// ---- Social-network results ----

void ServerInteraction::onFaceBookLoginSuccess(int code, std::string text) {
    if (code == ActionCode::kFacebookLoginSucceeded) {
        // A text that is no JSON object says nothing about who logged in: syncing it
        // would replace the stored e-mail and link an empty social id, so it is ignored.
        Value parsed = parseServerReply(text);
        if (parsed.getType() != Value::Type::MAP)
            return;
        const ValueMap& user = parsed.asValueMap();
        std::string id = readReplyText(user, "id").value_or("");
        std::string name = readReplyText(user, "name").value_or("");
        std::string email = readReplyText(user, "email").value_or("");
        FacebookHandler::getInstance()->syncFbDataWithServer(id, "", email, name, text);
    } else if (code == ActionCode::kFacebookLoginFailed) {
        dispatchActionToScreens(ActionCode::kFacebookLoginFailed, text);
    }
}

void ServerInteraction::onGetFbFriendsList(int /*code*/, std::string friends) {
    if (friends.size() <= store()->getFbFriends().size())
        return;
    store()->setFbFriends(friends);
    updateFbFriendsWithServer(store()->getFbEmail(), friends);
}

void ServerInteraction::setBookmarkSyncTarget(BookmarkSyncTarget* target) { m_bookmarkTarget = target; }

void ServerInteraction::forgetRequestsInFlight() {
    m_isRegistrationInFlight = false;
    m_achievementUploads.clear();
    m_bookmarkUploads.clear();
}
