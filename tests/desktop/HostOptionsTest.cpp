/*
 * Checks how the desktop host's command line becomes a HostOptions value. Each parsing test starts
 * from a default-constructed HostOptions and an empty error string, passes an argument list
 * without a program name to parseHostOptions, and then looks at the returned bool together with
 * the filled fields or the message. Accepted input is covered first: defaults, separate values,
 * values joined with an equals sign, and how game mode and size interact. Refused input and the
 * usage text follow.
 */
#include "HostOptions.h"

#include <gtest/gtest.h>

namespace {

using desktop::HostOptions;
using desktop::parseHostOptions;

TEST(HostOptions, NoArgumentsGivesAPortraitWindowOfThePhoneSize) {
    HostOptions options;
    std::string error;
    // ASSERT ends the test here on a refusal, so the field checks below run only on options that
    // were parsed successfully.
    ASSERT_TRUE(parseHostOptions({}, options, error)) << error;
    EXPECT_FALSE(options.headless);
    EXPECT_EQ(640, options.width);
    EXPECT_EQ(1136, options.height);
    EXPECT_EQ(1, options.gameMode);
    // A negative value stands for no limit. It can't be confused with a given one, because
    // "--seconds -1" is refused further down.
    EXPECT_LT(options.seconds, 0) << "no time limit unless asked";
    EXPECT_TRUE(options.server.empty());
}

// The size and game mode given here differ from the defaults (320x480 against 640x1136, 7 against
// 1), so an option that was accepted but ignored would show up.
TEST(HostOptions, EveryOptionIsRead) {
    HostOptions options;
    std::string error;
    ASSERT_TRUE(parseHostOptions({"--headless",
                                  "--data-dir",
                                  "/tmp/d",
                                  "--seconds",
                                  "2.5",
                                  "--screenshot",
                                  "s.png",
                                  "--script",
                                  "run.txt",
                                  "--size",
                                  "320x480",
                                  "--lang",
                                  "de",
                                  "--game-mode",
                                  "7",
                                  "--server",
                                  "http://127.0.0.1:8080",
                                  "--resource-dir",
                                  "/res",
                                  "--test-scene"},
                                 options, error))
        << error;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ("/tmp/d", options.dataDir);
    EXPECT_DOUBLE_EQ(2.5, options.seconds);
    EXPECT_EQ("s.png", options.screenshot);
    EXPECT_EQ("run.txt", options.script);
    EXPECT_EQ(320, options.width);
    EXPECT_EQ(480, options.height);
    EXPECT_EQ("de", options.lang);
    EXPECT_EQ(7, options.gameMode);
    EXPECT_EQ("http://127.0.0.1:8080", options.server);
    EXPECT_EQ("/res", options.resourceDir);
    EXPECT_TRUE(options.testScene);
}

TEST(HostOptions, AValueJoinedWithAnEqualsSignIsReadAsTheSeparateOne) {
    HostOptions options;
    std::string error;
    ASSERT_TRUE(parseHostOptions({"--seconds=5", "--size=320x480", "--lang=de", "--screenshot=a=b.png",
                                  "--server=http://127.0.0.1:8080/?x=1", "--data-dir", "/tmp/d"},
                                 options, error))
        << error;
    EXPECT_DOUBLE_EQ(5, options.seconds);
    EXPECT_EQ(320, options.width);
    EXPECT_EQ(480, options.height);
    EXPECT_EQ("de", options.lang);
    EXPECT_EQ("a=b.png", options.screenshot) << "only the first equals sign joins";
    EXPECT_EQ("http://127.0.0.1:8080/?x=1", options.server);
    EXPECT_EQ("/tmp/d", options.dataDir);
}

// Mode 2 changes the default to 1024x768, while mode 3 keeps 640x1136. The two 500x600 rows differ
// only in argument order: a given size must win whether it comes before or after the mode.
TEST(HostOptions, LandscapeGameModeTurnsTheDefaultWindowButNotAGivenSize) {
    struct Case {
        std::vector<std::string> args;
        int width, height;
    };
    const Case cases[] = {
        {{"--game-mode", "2"}, 1024, 768},
        {{"--game-mode", "2", "--size", "500x600"}, 500, 600},
        {{"--size", "500x600", "--game-mode", "2"}, 500, 600},
        {{"--game-mode", "3"}, 640, 1136},
    };
    for (const Case& c : cases) {
        HostOptions options;
        std::string error;
        ASSERT_TRUE(parseHostOptions(c.args, options, error)) << error;
        // The failure text prints the second argument, so a new row needs at least two.
        EXPECT_EQ(c.width, options.width) << c.args[1];
        EXPECT_EQ(c.height, options.height) << c.args[1];
    }
}

TEST(HostOptions, BadArgumentsAreRefusedWithAMessageNamingThem) {
    struct Case {
        std::vector<std::string> args;
        // Usually the offending value. Where that is missing or empty, the row names the option
        // instead, since searching for an empty string would succeed in any message.
        const char* named;  // what the message must mention
    };
    const Case cases[] = {
        {{"--fullscreen"}, "--fullscreen"},
        {{"headless"}, "headless"},
        {{"--seconds"}, "--seconds"},
        {{"--seconds", "-1"}, "-1"},
        {{"--seconds", "soon"}, "soon"},
        {{"--seconds", "nan"}, "nan"},
        {{"--seconds", "3s"}, "3s"},
        {{"--size", "640"}, "640"},
        {{"--size", "0x100"}, "0x100"},
        {{"--size", "640x-5"}, "640x-5"},
        {{"--size", "640x1136x2"}, "640x1136x2"},
        {{"--size", "99999x100"}, "99999x100"},
        {{"--game-mode", "two"}, "two"},
        {{"--game-mode", "1.5"}, "1.5"},
        {{"--game-mode", "99999999999"}, "99999999999"},
        {{"--server", "example.com"}, "example.com"},
        {{"--server", "http://"}, "http://"},
        {{"--lang", ""}, "--lang"},
        {{"--data-dir"}, "--data-dir"},
        {{"--seconds="}, "--seconds"},
        {{"--seconds=soon"}, "soon"},
        {{"--headless=yes"}, "--headless=yes"},
        {{"--fullscreen=1"}, "--fullscreen=1"},
    };
    // A refusal must hold for each row separately, so options and error are made anew, and EXPECT
    // lets the remaining rows run after a failure.
    for (const Case& c : cases) {
        HostOptions options;
        std::string error;
        EXPECT_FALSE(parseHostOptions(c.args, options, error)) << c.named;
        EXPECT_NE(std::string::npos, error.find(c.named)) << error;
    }
}

TEST(HostOptions, UsageListsEveryOption) {
    const std::string usage = desktop::hostUsage();
    for (const char* option : {"--headless", "--data-dir", "--seconds", "--screenshot", "--script", "--size", "--lang",
                               "--game-mode", "--server"}) {
        EXPECT_NE(std::string::npos, usage.find(option)) << option;
    }
    // Only the text from "script lines:" on is searched, so the option "--screenshot" above it
    // can't stand in for the script action. Without that heading, find gives npos and substr
    // throws std::out_of_range.
    const std::string scriptLines = usage.substr(usage.find("script lines:"));
    for (const char* action : {"tap X Y", "drag X1 Y1 X2 Y2", "back", "background", "foreground", "screenshot FILE",
                               "dump FILE", "type TEXT", "quit"}) {
        EXPECT_NE(std::string::npos, scriptLines.find(action)) << action;
    }
}

}  // namespace
