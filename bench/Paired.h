#pragma once

// A benchmark and its baseline run in turn inside every iteration, so both
// meet the same load from the rest of a shared machine; each side's least time
// and their ratio are reported as counters (project_ms, baseline_ms, ratio).
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <limits>

namespace bench {

template <class Project, class Baseline>
void inTurn(benchmark::State& state, Project&& project, Baseline&& baseline) {
    using Clock = std::chrono::steady_clock;
    double best = std::numeric_limits<double>::infinity(), bestBaseline = best;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        project();
        const auto t1 = Clock::now();
        baseline();
        const auto t2 = Clock::now();
        const double took = std::chrono::duration<double, std::milli>(t1 - t0).count();
        const double tookBaseline = std::chrono::duration<double, std::milli>(t2 - t1).count();
        best = std::min(best, took);
        bestBaseline = std::min(bestBaseline, tookBaseline);
        state.SetIterationTime((took + tookBaseline) / 1000);
    }
    state.counters["project_ms"] = best;
    state.counters["baseline_ms"] = bestBaseline;
    state.counters["ratio"] = best / bestBaseline;
}

}  // namespace bench
