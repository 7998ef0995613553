// A statistics reply that changes all 11 stored figures, beside one flush of the
// same store: the reply is written as one group, so it should cost about one flush.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

#include "app/StoredSetting.h"
#include "app/UserDataHandler.h"
#include "engine/SettingsStore.h"
#include "server/ServerInteraction.h"

namespace {

std::string benchStorePath() { return std::string(P_tmpdir) + "/kestrow-stored-settings-bench.txt"; }

std::string figuresReply(int base) {
    static const char* const keys[] = {
        "highestScore",       "minTime",    "totalWon",  "minMoves",        "totalPlayed",
        "totalScore",         "totalMoves", "totalTime", "bestScoringGame", "movesBestScoringGame",
        "timeBestScoringGame"};
    std::string reply = R"({"status":true,"response":{)";
    for (int i = 0; i < 11; ++i)
        reply += (i ? ",\"" : "\"") + std::string(keys[i]) + "\":" + std::to_string(base + i);
    return reply + "}}";
}

// Every figure differs from the last reply's, so all 11 are stored.
void BM_StatisticsReplyChangingElevenFigures(benchmark::State& state) {
    engine::SettingsStore::getInstance()->setFilePath(benchStorePath());
    const std::string replies[2] = {figuresReply(100), figuresReply(200)};
    ServerInteraction* client = ServerInteraction::getInstance();
    size_t turn = 0;
    for (auto _ : state)
        client->getServerResponseString(replies[turn++ % 2], "fetch_game_stats");
    benchmark::DoNotOptimize(UserDataHandler::getInstance()->getTotalScore());
    std::remove(benchStorePath().c_str());
}
BENCHMARK(BM_StatisticsReplyChangingElevenFigures);

// The baseline: one changed value and one flush of the same store.
void BM_OneFlushOfTheStore(benchmark::State& state) {
    engine::SettingsStore::getInstance()->setFilePath(benchStorePath());
    ServerInteraction::getInstance()->getServerResponseString(figuresReply(100), "fetch_game_stats");
    int turn = 0;
    for (auto _ : state)
        stored::writeInt("totalScore", ++turn);
    std::remove(benchStorePath().c_str());
}
BENCHMARK(BM_OneFlushOfTheStore);

}  // namespace
