// The records screens end to end in the desktop host, headless, against a loopback
// stand-in for the game server: statistics, the leaderboard with a tab switch and the
// bookmarks, in portrait and then in landscape.
#include <gtest/gtest.h>
#include <string>

#include "kit/LoopbackServer.h"
#include "kit/TempDir.h"
#include "table/HostRun.h"

namespace {

using hostrun::shows;

class RecordsHostRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (server.port() == 0)
            GTEST_SKIP() << "no python3 to run the stand-in game server";
    }
    std::string options(const std::string& more = "") const { return "--server " + server.url("") + " " + more; }

    kit::LoopbackServer server{"tests/records/fake_game_server.py"};
    kit::TempDir folder;
};

TEST_F(RecordsHostRunTest, StatisticsAndTheLeaderboardShowTheServersRecordsInBothOrientations) {
    const std::string data = folder.file("data");
    // The first run registers the player and leaves the first deal on the table; the
    // second bookmarks it and goes home, past the home screen's first-visit introduction.
    ASSERT_TRUE(hostrun::runHost(folder, "2 quit\n", data, options())) << folder.read("host-output.txt");
    ASSERT_TRUE(hostrun::runHost(folder, "3 tap 600 1040\n7 tap 28 28\n12 quit\n", data, options()))
        << folder.read("host-output.txt");

    // Portrait, from the home screen: statistics, the leaderboard and its global tab,
    // and the bookmarks through the side menu.
    const std::string portrait = "4 tap 507 909\n"
                                 "6 dump stats.txt\n"
                                 "6.5 back\n"
                                 "7.5 tap 132 909\n"
                                 "9.5 dump friends.txt\n"
                                 "10 tap 523 141\n"
                                 "12 dump global.txt\n"
                                 "12.5 back\n"
                                 "13.5 tap 28 28\n"
                                 "16.5 tap 200 570\n"
                                 "18.5 dump bookmarks.txt\n"
                                 "19 quit\n";
    ASSERT_TRUE(hostrun::runHost(folder, portrait, data, options())) << folder.read("host-output.txt");
    const std::string stats = folder.read("stats.txt");
    ASSERT_TRUE(shows(stats, "StatsScene")) << stats;
    for (const char* figure : {"text=\"1234\"", "text=\"3100\"", "text=\"1033\"", "text=\"02:13\"", "text=\"#4567\""})
        EXPECT_NE(stats.find(figure), std::string::npos) << figure;
    const std::string friends = folder.read("friends.txt");
    ASSERT_TRUE(shows(friends, "LeaderboardLayer")) << friends;
    EXPECT_NE(friends.find("text=\"Log In"), std::string::npos) << friends;  // not signed in: the sign-in panel
    const std::string global = folder.read("global.txt");
    EXPECT_NE(global.find("text=\"Zed\""), std::string::npos) << global;
    EXPECT_NE(global.find("text=\"5200\""), std::string::npos);
    EXPECT_TRUE(shows(folder.read("bookmarks.txt"), "BookmarkLayer")) << folder.read("bookmarks.txt");

    // Landscape: the same screens on the 1024 x 768 design.
    const std::string landscape = "6 tap 829 538\n"
                                  "8 dump stats.txt\n"
                                  "8.5 back\n"
                                  "9.5 tap 502 538\n"
                                  "11.5 tap 837 153\n"
                                  "13.5 dump global.txt\n"
                                  "14 back\n"
                                  "15 tap 984 39\n"
                                  "16.5 tap 740 540\n"
                                  "18.5 dump bookmarks.txt\n"
                                  "19 quit\n";
    ASSERT_TRUE(hostrun::runHost(folder, landscape, data, options("--size 1024x768 --game-mode 2")))
        << folder.read("host-output.txt");
    const std::string wideStats = folder.read("stats.txt");
    ASSERT_TRUE(shows(wideStats, "StatsScene")) << wideStats;
    EXPECT_NE(wideStats.find("text=\"3100\""), std::string::npos);
    const std::string wideGlobal = folder.read("global.txt");
    ASSERT_TRUE(shows(wideGlobal, "LeaderboardLayer")) << wideGlobal;
    EXPECT_NE(wideGlobal.find("tag=105"), std::string::npos) << wideGlobal;  // the column divider of paired rows
    EXPECT_NE(wideGlobal.find("text=\"Kit\""), std::string::npos);
    EXPECT_TRUE(shows(folder.read("bookmarks.txt"), "BookmarkLayer")) << folder.read("bookmarks.txt");
}

// The server's bookmarks come down only where the game asks for them: after it has sent
// bookmarks of the device's own (or after a social sign-in). A new guest who bookmarked
// nothing sees an empty list though the server holds two; once a deal is bookmarked and
// the player is back home, the upload is taken and the server's list replaces the local one.
TEST_F(RecordsHostRunTest, TheServersBookmarksReplaceTheListOnceTheDevicesOwnHaveBeenSent) {
    const std::string data = folder.file("data");
    ASSERT_TRUE(hostrun::runHost(folder, "2 quit\n", data, options())) << folder.read("host-output.txt");
    // The second launch opens on the home screen: its side menu, then the bookmarks.
    ASSERT_TRUE(hostrun::runHost(folder, "4 tap 42 43\n6 tap 200 570\n8 dump empty.txt\n8.5 quit\n", data, options()))
        << folder.read("host-output.txt");
    const std::string empty = folder.read("empty.txt");
    ASSERT_TRUE(shows(empty, "BookmarkLayer")) << empty;
    EXPECT_NE(empty.find("text=\"No bookmarked deals yet.\""), std::string::npos) << empty;
    EXPECT_EQ(empty.find("text=\"#3121\""), std::string::npos) << empty;

    // A deal from the home screen, the tutorial offer declined, the deal bookmarked (its
    // coach mark goes with the next tap), back home, and the bookmarks through the side menu.
    const std::string road = "4 tap 320 565\n6.5 tap 185 708\n9.5 tap 600 1040\n11 tap 28 28\n12.5 tap 28 28\n"
                             "15.5 tap 42 43\n17.5 tap 200 570\n19.5 dump bookmarks.txt\n20 quit\n";
    ASSERT_TRUE(hostrun::runHost(folder, road, data, options())) << folder.read("host-output.txt");
    const std::string bookmarks = folder.read("bookmarks.txt");
    ASSERT_TRUE(shows(bookmarks, "BookmarkLayer")) << bookmarks;
    for (const char* row : {"text=\"#3121\"", "text=\"20 Dec 2026\"", "text=\"#77\"", "text=\"24 Dec 2026\""})
        EXPECT_NE(bookmarks.find(row), std::string::npos) << row << "\n" << bookmarks;
}

}  // namespace
