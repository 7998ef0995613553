#pragma once

#include <string>

#include "engine/Value.h"
#include "server/GameFigures.h"

// The inner request object of every call: plain functions from the call's values
// to the value tree that becomes the "json" text of the envelope. Each one puts in
// exactly the blocks its call sends ("header" always; "user", "device" and "data"
// where the call has them) with the members and JSON types the server reads.
// ServerInteraction gathers the values (stored settings, Java-side texts,
// arguments) and hands the result to the envelope.

/// The device texts of the device block, as the Java side gives them.
struct DeviceFacts {
    std::string os;
    std::string timeZone;
    std::string model;
};

/// The text every request sends as the device type.
inline constexpr const char* kDeviceType = "ANDROID";

/// {"versionName", "callType", "callName"}.
engine::ValueMap makeHeaderBlock(const std::string& versionName, int callType, const std::string& callName);
/// {"os", "type": "ANDROID", "timeZone", "model"}.
engine::ValueMap makeDeviceBlock(const DeviceFacts& device);
/// The usual user block {"uniqueId"}.
engine::ValueMap makeUniqueIdBlock(int uniqueId);

/// The device's country name upper-cased byte by byte: ASCII letters only, so the
/// bytes of a non-ASCII character pass unchanged.
std::string countryTextOf(std::string deviceCountry);

/// The "fbFriends" text of the friends board: the stored friends list, a comma, the
/// stored avatar. A list of one or two bytes holds no social id (it is an empty
/// list such as "[]" in the Java side's form) and is left out rather than glued to
/// the avatar, which would make one wrong id of two.
std::string friendsBoardText(const std::string& friends, const std::string& avatar);

/// The "achievementsId" text: the id list without its final comma ("" stays "").
std::string achievementIdsToSend(const std::string& idList);

/// The body of a request: the envelope {"m": digest, "json": inner text}, written
/// as compact ASCII JSON; the logging server reads the digest under "msd" instead.
std::string makeEnvelopeBody(const std::string& digest, const std::string& innerText, bool forLoggingServer);

/// The inner objects, one per call name. `version` is the app's version text.
namespace RequestBody {
engine::ValueMap userRegister(const std::string& version, const DeviceFacts& device, const std::string& instanceId,
                              const std::string& country);
engine::ValueMap updateCountry(const std::string& version, int uniqueId, const std::string& country);
engine::ValueMap syncWithFb(const std::string& version, const DeviceFacts& device, const std::string& instanceId,
                            const std::string& country, int guestId, const std::string& fbId,
                            const std::string& fbFriends, const std::string& fbEmail, const std::string& fbName);
engine::ValueMap updateUserName(const std::string& version, int uniqueId, const std::string& userType,
                                const std::string& avatar, const std::string& userName);
engine::ValueMap updateGcmKey(const std::string& version, const std::string& instanceId, const std::string& token);
engine::ValueMap getConfigProperties(const std::string& version);
engine::ValueMap updateLastPlayed(const std::string& version, int uniqueId);

engine::ValueMap fetchGameStats(const std::string& version, int uniqueId);
engine::ValueMap updateGameStats(const std::string& version, int uniqueId, int score, int seconds, int moves, int deal,
                                 const GameFigures& stored);
engine::ValueMap updateWinnable(const std::string& version, int score, int seconds, int moves, int deal);
engine::ValueMap updateAttempts(const std::string& version, int attempts, int deal);
engine::ValueMap updateTotalPlayed(const std::string& version, int uniqueId, int played);
engine::ValueMap updateSolution(const std::string& version, int deal, const std::string& moveList, int moves);
engine::ValueMap fetchGameSolution(const std::string& version, int deal);

engine::ValueMap event(const std::string& version, int uniqueId, const std::string& eventName);

engine::ValueMap friendsLeaderboard(const std::string& version, int uniqueId, const std::string& friendsText,
                                    const std::string& sortOn);
/// "get_leaderboard" and "get_global_rank", which differ only in the call name.
engine::ValueMap leaderboard(const std::string& version, const std::string& callName, int uniqueId,
                             const std::string& sortOn, const std::string& country, int score, bool countryToBeUpdate);

engine::ValueMap fetchAch(const std::string& version, int uniqueId);
engine::ValueMap updateAch(const std::string& version, int uniqueId, const std::string& idList);
engine::ValueMap getBookmarkGame(const std::string& version, int uniqueId);
engine::ValueMap updateBookmarkStatus(const std::string& version, int uniqueId, int deal, int solved);
engine::ValueMap updateDeleteBookmarkStatus(const std::string& version, int uniqueId, int deal, int deleted);
engine::ValueMap updateBookmarkGame(const std::string& version, int uniqueId, const engine::ValueVector& records);
engine::ValueMap updateFbData(const std::string& version, int userId, const std::string& userType,
                              const std::string& friends, const std::string& email);
}  // namespace RequestBody
