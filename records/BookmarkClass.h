#pragma once

#include <string>

/// One bookmarked deal. A removed bookmark keeps its record, marked deleted.
class BookmarkClass {
public:
    /// A new record; note the order: serverUpdated before deleted.
    static BookmarkClass* create(int gameId, const std::string& date, int solved, int serverUpdated, int deleted);
    /// Sets every field; always succeeds.
    bool init(int gameId, const std::string& date, int solved, int serverUpdated, int deleted);

    /// The deal number.
    int gameId = 0;
    /// The day the deal was bookmarked, as the Java side or the game server wrote it.
    std::string date;
    /// 1 once the deal was won while bookmarked.
    int solvedStatus = 0;
    /// 1 when the player removed the bookmark.
    int isDeleted = 0;
    /// 1 when the game server holds the record as it is now; 0 while it has to be uploaded.
    int serverUpdatedStatus = 0;
};
