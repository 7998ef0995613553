/*
 * Checks the text form in which bookmarks and user achievements are kept: records joined by
 * colons, fields by commas. The bookmark tests turn plain field values into records, write them to
 * text, read them back and compare the fields; the achievement tests compare entries directly.
 * Further cases feed damaged text to the readers, which must drop a bad piece and keep the good
 * ones around it.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "records/AchievementList.h"
#include "records/BookmarkList.h"

namespace {

// Records are held through pointers, so comparing two lists of them would not compare their
// contents. This plain copy of the five fields does, in the order create takes them.
struct BookmarkFields {
    int gameId;
    std::string date;
    int solved;
    int synced;
    int deleted;
    bool operator==(const BookmarkFields& o) const {
        return gameId == o.gameId && date == o.date && solved == o.solved && synced == o.synced && deleted == o.deleted;
    }
};

std::vector<BookmarkFields> fieldsOf(const BookmarkRecords& records) {
    std::vector<BookmarkFields> fields;
    for (const auto& r : records)
        fields.push_back({r->gameId, r->date, r->solvedStatus, r->serverUpdatedStatus, r->isDeleted});
    return fields;
}

BookmarkRecords recordsOf(const std::vector<BookmarkFields>& fields) {
    BookmarkRecords records;
    for (const BookmarkFields& f : fields)
        records.emplace_back(BookmarkClass::create(f.gameId, f.date, f.solved, f.synced, f.deleted));
    return records;
}

}  // namespace

TEST(BookMarkGameListText, WritesFieldsInCreateOrderJoinedByColons) {
    BookmarkRecords records = recordsOf({{164, "25 Dec 2026", 1, 0, 0}, {31465, "1 Jan 2027", 0, 1, 1}});
    EXPECT_EQ("164,25 Dec 2026,1,0,0:31465,1 Jan 2027,0,1,1", writeBookMarkGameList(records));
    EXPECT_EQ("", writeBookMarkGameList(BookmarkRecords()));
}

// Deal 1000000 is the highest number the reader takes, and deal 7 appears twice to show that
// duplicates are kept in order. No list here has a comma or colon in a date, as those would not
// survive.
TEST(BookMarkGameListText, ReadsBackWhatItWrote) {
    const std::vector<std::vector<BookmarkFields>> lists = {
        {},
        {{1, "1 Jan 2027", 0, 0, 0}},
        {{1000000, "Dec 25 2026", 1, 1, 1}, {7, "x", 0, 1, 0}, {7, "y", 1, 0, 1}},
        // An empty date has no field of its own in the text and still reads back.
        {{42, "", 1, 1, 0}, {43, "today", 0, 0, 1}},
    };
    for (const auto& list : lists) {
        BookmarkRecords records = recordsOf(list);
        EXPECT_EQ(list, fieldsOf(readBookMarkGameList(writeBookMarkGameList(records))))
            << writeBookMarkGameList(records);
    }
}

// A comma or colon inside a date would split the record, so the writer removes both: "10:30"
// becomes "1030". The loss is final, and reading gives the shortened date.
TEST(BookMarkGameListText, DatesLoseTheListSeparatorsSoTheTextStaysReadable) {
    BookmarkRecords records = recordsOf({{5, "25/12/2026, 10:30", 0, 1, 0}, {6, "ok", 0, 0, 0}});
    std::string text = writeBookMarkGameList(records);
    EXPECT_EQ("5,25/12/2026 1030,0,1,0:6,ok,0,0,0", text);
    EXPECT_EQ((std::vector<BookmarkFields>{{5, "25/12/2026 1030", 0, 1, 0}, {6, "ok", 0, 0, 0}}),
              fieldsOf(readBookMarkGameList(text)));
}

// A bookmark needs at least three fields and a deal from 1 to 1000000. The deal is read from its
// leading digits, so " 12x" is 12, while a number too large for an int drops the piece. Fields
// after the fifth are ignored.
TEST(BookMarkGameListText, SkipsMalformedPiecesWithoutLosingTheGoodOnes) {
    struct Case {
        const char* text;
        std::vector<BookmarkFields> expected;
    };
    const Case cases[] = {
        {"", {}},
        {":::", {}},
        {"164,d,0,0,0::", {{164, "d", 0, 0, 0}}},
        {":164,d,0,0,0::200,e,1,1,0:", {{164, "d", 0, 0, 0}, {200, "e", 1, 1, 0}}},
        // Too few fields.
        {"164:164,d:9,e,1,0,0", {{9, "e", 1, 0, 0}}},
        // Deals no game can have.
        {"0,d,0,0,0:-5,d,0,0,0:1000001,d,0,0,0:abc,d,0,0,0:12,d,0,0,0", {{12, "d", 0, 0, 0}}},
        // Three fields: the marks that are missing read as live and unsent.
        {"12,d,1", {{12, "d", 1, 0, 0}}},
        // Marks that are not 0 or 1 read as set; words read as 0.
        {"12,d,7,x,-1", {{12, "d", 1, 0, 1}}},
        {" 12x,d,1,1,0,extra", {{12, "d", 1, 1, 0}}},
        {"99999999999999999999,d,0,0,0", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, fieldsOf(readBookMarkGameList(c.text))) << c.text;
}

TEST(UserAchvmntListText, WritesIdentifierAcceptedPendingStatus) {
    std::vector<UserAchvmntEntry> entries = {{"A1", 1, 0, 100}, {"A4", 1, 1, 0}, {"A5", 0, 0, 0}};
    EXPECT_EQ("A1,1,0,100:A4,1,1,0:A5,0,0,0", writeUserAchvmntList(entries));
    EXPECT_EQ(entries, readUserAchvmntList(writeUserAchvmntList(entries)));
    EXPECT_EQ("", writeUserAchvmntList({}));
    EXPECT_TRUE(readUserAchvmntList("").empty());
}

// Three fields are enough and a missing status reads as 0, but "A2,1" is dropped. Empty fields are
// skipped, not kept in place: "A1,,0,100" becomes accepted 0, pending 100, status 0. Unlike the
// bookmark marks, numbers are not reduced to 0 or 1, so -1 stays -1.
TEST(UserAchvmntListText, SkipsMalformedPieces) {
    struct Case {
        const char* text;
        std::vector<UserAchvmntEntry> expected;
    };
    const Case cases[] = {
        {"A1,1,0,100:", {{"A1", 1, 0, 100}}},
        {"A1,1,0,100::A2,0,0,0", {{"A1", 1, 0, 100}, {"A2", 0, 0, 0}}},
        {":A1,1,0,100", {{"A1", 1, 0, 100}}},
        {"A1:A2,1:A3,1,0,100", {{"A3", 1, 0, 100}}},
        // A record written with an empty field has one field fewer when read back.
        {"A1,,0,100", {{"A1", 0, 100, 0}}},
        {"A1,1,0", {{"A1", 1, 0, 0}}},
        {"A1,yes,no,lots", {{"A1", 0, 0, 0}}},
        {"A1,-1,+1,100abc", {{"A1", -1, 1, 100}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, readUserAchvmntList(c.text)) << c.text;
}
