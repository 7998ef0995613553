// The main road through the whole library in the desktop host, headless: launch
// onto a stored game of deal 164 that real play brought to three cards from its
// end, to the home screen and back onto the table by its play button, the last
// cards tapped home, the result screen, a new deal from it, and back to the home
// screen. Each step is dumped (and drawn when KESTROW_DRAW_DIR is set).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "HostRun.h"
#include "TestSolver.h"
#include "app/UserDataHandler.h"
#include "engine/SettingsStore.h"
#include "kit/TempDir.h"
#include "table/CardCodes.h"
#include "table/CardFace.h"
#include "table/DealGenerator.h"
#include "table/GamePlayStage.h"
#include "table/SavedGame.h"

namespace {

// Stores, in the host's settings file, deal 164 played down to one card on each of
// three piles; returns those cards' names ("S13"), lowest rank first.
std::vector<std::string> storeNearlyWonGame(const std::string& dataDir) {
    GamePlayStage stage;
    stage.dealNumber = 164;
    stage.board = BoardModel::fromDeal(generateWinnableGame(164));
    const auto path =
        testsolver::playUntil(stage.board, [](const BoardModel& b) { return testsolver::lastCardsAlone(b, 49); });
    if (!path)
        return {};
    for (const MoveRecord& move : *path)
        stage.board.apply(move);
    stage.moves = static_cast<int>(path->size());
    stage.score = 490;
    stage.seconds = 185;
    hostrun::storeGameForHost(dataDir, stage, *path);

    std::vector<std::string> names;
    for (const CardFace& face : testsolver::topCardsByRank(stage.board))
        names.push_back(std::string(1, suitLetterOf(face.cardType)) + std::to_string(face.cardNumber));
    return names;
}

using hostrun::cardPoint;
using hostrun::shows;

TEST(HostRoad, LaunchTableHomeDealPlayWinResultNewDealHome) {
    if (std::ifstream(hostrun::kHost).fail())
        GTEST_SKIP() << "the desktop host is not built";
    kit::TempDir folder;
    const std::string data = folder.file("data");
    ASSERT_TRUE(hostrun::runHost(folder, "1 quit\n", data)) << folder.read("host-output.txt");  // makes the data folder
    const std::vector<std::string> last = storeNearlyWonGame(data);
    ASSERT_EQ(last.size(), 3u);

    // Launch: the stored game reopens on the table.
    ASSERT_TRUE(hostrun::runHost(folder, "3 dump table.txt\n3.1 quit\n", data)) << folder.read("host-output.txt");
    const std::string table = folder.read("table.txt");
    ASSERT_TRUE(shows(table, "GamePlayScene")) << table;

    const char* draw = std::getenv("KESTROW_DRAW_DIR");
    const auto shot = [draw](double at, const std::string& name) {
        std::ostringstream line;
        line << at << " dump " << name << ".txt\n";
        if (draw != nullptr)
            line << at + 0.05 << " screenshot " << draw << "/road-" << name << ".png\n";
        return line.str();
    };
    // Home and back: the table's back key saves the game and opens the home screen,
    // whose play button (at the window's centre) deals; the stored game wins over the
    // deal drawn. Then the last three cards tapped home; the result comes 5.3 s after
    // the last king rests.
    std::ostringstream road;
    road << shot(2.9, "restored") << "3 back\n" << shot(4, "home-first") << "4.5 tap 320 568\n" << shot(6, "dealt");
    double at = 6.5;
    for (const std::string& card : last) {
        const std::string point = cardPoint(table, card);
        ASSERT_FALSE(point.empty()) << card << " in " << table;
        road << at << " tap " << point << "\n";
        at += 1.0;
    }
    // The result screen (from about 14.55 s) in the home screen's design size (768 x 1024
    // scaled 1.11 into the window): the cover opening, the count, the settled panels and
    // the unlock popup, closed by a touch below its panel; then the leaderboard coach mark,
    // closed by a touch, the play-again button (random deals), and the play screen's
    // back key to the home screen.
    road << shot(14.7, "cover") << shot(14.9, "counting") << shot(18, "result") << shot(18.8, "unlocked")
         << "19 tap 320 1100\n"
         << shot(21.2, "closed") << shot(22.2, "coached") << "22.5 tap 320 300\n"
         << shot(23, "settled") << "23.5 tap 320 721\n"
         << shot(26, "newdeal") << "26.5 back\n"
         << shot(28, "home") << "28.5 quit\n";
    ASSERT_TRUE(hostrun::runHost(folder, road.str(), data)) << folder.read("host-output.txt");

    EXPECT_TRUE(shows(folder.read("restored.txt"), "GamePlayScene"));
    EXPECT_TRUE(shows(folder.read("home-first.txt"), "HomeScene")) << folder.read("home-first.txt");
    const std::string dealt = folder.read("dealt.txt");
    ASSERT_TRUE(shows(dealt, "GamePlayScene")) << dealt;
    EXPECT_EQ(cardPoint(dealt, last.back()), cardPoint(table, last.back()));  // the stored game, as it was
    const std::string result = folder.read("result.txt");
    ASSERT_TRUE(shows(result, "GameOverScene")) << folder.read("host-output.txt") << result;
    // The cover and the count come before the panels; the score's labels end on its digits.
    EXPECT_TRUE(shows(folder.read("cover.txt"), "GameOverScene"));
    EXPECT_NE(folder.read("cover.txt").find("ClippingNode"), std::string::npos);
    EXPECT_NE(result.find("text=\"Awesome Score!\""), std::string::npos) << result;
    EXPECT_NE(result.find("text=\"Play Again\""), std::string::npos) << result;
    EXPECT_TRUE(
        shows(folder.read("unlocked.txt"), "  NewAchievementUnlockLayer"));  // the first win unlocks achievements
    EXPECT_FALSE(shows(folder.read("closed.txt"), "  NewAchievementUnlockLayer"));
    EXPECT_NE(folder.read("coached.txt").find("    EducateLayer"), std::string::npos) << folder.read("coached.txt");
    EXPECT_EQ(folder.read("settled.txt").find("EducateLayer"), std::string::npos);
    const std::string next = folder.read("newdeal.txt");
    ASSERT_TRUE(shows(next, "GamePlayScene")) << next;
    EXPECT_NE(next.find("text=\"Random #"), std::string::npos) << next;
    EXPECT_EQ(next.find(" #164\""), std::string::npos);  // a new deal, not the won one
    EXPECT_TRUE(shows(folder.read("home.txt"), "HomeScene")) << folder.read("home.txt");

    // The win's records in the host's settings, its score on the result screen, and
    // what the win told the host's Java side, in its order (the host has no game
    // server: its requests stop at the client).
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    const std::string own = settings->getFilePath();
    settings->setFilePath(data + "/settings.txt");
    UserDataHandler* stored = UserDataHandler::getInstance();
    const int best = stored->getHighestScore();
    const int won = stored->getTotalGamesWon();
    const int bestDeal = stored->getIdBestScoringGame();
    const std::string pending = stored->getUserAchvmntListNotUpdatedOnServer();
    settings->setFilePath(own);
    EXPECT_EQ(won, 1);
    EXPECT_EQ(bestDeal, 164);
    EXPECT_GT(best, 490);
    // The score's figure has counted up to it, "%04d" as the table shows it.
    char figure[16];
    std::snprintf(figure, sizeof figure, "%04d", best);
    EXPECT_NE(result.find(std::string("text=\"") + figure + "\""), std::string::npos) << best << " in " << result;
    EXPECT_EQ(pending.rfind("ach_1,", 0), 0u) << pending;
    const std::string log = folder.read("host-output.txt");
    const std::string told[] = {"game service: unlock achievement", "TIME_TO_COMPLETE / 164",
                                "analytics event " + std::to_string(best) + " GAME COMPLETE",
                                "game service: score " + std::to_string(best)};
    std::vector<size_t> toldAt;
    for (const std::string& line : told) {
        toldAt.push_back(log.find(line));
        EXPECT_NE(toldAt.back(), std::string::npos) << line << "\n" << log;
    }
    EXPECT_TRUE(std::is_sorted(toldAt.begin(), toldAt.end())) << "the win's calls in their order";
}

}  // namespace
