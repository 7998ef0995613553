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
    for (int i = 0; i < kGameFigureCount; ++i)
        figures[i] = 1000 * (i + 1);
    for (auto _ : state) {
        engine::ValueMap inner = RequestBody::updateGameStats("2.1.0", 123456, 2150, 187, 96, 164, figures);
        std::string innerText = JsonHelper::convertValueToString(engine::Value(std::move(inner)));
        std::string body = makeEnvelopeBody("da39a3ee5e6b4b0d3255bfef95601890afd80709", innerText, false);
        benchmark::DoNotOptimize(body);
    }
}
BENCHMARK(BM_BuildUpdateGameStatsRequest);

std::string statsReply(int base) {
    std::string reply = R"({"status":true,"response":{)";
    const char* keys[] = {"highestScore",       "minTime",    "totalWon",  "minMoves",        "totalPlayed",
                          "totalScore",         "totalMoves", "totalTime", "bestScoringGame", "movesBestScoringGame",
                          "timeBestScoringGame"};
    for (int i = 0; i < 11; ++i) {
        if (i > 0)
            reply += ",";
        reply += "\"" + std::string(keys[i]) + "\":" + std::to_string(base + i);
    }
    return reply + "}}";
}

// Arg 0: the same figures again (the statistics screen asks at every visit);
// arg 1: every figure new, so each is written and flushed, as on the device.
void BM_JudgeAndApplyFetchGameStatsReply(benchmark::State& state) {
    std::string path = std::string(P_tmpdir) + "/kestrow-server-bench-settings.txt";
    engine::SettingsStore::getInstance()->setFilePath(path);
    const std::string replies[2] = {statsReply(100), statsReply(200)};
    ServerInteraction* client = ServerInteraction::getInstance();
    bool changing = state.range(0) != 0;
    size_t turn = 0;
    for (auto _ : state) {
        client->getServerResponseString(replies[changing ? turn++ % 2 : 0], "fetch_game_stats");
    }
    benchmark::DoNotOptimize(UserDataHandler::getInstance()->getTotalScore());
    std::remove(path.c_str());
}
BENCHMARK(BM_JudgeAndApplyFetchGameStatsReply)->Arg(0)->Arg(1);

}  // namespace
