// The records' stored texts and the server's bookmark list for a player with many
// bookmarks: reading and writing the stored list, and merging a server list of the
// same size into a local list with a few unsent records.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

#include "app/UserDataHandler.h"
#include "engine/SettingsStore.h"
#include "engine/Value.h"
#include "records/BookmarkList.h"

namespace {

std::string storedBookmarks(int count) {
    BookmarkRecords records;
    for (int i = 0; i < count; ++i)
        records.emplace_back(BookmarkClass::create(1000 + i, "25 Dec 2026", i % 2, i % 10 == 0 ? 0 : 1, i % 7 == 0));
    return writeBookMarkGameList(records);
}

void BM_ReadAndWriteBookmarkList(benchmark::State& state) {
    const std::string text = storedBookmarks(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        BookmarkRecords records = readBookMarkGameList(text);
        std::string again = writeBookMarkGameList(records);
        benchmark::DoNotOptimize(again);
    }
}
BENCHMARK(BM_ReadAndWriteBookmarkList)->Arg(50)->Arg(1000);

void BM_MergeServerBookmarkList(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string text = storedBookmarks(count);
    engine::ValueVector fromServer;
    for (int i = 0; i < count; ++i) {
        engine::ValueMap element;
        element["gameId"] = engine::Value(1000 + 2 * i);
        element["solved_status"] = engine::Value(i % 3 == 0 ? 1 : 0);
        element["date"] = engine::Value("24 Dec 2026");
        fromServer.emplace_back(std::move(element));
    }
    std::string path = std::string(P_tmpdir) + "/kestrow-records-bench-settings.txt";
    engine::SettingsStore::getInstance()->setFilePath(path);
    UserDataHandler::getInstance()->setBookMarkGameList(text);
    for (auto _ : state) {
        state.PauseTiming();
        BookmarkList list;
        list.bookMarkedGameToObj();
        state.ResumeTiming();
        list.manageBookmarkedGameResponseFromServer(fromServer);
        benchmark::DoNotOptimize(list.records().size());
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_MergeServerBookmarkList)->Arg(50)->Arg(1000);

}  // namespace
