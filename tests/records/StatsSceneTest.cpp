// The statistics screen: its figures and time texts, what it shows and asks for when
// the home screen opens it, the refresh when fresh records arrive, closing, and the
// share of its picture through the social network and the share sheet.
#include "records/StatsScene.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

#include "app/ActionCode.h"
#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GenericPopUpScreen.h"
#include "app/UserDataHandler.h"
#include "engine/FileUtils.h"
#include "help/GrantPermissionPopUp.h"
#include "help/Notification.h"
#include "kit/ServerReply.h"
#include "records/ProfileImage.h"
#include "records/RecordsLook.h"
#include "records/RecordsScreenFixture.h"
#include "records/StatsFigures.h"

namespace {

// The averages use integer division by gamesWon: with two wins 1001, 301 and 125 give 500, 150 and
// 62, the halves being dropped. With no win all three must be 0 even when the totals are not, so
// the division has to be guarded.
TEST(StatsFiguresTest, AveragesDivideByTheGamesWonAndAreZeroWithoutAWin) {
    const struct {
        const char* name;
        int won, totalScore, totalMoves, totalTime;
        int averageScore, averageMoves, averageTime;
    } cases[] = {
        {"no game won", 0, 900, 300, 500, 0, 0, 0},
        {"one game won", 1, 900, 300, 500, 900, 300, 500},
        {"two won, truncating", 2, 1001, 301, 125, 500, 150, 62},
        {"nothing at all", 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoredRecords records;
        records.gamesWon = c.won;
        records.totalScore = c.totalScore;
        records.totalMoves = c.totalMoves;
        records.totalTime = c.totalTime;
        const StatsFigures figures = StatsFigures::from(records);
        EXPECT_EQ(figures.averageScore, c.averageScore);
        EXPECT_EQ(figures.averageMoves, c.averageMoves);
        EXPECT_EQ(figures.averageTime, c.averageTime);
    }
}

// The row's score comes from highestScore, while deal, moves and time come from the best-game
// fields. Records without any game still give a deal text, "#0", not an empty one.
TEST(StatsFiguresTest, TheBestGameRowRepeatsTheBestScoreAndNamesItsDeal) {
    StoredRecords records;
    records.highestScore = 1234;
    records.idBestScoringGame = 4567;
    records.movesBestScoringGame = 90;
    records.timeBestScoringGame = 600;
    const StatsFigures figures = StatsFigures::from(records);
    EXPECT_EQ(figures.bestGameScore, 1234);
    EXPECT_EQ(figures.bestGameDeal, "#4567");
    EXPECT_EQ(figures.bestGameMoves, 90);
    EXPECT_EQ(figures.bestGameTime, 600);
    EXPECT_EQ(StatsFigures::from(StoredRecords()).bestGameDeal, "#0");
}

// Minutes are never carried into hours: 6061 seconds is 101 * 60 + 1 and reads "101:01". Both
// parts are padded to at least two digits, and a negative time reads as zero.
TEST(StatsFiguresTest, TimesReadAsMinutesAndSecondsWithLeadingZeros) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{0, "00:00"},   {5, "00:05"},    {59, "00:59"},    {65, "01:05"},    {600, "10:00"},
                 {605, "10:05"}, {3599, "59:59"}, {6000, "100:00"}, {6061, "101:01"}, {-30, "00:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(statsTimeText(c.seconds), c.text);
    }
    EXPECT_EQ(statsCaptionedTimeText("Least time", 65), "Least time: 01:05");
}

// Fills the user data store with known records before each test, so that every text on the screen
// can be worked out in advance. The screen itself is opened by the test, which may still change
// the store, orientation or theme first.
class StatsSceneTest : public recordstest::RecordsScreenTest {
protected:
    StatsSceneTest() = default;
    // Lets a derived fixture choose another window and design size, which must be known when the
    // base fixture is constructed.
    StatsSceneTest(engine::Size frame, engine::Size design) : RecordsScreenTest(frame, design) {}
    void SetUp() override {
        RecordsScreenTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so each override has to
        // check for it before using what the base would have prepared.
        if (IsSkipped())
            return;
        // With 2 wins the totals 1001, 301 and 125 average to 500, 150 and 62 seconds ("01:02").
        // The stored values and their averages all read differently, so a text found on the screen
        // points to one figure.
        UserDataHandler* stored = UserDataHandler::getInstance();
        stored->setHighestScore(1234);
        stored->setMinMoves(88);
        stored->setMinTime(65);
        stored->setTotalGamesPlayed(10);
        stored->setTotalGamesWon(2);
        stored->setTotalScore(1001);
        stored->setTotalMoves(301);
        stored->setTotalTime(125);
        stored->setIdBestScoringGame(4567);
        stored->setMovesBestScoringGame(90);
        stored->setTimeBestScoringGame(600);
        stored->setUserName("Ada");
    }

    // Makes a new opener on every call and keeps it in home, then opens the screen over it and
    // runs one frame. A test that calls this in a loop removes the old opener itself before the
    // next pass.
    StatsScene* openFromHome() {
        home = homeOpener();
        StatsScene* stats = StatsScene::create();
        openOver(home, stats);
        step(1.0f / 60);
        return stats;
    }

    bool shows(StatsScene* stats, const std::string& text) { return kit::findByText(stats, text) != nullptr; }

    // Null until openFromHome runs, and replaced by each further call.
    recordstest::ForwardingOpener* home = nullptr;
};

TEST_F(StatsSceneTest, OpenedFromHomeItShowsTheStoredRecordsAndAsksTheServerForFreshOnes) {
    // Drops the calls recorded during set-up, so the exact lists compared below hold only what
    // opening the screen sent.
    java->clearCalls();
    StatsScene* stats = openFromHome();
    EXPECT_EQ(stats->getTag(), 5012);
    for (const std::string& text :
         {std::string("1234"), RecordsLook::text("least_moves_in_stats") + ": 88",
          RecordsLook::text("least_time_in_stats") + ": 01:05", std::string("10"), std::string("2"),
          std::string("1001"), std::string("500"), std::string("150"), std::string("01:02"), std::string("#4567"),
          std::string("90"), std::string("10:00"), std::string("Ada"), RecordsLook::text("game_stats_in_stats"),
          RecordsLook::text("all_time_in_stats"), RecordsLook::text("average_of_all_in_stats"),
          RecordsLook::text("best_scoring_game_in_stats")})
        EXPECT_TRUE(shows(stats, text)) << text;
    // Comparing the whole list also proves that opening sends one request and nothing else to the
    // server.
    EXPECT_EQ(sentCallNames(), std::vector<std::string>{"fetch_game_stats"});
    EXPECT_EQ(callsOf("AnalyticsHelper.sendGoogleAnalyticsScreenName"),
              (std::vector<std::vector<std::string>>{{"STATS SCREEN"}}));
    // No account yet: the placeholder avatar, no download.
    ASSERT_NE(stats->getProfilePicture(), nullptr);
    EXPECT_EQ(stats->getProfilePicture()->getMaskingImage(), "Avtar_dj.png");
    EXPECT_EQ(stats->getProfilePicture()->getPendingRequest(), nullptr);

    // A second opening asks again.
    stats->clickOnBackBtn(nullptr);
    // Without this the first opening's request would still be in the list, and the comparison
    // could not show that the second one asked again.
    java->clearCalls();
    openOver(home, StatsScene::create());
    EXPECT_EQ(sentCallNames(), std::vector<std::string>{"fetch_game_stats"});
}

// The reply changes the wins from 2 to 0 while the total score is 1500, so averages kept from the
// old records (500 and "01:02") would be seen. They must be worked out anew from the merged
// records, not just left alone.
TEST_F(StatsSceneTest, TheServersRecordsReplaceTheShownOnesAndZeroWinsClearTheAverages) {
    StatsScene* stats = openFromHome();
    kit::replyFromServer("fetch_game_stats",
                         R"({"status":true,"response":{"highestScore":2000,"totalWon":0,"totalPlayed":11,)"
                         R"("totalScore":1500,"minTime":30}})");
    // The labels are looked up one frame after the reply, once the screen has had a chance to
    // refresh.
    step(1.0f / 60);
    EXPECT_TRUE(shows(stats, "2000"));
    EXPECT_TRUE(shows(stats, "11"));
    EXPECT_TRUE(shows(stats, RecordsLook::text("least_time_in_stats") + ": 00:30"));
    EXPECT_FALSE(shows(stats, "500"));
    EXPECT_FALSE(shows(stats, "01:02"));
    EXPECT_EQ(stats->getFigures().averageScore, 0);
    EXPECT_EQ(stats->getFigures().averageTime, 0);
    // This is the cleared average time; the least time carries a caption and reads 00:30.
    EXPECT_TRUE(shows(stats, "00:00"));
}

// The second name is refused because it climbs out of the picture folder, the third because no
// such picture exists although the name itself is bare. Both fall back to the placeholder, and
// none of the three starts a download.
TEST_F(StatsSceneTest, AGuestShowsItsStoredAvatarOnlyWhenItIsABarePictureName) {
    UserDataHandler::getInstance()->setUserType("guest");
    for (const auto& [avatar, shown] :
         std::vector<std::pair<std::string, std::string>>{{"Avtar_dj.png", "Avtar_dj.png"},
                                                          {"../../settings.png", "Avtar_dj.png"},
                                                          {"missing_face.png", "Avtar_dj.png"}}) {
        UserDataHandler::getInstance()->setAvtar(avatar);
        // The screen is created but not opened: the picture is already chosen when create returns,
        // so the avatar has to be stored before this line.
        StatsScene* stats = StatsScene::create();
        ASSERT_NE(stats->getProfilePicture(), nullptr) << avatar;
        EXPECT_EQ(stats->getProfilePicture()->getMaskingImage(), shown) << avatar;
        EXPECT_EQ(stats->getProfilePicture()->getPendingRequest(), nullptr);
    }
}

// Both ways of closing must end in the same state: the screen gone from the scene and the opener
// reacting to the back key again. The loop runs the same checks on each.
TEST_F(StatsSceneTest, BackButtonAndBackKeyCloseItAndGiveTheOpenerItsBackKey) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "back button");
        StatsScene* stats = openFromHome();
        // Every touch stays with the statistics screen.
        tap(engine::Vec2(300, 300));
        EXPECT_EQ(home->touches, 0);
        java->clearCalls();
        if (byKey)
            pressBack();
        else
            stats->clickOnBackBtn(nullptr);
        // The result is checked after a frame, which gives the closing time to take effect.
        step(1.0f / 60);
        EXPECT_EQ(kit::findByType<StatsScene>(scene()), nullptr);
        EXPECT_TRUE(home->isKeyBackEnabled());
        // The next pass makes its own opener, so this one must not remain in the scene below it.
        home->removeFromParent();
    }
}

// Starts each share test with the screen already open and the call record empty, so analytics sent
// by the opening do not mix with those of the share.
class StatsShareTest : public StatsSceneTest {
protected:
    void SetUp() override {
        StatsSceneTest::SetUp();
        if (IsSkipped())
            return;
        stats = openFromHome();
        java->clearCalls();
    }

    // Searches the screen on each call and returns null when no dialog is open, so a test never
    // holds on to a dialog that has been closed.
    GenericPopUpScreen* dialog() { return kit::findByType<GenericPopUpScreen>(stats); }

    // Runs frames until a written picture has been handed on (the write reports at a frame).
    void runFrames(int frames = 3) {
        for (int i = 0; i < frames; ++i)
            step(1.0f / 60);
    }

    // Reads the bytes unchanged in binary mode. A file that cannot be opened gives an empty
    // string, which the caller's size check turns into a failure.
    std::string writtenPicture() const {
        std::ifstream in(engine::FileUtils::getInstance()->getWritablePath() + "leaderboard.jpg", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    StatsScene* stats = nullptr;
};

// The tests call clickOnShare directly, so the lock is checked through isEnabled and not by a
// second tap. Offline no dialog may open, only the notification appears.
TEST_F(StatsShareTest, OfflineTheShareButtonOnlyToastsAndOnlineItOpensTheDialogAndLocksItself) {
    setOnline(false);
    stats->clickOnShare(nullptr);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_NE(kit::findByType<Notification>(stats), nullptr);

    setOnline(true);
    stats->clickOnShare(nullptr);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(kit::findByText(dialog(), RecordsLook::text("share_via")) != nullptr);
    EXPECT_FALSE(stats->getShareButton()->isEnabled());
    // Closing changes nothing else; the button comes back after 0.5 s.
    stats->onCrossButtonClicked(dialog());
    step(1.0f / 60);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(stats->isKeyBackEnabled());
    // Analytics belong to a chosen way of sharing; leaving by the cross must report none.
    EXPECT_TRUE(callsOf("AnalyticsHelper.sendGoogleAnalyticsEvent").empty());
    advance(0.5);
    EXPECT_TRUE(stats->getShareButton()->isEnabled());
}

// The positive button stands for the social network, reported as "Fb" with value "1". This way
// asks for no permission first: the picture is written and its path handed over once the frames
// have run.
TEST_F(StatsShareTest, TheSocialNetworkShareWritesAJpegPictureAndHandsItOver) {
    stats->clickOnShare(nullptr);
    stats->onPositiveButtonClicked(dialog());
    runFrames();
    EXPECT_EQ(
        callsOf("AppActivity.sendFirebaseAnalytics"),
        (std::vector<std::vector<std::string>>{{"share", R"({"item_id":"StatsScreen","content_type":"Screenshot"})"}}));
    EXPECT_EQ(callsOf("AnalyticsHelper.sendGoogleAnalyticsEvent"),
              (std::vector<std::vector<std::string>>{{"1", "SHARE", "Fb", "StatsScreen"}}));
    const auto shares = callsOf("Share.shareGameLinkWithPhoneApps");
    // The count is asserted first because shares[0] on an empty list would be undefined behaviour.
    ASSERT_EQ(shares.size(), 1u);
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + "leaderboard.jpg";
    EXPECT_EQ(shares[0], (std::vector<std::string>{"6006", "-1", RecordsLook::text("stats_share_msg_2"),
                                                   RecordsLook::text("stats_share_msg_1"), path,
                                                   RecordsLook::text("stats_share_msg_1")}));
    const std::string picture = writtenPicture();
    ASSERT_GT(picture.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(picture[0]), 0xFF);  // JPEG data under the ".jpg" name
    EXPECT_EQ(static_cast<unsigned char>(picture[1]), 0xD8);
}

// A permission answer counts only while a share is waiting for it. The order is: request, granted
// answer, picture written, then the read request with its path. Answers before the request or
// after the round are ignored.
TEST_F(StatsShareTest, TheShareSheetAsksForThePermissionAndSharesOnlyOnItsOwnAnswer) {
    // An answer nobody here asked for changes nothing.
    dispatch(ActionCode::kWriteImagePermissionGranted, "6001");
    dispatch(ActionCode::kWriteImagePermissionRefused, "");
    runFrames();
    EXPECT_TRUE(callsOf("AppActivity.askForReadImgPermission").empty());
    EXPECT_EQ(kit::findByType<GrantPermissionPopUp>(stats), nullptr);

    stats->clickOnShare(nullptr);
    stats->onNegativeButtonClicked(dialog());
    // The path, last in the list, is still empty because the picture is not written until
    // permission is given; the later read request carries the real one.
    EXPECT_EQ(callsOf("AppActivity.askForWriteImgPermission"),
              (std::vector<std::vector<std::string>>{
                  {"6001", "-1", RecordsLook::text("stats_share_msg_2"), RecordsLook::text("stats_share_msg_1"), ""}}));
    EXPECT_EQ(callsOf("AnalyticsHelper.sendGoogleAnalyticsEvent"),
              (std::vector<std::vector<std::string>>{{"0", "SHARE", "Generic", "StatsScreen"}}));
    dispatch(ActionCode::kWriteImagePermissionGranted, "6001");
    // The picture leaves the share button out.
    EXPECT_FALSE(stats->getShareButton()->isVisible());
    runFrames();
    EXPECT_TRUE(stats->getShareButton()->isVisible());
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + "leaderboard.jpg";
    // The code "6001" that came with the answer is passed on as the first argument.
    EXPECT_EQ(callsOf("AppActivity.askForReadImgPermission"),
              (std::vector<std::vector<std::string>>{{"6001", "-1", RecordsLook::text("stats_share_msg_2"),
                                                      RecordsLook::text("stats_share_msg_1"), path}}));
    // The answer ended the round: a repeated answer shares nothing more.
    dispatch(ActionCode::kWriteImagePermissionGranted, "6001");
    runFrames();
    EXPECT_EQ(callsOf("AppActivity.askForReadImgPermission").size(), 1u);
}

// Two rounds in one test: the refusal must also leave the screen able to start a new share, and
// the second round is granted with text that is not a number.
TEST_F(StatsShareTest, ARefusedPermissionOpensTheGrantPopUpAndANonNumberAnswerSharesWithCodeZero) {
    stats->clickOnShare(nullptr);
    stats->onNegativeButtonClicked(dialog());
    dispatch(ActionCode::kWriteImagePermissionRefused, "");
    ASSERT_NE(kit::findByType<GrantPermissionPopUp>(stats), nullptr);
    kit::findByType<GrantPermissionPopUp>(stats)->clickOnNoBtn(nullptr);
    step(1.0f / 60);

    // Waits past the 0.5 s for which the share button stays locked after the first click.
    advance(0.6);
    stats->clickOnShare(nullptr);
    stats->onNegativeButtonClicked(dialog());
    dispatch(ActionCode::kWriteImagePermissionGranted, "yes");
    runFrames();
    const auto reads = callsOf("AppActivity.askForReadImgPermission");
    ASSERT_EQ(reads.size(), 1u);
    // "yes" cannot be read as a number, so the code becomes 0 and the share still goes ahead.
    EXPECT_EQ(reads[0][0], "0");
}

// Runs with a window of 1024 by 768 and orientation 2. The orientation is set after the base
// set-up but before any test opens the screen, so the layout is built with it.
class StatsLandscapeTest : public StatsSceneTest {
protected:
    StatsLandscapeTest() : StatsSceneTest(engine::Size(1024, 768), engine::Size(1024, 768)) {}
    void SetUp() override {
        StatsSceneTest::SetUp();
        if (IsSkipped())
            return;
        Common::CURRENT_ORIENTATION = 2;
    }
};

// The layout is built anew for each theme, with the theme set before opening. The name must lie
// left of x = 409.6 and the average score right of x = 460.8, so the two columns cannot overlap at
// their centres.
TEST_F(StatsLandscapeTest, LandscapePutsTheHeaderInALeftColumnBesideTheTable) {
    for (int theme : {1, 2, 3}) {
        SCOPED_TRACE(theme);
        Common::CURRENT_THEME = theme;
        StatsScene* stats = openFromHome();
        EXPECT_TRUE(shows(stats, "1234"));
        EXPECT_TRUE(shows(stats, "01:02"));
        engine::Node* best = kit::findByText(stats, "Ada");
        engine::Node* average = kit::findByText(stats, "500");
        ASSERT_NE(best, nullptr);
        ASSERT_NE(average, nullptr);
        // The header's name on the left, the table's figures on the right.
        EXPECT_LT(kit::worldCentre(best).x, 1024 * 0.4f);
        EXPECT_GT(kit::worldCentre(average).x, 1024 * 0.45f);
        home->removeFromParent();
    }
}

}  // namespace
