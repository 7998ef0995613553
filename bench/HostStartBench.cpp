// Desktop host start to its first drawn frame: a fresh process makes the Java VM,
// Java loads the library, the app launches and one frame is drawn and saved.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Argument 0: the game's own launch; 1: the engine test scene, which leaves the
// VM, library load and first frame without the game's set-up.
void BM_HostStartToFirstFrame(benchmark::State& state) {
    const bool testScene = state.range(0) == 1;
    char folder[] = "/tmp/kestrow-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string data = std::string(folder) + "/data";
    const std::string shot = std::string(folder) + "/first.png";
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) {
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 1);
            dup2(quiet, 2);
            // --seconds 0 draws exactly one frame, then the host ends.
            execl(KESTROW_DESKTOP_EXE, KESTROW_DESKTOP_EXE, "--headless", "--seconds", "0", "--data-dir", data.c_str(),
                  "--screenshot", shot.c_str(), testScene ? "--test-scene" : static_cast<char*>(nullptr),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the host did not run cleanly");
            break;
        }
    }
    std::system((std::string("rm -rf ") + folder).c_str());
}
BENCHMARK(BM_HostStartToFirstFrame)
    ->ArgName("testScene")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
