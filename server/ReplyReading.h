#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/Value.h"
#include "server/GameFigures.h"

// Reading the "response" object of a good reply. Replies are read leniently: a
// member counts only when present, and is converted with the value tree's truth,
// integer and text conversions (a numeric text gives its number, a list or an
// object gives 0 or ""). The readers return what a reply carries; the appliers of
// ServerInteraction store it.

/// The member as an integer, when present.
std::optional<int> readReplyInt(const engine::ValueMap& response, const char* key);
/// The member as a text, when present.
std::optional<std::string> readReplyText(const engine::ValueMap& response, const char* key);

/// The user details of a "register" or "syncWithFb" reply.
struct UserDetailsReply {
    std::optional<int> userId;
    std::optional<std::string> userType;
    std::optional<int> uniqueId;
    std::optional<std::string> userName;
    std::optional<std::string> avatar;  ///< the "avtar" member
};
UserDetailsReply readUserDetails(const engine::ValueMap& response);

/// The figures a "fetch_game_stats" reply carries, indexed by GameFigure.
using GameFiguresReply = std::array<std::optional<int>, kGameFigureCount>;
GameFiguresReply readGameFigures(const engine::ValueMap& response);

/// The run's configuration values of a "get_config_properties" reply.
struct ConfigReply {
    std::optional<int> canShowReviewPopUp;
    std::array<std::optional<std::string>, 5> reviewMessages;  ///< "review_msg_1" to "review_msg_5"
};
ConfigReply readConfigProperties(const engine::ValueMap& response);

/// A deal's solution and win rate from a "fetch_game_solution_data" reply.
struct SolutionReply {
    std::optional<int> gameId;
    std::optional<std::string> solution;  ///< only with a "gameId": a solution of no known deal is useless
    std::optional<int> winPercentage;     ///< only with "won" and "attempts" above 0
};
SolutionReply readSolutionReply(const engine::ValueMap& response);

/// won × 100 / attempts, truncated; attempts must be above 0. Worked in 64 bits
/// and clamped, so absurd figures from a server cannot overflow.
int winPercentageOf(int won, int attempts);

/// The "bookmark" list of a "get_bookmark_game" reply; empty when absent or not a list.
engine::ValueVector readBookmarkList(const engine::ValueMap& response);

/// The "rank" of a "get_global_rank" reply; 0 when absent.
int readRank(const engine::ValueMap& response);

/// What the checks make of a reply text before any effect.
enum class ReplyVerdict {
    Rejected,  ///< empty, at most 2 bytes, not a JSON object, or "status" false: the error hook runs
    NoStatus,  ///< an object without "status": nothing at all happens
    Accepted,  ///< "status" true
};

/// A judged reply: the verdict and, when accepted, its "response" object.
struct JudgedReply {
    ReplyVerdict verdict = ReplyVerdict::Rejected;
    bool hasResponse = false;      ///< the reply has a "response" member (of any kind)
    engine::ValueMap response;     ///< that member as an object; empty when it is not one
};

/// Runs the checks of a reply text, in order: length, JSON object, "status".
JudgedReply judgeServerReply(const std::string& text);
