/*
 * Follows Facebook results from the moment Java reports them to their three effects: a request to
 * the server, a value in the user store and a notice to the layers. The helper javaAction plays
 * the Java side with a code and a text, and a probe layer records the pairs it receives. Requests
 * and notices both accumulate, so tests that look at several actions in turn clear them in
 * between. The last two tests check what these calls leave in the log.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/ActionCode.h"
#include "app/UserDataHandler.h"
#include "engine/Log.h"
#include "server/ServerClientFixture.h"
#include "server/ServerInteraction.h"

using engine::Value;
using servertest::ProbeLayer;
using servertest::SentRequest;

namespace {

ServerInteraction* client() { return ServerInteraction::getInstance(); }
UserDataHandler* store() { return UserDataHandler::getInstance(); }

using Codes = std::vector<std::pair<int, std::string>>;

// Adds a listening layer to a registered client; the calls made while setting up are cleared
// before the test body starts.
class ServerSocial : public servertest::ServerClientTest {
protected:
    void SetUp() override {
        ServerClientTest::SetUp();
        if (IsSkipped())
            return;
        setRegistered();
        probe_ = addProbe();
        clearCalls();
    }

    // The result refers into the request, which must outlive it. A request without a user block
    // makes at() throw and so fails the test.
    const engine::ValueMap& userBlock(const SentRequest& request) {
        return request.inner.asValueMap().at("user").asValueMap();
    }

    // Collects code and text pairs in order of arrival until a test clears them.
    ProbeLayer* probe_ = nullptr;
};

// Members missing from the login text become empty strings: {"name":"Bo"} still syncs, with an
// empty id and email. A numeric id such as 10203 is sent as the text "10203".
TEST_F(ServerSocial, ALoginSyncsTheAccountAndReachesEachLayerOnce) {
    struct Case {
        const char* text;
        const char* id;
        const char* name;
        const char* email;
    } cases[] = {
        {R"({"id":"10203","name":"Ann","email":"ann@example.com"})", "10203", "Ann", "ann@example.com"},
        {R"({"name":"Bo"})", "", "Bo", ""},
        {R"({"id":10203,"name":"Cy","email":"c@d.e"})", "10203", "Cy", "c@d.e"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        clearCalls();
        probe_->received.clear();
        javaAction(ActionCode::kFacebookLoginSucceeded, c.text);
        std::vector<SentRequest> requests = sent();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].callName, "syncWithFb");
        const engine::ValueMap& user = userBlock(requests[0]);
        EXPECT_EQ(user.at("fbId"), Value(c.id));
        EXPECT_EQ(user.at("fbFriends"), Value(""));
        EXPECT_EQ(user.at("fbEmail"), Value(c.email));
        EXPECT_EQ(user.at("fbName"), Value(c.name));
        EXPECT_EQ(store()->getFbEmail(), c.email);
        // The layer gets the text exactly as Java gave it, not a rewritten form, and a second
        // delivery would add a second pair.
        EXPECT_EQ(probe_->received, (Codes{{6003, c.text}}));
    }
}

TEST_F(ServerSocial, ALoginTextThatIsNoObjectIsIgnoredAndKeepsTheStoredEmail) {
    store()->setFbEmail("kept@example.com");
    // Comparing the whole stored file shows that no other setting changed either, not just the
    // email.
    std::string before = storedFile();
    // Two of these are valid JSON, an array and a string, so being able to parse the text is not
    // enough.
    for (const char* text : {"not json", "[1,2]", "\"id\"", ""}) {
        javaAction(ActionCode::kFacebookLoginSucceeded, text);
    }
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(storedFile(), before);
}

TEST_F(ServerSocial, ALoginOfflineOrUnregisteredStillKeepsTheEmail) {
    setOnline(false);
    javaAction(ActionCode::kFacebookLoginSucceeded, R"({"id":"1","name":"A","email":"off@line.x"})");
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(store()->getFbEmail(), "off@line.x");

    setOnline(true);
    // With the id at -1 the client counts as unregistered, so the login leads to a register
    // request in place of syncWithFb. The email is kept all the same.
    store()->setUserId(-1);
    javaAction(ActionCode::kFacebookLoginSucceeded, R"({"id":"1","name":"A","email":"new@user.x"})");
    EXPECT_EQ(sentNames(), std::vector<std::string>{"register"});
    EXPECT_EQ(store()->getFbEmail(), "new@user.x");
}

TEST_F(ServerSocial, AFailedLoginAndEveryOtherCodeReachEachLayerOnce) {
    javaAction(ActionCode::kFacebookLoginFailed, "cancelled");
    EXPECT_EQ(probe_->received, (Codes{{6010, "cancelled"}}));
    probe_->received.clear();
    javaAction(ActionCode::kCountryChosen, "x");
    EXPECT_EQ(probe_->received, (Codes{{6025, "x"}}));
    // Given to the client directly, a code it does not know does nothing.
    probe_->received.clear();
    // Skips the path through javaAction, which is what brought code 6025 to the layer just before.
    client()->onFaceBookLoginSuccess(ActionCode::kCountryChosen, "x");
    EXPECT_TRUE(probe_->received.empty());
    EXPECT_TRUE(sent().empty());
}

// An equally long list changes nothing even when its ids differ: "456" does not replace "123",
// whereas "123,456" does. The layers are told in either case, with the reported list.
TEST_F(ServerSocial, OnlyALongerFriendsListIsStoredAndSent) {
    struct Case {
        const char* stored;
        const char* reported;
        bool sends;
    } cases[] = {
        {"", "1,2", true}, {"123", "456", false}, {"123", "1", false}, {"123", "123", false}, {"123", "123,456", true},
    };
    store()->setFbEmail("ann@example.com");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " -> " + c.reported);
        store()->setFbFriends(c.stored);
        clearCalls();
        probe_->received.clear();
        javaAction(ActionCode::kFacebookFriendsList, c.reported);
        EXPECT_EQ(store()->getFbFriends(), c.sends ? c.reported : c.stored);
        std::vector<SentRequest> requests = sent();
        // Fatal, because the checks below read the first request.
        ASSERT_EQ(requests.size(), c.sends ? 1u : 0u);
        if (c.sends) {
            EXPECT_EQ(requests[0].callName, "update_fb_data");
            EXPECT_EQ(userBlock(requests[0]).at("fbFriends"), Value(c.reported));
            EXPECT_EQ(userBlock(requests[0]).at("fbEmail"), Value("ann@example.com"));
            // This call identifies the user by other fields than uniqueId.
            EXPECT_EQ(userBlock(requests[0]).count("uniqueId"), 0u);
        }
        EXPECT_EQ(probe_->received, (Codes{{6011, c.reported}}));
    }
}

TEST_F(ServerSocial, PersonalDataNeverReachesTheLog) {
    // Declared before the first action, so that the log lines of all three requests fall within
    // the check.
    engine::LogCapture log;
    store()->setFbEmail("ann@example.com");
    javaAction(ActionCode::kFacebookLoginSucceeded, R"({"id":"10203","name":"Annabel","email":"ann@example.com"})");
    javaAction(ActionCode::kFacebookFriendsList, "55501,55502,55503");
    client()->getFriendsLeaderboard("highestScore");
    // Proves that the requests carrying the personal data really went out; otherwise their absence
    // from the log would mean nothing.
    ASSERT_EQ(sentNames(), (std::vector<std::string>{"syncWithFb", "update_fb_data", "get_friends_ldb"}));
    for (const char* secret : {"ann@example.com", "10203", "Annabel", "55501"}) {
        EXPECT_FALSE(log.contains(secret)) << secret;
    }
    // The upload is still traced by its digest, its name and its size.
    EXPECT_TRUE(log.contains("sha1Key"));
    EXPECT_TRUE(log.contains("update_fb_data"));
}

TEST_F(ServerSocial, SixCallsLogTheirDigestAndBody) {
    engine::LogCapture log;
    client()->fetchGameStatsFromServer();
    client()->getBookMarkedGameFromServer();
    client()->updateBookMarkedStatusOnServer(4, 1);
    client()->updateDeleteBookMarkedStatusOnServer(4, 1);
    client()->updateBookMarkedGameOnServer({});
    client()->updateFbFriendsWithServer("e@x.y", "1,2,3");
    // Six digests but five bodies: the friends update carries an email and a friends list, so its
    // body is kept out of the log.
    EXPECT_EQ(log.count("sha1Key " + std::string(servertest::kDigest)), 6);
    EXPECT_EQ(log.count("sending str {"), 5);
    // Starts afresh for three calls that must log nothing at all.
    log.clear();
    client()->updateGameStatsOnServer(1, 2, 3, 4);
    client()->updateAchOnServer("ach_1,");
    client()->getGlobalUserRank(false, "highestScore", false);
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
