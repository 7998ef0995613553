// Desktop host start to its first drawn frame: a fresh process makes the Java VM,
// Java loads the library, the app launches and one frame is drawn. The baseline,
// started in turn with it, is the same Java VM started bare, loading the host's
// Java side class from the same class path and destroying the VM again; neither
// side encodes a picture. The peak resident memory of each side is reported beside its time.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "Paired.h"

namespace {

// Runs the program quietly to its end; false unless it ended cleanly. The
// child's peak resident memory (in MB) goes to peakMb.
bool runQuietly(const std::vector<std::string>& args, double& peakMb) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    peakMb = static_cast<double>(usage.ru_maxrss) * 1024 / 1e6;
    return true;
}

// Times the runs of one command, reporting the least peak memory seen.
void timeRuns(benchmark::State& state, const std::vector<std::string>& args) {
    double least = 0;
    for (auto _ : state) {
        double peak = 0;
        if (!runQuietly(args, peak)) {
            state.SkipWithError("the program did not run cleanly");
            break;
        }
        least = least == 0 ? peak : std::min(least, peak);
    }
    state.counters["peak_MB"] = least;
}

// Runs a command once, keeping the least peak memory seen in `least`.
void runOnce(benchmark::State& state, const std::vector<std::string>& args, double& least) {
    double peak = 0;
    if (!runQuietly(args, peak)) {
        state.SkipWithError("the program did not run cleanly");
        return;
    }
    least = least == 0 ? peak : std::min(least, peak);
}

// The host to run: the one built beside this benchmark, or another build's
// (KESTROW_BENCH_HOST), to set two builds side by side.
std::string hostExe() {
    const char* other = std::getenv("KESTROW_BENCH_HOST");
    return other && *other ? other : KESTROW_DESKTOP_EXE;
}

struct TempFolder {
    TempFolder() {
        char name[] = "/tmp/kestrow-bench-XXXXXX";
        if (mkdtemp(name))
            path = name;
    }
    ~TempFolder() {
        if (!path.empty())
            std::system(("rm -rf " + path).c_str());
    }
    std::string path;
};

// Argument 0: the game's own launch; 1: the engine test scene, which leaves the
// VM, library load and first frame without the game's set-up. The bare Java VM
// starts in the same iteration, right after the host.
void BM_HostStartToFirstFrameBesideBareJavaVm(benchmark::State& state) {
    TempFolder folder;
    // --seconds 0 draws exactly one frame, then the host ends; no screenshot, as the baseline encodes none.
    std::vector<std::string> args = {hostExe(), "--headless", "--seconds", "0", "--data-dir", folder.path + "/data"};
    if (state.range(0) == 1)
        args.push_back("--test-scene");
    double hostPeak = 0, barePeak = 0;
    bench::inTurn(
        state, [&] { runOnce(state, args, hostPeak); },
        [&] {
            runOnce(state, {KESTROW_BARE_VM_EXE, KESTROW_BARE_VM_CLASSES}, barePeak);
        });
    state.counters["peak_MB"] = hostPeak;
    state.counters["baseline_peak_MB"] = barePeak;
}
BENCHMARK(BM_HostStartToFirstFrameBesideBareJavaVm)
    ->ArgName("testScene")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

// Thirty seconds of the game on the virtual clock: what the peak memory goal is read from.
void BM_HostThirtySecondsHeadless(benchmark::State& state) {
    TempFolder folder;
    timeRuns(state, {hostExe(), "--headless", "--seconds", "30", "--data-dir", folder.path + "/data"});
}
BENCHMARK(BM_HostThirtySecondsHeadless)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace
