/*
 * Holds one constant row for each call name a request can carry and hands out pointers into that
 * table. A lookup walks the rows in order and compares the text of the names, so the first match
 * wins. The rows are never copied or changed, so a returned pointer stays valid for the whole run.
 */
#include "server/ServerCalls.h"

#include <iterator>

namespace {

using E = ServerEndpoint;
using G = RequestGuards;

// Registration must not use G::Both: that guard answers a missing user id by calling userRegister,
// which checks its own guards first and would call itself without end.
constexpr ServerCall kCalls[] = {
    {CallName::kRegister, E::Home, G::Connectivity, false},
    {CallName::kUpdateCountry, E::Home, G::Both, false},
    {CallName::kSyncWithFb, E::Home, G::Both, false},
    {CallName::kUpdateUserName, E::Home, G::Both, false},
    {CallName::kUpdateGcmKey, E::Home, G::None, false},
    {CallName::kGetConfigProperties, E::Home, G::None, false},
    {CallName::kUpdateLastPlayed, E::Home, G::None, false},
    {CallName::kFetchGameStats, E::Statistics, G::Both, true},
    {CallName::kUpdateGameStats, E::Statistics, G::Both, false},
    {CallName::kUpdateWinnableData, E::Statistics, G::Both, false},
    {CallName::kUpdateAttempts, E::Statistics, G::Both, false},
    {CallName::kUpdateTotalPlayed, E::Statistics, G::Both, false},
    {CallName::kUpdateSolution, E::Statistics, G::Both, false},
    {CallName::kFetchGameSolutionData, E::Statistics, G::Both, false},
    {CallName::kEvent, E::Logging, G::None, false},
    {CallName::kGetFriendsLdb, E::Leaderboard, G::Both, false},
    {CallName::kGetLeaderboard, E::Leaderboard, G::Both, false},
    {CallName::kGetGlobalRank, E::Leaderboard, G::Both, false},
    {CallName::kFetchAch, E::Home, G::Both, false},
    {CallName::kUpdateAch, E::Home, G::Both, false},
    {CallName::kGetBookmarkGame, E::Home, G::Both, true},
    {CallName::kUpdateBookmarkStatus, E::Home, G::Both, true},
    {CallName::kUpdateDeleteBookmarkStatus, E::Home, G::Both, true},
    {CallName::kUpdateBookmarkGame, E::Home, G::Both, true},
    {CallName::kUpdateFbData, E::Home, G::Both, true},
};

}  // namespace

const ServerCall* findServerCall(const std::string& callName) {
    for (const ServerCall& call : kCalls) {
        if (callName == call.callName)
            return &call;
    }
    // callOf dereferences this result unchecked, so a new call name needs its row before anything
    // sends it.
    return nullptr;
}

const ServerCall* serverCallsBegin() { return std::begin(kCalls); }
// One past the last row: compare against it, never read through it.
const ServerCall* serverCallsEnd() { return std::end(kCalls); }
