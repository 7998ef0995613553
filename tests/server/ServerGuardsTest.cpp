/*
 * Checks which client calls are held back while the device is offline or the player is
 * unregistered, and how a registration blocks and later releases them. One table pairs each
 * guarded call name with a lambda that makes the call, and the tests run through it under
 * different conditions. What went out is read from the Java calls recorded by the fixture.
 * Registration tests move through the states in order: a request goes out, then a reply, a timeout
 * or elapsed time ends the wait, and the next call shows what is allowed. Recordings are cleared
 * between those steps so that each expectation sees its own step alone.
 */
#include <functional>
#include <gtest/gtest.h>
#include <jni.h>
#include <string>
#include <vector>

#include "app/UserDataHandler.h"
#include "server/ServerCalls.h"
#include "server/ServerClientFixture.h"
#include "server/ServerInteraction.h"

// Declared by hand so the tests can call the export directly. C linkage carries no parameter
// types, so a signature that drifts from the definition would still link.
extern "C" JNIEXPORT void JNICALL Java_com_velmora_kestrow_AppActivity_serverIsNotResponseOnLimitedTime(JNIEnv*,
                                                                                                        jclass);

namespace {

ServerInteraction* client() { return ServerInteraction::getInstance(); }
UserDataHandler* store() { return UserDataHandler::getInstance(); }

struct GuardedCall {
    const char* callName;
    std::function<void()> trigger;
};

// Every request with both guards (register has the connectivity guard alone).
std::vector<GuardedCall> callsWithBothGuards() {
    // The order counts: the first test compares these names with the index position by position,
    // so a new row goes where the index has it.
    return {
        {"update_country", [] { client()->updateUserCountryOnServer(); }},
        // It keeps the e-mail it is given even when dropped; the tests give the stored one.
        {"syncWithFb", [] { client()->syncFbDataWithServer("fb9", "", "a@b.c", "Ann"); }},
        {"update_user_name", [] { client()->updateUserNameOnServer(); }},
        {"fetch_game_stats", [] { client()->fetchGameStatsFromServer(); }},
        {"update_game_stats", [] { client()->updateGameStatsOnServer(1, 2, 3, 4); }},
        {"update_winnable_data", [] { client()->updateWinnableOnServer(1, 2, 3, 4); }},
        {"update_attempts", [] { client()->updateAttemptsOnServer(1, 4); }},
        {"update_total_played", [] { client()->updateTotalPlayedOnServer(1); }},
        {"update_solution", [] { client()->updateSolutionOnServer(4, "T:1:F:1:1", 1); }},
        {"fetch_game_solution_data", [] { client()->fecthCurrGameSolutionFromServer(4); }},
        {"get_friends_ldb", [] { client()->getFriendsLeaderboard("highestScore"); }},
        {"get_leaderboard", [] { client()->getGlobalLeaderboard(true, "highestScore", true); }},
        {"get_global_rank", [] { client()->getGlobalUserRank(false, "highestScore", false); }},
        {"fetch_ach", [] { client()->fecthAchFromServer(); }},
        {"update_ach", [] { client()->updateAchOnServer("ach_1,"); }},
        {"get_bookmark_game", [] { client()->getBookMarkedGameFromServer(); }},
        {"update_bookmark_status", [] { client()->updateBookMarkedStatusOnServer(4, 1); }},
        {"update_delete_bookmark_status", [] { client()->updateDeleteBookMarkedStatusOnServer(4, 1); }},
        {"update_bookmark_game", [] { client()->updateBookMarkedGameOnServer({}); }},
        {"update_fb_data", [] { client()->updateFbFriendsWithServer("a@b.c", "1,2,3"); }},
    };
}

class ServerGuards : public servertest::ServerClientTest {};

TEST_F(ServerGuards, TheGuardedCallsAreThoseOfTheIndex) {
    std::vector<std::string> indexed;
    for (const ServerCall* call = serverCallsBegin(); call != serverCallsEnd(); ++call) {
        if (call->guards == RequestGuards::Both)
            indexed.push_back(call->callName);
    }
    std::vector<std::string> tested;
    for (const GuardedCall& call : callsWithBothGuards())
        tested.push_back(call.callName);
    // Comparing whole vectors catches a missing, an extra, a repeated and a misplaced name alike.
    EXPECT_EQ(tested, indexed);
}

TEST_F(ServerGuards, OfflineGuardedCallsAskOnlyForConnectivityAndWriteNothing) {
    // With the player registered, connectivity is the one guard left that can stop these calls.
    setRegistered();
    // The same address as in the syncWithFb row. That call stores its e-mail even when dropped, so
    // another value here would change the file and fail the comparison.
    store()->setFbEmail("a@b.c");
    // A value other than zero, because a solution fetch that is sent sets the rate to 0; 37 at the
    // end shows that it was not sent.
    store()->winPercentage = 37;
    setOnline(false);
    // Read after the stores above, so that their own writes are part of the baseline.
    std::string before = storedFile();
    std::vector<GuardedCall> calls = callsWithBothGuards();
    calls.push_back({"register", [] { client()->userRegister(); }});
    for (const GuardedCall& call : calls) {
        SCOPED_TRACE(call.callName);
        clearCalls();
        call.trigger();
        // One Java call in total means the guard answers before the digest, the device data or the
        // send are asked for.
        EXPECT_EQ(javaMethods(), std::vector<std::string>{"ConnectionDetector.isConnectingToInternet"});
        EXPECT_EQ(storedFile(), before);
    }
    EXPECT_EQ(store()->winPercentage, 37);
}

TEST_F(ServerGuards, CallsWithoutGuardsGoOutOfflineAndUnregistered) {
    setOnline(false);
    client()->sendFcmTockenToServerForIos("tok");
    client()->fetchConfigPropertiesFromServer();
    client()->updateLastPlayedOnServer();
    client()->logEventToDb("App Launch", -1);
    EXPECT_EQ(sentNames(),
              (std::vector<std::string>{"update_gcm_key", "get_config_properties", "update_last_played", "event"}));
    // Being sent offline is not enough: these calls must not even ask about the connection.
    for (const std::string& method : javaMethods())
        EXPECT_NE(method, "ConnectionDetector.isConnectingToInternet");
}

TEST_F(ServerGuards, AnUnregisteredPlayerSendsExactlyOneRegistrationUntilItsReplyComes) {
    // The first of the 20 rows finds no player and starts a registration; the other 19 and the
    // explicit userRegister() find it in flight and send nothing.
    for (const GuardedCall& call : callsWithBothGuards())
        call.trigger();
    client()->userRegister();
    ASSERT_EQ(sentNames(), std::vector<std::string>{"register"});
    EXPECT_EQ(store()->winPercentage, 0);

    // A failed reply lets the next guarded call try again, once.
    reply("register", "");
    clearCalls();
    client()->fetchGameStatsFromServer();
    // The fetch before it has already started the new registration, so this call is blocked again
    // and the list holds one name, not two.
    client()->getBookMarkedGameFromServer();
    EXPECT_EQ(sentNames(), std::vector<std::string>{"register"});
}

TEST_F(ServerGuards, ATimedOutExchangeLetsTheNextRegistrationGo) {
    client()->userRegister();
    client()->fetchGameStatsFromServer();
    ASSERT_EQ(sentNames(), std::vector<std::string>{"register"});
    // Null arguments work here as long as the entry point uses neither the environment nor the
    // class.
    Java_com_velmora_kestrow_AppActivity_serverIsNotResponseOnLimitedTime(nullptr, nullptr);
    clearCalls();
    client()->fetchGameStatsFromServer();
    client()->fetchGameStatsFromServer();
    EXPECT_EQ(sentNames(), std::vector<std::string>{"register"});
}

TEST_F(ServerGuards, ARegistrationLeftWithoutAnyAnswerStopsBlockingAfterThirtySeconds) {
    client()->userRegister();
    ASSERT_EQ(sentNames(), std::vector<std::string>{"register"});
    clearCalls();
    // 29.5 s lies just inside the limit, and the 0.6 s added later makes 30.1 s, just past it. The
    // blocked call in between must not restart the wait, or the second step would still find it
    // running.
    advance(29.5);
    client()->fetchGameStatsFromServer();
    EXPECT_TRUE(sentNames().empty()) << "still waiting for the answer";
    advance(0.6);
    client()->fetchGameStatsFromServer();
    client()->getBookMarkedGameFromServer();
    EXPECT_EQ(sentNames(), std::vector<std::string>{"register"}) << "one new registration, and only one";
    // Its answer registers the player, and the guarded requests go out again.
    reply("register", R"({"status":true,"response":{"userId":57,"uniqueId":901}})");
    clearCalls();
    client()->fetchGameStatsFromServer();
    EXPECT_EQ(sentNames(), std::vector<std::string>{"fetch_game_stats"});
}

TEST_F(ServerGuards, ALateSecondRegistrationReplyKeepsTheIdsOfTheFirst) {
    client()->userRegister();
    // The timeout frees the way for a second registration but does not rule out a late answer to
    // the first, so two replies can arrive for one player.
    Java_com_velmora_kestrow_AppActivity_serverIsNotResponseOnLimitedTime(nullptr, nullptr);
    client()->userRegister();
    ASSERT_EQ(sentNames(), (std::vector<std::string>{"register", "register"}));
    reply("register", R"({"status":true,"response":{"userId":57,"uniqueId":901}})");
    reply("register", R"({"status":true,"response":{"userId":58,"uniqueId":902}})");
    // The first reply made the player 57/901. Taking 58/902 from the second would change the
    // identity of a player who is already registered.
    EXPECT_EQ(store()->getUserId(), 57);
    EXPECT_EQ(store()->getUniqueId(), 901);
}

TEST_F(ServerGuards, ARegistrationReplyStoresTheIdsAndSendsTheCountry) {
    client()->userRegister();
    clearCalls();
    reply("register", R"({"status":true,"response":{"isNew":1,"userId":57,"userType":"guest","uniqueId":901,)"
                      R"("userName":"Guest 901","avtar":"Avtar_3.png"}})");
    EXPECT_EQ(store()->getUserId(), 57);
    EXPECT_EQ(store()->getUniqueId(), 901);
    EXPECT_EQ(store()->getUserType(), "guest");
    EXPECT_EQ(store()->getUserName(), "Guest 901");
    EXPECT_EQ(store()->getAvtar(), "Avtar_3.png");
    std::vector<servertest::SentRequest> requests = sent();
    ASSERT_EQ(sentNames(), std::vector<std::string>{"update_country"});
    // The follow-up already carries 901, so the ids have to be stored before update_country is
    // built. The name check above guards the index: with no request it ends the test first.
    EXPECT_EQ(requests[0].inner.asValueMap().at("user").asValueMap().at("uniqueId"), engine::Value(901));
}

TEST_F(ServerGuards, ARegistrationReplyWithoutAUserIdWaitsForThePlayersNextRequest) {
    client()->userRegister();
    clearCalls();
    reply("register", R"({"status":true,"response":{"userName":"Nobody"}})");
    // Neither a follow-up nor an immediate retry: a server that keeps leaving out the id would
    // otherwise be asked in a loop. The next guarded call starts the new registration.
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(store()->getUserId(), -1);
    EXPECT_EQ(store()->getUserName(), "Nobody");
    client()->fetchGameStatsFromServer();
    EXPECT_EQ(sentNames(), std::vector<std::string>{"register"});
}

}  // namespace
