/*
 * Follows scripts from text to timed input. Single lines go through parseScriptLine, whole texts
 * through parseScript, and the resulting events feed a ScriptPlayer whose advance is called with
 * rising times, as a frame loop would. The player remembers what it has already handed out, so the
 * order of the advance calls matters within a test. One helper parses a script and reports a
 * failed parse; another reduces inputs to their kinds so that a batch can be compared in one
 * check.
 */
#include "HostScript.h"

#include <gtest/gtest.h>

namespace {

using desktop::HostInput;
using desktop::parseScript;
using desktop::parseScriptLine;
using desktop::ScriptAction;
using desktop::ScriptEvent;
using desktop::ScriptLine;
using desktop::ScriptPlayer;

// Each row spells out the whole event. Fields an action does not use are expected to be zero or
// empty, which also pins what a fresh ScriptEvent holds.
TEST(HostScript, EveryActionReadsWithItsArguments) {
    struct Case {
        const char* line;
        ScriptAction action;
        double time;
        float x1, y1, x2, y2;
        double duration;
        const char* file;
    };
    // Some rows vary only the layout: outer spaces, a tab after the time and the carriage return
    // of a CRLF file are dropped, while the space inside "out/first shot.png" belongs to the file
    // name. The shorter drag row shows the duration falling back to kDefaultDragSeconds.
    const Case cases[] = {
        {"0.5 tap 100 200", ScriptAction::Tap, 0.5, 100, 200, 0, 0, 0, ""},
        {"  1 tap 10.5 20.25  ", ScriptAction::Tap, 1, 10.5f, 20.25f, 0, 0, 0, ""},
        {"2 drag 1 2 3 4", ScriptAction::Drag, 2, 1, 2, 3, 4, desktop::kDefaultDragSeconds, ""},
        {"2 drag 1 2 3 4 0.75", ScriptAction::Drag, 2, 1, 2, 3, 4, 0.75, ""},
        {"3 back", ScriptAction::Back, 3, 0, 0, 0, 0, 0, ""},
        {"3\tbackground", ScriptAction::Background, 3, 0, 0, 0, 0, 0, ""},
        {"4 foreground", ScriptAction::Foreground, 4, 0, 0, 0, 0, 0, ""},
        {"5 screenshot out/first shot.png", ScriptAction::Screenshot, 5, 0, 0, 0, 0, 0, "out/first shot.png"},
        {"6 dump tree.txt\r", ScriptAction::Dump, 6, 0, 0, 0, 0, 0, "tree.txt"},
        {"0 quit", ScriptAction::Quit, 0, 0, 0, 0, 0, 0, ""},
        {"7 hide 28 1040.5", ScriptAction::Hide, 7, 28, 1040.5f, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        ScriptEvent event;
        std::string error;
        // ASSERT ends the whole test at a row that does not parse, since its fields would not be
        // worth comparing. The EXPECTs below let one row report several wrong fields.
        ASSERT_EQ(ScriptLine::Event, parseScriptLine(c.line, event, error)) << c.line << ": " << error;
        EXPECT_EQ(c.action, event.action) << c.line;
        EXPECT_DOUBLE_EQ(c.time, event.time) << c.line;
        EXPECT_FLOAT_EQ(c.x1, event.x1) << c.line;
        EXPECT_FLOAT_EQ(c.y1, event.y1) << c.line;
        EXPECT_FLOAT_EQ(c.x2, event.x2) << c.line;
        EXPECT_FLOAT_EQ(c.y2, event.y2) << c.line;
        EXPECT_DOUBLE_EQ(c.duration, event.duration) << c.line;
        EXPECT_EQ(c.file, event.file) << c.line;
    }
}

// A lone carriage return is what an empty line of a CRLF file looks like once split at the line
// feed, so it has to count as blank.
TEST(HostScript, BlankAndCommentLinesHoldNothing) {
    for (const char* line : {"", "   ", "\r", "# a note", "   # indented note"}) {
        ScriptEvent event;
        std::string error;
        EXPECT_EQ(ScriptLine::Blank, parseScriptLine(line, event, error)) << line;
    }
}

TEST(HostScript, BadLinesAreRefusedWithAReason) {
    struct Case {
        const char* line;
        const char* reason;  // a piece of the message
    };
    // Near misses matter most here: "1.5s" starts with a number, "inf" is accepted by the C number
    // parsers, "TAP" differs only in case, a drag of 0 seconds is refused, and a file name of
    // spaces counts as missing.
    const Case cases[] = {
        {"tap 1 2", "time"},
        {"-1 tap 1 2", "time"},
        {"1.5s tap 1 2", "time"},
        {"inf quit", "time"},
        {"1", "action"},
        {"1 click 1 2", "click"},
        {"1 TAP 1 2", "TAP"},
        {"1 tap", "tap X Y"},
        {"1 tap 1", "tap X Y"},
        {"1 tap 1 2 3", "tap X Y"},
        {"1 tap one 2", "one"},
        {"1 tap -4 2", "-4"},
        {"1 drag 1 2 3", "drag X1 Y1 X2 Y2"},
        {"1 drag 1 2 3 4 5 6", "drag X1 Y1 X2 Y2"},
        {"1 drag 1 2 3 4 0", "duration"},
        {"1 drag 1 2 3 4 slow", "duration"},
        {"1 back now", "nothing after"},
        {"1 quit 0", "nothing after"},
        {"1 screenshot", "file"},
        {"1 dump   ", "file"},
        {"1 hide 10", "hide X Y"},
        {"1 hide 10 20 30", "hide X Y"},
        {"1 hide -1 20", "-1"},
    };
    for (const Case& c : cases) {
        ScriptEvent event;
        std::string error;
        EXPECT_EQ(ScriptLine::Bad, parseScriptLine(c.line, event, error)) << c.line;
        EXPECT_NE(std::string::npos, error.find(c.reason)) << c.line << " -> " << error;
    }
}

TEST(HostScript, ScriptNamesTheBadLineByNumber) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(parseScript("# start\n0.1 tap 1 1\n\n0.2 wave\n0.3 quit\n", events, error));
    EXPECT_EQ(0u, error.find("line 4: ")) << error;
}

TEST(HostScript, ScriptTimesMayRepeatButNotGoBack) {
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(parseScript("1 tap 1 1\n1 back\n2 quit\n", events, error)) << error;
    ASSERT_EQ(3u, events.size());
    // An event keeps its source line, counted from 1, so events[1], the "back", reports 2.
    EXPECT_EQ(2, events[1].line);

    EXPECT_FALSE(parseScript("2 tap 1 1\n1 quit\n", events, error));
    EXPECT_EQ(0u, error.find("line 2: ")) << error;
}

// Drops points, files and text, so a test can compare order and number first and then look at
// single fields.
std::vector<HostInput::Kind> kinds(const std::vector<HostInput>& inputs) {
    std::vector<HostInput::Kind> result;
    for (const HostInput& input : inputs)
        result.push_back(input.kind);
    return result;
}

std::vector<ScriptEvent> script(const std::string& text) {
    std::vector<ScriptEvent> events;
    std::string error;
    // EXPECT is used because ASSERT can only return from a void function. After a failed parse the
    // calling test still runs, with whatever events were collected.
    EXPECT_TRUE(parseScript(text, events, error)) << error;
    return events;
}

// One tap line yields two inputs: the press at 0.5 and the release kTapHoldSeconds later. The
// player is finished only once the release has been handed out.
TEST(ScriptPlayer, TapPressesAndReleasesAFewFramesLaterAtTheSamePoint) {
    ScriptPlayer player(script("0.5 tap 30 40\n"));
    EXPECT_TRUE(player.advance(0.4).empty());
    const auto down = player.advance(0.5);
    // ASSERT guards the indexing below, because reading down[0] from an empty vector is undefined.
    ASSERT_EQ(kinds(down), std::vector<HostInput::Kind>{HostInput::TouchBegan});
    EXPECT_FLOAT_EQ(30, down[0].x);
    EXPECT_FLOAT_EQ(40, down[0].y);
    EXPECT_TRUE(player.advance(0.51).empty()) << "the finger stays down for a moment";
    const auto up = player.advance(0.5 + desktop::kTapHoldSeconds);
    ASSERT_EQ(kinds(up), std::vector<HostInput::Kind>{HostInput::TouchEnded});
    EXPECT_FLOAT_EQ(30, up[0].x);
    EXPECT_TRUE(player.finished());
}

TEST(ScriptPlayer, HideComesOnceAtItsTimeWithItsPoint) {
    ScriptPlayer player(script("0.5 hide 30 40\n"));
    EXPECT_TRUE(player.advance(0.4).empty());
    const auto due = player.advance(0.5);
    ASSERT_EQ(kinds(due), std::vector<HostInput::Kind>{HostInput::Hide});
    EXPECT_FLOAT_EQ(30, due[0].x);
    EXPECT_FLOAT_EQ(40, due[0].y);
    // A hide owes no later release, so the player is finished in the same call, unlike after a
    // tap.
    EXPECT_TRUE(player.finished());
}

TEST(ScriptPlayer, DragMovesAlongTheLineAtEveryFrameAndEndsAtItsEnd) {
    ScriptPlayer player(script("1 drag 0 100 200 300 1\n"));
    EXPECT_EQ(kinds(player.advance(1.0)), std::vector<HostInput::Kind>{HostInput::TouchBegan});
    // Halfway through the one-second drag, x is 0 + 0.5 * 200 = 100 and y is 100 + 0.5 * 200 =
    // 200.
    const auto middle = player.advance(1.5);
    ASSERT_EQ(kinds(middle), std::vector<HostInput::Kind>{HostInput::TouchMoved});
    EXPECT_FLOAT_EQ(100, middle[0].x);
    EXPECT_FLOAT_EQ(200, middle[0].y);
    const auto end = player.advance(2.0);
    // The last frame moves the finger to the end point before lifting it. The extra parentheses
    // keep the macro from splitting its arguments at the comma inside the braces.
    ASSERT_EQ(kinds(end), (std::vector<HostInput::Kind>{HostInput::TouchMoved, HostInput::TouchEnded}));
    EXPECT_FLOAT_EQ(200, end[1].x);
    EXPECT_FLOAT_EQ(300, end[1].y);
    EXPECT_TRUE(player.advance(2.5).empty());
}

TEST(ScriptPlayer, ALateFrameGetsEverythingDueInScriptOrder) {
    ScriptPlayer player(script("0 tap 1 1\n0 screenshot a.png\n0.02 dump b.txt\n1 quit\n"));
    const auto all = player.advance(5.0);
    // The order follows due times, not whole script lines: the tap's release comes after the dump
    // at 0.02 and before the quit at 1, although the tap is the first line.
    EXPECT_EQ(kinds(all), (std::vector<HostInput::Kind>{HostInput::TouchBegan, HostInput::Screenshot, HostInput::Dump,
                                                        HostInput::TouchEnded, HostInput::Quit}));
    EXPECT_EQ("a.png", all[1].file);
    EXPECT_TRUE(player.finished());
    EXPECT_TRUE(player.advance(6.0).empty()) << "nothing is given twice";
}

TEST(ScriptPlayer, FrameTimesBuiltFromSixtiethsStillMeetTheWrittenTime) {
    ScriptPlayer player(script("0.1 back\n"));
    double now = 0;
    int frame = 0;
    // Frame 5 is at 0.083 s, too early; frame 6 is at 0.1 s and finishes the script. The increment
    // runs before the condition is tested again, so frame ends at 7. The limit of 60 stops the
    // loop if the script never finishes.
    for (; frame < 60 && !player.finished(); ++frame) {
        now = frame / 60.0;
        player.advance(now);
    }
    EXPECT_EQ(7, frame) << "0.1 s is frame 6, counting from frame 0";
}

TEST(ScriptPlayer, EndTimeIsTheLastInputIncludingATapRelease) {
    EXPECT_DOUBLE_EQ(0, ScriptPlayer({}).endTime());
    // The later event is a tap at 2, so the end is its release at 2 + kTapHoldSeconds, not the
    // press.
    EXPECT_DOUBLE_EQ(2 + desktop::kTapHoldSeconds, ScriptPlayer(script("1 back\n2 tap 5 5\n")).endTime());
}

}  // namespace

namespace {

TEST(HostScript, TypeHandsTheRestOfTheLineToTheKeyboardAsOneInsertion) {
    ScriptEvent event;
    std::string error;
    ASSERT_EQ(ScriptLine::Event, parseScriptLine("2.5 type 12 34", event, error)) << error;
    EXPECT_EQ(ScriptAction::Type, event.action);
    // Everything after the action stays one string with its inner space, even where it looks like
    // two numbers. Without any text the line is bad, as checked next.
    EXPECT_EQ("12 34", event.text);
    EXPECT_EQ(ScriptLine::Bad, parseScriptLine("3 type", event, error));
    std::vector<ScriptEvent> events;
    ASSERT_TRUE(parseScript("1 type 4711\n", events, error)) << error;
    ScriptPlayer player(events);
    const std::vector<HostInput> inputs = player.advance(1.0);
    // Four characters arrive as a single Text input, not as one input per character.
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(inputs[0].kind, HostInput::Text);
    EXPECT_EQ(inputs[0].text, "4711");
}

}  // namespace
