#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Value.h"
#include "records/BookmarkClass.h"
#include "server/ServerTargets.h"

using BookmarkRecords = std::vector<std::unique_ptr<BookmarkClass>>;

/// The stored text of the records: "deal,date,solved,synced,deleted" joined by ":".
std::string writeBookMarkGameList(const BookmarkRecords& records);
/// The records of a stored text, in order. Pieces that do not read as a record of a
/// deal from 1 to 1,000,000 are skipped; a piece of four fields is a record with an
/// empty date.
BookmarkRecords readBookMarkGameList(const std::string& text);
/// A date text made safe for the stored list: ":" and "," removed.
std::string storableBookmarkDate(const std::string& date);
/// Whether a deal number can be played.
bool isPlayableDeal(int deal);

/// The bookmarked deals GameHandler owns, in the order they were first bookmarked,
/// kept in step with the game server.
class BookmarkList : public BookmarkSyncTarget {
public:
    /// With syncWithServer the list takes the game server's bookmark replies for as long as it lives.
    explicit BookmarkList(bool syncWithServer = false);
    ~BookmarkList() override;
    BookmarkList(const BookmarkList&) = delete;
    BookmarkList& operator=(const BookmarkList&) = delete;

    /// Appends the records of the stored text to the list.
    void bookMarkedGameToObj();
    /// Stores the whole list as its text.
    void bookMarkedGameToString();
    /// Whether a live (not deleted) record of the deal exists.
    bool isBookMarkGame(int deal) const;
    /// Bookmarks the deal, reviving a removed record in place; false when it was bookmarked already.
    bool bookMarkGame(int deal);
    /// Marks the deal's first record deleted and reports it to the server.
    void deleteBookedMarkGame(int deal);
    /// Marks the deal's first record solved.
    void updateStatusOfBookmarkedGameList(int deal);
    /// The number of live records.
    int getBookMarkCount() const;
    /// Uploads every record the server does not hold as it is; nothing when all are synced.
    void updateBookMarkGameOnServer();
    /// Marks every record synced.
    void updateBookMarkGameServerUpdatedStatusOnClient();
    /// Deletes every record.
    void clearBookmarkedObject() { records_.clear(); }

    void markUploadedBookmarksSynced(const engine::ValueVector& carried) override;
    void manageBookmarkedGameResponseFromServer(engine::ValueVector list) override;

    /// The records, in order.
    const BookmarkRecords& records() const { return records_; }

private:
    BookmarkClass* firstOf(int deal) const;
    BookmarkRecords records_;
    bool syncWithServer_;
};
