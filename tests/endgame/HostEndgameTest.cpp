// The game's end played through the desktop host, headless, as a player would:
// a stored deal three cards from its end won by taps shows the spiral and the
// bursts before the result screen; a replay opened from the options menu, with
// the solution from a game server on the loopback, plays to its end dialog.
// KESTROW_DRAW_DIR keeps the screenshots.
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/LoopbackServer.h"
#include "engine/Image.h"
#include "kit/LoopbackServer.h"
#include "kit/TempDir.h"
#include "table/AutoComplete.h"
#include "table/CardCodes.h"
#include "table/DealGenerator.h"
#include "table/HostRun.h"
#include "table/TestSolver.h"
#include "table/UserMoveData.h"

namespace {

int countOf(const std::string& text, const std::string& piece) {
    int count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++count;
    return count;
}

std::string screenshotLine(double at, const kit::TempDir& folder, const std::string& name) {
    std::ostringstream line;
    line << at << " screenshot " << folder.file(name + ".png") << "\n" << at << " dump " << name << ".txt\n";
    return line.str();
}

void keepScreenshot(const kit::TempDir& folder, const std::string& name) {
    if (const char* dir = std::getenv("KESTROW_DRAW_DIR"))
        std::system(("cp '" + folder.file(name + ".png") + "' '" + dir + "/host-" + name + ".png'").c_str());
}

// How many pixels of a ring around the window's centre are a card's white.
int whitePixelsAroundCentre(const std::string& file) {
    engine::Image picture;
    if (!picture.initWithImageFile(file))
        return -1;
    int white = 0;
    const int cx = picture.getWidth() / 2, cy = picture.getHeight() / 2;
    for (int y = cy - 260; y <= cy + 260; y += 4)
        for (int x = cx - 260; x <= cx + 260; x += 4) {
            const unsigned int pixel = picture.getPixel(x, y);
            if ((pixel >> 24) > 235 && ((pixel >> 16) & 0xff) > 235 && ((pixel >> 8) & 0xff) > 235)
                ++white;
        }
    return white;
}

// Stores deal 164 three cards from its end in the data folder (the first run registers
// the player, with any further options) and gives the script lines that tap those three
// cards home a second apart from `at` on; "" when the host could not be run.
std::string threeTapsFromAWin(const kit::TempDir& folder, const std::string& data, double at,
                              const std::string& options = "") {
    if (!hostrun::runHost(folder, "1 quit\n", data, options))
        return "";
    GamePlayStage stage;
    stage.dealNumber = 164;
    stage.board = BoardModel::fromDeal(generateWinnableGame(164));
    const auto path =
        testsolver::playUntil(stage.board, [](const BoardModel& b) { return testsolver::lastCardsAlone(b, 49); });
    if (!path)
        return "";
    for (const MoveRecord& move : *path)
        stage.board.apply(move);
    stage.moves = static_cast<int>(path->size());
    hostrun::storeGameForHost(data, stage, *path);
    if (!hostrun::runHost(folder, "3 dump table.txt\n3.1 quit\n", data))
        return "";
    const std::string table = folder.read("table.txt");
    std::ostringstream script;
    for (const CardFace& face : testsolver::topCardsByRank(stage.board)) {
        const std::string point =
            hostrun::cardPoint(table, std::string(1, suitLetterOf(face.cardType)) + std::to_string(face.cardNumber));
        if (point.empty())
            return "";
        script << at << " tap " << point << "\n";
        at += 1;
    }
    return script.str();
}

TEST(HostEndgame, AWonDealFliesItsCardsInSpiralsAndBurstsBeforeTheResult) {
    if (std::ifstream(hostrun::kHost).fail())
        GTEST_SKIP() << "the desktop host is not built";
    kit::TempDir folder;
    const std::string data = folder.file("data");
    const std::string taps = threeTapsFromAWin(folder, data, 3);
    ASSERT_FALSE(taps.empty()) << folder.read("host-output.txt") << folder.read("table.txt");

    // The last three cards home, a second apart; the last king rests and the show
    // starts about 0.85 s after the last tap.
    std::ostringstream script;
    script << screenshotLine(2.9, folder, "before") << taps;
    script << screenshotLine(6.85, folder, "win-1s") << screenshotLine(8.85, folder, "win-3s")
           << "11.5 dump result.txt\n12 quit\n";
    ASSERT_TRUE(hostrun::runHost(folder, script.str(), data)) << folder.read("host-output.txt");
    for (const char* name : {"before", "win-1s", "win-3s"})
        keepScreenshot(folder, name);

    const std::string oneSecond = folder.read("win-1s.txt");
    const std::string threeSeconds = folder.read("win-3s.txt");
    EXPECT_EQ(countOf(folder.read("before.txt"), "SpiralCards"), 0);
    EXPECT_EQ(countOf(oneSecond, "  SpiralCards "), 1) << oneSecond;
    EXPECT_EQ(countOf(oneSecond, "ParticleSystemQuad"), 0) << "no burst before 2.5 s";
    EXPECT_EQ(countOf(threeSeconds, "ParticleSystemQuad"), 4) << "the first burst: four suits";
    // At 3 s the cards of the first waves circle the centre, where the cloth was bare.
    EXPECT_LT(whitePixelsAroundCentre(folder.file("before.png")), 50);
    EXPECT_GT(whitePixelsAroundCentre(folder.file("win-3s.png")), 800);
    EXPECT_TRUE(hostrun::shows(folder.read("result.txt"), "GameOverScene"));
}

// The first win unlocks achievements; the result screen raises their screen, whose icons
// come from the given game server's document folder, as a player online sees them.
TEST(HostEndgame, TheAchievementIconsOfAWinComeFromTheGivenServer) {
    if (std::ifstream(hostrun::kHost).fail())
        GTEST_SKIP() << "the desktop host is not built";
    kit::LoopbackServer server("tests/records/fake_game_server.py");
    if (server.port() == 0)
        GTEST_SKIP() << "no python3 to run the stand-in game server";
    kit::TempDir folder;
    const std::string data = folder.file("data");
    const std::string online = "--server " + server.url("");
    const std::string taps = threeTapsFromAWin(folder, data, 3, online);
    ASSERT_FALSE(taps.empty()) << folder.read("host-output.txt") << folder.read("table.txt");
    ASSERT_TRUE(hostrun::runHost(folder,
                                 taps + screenshotLine(12, folder, "result") +
                                     screenshotLine(18, folder, "achievements") + "18.5 quit\n",
                                 data, online))
        << folder.read("host-output.txt");
    keepScreenshot(folder, "achievements");
    const std::string shown = folder.read("achievements.txt");
    ASSERT_NE(shown.find("NewAchievementUnlockLayer"), std::string::npos) << folder.read("result.txt");
    const std::string log = folder.read("host-output.txt");
    // Every icon asked for was answered with a picture that was taken.
    EXPECT_NE(log.find("onHttpRequestCompleted - Response code: 200"), std::string::npos) << log;
    EXPECT_EQ(log.find("onHttpRequestCompleted - Response failed"), std::string::npos) << log;
    EXPECT_EQ(log.find("picture refused"), std::string::npos) << log;
}

// A won game of deal 65 short enough to watch: the test solver's way to ordered columns, then home.
std::string wonGameOf65() {
    BoardModel board = BoardModel::fromDeal(generateWinnableGame(65));
    const auto path = testsolver::playUntil(
        board, [](const BoardModel& b) { return AutoComplete::isOffered(b); }, 20000);
    if (!path)
        return "";
    std::vector<MoveRecord> moves = *path;
    for (const MoveRecord& move : *path)
        board.apply(move);
    for (std::vector<MoveRecord> home = AutoComplete::runPass(board); !home.empty();
         home = AutoComplete::runPass(board))
        moves.insert(moves.end(), home.begin(), home.end());
    return UserMoveData::write(moves);
}

TEST(HostEndgame, AReplayOpenedFromTheOptionsMenuPlaysToItsEndDialog) {
    if (std::ifstream(hostrun::kHost).fail())
        GTEST_SKIP() << "the desktop host is not built";
    const std::string solution = wonGameOf65();
    ASSERT_FALSE(solution.empty());
    // Every request is answered with the deal's solution; the others read what they need of it.
    desktoptest::LoopbackServer server(200, "{\"status\":true,\"response\":{\"gameId\":65,\"solution\":\"" + solution +
                                                "\",\"won\":3,\"attempts\":5}}");
    kit::TempDir folder;
    const std::string data = folder.file("data");
    ASSERT_TRUE(hostrun::runHost(folder, "1 quit\n", data)) << folder.read("host-output.txt");
    GamePlayStage stage;
    stage.dealNumber = 65;
    stage.board = BoardModel::fromDeal(generateWinnableGame(65));
    hostrun::storeGameForHost(data, stage, {}, 12);

    // Options (bottom left), its solution row, then play and twice the speed (3X) on the
    // replay's control panel, centred 88 units above the bottom; at 3X the moves run out
    // some 100 s after the play.
    std::ostringstream script;
    script << "3 tap 60 1103\n"
           << screenshotLine(3.5, folder, "options") << "3.6 tap 200 709\n"
           << screenshotLine(4.3, folder, "replay-ready") << "4.5 tap 320 1048\n4.8 tap 460 1048\n4.9 tap 460 1048\n"
           << screenshotLine(12, folder, "replay-playing") << screenshotLine(125, folder, "replay-end") << "126 quit\n";
    ASSERT_TRUE(hostrun::runHost(folder, script.str(), data, "--server " + server.base()))
        << folder.read("host-output.txt");
    for (const char* name : {"options", "replay-ready", "replay-playing", "replay-end"})
        keepScreenshot(folder, name);

    const std::string ready = folder.read("replay-ready.txt");
    ASSERT_TRUE(hostrun::shows(ready, "SolutionScene")) << folder.read("options.txt");
    EXPECT_NE(ready.find("text=\"Game#65\""), std::string::npos);
    EXPECT_NE(ready.find("text=\"1X\""), std::string::npos);
    const std::string playing = folder.read("replay-playing.txt");
    EXPECT_NE(playing.find("text=\"Fast\""), std::string::npos) << playing;
    const std::string end = folder.read("replay-end.txt");
    EXPECT_NE(end.find("text=\"Solution ended\""), std::string::npos) << end;
    EXPECT_NE(end.find("text=\"Solution finished\""), std::string::npos);
    // Every card rests on a foundation: four positions hold all 52.
    std::vector<std::string> homes;
    const std::regex foundation("Foundation pos=\\(([-0-9.]+,[-0-9.]+)\\)");
    for (std::sregex_iterator it(end.begin(), end.end(), foundation), last; it != last; ++it)
        homes.push_back((*it)[1]);
    ASSERT_EQ(homes.size(), 4u);
    int cardsHome = 0;
    for (const std::string& home : homes)
        cardsHome += countOf(end, "\" pos=(" + home + ") size=104x144");
    EXPECT_EQ(cardsHome, 52) << end;
}

}  // namespace
