/*
 * Builds the contents of the server calls as value maps and wraps finished text for sending. Each
 * builder in RequestBody starts from withHeader or withHeaderAndUser, adds the "device", "user" or
 * "data" blocks its call needs and returns the inner map. makeEnvelopeBody takes such a map once
 * it is text, together with its digest, and makes the outer JSON object. Builders insert texts as
 * given, so countryTextOf and friendsBoardText have to be applied by the caller; only updateAch
 * trims its list itself. Nothing here sends or stores anything.
 */
#include "server/RequestBodies.h"

#include "app/JsonHelper.h"
#include "server/ServerCalls.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// An inner object with its header block; the blocks follow.
ValueMap withHeader(const std::string& version, const std::string& callName) {
    ValueMap inner;
    // The call type is 0 for each call built in RequestBody, since they all get their header here.
    inner["header"] = Value(makeHeaderBlock(version, 0, callName));
    return inner;
}

// The user block holds the unique id alone. A builder that needs further user members starts from
// withHeader instead, because assigning "user" again would replace this block.
ValueMap withHeaderAndUser(const std::string& version, const std::string& callName, int uniqueId) {
    ValueMap inner = withHeader(version, callName);
    inner["user"] = Value(makeUniqueIdBlock(uniqueId));
    return inner;
}

// The score, time, moves and deal of a won game, shared by two calls.
ValueMap wonGameData(int score, int seconds, int moves, int deal) {
    // Returned by value, so updateGameStats can add the stored figures to its own map without
    // touching what updateWinnable sends.
    ValueMap data;
    data["currentScore"] = Value(score);
    data["currentTime"] = Value(seconds);
    data["currentMoves"] = Value(moves);
    data["gameId"] = Value(deal);
    return data;
}

}  // namespace

ValueMap makeHeaderBlock(const std::string& versionName, int callType, const std::string& callName) {
    ValueMap header;
    header["versionName"] = Value(versionName);
    header["callType"] = Value(callType);
    header["callName"] = Value(callName);
    return header;
}

ValueMap makeDeviceBlock(const DeviceFacts& device) {
    ValueMap block;
    block["os"] = Value(device.os);
    block["type"] = Value(kDeviceType);
    block["timeZone"] = Value(device.timeZone);
    block["model"] = Value(device.model);
    return block;
}

// Serves as the whole user block in withHeaderAndUser and as the start of a larger one in
// updateUserName and friendsLeaderboard.
ValueMap makeUniqueIdBlock(int uniqueId) {
    ValueMap block;
    block["uniqueId"] = Value(uniqueId);
    return block;
}

std::string countryTextOf(std::string deviceCountry) {
    // Only a to z are changed, whatever the locale, and bytes of other characters pass through:
    // "de" becomes "DE". The parameter is a copy, so the caller's text stays as it was.
    for (char& c : deviceCountry) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return deviceCountry;
}

std::string friendsBoardText(const std::string& friends, const std::string& avatar) {
    // Two bytes or fewer count as no friends, which avoids a leading comma: "" with avatar "77"
    // gives "77", while "12,34" gives "12,34,77".
    if (friends.size() <= 2)
        return avatar;
    return friends + "," + avatar;
}

std::string makeEnvelopeBody(const std::string& digest, const std::string& innerText, bool forLoggingServer) {
    ValueMap envelope;
    envelope[forLoggingServer ? "msd" : "m"] = Value(digest);
    // Goes in as a text, not as a nested object. The receiver thus unpacks exactly the characters
    // handed in with the digest; building the object again could change member order or spacing.
    envelope["json"] = Value(innerText);
    return JsonHelper::convertValueToString(Value(std::move(envelope)));
}

std::string achievementIdsToSend(const std::string& idList) {
    if (idList.empty())
        return idList;
    // Takes off the last character without looking at it, so the list has to end in the comma that
    // withAchievementIdsAdded writes: "ach_3,ach_8," becomes "ach_3,ach_8", but "ach_3" would
    // become "ach_".
    return idList.substr(0, idList.size() - 1);
}

namespace RequestBody {

ValueMap userRegister(const std::string& version, const DeviceFacts& device, const std::string& instanceId,
                      const std::string& country) {
    // No user block goes out with this call; the user's ids come back in the reply, where
    // readUserDetails picks them up.
    ValueMap inner = withHeader(version, CallName::kRegister);
    inner["device"] = Value(makeDeviceBlock(device));
    ValueMap data;
    data["instanceId"] = Value(instanceId);
    data["country"] = Value(country);
    inner["data"] = Value(std::move(data));
    return inner;
}

// The country is inserted as passed, with no change to capitals here.
ValueMap updateCountry(const std::string& version, int uniqueId, const std::string& country) {
    ValueMap inner = withHeader(version, CallName::kUpdateCountry);
    ValueMap data;
    data["country"] = Value(country);
    inner["data"] = Value(std::move(data));
    inner["user"] = Value(makeUniqueIdBlock(uniqueId));
    return inner;
}

ValueMap syncWithFb(const std::string& version, const DeviceFacts& device, const std::string& instanceId,
                    const std::string& country, int guestId, const std::string& fbId, const std::string& fbFriends,
                    const std::string& fbEmail, const std::string& fbName) {
    ValueMap inner = withHeader(version, CallName::kSyncWithFb);
    inner["device"] = Value(makeDeviceBlock(device));
    ValueMap data;
    data["instanceId"] = Value(instanceId);
    data["country"] = Value(country);
    data["guestId"] = Value(guestId);
    inner["data"] = Value(std::move(data));
    // This user block carries the four fb members and no "uniqueId"; the guest id travels in
    // "data" instead. The reply is read by readUserDetails, like that of a registration.
    ValueMap user;
    user["fbId"] = Value(fbId);
    user["fbFriends"] = Value(fbFriends);
    user["fbEmail"] = Value(fbEmail);
    user["fbName"] = Value(fbName);
    inner["user"] = Value(std::move(user));
    return inner;
}

ValueMap updateUserName(const std::string& version, int uniqueId, const std::string& userType,
                        const std::string& avatar, const std::string& userName) {
    ValueMap inner = withHeader(version, CallName::kUpdateUserName);
    ValueMap user = makeUniqueIdBlock(uniqueId);
    // Only a social-network player's avatar is a social id worth linking.
    user["fbId"] = Value(userType == "player" ? avatar : std::string());
    inner["user"] = Value(std::move(user));
    ValueMap data;
    data["userName"] = Value(userName);
    // The avatar is sent here for every user type, even when "fbId" above is empty. The key is
    // spelled as readUserDetails expects it in a reply, so the two spellings belong together.
    data["avtar"] = Value(avatar);
    inner["data"] = Value(std::move(data));
    return inner;
}

// The token is tied to the instance id alone, so no unique id is needed to send it.
ValueMap updateGcmKey(const std::string& version, const std::string& instanceId, const std::string& token) {
    ValueMap inner = withHeader(version, CallName::kUpdateGcmKey);
    ValueMap data;
    data["instanceId"] = Value(instanceId);
    data["gcmKey"] = Value(token);
    inner["data"] = Value(std::move(data));
    return inner;
}

// The header is the entire request; readConfigProperties reads the values that come back.
ValueMap getConfigProperties(const std::string& version) { return withHeader(version, CallName::kGetConfigProperties); }

ValueMap updateLastPlayed(const std::string& version, int uniqueId) {
    return withHeaderAndUser(version, CallName::kUpdateLastPlayed, uniqueId);
}

// Needs no "data": the unique id says whose figures are wanted, and readGameFigures reads them
// from the reply.
ValueMap fetchGameStats(const std::string& version, int uniqueId) {
    return withHeaderAndUser(version, CallName::kFetchGameStats, uniqueId);
}

ValueMap updateGameStats(const std::string& version, int uniqueId, int score, int seconds, int moves, int deal,
                         const GameFigures& stored) {
    ValueMap inner = withHeaderAndUser(version, CallName::kUpdateGameStats, uniqueId);
    // The won game and the stored figures share one flat map. This works because "currentScore",
    // "currentTime", "currentMoves" and "gameId" differ from all the figure names, so the loop
    // below overwrites none of them. A new figure must keep clear of these four names.
    ValueMap data = wonGameData(score, seconds, moves, deal);
    // Depends on `stored` being indexed by GameFigure: i = 1 writes stored[1] under "minTime".
    for (int i = 0; i < kGameFigureCount; ++i) {
        data[gameFigureKey(static_cast<GameFigure>(i))] = Value(stored[i]);
    }
    inner["data"] = Value(std::move(data));
    return inner;
}

// Carries the same four members as the won game in updateGameStats but no user block, so the
// request does not say who won.
ValueMap updateWinnable(const std::string& version, int score, int seconds, int moves, int deal) {
    ValueMap inner = withHeader(version, CallName::kUpdateWinnableData);
    inner["data"] = Value(wonGameData(score, seconds, moves, deal));
    return inner;
}

// Like updateWinnable this concerns a deal and not a player, hence no unique id.
ValueMap updateAttempts(const std::string& version, int attempts, int deal) {
    ValueMap inner = withHeader(version, CallName::kUpdateAttempts);
    ValueMap data;
    data["attempts"] = Value(attempts);
    data["gameId"] = Value(deal);
    inner["data"] = Value(std::move(data));
    return inner;
}

ValueMap updateTotalPlayed(const std::string& version, int uniqueId, int played) {
    ValueMap inner = withHeaderAndUser(version, CallName::kUpdateTotalPlayed, uniqueId);
    ValueMap data;
    // The literal repeats what gameFigureKey returns for TotalPlayed; a rename there does not
    // reach this line.
    data["totalPlayed"] = Value(played);
    inner["data"] = Value(std::move(data));
    return inner;
}

ValueMap updateSolution(const std::string& version, int deal, const std::string& moveList, int moves) {
    ValueMap inner = withHeader(version, CallName::kUpdateSolution);
    ValueMap data;
    data["gameId"] = Value(deal);
    data["solution"] = Value(moveList);
    // Taken as passed and not counted from moveList, so the caller has to keep the two in step.
    data["currentMoves"] = Value(moves);
    inner["data"] = Value(std::move(data));
    return inner;
}

// The deal number is all that is asked by. The reply has to name the deal again, or
// readSolutionReply leaves its solution out.
ValueMap fetchGameSolution(const std::string& version, int deal) {
    ValueMap inner = withHeader(version, CallName::kFetchGameSolutionData);
    ValueMap data;
    data["gameId"] = Value(deal);
    inner["data"] = Value(std::move(data));
    return inner;
}

ValueMap event(const std::string& version, int uniqueId, const std::string& eventName) {
    ValueMap inner = withHeaderAndUser(version, CallName::kEvent, uniqueId);
    ValueMap data;
    data["eId"] = Value(eventName);
    // A fixed text, so events differ only in user, version and "eId".
    data["appNm"] = Value("kestrow");
    inner["data"] = Value(std::move(data));
    return inner;
}

ValueMap friendsLeaderboard(const std::string& version, int uniqueId, const std::string& friendsText,
                            const std::string& sortOn) {
    ValueMap inner = withHeader(version, CallName::kGetFriendsLdb);
    ValueMap user = makeUniqueIdBlock(uniqueId);
    // Sent as handed in; joining the player's avatar to the friends is the work of
    // friendsBoardText, which is not called here.
    user["fbFriends"] = Value(friendsText);
    inner["user"] = Value(std::move(user));
    ValueMap data;
    data["sortOn"] = Value(sortOn);
    inner["data"] = Value(std::move(data));
    return inner;
}

// The one builder in RequestBody that takes the call name as a parameter, so several boards can
// share this body. The others each use their own CallName constant.
ValueMap leaderboard(const std::string& version, const std::string& callName, int uniqueId, const std::string& sortOn,
                     const std::string& country, int score, bool countryToBeUpdate) {
    ValueMap inner = withHeaderAndUser(version, callName, uniqueId);
    ValueMap data;
    data["sortOn"] = Value(sortOn);
    data["country"] = Value(country);
    data["score"] = Value(score);
    data["countryToBeUpdate"] = Value(countryToBeUpdate);
    inner["data"] = Value(std::move(data));
    return inner;
}

ValueMap fetchAch(const std::string& version, int uniqueId) {
    return withHeaderAndUser(version, CallName::kFetchAch, uniqueId);
}

ValueMap updateAch(const std::string& version, int uniqueId, const std::string& idList) {
    ValueMap inner = withHeaderAndUser(version, CallName::kUpdateAch, uniqueId);
    ValueMap data;
    // Only the sent copy loses its final comma. When the reply settles the upload,
    // withoutAchievementIds can take either form, because achievementIdsIn treats the end of a
    // text like a comma.
    data["achievementsId"] = Value(achievementIdsToSend(idList));
    inner["data"] = Value(std::move(data));
    return inner;
}

// The user block suffices as the question; readBookmarkList takes the list from the reply.
ValueMap getBookmarkGame(const std::string& version, int uniqueId) {
    return withHeaderAndUser(version, CallName::kGetBookmarkGame, uniqueId);
}

// Sends the solved status of a single bookmark and leaves its deleted flag out;
// updateDeleteBookmarkStatus does the reverse. Each call can therefore report one change without
// stating the other value.
ValueMap updateBookmarkStatus(const std::string& version, int uniqueId, int deal, int solved) {
    ValueMap inner = withHeaderAndUser(version, CallName::kUpdateBookmarkStatus, uniqueId);
    ValueMap data;
    data["gameId"] = Value(deal);
    data["solved_status"] = Value(solved);
    inner["data"] = Value(std::move(data));
    return inner;
}

ValueMap updateDeleteBookmarkStatus(const std::string& version, int uniqueId, int deal, int deleted) {
    ValueMap inner = withHeaderAndUser(version, CallName::kUpdateDeleteBookmarkStatus, uniqueId);
    ValueMap data;
    data["gameId"] = Value(deal);
    data["isDeleted"] = Value(deleted);
    inner["data"] = Value(std::move(data));
    return inner;
}

// The records are neither checked nor reshaped. bookmarkWasCarried compares "gameId", "date" and
// "isDeleted" in such a list, so the records need these members under exactly these names.
ValueMap updateBookmarkGame(const std::string& version, int uniqueId, const ValueVector& records) {
    ValueMap inner = withHeaderAndUser(version, CallName::kUpdateBookmarkGame, uniqueId);
    // The one call whose "data" is a list: the records in the order handed in.
    inner["data"] = Value(records);
    return inner;
}

ValueMap updateFbData(const std::string& version, int userId, const std::string& userType, const std::string& friends,
                      const std::string& email) {
    ValueMap inner = withHeader(version, CallName::kUpdateFbData);
    ValueMap user;
    // This block is keyed "id" and holds userId, a different number from the unique id other calls
    // send, so makeUniqueIdBlock does not fit here. The call has no "data" block.
    user["id"] = Value(userId);
    user["type"] = Value(userType);
    user["fbFriends"] = Value(friends);
    user["fbEmail"] = Value(email);
    inner["user"] = Value(std::move(user));
    return inner;
}

}  // namespace RequestBody
