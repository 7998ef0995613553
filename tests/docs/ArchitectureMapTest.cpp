// The map's checker on a small tree of its own: each map names one thing the tree does not
// have (or has only where the map does not look), and the checker must name it and fail.
#include <gtest/gtest.h>
#include <string>

#include "kit/Command.h"
#include "kit/TempDir.h"

namespace {

struct MapCase {
    const char* map;    // docs/architecture.md of the small tree
    const char* named;  // what the checker's failure must name; "" for a map that passes
};

class ArchitectureMapTest : public ::testing::TestWithParam<MapCase> {};

TEST_P(ArchitectureMapTest, TheCheckerFailsOnAStaleNameAndOnlyThen) {
    kit::TempDir tree;
    tree.write("src/Clock.h", "#pragma once\nclass Clock {\npublic:\n    void start();\n};\n");
    tree.write("src/Clock.cpp", "#include \"Clock.h\"\nvoid Clock::start() {}\n");
    tree.write("src/Alarm.h", "#pragma once\nclass Alarm {\npublic:\n    void ring();\n};\n");
    tree.write("src/Uses.cpp", "// calls Alarm::ring\nvoid wake(Alarm& alarm) { alarm.ring(); }\n");
    tree.write("README.md", "`onlyInTheReadme` is a word of no source.\n");
    tree.write("docs/architecture.md", GetParam().map);
    const kit::CommandRun run = kit::runCommand("python3 " + std::string(KESTROW_SOURCE_DIR) +
                                                "/tests/docs/check_architecture.py " + tree.path());
    const std::string named = GetParam().named;
    if (named.empty()) {
        EXPECT_EQ(run.status, 0) << run.output;
        return;
    }
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("does not have: " + named), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Maps, ArchitectureMapTest,
    ::testing::Values(MapCase{"`src/Clock.h` holds `Clock::start` (defined in `src/Clock.cpp`).\n", ""},
                      MapCase{"The clock is `src/Clock.h`.\n\nIt starts by `Clock::start`.\n", ""},
                      MapCase{"`src/Clock.h` and `src/Timer.h`.\n", "path src/Timer.h"},
                      MapCase{"`src/Clock.h` holds `Clock::stop`.\n", "name Clock::stop"},
                      MapCase{"`Clock::start`, named for no file of the clock's.\n", "name Clock::start"},
                      // Only a call and a comment name the member in the file named beside it.
                      MapCase{"`Alarm::ring` (`src/Uses.cpp`).\n", "name Alarm::ring"},
                      MapCase{"`onlyInTheReadme`.\n", "name onlyInTheReadme"}));

}  // namespace
