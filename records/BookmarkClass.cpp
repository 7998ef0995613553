/*
 * Makes bookmark records with plain new and fills them in one step; nothing here frees a record,
 * and init() cannot fail, so create() ignores its result.
 */
#include "records/BookmarkClass.h"

BookmarkClass* BookmarkClass::create(int gameId, const std::string& date, int solved, int serverUpdated, int deleted) {
    auto* record = new BookmarkClass();
    record->init(gameId, date, solved, serverUpdated, deleted);
    return record;
}

bool BookmarkClass::init(int gameId_, const std::string& date_, int solved, int serverUpdated, int deleted) {
    gameId = gameId_;
    date = date_;
    solvedStatus = solved;
    serverUpdatedStatus = serverUpdated;
    isDeleted = deleted;
    return true;
}
