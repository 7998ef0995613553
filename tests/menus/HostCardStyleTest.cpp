// A card style fetched through the desktop host from the game server it was given, as a
// player gets one: the chooser's face, the download question, the apply button of the
// toast; the style is checked and kept under its own names, re-skins the table, is stored,
// and deals the next launch's table with it. Without --server the same taps stay
// offline and fetch nothing.
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>

#include "engine/Image.h"
#include "kit/LoopbackServer.h"
#include "kit/TempDir.h"
#include "table/HostRun.h"

namespace {

// Window points of the portrait 640 x 1136 window (y from the top): from the table
// through the options and the settings to the chooser, its first downloadable face and
// the download question's button.
const std::string kToTheDownload = "2.5 tap 185 708\n"  // the first-run tutorial offer: "no"
                                   "3.5 screenshot before.png\n"
                                   "4.8 tap 60 1104\n"    // the options menu
                                   "6.0 tap 150 749\n"    // settings
                                   "7.5 tap 320 1000\n"   // the theme coach mark goes
                                   "10.0 tap 300 626\n"   // the theme row: the chooser
                                   "11.0 tap 222 448\n"   // the second face, not on the device yet
                                   "12.0 tap 320 747\n";  // "Download"

// How many sampled pixels of the band of the table's top cards show the cream of the
// second style's faces (the first style's faces are white).
int creamPixelsOnTheCards(const std::string& shot) {
    engine::Image picture;
    if (!picture.initWithImageFile(shot))
        return -1;
    int cream = 0;
    for (int y = 180; y < 320; y += 2)
        for (int x = 0; x < 640; x += 2) {
            const unsigned int pixel = picture.getPixel(x, y);
            const unsigned int r = pixel >> 24, g = (pixel >> 16) & 0xff, b = (pixel >> 8) & 0xff;
            cream += r > 240 && g > 225 && b + 8 < g;
        }
    return cream;
}

class HostCardStyleTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::ifstream(hostrun::kHost).fail())
            GTEST_SKIP() << "the desktop host is not built";
        const std::string cards = std::string(KESTROW_RESOURCE_DIR) + "/server/cards/";
        for (const char* name : {"kestrow_cards_style1.plist", "kestrow_cards_style1.webp"}) {
            std::ifstream in(cards + name, std::ios::binary);
            served.write(name, std::string(std::istreambuf_iterator<char>(in), {}));
        }
        server = std::make_unique<kit::LoopbackServer>("tests/menus/card_style_server.py", served.path());
        if (server->port() == 0)
            GTEST_SKIP() << "no python3 to run the stand-in game server";
    }

    kit::TempDir served;
    std::unique_ptr<kit::LoopbackServer> server;
    kit::TempDir folder;
};

TEST_F(HostCardStyleTest, AStyleFromTheGivenServerIsCheckedKeptAppliedAndStoredAcrossALaunch) {
    const std::string data = folder.file("data");
    const std::string script = kToTheDownload + "12.5 tap 476 852\n"  // "Apply" on the toast
                                                "13.0 dump applied.txt\n"
                                                "13.5 tap 555 382\n"  // the chooser's close button
                                                "14.0 tap 32 43\n"    // back: the notice, then the table
                                                "17.0 screenshot after.png\n"
                                                "17.5 quit\n";
    ASSERT_TRUE(hostrun::runHost(folder, script, data, "--server " + server->url("")))
        << folder.read("host-output.txt");
    // Both files were asked for on the given server, checked and renamed to their own names.
    for (const char* name : {"kestrow_cards_style1.plist", "kestrow_cards_style1.webp"}) {
        EXPECT_EQ(folder.read(std::string("data/") + name).empty(), false) << name;
        EXPECT_TRUE(folder.read(std::string("data/") + name + ".download").empty()) << name;
    }
    EXPECT_NE(folder.read("data/settings.txt").find("i\tcurrent_card_type\t1"), std::string::npos)
        << folder.read("data/settings.txt");
    // The first style's faces are white but for their court cards' trim.
    const int before = creamPixelsOnTheCards(folder.file("before.png"));
    ASSERT_GE(before, 0);
    EXPECT_GT(creamPixelsOnTheCards(folder.file("after.png")), std::max(3000, 4 * before))
        << "the table shows the new faces";

    // The next launch reads the stored face back: a deal from the home screen has the new faces.
    ASSERT_TRUE(hostrun::runHost(
        folder, "4.0 tap 320 565\n7.0 screenshot relaunch.png\n7.0 dump relaunch.txt\n7.5 quit\n", data))
        << folder.read("host-output.txt");
    ASSERT_TRUE(hostrun::shows(folder.read("relaunch.txt"), "GamePlayScene")) << folder.read("relaunch.txt");
    EXPECT_GT(creamPixelsOnTheCards(folder.file("relaunch.png")), std::max(3000, 4 * before));
}

TEST_F(HostCardStyleTest, WithoutAServerTheDownloadStaysOfflineAndFetchesNothing) {
    const std::string data = folder.file("data");
    ASSERT_TRUE(hostrun::runHost(folder, kToTheDownload + "12.3 dump offline.txt\n12.5 quit\n", data))
        << folder.read("host-output.txt");
    EXPECT_NE(folder.read("offline.txt").find("text=\"No internet connection"), std::string::npos)
        << folder.read("offline.txt");
    EXPECT_TRUE(folder.read("data/kestrow_cards_style1.plist").empty());
    EXPECT_TRUE(folder.read("data/kestrow_cards_style1.plist.download").empty());
}

}  // namespace
