// The build's quiet runner: a step that works adds nothing to the build's output, and one
// that fails fails the build with its command and everything it printed.
#include <gtest/gtest.h>
#include <string>

#include "kit/Command.h"

namespace {

kit::CommandRun runQuietly(const std::string& script) {
    return kit::runCommand(kit::shellQuoted(KESTROW_CMAKE_COMMAND) + " -P " +
                           kit::shellQuoted(std::string(KESTROW_SOURCE_DIR) + "/cmake/RunQuietly.cmake") +
                           " -- sh -c " + kit::shellQuoted(script));
}

TEST(RunQuietly, AStepThatWorksPrintsNothing) {
    const kit::CommandRun run = runQuietly("echo thirty lines of log; echo more >&2");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "");
}

TEST(RunQuietly, AStepThatFailsShowsItsCommandAndItsWholeOutput) {
    const kit::CommandRun run = runQuietly("echo what went before; echo the reason >&2; exit 3");
    EXPECT_NE(run.status, 0);
    for (const char* shown : {"sh -c", "failed (3)", "what went before", "the reason"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << " in:\n" << run.output;
}

}  // namespace
