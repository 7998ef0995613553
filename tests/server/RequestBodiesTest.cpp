/*
 * Compares the bodies sent with the server calls against expected JSON. The RequestBody builders
 * return maps, and the large table parses each expected text into a value tree and compares trees,
 * so member order does not matter while a missing, extra or wrongly typed member fails. The
 * smaller tests take single rules for texts inside those bodies: the linked avatar, the country,
 * the friends list and the achievement ids. The last one covers the envelope, which wraps the
 * finished inner text together with a digest.
 */
#include "server/RequestBodies.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/JsonHelper.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// The expected inner object, parsed, so a comparison checks members and JSON types
// (an integer never equals a text or a bool in the value tree).
Value parsed(const std::string& json) { return JsonHelper::convertStringToValue(json); }

// Gives one member without surrounding braces, so the table adds the braces and the commas between
// blocks. The version is fixed at 2.1 and has to equal the one the table passes to the builders.
std::string header(const std::string& callName) {
    return R"("header":{"versionName":"2.1","callType":0,"callName":")" + callName + R"("})";
}

// The fields are the system version, the time zone and the model, in that order. The type ANDROID
// in the JSON below is not among them, so the builder has to supply it.
const DeviceFacts kDevice{"14", "Asia/Kolkata", "Pixel 8"};
const std::string kDeviceJson = R"("device":{"os":"14","type":"ANDROID","timeZone":"Asia/Kolkata","model":"Pixel 8"})";

// The call member only names the case in a failure message. The name that is compared is the one
// inside the expected header.
struct BodyCase {
    const char* call;
    ValueMap body;
    std::string expected;
};

TEST(RequestBodies, EveryCallCarriesExactlyItsBlocksWithTheirJsonTypes) {
    GameFigures figures{};
    // Each figure gets a different number, so two swapped members cannot go unnoticed: index 0 is
    // expected as highestScore 100 and index 10 as totalWon 110.
    for (int i = 0; i < kGameFigureCount; ++i)
        figures[i] = 100 + i;
    ValueMap bookmark;
    bookmark["gameId"] = Value(42);
    bookmark["solved_status"] = Value(0);
    bookmark["date"] = Value("2026-12-25");
    bookmark["isDeleted"] = Value(1);
    const std::string v = "2.1";

    // Values without content are sent, not left out: an empty fbFriends, the empty fbId of a guest
    // and a uniqueId of -1 all appear in the body. The boards get_leaderboard and get_global_rank
    // share one builder that takes the call name as an argument, and their countryToBeUpdate must
    // be a real bool. The data of update_bookmark_game is a list, where the other calls that have
    // data send an object.
    const std::vector<BodyCase> cases = {
        {"register", RequestBody::userRegister(v, kDevice, "dev-1", "INDIA"),
         "{" + header("register") + "," + kDeviceJson + R"(,"data":{"instanceId":"dev-1","country":"INDIA"}})"},
        {"update_country", RequestBody::updateCountry(v, 77, "INDIA"),
         "{" + header("update_country") + R"(,"data":{"country":"INDIA"},"user":{"uniqueId":77}})"},
        {"syncWithFb", RequestBody::syncWithFb(v, kDevice, "dev-1", "FRANCE", 12, "fb9", "", "a@b.c", "Ann"),
         "{" + header("syncWithFb") + "," + kDeviceJson +
             R"(,"data":{"instanceId":"dev-1","country":"FRANCE","guestId":12},)"
             R"("user":{"fbId":"fb9","fbFriends":"","fbEmail":"a@b.c","fbName":"Ann"}})"},
        {"update_user_name", RequestBody::updateUserName(v, 77, "guest", "Avtar_3.png", "You"),
         "{" + header("update_user_name") +
             R"(,"user":{"uniqueId":77,"fbId":""},"data":{"userName":"You","avtar":"Avtar_3.png"}})"},
        {"update_gcm_key", RequestBody::updateGcmKey(v, "dev-1", "tok"),
         "{" + header("update_gcm_key") + R"(,"data":{"instanceId":"dev-1","gcmKey":"tok"}})"},
        {"get_config_properties", RequestBody::getConfigProperties(v), "{" + header("get_config_properties") + "}"},
        {"update_last_played", RequestBody::updateLastPlayed(v, -1),
         "{" + header("update_last_played") + R"(,"user":{"uniqueId":-1}})"},
        {"fetch_game_stats", RequestBody::fetchGameStats(v, 77),
         "{" + header("fetch_game_stats") + R"(,"user":{"uniqueId":77}})"},
        {"update_game_stats", RequestBody::updateGameStats(v, 77, 1500, 95, 80, 164, figures),
         "{" + header("update_game_stats") +
             R"(,"user":{"uniqueId":77},"data":{"currentScore":1500,"currentTime":95,"currentMoves":80,)"
             R"("gameId":164,"highestScore":100,"minTime":101,"minMoves":102,"bestScoringGame":103,)"
             R"("timeBestScoringGame":104,"movesBestScoringGame":105,"totalScore":106,"totalTime":107,)"
             R"("totalMoves":108,"totalPlayed":109,"totalWon":110}})"},
        {"update_winnable_data", RequestBody::updateWinnable(v, 1500, 95, 80, 164),
         "{" + header("update_winnable_data") +
             R"(,"data":{"currentScore":1500,"currentTime":95,"currentMoves":80,"gameId":164}})"},
        {"update_attempts", RequestBody::updateAttempts(v, 1, 164),
         "{" + header("update_attempts") + R"(,"data":{"attempts":1,"gameId":164}})"},
        {"update_total_played", RequestBody::updateTotalPlayed(v, 77, 1),
         "{" + header("update_total_played") + R"(,"user":{"uniqueId":77},"data":{"totalPlayed":1}})"},
        {"update_solution", RequestBody::updateSolution(v, 164, "T:1:F:1:1#C:2:T:3:1", 2),
         "{" + header("update_solution") +
             R"(,"data":{"gameId":164,"solution":"T:1:F:1:1#C:2:T:3:1","currentMoves":2}})"},
        {"fetch_game_solution_data", RequestBody::fetchGameSolution(v, 164),
         "{" + header("fetch_game_solution_data") + R"(,"data":{"gameId":164}})"},
        {"event", RequestBody::event(v, -1, "App Launch"),
         "{" + header("event") + R"(,"user":{"uniqueId":-1},"data":{"eId":"App Launch","appNm":"kestrow"}})"},
        {"get_friends_ldb", RequestBody::friendsLeaderboard(v, 77, "123,456,9", "highestScore"),
         "{" + header("get_friends_ldb") +
             R"(,"user":{"uniqueId":77,"fbFriends":"123,456,9"},"data":{"sortOn":"highestScore"}})"},
        {"get_leaderboard", RequestBody::leaderboard(v, "get_leaderboard", 77, "highestScore", "INDIA", 900, true),
         "{" + header("get_leaderboard") +
             R"(,"user":{"uniqueId":77},"data":{"sortOn":"highestScore","country":"INDIA","score":900,)"
             R"("countryToBeUpdate":true}})"},
        {"get_global_rank", RequestBody::leaderboard(v, "get_global_rank", 77, "highestScore", "", 0, false),
         "{" + header("get_global_rank") +
             R"(,"user":{"uniqueId":77},"data":{"sortOn":"highestScore","country":"","score":0,)"
             R"("countryToBeUpdate":false}})"},
        {"fetch_ach", RequestBody::fetchAch(v, 77), "{" + header("fetch_ach") + R"(,"user":{"uniqueId":77}})"},
        {"update_ach", RequestBody::updateAch(v, 77, "ach_3,ach_8,"),
         "{" + header("update_ach") + R"(,"user":{"uniqueId":77},"data":{"achievementsId":"ach_3,ach_8"}})"},
        {"get_bookmark_game", RequestBody::getBookmarkGame(v, 77),
         "{" + header("get_bookmark_game") + R"(,"user":{"uniqueId":77}})"},
        {"update_bookmark_status", RequestBody::updateBookmarkStatus(v, 77, 42, 1),
         "{" + header("update_bookmark_status") + R"(,"user":{"uniqueId":77},"data":{"gameId":42,"solved_status":1}})"},
        {"update_delete_bookmark_status", RequestBody::updateDeleteBookmarkStatus(v, 77, 42, 1),
         "{" + header("update_delete_bookmark_status") +
             R"(,"user":{"uniqueId":77},"data":{"gameId":42,"isDeleted":1}})"},
        {"update_bookmark_game", RequestBody::updateBookmarkGame(v, 77, ValueVector{Value(bookmark)}),
         "{" + header("update_bookmark_game") +
             R"(,"user":{"uniqueId":77},"data":[{"gameId":42,"solved_status":0,"date":"2026-12-25","isDeleted":1}]})"},
        {"update_fb_data", RequestBody::updateFbData(v, 12, "", "1,2,3", "a@b.c"),
         "{" + header("update_fb_data") + R"(,"user":{"id":12,"type":"","fbFriends":"1,2,3","fbEmail":"a@b.c"}})"},
    };
    for (const BodyCase& c : cases) {
        Value expected = parsed(c.expected);
        // Stops at an expected text that does not parse to an object, so a typo in the table is
        // not mistaken for a wrong body.
        ASSERT_EQ(expected.getType(), Value::Type::MAP) << c.call << ": bad expectation";
        EXPECT_EQ(Value(c.body), expected) << c.call << " sent " << JsonHelper::convertValueToString(Value(c.body));
    }
}

// The type must be exactly "player"; "Player" with a capital does not count. For that type the
// avatar text is also sent as fbId, and for the others fbId is present but empty, since at() would
// throw if it were missing. The avatar itself is sent in every case.
TEST(RequestBodies, UserNameLinksTheAvatarOnlyForASocialPlayer) {
    struct Case {
        const char* userType;
        const char* expectedFbId;
    } cases[] = {{"player", "1234567"}, {"guest", ""}, {"", ""}, {"Player", ""}};
    for (const Case& c : cases) {
        ValueMap body = RequestBody::updateUserName("1", 5, c.userType, "1234567", "Ann");
        EXPECT_EQ(body["user"].asValueMap().at("fbId").asString(), c.expectedFbId) << "type " << c.userType;
        EXPECT_EQ(body["data"].asValueMap().at("avtar").asString(), "1234567");
    }
}

// Only a to z change, so spaces, digits and the apostrophe stay. In the literals the escape \xb4
// ends by itself because the t or T after it is no hex digit.
TEST(RequestBodies, CountryTextUpperCasesOnlyAsciiLetters) {
    struct Case {
        const char* device;
        const char* sent;
    } cases[] = {
        {"India", "INDIA"},
        {"C\xc3\xb4te d'Ivoire", "C\xc3\xb4TE D'IVOIRE"},  // the bytes of the ô pass unchanged
        {"", ""},
        {"already UP 42", "ALREADY UP 42"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(countryTextOf(c.device), c.sent) << c.device;
}

// The avatar id is joined on with a comma, as "123,456" and "9" would otherwise read 123,4569.
// Friends texts of two characters are dropped and one of three is kept, so "12" gives "9" but
// "123" stays. An empty avatar leaves the final comma standing, and an empty friends text puts no
// comma in front.
TEST(RequestBodies, FriendsBoardTextNeverGluesTwoIdsTogether) {
    struct Case {
        const char* friends;
        const char* avatar;
        const char* sent;
    } cases[] = {
        {"", "9", "9"},
        {"123,456", "9", "123,456,9"},
        {"123,456", "", "123,456,"},
        {"[]", "9", "9"},  // a list too short to hold an id is no list of friends
        {"12", "9", "9"},
        {"123", "Avtar_2.png", "123,Avtar_2.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(friendsBoardText(c.friends, c.avatar), c.sent) << "'" << c.friends << "' + '" << c.avatar << "'";
    }
}

// The pending list ends in a comma and the sent one must not, which is the form the update_ach
// case in the table expects. The commas between ids stay, and an empty text has no last character
// to remove.
TEST(RequestBodies, AchievementIdsLoseOnlyTheirFinalComma) {
    EXPECT_EQ(achievementIdsToSend("ach_3,ach_8,"), "ach_3,ach_8");
    EXPECT_EQ(achievementIdsToSend("ach_1,"), "ach_1");
    EXPECT_EQ(achievementIdsToSend(""), "");
}

}  // namespace

namespace {

TEST(RequestBodies, TheEnvelopeCarriesTheDigestAndTheInnerTextAsOneString) {
    // The inner JSON travels as a text inside the envelope, not as a nested object, so its quotes
    // are escaped. Parsing the envelope has to give back exactly this string.
    std::string inner = R"({"header":{"callName":"x"}})";
    Value game = JsonHelper::convertStringToValue(makeEnvelopeBody("abc", inner, false));
    EXPECT_EQ(game, JsonHelper::convertStringToValue(R"({"m":"abc","json":"{\"header\":{\"callName\":\"x\"}}"})"));
    // The flag changes the name of the digest member from "m" to "msd". An empty digest is still
    // sent as an empty text.
    Value logging = JsonHelper::convertStringToValue(makeEnvelopeBody("", inner, true));
    EXPECT_EQ(logging, JsonHelper::convertStringToValue(R"({"msd":"","json":"{\"header\":{\"callName\":\"x\"}}"})"));
}

}  // namespace
