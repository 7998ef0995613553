#pragma once

#include <string>

#include "engine/Value.h"
#include "server/PendingUploads.h"
#include "server/ServerCalls.h"

class BookmarkSyncTarget;

/// The game's client of the game server and the logging server. Each request
/// operation applies its guards, builds its inner object, has the Java side digest
/// it, and hands the envelope to the Java side; replies come back through
/// getServerResponseString. Requests are fire-and-forget: nothing is retried.
class ServerInteraction {
public:
    /// How long a registration without any answer holds the next one back, in seconds.
    static constexpr double kUnansweredRegistrationSeconds = 30.0;

    /// The one instance, made on first use and never freed.
    static ServerInteraction* getInstance();

    // The frame every request shares.
    /// A new header block {"versionName", "callType", "callName"}.
    engine::ValueMap getHeaderData(int callType, const std::string& callName);
    /// A new device block {"os", "type", "timeZone", "model"}, read afresh from the Java side.
    engine::ValueMap addDeviceBasicInDictionary();
    /// Always "ANDROID".
    std::string getDeviceType();
    /// Hands body, call name and endpoint address to the Java side's request sender.
    void sendRequestOnServer(const std::string& body, const std::string& callName, const std::string& endpoint);

    // Registration, identity and configuration (home endpoint).
    /// "register": at most one at a time; the next may go once a reply (an empty or
    /// error text too) or a time-out report has come, or when none came within
    /// kUnansweredRegistrationSeconds of game time.
    void userRegister();
    void updateUserCountryOnServer();
    /// Stores the e-mail first, then sends "syncWithFb".
    void syncFbDataWithServer(const std::string& fbId, const std::string& fbFriends, const std::string& fbEmail,
                              const std::string& fbName);
    void updateUserNameOnServer();
    void sendFcmTockenToServerForIos(const std::string& token);
    void fetchConfigPropertiesFromServer();
    void updateLastPlayedOnServer();
    /// Does nothing: no referrer is reported.
    void addReferrerOnServer();

    // Statistics and solutions (statistics endpoint).
    void fetchGameStatsFromServer();
    void updateGameStatsOnServer(int score, int seconds, int moves, int deal);
    void updateWinnableOnServer(int score, int seconds, int moves, int deal);
    void updateAttemptsOnServer(int attempts, int deal);
    void updateTotalPlayedOnServer(int played);
    void updateSolutionOnServer(int deal, const std::string& moveList, int moves);
    /// Sets the win percentage to 0, then asks for the deal's solution.
    void fecthCurrGameSolutionFromServer(int deal);

    /// "event" to the logging server; the number is not sent (the unique id is).
    void logEventToDb(const std::string& eventName, int number);

    // Leaderboards (leaderboard endpoint).
    void getFriendsLeaderboard(const std::string& sortOn);
    void getGlobalLeaderboard(bool byCountry, const std::string& sortOn, bool countryToBeUpdate);
    void getGlobalUserRank(bool byCountry, const std::string& sortOn, bool countryToBeUpdate);

    // Achievements, bookmarks and social data (home endpoint).
    void fecthAchFromServer();
    /// Sends the whole stored pending list, with any of these ids it lacks added first.
    void updateAchOnServer(const std::string& idList);
    void getBookMarkedGameFromServer();
    void updateBookMarkedStatusOnServer(int deal, int solved);
    void updateDeleteBookMarkedStatusOnServer(int deal, int deleted);
    /// Uploads bookmark records ({"gameId", "solved_status", "date", "isDeleted"} maps).
    void updateBookMarkedGameOnServer(const engine::ValueVector& records);
    void updateFbFriendsWithServer(const std::string& email, const std::string& friends);

    // Replies.
    /// Judges a reply and applies it by call name; the server-response entry point calls it.
    void getServerResponseString(std::string response, std::string callName);
    /// Runs for every rejected reply; a failed exchange changes nothing.
    void handleResponseOnError(const std::string& callName);
    /// The Java side's time-out report: nothing is sent again, but a registration
    /// may go out anew, since the one out may never be answered.
    void serverIsNotResponseOnLimitedTime(const std::string& callName);

    // Appliers of a good reply's "response" object.
    void savingUserDetailAtClient(engine::ValueMap response);
    /// The user details, then asks the Java side for the social friends list.
    void saveUserFbData(engine::ValueMap response);
    void savingUserBasicStatsAtClient(engine::ValueMap response);
    void setConfigProperties(engine::ValueMap response);
    /// Stores the deal's solution; hands it to the play screen only when it shows that deal.
    void manageCurrGameSolutionData(engine::ValueMap response);
    /// No effect.
    void updateBookmarkdeGameLocally(engine::ValueMap bookmark);
    /// No effect.
    void manageBookmarkedGameData(engine::ValueMap bookmark);

    // Social-network results from the Java side.
    /// 6003 syncs the logged-in account with the server; 6010 reaches the screens.
    void onFaceBookLoginSuccess(int code, std::string text);
    /// Stores and sends a friends list longer than the stored one.
    void onGetFbFriendsList(int code, std::string friends);

    /// Where bookmark replies go (GameHandler registers its list); null for nowhere.
    void setBookmarkSyncTarget(BookmarkSyncTarget* target);

    /// Forgets the requests still out (the registration in flight, the uploads
    /// waiting for their replies): for tests that start afresh.
    void forgetRequestsInFlight();

private:
    ServerInteraction() = default;

    // The connectivity and registration guards of the call; false stops the request.
    bool passesGuards(const ServerCall& call);
    // Inner text, digest, envelope and hand-over.
    void sendInner(const char* callName, const engine::ValueMap& inner);
    std::string countryText();
    void sendLeaderboard(const char* callName, bool byCountry, const std::string& sortOn, bool countryToBeUpdate);
    void settleAchievementUpload(const std::string* carried);
    void settleBookmarkUpload(const engine::ValueVector* carried);

    static ServerInteraction* m_mySingletonOfServerInteraction;

    // A registration is out: every guarded call made meanwhile would otherwise send
    // one more, and each reply would overwrite the ids the last one stored.
    bool m_isRegistrationInFlight = false;
    double m_registrationSentAt = 0;  // game time the registration went out
    // What each "update_ach" and "update_bookmark_game" still out carried.
    InFlightUploads<std::string> m_achievementUploads;
    InFlightUploads<engine::ValueVector> m_bookmarkUploads;
    BookmarkSyncTarget* m_bookmarkTarget = nullptr;
};
