#pragma once

#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "records/BookmarkList.h"

/// One row of the bookmark screen.
struct BookmarkRow {
    int deal = 0;
    std::string date;
    bool solved = false;
    bool operator==(const BookmarkRow& other) const {
        return deal == other.deal && date == other.date && solved == other.solved;
    }
};

/// The live bookmarks in list order: the first is the bottom row, the last (the newest) the top one.
std::vector<BookmarkRow> bookmarkRows(const BookmarkRecords& records);

/// How a tapped bookmark opens.
enum class BookmarkOpen {
    /// At once, on the play screen's own design size (from the play screen itself).
    Now,
    /// At once, after setting the play screen's design size (from any other screen).
    NowOnPlayScreenSize,
    /// Through the new-deal dialog, because the game in progress has moves.
    AskFirst,
};
/// The opening of a bookmark by opener and the moves of the game in progress.
BookmarkOpen decideBookmarkOpen(int openerTag, int movesInProgress);

/// A touch still counts as a tap while it stays within 20 points of where it began.
bool isStillATap(const engine::Vec2& start, const engine::Vec2& now);
