// The built host run as a child process, the way scripts and checks run it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <mutex>
#include <pwd.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "HostLoop.h"
#include "HostWindow.h"
#include "LoopbackServer.h"
#include "TestScene.h"
#include "VirtualDisplay.h"
#include "engine/Image.h"
#include "kit/LoopbackServer.h"
#include "kit/TempDir.h"

namespace {

struct HostResult {
    pid_t pid = 0;       // the host's process id
    int status = -1;     // the exit status, or -1 when the host did not exit normally
    std::string output;  // standard output and error together
};

// Runs the host with the arguments, and the extra environment entries, in `folder`;
// a host still running after `limitSeconds` is killed (status -1).
HostResult runHost(const kit::TempDir& folder, const std::vector<std::string>& args,
                   const std::vector<std::string>& environment = {}, int limitSeconds = 600) {
    const std::string log = folder.file("host-output.txt");
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(out, 2);
        if (chdir(folder.path().c_str()) != 0)
            _exit(126);
        for (const std::string& entry : environment)
            putenv(const_cast<char*>(entry.c_str()));
        std::vector<char*> argv{const_cast<char*>(KESTROW_DESKTOP_EXE)};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    HostResult run;
    run.pid = child;
    int status = 0;
    bool killed = false;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    pid_t ended = 0;
    while (child > 0 && (ended = waitpid(child, &status, WNOHANG)) == 0) {
        if (std::chrono::steady_clock::now() > limit) {
            kill(child, SIGKILL);
            killed = true;
            ended = waitpid(child, &status, 0);
            break;
        }
        usleep(20000);
    }
    if (ended == child && !killed && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    run.output = folder.read("host-output.txt");
    if (killed)
        run.output += "\n[still running after " + std::to_string(limitSeconds) + " s: killed]";
    return run;
}

// Plays a script on the test scene: headless unless the extra arguments say otherwise.
HostResult playScript(const kit::TempDir& folder, const std::string& script,
                      const std::vector<std::string>& extra = {"--headless"},
                      const std::vector<std::string>& environment = {}) {
    folder.write("play.txt", script);
    std::vector<std::string> args{"--test-scene", "--data-dir", folder.file("data"), "--script", "play.txt"};
    args.insert(args.end(), extra.begin(), extra.end());
    return runHost(folder, args, environment);
}

engine::Image picture(const std::string& path) {
    engine::Image image;
    image.initWithImageFile(path);
    return image;
}

TEST(HostRun, HeadlessScriptWritesAScreenshotAndADumpThatShowTheTap) {
    kit::TempDir folder;
    // The pad sits in the middle of the 640 x 1136 window; a tap there turns it blue.
    const HostResult run = playScript(folder, "0.1 screenshot before.png\n"
                                              "0.2 tap 320 568\n"
                                              "0.5 screenshot after.png\n"
                                              "0.5 dump tree.txt\n"
                                              "0.6 back\n"
                                              "0.7 dump tree-after-back.txt\n"
                                              "1.0 quit\n");
    ASSERT_EQ(0, run.status) << run.output;

    const std::string tree = folder.read("tree.txt");
    EXPECT_NE(std::string::npos, tree.find(desktop::kTapPadName)) << tree;
    EXPECT_NE(std::string::npos, tree.find("taps=1 backs=0")) << tree;
    EXPECT_NE(std::string::npos, folder.read("tree-after-back.txt").find("taps=1 backs=1"));
    // Fonts and sheets come from the build's generated resources by default.
    EXPECT_NE(std::string::npos, tree.find("Label name=\"title\"")) << tree;
    EXPECT_NE(std::string::npos, tree.find("Sprite name=\"Heart/heart_1_0.png\"")) << tree;

    const engine::Image before = picture(folder.file("before.png"));
    const engine::Image after = picture(folder.file("after.png"));
    ASSERT_EQ(640, after.getWidth());
    ASSERT_EQ(1136, after.getHeight());
    ASSERT_EQ(640, before.getWidth());
    const unsigned int red = before.getPixel(320, 568), blue = after.getPixel(320, 568);
    EXPECT_GT((red >> 24) & 0xff, 150u) << std::hex << red;
    EXPECT_GT((blue >> 8) & 0xff, 150u) << std::hex << blue;
}

TEST(HostRun, TimeAndSizeFollowTheCommandLine) {
    kit::TempDir folder;
    // No script: the run lasts the given game time and writes the last frame.
    const HostResult run = runHost(folder, {"--headless", "--data-dir", folder.file("deep/er/data"), "--seconds", "0.5",
                                            "--size", "300x200", "--screenshot", "last.png"});
    ASSERT_EQ(0, run.status) << run.output;
    const engine::Image last = picture(folder.file("last.png"));
    EXPECT_EQ(300, last.getWidth());
    EXPECT_EQ(200, last.getHeight());
    EXPECT_EQ(0, access(folder.file("deep/er/data").c_str(), F_OK)) << "the data folder is made with its parents";
}

TEST(HostRun, FirstInstallReachesTheGamesFirstScreenThroughTheJavaSidesAnswers) {
    kit::TempDir folder;
    folder.write("play.txt", "3 dump tree.txt\n");
    // No --test-scene: the library's own application runs. The splash asks Java for
    // the language and the invitation; only their answers lead on to a first screen.
    const HostResult run = runHost(folder, {"--headless", "--data-dir", folder.file("data"), "--script", "play.txt"});
    ASSERT_EQ(0, run.status) << run.output;
    const std::string tree = folder.read("tree.txt");
    EXPECT_EQ(std::string::npos, tree.find(desktop::kTapPadName)) << tree;
    EXPECT_TRUE(tree.find("tag=5000") != std::string::npos || tree.find("tag=5003") != std::string::npos)
        << "the play screen or the home screen: " << tree;
}

TEST(HostRun, GameTalksToTheGivenServerAndHeadlessExchangesFinishWithinTheRun) {
    desktoptest::LoopbackServer server(200, "{\"status\":false}");
    kit::TempDir folder;
    folder.write("play.txt", "3 quit\n");
    const HostResult run = runHost(
        folder, {"--headless", "--data-dir", folder.file("data"), "--script", "play.txt", "--server", server.base()});
    ASSERT_EQ(0, run.status) << run.output;
    // The launch's traffic went to this server, not the shipped one, and ended
    // before the host did: on the virtual clock an exchange takes no game time.
    const auto requests = server.requests();
    ASSERT_FALSE(requests.empty()) << run.output;
    for (const std::string& request : requests) {
        EXPECT_EQ(0u, request.find("POST /KestrowService/")) << request;
        const auto body = request.find("\r\n\r\n");
        ASSERT_NE(std::string::npos, body);
        EXPECT_NE(std::string::npos, request.find("\"json\"", body)) << "the request envelope: " << request;
    }
}

TEST(HostRun, HeadlessRunEndsInBoundedTimeWhenTheServersRepliesNeverEnd) {
    // Every reply trickles a byte every half second for ever. Headless, a frame waits
    // for the exchanges out; each ends at its deadline (shortened here to 2 s), so the
    // run goes on, and an exchange still takes no game time.
    kit::LoopbackServer server("tests/desktop/trickling_server.py", "all");
    ASSERT_NE(0, server.port());
    kit::TempDir folder;
    folder.write("play.txt", "3 quit\n");
    const auto start = std::chrono::steady_clock::now();
    const HostResult run = runHost(
        folder, {"--headless", "--data-dir", folder.file("data"), "--script", "play.txt", "--server", server.url("")},
        {"JAVA_TOOL_OPTIONS=-Dkestrow.requestDeadlineMillis=2000"}, 120);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(0, run.status) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("timed out")) << run.output;
    EXPECT_LT(seconds, 60) << run.output;
}

// A host killed while it runs leaves nothing of its Java VM in the temporary folder:
// no attach socket and no performance-data file, which would pile up kill after kill.
TEST(HostRun, AKilledHostLeavesNoFileOfItsJavaVmInTheTemporaryFolder) {
    // Replies that never end keep the headless run going until it is killed.
    kit::LoopbackServer server("tests/desktop/trickling_server.py", "all");
    ASSERT_NE(0, server.port());
    kit::TempDir folder;
    const HostResult run = runHost(
        folder, {"--headless", "--data-dir", folder.file("data"), "--seconds", "600", "--server", server.url("")}, {},
        4);
    ASSERT_EQ(-1, run.status) << "the host was killed while it ran: " << run.output;
    const passwd* user = getpwuid(geteuid());
    ASSERT_NE(user, nullptr);
    for (const std::string& left : {"/tmp/.java_pid" + std::to_string(run.pid),
                                    std::string("/tmp/hsperfdata_") + user->pw_name + "/" + std::to_string(run.pid)}) {
        EXPECT_NE(0, access(left.c_str(), F_OK)) << left << " was left behind";
    }
}

// The call name of a request as the host sent it (inside the envelope's "json" text).
std::string callNameOf(const std::string& request) {
    const std::string mark = "callName\\\":\\\"";
    const auto at = request.find(mark);
    if (at == std::string::npos)
        return std::string();
    const auto from = at + mark.size();
    return request.substr(from, request.find('\\', from) - from);
}

TEST(HostRun, AFailedFirstRegistrationIsTriedAgainAndTheGuardedRequestsGoOutInTheSameRun) {
    std::mutex mutex;
    int registrations = 0;
    desktoptest::LoopbackServer server([&](const std::string& request) {
        if (callNameOf(request) != "register")
            return desktoptest::LoopbackServer::Answer{200, "{\"status\":true}"};
        std::lock_guard<std::mutex> lock(mutex);
        if (++registrations == 1)
            return desktoptest::LoopbackServer::Answer{500, "down for a moment"};
        return desktoptest::LoopbackServer::Answer{
            200, R"({"status":true,"response":{"isNew":1,"userId":57,"userType":"guest","uniqueId":901}})"};
    });
    kit::TempDir folder;
    // The launch registers (and fails); the home screen's and the table's own
    // requests later in the run need the user id.
    folder.write("play.txt", "2 tap 320 700\n4 tap 320 700\n8 quit\n");
    const HostResult run = runHost(
        folder, {"--headless", "--data-dir", folder.file("data"), "--script", "play.txt", "--server", server.base()});
    ASSERT_EQ(0, run.status) << run.output;
    std::vector<std::string> names;
    for (const std::string& request : server.requests())
        names.push_back(callNameOf(request));
    std::string sent;
    for (const std::string& name : names)
        sent += name + " ";
    ASSERT_GE(std::count(names.begin(), names.end(), "register"), 2) << sent;
    const auto second = std::find(std::find(names.begin(), names.end(), "register") + 1, names.end(), "register");
    EXPECT_TRUE(std::any_of(second + 1, names.end(), [](const std::string& name) { return name != "register"; }))
        << "requests needing the user id went out after it: " << sent;
    EXPECT_EQ(std::count(names.begin(), names.end(), "register"), 2) << "never two out at once: " << sent;
}

TEST(HostRun, BadArgumentsAndScriptsStopWithAMessageAndAFailureStatus) {
    struct Case {
        std::vector<std::string> args;
        std::string script;   // written to bad.txt when not empty
        const char* message;  // part of what the host prints
    };
    const Case cases[] = {
        {{"--headless", "--frobnicate"}, "", "unknown argument '--frobnicate'"},
        {{"--headless", "--size", "big"}, "", "--size"},
        {{"--headless", "--script", "bad.txt"}, "0 tap 1 1\n0.5 jump\n", "bad.txt: line 2: unknown action 'jump'"},
        {{"--headless", "--script", "bad.txt"}, "1 tap 1 1\n0.5 quit\n", "line 2"},
        {{"--headless", "--script", "missing.txt"}, "", "cannot read the script missing.txt"},
    };
    for (const Case& c : cases) {
        kit::TempDir folder;
        if (!c.script.empty())
            folder.write("bad.txt", c.script);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data-dir", folder.file("data")});
        const HostResult run = runHost(folder, args);
        EXPECT_NE(0, run.status) << c.message;
        EXPECT_NE(-1, run.status) << "a bad input never crashes the host: " << run.output;
        EXPECT_NE(std::string::npos, run.output.find(c.message)) << run.output;
    }
}

int framesIn(const std::string& tree) {
    const auto at = tree.find("frames=");
    return at == std::string::npos ? -1 : std::atoi(tree.c_str() + at + 7);
}

TEST(HostRun, BackgroundStopsTheFramesUntilForeground) {
    kit::TempDir folder;
    const HostResult run = playScript(folder, "0.5 background\n"
                                              "1.0 dump during.txt\n"
                                              "1.5 foreground\n"
                                              "2.0 dump after.txt\n");
    ASSERT_EQ(0, run.status) << run.output;
    const int during = framesIn(folder.read("during.txt"));
    const int after = framesIn(folder.read("after.txt"));
    // About 30 frames before the background and 30 after it; none in between.
    EXPECT_NEAR(30, during, 2) << folder.read("during.txt");
    EXPECT_NEAR(60, after, 3) << folder.read("after.txt");
}

// The pad's position as a dump shows it.
bool padPosition(const std::string& tree, float& x, float& y) {
    const std::string key = std::string("name=\"") + desktop::kTapPadName + "\" pos=(";
    const auto at = tree.find(key);
    return at != std::string::npos && std::sscanf(tree.c_str() + at + key.size(), "%f,%f", &x, &y) == 2;
}

// The window box a dump shows on the line of the named node, in window pixels.
bool boxOf(const std::string& tree, const std::string& name, engine::Rect& box) {
    const auto line = tree.find("name=\"" + name + "\"");
    if (line == std::string::npos)
        return false;
    const auto at = tree.find(" box=(", line);
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (at == std::string::npos || std::sscanf(tree.c_str() + at, " box=(%f,%f,%f,%f)", &x0, &y0, &x1, &y1) != 4)
        return false;
    box = engine::Rect(x0, y0, x1 - x0, y1 - y0);
    return true;
}

TEST(HostRun, DumpGivesEveryNodesWindowBoxWhereTheScreenshotShowsIt) {
    kit::TempDir folder;
    const HostResult run = playScript(folder, "0.1 screenshot shot.png\n"
                                              "0.1 dump tree.txt\n");
    ASSERT_EQ(0, run.status) << run.output;
    const std::string tree = folder.read("tree.txt");
    std::size_t lines = 0;
    for (std::size_t start = 0, end = tree.find('\n'); end != std::string::npos;
         start = end + 1, end = tree.find('\n', start), ++lines) {
        const std::string line = tree.substr(start, end - start);
        const auto at = line.rfind(" box=(");
        EXPECT_TRUE(at != std::string::npos && line.back() == ')' && line.find(')', at) == line.size() - 1) << line;
    }
    EXPECT_GT(lines, 5u);

    // The pad: a red square in the middle; its box's inside is red, a pixel outside is the felt.
    engine::Rect pad;
    ASSERT_TRUE(boxOf(tree, desktop::kTapPadName, pad)) << tree;
    EXPECT_NEAR(pad.getMidX(), 320, 1);
    EXPECT_NEAR(pad.getMidY(), 568, 1);
    const engine::Image shot = picture(folder.file("shot.png"));
    auto red = [&shot](float x, float y) {
        const unsigned int px = shot.getPixel(static_cast<int>(x), static_cast<int>(y));
        return ((px >> 24) & 0xff) > 150 && ((px >> 16) & 0xff) < 80;
    };
    EXPECT_TRUE(red(pad.getMinX() + 1, pad.getMinY() + 1));
    EXPECT_TRUE(red(pad.getMaxX() - 1, pad.getMaxY() - 1));
    EXPECT_FALSE(red(pad.getMinX() - 2, pad.getMidY()));
    EXPECT_FALSE(red(pad.getMidX(), pad.getMaxY() + 2));

    // A turned card covers more width than it has; the title's box is its text's, inside its band.
    engine::Rect card, title, band;
    ASSERT_TRUE(boxOf(tree, "Heart/heart_1_0.png", card)) << tree;
    ASSERT_TRUE(boxOf(tree, "title", title)) << tree;
    ASSERT_TRUE(boxOf(tree, "top-band", band)) << tree;
    float cardWidth = 0, cardHeight = 0;
    const auto size = tree.find("size=", tree.find("name=\"Heart/heart_1_0.png\""));
    ASSERT_EQ(std::sscanf(tree.c_str() + size, "size=%fx%f", &cardWidth, &cardHeight), 2);
    const float pixelsPerUnit = 1136.0f / 1024.0f;
    EXPECT_GT(card.size.width, cardWidth * pixelsPerUnit + 5) << "the 8-degree turn widens the box";
    EXPECT_GT(title.getMinY(), band.getMinY());
    EXPECT_LT(title.getMaxY(), band.getMaxY());
    EXPECT_LT(title.size.width, band.size.width * 0.9f);
    EXPECT_NEAR(title.getMidX(), 320, 2);
}

// Whether the dump shows the named node as not drawn.
bool shownHidden(const std::string& tree, const std::string& name) {
    const auto line = tree.find("name=\"" + name + "\"");
    return line != std::string::npos &&
           tree.substr(line, tree.find('\n', line) - line).find(" hidden ") != std::string::npos;
}

TEST(HostRun, HideTakesAwayWhatIsDrawnOnTopAtThePointAndNothingElse) {
    kit::TempDir folder;
    ASSERT_EQ(0, playScript(folder, "0.1 dump before.txt\n").status);
    engine::Rect title, card;
    const std::string before = folder.read("before.txt");
    ASSERT_TRUE(boxOf(before, "title", title)) << before;
    ASSERT_TRUE(boxOf(before, "Heart/heart_1_0.png", card)) << before;
    auto at = [](const engine::Rect& box) {
        return std::to_string(box.getMidX()) + " " + std::to_string(box.getMidY());
    };
    // The title's text lies on the top band: the first hide there takes the text, the
    // second the band under it; the card goes and the felt under it stays.
    const HostResult run = playScript(folder, "0.1 hide " + at(title) + "\n0.2 dump once.txt\n0.3 hide " + at(title) +
                                                  "\n0.3 hide " + at(card) + "\n0.4 dump twice.txt\n");
    ASSERT_EQ(0, run.status) << run.output;
    const std::string once = folder.read("once.txt"), twice = folder.read("twice.txt");
    EXPECT_TRUE(shownHidden(once, "title")) << once;
    EXPECT_FALSE(shownHidden(once, "top-band")) << once;
    EXPECT_FALSE(shownHidden(once, "Heart/heart_1_0.png")) << once;
    EXPECT_TRUE(shownHidden(twice, "top-band")) << twice;
    EXPECT_TRUE(shownHidden(twice, "Heart/heart_1_0.png")) << twice;
    EXPECT_FALSE(shownHidden(twice, "felt")) << twice;
    EXPECT_FALSE(shownHidden(twice, desktop::kTapPadName)) << twice;
}

TEST(HostRun, DragCarriesThePadAlongAndIsNoTap) {
    kit::TempDir folder;
    // 640 x 1136 pixels show 768 x 1024 design units cropped at the sides: 1.109
    // pixels a unit, so 111 pixels down are 100 units down.
    const HostResult run = playScript(folder, "0.1 dump before.txt\n"
                                              "0.2 drag 320 568 320 679 0.5\n"
                                              "1.0 dump after.txt\n");
    ASSERT_EQ(0, run.status) << run.output;
    const std::string before = folder.read("before.txt"), after = folder.read("after.txt");
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ASSERT_TRUE(padPosition(before, x0, y0)) << before;
    ASSERT_TRUE(padPosition(after, x1, y1)) << after;
    EXPECT_NEAR(x0, x1, 0.5f);
    EXPECT_NEAR(y0 - 100, y1, 1.0f) << "down the window is down the design: y goes up";
    EXPECT_NE(std::string::npos, after.find("taps=0")) << after;
}

TEST(HostRun, MissingResourcesLeaveOutThePicturesButNotTheRun) {
    kit::TempDir folder;
    const HostResult run =
        playScript(folder, "0.1 dump tree.txt\n", {"--headless", "--resource-dir", folder.file("no-resources")});
    ASSERT_EQ(0, run.status) << run.output;
    const std::string tree = folder.read("tree.txt");
    EXPECT_NE(std::string::npos, tree.find(desktop::kTapPadName)) << tree;
    EXPECT_EQ(std::string::npos, tree.find("Sprite")) << tree;
}

TEST(HostRun, ScreenshotThatCannotBeWrittenFailsTheRun) {
    kit::TempDir folder;
    // A folder in the way cannot be made: a file of that name is there.
    const HostResult run = playScript(folder, "0 screenshot play.txt/shot.png\n");
    EXPECT_EQ(1, run.status) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("play.txt/shot.png")) << run.output;
}

TEST(HostRun, WindowOnAVirtualDisplayDrawsAndTakesATap) {
    kit::TempDir folder;
    desktoptest::VirtualDisplay display;
    if (display.name().empty())
        GTEST_SKIP() << "Xvfb is not installed";
    // A small window; the script's tap goes in through SDL's mouse events, as a click would.
    const HostResult run = playScript(folder,
                                      "0.2 tap 160 284\n"
                                      "0.6 screenshot window.png\n"
                                      "0.6 dump tree.txt\n"
                                      "0.7 quit\n",
                                      {"--size", "320x568"}, {"DISPLAY=" + display.name(), "SDL_AUDIODRIVER=dummy"});
    ASSERT_EQ(0, run.status) << run.output;
    EXPECT_NE(std::string::npos, folder.read("tree.txt").find("taps=1")) << folder.read("tree.txt");
    const engine::Image shot = picture(folder.file("window.png"));
    EXPECT_EQ(320, shot.getWidth());
    EXPECT_EQ(568, shot.getHeight());
    EXPECT_GT((shot.getPixel(160, 284) >> 8) & 0xff, 150u) << "the tapped pad is blue";
}

// A stale DISPLAY leaves SDL on a driver that draws nowhere: the window would open
// and the run would go on for ever with nothing on screen. The game is not started
// first, so the message is all the run prints.
TEST(HostRun, WindowWithoutARealDisplayStopsWithTheNoDisplayStatus) {
    const std::vector<std::string> environments[] = {
        {"SDL_VIDEODRIVER=offscreen", "DISPLAY=:4711"},
        {"SDL_VIDEODRIVER=dummy", "DISPLAY=:4711"},
        {"DISPLAY=:4711"},
    };
    for (const auto& environment : environments) {
        kit::TempDir folder;
        const HostResult run = playScript(folder, "0.2 quit\n", {"--seconds", "0.5"}, environment);
        EXPECT_EQ(3, run.status) << environment.front() << ": " << run.output;
        EXPECT_NE(std::string::npos, run.output.find("no display for a window")) << run.output;
        EXPECT_NE(std::string::npos, run.output.find("try --headless")) << run.output;
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "one line: " << run.output;
    }
}

// scripts/play falls back to a headless run after this answer: a run that then works must
// not show an "error:" line from the way SDL looked for a display.
TEST(HostRun, NoDisplayWithoutAWaylandSessionPrintsNoErrorLine) {
    kit::TempDir folder;
    const HostResult run = playScript(folder, "0.2 quit\n", {"--seconds", "0.5"},
                                      {"DISPLAY=:4711", "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR=", "SDL_VIDEODRIVER="});
    EXPECT_EQ(3, run.status) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("no display for a window")) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("error:")) << run.output;
}

TEST(HostRun, OnlyDriversThatShowWindowsCountAsADisplay) {
    EXPECT_TRUE(desktop::isVisibleVideoDriver("x11"));
    EXPECT_TRUE(desktop::isVisibleVideoDriver("wayland"));
    EXPECT_FALSE(desktop::isVisibleVideoDriver("offscreen"));
    EXPECT_FALSE(desktop::isVisibleVideoDriver("dummy"));
    EXPECT_FALSE(desktop::isVisibleVideoDriver(""));
    EXPECT_FALSE(desktop::isVisibleVideoDriver(nullptr));
}

}  // namespace
