#pragma once

#include <string>

// The game server's call names and the facts every request of one name shares:
// where it goes, which guards it passes, and whether its digest and body are
// written to the log. ServerInteraction builds every request from this table, so
// a call's endpoint or guards are set in one place.

/// Which server and path a request is handed over with.
enum class ServerEndpoint { Home, Statistics, Leaderboard, Logging };

/// The guards a request passes before it is built.
enum class RequestGuards {
    None,          ///< always handed over, even offline or unregistered
    Connectivity,  ///< dropped while offline
    Both,          ///< dropped while offline; replaced by a registration while unregistered
};

/// The facts of one call name.
struct ServerCall {
    const char* callName;
    ServerEndpoint endpoint;
    RequestGuards guards;
    bool logsRequest;  ///< writes the digest and the body (or its length) to the log
};

/// Call names, as they travel in the header block and beside the body.
namespace CallName {
inline constexpr const char* kRegister = "register";
inline constexpr const char* kUpdateCountry = "update_country";
inline constexpr const char* kSyncWithFb = "syncWithFb";
inline constexpr const char* kUpdateUserName = "update_user_name";
inline constexpr const char* kUpdateGcmKey = "update_gcm_key";
inline constexpr const char* kGetConfigProperties = "get_config_properties";
inline constexpr const char* kUpdateLastPlayed = "update_last_played";
inline constexpr const char* kFetchGameStats = "fetch_game_stats";
inline constexpr const char* kUpdateGameStats = "update_game_stats";
inline constexpr const char* kUpdateWinnableData = "update_winnable_data";
inline constexpr const char* kUpdateAttempts = "update_attempts";
inline constexpr const char* kUpdateTotalPlayed = "update_total_played";
inline constexpr const char* kUpdateSolution = "update_solution";
inline constexpr const char* kFetchGameSolutionData = "fetch_game_solution_data";
inline constexpr const char* kEvent = "event";
inline constexpr const char* kGetFriendsLdb = "get_friends_ldb";
inline constexpr const char* kGetLeaderboard = "get_leaderboard";
inline constexpr const char* kGetGlobalRank = "get_global_rank";
inline constexpr const char* kFetchAch = "fetch_ach";
inline constexpr const char* kUpdateAch = "update_ach";
inline constexpr const char* kGetBookmarkGame = "get_bookmark_game";
inline constexpr const char* kUpdateBookmarkStatus = "update_bookmark_status";
inline constexpr const char* kUpdateDeleteBookmarkStatus = "update_delete_bookmark_status";
inline constexpr const char* kUpdateBookmarkGame = "update_bookmark_game";
inline constexpr const char* kUpdateFbData = "update_fb_data";
/// Known to the reply handler only: no request carries it.
inline constexpr const char* kInsertReferrer = "insert_refrer";
}  // namespace CallName

/// The facts of a call name (compared exactly); null for a name no request carries.
const ServerCall* findServerCall(const std::string& callName);

/// Every call a request can carry, in the order of the protocol's index.
const ServerCall* serverCallsBegin();
const ServerCall* serverCallsEnd();
