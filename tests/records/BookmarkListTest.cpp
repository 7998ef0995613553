/*
 * Checks how the handler's bookmark list changes through bookmarking, removing, solving, storing
 * and syncing with the server. Most tests load a list from its text form, run handler calls on it
 * and compare the whole list as text again, so an unwanted change in any field shows up. A local
 * change clears a record's synced mark, an upload carries the unsynced records, and an accepted
 * upload sets the mark on those left unchanged since. A server list then replaces synced records
 * but keeps unsynced ones. Changes in memory reach the stored text only when the list is written
 * out.
 */
#include "records/BookmarkList.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/UserDataHandler.h"
#include "records/RecordsFixture.h"
#include "table/GameHandler.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

GameHandler* handler() { return GameHandler::getInstance(); }

// deal, date, solved, synced, deleted
std::string listText() { return writeBookMarkGameList(handler()->bookmarkList.records()); }

// Goes through the stored text, so loading a list here also runs the parser. Records are separated
// by colons and their fields by commas, in the order given above listText().
void storeAndRead(const std::string& text) {
    UserDataHandler::getInstance()->setBookMarkGameList(text);
    handler()->bookMarkedGameToObj();
}

Value serverElement(int deal, int solved, const char* date) {
    ValueMap element;
    element["gameId"] = Value(deal);
    element["solved_status"] = Value(solved);
    // A null date leaves the key out altogether, which is different from sending an empty date.
    if (date != nullptr)
        element["date"] = Value(date);
    return Value(element);
}

class BookmarkListTest : public recordstest::RecordsTest {
protected:
    // What each "update_bookmark_game" request carried, as "deal/solved/date/deleted" texts.
    std::vector<std::vector<std::string>> uploads() const {
        std::vector<std::vector<std::string>> carried;
        for (const auto& request : sent()) {
            // Other requests, such as the one that reports a removal, go out through the same
            // channel and are passed over.
            if (request.callName != "update_bookmark_game")
                continue;
            std::vector<std::string> records;
            const ValueMap& inner = request.inner.asValueMap();
            // A request without data adds nothing to the result, so a test that expects no upload
            // at all checks sentNames() instead.
            auto data = inner.find("data");
            if (data == inner.end())
                continue;
            for (const Value& element : data->second.asValueVector()) {
                // at() throws when a key is absent, so a record sent without one of these four
                // fields fails the test.
                const ValueMap& r = element.asValueMap();
                records.push_back(r.at("gameId").asString() + "/" + r.at("solved_status").asString() + "/" +
                                  r.at("date").asString() + "/" + r.at("isDeleted").asString());
            }
            carried.push_back(records);
        }
        return carried;
    }
};

}  // namespace

// The steps build on each other: each one starts from the list the previous one left behind. The
// count covers live records only, which is why reviving deal 10 raises it from 1 to 2 while the
// list keeps its length.
TEST_F(BookmarkListTest, BookmarkingAppendsRevivesOrRefuses) {
    storeAndRead("10,1 Jan 2027,1,1,1:20,2 Jan 2027,0,1,0");
    struct Step {
        int deal;
        bool result;
        const char* after;
        int count;
    };
    const Step steps[] = {
        // Live already: refused, nothing changes.
        {20, false, "10,1 Jan 2027,1,1,1:20,2 Jan 2027,0,1,0", 1},
        // Removed: revived in place with today's date, unsent, solved mark kept.
        {10, true, "10,25 Dec 2026,1,0,0:20,2 Jan 2027,0,1,0", 2},
        // New: appended at the end.
        {30, true, "10,25 Dec 2026,1,0,0:20,2 Jan 2027,0,1,0:30,25 Dec 2026,0,0,0", 3},
        {30, false, "10,25 Dec 2026,1,0,0:20,2 Jan 2027,0,1,0:30,25 Dec 2026,0,0,0", 3},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(step.result, handler()->bookMarkGame(step.deal)) << step.deal;
        EXPECT_EQ(step.after, listText()) << step.deal;
        EXPECT_EQ(step.count, handler()->getBookMarkCount()) << step.deal;
    }
    // Nothing is stored or sent by bookmarking.
    EXPECT_EQ("10,1 Jan 2027,1,1,1:20,2 Jan 2027,0,1,0", UserDataHandler::getInstance()->getBookMarkGameList());
    EXPECT_TRUE(sentNames().empty());
}

// Three removals lead to two requests. The second one for deal 10 leaves the list as it was but is
// reported again, while deal 99 has no record and sends nothing. Removing keeps the record, sets
// its deleted mark and clears its synced mark.
TEST_F(BookmarkListTest, RemovingMarksTheFirstRecordUnsentAndReportsEachTime) {
    storeAndRead("10,d,0,1,0:20,e,0,1,0");
    handler()->deleteBookedMarkGame(10);
    handler()->deleteBookedMarkGame(10);
    handler()->deleteBookedMarkGame(99);
    EXPECT_EQ("10,d,0,0,1:20,e,0,1,0", listText());
    EXPECT_FALSE(handler()->isBookMarkGame(10));
    EXPECT_TRUE(handler()->isBookMarkGame(20));
    EXPECT_EQ(1, handler()->getBookMarkCount());

    std::vector<recordstest::SentRequest> requests = sent();
    ASSERT_EQ(2u, requests.size());
    for (const auto& request : requests) {
        EXPECT_EQ("update_delete_bookmark_status", request.callName);
        const ValueMap& data = request.inner.asValueMap().at("data").asValueMap();
        EXPECT_EQ(10, data.at("gameId").asInt());
        EXPECT_EQ(1, data.at("isDeleted").asInt());
    }
}

// Deal 10 appears twice, and only the first record is changed, although it is the removed one. Its
// solved mark goes to 1 and its synced mark to 0, so the next upload will carry it.
TEST_F(BookmarkListTest, MarkingSolvedReachesRemovedRecordsAndLeavesThemToUpload) {
    storeAndRead("10,d,0,1,1:10,e,0,1,0:20,f,1,1,0");
    handler()->updateStatusOfBookmarkedGameList(10);
    // Already solved: unchanged, so still synced.
    handler()->updateStatusOfBookmarkedGameList(20);
    handler()->updateStatusOfBookmarkedGameList(99);
    EXPECT_EQ("10,d,1,0,1:10,e,0,1,0:20,f,1,1,0", listText());
    EXPECT_TRUE(sentNames().empty());
}

// Removed records are written as well, so a removal that has not been sent yet survives a restart.
TEST_F(BookmarkListTest, StoringWritesTheWholeListUnderItsKey) {
    storeAndRead("10,d,0,1,1");
    handler()->bookMarkGame(30);
    handler()->bookMarkedGameToString();
    EXPECT_EQ("10,d,0,1,1:30,25 Dec 2026,0,0,0", UserDataHandler::getInstance()->getBookMarkGameList());
    handler()->clearBookmarkedObject();
    handler()->bookMarkedGameToString();
    EXPECT_EQ("", UserDataHandler::getInstance()->getBookMarkGameList());
}

TEST_F(BookmarkListTest, UploadCarriesOnlyUnsentRecordsAndNothingWhenAllAreSent) {
    storeAndRead("10,d,1,1,0:20,e,1,0,1:30,f,0,0,0");
    handler()->updateBookMarkGameOnServer();
    // One request carries both unsent records, 20 and 30, whether removed or live. Deal 10 is
    // synced already and stays out.
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"20/1/e/1", "30/0/f/0"}}), uploads());

    java()->clearCalls();
    // Marks the carried records as synced, so the second upload finds nothing to send and makes no
    // request.
    handler()->updateBookMarkGameServerUpdatedStatusOnClient();
    handler()->updateBookMarkGameOnServer();
    EXPECT_TRUE(sentNames().empty());
}

TEST_F(BookmarkListTest, AcceptedUploadSyncsWhatItCarriedButNotLaterChanges) {
    storeAndRead("10,d,0,0,0:20,e,0,0,0:30,f,0,0,0");
    handler()->updateBookMarkGameOnServer();
    // While the upload is out: 20 is won, 30 removed, 40 bookmarked.
    handler()->updateStatusOfBookmarkedGameList(20);
    handler()->deleteBookedMarkGame(30);
    handler()->bookMarkGame(40);
    // The reply arrives after the three changes. Only deal 10 is still as it was sent and becomes
    // synced. Deals 20, 30 and 40 stay at 0, so their changes go out with the next upload.
    reply("update_bookmark_game", R"({"status":true})");
    EXPECT_EQ("10,d,0,1,0:20,e,1,0,0:30,f,0,0,1:40,25 Dec 2026,0,0,0", listText());
    // The accepted upload asks for the server's list.
    EXPECT_EQ("get_bookmark_game", sentNames().back());
}

TEST_F(BookmarkListTest, ServerListKeepsUnsentLocalRecordsAndReplacesTheRest) {
    // 10 synced and on the server; 20 synced but gone from the server; 30 removed here
    // and not yet sent; 40 new here; 50 only on the server.
    storeAndRead("10,old,0,1,0:20,e,0,1,0:30,f,0,0,1:40,g,0,0,0");
    ValueVector list = {serverElement(10, 1, "2 Jan 2027"), serverElement(30, 1, "3 Jan 2027"),
                        serverElement(50, 0, "4 Jan 2027")};
    handler()->manageBookmarkedGameResponseFromServer(list);
    // Deal 10 takes the server's date and solved mark, and 20 disappears. Deal 30 keeps its local
    // date and its removal, yet takes over the solved mark and remains unsent. Deal 40, unknown to
    // the server, follows after the server's records.
    EXPECT_EQ("10,2 Jan 2027,1,1,0:30,f,1,0,1:50,4 Jan 2027,0,1,0:40,g,0,0,0", listText());
    EXPECT_FALSE(handler()->isBookMarkGame(30));
    // The live deals are 10, 50 and 40; the removed 30 is not counted.
    EXPECT_EQ(3, handler()->getBookMarkCount());
}

TEST_F(BookmarkListTest, ServerListIsCheckedElementByElement) {
    storeAndRead("10,d,0,1,0");
    // An empty list keeps the local records.
    handler()->manageBookmarkedGameResponseFromServer({});
    EXPECT_EQ("10,d,0,1,0", listText());

    // Only deals 7 and 8 get through. Deal numbers 0 and 1000001 are out of range, two elements
    // have no usable gameId, and the second 7 loses to the first. Deal 10 was synced and is not in
    // this list, so it goes.
    ValueVector list = {
        serverElement(0, 0, "no deal"),
        serverElement(1000001, 0, "too big"),
        Value("not an object"),
        serverElement(7, 1, "25/12/2026, 10:30"),
        serverElement(8, 0, nullptr),
        serverElement(7, 0, "again"),
        Value(ValueMap{{"date", Value("no gameId")}}),
    };
    handler()->manageBookmarkedGameResponseFromServer(list);
    // Comma and colon separate fields and records in the stored text, so they are taken out of the
    // date: "10:30" becomes "1030". A missing date becomes an empty field.
    EXPECT_EQ("7,25/12/2026 1030,1,1,0:8,,0,1,0", listText());
    // The text still reads back record for record.
    handler()->bookMarkedGameToString();
    // Emptying the list first makes sure that the records compared below come from the text.
    handler()->clearBookmarkedObject();
    handler()->bookMarkedGameToObj();
    EXPECT_EQ("7,25/12/2026 1030,1,1,0:8,,0,1,0", listText());
}

TEST_F(BookmarkListTest, ServerRepliesReachTheListThroughTheClient) {
    // Deal 10 is unsent, so it must outlive the server's list and end up behind the server's deal
    // 20.
    storeAndRead("10,d,0,0,0");
    reply("get_bookmark_game",
          R"({"status":true,"response":{"bookmark":[{"gameId":20,"solved_status":1,"date":"5 Jan 2027"}]}})");
    EXPECT_EQ("20,5 Jan 2027,1,1,0:10,d,0,0,0", listText());
    // A rejected or damaged reply changes nothing.
    reply("get_bookmark_game", R"({"status":false,"response":{"bookmark":[{"gameId":30}]}})");
    // This text breaks off in the middle of the JSON, so it cannot be parsed at all.
    reply("get_bookmark_game", R"({"status":true,"response":{"bookmark":)");
    EXPECT_EQ("20,5 Jan 2027,1,1,0:10,d,0,0,0", listText());
}

// Only the records in memory go. The stored text stays, so reading it again would bring the list
// back.
TEST_F(BookmarkListTest, ClearingTheUserDataEmptiesTheListButNotItsStoredText) {
    storeAndRead("10,d,0,1,0");
    UserDataHandler::getInstance()->clearUserdata();
    EXPECT_TRUE(handler()->bookmarkList.records().empty());
    EXPECT_EQ("10,d,0,1,0", UserDataHandler::getInstance()->getBookMarkGameList());
}
