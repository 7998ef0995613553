// The options menu, the settings, the theme chooser, the new-deal dialog and the
// orientation switch played through the desktop host, headless, as a player would:
// taps at window points, the number typed by the host's keyboard path.
#include <gtest/gtest.h>
#include <string>

#include "kit/TempDir.h"
#include "table/HostRun.h"

namespace {

// Window points of the portrait 640 x 1136 window (y from the top).
const char* const kScript = "2.5 tap 185 708\n"  // the first-run tutorial offer: "no"
                            "4.8 tap 60 1104\n"  // the options menu
                            "5.5 dump 01_options.txt\n"
                            "6.0 tap 150 749\n"   // settings
                            "7.5 tap 320 1000\n"  // the theme coach mark goes
                            "8.0 tap 150 867\n"   // anywhere on the timer row
                            "8.6 tap 150 765\n"   // anywhere on the sound row
                            "10.0 tap 300 626\n"  // the theme row: the chooser
                            "11.0 dump 03_chooser.txt\n"
                            "11.5 tap 496 614\n"  // the red theme
                            "12.5 tap 320 734\n"  // save
                            "14.0 tap 32 43\n"    // back: the notice
                            "14.5 dump 06_notice.txt\n"
                            "17.0 dump 07_table.txt\n"
                            "18.0 tap 60 1104\n"  // options
                            "19.0 tap 150 749\n"  // settings
                            "20.0 tap 411 283\n"  // numbered deals
                            "21.0 tap 32 43\n"    // back: the number entry over the settings
                            "22.0 dump 09_deal_entry.txt\n"
                            "22.5 tap 320 589\n"  // the entry: the keyboard
                            "23.0 type 4711\n"
                            "23.5 dump 10_typed.txt\n"
                            "24.0 tap 460 715\n"  // start
                            "26.0 dump 11_table.txt\n"
                            "27.0 tap 60 1104\n"  // options
                            "28.0 tap 150 749\n"  // settings
                            "29.0 tap 557 473\n"  // landscape
                            "30.0 tap 32 43\n"    // back: the notice, then the turn
                            "34.0 dump 14_landscape.txt\n"
                            "34.5 quit\n";

TEST(HostMenus, OptionsSettingsThemeTypedDealAndTheTurnToLandscapeThroughTheHost) {
    kit::TempDir folder;
    const std::string data = folder.file("data");
    ASSERT_TRUE(hostrun::runHost(folder, kScript, data)) << folder.read("host-output.txt");

    const std::string options = folder.read("01_options.txt");
    EXPECT_TRUE(hostrun::shows(options, "GamePlayScene"));
    for (const char* row : {"Restart", "New Deal", "Settings", "Share Game", "Bookmarks"})
        EXPECT_NE(options.find(std::string("text=\"") + row + "\""), std::string::npos) << row << "\n" << options;

    EXPECT_NE(folder.read("03_chooser.txt").find("CustomizeThemeLayer tag=5015"), std::string::npos);
    EXPECT_NE(folder.read("06_notice.txt").find("SettingTopLayer"), std::string::npos);
    const std::string table = folder.read("07_table.txt");
    EXPECT_EQ(table.find("SettingLayer"), std::string::npos) << "gone 2.0 s after the notice";
    EXPECT_NE(table.find("hidden text=\"00:00\""), std::string::npos) << "the timer is off\n" << table;

    const std::string entry = folder.read("09_deal_entry.txt");
    EXPECT_NE(entry.find("NewGameStartLayer"), std::string::npos) << entry;
    EXPECT_NE(folder.read("10_typed.txt").find("text=\"4711\""), std::string::npos);
    EXPECT_NE(folder.read("11_table.txt").find("text=\"Numbered #4711\""), std::string::npos);

    const std::string landscape = folder.read("14_landscape.txt");
    EXPECT_NE(landscape.find("GamePlayScene tag=5000 pos=(0,0) size=1024x768"), std::string::npos) << landscape;
    EXPECT_NE(landscape.find("text=\"Numbered #4711\""), std::string::npos) << "the same deal after the turn";
    EXPECT_EQ(landscape.find("SettingTopLayer"), std::string::npos);

    const std::string stored = folder.read("data/settings.txt");
    for (const char* line : {"i\tcurrent_theme\t3", "b\tsound_val\t0", "b\ttimer_val\t0", "b\tis_random_deal\t0",
                             "i\tcurrent_orientation\t2"})
        EXPECT_NE(stored.find(line), std::string::npos) << line << "\n" << stored;
}

}  // namespace
