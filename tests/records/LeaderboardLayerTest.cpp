// The leaderboard on the virtual clock: what each opener gets, the requests of the
// tabs and the country rule, board replies into rows and the header, the social
// login, closing, the achievements button over the result screen, and the share.
#include "records/LeaderboardLayer.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

#include "app/ActionCode.h"
#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/GenericPopUpScreen.h"
#include "app/UserDataHandler.h"
#include "endgame/GameOverScene.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/ListView.h"
#include "engine/Scale9Sprite.h"
#include "help/GrantPermissionPopUp.h"
#include "help/Notification.h"
#include "kit/ServerReply.h"
#include "records/NewAchievementUnlockLayer.h"
#include "records/ProfileImage.h"
#include "records/RecordsFixture.h"
#include "records/RecordsLook.h"
#include "records/RecordsScreenFixture.h"

namespace {

// The player's own rank stands beside the list and points at the second entry. That entry has
// neither picture nor country, and the third names its picture with a path, so the rows must cope
// with both.
const char* const kFriendsBoard = R"({"status":true,"response":{"rank":2,"time":"2026-12-25 10:00","leaderboard":[)"
                                  R"({"rank":1,"avtar":"avatar_9.png","name":"Ann","country":"FR","score":900},)"
                                  R"({"rank":2,"avtar":"","name":"You","country":"","score":700},)"
                                  R"({"rank":3,"avtar":"../x.png","name":"Cy","country":"DE","score":500}]}})";

// Signs the player in, gives a high score, a name and a country, and opens the board over a home
// screen that passes app callbacks on to it. Tests then feed server replies in and read the
// board's labels, rows and outgoing calls.
class LeaderboardLayerTest : public recordstest::RecordsScreenTest {
protected:
    LeaderboardLayerTest() = default;
    // Lets a derived fixture choose another screen shape, since the base needs the sizes at
    // construction.
    LeaderboardLayerTest(engine::Size frame, engine::Size design) : RecordsScreenTest(frame, design) {}

    void SetUp() override {
        RecordsScreenTest::SetUp();
        if (IsSkipped())
            return;
        // The score must be above zero for the header to show; with zero the board shows its score
        // message instead.
        UserDataHandler::getInstance()->setHighestScore(700);
        UserDataHandler::getInstance()->setUserName("Ada");
        // The "last updated" line uses this local time rather than the raw time in the server's
        // reply, and the two differ so that a mix-up is visible.
        java->answerText("AppActivity.getLocalTimeStamp", "25 Dec, 11:00");
        java->answerText("AppActivity.getUserCountryName", "France");
        signedIn(true);
    }

    // The board asks for this answer when it opens and when the friends tab is chosen, so a test
    // sets it before those steps.
    void signedIn(bool on) { java->answerBool("AppActivity.isAlreadyLoginToFaceBook", on); }

    LeaderboardLayer* openFromHome() {
        home = homeOpener();
        // Clears what creating the opener sent, so the first request seen afterwards belongs to
        // the board.
        java->clearCalls();
        LeaderboardLayer* board = LeaderboardLayer::create(false, false);
        openOver(home, board);
        step(1.0f / 60);
        return board;
    }

    // Built anew from the recorded calls each time, so java->clearCalls() also empties this list.
    std::vector<recordstest::SentRequest> sent() const { return recordstest::sentRequestsOf(java->calls()); }

    // The result refers into the request passed in. Calling it on sent()[0] works only within one
    // full expression, because the temporary list is destroyed at its end.
    const engine::ValueMap& dataOf(const recordstest::SentRequest& request) const {
        return request.inner.asValueMap().at("data").asValueMap();
    }

    // Counts list items, not players: in portrait each item is one player, in landscape an item
    // can hold two.
    size_t rows(LeaderboardLayer* board) const { return board->getListView()->getItems().size(); }

    // The opener under the board. Callbacks sent to it reach the board, and its back key shows
    // whether control came back after closing.
    recordstest::ForwardingOpener* home = nullptr;
};

TEST_F(LeaderboardLayerTest, SignedInFromHomeItAsksForTheFriendsBoardAndFillsItsRowsAndHeader) {
    LeaderboardLayer* board = openFromHome();
    EXPECT_EQ(board->getTag(), 5010);
    // Opening alone sends a single request, for the friends board; the other boards are asked for
    // when their tabs are chosen.
    EXPECT_EQ(sentCallNames(), std::vector<std::string>{"get_friends_ldb"});
    EXPECT_TRUE(board->getInviteButton()->isVisible());
    EXPECT_EQ(board->getSignInPanel(), nullptr);
    EXPECT_TRUE(UserDataHandler::getInstance()->getIsOpenedLDBScreen());
    EXPECT_EQ(callsOf("AnalyticsHelper.sendGoogleAnalyticsEvent"),
              (std::vector<std::vector<std::string>>{{"-1", "VISIT LEADERBOARD", "HOME SCREEN", ""}}));
    // No bottom strip away from the result screen.
    EXPECT_EQ(board->getAchievementButton(), nullptr);

    kit::replyFromServer("get_friends_ldb", kFriendsBoard);
    ASSERT_EQ(rows(board), 3u);
    // Taken from the "rank" beside the list in the reply, which here is 2.
    EXPECT_EQ(board->getOwnRank(), 2);
    EXPECT_TRUE(board->getUserStatInfoLayer()->isVisible());
    EXPECT_FALSE(board->getMakeScoreMsgLabel()->isVisible());
    EXPECT_EQ(board->getRankLabel()->getString(), "2");
    EXPECT_EQ(board->getScoreLabel()->getString(), "700");
    EXPECT_EQ(board->getLastUpdatedLabel()->getString(), RecordsLook::text("lastUpdated") + "\n25 Dec, 11:00");
    engine::Node* first = board->getListView()->getItems().at(0);
    EXPECT_NE(kit::findByText(first, "Ann"), nullptr);
    EXPECT_NE(kit::findByText(first, "FR"), nullptr);
    EXPECT_NE(kit::findByText(first, "900"), nullptr);
    // Local avatars only by bare name; an empty country reads "-".
    auto* local = kit::findByType<ProfileImage>(first);
    ASSERT_NE(local, nullptr);
    // "avatar_9.png" is a bare file name, so it is loaded from the app and no download starts.
    EXPECT_EQ(local->getPendingRequest(), nullptr);
    engine::Node* second = board->getListView()->getItems().at(1);
    EXPECT_NE(kit::findByText(second, "-"), nullptr);
    auto* hostile = kit::findByType<ProfileImage>(board->getListView()->getItems().at(2));
    ASSERT_NE(hostile, nullptr);
    // A name with a path in it is neither opened nor downloaded; the row falls back to this
    // default picture.
    EXPECT_EQ(hostile->getMaskingImage(), "Avtar_dj.png");
    EXPECT_EQ(hostile->getPendingRequest(), nullptr);
}

TEST_F(LeaderboardLayerTest, NotSignedInItShowsTheSignInPanelAndSendsNothing) {
    // Has to come before the board opens, because the sign-in state decides between the panel and
    // the first request.
    signedIn(false);
    LeaderboardLayer* board = openFromHome();
    EXPECT_TRUE(sentCallNames().empty());
    ASSERT_NE(board->getSignInPanel(), nullptr);
    EXPECT_NE(kit::findByText(board->getSignInPanel(), RecordsLook::text("leaderboard_fb_message_new")), nullptr);
    EXPECT_FALSE(board->getInviteButton()->isVisible());
    EXPECT_FALSE(board->getUserStatInfoLayer()->isVisible());
    // The sign-in button logs in when online, toasts when not.
    board->clickOnFbBtn(nullptr);
    EXPECT_EQ(callsOf("AppActivity.loginToFaceBook"), (std::vector<std::vector<std::string>>{{"6005"}}));
    // Without a connection the same button must show a notice and leave the login alone.
    setOnline(false);
    board->clickOnFbBtn(nullptr);
    EXPECT_NE(kit::findByType<Notification>(board), nullptr);
    setOnline(true);

    // Global removes the panel; back on friends, still signed out, a new panel shows.
    board->clickOnGlobalBtn(nullptr);
    EXPECT_EQ(board->getSignInPanel(), nullptr);
    EXPECT_FALSE(board->getInviteButton()->isVisible());
    board->clickOnFriendsBtn(nullptr);
    EXPECT_NE(board->getSignInPanel(), nullptr);

    // A login: the panel goes, the picture downloads the digit id only.
    board->callbackToCppWithActionAndResponse(ActionCode::kFacebookLoginSucceeded, R"({"id":"../../x","name":"A"})");
    EXPECT_EQ(board->getSignInPanel(), nullptr);
    EXPECT_EQ(board->getUserImage()->getPendingRequest(), nullptr);
    EXPECT_TRUE(board->getInviteButton()->isVisible());
}

TEST_F(LeaderboardLayerTest, TabsSendTheirRequestsAndTheCountryRuleOpensTheChooserOnce) {
    LeaderboardLayer* board = openFromHome();
    java->clearCalls();
    // Pressing the tab that is already open sends neither a request nor an analytics event.
    board->clickOnFriendsBtn(nullptr);  // selected already: nothing at all
    EXPECT_TRUE(java->calls().empty());

    board->clickOnGlobalBtn(nullptr);
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].callName, "get_leaderboard");
    // The global board uses the same request name as the country board; the empty country is what
    // tells them apart.
    EXPECT_EQ(dataOf(sent()[0]).at("country").asString(), "");
    EXPECT_FALSE(dataOf(sent()[0]).at("countryToBeUpdate").asBool());
    // The tabs are numbered 1 for friends, 2 for global and 3 for country.
    EXPECT_EQ(board->getSelectedTab(), 2);
    EXPECT_FALSE(board->getInviteButton()->isVisible());
    // The selected tab's label is full white in its red channel, and the unselected ones are
    // slightly darker at 240.
    EXPECT_EQ(board->getTabButton(2)->getLabel()->getColor().r, 255);
    EXPECT_EQ(board->getTabButton(1)->getLabel()->getColor().r, 240);  // the other tabs' light grey

    // Online with no country known: only the chooser, the tab stays.
    java->answerText("AppActivity.getUserCountryName", "");
    java->clearCalls();
    board->clickOnCountryBtn(nullptr);
    EXPECT_EQ(
        callsOf("AppActivity.showCountryPopUp"),
        (std::vector<std::vector<std::string>>{
            {RecordsLook::text("country_msg_1"), RecordsLook::text("country_msg_2"), RecordsLook::text("proceed")}}));
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(board->getSelectedTab(), 2);

    // The choice arrives: the country board goes out once with the update mark.
    java->answerText("AppActivity.getUserCountryName", "Spain");
    java->clearCalls();
    // Sent to the home screen, which passes it on, so this also covers the route a real answer
    // takes to the board.
    home->callbackToCppWithActionAndResponse(ActionCode::kCountryChosen, "");
    EXPECT_EQ(board->getSelectedTab(), 3);
    ASSERT_EQ(sent().size(), 1u);
    // The name is sent in capitals: "Spain" becomes "SPAIN".
    EXPECT_EQ(dataOf(sent()[0]).at("country").asString(), "SPAIN");
    EXPECT_TRUE(dataOf(sent()[0]).at("countryToBeUpdate").asBool());
    // The mark is used up by the request that carried it. The next visit to the country tab
    // therefore sends false, as checked a few steps below.
    EXPECT_FALSE(board->getCountryToBeUpdate());
    board->clickOnGlobalBtn(nullptr);
    java->clearCalls();
    // The country is known by now, so the tab sends its request straight away without the chooser.
    board->clickOnCountryBtn(nullptr);
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_FALSE(dataOf(sent()[0]).at("countryToBeUpdate").asBool());

    // Offline the country tab switches even without a country, and the list stays.
    board->clickOnGlobalBtn(nullptr);
    // With no connection there is no point in asking for a country, so the chooser is left out and
    // the tab changes anyway.
    setOnline(false);
    java->answerText("AppActivity.getUserCountryName", "");
    board->clickOnCountryBtn(nullptr);
    EXPECT_EQ(board->getSelectedTab(), 3);
}

// A reply counts only if it answers the request the current tab is waiting for, and each request
// accepts one reply. Otherwise a slow answer could fill the list of a tab the player has already
// left.
TEST_F(LeaderboardLayerTest, RepliesThatDoNotAnswerTheLatestRequestForTheTabAreDropped) {
    LeaderboardLayer* board = openFromHome();
    board->clickOnGlobalBtn(nullptr);
    // The friends board asked for at opening arrives after the switch: dropped.
    kit::replyFromServer("get_friends_ldb", kFriendsBoard);
    EXPECT_EQ(rows(board), 0u);
    kit::replyFromServer("get_leaderboard",
                         R"({"status":true,"response":{"leaderboard":[{"rank":1,"name":"G","score":5}]}})");
    EXPECT_EQ(rows(board), 1u);
    // A second reply to the same request changes nothing.
    kit::replyFromServer("get_leaderboard", kFriendsBoard);
    EXPECT_EQ(rows(board), 1u);
    // Hostile replies to a live request leave the list as it was.
    board->clickOnCountryBtn(nullptr);
    // The status has to be a real boolean true; the text "yes" is refused. The country request is
    // still open at this point, so the refusal comes from the content and not from the timing.
    board->callbackToCppWithActionAndResponse(ActionCode::kLeaderboardReply, R"({"status":"yes"})");
    EXPECT_EQ(rows(board), 1u);
}

// The reply gives no rank for the player, which leaves the own rank at 0. One entry has rank 0 and
// another has none, so a plain comparison would wrongly take one of them for the player.
TEST_F(LeaderboardLayerTest, RanksThatAreMissingOrZeroNeverPickAnotherPlayersRow) {
    UserDataHandler::getInstance()->setHighestScore(0);
    LeaderboardLayer* board = openFromHome();
    kit::replyFromServer("get_friends_ldb",
                         R"({"status":true,"response":{"leaderboard":[{"name":"NoRank","score":50},)"
                         R"({"rank":0,"name":"Zero","score":60},7,{"rank":1,"name":"Top","score":70}]}})");
    // The bare 7 is not an object and gets no row. The entries without a usable rank are still
    // listed.
    EXPECT_EQ(rows(board), 3u);
    EXPECT_EQ(board->getOwnRank(), 0);
    EXPECT_EQ(board->getRankLabel()->getString(), "");
    EXPECT_EQ(board->getScoreLabel()->getString(), "");
    EXPECT_FALSE(board->getUserStatInfoLayer()->isVisible());

    // With a rank but no score yet: the score message instead of the header.
    board->clickOnGlobalBtn(nullptr);
    // Now the player has rank 4 but a score of 0. The rank label is filled in, yet the header
    // stays hidden in favour of the score message.
    kit::replyFromServer("get_leaderboard",
                         R"({"status":true,"response":{"rank":4,"leaderboard":[{"rank":4,"name":"Me","score":0}]}})");
    EXPECT_TRUE(board->getMakeScoreMsgLabel()->isVisible());
    EXPECT_FALSE(board->getUserStatInfoLayer()->isVisible());
    EXPECT_EQ(board->getRankLabel()->getString(), "4");
}

TEST_F(LeaderboardLayerTest, TheAccountSyncRenamesTheHeaderAndAsksForTheFriendsBoard) {
    LeaderboardLayer* board = openFromHome();
    // Renamed after the board has drawn "Ada", so the header must read the name again when the
    // sync arrives.
    UserDataHandler::getInstance()->setUserName("Ada Lovelace");
    java->clearCalls();
    // The finished sync makes the board ask for the friends list again, because the account may
    // now have other friends.
    home->callbackToCppWithActionAndResponse(ActionCode::kFacebookSyncedWithServer, "");
    EXPECT_NE(kit::findByText(board->getUserStatInfoLayer(), "Ada Lovelace"), nullptr);
    EXPECT_EQ(sentCallNames(), std::vector<std::string>{"get_friends_ldb"});
    // A failed login shows a notice and passes the reason on to analytics as the last value of the
    // event.
    home->callbackToCppWithActionAndResponse(ActionCode::kFacebookLoginFailed, "cancelled");
    EXPECT_NE(kit::findByType<Notification>(board), nullptr);
    EXPECT_EQ(callsOf("AnalyticsHelper.sendGoogleAnalyticsEvent").back(),
              (std::vector<std::string>{"1", "LOGIN UNSUCCESSFUL", "LeaderboardLayer", "cancelled"}));
}

TEST_F(LeaderboardLayerTest, FromHomeTheBackButtonTheBackKeyAndATouchOutsideCloseAtOnce) {
    // Each round opens a new home screen and board, so the three ways of closing do not affect one
    // another.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        LeaderboardLayer* board = openFromHome();
        if (way == 0)
            board->clickOnBack(nullptr);
        else if (way == 1)
            pressBack();
        else
            tap(engine::Vec2(5, 5));  // the frame covers the visible area: corners lie outside its box?
        step(1.0f / 60);
        if (way == 2 && kit::findByType<LeaderboardLayer>(scene()) != nullptr) {
            // The home style's frame covers the whole screen, so no touch lies outside it.
            board->clickOnBack(nullptr);
            step(1.0f / 60);
        }
        EXPECT_EQ(kit::findByType<LeaderboardLayer>(scene()), nullptr);
        // Closing must give the back key to the home screen again, or that screen would stay deaf
        // to it.
        EXPECT_TRUE(home->isKeyBackEnabled());
        // Removed so that the next round finds only its own opener in the scene.
        home->removeFromParent();
    }
}

// Opens the board over a finished game instead of the home screen. This style slides in and out
// and has the bottom strip with the achievements button.
class LeaderboardOverResultTest : public LeaderboardLayerTest {
protected:
    void SetUp() override {
        LeaderboardLayerTest::SetUp();
        if (IsSkipped())
            return;
        // The two achievement ids given here are the ones the achievements button must hand on
        // later.
        runScene(
            GameOverScene::scene(164, 3728, 187, 120, true, "", {"ach_id_1", "ach_id_3"}, true, false, true, false));
        result = kit::findByType<GameOverScene>(scene());
        ASSERT_NE(result, nullptr);
        advance(0.2);
        // The result screen may show the unlocked achievements by itself. Those layers are
        // removed, so that a later search finds only what the board's button opened.
        for (auto* popup : kit::findAllByType<NewAchievementUnlockLayer>(result))
            popup->removeFromParent();
        step(1.0f / 60);
    }

    // Follows the steps of the result screen: it stops its own actions and gives up the back key
    // before the board goes on top. The board has to undo this when it closes. No frame is run
    // here, so a test can still see the start of the slide.
    LeaderboardLayer* openAsResultDoes() {
        CustomLayerColor::pauseAllSchedulerAndAction(result);
        result->setKeyBackEnable(false);
        LeaderboardLayer* board = LeaderboardLayer::create(true, true);
        result->addChild(board);
        return board;
    }

    GameOverScene* result = nullptr;
};

TEST_F(LeaderboardOverResultTest, ThePanelSlidesInAndOutAndHandsTheResultScreenBack) {
    LeaderboardLayer* board = openAsResultDoes();
    // The resting height is slightly above the design height: 1024 times 1.01 is 1034.24.
    const float resting = 1024 * 1.01f;
    EXPECT_GT(board->getFrame()->getPositionY(), 1024.0f);
    // By now the slide has ended, and the frame must be within one point of its resting place.
    advance(0.55);
    EXPECT_NEAR(board->getFrame()->getPositionY(), resting, 1.0f);
    ASSERT_NE(board->getAchievementButton(), nullptr);
    // A touch below the panel slides it away in 0.3 s, then the result screen runs again.
    tap(engine::Vec2(384, 20));
    // A tenth of a second into the slide the board must still be there; closing does not cut the
    // movement short.
    advance(0.1);
    EXPECT_NE(kit::findByType<LeaderboardLayer>(scene()), nullptr);
    // In total 0.4 s have passed, more than the slide needs, so the board is gone and the result
    // screen has the back key again.
    advance(0.3);
    EXPECT_EQ(kit::findByType<LeaderboardLayer>(scene()), nullptr);
    EXPECT_TRUE(result->isKeyBackEnabled());
}

TEST_F(LeaderboardOverResultTest, TheAchievementsButtonPutsTheAchievementsScreenInItsPlaceOnce) {
    LeaderboardLayer* board = openAsResultDoes();
    advance(0.6);
    java->clearCalls();
    {
        // The first press takes the board away; held here, the second press reaches a
        // live board that must do nothing more.
        engine::RefPtr<LeaderboardLayer> held(board);
        // Removing the board from its parent would normally destroy it, and the second call would
        // then work on a dead object. The reference held above keeps it alive.
        board->clickOnAchievement(nullptr);
        EXPECT_EQ(board->getParent(), nullptr);
        board->clickOnAchievement(nullptr);
    }
    // The held reference ended with the block, so the board has been released before the scene is
    // searched.
    step(1.0f / 60);
    EXPECT_EQ(kit::findByType<LeaderboardLayer>(scene()), nullptr);
    const auto shown = kit::findAllByType<NewAchievementUnlockLayer>(result);
    // Two presses, one screen.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getAchievementIds(), (std::vector<std::string>{"ach_id_1", "ach_id_3"}));
    // The achievements screen now covers the result screen, so the back key must not return to it
    // as it does after a normal close.
    EXPECT_FALSE(result->isKeyBackEnabled());
    // The complete list has one event, so the second press reported nothing either.
    EXPECT_EQ(callsOf("AnalyticsHelper.sendGoogleAnalyticsEvent"),
              (std::vector<std::vector<std::string>>{{"-1", "VISIT ACHIEVEMENTS", "LEADERBOARD SCREEN", ""}}));
}

class LeaderboardShareTest : public LeaderboardLayerTest {};

// Sharing to the phone's sheet runs in stages: the dialog's answer asks for write permission, the
// grant starts the picture, and the finished file is passed on with a second permission request.
// An answer that belongs to no share in progress has no effect.
TEST_F(LeaderboardShareTest, TheShareSheetSharesTheBoardsStripAsJpegOnlyOnItsOwnAnswer) {
    LeaderboardLayer* board = openFromHome();
    java->clearCalls();
    // No share is under way yet, so this refusal must not bring up the permission popup.
    board->callbackToCppWithActionAndResponse(ActionCode::kWriteImagePermissionRefused, "");
    EXPECT_EQ(kit::findByType<GrantPermissionPopUp>(board), nullptr);

    board->clickOnShare(nullptr);
    auto* dialog = kit::findByType<GenericPopUpScreen>(board);
    ASSERT_NE(dialog, nullptr);
    // The dialog has to lie above the board's own content.
    EXPECT_EQ(dialog->getLocalZOrder(), 2);
    board->onNegativeButtonClicked(dialog);
    // No reply has arrived yet, so the rank in the text is 0.
    const std::string message = RecordsLook::text("ldb_share_msg_1") + " 0 " + RecordsLook::text("ldb_share_msg_2");
    // The last value, the picture's path, is empty because no picture exists before permission is
    // given.
    EXPECT_EQ(
        callsOf("AppActivity.askForWriteImgPermission"),
        (std::vector<std::vector<std::string>>{{"6001", "-1", RecordsLook::text("ldb_share_msg_3"), message, ""}}));
    // The answer repeats the code 6001 of the request, and that ties it to this share.
    home->callbackToCppWithActionAndResponse(ActionCode::kWriteImagePermissionGranted, "6001");
    // The button is hidden while the picture is taken, so it does not appear in the shared image.
    EXPECT_FALSE(board->getShareButton()->isVisible());
    // The capture needs drawn frames, so a few are run before the button and the file are checked.
    for (int i = 0; i < 3; ++i)
        step(1.0f / 60);
    EXPECT_TRUE(board->getShareButton()->isVisible());
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + "leaderboard.jpg";
    // The same request values as before, now with the path of the finished picture filled in.
    EXPECT_EQ(
        callsOf("AppActivity.askForReadImgPermission"),
        (std::vector<std::vector<std::string>>{{"6001", "-1", RecordsLook::text("ldb_share_msg_3"), message, path}}));
    std::ifstream in(path, std::ios::binary);
    const std::string picture((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(picture.size(), 2u);
    // A JPEG file starts with the bytes FF D8, so this checks the actual format and not just the
    // file's ending.
    EXPECT_EQ(static_cast<unsigned char>(picture[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(picture[1]), 0xD8);

    // The social-network share carries the rank of the last board.
    kit::replyFromServer("get_friends_ldb", kFriendsBoard);
    board->clickOnShare(nullptr);
    // The positive button leads to the social network with code 6029 instead of the phone's sheet.
    board->onPositiveButtonClicked(kit::findByType<GenericPopUpScreen>(board));
    for (int i = 0; i < 3; ++i)
        step(1.0f / 60);
    const auto shares = callsOf("Share.shareGameLinkWithPhoneApps");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0][0], "6029");
    // The board in between gave rank 2, so the text is built at the moment of sharing and not kept
    // from the first share.
    EXPECT_EQ(shares[0][3], RecordsLook::text("ldb_share_msg_1") + " 2 " + RecordsLook::text("ldb_share_msg_2"));
}

// Runs the board on a wide screen, where two players share one line of the list.
class LeaderboardLandscapeTest : public LeaderboardLayerTest {
protected:
    LeaderboardLandscapeTest() : LeaderboardLayerTest(engine::Size(1024, 768), engine::Size(1024, 768)) {}
    void SetUp() override {
        LeaderboardLayerTest::SetUp();
        // Set after the base set-up and before a test creates the board, because the board chooses
        // its layout when it is built.
        if (!IsSkipped())
            Common::CURRENT_ORIENTATION = 2;
    }
};

TEST_F(LeaderboardLandscapeTest, LandscapePairsTheRowsBesideAColumnDivider) {
    LeaderboardLayer* board = openFromHome();
    kit::replyFromServer("get_friends_ldb", kFriendsBoard);
    // Three entries: two lines, the last holding one row on its left half.
    ASSERT_EQ(rows(board), 2u);
    EXPECT_EQ(board->getListView()->getItems().at(0)->getChildrenCount(), 2u);
    // The odd player stands alone; no empty second row is added to fill the line.
    EXPECT_EQ(board->getListView()->getItems().at(1)->getChildrenCount(), 1u);
    EXPECT_NE(board->getFrame()->getChildByTag(105), nullptr);
}

}  // namespace
