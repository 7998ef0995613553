// The home screen and its side menu end to end in the desktop host, headless, in both
// orientations: launch onto the first table, back to the home screen, the side menu
// opened by its button, its rows tapped one after another (each opened screen closed
// by the back key), the list scrolled, the menu closed and the exit confirmation
// asked for. What each row did is read from the host's log and its node dumps.
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "kit/TempDir.h"
#include "table/HostRun.h"

namespace {

struct Road {
    const char* name;
    const char* options;
    std::string script;
    std::vector<const char*> logged;  // lines the host's Java side and the game wrote, in this order
};

// What the rows leave in the host's log, in both orientations: the screens opened over
// the menu, the two rows that need a connection pressed offline, the Java side's pages.
const std::vector<const char*> kRowsLogged = {"analytics screen HOME SCREEN",
                                              "analytics event -1 VISIT SETTINGS / SIDE MENU SCREEN",
                                              "BOOKMARKS SCREEN",
                                              "HOW TO PLAY SCREEN",
                                              "icon touched is 8",
                                              "icon touched is 7",
                                              "icon touched is 6",
                                              "open the store's rating page",
                                              "open the contact page",
                                              "ABOUT US SCREEN",
                                              "open the more-games page",
                                              "icon touched is 1"};

// Window points of the rows as the host draws them (portrait 640 x 1136, landscape 1024 x 768).
const Road kRoads[] = {
    {"portrait", "",
     "2.5 back\n3.5 back\n5.0 dump home.txt\n5.5 tap 42 43\n6.5 dump side.txt\n"
     "7.0 tap 200 287\n8.5 back\n9.0 back\n"               // settings, its coach mark, then the settings
     "9.5 tap 200 569\n11.0 back\n"                        // bookmarks
     "12.0 tap 200 660\n14.0 back\n"                       // tutorial
     "15.0 tap 200 751\n"                                  // leaderboard, offline: a toast
     "17.5 tap 200 841\n"                                  // achievements, offline: a toast
     "20.0 tap 200 932\n21.0 dump share.txt\n21.5 back\n"  // share dialog
     "22.5 tap 200 1023\n23.5 tap 200 1114\n"              // review, contact
     "24.0 drag 200 1000 200 300 0.5\n"
     "25.5 tap 200 895\n26.5 back\n"  // about
     "27.5 tap 200 985\n"             // more games
     "28.5 tap 200 1076\n29.5 dump faq.txt\n30.0 back\n"
     "31.0 back\n32.0 dump closed.txt\n32.5 back\n33.5 dump exit.txt\n34.0 quit\n",
     kRowsLogged},
    {"landscape", "--size 1024x768 --game-mode 2",
     "2.5 back\n3.5 back\n5.0 dump home.txt\n5.5 tap 984 39\n6.5 dump side.txt\n"
     "7.0 tap 750 286\n8.5 back\n9.0 back\n"
     "9.5 tap 750 541\n11.0 back\n"
     "12.0 tap 750 624\n14.0 back\n"
     "15.0 tap 750 707\n"
     "17.5 drag 800 700 800 200 0.5\n"
     "19.0 tap 750 289\n"                                  // achievements, offline: a toast
     "21.5 tap 750 372\n22.5 dump share.txt\n23.0 back\n"  // share dialog
     "24.0 tap 750 455\n25.0 tap 750 537\n"                // review, contact
     "26.0 tap 750 620\n27.0 back\n"                       // about
     "28.0 tap 750 703\n"                                  // more games
     "29.0 drag 800 700 800 200 0.5\n30.5 tap 750 714\n31.5 dump faq.txt\n32.0 back\n"
     "33.0 back\n34.0 dump closed.txt\n34.5 back\n35.5 dump exit.txt\n36.0 quit\n",
     kRowsLogged},
};

// Whether the dump holds a node of the type (tagged or not).
bool holds(const std::string& dump, const std::string& type) {
    return dump.find("  " + type + " ") != std::string::npos;
}

TEST(HomeHostRun, EveryRowOfTheSideMenuInBothOrientations) {
    if (std::ifstream(hostrun::kHost).fail())
        GTEST_SKIP() << "the desktop host is not built";
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.name);
        kit::TempDir folder;
        ASSERT_TRUE(hostrun::runHost(folder, road.script, folder.file("data"), road.options))
            << folder.read("host-output.txt");
        EXPECT_TRUE(hostrun::shows(folder.read("home.txt"), "HomeScene")) << folder.read("home.txt");
        EXPECT_TRUE(hostrun::shows(folder.read("side.txt"), "SideMenuLayer")) << folder.read("side.txt");
        EXPECT_TRUE(holds(folder.read("share.txt"), "GenericPopUpScreen")) << folder.read("share.txt");
        EXPECT_TRUE(holds(folder.read("faq.txt"), "FAQLayer")) << folder.read("faq.txt");
        EXPECT_FALSE(hostrun::shows(folder.read("closed.txt"), "SideMenuLayer")) << folder.read("closed.txt");
        EXPECT_TRUE(hostrun::shows(folder.read("exit.txt"), "GameExitPopUp")) << folder.read("exit.txt");
        const std::string log = folder.read("host-output.txt");
        std::size_t from = 0;
        for (const char* line : road.logged) {
            const std::size_t at = log.find(line, from);
            EXPECT_NE(at, std::string::npos) << line << "\n" << log;
            if (at != std::string::npos)
                from = at;
        }
    }
}

}  // namespace
