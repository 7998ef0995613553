#pragma once

#include <array>
#include <climits>
#include <optional>
#include <string>

#include "engine/Value.h"
#include "server/GameFigures.h"

// Reading the "response" object of a good reply. Replies are read leniently: a
// member counts only when present, numbers may come as numeric texts and texts as
// numbers. What cannot be the value asked for is taken as absent rather than as 0
// or "": a damaged reply must not wipe the player's records. That covers a list,
// an object or null in place of a number or a text, a text without a number, a
// number beyond 32 bits, and a text too long to be what the member names. The
// readers return what a reply carries; the appliers of ServerInteraction store it.

/// Longest identity text (user type, name, avatar) a reply may set.
inline constexpr size_t kMaxIdentityTextBytes = 1024;
/// Longest review text a reply may set.
inline constexpr size_t kMaxMessageTextBytes = 4096;
/// Longest solution text a reply may set: far beyond any won game's move history.
inline constexpr size_t kMaxSolutionTextBytes = 1 << 20;

/// The member as an integer, when present and a number (or a text that starts with one)
/// within 32 bits; a real is truncated toward zero, true is 1 and false 0.
std::optional<int> readReplyInt(const engine::ValueMap& response, const char* key);
/// The member as a text, when present and a text of at most maxBytes, or a number
/// or truth value (written in decimal, or "true"/"false").
std::optional<std::string> readReplyText(const engine::ValueMap& response, const char* key,
                                         size_t maxBytes = kMaxIdentityTextBytes);

/// Parses a JSON object or array (NUL bytes included) into the value tree; an integer
/// beyond 32 bits becomes its decimal text, so it is never read as its low bits. A text
/// over the reply limits (kMaxReplyBytes, kMaxReplyValues) is not parsed: a null value.
engine::Value parseServerReply(const std::string& text);

/// The user details of a "register" or "syncWithFb" reply.
struct UserDetailsReply {
    std::optional<int> userId;
    std::optional<std::string> userType;
    std::optional<int> uniqueId;
    std::optional<std::string> userName;
    std::optional<std::string> avatar;  ///< the "avtar" member
};
UserDetailsReply readUserDetails(const engine::ValueMap& response);

/// The member as a count from 0 to highest, when present and a JSON integer. Unlike
/// readReplyInt it takes no text, truth value, real or negative number: a figure the
/// player earned is replaced only by a figure of the same kind.
std::optional<int> readReplyCount(const engine::ValueMap& response, const char* key, int highest = INT_MAX);

/// The figures a "fetch_game_stats" reply carries, indexed by GameFigure: each a count
/// (readReplyCount), the best scoring game a deal number from 1 to 1,000,000 or 0.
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
    Rejected,  ///< empty, at most 2 bytes, over the limits, not a JSON object, or "status" false: the error hook runs
    NoStatus,  ///< an object without "status": nothing at all happens
    Accepted,  ///< "status" true
};

/// A judged reply: the verdict and, when accepted, its "response" object.
struct JudgedReply {
    ReplyVerdict verdict = ReplyVerdict::Rejected;
    bool hasResponse = false;   ///< the reply has a "response" member (of any kind)
    engine::ValueMap response;  ///< that member as an object; empty when it is not one
};

/// The longest reply text read at all: far above the largest real reply (a solution
/// text of its own limit, a list of every bookmark), the same limit the Java side reads to.
inline constexpr size_t kMaxReplyBytes = 4u * 1024u * 1024u;
/// The most values (members and elements, at any depth) a reply may hold: a list of
/// 40,000 bookmarks fits, while a reply of tiny values cannot grow the parsed tree to
/// hundreds of megabytes.
inline constexpr size_t kMaxReplyValues = 250000;
/// Whether a reply text is within both limits, counted before anything is parsed.
bool isReplyWithinLimits(const std::string& text);

/// Runs the checks of a reply text, in order: length, JSON object (within both limits above), "status".
JudgedReply judgeServerReply(const std::string& text);
