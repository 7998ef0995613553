#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/JsonHelper.h"
#include "app/UserDataHandler.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "kit/JavaSide.h"
#include "server/ServerClientFixture.h"
#include "server/ServerEndpoints.h"
#include "server/ServerInteraction.h"

using engine::Value;
using servertest::SentRequest;

namespace {

ServerInteraction* client() { return ServerInteraction::getInstance(); }
UserDataHandler* store() { return UserDataHandler::getInstance(); }

// The loop variable is an unsigned char on purpose: where plain char is signed, a byte such as
// 0xC3 would be negative and never reach 0x80. An empty text counts as ASCII.
bool isPureAscii(const std::string& text) {
    for (unsigned char c : text) {
        if (c >= 0x80)
            return false;
    }
    return true;
}

// Yields the header member without surrounding braces, so that callers can join it to further
// members with commas. The call name is pasted in unescaped and must therefore need no JSON
// escaping.
std::string header(const std::string& callName) {
    return R"("header":{"versionName":"2.1","callType":0,"callName":")" + callName + R"("})";
}

// Expected in the register and syncWithFb bodies; the other cases have no device block.
const std::string kDevice = R"("device":{"os":"14","type":"ANDROID","timeZone":"Asia/Kolkata","model":"Pixel 8"})";

// One row of the protocol table: what to call, where it must go and what it must carry. The
// trigger is a std::function because one row's lambda captures a local variable. The expected text
// is parsed before it is compared, so member order and spacing in it do not matter.
struct RequestCase {
    const char* callName;
    std::function<void()> trigger;
    ServerEndpoint endpoint;
    std::string expectedInner;
};

class ServerRequests : public servertest::ServerClientTest {
protected:
    void SetUp() override {
        ServerClientTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so this one has to ask for it
        // and stop as well.
        if (IsSkipped())
            return;
        setRegistered();
        store()->setUserType("player");
        // This value comes back in three places: as avtar and as fbId in update_user_name, and as
        // the last entry of the friends list in get_friends_ldb, where "123,456" becomes
        // "123,456,555".
        store()->setAvtar("555");
        store()->setUserName("Ann");
        store()->setFbFriends("123,456");
        // Besides the statistics body, 900 is also the expected score in get_leaderboard and
        // get_global_rank, whose callers pass no score themselves.
        store()->setHighestScore(900);
        store()->setMinTime(95);
        store()->setMinMoves(80);
        store()->setIdBestScoringGame(164);
        store()->setTimeBestScoringGame(120);
        store()->setMovesBestScoringGame(88);
        store()->setTotalScore(5000);
        store()->setTotalTime(600);
        store()->setTotalMoves(400);
        store()->setTotalGamesPlayed(9);
        store()->setTotalGamesWon(4);
        // The bases outlive a single test, so the current ones are kept before they are
        // overwritten and TearDown can put them back.
        savedGameBase_ = getGameServerBase();
        savedLoggingBase_ = getLoggingServerBase();
        // One base ends in a slash and the other does not, which lets the address test cover both
        // forms of joining.
        setGameServerBase("http://game.test:8080");
        setLoggingServerBase("http://log.test:8080/");
        // Comes last, so that Java calls caused by the setup itself are not counted as the test's
        // own.
        clearCalls();
    }
    void TearDown() override {
        setGameServerBase(savedGameBase_);
        setLoggingServerBase(savedLoggingBase_);
        ServerClientTest::TearDown();
    }

    // Server bases that were in force before SetUp replaced them.
    std::string savedGameBase_;
    std::string savedLoggingBase_;

    // The one request a trigger handed over, checked for what every request shares.
    SentRequest onlyRequest(const char* callName) {
        // Looks at everything recorded since the last clearCalls, so an earlier request that was
        // not cleared would make the count fail.
        std::vector<SentRequest> requests = sent();
        // A fatal ASSERT cannot be used in a function that returns a value. The count is therefore
        // checked without stopping, and an empty result leaves early before front() is reached.
        EXPECT_EQ(requests.size(), 1u) << callName;
        if (requests.empty())
            return {};
        const SentRequest& request = requests.front();
        EXPECT_EQ(request.callName, callName);
        EXPECT_TRUE(isPureAscii(request.body)) << request.body;
        // The two entries are the inner text and its digest; a third one would be a change of the
        // protocol.
        EXPECT_EQ(request.envelope.asValueMap().size(), 2u) << request.body;
        EXPECT_EQ(request.digest, servertest::kDigest) << request.body;
        // The digest is taken over exactly the text that travels in "json".
        std::vector<kit::JavaCall> digests;
        for (const kit::JavaCall& call : kit::JavaSide::get()->calls()) {
            if (call.method == "AppActivity.getSHA1Key")
                digests.push_back(call);
        }
        EXPECT_EQ(digests.size(), 1u);
        if (!digests.empty()) {
            // Comparing the whole argument list also pins that the digest method receives a single
            // argument. Hashing a reformatted copy of the JSON would fail here even if its content
            // were equal.
            EXPECT_EQ(digests.front().args, std::vector<std::string>{request.json});
        }
        // The request is copied out, since the reference points into a vector that ends with this
        // function.
        return request;
    }
};

// Walks the whole call table. A new server call needs a row here at the same position as in the
// index.
TEST_F(ServerRequests, EveryCallHandsOverItsEnvelopeToItsEndpoint) {
    // Parsed once and captured by reference in the update_bookmark_game row; it has to stay alive
    // until the loop below has run.
    Value bookmark = JsonHelper::convertStringToValue(R"({"gameId":42,"solved_status":0,"date":"d1","isDeleted":1})");
    // Some rows show rules that are easy to miss. The trailing comma of "ach_3,ach_8," is dropped
    // before sending. The second argument of logEventToDb, 5, does not appear in the body. A false
    // first argument to getGlobalUserRank gives an empty country, where true gives "INDIA" in
    // get_leaderboard. Most calls that name the user do so by uniqueId 77, but update_fb_data uses
    // id 12 together with the type. The winnable, attempts and solution calls name no user at all.
    const std::vector<RequestCase> cases = {
        {"register", [] { client()->userRegister(); }, ServerEndpoint::Home,
         "{" + header("register") + "," + kDevice + R"(,"data":{"instanceId":"dev-1","country":"INDIA"}})"},
        {"update_country", [] { client()->updateUserCountryOnServer(); }, ServerEndpoint::Home,
         "{" + header("update_country") + R"(,"data":{"country":"INDIA"},"user":{"uniqueId":77}})"},
        {"syncWithFb", [] { client()->syncFbDataWithServer("fb9", "", "a@b.c", "Ann"); }, ServerEndpoint::Home,
         "{" + header("syncWithFb") + "," + kDevice +
             R"(,"data":{"instanceId":"dev-1","country":"INDIA","guestId":12},)"
             R"("user":{"fbId":"fb9","fbFriends":"","fbEmail":"a@b.c","fbName":"Ann"}})"},
        {"update_user_name", [] { client()->updateUserNameOnServer(); }, ServerEndpoint::Home,
         "{" + header("update_user_name") +
             R"(,"user":{"uniqueId":77,"fbId":"555"},"data":{"userName":"Ann","avtar":"555"}})"},
        {"update_gcm_key", [] { client()->sendFcmTockenToServerForIos("tok"); }, ServerEndpoint::Home,
         "{" + header("update_gcm_key") + R"(,"data":{"instanceId":"dev-1","gcmKey":"tok"}})"},
        {"get_config_properties", [] { client()->fetchConfigPropertiesFromServer(); }, ServerEndpoint::Home,
         "{" + header("get_config_properties") + "}"},
        {"update_last_played", [] { client()->updateLastPlayedOnServer(); }, ServerEndpoint::Home,
         "{" + header("update_last_played") + R"(,"user":{"uniqueId":77}})"},
        {"fetch_game_stats", [] { client()->fetchGameStatsFromServer(); }, ServerEndpoint::Statistics,
         "{" + header("fetch_game_stats") + R"(,"user":{"uniqueId":77}})"},
        {"update_game_stats", [] { client()->updateGameStatsOnServer(1500, 95, 80, 164); }, ServerEndpoint::Statistics,
         "{" + header("update_game_stats") +
             R"(,"user":{"uniqueId":77},"data":{"currentScore":1500,"currentTime":95,"currentMoves":80,)"
             R"("gameId":164,"highestScore":900,"minTime":95,"minMoves":80,"bestScoringGame":164,)"
             R"("timeBestScoringGame":120,"movesBestScoringGame":88,"totalScore":5000,"totalTime":600,)"
             R"("totalMoves":400,"totalPlayed":9,"totalWon":4}})"},
        {"update_winnable_data", [] { client()->updateWinnableOnServer(1500, 95, 80, 164); },
         ServerEndpoint::Statistics,
         "{" + header("update_winnable_data") +
             R"(,"data":{"currentScore":1500,"currentTime":95,"currentMoves":80,"gameId":164}})"},
        {"update_attempts", [] { client()->updateAttemptsOnServer(1, 164); }, ServerEndpoint::Statistics,
         "{" + header("update_attempts") + R"(,"data":{"attempts":1,"gameId":164}})"},
        {"update_total_played", [] { client()->updateTotalPlayedOnServer(1); }, ServerEndpoint::Statistics,
         "{" + header("update_total_played") + R"(,"user":{"uniqueId":77},"data":{"totalPlayed":1}})"},
        {"update_solution", [] { client()->updateSolutionOnServer(164, "T:1:F:1:1#C:2:T:3:1", 2); },
         ServerEndpoint::Statistics,
         "{" + header("update_solution") +
             R"(,"data":{"gameId":164,"solution":"T:1:F:1:1#C:2:T:3:1","currentMoves":2}})"},
        {"fetch_game_solution_data", [] { client()->fecthCurrGameSolutionFromServer(164); }, ServerEndpoint::Statistics,
         "{" + header("fetch_game_solution_data") + R"(,"data":{"gameId":164}})"},
        {"event", [] { client()->logEventToDb("Game Started", 5); }, ServerEndpoint::Logging,
         "{" + header("event") + R"(,"user":{"uniqueId":77},"data":{"eId":"Game Started","appNm":"kestrow"}})"},
        {"get_friends_ldb", [] { client()->getFriendsLeaderboard("highestScore"); }, ServerEndpoint::Leaderboard,
         "{" + header("get_friends_ldb") +
             R"(,"user":{"uniqueId":77,"fbFriends":"123,456,555"},"data":{"sortOn":"highestScore"}})"},
        {"get_leaderboard", [] { client()->getGlobalLeaderboard(true, "highestScore", true); },
         ServerEndpoint::Leaderboard,
         "{" + header("get_leaderboard") +
             R"(,"user":{"uniqueId":77},"data":{"sortOn":"highestScore","country":"INDIA","score":900,)"
             R"("countryToBeUpdate":true}})"},
        {"get_global_rank", [] { client()->getGlobalUserRank(false, "highestScore", false); },
         ServerEndpoint::Leaderboard,
         "{" + header("get_global_rank") +
             R"(,"user":{"uniqueId":77},"data":{"sortOn":"highestScore","country":"","score":900,)"
             R"("countryToBeUpdate":false}})"},
        {"fetch_ach", [] { client()->fecthAchFromServer(); }, ServerEndpoint::Home,
         "{" + header("fetch_ach") + R"(,"user":{"uniqueId":77}})"},
        {"update_ach", [] { client()->updateAchOnServer("ach_3,ach_8,"); }, ServerEndpoint::Home,
         "{" + header("update_ach") + R"(,"user":{"uniqueId":77},"data":{"achievementsId":"ach_3,ach_8"}})"},
        {"get_bookmark_game", [] { client()->getBookMarkedGameFromServer(); }, ServerEndpoint::Home,
         "{" + header("get_bookmark_game") + R"(,"user":{"uniqueId":77}})"},
        {"update_bookmark_status", [] { client()->updateBookMarkedStatusOnServer(42, 1); }, ServerEndpoint::Home,
         "{" + header("update_bookmark_status") + R"(,"user":{"uniqueId":77},"data":{"gameId":42,"solved_status":1}})"},
        {"update_delete_bookmark_status", [] { client()->updateDeleteBookMarkedStatusOnServer(42, 1); },
         ServerEndpoint::Home,
         "{" + header("update_delete_bookmark_status") +
             R"(,"user":{"uniqueId":77},"data":{"gameId":42,"isDeleted":1}})"},
        {"update_bookmark_game", [&] { client()->updateBookMarkedGameOnServer({bookmark}); }, ServerEndpoint::Home,
         "{" + header("update_bookmark_game") +
             R"(,"user":{"uniqueId":77},"data":[{"gameId":42,"solved_status":0,"date":"d1","isDeleted":1}]})"},
        {"update_fb_data", [] { client()->updateFbFriendsWithServer("a@b.c", "1,2,3"); }, ServerEndpoint::Home,
         "{" + header("update_fb_data") +
             R"(,"user":{"id":12,"type":"player","fbFriends":"1,2,3","fbEmail":"a@b.c"}})"},
    };
    // The cases follow the protocol's index, every call name once.
    std::vector<std::string> indexNames;
    // The index is a plain pointer range whose end is one past the last call.
    for (const ServerCall* call = serverCallsBegin(); call != serverCallsEnd(); ++call) {
        indexNames.push_back(call->callName);
    }
    std::vector<std::string> caseNames;
    for (const RequestCase& c : cases)
        caseNames.push_back(c.callName);
    // Comparing the ordered lists catches a missing, extra, repeated or moved row. It is fatal
    // because the loop below would otherwise report on a table that no longer matches the index.
    ASSERT_EQ(caseNames, indexNames);
    // Pins the size as well, so that taking a call out of both lists at once does not go
    // unnoticed.
    ASSERT_EQ(cases.size(), 25u);
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.callName);
        clearCalls();
        // Starts each row with an empty list, so that achievements left over from one row cannot
        // slip into the body of another.
        store()->setUserAchvmntListNotUpdatedOnServer("");
        c.trigger();
        SentRequest request = onlyRequest(c.callName);
        EXPECT_EQ(request.endpoint, endpointAddress(c.endpoint));
        // Both sides are compared as parsed values, so a number sent as text, for example "77" for
        // 77, would fail although it reads the same.
        EXPECT_EQ(request.inner, JsonHelper::convertStringToValue(c.expectedInner)) << request.json;
        // The logging server reads the digest under "msd", the game server under "m".
        bool logging = c.endpoint == ServerEndpoint::Logging;
        // Together with the envelope size of two checked in onlyRequest, this leaves no room for
        // the other digest key beside the inner text.
        EXPECT_EQ(request.envelope.asValueMap().count(logging ? "msd" : "m"), 1u) << request.body;
        // The loop goes straight on to the next call, so the client must not carry this request
        // over into it.
        client()->forgetRequestsInFlight();
    }
}

// The paths are compared letter for letter as they are spelled here, since they are part of the
// address. The game base gains a slash before its path, while the logging base, which already ends
// in one, does not get a second.
TEST_F(ServerRequests, EndpointsAreTheBuildBasesFollowedByFixedPaths) {
    EXPECT_EQ(endpointAddress(ServerEndpoint::Home), "http://game.test:8080/KestrowService/HomeServlet");
    EXPECT_EQ(endpointAddress(ServerEndpoint::Statistics), "http://game.test:8080/KestrowService/StatsServlet");
    EXPECT_EQ(endpointAddress(ServerEndpoint::Leaderboard), "http://game.test:8080/KestrowService/LeaderboardServler");
    EXPECT_EQ(endpointAddress(ServerEndpoint::Logging), "http://log.test:8080/LoggingService/Logger");
}

TEST_F(ServerRequests, NonAsciiAndQuotesAreEscapedOnceInsideAndAgainInTheBody) {
    // The bytes C3 B4 are the UTF-8 form of U+00F4. Upper-casing changes the ASCII letters and
    // leaves these two bytes alone, hence the lower-case letter within "TE D'IVOIRE" below.
    kit::JavaSide::get()->answerText("AppActivity.getUserCountryName", "C\xc3\xb4te d'Ivoire");
    client()->updateUserCountryOnServer();
    SentRequest country = onlyRequest("update_country");
    // The inner text holds one backslash before u00f4. Because that text is itself a string in the
    // body, the backslash is doubled there and the quotes around it gain one each.
    EXPECT_NE(country.json.find(R"("country":"C\u00f4TE D'IVOIRE")"), std::string::npos) << country.json;
    EXPECT_NE(country.body.find(R"(\"country\":\"C\\u00f4TE D'IVOIRE\")"), std::string::npos) << country.body;
    // The stored setting keeps the raw UTF-8 bytes; escaping belongs to the JSON and not to the
    // saved value.
    EXPECT_EQ(engine::SettingsStore::getInstance()->getStringForKey("user_country"), "C\xc3\xb4TE D'IVOIRE");

    // Without this, onlyRequest would still see the country request and its digest.
    clearCalls();
    store()->setUserName("Ann \"Q\"");
    client()->updateUserNameOnServer();
    SentRequest name = onlyRequest("update_user_name");
    EXPECT_NE(name.json.find(R"("userName":"Ann \"Q\"")"), std::string::npos) << name.json;
    // A quote in the name is \" in the inner text. In the body its backslash and its quote are
    // each escaped, which makes \\\" of it.
    EXPECT_NE(name.body.find(R"(\"userName\":\"Ann \\\"Q\\\"\")"), std::string::npos) << name.body;
}

TEST_F(ServerRequests, MissingJavaTextsAreSentEmptyAndAMissingSenderSendsNothing) {
    kit::JavaSide* java = kit::JavaSide::get();
    java->makeMissing("AppActivity.getSHA1Key");
    java->makeMissing("AppActivity.getUserCountryName");
    client()->userRegister();
    // Reads the requests directly, because onlyRequest insists on the usual digest and here the
    // digest is empty.
    std::vector<SentRequest> requests = sent();
    ASSERT_EQ(requests.size(), 1u);
    // The key must still be present with an empty text, as at() throws for a key that was left
    // out.
    EXPECT_EQ(requests[0].envelope.asValueMap().at("m"), Value(""));
    EXPECT_EQ(requests[0].inner.asValueMap().at("data").asValueMap().at("country"), Value(""));

    // The registration above is still open in the client and must not influence the next call.
    client()->forgetRequestsInFlight();
    java->makeMissing("RequestHandler");
    clearCalls();
    client()->fetchConfigPropertiesFromServer();
    // The call has to return normally even though there is nothing to hand the request to.
    EXPECT_TRUE(sent().empty());
}

}  // namespace
