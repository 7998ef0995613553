// The help screens end to end in the desktop host, headless: the tutorial from the
// first-launch offer paged through to its end and on to play, and the exit
// confirmation from the home screen ending the host with exit status 0.
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "kit/TempDir.h"
#include "table/HostRun.h"

namespace {

bool holds(const std::string& dump, const std::string& type) {
    return dump.find("  " + type + " ") != std::string::npos;
}

// Window points of the portrait host (640 x 1136): the offer's "yes", a page's next
// button (the tick on page 6), option screen 1's play button.
TEST(HelpHostRun, TutorialFromTheFirstLaunchOfferToItsEndAndOnToPlay) {
    if (std::ifstream(hostrun::kHost).fail())
        GTEST_SKIP() << "the desktop host is not built";
    kit::TempDir folder;
    const std::string script = "3.0 dump offer.txt\n4.0 tap 453 708\n6.0 dump page1.txt\n"
                               "6.5 tap 572 980\n7.5 tap 572 980\n8.5 tap 572 980\n9.5 tap 572 980\n10.5 tap 572 980\n"
                               "11.5 dump page6.txt\n12.0 tap 572 980\n13.0 dump option1.txt\n13.2 tap 320 895\n"
                               "15.0 dump play.txt\n15.5 quit\n";
    ASSERT_TRUE(hostrun::runHost(folder, script, folder.file("data"))) << folder.read("host-output.txt");
    EXPECT_TRUE(holds(folder.read("offer.txt"), "GenericPopUpScreen")) << folder.read("offer.txt");
    const std::string page1 = folder.read("page1.txt");
    EXPECT_TRUE(holds(page1, "HowToPlayLayer")) << page1;
    const std::string page6 = folder.read("page6.txt");
    EXPECT_NE(page6.find("text=\"Use undo and hints whenever you are stuck. Ready to play?\""), std::string::npos);
    EXPECT_NE(folder.read("option1.txt").find("text=\"What would you like to do next?\""), std::string::npos)
        << folder.read("option1.txt");
    const std::string play = folder.read("play.txt");
    EXPECT_FALSE(holds(play, "HowToPlayLayer")) << play;
    EXPECT_TRUE(holds(play, "GamePlayScene")) << play;
    const std::string log = folder.read("host-output.txt");
    const std::size_t begun = log.find("analytics event 1 TUTORIAL / Begin");
    const std::size_t completed = log.find("analytics event 1 TUTORIAL / Complete");
    EXPECT_NE(begun, std::string::npos) << log;
    EXPECT_NE(completed, std::string::npos) << log;
    EXPECT_LT(begun, completed);
}

TEST(HelpHostRun, ExitConfirmationFromTheHomeScreenEndsTheHostWithStatusZero) {
    if (std::ifstream(hostrun::kHost).fail())
        GTEST_SKIP() << "the desktop host is not built";
    kit::TempDir folder;
    // Off the first table (the offer declined, then the table's back key) onto the home
    // screen; its back key asks; "exit" ends the host before the later lines run.
    const std::string script =
        "2.5 back\n3.5 back\n5.0 back\n6.0 dump exit.txt\n6.5 tap 209 995\n7.5 dump after.txt\n20 quit\n";
    ASSERT_TRUE(hostrun::runHost(folder, script, folder.file("data"))) << folder.read("host-output.txt");
    EXPECT_TRUE(hostrun::shows(folder.read("exit.txt"), "GameExitPopUp")) << folder.read("exit.txt");
    EXPECT_TRUE(std::ifstream(folder.file("after.txt")).fail()) << "the host ended at the exit";
}

}  // namespace
