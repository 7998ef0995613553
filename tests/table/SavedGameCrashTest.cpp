// A save of the game in progress killed after any replacement of the settings
// file: the next launch shows the game as it was after the last complete save or
// after the one before, never a fresh deal.
#include <atomic>
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "app/Common.h"
#include "app/GameManager.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "engine/SettingsStore.h"
#include "server/ServerInteraction.h"
#include "table/GamePlayScene.h"
#include "table/HintSearch.h"
#include "table/TableSceneFixture.h"

namespace {

// How many more replacements of a settings file this process lives through; 0 for all.
std::atomic<int> g_replacementsToLive{0};
// Every replacement of a settings file so far.
std::atomic<int> g_replacements{0};

bool replacesSettings(const char* to) {
    const char* const name = "/settings.txt";
    const size_t length = std::strlen(to);
    return length >= std::strlen(name) && std::strcmp(to + length - std::strlen(name), name) == 0;
}

}  // namespace

// Stands in front of the C library's rename for the whole test program, the game
// library included: once armed, the process dies the moment the chosen
// replacement of the settings file is done, as a crash or a kill would end it.
extern "C" int rename(const char* from, const char* to) {
    using Rename = int (*)(const char*, const char*);
    static const Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    const int result = real(from, to);
    if (result != 0 || !replacesSettings(to))
        return result;
    ++g_replacements;
    if (g_replacementsToLive.load() > 0 && --g_replacementsToLive == 0)
        raise(SIGKILL);
    return result;
}

namespace {

class SavedGameCrashTest : public TableSceneTest {
protected:
    SavedGameCrashTest() : TableSceneTest(engine::Size(640, 1136), engine::Size(640, 1136)) {}

    void SetUp() override {
        TableSceneTest::SetUp();
        Common::IS_SPLASH = false;
        GameManager::getInstance()->setHasShownEducateHint(true);
    }

    // A launch on what is on disk: the store read again, and the play screen of a
    // launch with a game in progress.
    GamePlayScene* relaunch(int deal = 1) {
        engine::SettingsStore::getInstance()->setFilePath(dir.file("settings.txt"));
        runScene(GamePlayScene::scene(deal, true));
        screen = dynamic_cast<GamePlayScene*>(findByTag(LayerTag::kGamePlay));
        return screen;
    }
    // Plays the board's first hint, a move the same board always gives.
    void playFirstHint() {
        const auto hints = HintSearch::calculateHints(screen->game().board());
        ASSERT_FALSE(hints.empty());
        Card* card = GameHandler::getInstance()->cardOf(hints.front().cards.back());
        tap(screen->getTableLayer()->convertToWorldSpace(card->getPosition()));
        advance(1.2);
    }
    // Saves in a child process that is killed after its nth replacement of the
    // settings file; whether the child was killed before its save ended.
    bool saveKilledAfterReplacement(int n) {
        const pid_t child = fork();
        if (child == 0) {
            g_replacementsToLive = n;
            screen->saveGameStage();
            _exit(0);
        }
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        EXPECT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "status " << status;
        return killed;
    }

    GamePlayScene* screen = nullptr;
};

TEST_F(SavedGameCrashTest, KillAfterEachReplacementOfASaveRelaunchesOnTheLastSaveOrTheOneBefore) {
    relaunch(164);  // nothing stored: deal 164 afresh
    screen->saveGameStage();
    for (int move = 1; move <= 3; ++move) {
        SCOPED_TRACE("move " + std::to_string(move));
        const std::string savedBefore = dir.read("settings.txt");
        const BoardModel before = screen->game().board();
        playFirstHint();
        const BoardModel after = screen->game().board();
        ASSERT_NE(before, after);

        int replacements = 0;
        for (int n = 1; n <= 20; ++n) {
            const bool killed = saveKilledAfterReplacement(n);
            ASSERT_NE(relaunch(), nullptr);
            const BoardModel shown = screen->game().board();
            EXPECT_TRUE(shown == after || shown == before)
                << "killed after replacement " << n << ": the launch shows neither save";
            EXPECT_EQ(screen->getDealNumber(), 164);
            if (!killed) {
                EXPECT_EQ(shown, after) << "a save that ended shows what it saved";
                break;
            }
            ++replacements;
            // Back to the moment before the save: the previous save on disk and the move played.
            dir.write("settings.txt", savedBefore);
            relaunch();
            ASSERT_EQ(screen->game().board(), before);
            playFirstHint();
            ASSERT_EQ(screen->game().board(), after);
        }
        EXPECT_EQ(replacements, 1) << "one save replaces the settings file once";
        relaunch();
        ASSERT_EQ(screen->game().board(), after);
    }
}

// A win and a statistics reply change many stored values each; each reaches the
// file in one replacement.
TEST_F(SavedGameCrashTest, AWinAndAStatisticsReplyEachReplaceTheSettingsFileOnce) {
    relaunch(164);
    const std::string figures = R"({"status":true,"response":{"highestScore":900,"minTime":61,"totalWon":7,)"
                                R"("minMoves":88,"totalPlayed":12,"totalScore":5000,"totalMoves":900,"totalTime":700,)"
                                R"("bestScoringGame":164,"movesBestScoringGame":90,"timeBestScoringGame":300}})";
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"statistics reply",
         [&] { ServerInteraction::getInstance()->getServerResponseString(figures, "fetch_game_stats"); }},
        {"win", [&] { screen->onGameOver(); }},
    };
    for (const Case& c : cases) {
        const int before = g_replacements.load();
        c.change();
        EXPECT_EQ(g_replacements.load() - before, 1) << c.what;
    }
    EXPECT_EQ(UserDataHandler::getInstance()->getTotalGamesWon(), 8) << "the reply's 7, and the win";
}

}  // namespace
