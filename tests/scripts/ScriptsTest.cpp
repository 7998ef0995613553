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
    return kit::runCommand("env -i " + environment + " /bin/bash -c " + kit::shellQuoted(command) + " </dev/null");
}

void writeProgram(const kit::TempDir& folder, const std::string& name, const std::string& body) {
    folder.write(name, "#!/bin/bash\n" + body);
    chmod(folder.file(name).c_str(), 0755);
}

std::string source(const std::string& path) { return std::string(KESTROW_SOURCE_DIR) + "/" + path; }

int countOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A user who is not root, with nothing installed; sudo answers as the case says.
class SetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeProgram(bin, "bin/id", "[ \"$1\" = -u ] && echo 1000\n");
        writeProgram(bin, "bin/dpkg-query", "exit 1\n");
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

    kit::TempDir bin;
};

TEST_F(SetupTest, ASudoThatMayNotBeUsedGetsTheInstallLineAndNoPasswordPrompt) {
    giveSudo(false);
    const ScriptRun result = setup();
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_NE(result.output.find("or install them yourself:"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("  apt-get install build-essential"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("setup: installing"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("a terminal is required"), std::string::npos) << result.output;
    EXPECT_EQ(bin.read("sudo.log"), "-n true\n") << "only asked without a prompt";
    EXPECT_EQ(bin.read("apt-get.log"), "");
}

TEST_F(SetupTest, ASudoThatMayBeUsedInstallsAndSaysSoOnce) {
    giveSudo(true);
    const ScriptRun result = setup();
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(countOf(result.output, "setup: installing build-essential"), 1) << result.output;
    EXPECT_EQ(result.output.find("yourself"), std::string::npos) << result.output;
    const std::string apt = bin.read("apt-get.log");
    EXPECT_EQ(apt.find("update -q\n"), 0u) << apt;
    EXPECT_NE(apt.find("install -y -q --no-install-recommends build-essential"), std::string::npos) << apt;
}

TEST_F(SetupTest, WithoutSudoTheInstallLineComesAtOnce) {
    const ScriptRun result = setup();
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_NE(result.output.find("sudo is not here"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("or install them yourself:"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("setup: installing"), std::string::npos) << result.output;
}

// scripts/play copied into a folder whose build step does nothing and whose host is a
// stand-in: it prints its usage, answers "no display" for a window, or writes the screenshot.
class PlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.write("scripts/play", readSource("scripts/play"));
        chmod(root.file("scripts/play").c_str(), 0755);
        writeProgram(root, "scripts/build", "exit 0\n");
        writeProgram(root, "build/desktop/kestrow-desktop",
                     "[ \"$1\" = --help ] && { echo 'usage: kestrow-desktop [options]'; exit 0; }\n"
                     "case \" $* \" in *\" --headless \"*) ;; *) echo 'no display for a window' >&2; exit 3 ;; esac\n"
                     "shot=\n"
                     "while [ $# -gt 0 ]; do [ \"$1\" = --screenshot ] && shot=$2; shift; done\n"
                     "[ -n \"$shot\" ] && echo png >\"$shot\"\n"
                     "exit 0\n");
    }
    static std::string readSource(const std::string& path) {
        std::string text;
        if (FILE* file = std::fopen(source(path).c_str(), "rb")) {
            char buffer[4096];
            size_t read = 0;
            while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0)
                text.append(buffer, read);
            std::fclose(file);
        }
        return text;
    }
    ScriptRun play(const std::string& arguments, const std::string& environment = "") {
        return run(root.file("scripts/play") + " " + arguments, "PATH=/usr/bin:/bin " + environment);
    }

    kit::TempDir root;
};

TEST_F(PlayTest, HelpPrintsTheUsageAndNothingAboutARun) {
    for (const std::string& environment : {std::string(), std::string("DISPLAY=:4711")}) {
        const ScriptRun result = play("--help", environment);
        EXPECT_EQ(result.status, 0) << result.output;
        EXPECT_EQ(result.output, "usage: kestrow-desktop [options]\n") << environment;
    }
    // A --help that is the value of another option is that option's value.
    const ScriptRun result = play("--lang --help");
    EXPECT_NE(result.output.find("ran headless"), std::string::npos) << result.output;
}

TEST_F(PlayTest, WithoutADisplayItSaysSoAndWhereItsScreenshotIs) {
    const ScriptRun result = play("--seconds 2");
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output, "play: no display here, so the game ran headless for 2 seconds of game time.\n"
                             "play: its last frame is " +
                                 root.file("build/kestrow-screenshot.png") + "\n");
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

}  // namespace
