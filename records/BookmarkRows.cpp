/*
 * Makes the bookmark screen's decisions without drawing: which records become rows, how a picked
 * deal opens and when a moving touch stops being a tap.
 */
#include "records/BookmarkRows.h"

#include "app/LayerTag.h"

std::vector<BookmarkRow> bookmarkRows(const BookmarkRecords& records) {
    std::vector<BookmarkRow> rows;
    for (const auto& record : records)
        if (record != nullptr && record->isDeleted != 1)
            rows.push_back({record->gameId, record->date, record->solvedStatus == 1});
    return rows;
}

BookmarkOpen decideBookmarkOpen(int openerTag, int movesInProgress) {
    if (movesInProgress >= 1)
        return BookmarkOpen::AskFirst;
    return openerTag == LayerTag::kGamePlay ? BookmarkOpen::Now : BookmarkOpen::NowOnPlayScreenSize;
}

bool isStillATap(const engine::Vec2& start, const engine::Vec2& now) {
    const float dx = now.x - start.x;
    const float dy = now.y - start.y;
    // Compares squares, sparing a root: 12 across and 16 up give 144 + 256 = 400, still a tap.
    return dx * dx + dy * dy <= 20.0f * 20.0f;
}
