// The stored bookmark and achievement list texts: read, written and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "records/AchievementList.h"
#include "records/BookmarkList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const BookmarkRecords bookmarks = readBookMarkGameList(text);
    const BookmarkRecords bookmarksAgain = readBookMarkGameList(writeBookMarkGameList(bookmarks));
    const auto achievements = readUserAchvmntList(text);
    const auto achievementsAgain = readUserAchvmntList(writeUserAchvmntList(achievements));
    if (bookmarksAgain.size() != bookmarks.size() || achievementsAgain != achievements)
        std::abort();  // a stored list that does not read back loses records
    return 0;
}
