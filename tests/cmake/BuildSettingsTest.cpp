// The build settings module run on its own with chosen values: the header it writes
// compiles, and every constant in it holds the setting exactly as it was given.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "kit/Command.h"
#include "kit/TempDir.h"

namespace {

using kit::CommandRun;
using kit::runCommand;

std::string quoted(const std::string& text) { return kit::shellQuoted(text); }

// Each test gets a fixture of its own and so a folder of its own, which means a header written by
// one test is never there to be read by another.
class BuildSettingsTest : public ::testing::Test {
protected:
    // Writes the header from the given -D settings; the module's own output on failure.
    CommandRun writeHeader(const std::vector<std::string>& settings) {
        // The -D settings have to stand before -P: CMake runs the script with the variables
        // defined up to that point. Each setting is quoted as one shell word, so spaces, quotes
        // and line breaks in a value reach CMake whole.
        std::string command = quoted(KESTROW_CMAKE_COMMAND);
        for (const std::string& setting : settings)
            command += " " + quoted("-D" + setting);
        command += " " + quoted("-DKESTROW_BUILD_SETTINGS_HEADER=" + header()) + " -P " +
                   quoted(std::string(KESTROW_SOURCE_DIR) + "/cmake/BuildSettings.cmake");
        return runCommand(command);
    }
    std::string header() const { return folder.file("generated/build/BuildSettings.h"); }

    // Compiles a program against the header and returns what it prints: one constant a line.
    std::string constants() {
        // The loop prints the constants in a fixed order, which the expected texts below follow
        // line for line. The ids are only counted: the array's size divided by the size of one
        // pointer.
        folder.write("print.cpp", "#include <cstdio>\n#include <initializer_list>\n#include \"build/BuildSettings.h\"\n"
                                  "int main() {\n"
                                  "    for (const char* text : {build::kGameServerBase, build::kLoggingServerBase,\n"
                                  "                             build::kDeveloperCode, build::kPrivacyPolicyUrl,\n"
                                  "                             build::kBestScoreLeaderboardId, build::kPictureHost})\n"
                                  "        std::printf(\"%s\\n\", text);\n"
                                  "    std::printf(\"%zu ids\\n\", sizeof build::kAchievementIds / sizeof(char*));\n"
                                  "}\n");
        const CommandRun compiled = runCommand(
            quoted(KESTROW_CXX_COMPILER) + " -std=c++17 -Wall -Werror -I" + quoted(folder.file("generated")) + " " +
            quoted(folder.file("print.cpp")) + " -o " + quoted(folder.file("print")));
        // This has to be EXPECT and not ASSERT, because a gtest ASSERT returns without a value and
        // this method returns a string.
        EXPECT_EQ(compiled.status, 0) << compiled.output;
        return runCommand(quoted(folder.file("print"))).output;
    }

    kit::TempDir folder;
};

TEST_F(BuildSettingsTest, EverySettingReachesTheHeaderAsGiven) {
    // The space, the quotes, the ampersand and the backslash each mean something to the shell, to
    // CMake or to a C++ literal, so a missed escape at any stage changes the printed text or
    // breaks the compile.
    const std::string policy = R"(https://example.com/privacy?q="a b"&c=\d)";
    const CommandRun run =
        writeHeader({"KESTROW_GAME_SERVER_BASE=http://game.example:8080", "KESTROW_LOGGING_SERVER_BASE=http://log:81",
                     "KESTROW_DEVELOPER_CODE=k3str0", "KESTROW_PRIVACY_POLICY_URL=" + policy,
                     "KESTROW_LEADERBOARD_ID=board_1", "KESTROW_PICTURE_HOST=https://pictures.example"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(constants(), "http://game.example:8080\nhttp://log:81\nk3str0\n" + policy +
                               "\nboard_1\nhttps://pictures.example\n21 ids\n");
}

TEST_F(BuildSettingsTest, WithoutSettingsTheBasesTheCodeAndThePolicyPageAreEmpty) {
    const CommandRun run = writeHeader({});
    ASSERT_EQ(run.status, 0) << run.output;
    // The first four lines are the empty constants. The leaderboard id and the picture host have
    // defaults, which show here because neither was given.
    EXPECT_EQ(constants(), "\n\n\n\nCgkIkestrowLB_best_score\nhttps://graph.facebook.com\n21 ids\n");
}

TEST_F(BuildSettingsTest, ASettingThatCannotBeTakenStopsTheBuildAndWritesNoHeader) {
    struct Case {
        std::string setting, named;
    };
    // The first two codes differ from the accepted k3str0 by case alone and by one missing
    // character. The others carry a line feed, a carriage return or a double quote inside the
    // value.
    const Case cases[] = {
        {"KESTROW_DEVELOPER_CODE=K3STR0", "KESTROW_DEVELOPER_CODE"},
        {"KESTROW_DEVELOPER_CODE=k3str", "KESTROW_DEVELOPER_CODE"},
        {"KESTROW_GAME_SERVER_BASE=http://a\nb", "KESTROW_GAME_SERVER_BASE"},
        {"KESTROW_PRIVACY_POLICY_URL=https://a\rb", "KESTROW_PRIVACY_POLICY_URL"},
        {"KESTROW_LEADERBOARD_ID=a\"b", "game-service id"},
    };
    for (const Case& c : cases) {
        const CommandRun run = writeHeader({c.setting});
        EXPECT_NE(run.status, 0) << c.setting;
        EXPECT_NE(run.output.find(c.named), std::string::npos) << run.output;
        // The cases share one folder, so a header written by one of them would also fail the cases
        // after it.
        EXPECT_EQ(folder.read("generated/build/BuildSettings.h"), "") << c.setting;
    }
}

}  // namespace
