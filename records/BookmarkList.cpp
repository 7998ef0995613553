/*
 * Keeps the bookmark records in memory, turns them into one stored text and back, and settles them
 * with the game server. A removed record stays in the list with isDeleted set, so that its removal
 * can be uploaded; the lookup and the count for the player skip it. serverUpdatedStatus drives the
 * sync: a local change sets it to 0, an upload collects the records at 0, and those carried
 * unchanged go back to 1. Changes touch memory alone until bookMarkedGameToString stores the list.
 */
#include "records/BookmarkList.h"

#include <algorithm>

#include "app/Common.h"
#include "app/UserDataHandler.h"
#include "app/host/NativeCalls.h"
#include "engine/Log.h"
#include "records/StoredTextFields.h"
#include "server/ServerInteraction.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// An absent key gives the shared Value::Null, so the returned reference is valid either way. A
// reference into the element lasts only as long as the map it came from.
const Value& member(const ValueMap& element, const char* key) {
    auto it = element.find(key);
    return it == element.end() ? Value::Null : it->second;
}

// Whether an upload carried the record exactly as it is now. The solved mark counts
// too: a deal won while its upload was out still has to tell the server.
bool carriedAsItIs(const ValueVector& carried, const BookmarkClass& record) {
    for (const Value& element : carried) {
        if (element.getType() != Value::Type::MAP)
            continue;
        const ValueMap& sent = element.asValueMap();
        // A deal removed and bookmarked again in the meantime can match on all its marks; then a
        // differing date is what keeps it unsent.
        if (member(sent, "gameId").asInt() == record.gameId && member(sent, "date").asString() == record.date &&
            member(sent, "isDeleted").asInt() == record.isDeleted &&
            member(sent, "solved_status").asInt() == record.solvedStatus) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool isPlayableDeal(int deal) { return deal >= 1 && deal <= 1000000; }

// The stored text parts records with ":" and fields with ",", so a date holding either would shift
// the fields when read back. "12:30, May" becomes "1230 May".
std::string storableBookmarkDate(const std::string& date) {
    std::string safe = date;
    safe.erase(std::remove_if(safe.begin(), safe.end(), [](char c) { return c == ':' || c == ','; }), safe.end());
    return safe;
}

// Two records give, for example, "7,May 3,1,1,0:12,May 4,0,0,0". Removed records are written too,
// so a removal not yet uploaded survives a restart.
std::string writeBookMarkGameList(const BookmarkRecords& records) {
    std::string text;
    for (const auto& record : records) {
        if (!text.empty())
            text += ':';
        text += std::to_string(record->gameId) + ',' + storableBookmarkDate(record->date) + ',' +
                std::to_string(record->solvedStatus) + ',' + std::to_string(record->serverUpdatedStatus) + ',' +
                std::to_string(record->isDeleted);
    }
    return text;
}

BookmarkRecords readBookMarkGameList(const std::string& text) {
    BookmarkRecords records;
    for (const std::string& piece : Common::splitString(text, ":")) {
        std::vector<std::string> fields = Common::splitString(piece, ",");
        if (fields.size() < 3)
            continue;
        int deal = storedtext::leadingInt(fields[0]);
        if (!isPlayableDeal(deal))
            continue;
        // An empty date leaves no field of its own: four fields are a record without one.
        bool dated = fields.size() != 4;
        std::string date = dated ? fields[1] : std::string();
        // "7,,1,1,0" splits into 7, 1, 1 and 0, so its marks start at index 1 instead of 2.
        size_t first = dated ? 2 : 1;
        auto flag = [&fields](size_t i) { return i < fields.size() ? storedtext::flagField(fields[i]) : 0; };
        // A record missing its sync and deleted marks is taken as live and unsent, so
        // the next upload puts it right on the server.
        records.emplace_back(BookmarkClass::create(deal, date, flag(first), flag(first + 1), flag(first + 2)));
    }
    return records;
}

BookmarkList::BookmarkList(bool syncWithServer) : syncWithServer_(syncWithServer) {
    if (syncWithServer_)
        ServerInteraction::getInstance()->setBookmarkSyncTarget(this);
}

// Takes back the pointer the constructor handed over, so that the server client is not left
// holding a destroyed list.
BookmarkList::~BookmarkList() {
    if (syncWithServer_)
        ServerInteraction::getInstance()->setBookmarkSyncTarget(nullptr);
}

// Does not clear first: a reload needs clearBookmarkedObject before it, or the stored records
// stand in the list twice.
void BookmarkList::bookMarkedGameToObj() {
    for (auto& record : readBookMarkGameList(UserDataHandler::getInstance()->getBookMarkGameList()))
        records_.push_back(std::move(record));
}

// Replaces the stored text as a whole, so the stored records must have been loaded before; saving
// a list that was never filled would store an empty text over them.
void BookmarkList::bookMarkedGameToString() {
    std::string text = writeBookMarkGameList(records_);
    engine::log("bookmark list %s", text.c_str());
    UserDataHandler::getInstance()->setBookMarkGameList(text);
}

bool BookmarkList::isBookMarkGame(int deal) const {
    return std::any_of(records_.begin(), records_.end(),
                       [deal](const auto& record) { return record->gameId == deal && record->isDeleted == 0; });
}

// Reviving a removed record keeps its place and its solved mark and avoids a second record for the
// deal. alreadyLive is taken before the loop because the revival itself makes the deal live.
bool BookmarkList::bookMarkGame(int deal) {
    bool alreadyLive = isBookMarkGame(deal);
    for (auto& record : records_) {
        if (record->gameId != deal || record->isDeleted != 1)
            continue;
        record->isDeleted = 0;
        record->date = storableBookmarkDate(NativeCalls::getCurrDate());
        record->serverUpdatedStatus = 0;
        return !alreadyLive;
    }
    if (!alreadyLive)
        records_.emplace_back(BookmarkClass::create(deal, storableBookmarkDate(NativeCalls::getCurrDate()), 0, 0, 0));
    return !alreadyLive;
}

void BookmarkList::deleteBookedMarkGame(int deal) {
    BookmarkClass* record = firstOf(deal);
    if (record == nullptr)
        return;
    // A changed record has to reach the server in the next upload as well: the
    // report below is not repeated when it is lost.
    if (record->isDeleted != 1)
        record->serverUpdatedStatus = 0;
    // The sync mark above is reset only for a new removal, so removing a deal twice adds nothing
    // to the next upload, though the direct report goes out again.
    record->isDeleted = 1;
    ServerInteraction::getInstance()->updateDeleteBookMarkedStatusOnServer(deal, 1);
}

void BookmarkList::updateStatusOfBookmarkedGameList(int deal) {
    BookmarkClass* record = firstOf(deal);
    if (record == nullptr)
        return;
    // Winning a deal already marked solved changes nothing, so it causes no new upload.
    if (record->solvedStatus != 1)
        record->serverUpdatedStatus = 0;
    record->solvedStatus = 1;
}

int BookmarkList::getBookMarkCount() const {
    return static_cast<int>(
        std::count_if(records_.begin(), records_.end(), [](const auto& record) { return record->isDeleted == 0; }));
}

// Sending leaves the marks at 0. markUploadedBookmarksSynced raises them afterwards, so the
// records of a lost upload are collected again by the next call.
void BookmarkList::updateBookMarkGameOnServer() {
    ValueVector unsent;
    for (const auto& record : records_) {
        if (record->serverUpdatedStatus != 0)
            continue;
        ValueMap sent;
        sent["gameId"] = Value(record->gameId);
        sent["solved_status"] = Value(record->solvedStatus);
        sent["date"] = Value(record->date);
        sent["isDeleted"] = Value(record->isDeleted);
        unsent.emplace_back(std::move(sent));
    }
    if (!unsent.empty())
        ServerInteraction::getInstance()->updateBookMarkedGameOnServer(unsent);
}

// Asks for no proof of delivery, unlike markUploadedBookmarksSynced: a change still unsent counts
// as sent after this call.
void BookmarkList::updateBookMarkGameServerUpdatedStatusOnClient() {
    for (auto& record : records_)
        record->serverUpdatedStatus = 1;
}

void BookmarkList::markUploadedBookmarksSynced(const ValueVector& carried) {
    for (auto& record : records_) {
        if (record->serverUpdatedStatus == 0 && carriedAsItIs(carried, *record))
            record->serverUpdatedStatus = 1;
    }
}

// An empty list changes nothing, so it cannot wipe the bookmarks. Otherwise the result follows the
// server's order, with unsent local records it lacks at the end; a synced local record missing
// from a filled list drops out.
void BookmarkList::manageBookmarkedGameResponseFromServer(ValueVector list) {
    if (list.empty())
        return;
    // The server's list stands for every record it already holds; records it has not
    // been sent yet (new, revived, removed or solved here) stay as they are here.
    BookmarkRecords merged;
    // Moving a record out leaves a null pointer in records_, which is why the loops here test the
    // pointer first. Methods that read records_ without that test must not run until merged
    // replaces it.
    auto takeUnsent = [this](int deal) -> std::unique_ptr<BookmarkClass> {
        for (auto& record : records_) {
            if (record && record->gameId == deal && record->serverUpdatedStatus == 0)
                return std::move(record);
        }
        return nullptr;
    };
    auto inMerged = [&merged](int deal) {
        return std::any_of(merged.begin(), merged.end(), [deal](const auto& record) { return record->gameId == deal; });
    };
    for (const Value& element : list) {
        if (element.getType() != Value::Type::MAP)
            continue;
        const ValueMap& fromServer = element.asValueMap();
        int deal = member(fromServer, "gameId").asInt();
        if (!isPlayableDeal(deal) || inMerged(deal))
            continue;
        int solved = member(fromServer, "solved_status").asInt() != 0 ? 1 : 0;
        if (std::unique_ptr<BookmarkClass> local = takeUnsent(deal)) {
            // A win is never forgotten, whichever side saw it.
            local->solvedStatus = std::max(local->solvedStatus, solved);
            // The local record keeps its date, its deleted mark and its sync mark of 0, so a
            // removal made here outlasts the server's live entry and still goes up.
            merged.push_back(std::move(local));
            continue;
        }
        std::string date = storableBookmarkDate(member(fromServer, "date").asString());
        merged.emplace_back(BookmarkClass::create(deal, date, solved, 1, 0));
    }
    for (auto& record : records_) {
        if (record && record->serverUpdatedStatus == 0 && !inMerged(record->gameId))
            merged.push_back(std::move(record));
    }
    records_ = std::move(merged);
}

// Finds removed records as well as live ones. The list keeps ownership, so the pointer must not be
// held across a clear or a merge.
BookmarkClass* BookmarkList::firstOf(int deal) const {
    for (const auto& record : records_) {
        if (record->gameId == deal)
            return record.get();
    }
    return nullptr;
}
