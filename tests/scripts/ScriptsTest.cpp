// The project's own scripts run in a folder of stand-ins: a fake sudo, apt-get and host
// record what they were asked, so what a script prints can be checked for each case.
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "kit/Command.h"
#include "kit/TempDir.h"

namespace {

using ScriptRun = kit::CommandRun;

// Runs the command line with only the given environment.
ScriptRun run(const std::string& command, const std::string& environment) {
    // The command is quoted into a single argument for bash -c, while the environment is spliced
    // in bare so the outer shell splits it into NAME=value words; a value holding a space would
    // therefore need its own quoting. The empty stdin gives a script that tries to read an answer
    // end of file instead of leaving the test waiting.
    return kit::runCommand("env -i " + environment + " /bin/bash -c " + kit::shellQuoted(command) + " </dev/null");
}

void writeProgram(const kit::TempDir& folder, const std::string& name, const std::string& body) {
    folder.write(name, "#!/bin/bash\n" + body);
    chmod(folder.file(name).c_str(), 0755);
}

std::string source(const std::string& path) { return std::string(KESTROW_SOURCE_DIR) + "/" + path; }

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
int countOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A user who is not root, with nothing installed; sudo answers as the case says.
class SetupTest : public ::testing::Test {
protected:
    // The programs go into the subfolder bin/ and their logs beside it, so a log can never be
    // picked up as a command.
    void SetUp() override {
        // Only a call whose first argument is -u gets the user id 1000. Any other call prints
        // nothing and ends with status 1, the result of the failed test.
        writeProgram(bin, "bin/id", "[ \"$1\" = -u ] && echo 1000\n");
        // Failing for whatever package is asked about makes each of them look not installed.
        writeProgram(bin, "bin/dpkg-query", "exit 1\n");
        // Arguments are appended, one line per call, so the log also shows the order of the calls.
        // The echo succeeds, and with it the pretended installation.
        writeProgram(bin, "bin/apt-get", "echo \"$*\" >>" + bin.file("apt-get.log") + "\n");
        // Only these of the system: the scripts start through env and bash, read with grep, and
        // sudo is probed with true.
        for (const char* tool : {"/usr/bin/env", "/bin/bash", "/bin/grep", "/bin/true"})
            EXPECT_EQ(symlink(tool, bin.file(std::string("bin") + std::strrchr(tool, '/')).c_str()), 0) << tool;
    }
    void giveSudo(bool mayUse) {
        // Without -n a real sudo would ask for a password here; the stand-in says so and fails.
        writeProgram(bin, "bin/sudo",
                     "echo \"$*\" >>" + bin.file("sudo.log") +
                         "\n"
                         "[ \"$1\" = -n ] || { echo 'sudo: a terminal is required' >&2; exit 1; }\n" +
                         (mayUse ? "shift; exec \"$@\"\n" : "echo 'sudo: a password is required' >&2; exit 1\n"));
    }
    ScriptRun setup() { return run(source("scripts/setup"), "PATH=" + bin.file("bin")); }

    // The fixture is built anew for each test, so the logs of one case never reach the next.
    kit::TempDir bin;
};

// The probe fails, so the script has to end with status 1 and print the command for the user to
// run. The expectation on apt-get.log relies on read() giving an empty text for a log that was
// never created.
TEST_F(SetupTest, ASudoThatMayNotBeUsedGetsTheInstallLineAndNoPasswordPrompt) {
    giveSudo(false);
    const ScriptRun result = setup();
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_NE(result.output.find("or install them yourself:"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("  apt-get install build-essential"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("setup: installing"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("a terminal is required"), std::string::npos) << result.output;
    // The whole log is compared, so a second call, or one without -n, would add a line and fail
    // here.
    EXPECT_EQ(bin.read("sudo.log"), "-n true\n") << "only asked without a prompt";
    EXPECT_EQ(bin.read("apt-get.log"), "");
}

// The announcement is counted, not just searched for, because printing it again for a later step
// would still satisfy a plain find.
TEST_F(SetupTest, ASudoThatMayBeUsedInstallsAndSaysSoOnce) {
    giveSudo(true);
    const ScriptRun result = setup();
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(countOf(result.output, "setup: installing build-essential"), 1) << result.output;
    EXPECT_EQ(result.output.find("yourself"), std::string::npos) << result.output;
    const std::string apt = bin.read("apt-get.log");
    // Position 0 means the log begins with the update, so the package lists are refreshed before
    // the install line that is looked for next.
    EXPECT_EQ(apt.find("update -q\n"), 0u) << apt;
    EXPECT_NE(apt.find("install -y -q --no-install-recommends build-essential"), std::string::npos) << apt;
}

// giveSudo() is left out on purpose: with no sudo in the folder the script must notice its absence
// rather than a refusal.
TEST_F(SetupTest, WithoutSudoTheInstallLineComesAtOnce) {
    const ScriptRun result = setup();
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_NE(result.output.find("sudo is not here"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("or install them yourself:"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("setup: installing"), std::string::npos) << result.output;
}

// An unreadable file gives an empty text, and copySource() would then write an empty file. Binary
// mode and the append by length keep each byte as it is, which the exact comparison with the usage
// text needs.
std::string readSource(const std::string& path) {
    std::string text;
    if (FILE* file = std::fopen(source(path).c_str(), "rb")) {
        char buffer[4096];
        size_t read = 0;
        // fread returns 0 at the end of the file and on an error alike, so either one ends the
        // loop with what was read so far.
        while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            text.append(buffer, read);
        std::fclose(file);
    }
    return text;
}

// Puts a file of the tree into the folder at the same path, runnable when it is a script.
void copySource(const kit::TempDir& folder, const std::string& path, bool program) {
    folder.write(path, readSource(path));
    if (program)
        chmod(folder.file(path).c_str(), 0755);
}

// scripts/play copied into a folder whose build step does nothing and whose host is a
// stand-in: it answers "no display" for a window, or logs a line and writes the screenshot
// (and fails for the language "xx").
class PlayTest : public ::testing::Test {
protected:
    // The copied script sees only this folder as its tree, so its logs and screenshot land in the
    // temporary folder and not in the real build folder.
    void SetUp() override {
        copySource(root, "scripts/play", true);
        copySource(root, "desktop/usage.txt", false);
        writeProgram(root, "scripts/build", "echo built >>" + root.file("build.log") + "\n");
        // The arguments are matched with a space put on both sides, so an option is recognised
        // only as a whole word, also at either end of the line. The last loop walks the arguments
        // and remembers the one following --screenshot: for "--headless --screenshot a.png" it
        // writes a.png.
        writeProgram(
            root, "build/desktop/kestrow-desktop",
            "echo \"$*\" >>" + root.file("host.log") +
                "\n"
                "case \" $* \" in *\" --headless \"*) ;; *) echo 'no display for a window' >&2; exit 3 ;; esac\n"
                "echo 'kestrow library loaded'\n"
                "case \" $* \" in *\" --lang xx \"*) echo 'no table for xx' >&2; exit 7 ;; esac\n"
                "shot=\n"
                "while [ $# -gt 0 ]; do [ \"$1\" = --screenshot ] && shot=$2; shift; done\n"
                "[ -n \"$shot\" ] && echo png >\"$shot\"\n"
                "exit 0\n");
    }
    // The arguments go unquoted into the bash command line, so "--lang xx" arrives as two words.
    // With the default environment DISPLAY is unset, because run() starts from an empty one.
    ScriptRun play(const std::string& arguments, const std::string& environment = "") {
        return run(root.file("scripts/play") + " " + arguments, "PATH=/usr/bin:/bin " + environment);
    }

    kit::TempDir root;
};

TEST_F(PlayTest, HelpPrintsTheHostsUsageAndNothingAboutARun) {
    for (const std::string& environment : {std::string(), std::string("DISPLAY=:4711")}) {
        const ScriptRun result = play("--help", environment);
        EXPECT_EQ(result.status, 0) << result.output;
        const size_t usage = result.output.find("usage: kestrow-desktop [options]\n");
        // This must stop the test when the usage is missing, as substr() throws for a start of
        // npos.
        ASSERT_NE(usage, std::string::npos) << result.output;
        // The text is compared from the usage line to the very end, so anything printed after the
        // usage fails too.
        EXPECT_EQ(result.output.substr(usage), readSource("desktop/usage.txt")) << environment;
        EXPECT_EQ(result.output.find("scripts/play [options]: "), 0u) << result.output;
    }
    // A --help that is the value of another option is that option's value.
    const ScriptRun result = play("--lang --help");
    EXPECT_NE(result.output.find("ran headless"), std::string::npos) << result.output;
}

// On a fresh machine --help answers at once: nothing is installed, built or run for it.
TEST(PlayHelp, OnATreeNotSetUpInstallsAndBuildsNothing) {
    // The real build script is copied here, while setup leaves a trace and fails. If --help got as
    // far as building, setup.log or a build folder would give it away.
    kit::TempDir root;
    copySource(root, "scripts/play", true);
    copySource(root, "scripts/build", true);
    copySource(root, "desktop/usage.txt", false);
    writeProgram(root, "scripts/setup", "echo setup >>" + root.file("setup.log") + "\nexit 1\n");
    // The option stands behind another one, so it must be found at any position and not just as
    // the first argument.
    for (const char* option : {"--help", "-h"}) {
        const ScriptRun result = run(root.file("scripts/play") + " --size 320x480 " + option, "PATH=/usr/bin:/bin");
        EXPECT_EQ(result.status, 0) << result.output;
        EXPECT_NE(result.output.find("--seconds S"), std::string::npos) << result.output;
        EXPECT_EQ(root.read("setup.log"), "") << option;
        struct stat built;
        EXPECT_NE(stat(root.file("build").c_str(), &built), 0) << "no build folder";
    }
}

TEST_F(PlayTest, WithoutADisplayItSaysSoAndWhereItsScreenshotIs) {
    const ScriptRun result = play("--seconds 2");
    EXPECT_EQ(result.status, 0) << result.output;
    // Equality with the whole output also shows that the host's "kestrow library loaded" line
    // stays hidden after a run that succeeded.
    EXPECT_EQ(result.output, "play: no display here, so the game ran headless for 2 seconds of game time.\n"
                             "play: its last frame is " +
                                 root.file("build/kestrow-screenshot.png") + "\n");
}

// The joined form reaches the host as given, and the report counts in the right number.
TEST_F(PlayTest, SecondsJoinedToTheOptionAreTheRunsLength) {
    const struct {
        const char* arguments;
        const char* told;
    } cases[] = {
        {"--seconds=5", "ran headless for 5 seconds of game time."},
        {"--seconds=1", "ran headless for 1 second of game time."},
        {"--seconds 1", "ran headless for 1 second of game time."},
    };
    for (const auto& c : cases) {
        std::remove(root.file("host.log").c_str());
        const ScriptRun result = play(c.arguments);
        EXPECT_EQ(result.status, 0) << result.output;
        EXPECT_NE(result.output.find(c.told), std::string::npos) << c.arguments << ": " << result.output;
        const std::string host = root.read("host.log");
        EXPECT_NE(host.find(c.arguments), std::string::npos) << host;
        EXPECT_EQ(countOf(host, "--seconds"), 1) << "no second length added: " << host;
    }
}

TEST_F(PlayTest, TheRunLogIsShownOnlyWhenTheHeadlessRunFails) {
    const ScriptRun failed = play("--lang xx");
    EXPECT_EQ(failed.status, 7) << failed.output;
    EXPECT_NE(failed.output.find("kestrow library loaded\nno table for xx\n"), std::string::npos) << failed.output;
    EXPECT_NE(failed.output.find("the headless run failed (exit status 7); its whole log is " +
                                 root.file("build/kestrow-play.log")),
              std::string::npos)
        << failed.output;
    EXPECT_EQ(failed.output.find("ran headless"), std::string::npos) << failed.output;
}

TEST_F(PlayTest, AFallBackRunSaysWhatItDidAndWhereItsScreenshotIs) {
    const ScriptRun result = play("", "DISPLAY=:4711");
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("running headless instead"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("play: the game ran headless for 3 seconds of game time"), std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("its last frame is " + root.file("build/kestrow-screenshot.png")), std::string::npos)
        << result.output;
    EXPECT_EQ(result.output.find("no screenshot"), std::string::npos) << result.output;
}

// scripts/build and the warning check on a project of two small files, built by the
// build's own CMake module: whether warnings fail a build changes no compile command.
class BuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        copySource(root, "scripts/build", true);
        copySource(root, "cmake/Warnings.cmake", false);
        copySource(root, "cmake/keep-warnings", true);
        copySource(root, "cmake/check-warnings", true);
        // The build script finds a setup that succeeds at once, so nothing is installed for the
        // test.
        writeProgram(root, "scripts/setup", "exit 0\n");
        root.write("CMakeLists.txt", "cmake_minimum_required(VERSION 3.25)\n"
                                     "project(Small CXX)\n"
                                     "include(${CMAKE_SOURCE_DIR}/cmake/Warnings.cmake)\n"
                                     "add_executable(small main.cpp part.cpp)\n");
        root.write("main.cpp", "int part();\nint main() { return part(); }\n");
        writePart(false);
    }
    // Both versions return 0 and are valid C++, so they differ only in the unused variable and the
    // warning it draws. Keeping part() in its own file leaves main.cpp untouched.
    void writePart(bool warns) {
        root.write("part.cpp", warns ? "int part() { int unused = 1; return 0; }\n" : "int part() { return 0; }\n");
    }
    // The choice travels only through the environment; the script gets no arguments.
    ScriptRun build(bool warningsAsErrors) {
        return run(root.file("scripts/build"),
                   std::string("PATH=/usr/bin:/bin KESTROW_JOBS=2 KESTROW_WARNINGS_AS_ERRORS=") +
                       (warningsAsErrors ? "1" : "0"));
    }

    kit::TempDir root;
};

TEST_F(BuildTest, SwitchingWarningsAsErrorsRebuildsNothing) {
    ASSERT_EQ(build(true).status, 0);
    // After the strict first build each pass flips the setting. Ninja reruns a step whose command
    // line has changed, so a setting that reached the compiler flags would show up as work to do.
    for (const bool warningsAsErrors : {false, true, false}) {
        const ScriptRun again = build(warningsAsErrors);
        EXPECT_EQ(again.status, 0) << again.output;
        EXPECT_NE(again.output.find("ninja: no work to do."), std::string::npos) << warningsAsErrors << again.output;
    }
}

TEST_F(BuildTest, AWarningFailsAWarningsAsErrorsBuildAlsoOnceItsObjectIsBuilt) {
    writePart(true);
    const ScriptRun plain = build(false);
    EXPECT_EQ(plain.status, 0) << plain.output;
    EXPECT_NE(plain.output.find("-Wunused-variable"), std::string::npos) << plain.output;

    // The object is up to date, so the compiler does not run again. The warning printed now has to
    // come from what was kept of the plain build, and the "no work to do" line proves it.
    const ScriptRun strict = build(true);
    EXPECT_EQ(strict.status, 1) << strict.output;
    EXPECT_NE(strict.output.find("ninja: no work to do."), std::string::npos) << strict.output;
    EXPECT_NE(strict.output.find("part.cpp.o"), std::string::npos) << strict.output;
    EXPECT_NE(strict.output.find("-Wunused-variable"), std::string::npos) << strict.output;

    // With the source mended the object is compiled again, and the kept warning must go with it or
    // the strict build would fail forever.
    writePart(false);
    const ScriptRun mended = build(true);
    EXPECT_EQ(mended.status, 0) << mended.output;
}

}  // namespace
