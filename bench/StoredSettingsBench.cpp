// A statistics reply that changes all 11 stored figures, beside one flush of the
// same store: the reply is written as one group, so it should cost about one flush.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

#include "Paired.h"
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

// Every figure differs from the last reply's, so all 11 are stored; the baseline,
// in the same iteration, is one changed value and one flush of the same store.
void BM_StatisticsReplyChangingElevenFiguresBesideOneFlush(benchmark::State& state) {
    engine::SettingsStore::getInstance()->setFilePath(benchStorePath());
    const std::string replies[2] = {figuresReply(100), figuresReply(200)};
    ServerInteraction* client = ServerInteraction::getInstance();
    client->getServerResponseString(figuresReply(300), "fetch_game_stats");
    size_t turn = 0;
    int flushed = 0;
    bench::inTurn(
        state, [&] { client->getServerResponseString(replies[turn++ % 2], "fetch_game_stats"); },
        [&] { stored::writeInt("totalScore", ++flushed); });
    benchmark::DoNotOptimize(UserDataHandler::getInstance()->getTotalScore());
    std::remove(benchStorePath().c_str());
}
BENCHMARK(BM_StatisticsReplyChangingElevenFiguresBesideOneFlush)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2.0);

}  // namespace
