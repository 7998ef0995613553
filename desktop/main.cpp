// The desktop host's entry: reads the command line and runs the game until it ends.
#include <cstdio>
#include <string>
#include <vector>

#include "HostLoop.h"
#include "HostOptions.h"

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
