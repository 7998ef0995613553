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
#include <vector>

#include "app/Common.h"
#include "app/GameManager.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "engine/FileUtils.h"
#include "engine/SettingsStore.h"
#include "server/ServerInteraction.h"
#include "table/GameHandler.h"
#include "table/GamePlayScene.h"
#include "table/HintSearch.h"
#include "table/TableSceneFixture.h"

namespace {

// How many more replacements of a stored file this process lives through; 0 for all.
std::atomic<int> g_replacementsToLive{0};
// Every replacement of a settings file so far.
std::atomic<int> g_replacements{0};
// Every replacement of a bookmark file so far.
std::atomic<int> g_bookmarkReplacements{0};

bool endsWith(const char* to, const char* name) {
    const size_t length = std::strlen(to);
    return length >= std::strlen(name) && std::strcmp(to + length - std::strlen(name), name) == 0;
}

}  // namespace

// Stands in front of the C library's rename for the whole test program, the game
// library included: once armed, the process dies the moment the chosen
// replacement of the settings file or the bookmark file is done, as a crash or a
// kill would end it.
extern "C" int rename(const char* from, const char* to) {
    using Rename = int (*)(const char*, const char*);
    static const Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    const int result = real(from, to);
    if (result != 0)
        return result;
    if (endsWith(to, "/settings.txt"))
        ++g_replacements;
    else if (endsWith(to, "/bookmark_dictionary"))
        ++g_bookmarkReplacements;
    else
        return result;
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

    // A launch on what is on disk: the store read again, a save the bookmark file
    // missed completed as the launch does, and the play screen of a launch with a
    // game in progress.
    GamePlayScene* relaunch(int deal = 1) {
        engine::SettingsStore::getInstance()->setFilePath(dir.file("settings.txt"));
        UserDataHandler::getInstance()->completeBookmarkStatus();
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

    // Plays one move, then saves it in children killed after the 1st, 2nd, ...
    // replacement of a stored file until a save ends. After each kill a launch must
    // show the board before the move or after it and pass the check; then the files
    // go back to how they were before the save. The replacements one save makes.
    int killTheSaveOfAMoveAfterEachReplacement(const std::vector<std::string>& files,
                                               const std::function<void(int)>& check) {
        std::vector<std::string> contents;
        for (const std::string& file : files)
            contents.push_back(dir.read(file));
        const BoardModel before = screen->game().board();
        playFirstHint();
        const BoardModel after = screen->game().board();
        EXPECT_NE(before, after);
        int replacements = 0;
        for (int n = 1; n <= 20; ++n) {
            const bool killed = saveKilledAfterReplacement(n);
            if (relaunch() == nullptr) {
                ADD_FAILURE() << "no play screen after replacement " << n;
                return replacements;
            }
            const BoardModel shown = screen->game().board();
            EXPECT_TRUE(shown == after || shown == before)
                << "killed after replacement " << n << ": the launch shows neither save";
            EXPECT_EQ(screen->getDealNumber(), 164);
            check(n);
            if (!killed) {
                EXPECT_EQ(shown, after) << "a save that ended shows what it saved";
                break;
            }
            ++replacements;
            // Back to the moment before the save: the previous save on disk and the move played.
            for (size_t i = 0; i < files.size(); ++i)
                dir.write(files[i], contents[i]);
            relaunch();
            EXPECT_EQ(screen->game().board(), before);
            playFirstHint();
            EXPECT_EQ(screen->game().board(), after);
        }
        return replacements;
    }

    GamePlayScene* screen = nullptr;
};

TEST_F(SavedGameCrashTest, KillAfterEachReplacementOfASaveRelaunchesOnTheLastSaveOrTheOneBefore) {
    relaunch(164);  // nothing stored: deal 164 afresh
    screen->saveGameStage();
    for (int move = 1; move <= 3; ++move) {
        SCOPED_TRACE("move " + std::to_string(move));
        EXPECT_EQ(killTheSaveOfAMoveAfterEachReplacement({"settings.txt"}, [](int) {}), 1)
            << "one save replaces the settings file once";
    }
}

// A bookmarked deal's save also writes the bookmark file: killed after any replacement
// of either file, the launch finds the bookmark entry and the game in progress alike,
// as the last save left them or as the one before did.
TEST_F(SavedGameCrashTest, ABookmarkedSaveKilledAfterAnyReplacementRelaunchesWithOneConsistentState) {
    UserDataHandler* store = UserDataHandler::getInstance();
    GameHandler::getInstance()->bookMarkGame(164);
    // The deal's bookmark entry as the launch finds it on disk, and the saved game's texts.
    auto entryOnDisk = [&] {
        const engine::ValueMap status =
            engine::FileUtils::getInstance()->getValueMapFromFile(dir.file("bookmark_dictionary"));
        const auto entry = status.find("164");
        return entry == status.end() ? engine::ValueMap() : entry->second.asValueMap();
    };
    auto savedTexts = [&] {
        engine::ValueMap texts;
        texts["bookmark_game_data"] = engine::Value(store->getGameInterMediateStage());
        texts["bookmark_user_move_data"] = engine::Value(store->getGameUndoData());
        return texts;
    };
    ASSERT_NE(relaunch(164), nullptr);
    screen->saveGameStage();
    ASSERT_EQ(entryOnDisk(), savedTexts());
    for (int move = 1; move <= 2; ++move) {
        SCOPED_TRACE("move " + std::to_string(move));
        const int replacements =
            killTheSaveOfAMoveAfterEachReplacement({"settings.txt", "bookmark_dictionary"}, [&](int n) {
                EXPECT_EQ(entryOnDisk(), savedTexts())
                    << "killed after replacement " << n << ": the bookmark entry and the game in progress differ";
                EXPECT_TRUE(GameHandler::getInstance()->isBookMarkGame(164));
            });
        EXPECT_EQ(replacements, 2) << "one save replaces the settings once and the bookmark file once";
    }
    GameHandler::getInstance()->deleteBookedMarkGame(164);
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
