// The game-server client's per-request and per-reply work: a won deal's
// statistics request from the stored figures to the envelope text, and a
// statistics reply from its text to the stored settings.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "app/JsonHelper.h"
#include "app/UserDataHandler.h"
#include "engine/SettingsStore.h"
#include "server/RequestBodies.h"
#include "server/ServerInteraction.h"

namespace {

void BM_BuildUpdateGameStatsRequest(benchmark::State& state) {
    GameFigures figures{};
    for (int i = 0; i < kGameFigureCount; ++i) figures[i] = 1000 * (i + 1);
    for (auto _ : state) {
        engine::ValueMap inner = RequestBody::updateGameStats("2.1.0", 123456, 2150, 187, 96, 164, figures);
        std::string innerText = JsonHelper::convertValueToString(engine::Value(std::move(inner)));
        std::string body = makeEnvelopeBody("da39a3ee5e6b4b0d3255bfef95601890afd80709", innerText, false);
        benchmark::DoNotOptimize(body);
    }
}
BENCHMARK(BM_BuildUpdateGameStatsRequest);

void BM_JudgeAndApplyFetchGameStatsReply(benchmark::State& state) {
    // Every applied figure is written and flushed, as on the device.
    std::string path = std::string(P_tmpdir) + "/kestrow-server-bench-settings.txt";
    engine::SettingsStore::getInstance()->setFilePath(path);
    const std::string reply =
        R"({"status":true,"response":{"highestScore":2150,"minTime":187,"totalWon":12,"minMoves":96,)"
        R"("totalPlayed":40,"totalScore":18000,"totalMoves":1500,"totalTime":4000,"bestScoringGame":164,)"
        R"("movesBestScoringGame":96,"timeBestScoringGame":187}})";
    ServerInteraction* client = ServerInteraction::getInstance();
    for (auto _ : state) {
        client->getServerResponseString(reply, "fetch_game_stats");
    }
    benchmark::DoNotOptimize(UserDataHandler::getInstance()->getTotalScore());
    std::remove(path.c_str());
}
BENCHMARK(BM_JudgeAndApplyFetchGameStatsReply);

}  // namespace
