/*
 * Times the JSON conversion in both directions: a long reply text read into a Value tree, and a
 * nested Value tree written out as request text. Each input is built once before its loop, so only
 * the JsonHelper call is measured.
 */
#include <benchmark/benchmark.h>
#include <string>

#include "app/JsonHelper.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// A leaderboard reply of the size the server sends: a hundred players with their figures.
std::string leaderboardReply() {
    // Scores fall by 37 as ranks rise: the first player has 99000 at rank 1, the last 95337 at
    // rank 100.
    std::string text = R"({"status":1,"response":{"rank":12,"list":[)";
    for (int i = 0; i < 100; ++i) {
        if (i)
            text += ',';
        text += R"({"userId":)" + std::to_string(1000 + i) + R"(,"userName":"Player )" + std::to_string(i) +
                R"(","avtar":"Avtar_dj.png","score":)" + std::to_string(99000 - i * 37) +
                R"(,"country":"Espa\u00f1a","rank":)" + std::to_string(i + 1) + "}";
    }
    return text + "]}}";
}

void BM_ReadLeaderboardReply(benchmark::State& state) {
    const std::string text = leaderboardReply();
    for (auto _ : state)
        benchmark::DoNotOptimize(JsonHelper::convertStringToValue(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadLeaderboardReply);

void BM_WriteStatisticsRequest(benchmark::State& state) {
    ValueMap figures;
    for (const char* key : {"highestScore", "minTime", "totalWon", "minMoves", "totalPlayed", "totalScore",
                            "totalMoves", "totalTime", "bestScoringGame", "movesBestScoringGame"})
        figures[key] = Value(12345);
    // The body mixes numbers, short strings, a nested map and one 600-character string, so the
    // writer meets both depth and length.
    const Value body(ValueMap{{"userId", Value(57)},
                              {"uniqueId", Value(9001)},
                              {"deviceId", Value("b1c2d3e4f5")},
                              {"versionName", Value("1.4.2")},
                              {"stats", Value(figures)},
                              {"solution", Value(std::string(600, 'T'))}});
    for (auto _ : state)
        benchmark::DoNotOptimize(JsonHelper::convertValueToString(body));
}
BENCHMARK(BM_WriteStatisticsRequest);

}  // namespace
