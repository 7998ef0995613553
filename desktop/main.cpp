// The desktop host's entry: reads the command line and runs the game until it ends.
#include <cstdio>
#include <string>
#include <vector>

#include "HostLoop.h"
#include "HostOptions.h"

// Built with AddressSanitizer, the host still runs its Java VM: the VM handles
// SIGSEGV itself and keeps its own allocations to the end of the process. So these
// are the sanitizer's defaults here (ASAN_OPTIONS adds to them or overrides them), and
// the build's own run of the host for the tutorial's pictures works without options.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "detect_leaks=0:handle_segv=0:allow_user_segv_handler=1";
}

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    desktop::HostOptions options;
    std::string error;
    if (!desktop::parseHostOptions(args, options, error)) {
        std::fprintf(stderr, "kestrow-desktop: %s\n%s", error.c_str(), desktop::hostUsage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(desktop::hostUsage().c_str(), stdout);
        return 0;
    }
    return desktop::runHost(options);
}
