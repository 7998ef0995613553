#pragma once

// A benchmark and its baseline run in turn inside every iteration, so both
// meet the same load from the rest of a shared machine. Reported as counters:
// each side's least time (project_ms, baseline_ms), the median of the
// iterations' own ratios (ratio: each pair ran under one load) and the ratio of
// the least times (least_ratio).
// Which side goes first changes from one iteration to the next, so neither
// always finds the caches, the disk's journal or the allocator as the other
// left them.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <limits>
#include <vector>

namespace bench {

template <class Project, class Baseline>
void inTurn(benchmark::State& state, Project&& project, Baseline&& baseline) {
    using Clock = std::chrono::steady_clock;
    double best = std::numeric_limits<double>::infinity(), bestBaseline = best;
    std::vector<double> ratios;
    bool projectFirst = true;
    auto timed = [](auto&& side) {
        const auto t0 = Clock::now();
        side();
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    };
    for (auto _ : state) {
        double took = 0, tookBaseline = 0;
        if (projectFirst) {
            took = timed(project);
            tookBaseline = timed(baseline);
        } else {
            tookBaseline = timed(baseline);
            took = timed(project);
        }
        projectFirst = !projectFirst;
        if (tookBaseline > 0)
            ratios.push_back(took / tookBaseline);
        best = std::min(best, took);
        bestBaseline = std::min(bestBaseline, tookBaseline);
        state.SetIterationTime((took + tookBaseline) / 1000);
    }
    state.counters["project_ms"] = best;
    state.counters["baseline_ms"] = bestBaseline;
    state.counters["least_ratio"] = best / bestBaseline;
    if (!ratios.empty()) {
        std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
        state.counters["ratio"] = ratios[ratios.size() / 2];
    }
}

}  // namespace bench
