/*
 * Feeds server replies into the client and checks what each one changes: the stored player data,
 * the settings file, the follow-up requests, the action codes sent to the layers and the calls on
 * the bookmark and solution targets. The fixture starts with a registered player, two probe layers
 * in the scene, a recording bookmark target and a hook that collects message boxes. Good replies
 * are run from a table, then malformed and wrongly typed ones must leave the stored values alone.
 * Later tests cover replies whose meaning depends on earlier requests or on the deal being shown.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "app/ActionCode.h"
#include "app/GameManager.h"
#include "app/JsonHelper.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/SettingsStore.h"
#include "server/ServerClientFixture.h"
#include "server/ServerInteraction.h"
#include "server/ServerTargets.h"

using engine::Value;
using engine::ValueVector;
using servertest::ProbeLayer;

namespace {

ServerInteraction* client() { return ServerInteraction::getInstance(); }
UserDataHandler* store() { return UserDataHandler::getInstance(); }
engine::SettingsStore* settings() { return engine::SettingsStore::getInstance(); }

using Codes = std::vector<std::pair<int, std::string>>;

// The bookmark list as GameHandler keeps it, reduced to what the replies touch.
class RecordingBookmarks : public BookmarkSyncTarget {
public:
    // Copies the list, since the reference need not outlive the call. One entry per call lets a
    // test count the calls as well as read what they carried.
    void markUploadedBookmarksSynced(const ValueVector& carried) override { syncedUploads.push_back(carried); }
    void manageBookmarkedGameResponseFromServer(ValueVector list) override { fromServer.push_back(std::move(list)); }
    std::vector<ValueVector> syncedUploads;
    std::vector<ValueVector> fromServer;
};

// A play screen showing one deal.
class FakePlayScreen : public engine::Node, public SolutionTarget {
public:
    static FakePlayScreen* create(int deal) {
        auto* screen = new FakePlayScreen();
        screen->init();
        screen->deal = deal;
        // The client is never handed this screen: its tag, its interface and its place in the
        // scene are what there is to find it by.
        screen->setTag(LayerTag::kGamePlay);
        screen->autorelease();
        return screen;
    }
    int getSolutionDealNumber() const override { return deal; }
    void takeSolutionFromServer(const std::string& text) override {
        solution = text;
        solutionKnown = true;
    }
    int deal = 0;
    std::string solution;
    // Tells a delivered empty solution from no delivery at all.
    bool solutionKnown = false;
};

class ServerReplies : public servertest::ServerClientTest {
protected:
    void SetUp() override {
        ServerClientTest::SetUp();
        // A skip in the base SetUp returns only from that function; without this check the lines
        // below would run without a Java side.
        if (IsSkipped())
            return;
        setRegistered();
        client()->setBookmarkSyncTarget(&bookmarks_);
        // These flags live in a singleton, so a value set by one test would otherwise be seen by
        // the next.
        GameManager::getInstance()->setHasFetchedGameStatsOnceInASesion(false);
        GameManager::getInstance()->setHasUpdatedBookmarkedGameOnServerOnceInASesion(false);
        GameManager::getInstance()->setCanShowReviewPopUp(0);
        // Two base layers with a child of another kind between them.
        first_ = addProbe();
        scene()->addChild(engine::Node::create());
        second_ = addProbe();
        // The hook captures this fixture, so TearDown has to replace it before the fixture is
        // destroyed.
        engine::setMessageBoxHook(
            [this](const std::string& message, const std::string& title) { boxes_.push_back(title + "|" + message); });
        clearCalls();
    }
    void TearDown() override {
        // The client holds a plain pointer to bookmarks_, which dies with the fixture, so the
        // pointer is taken back first.
        client()->setBookmarkSyncTarget(nullptr);
        engine::setMessageBoxHook({});
        ServerClientTest::TearDown();
    }

    // Both probes received exactly these codes, in order.
    void expectCodes(const Codes& codes) {
        EXPECT_EQ(first_->received, codes);
        EXPECT_EQ(second_->received, codes);
    }

    RecordingBookmarks bookmarks_;
    std::vector<std::string> boxes_;
    // Both probes are borrowed from the scene. A test that removes the scene's children must not
    // call expectCodes() afterwards.
    ProbeLayer* first_ = nullptr;
    ProbeLayer* second_ = nullptr;
};

// One reply with what it should cause: the names of the requests sent in answer, the codes both
// probes receive, and a check of the stored values.
struct ReplyCase {
    const char* callName;
    std::string text;
    std::vector<std::string> followUps;
    Codes codes;
    std::function<void()> check;
};

TEST_F(ServerReplies, GoodRepliesApplyTheirEffectsFollowUpsAndCodes) {
    const std::string rankReply = R"({"status":true,"response":{"rank":-4}})";
    const std::string boardReply = R"({"status":true,"response":{"rank":3,"leaderboard":[]},"extra":1})";
    // The rows run in order on one fixture, so stored values carry over from row to row unless the
    // loop resets them.
    const std::vector<ReplyCase> cases = {
        {"register",
         R"({"status":true,"response":{"userId":57}})",
         {"update_country"},
         {},
         [] {
             // The id arrives without a uniqueId, and 77 is the one setRegistered() stored:
             // members of a reply are applied one by one.
             EXPECT_EQ(store()->getUserId(), 57);
             EXPECT_EQ(store()->getUniqueId(), 77);  // absent: left as it was
         }},
        {"syncWithFb",
         R"({"status":true,"response":{"userId":60,"userType":"player","uniqueId":88,"userName":"Ann","avtar":"1234"}})",
         {"fetch_game_stats", "get_bookmark_game"},
         {{ActionCode::kFacebookSyncedWithServer, ""}},
         [this] {
             // The boxes are not emptied between rows, so a count of one also says that the row
             // before this one showed none.
             ASSERT_EQ(boxes_.size(), 1u);
             EXPECT_NE(boxes_[0].find("Ann"), std::string::npos) << boxes_[0];
             EXPECT_EQ(store()->getUserType(), "player");
             EXPECT_EQ(store()->getUniqueId(), 88);
             EXPECT_EQ(store()->getAvtar(), "1234");
         }},
        {"fetch_game_stats",
         R"({"status":1,"response":{"totalScore":0,"highestScore":800,"totalWon":3}})",
         {},
         {{ActionCode::kStatsFetched, ""}},
         [] {
             // A zero in the reply is a value like any other and replaces the 1000 set by the
             // loop; an absent member is what leaves a record alone.
             EXPECT_EQ(store()->getTotalScore(), 0);
             EXPECT_EQ(store()->getHighestScore(), 800);
             EXPECT_EQ(store()->getTotalGamesWon(), 3);
             EXPECT_EQ(store()->getMinTime(), 95);  // absent: left as it was
             EXPECT_TRUE(GameManager::getInstance()->getHasFetchedGameStatsOnceInASesion());
         }},
        {"get_config_properties",
         R"({"status":"yes","response":{"canShowReviewPopUp":1,"review_msg_3":"Love it?"}})",
         {},
         {},
         [] {
             // The status here is the text "yes", which counts as success, while the texts "0" and
             // "false" are refused in the next test.
             EXPECT_EQ(GameManager::getInstance()->getCanShowReviewPopUp(), 1);
             EXPECT_EQ(GameManager::getInstance()->getReviewMsg3(), "Love it?");
         }},
        {"update_gcm_key",
         R"({"status":true})",
         {},
         {},
         [] { EXPECT_EQ(settings()->getStringForKey("fcm_token", "unset"), ""); }},
        {"get_global_rank", rankReply, {}, {{ActionCode::kGlobalRank, "-4"}}, [] {}},
        {"get_global_rank", R"({"status":true,"response":{}})", {}, {{ActionCode::kGlobalRank, "0"}}, [] {}},
        {"get_leaderboard", boardReply, {}, {{ActionCode::kLeaderboardReply, boardReply}}, [] {}},
        {"get_friends_ldb", boardReply, {}, {{ActionCode::kFriendsLeaderboardReply, boardReply}}, [] {}},
        {"get_leaderboard", R"({"status":true})", {}, {}, [] {}},
        {"update_country", R"({"status":true,"response":{"country":"X"}})", {}, {}, [] {}},
        {"insert_refrer", R"({"status":true,"response":{}})", {}, {}, [] {}},
        {"event", R"({"status":true,"response":{}})", {}, {}, [] {}},
        {"Fetch_Game_Stats",
         R"({"status":true,"response":{"totalScore":5}})",
         {},
         {},
         [] { EXPECT_NE(store()->getTotalScore(), 5); }},
    };
    // The last row differs from fetch_game_stats in letter case alone and must do nothing, so
    // names are matched exactly. A rank reply without a rank still delivers "0", but a leaderboard
    // reply without a response delivers nothing.
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(std::string(c.callName) + " " + c.text);
        // A known start for every row: the stats row must keep 95, which its reply leaves out, and
        // replace 1000.
        store()->setMinTime(95);
        store()->setTotalScore(1000);
        first_->received.clear();
        second_->received.clear();
        // A registration is answered while the player is still unregistered.
        if (std::string(c.callName) == "register")
            store()->setUserId(-1);
        // Cleared last, right before the reply, so that sentNames() holds nothing but follow-ups.
        clearCalls();
        reply(c.callName, c.text);
        EXPECT_EQ(sentNames(), c.followUps);
        expectCodes(c.codes);
        c.check();
    }
}

TEST_F(ServerReplies, BadRepliesNeverCrashAndLeaveTheStoreAsItWas) {
    std::string veryLong(200000, 'x');
    // Three groups: texts that are no JSON object or have no status, statuses that count as false
    // in several types, and broken JSON. The last text is a complete good reply followed by extra
    // bytes, and it is refused as a whole instead of being read up to the garbage.
    const std::vector<std::string> texts = {
        "",
        "{}",
        "[]1",
        "not json at all",
        "42",
        R"("status")",
        "[1,2,3]",
        R"({"status":false,"response":{"userId":1}})",
        R"({"status":0,"response":{"userId":1}})",
        R"({"status":"0","response":{"userId":1}})",
        R"({"status":"false","response":{"userId":1}})",
        R"({"status":null,"response":{"userId":1}})",
        R"({"response":{"userId":1}})",
        R"({"status":true,"response":{"userId":1)",
        "{\"status\":true,\"response\":{\"userId\":1}}\x01garbage",
    };
    // The last two names belong to no request, one with a quote in it and one 200000 characters
    // long. With 15 texts for each of the 14 names, 210 replies are fed in.
    const char* names[] = {"register",
                           "syncWithFb",
                           "fetch_game_stats",
                           "get_config_properties",
                           "fetch_game_solution_data",
                           "update_ach",
                           "get_bookmark_game",
                           "update_bookmark_game",
                           "get_global_rank",
                           "get_leaderboard",
                           "get_friends_ldb",
                           "update_gcm_key",
                           "\"; drop",
                           veryLong.c_str()};
    // Gives a wrongly accepted update_ach something to settle, which would then show in the
    // settings file.
    store()->setUserAchvmntListNotUpdatedOnServer("ach_1,");
    std::string before = storedFile();
    for (const char* name : names) {
        for (const std::string& text : texts) {
            reply(name, text);
        }
    }
    // Compared once after all the replies, so a failure here does not say which pair caused it.
    EXPECT_EQ(storedFile(), before);
    EXPECT_TRUE(sent().empty());
    expectCodes({});
    EXPECT_TRUE(bookmarks_.syncedUploads.empty());
    EXPECT_TRUE(bookmarks_.fromServer.empty());
    EXPECT_FALSE(GameManager::getInstance()->getHasFetchedGameStatsOnceInASesion());
}

TEST_F(ServerReplies, NoTextOfTheJsonConformanceSuiteChangesAnything) {
    const std::filesystem::path dir = std::filesystem::path(KESTROW_TESTDATA_DIR) / "json-test-suite" / "test_parsing";
    // The data may be absent on a machine, so the test is skipped then instead of failing.
    if (!std::filesystem::is_directory(dir))
        GTEST_SKIP() << "no conformance data at " << dir;
    std::string before = storedFile();
    int texts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // Binary mode and the iterator copy keep every byte, zero bytes included, so the client
        // gets the text exactly as it is on disk.
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // None of them is a reply with a "status": each is rejected or left alone.
        for (const char* name : {"register", "fetch_game_stats", "update_bookmark_game", "get_leaderboard"}) {
            reply(name, text);
        }
        ++texts;
    }
    // An empty directory would pass every other check without having tested anything.
    EXPECT_GT(texts, 0);
    EXPECT_EQ(storedFile(), before);
    EXPECT_TRUE(sent().empty());
    expectCodes({});
}

TEST_F(ServerReplies, MembersOfTheWrongKindHugeNumbersAndLongTextsLeaveTheirValuesAlone) {
    // A different value for each record, so that one written into the wrong place would show up.
    store()->setHighestScore(900);
    store()->setMinTime(95);
    store()->setTotalScore(5000);
    store()->setTotalMoves(400);
    store()->setTotalGamesPlayed(9);
    store()->setTotalGamesWon(4);
    store()->setTotalTime(700);
    store()->setUserName("Ann");
    store()->setAvtar("Avtar_2.png");
    std::string longName(100000, 'n');
    // Every member is unusable in its own way: an array, an object, text, null, a negative real,
    // and two numbers too large for a 32-bit int, since 99999999999 exceeds 2147483647. The reply
    // itself is good, so each member has to be refused on its own.
    reply("fetch_game_stats",
          R"({"status":true,"response":{"highestScore":[1],"minTime":{"a":1},"totalWon":"12 wins",)"
          R"("totalScore":99999999999,"totalMoves":1e300,"totalTime":-5.9,"totalPlayed":null,"minMoves":"none"}})");
    EXPECT_EQ(store()->getHighestScore(), 900);
    EXPECT_EQ(store()->getMinTime(), 95);
    EXPECT_EQ(store()->getTotalScore(), 5000);
    EXPECT_EQ(store()->getTotalMoves(), 400);
    EXPECT_EQ(store()->getTotalGamesPlayed(), 9);
    // Not set above, so 0 is the value it had before the reply.
    EXPECT_EQ(store()->getMinMoves(), 0);
    // A figure is no text and no real: "12 wins" and -5.9 are no count of games or seconds.
    EXPECT_EQ(store()->getTotalGamesWon(), 4);
    EXPECT_EQ(store()->getTotalTime(), 700);

    // A registration reply sets the id of an unregistered player only, so the player has to be one
    // again.
    store()->setUserId(-1);
    reply("register", R"({"status":true,"response":{"userId":"57","userName":")" + longName + R"(","avtar":null}})");
    // An id given as the text "57" is accepted here, unlike a figure given as text in the stats
    // reply.
    EXPECT_EQ(store()->getUserId(), 57);
    // The name of 100000 characters is refused, not cut short, and the stored one stays.
    EXPECT_EQ(store()->getUserName(), "Ann");
    EXPECT_EQ(store()->getAvtar(), "Avtar_2.png");

    // A "response" that is not an object reads as empty: nothing but the delivery.
    first_->received.clear();
    // The stats reply above was delivered to both probes, and its code would otherwise stand
    // before the rank.
    second_->received.clear();
    reply("get_global_rank", R"({"status":true,"response":[5]})");
    expectCodes({{ActionCode::kGlobalRank, "0"}});
}

// Texts, truth values and negative numbers in place of figures keep the stored records;
// the integers of the same reply still arrive.
TEST_F(ServerReplies, WrongTypedFiguresKeepTheStoredRecords) {
    store()->setTotalScore(3728);
    store()->setMinMoves(88);
    store()->setHighestScore(900);
    store()->setTotalGamesWon(7);
    store()->setIdBestScoringGame(164);
    // Here "310" is refused although it reads as a number, and so is true, which could pass for 1.
    // The game id 2000000 is a proper integer but too large for a deal, so 164 stays.
    reply("fetch_game_stats",
          R"({"status":true,"response":{"totalScore":-5,"minMoves":-1,"highestScore":"310","totalWon":true,)"
          R"("bestScoringGame":2000000,"totalPlayed":12,"totalMoves":0}})");
    EXPECT_EQ(store()->getTotalScore(), 3728);
    EXPECT_EQ(store()->getMinMoves(), 88);
    EXPECT_EQ(store()->getHighestScore(), 900);
    EXPECT_EQ(store()->getTotalGamesWon(), 7);
    EXPECT_EQ(store()->getIdBestScoringGame(), 164);
    // The good figure arrives although five members of the same reply were refused.
    EXPECT_EQ(store()->getTotalGamesPlayed(), 12);
    EXPECT_EQ(store()->getTotalMoves(), 0);
}

TEST_F(ServerReplies, AResponseOfTheWrongKindChangesNoStoredValue) {
    store()->setTotalScore(5000);
    std::string before = storedFile();
    for (const char* response : {R"("x")", "[1]", "5", "null", "true"}) {
        // update_ach has no request in flight here, so even its good status settles nothing.
        for (const char* name : {"syncWithFb", "fetch_game_stats", "get_bookmark_game", "update_ach"}) {
            reply(name, std::string(R"({"status":true,"response":)") + response + "}");
        }
    }
    EXPECT_EQ(storedFile(), before);
    // One call for each of the five responses: the bookmark owner is told even when the response
    // is unusable, and then gets an empty list.
    EXPECT_TRUE(bookmarks_.fromServer.size() == 5u);
    for (const ValueVector& list : bookmarks_.fromServer)
        EXPECT_TRUE(list.empty());
}

TEST_F(ServerReplies, AReplyThatChangesNothingRewritesNoFile) {
    const std::string stats = R"({"status":true,"response":{"highestScore":900,"totalWon":4}})";
    // The first delivery brings new values and creates the file; the second, after the stat, must
    // find them already stored.
    reply("fetch_game_stats", stats);
    // Done before the file is examined, because this change is itself a write.
    store()->setUserId(-1);
    struct stat before {};
    ASSERT_EQ(::stat(settings()->getFilePath().c_str(), &before), 0);
    reply("fetch_game_stats", stats);
    // It repeats the id -1 and a name the store is expected to hold already, so registration too
    // has to compare before it writes.
    reply("register", R"({"status":true,"response":{"userId":-1,"userName":"You"}})");
    struct stat after {};
    ASSERT_EQ(::stat(settings()->getFilePath().c_str(), &after), 0);
    // The store replaces its file on every write: the same file means no write.
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(store()->getHighestScore(), 900);
}

TEST_F(ServerReplies, RankIsLoggedAndDeliveredAsDecimalText) {
    // Must exist before the reply, since it captures what is logged during its lifetime.
    engine::LogCapture log;
    reply("get_global_rank", R"({"status":true,"response":{"rank":1234}})");
    EXPECT_TRUE(log.contains("newRank 1234"));
    expectCodes({{ActionCode::kGlobalRank, "1234"}});
}

TEST_F(ServerReplies, AnAchievementSuccessSettlesOnlyTheIdsItsRequestCarried) {
    store()->setUserAchvmntListNotUpdatedOnServer("ach_1,ach_3,");
    // ach_3 is already pending, so it is not added twice. The request takes the whole pending list
    // and drops the closing comma: "ach_1,ach_3," goes out as "ach_1,ach_3".
    client()->updateAchOnServer("ach_3,");
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].inner.asValueMap().at("data").asValueMap().at("achievementsId"), Value("ach_1,ach_3"));

    // Another win unlocks 5 while the request is out; its own request cannot go.
    setOnline(false);
    store()->setUserAchvmntListNotUpdatedOnServer("ach_1,ach_3,ach_5,");
    // Offline, so this call is dropped and must not change the record of what the first request
    // carried.
    client()->updateAchOnServer("ach_5,");
    setOnline(true);

    reply("update_ach", R"({"status":true,"response":{}})");
    // From "ach_1,ach_3,ach_5," the two ids that were sent are removed. Clearing the whole list
    // would lose ach_5, which the server has not been told about.
    EXPECT_EQ(store()->getUserAchvmntListNotUpdatedOnServer(), "ach_5,");
    // A success that answers no request still out settles nothing.
    reply("update_ach", R"({"status":true,"response":{}})");
    EXPECT_EQ(store()->getUserAchvmntListNotUpdatedOnServer(), "ach_5,");
}

TEST_F(ServerReplies, AnAchievementRequestAddsIdsThePendingListLacks) {
    store()->setUserAchvmntListNotUpdatedOnServer("ach_1,");
    client()->updateAchOnServer("ach_5,");
    // The new id is appended to the stored list with its closing comma, while the request carries
    // the same ids without the last one. It is stored before any answer, so a failed request
    // cannot lose it.
    EXPECT_EQ(store()->getUserAchvmntListNotUpdatedOnServer(), "ach_1,ach_5,");
    EXPECT_EQ(sent()[0].inner.asValueMap().at("data").asValueMap().at("achievementsId"), Value("ach_1,ach_5"));
    // A failed reply keeps everything pending for the next launch.
    reply("update_ach", R"({"status":false})");
    EXPECT_EQ(store()->getUserAchvmntListNotUpdatedOnServer(), "ach_1,ach_5,");
}

TEST_F(ServerReplies, ABookmarkUploadSuccessMarksOnlyWhatItCarriedAndFetchesTheList) {
    // Kept by value, because the parsed result is a temporary that is gone at the end of the
    // statement.
    ValueVector first =
        JsonHelper::convertStringToValue(R"([{"gameId":42,"solved_status":0,"date":"d1","isDeleted":0}])")
            .asValueVector();
    ValueVector second =
        JsonHelper::convertStringToValue(R"([{"gameId":42,"solved_status":0,"date":"d1","isDeleted":0},)"
                                         R"({"gameId":7,"solved_status":0,"date":"d2","isDeleted":0}])")
            .asValueVector();
    client()->updateBookMarkedGameOnServer(first);
    // Both uploads are now out at once, and deal 42 is in each of them.
    client()->updateBookMarkedGameOnServer(second);
    clearCalls();

    reply("update_bookmark_game", R"({"status":true})");
    ASSERT_EQ(bookmarks_.syncedUploads.size(), 1u);
    // The reply does not say which upload it answers, so replies are matched to uploads in the
    // order they were sent. The first success covers deal 42 alone; deal 7 went with the second
    // upload and is not marked yet.
    EXPECT_EQ(bookmarks_.syncedUploads[0], first);
    EXPECT_TRUE(GameManager::getInstance()->getHasUpdatedBookmarkedGameOnServerOnceInASesion());
    EXPECT_EQ(sentNames(), std::vector<std::string>{"get_bookmark_game"});

    // The second upload failed: its records stay unsynced.
    reply("update_bookmark_game", R"({"status":false})");
    // Still one: a failure uses up its upload without marking anything.
    EXPECT_EQ(bookmarks_.syncedUploads.size(), 1u);
}

TEST_F(ServerReplies, TheServersBookmarkListReachesTheOwnerEmptyOrNot) {
    reply("get_bookmark_game", R"({"status":true,"response":{"bookmark":[{"gameId":9,"date":"d"}]}})");
    reply("get_bookmark_game", R"({"status":true,"response":{}})");
    reply("get_bookmark_game", R"({"status":true,"response":{"bookmark":"none"}})");
    // A missing list and one of the wrong kind are delivered as empty lists and not left out, so
    // the owner hears of every successful reply.
    ASSERT_EQ(bookmarks_.fromServer.size(), 3u);
    EXPECT_EQ(bookmarks_.fromServer[0].size(), 1u);
    EXPECT_TRUE(bookmarks_.fromServer[1].empty());
    EXPECT_TRUE(bookmarks_.fromServer[2].empty());
}

TEST_F(ServerReplies, ASolutionReachesThePlayScreenOnlyWhenItShowsThatDeal) {
    FakePlayScreen* table = FakePlayScreen::create(42);
    scene()->addChild(table);

    reply("fetch_game_solution_data",
          R"({"status":true,"response":{"gameId":43,"solution":"T:1:F:1:1","won":1,"attempts":1}})");
    // The answer for another deal is still kept under its own key, ready for when that deal is
    // shown.
    EXPECT_EQ(store()->solutionDictionary["43_solution"], "T:1:F:1:1");
    EXPECT_FALSE(table->solutionKnown);
    // One win in one attempt would be 100, but the figure belongs to deal 43 while the screen
    // shows 42, so the current rate stays.
    EXPECT_EQ(store()->winPercentage, 0);

    reply("fetch_game_solution_data",
          R"({"status":true,"response":{"gameId":42,"solution":"C:1:T:2:1","won":1,"attempts":3}})");
    EXPECT_EQ(store()->solutionDictionary["42_solution"], "C:1:T:2:1");
    EXPECT_TRUE(table->solutionKnown);
    EXPECT_EQ(table->solution, "C:1:T:2:1");
    // 1 * 100 / 3 is 33.3, cut to 33.
    EXPECT_EQ(store()->winPercentage, 33);

    // Applying the same reply again changes nothing.
    reply("fetch_game_solution_data",
          R"({"status":true,"response":{"gameId":42,"solution":"C:1:T:2:1","won":1,"attempts":3}})");
    EXPECT_EQ(table->solution, "C:1:T:2:1");
    EXPECT_EQ(store()->winPercentage, 33);
    // One entry each for deals 43 and 42: the repeated reply overwrote its own entry and added
    // none.
    EXPECT_EQ(store()->solutionDictionary.size(), 2u);
}

TEST_F(ServerReplies, ASolutionWithoutAPlayScreenFillsTheDictionaryAndTheRate) {
    reply("fetch_game_solution_data", R"({"status":true,"response":{"gameId":7,"solution":"x","won":3,"attempts":8}})");
    EXPECT_EQ(store()->solutionDictionary["7_solution"], "x");
    // With no play screen to compare with, the figures of deal 7 become the current rate: 3 * 100
    // / 8 is 37.5, cut down and not rounded up to 38.
    EXPECT_EQ(store()->winPercentage, 37);
    reply("fetch_game_solution_data", R"({"status":true,"response":{"solution":"y","won":1,"attempts":2}})");
    // Without a gameId there is no key to store "y" under, but the rate is still taken: 1 of 2
    // gives 50.
    EXPECT_EQ(store()->solutionDictionary.size(), 1u);
    EXPECT_EQ(store()->winPercentage, 50);
    reply("fetch_game_solution_data", R"({"status":true,"response":{"gameId":8,"won":5,"attempts":0}})");
    // Uses count() because operator[] would insert the very entry whose absence is checked.
    EXPECT_EQ(store()->solutionDictionary.count("8_solution"), 0u);
    // Zero attempts give no rate: there is no division, and the 50 from the reply before stays.
    EXPECT_EQ(store()->winPercentage, 50);
}

TEST_F(ServerReplies, EachDealKeepsItsOwnWinRate) {
    FakePlayScreen* table = FakePlayScreen::create(42);
    scene()->addChild(table);
    reply("fetch_game_solution_data",
          R"({"status":true,"response":{"gameId":42,"solution":"x","won":1,"attempts":4}})");
    reply("fetch_game_solution_data",
          R"({"status":true,"response":{"gameId":43,"solution":"y","won":2,"attempts":4}})");
    reply("fetch_game_solution_data", R"({"status":true,"response":{"solution":"z","won":3,"attempts":4}})");
    reply("fetch_game_solution_data", R"({"status":true,"response":{"gameId":44,"solution":"w"}})");
    // Deal 43 gets 2 * 100 / 4 = 50 although the screen shows 42, as this map is kept per deal and
    // not per screen. The reply without a gameId has no key, and deal 44 came without figures, so
    // neither adds an entry.
    EXPECT_EQ(store()->winPercentageByDeal, (std::unordered_map<int, int>{{42, 25}, {43, 50}}));
}

TEST_F(ServerReplies, ASolutionFetchResetsTheRateOnlyWhenItIsSent) {
    store()->winPercentage = 60;
    setOnline(false);
    client()->fecthCurrGameSolutionFromServer(5);
    // The dropped fetch will get no answer, so resetting here would lose a rate that nothing
    // replaces.
    EXPECT_EQ(store()->winPercentage, 60);
    setOnline(true);
    client()->fecthCurrGameSolutionFromServer(5);
    // Already 0 before any reply, so the rate of the previous deal is not shown for the new one
    // while the answer is on its way.
    EXPECT_EQ(store()->winPercentage, 0);
}

TEST_F(ServerReplies, ALayerRemovedDuringTheDeliveryStaysValidAndAnAddedOneGetsNothing) {
    // A receiver that closes the layer after it and opens a new one.
    class Closer : public engine::Node, public ActionCodeReceiver {
    public:
        void callbackToCppWithActionAndResponse(int, std::string) override {
            if (victim != nullptr)
                victim->removeFromParent();
            // Runs once here because the test sends a single reply; a second delivery would add
            // the same layer again.
            getParent()->addChild(late);
        }
        engine::Node* victim = nullptr;
        ProbeLayer* late = nullptr;
    };
    // This takes out the fixture's two probes as well, so the checks below use the local layers
    // and not expectCodes().
    scene()->removeAllChildren();
    auto* closer = new Closer();
    closer->init();
    closer->autorelease();
    ProbeLayer* removed = ProbeLayer::create();
    ProbeLayer* late = ProbeLayer::create();
    closer->victim = removed;
    closer->late = late;
    // Added before its victim, so the removal happens while the victim is still waiting for its
    // turn.
    scene()->addChild(closer);
    scene()->addChild(removed);
    reply("fetch_game_stats", R"({"status":true,"response":{}})");
    // The removed layer still gets its code and the new one gets none: the receivers are settled
    // before the first is called, and have to be kept alive until the last has been served.
    EXPECT_EQ(removed->received, (Codes{{ActionCode::kStatsFetched, ""}}));
    EXPECT_TRUE(late->received.empty());
}

}  // namespace
