/*
 * Tests a key-value store of typed settings that is backed by one text file. Setters change values
 * in memory and flush writes them out, while setFilePath drops what is in memory and reads the
 * file again, so the tests use it to play a restart. They cover what survives that round trip, how
 * missing or differently typed values read, and what becomes of damaged files and abandoned
 * temporaries. The last test kills a writing process to show that a flush replaces the file as a
 * whole.
 */
#include "engine/SettingsStore.h"

#include <climits>
#include <csignal>
#include <dirent.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/Log.h"
#include "kit/TempDir.h"

namespace {

// The store is one per process; every test points it at a file of its own.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedPath_ = store->getFilePath();
        store->setFilePath(path);
    }
    // Runs before the fixture's members are destroyed, so the shared store is off this test's
    // folder by then and the next test finds it as this one did.
    void TearDown() override { store->setFilePath(savedPath_); }

    // Reads the file again as a new run of the game would.
    void reload() { store->setFilePath(path); }

    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    kit::TempDir dir;
    // Has to stay below dir, since members are initialised in the order of declaration and this
    // one asks dir for its path.
    std::string path = dir.file("settings.txt");

private:
    std::string savedPath_;
};

TEST_F(SettingsStoreTest, EveryKindSurvivesAFlushAndReload) {
    // Tabs, line breaks and backslashes, one of them at the very end, must come back as part of
    // the value and not be taken for the file's own separators.
    const std::string awkward = "tab\there\nnew line\r\\back\\slash end\\";
    store->setBoolForKey("sound_val", false);
    store->setBoolForKey("DeveloperModeIsOn", true);
    store->setIntegerForKey("user_id_key", -1);
    store->setIntegerForKey("min", INT_MIN);
    store->setIntegerForKey("max", INT_MAX);
    store->setFloatForKey("scale", 0.68f);
    store->setDoubleForKey("precise", 0.1);
    store->setStringForKey("user_name_key", "Jos\xC3\xA9 \xF0\x9F\x83\x8F");
    store->setStringForKey("game_intermediate_stage", awkward);
    store->setStringForKey("empty", "");
    store->setStringForKey("key with\ttab", "v");
    ASSERT_TRUE(store->flush());

    reload();
    // The defaults differ from the stored values here, so a key lost on the way would show up as a
    // wrong answer.
    EXPECT_FALSE(store->getBoolForKey("sound_val", true));
    EXPECT_TRUE(store->getBoolForKey("DeveloperModeIsOn", false));
    EXPECT_EQ(store->getIntegerForKey("user_id_key", 5), -1);
    EXPECT_EQ(store->getIntegerForKey("min"), INT_MIN);
    EXPECT_EQ(store->getIntegerForKey("max"), INT_MAX);
    // Compared exactly and not within a tolerance: the text form of a float or double must give
    // back the same value.
    EXPECT_EQ(store->getFloatForKey("scale"), 0.68f);
    EXPECT_EQ(store->getDoubleForKey("precise"), 0.1);
    EXPECT_EQ(store->getStringForKey("user_name_key"), "Jos\xC3\xA9 \xF0\x9F\x83\x8F");
    EXPECT_EQ(store->getStringForKey("game_intermediate_stage"), awkward);
    // A stored empty text is a value of its own and must not fall back to the default.
    EXPECT_EQ(store->getStringForKey("empty", "default"), "");
    EXPECT_TRUE(store->hasKey("empty"));
    EXPECT_EQ(store->getStringForKey("key with\ttab"), "v");
    // An empty path means the file was accepted; a rejected one would have been moved aside.
    EXPECT_EQ(store->getMovedAsidePath(), "");
}

TEST_F(SettingsStoreTest, KeysNeverSetReadTheirDefaults) {
    EXPECT_TRUE(store->getBoolForKey("is_first_install", true));
    EXPECT_EQ(store->getIntegerForKey("current_theme", 1), 1);
    EXPECT_EQ(store->getFloatForKey("f", 2.5f), 2.5f);
    EXPECT_EQ(store->getDoubleForKey("d", -3.25), -3.25);
    EXPECT_EQ(store->getStringForKey("user_name_key", "You"), "You");
    // Reading with a default, as just done, must not store that default.
    EXPECT_FALSE(store->hasKey("user_name_key"));
}

TEST_F(SettingsStoreTest, NumbersConvertAcrossKindsAndTextsDoNot) {
    store->setIntegerForKey("int", 3);
    store->setBoolForKey("bool", true);
    store->setDoubleForKey("real", -2.75);
    store->setDoubleForKey("huge", 1e300);
    store->setStringForKey("text", "12");
    EXPECT_TRUE(store->getBoolForKey("int"));
    EXPECT_EQ(store->getIntegerForKey("bool"), 1);
    // Fractions are cut off towards zero: -2.75 gives -2, not -3.
    EXPECT_EQ(store->getIntegerForKey("real"), -2);
    // A number outside the range of int reads as 0 and not as the default 9, because the key does
    // exist and holds a number.
    EXPECT_EQ(store->getIntegerForKey("huge", 9), 0);
    EXPECT_EQ(store->getDoubleForKey("int"), 3.0);
    // A text is not parsed even if it looks like a number: the default 7 comes back, not 12. The
    // next check holds the same for a number read as text.
    EXPECT_EQ(store->getIntegerForKey("text", 7), 7);
    EXPECT_EQ(store->getStringForKey("int", "none"), "none");
}

TEST_F(SettingsStoreTest, OnlyFlushedValuesReachTheFile) {
    store->setIntegerForKey("games_played_key", 1);
    ASSERT_TRUE(store->flush());
    store->setIntegerForKey("games_played_key", 2);
    store->setIntegerForKey("games_won_key", 1);
    // Drops the second count and the win, which were set after the flush and existed only in
    // memory.
    reload();
    EXPECT_EQ(store->getIntegerForKey("games_played_key"), 1);
    EXPECT_FALSE(store->hasKey("games_won_key"));

    // A deletion is a change like any other and reaches the file only with the next flush.
    store->deleteValueForKey("games_played_key");
    ASSERT_TRUE(store->flush());
    reload();
    EXPECT_FALSE(store->hasKey("games_played_key"));
}

TEST_F(SettingsStoreTest, FlushCreatesAMissingFolder) {
    std::string nested = dir.file("not/yet/there/settings.txt");
    // Pointing the store at a path whose folders do not exist is allowed; they are made when there
    // is something to write.
    store->setFilePath(nested);
    store->setIntegerForKey("k", 4);
    ASSERT_TRUE(store->flush());
    // Setting the same path again forces a read from disk, so the value below cannot come from
    // memory.
    store->setFilePath(nested);
    EXPECT_EQ(store->getIntegerForKey("k"), 4);
}

TEST_F(SettingsStoreTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    store->setIntegerForKey("best_score_key", 4200);
    store->setStringForKey("user_name_key", "Ana");
    ASSERT_TRUE(store->flush());
    const std::string good = dir.read("settings.txt");

    std::string flipped = good;
    // 4200 becomes 5200, still a well-formed number, so the change can be noticed only by checking
    // the content as a whole.
    flipped[flipped.find("4200")] = '5';
    // Each entry must be refused in full, with no values rescued from the intact part. The binary
    // one passes its length because the text would otherwise end at its first zero byte. An empty
    // file counts as damaged too, unlike a file that does not exist.
    const std::string damaged[] = {
        good.substr(0, good.size() / 2),  // cut short
        good.substr(0, good.size() - 1),  // last newline missing
        flipped,                          // one digit changed
        good + "s\textra\tline\n",        // text after the end line
        "<?xml version=\"1.0\"?><map/>",  // another program's format
        std::string("\0\0\0\xff", 4),     // binary garbage
        "",                               // empty
    };
    for (const std::string& content : damaged) {
        SCOPED_TRACE(content);
        // A folder for each case keeps the name of the moved file free; in a shared one the second
        // case would get a numbered name.
        kit::TempDir caseDir;
        caseDir.write("settings.txt", content);
        // Must exist before the path is set, since the message is logged while the file is being
        // read.
        engine::LogCapture capture;
        store->setFilePath(caseDir.file("settings.txt"));

        EXPECT_FALSE(store->hasKey("best_score_key"));
        EXPECT_EQ(store->getMovedAsidePath(), caseDir.file("settings.txt.damaged"));
        EXPECT_EQ(caseDir.read("settings.txt.damaged"), content);
        EXPECT_TRUE(capture.contains("unreadable"));

        // The next flush writes a fresh file and leaves the damaged one alone.
        store->setIntegerForKey("best_score_key", 1);
        ASSERT_TRUE(store->flush());
        EXPECT_EQ(caseDir.read("settings.txt.damaged"), content);
        store->setFilePath(caseDir.file("settings.txt"));
        EXPECT_EQ(store->getIntegerForKey("best_score_key"), 1);
    }
}

TEST_F(SettingsStoreTest, ASecondDamagedFileDoesNotReplaceTheFirst) {
    dir.write("settings.txt", "first damage");
    // Moves the bad file away, so the write below creates a new file under the same name.
    reload();
    dir.write("settings.txt", "second damage");
    reload();
    EXPECT_EQ(dir.read("settings.txt.damaged"), "first damage");
    EXPECT_EQ(dir.read("settings.txt.damaged.1"), "second damage");
}

// Counts the entries in a folder whose name carries the marker of the store's unfinished writes. A
// folder that cannot be opened gives 0, and the listing is then neither read nor closed.
int temporariesIn(const std::string& folder) {
    int count = 0;
    DIR* listing = opendir(folder.c_str());
    while (const dirent* entry = listing ? readdir(listing) : nullptr)
        count += std::string(entry->d_name).find(".kestrow-tmp-") != std::string::npos;
    if (listing)
        closedir(listing);
    return count;
}

TEST_F(SettingsStoreTest, OpeningTheStoreRemovesTheTemporariesOfWritersThatDied) {
    store->setIntegerForKey("kept", 7);
    ASSERT_TRUE(store->flush());
    const std::string dead = std::to_string(kit::endedProcessId());
    // A temporary with this process's own pid is also stale: the store is opening the file, not in
    // the middle of writing it.
    const std::string own = std::to_string(getpid());
    struct Leftover {
        std::string name;
        bool removed;
    };
    // A name is removed only if it starts with this store's file name, carries the marker and a
    // numeric pid, and that pid belongs to no other running process. Each entry that stays breaks
    // one of these conditions.
    const Leftover leftovers[] = {
        {"settings.txt.kestrow-tmp-" + dead + "-0", true},
        {"settings.txt.kestrow-tmp-" + own + "-12", true},
        // pid 1 runs as long as the machine does: its write may still be renamed.
        {"settings.txt.kestrow-tmp-1-3", false},
        {"other.txt.kestrow-tmp-" + dead + "-0", false},
        {"settings.txt.kestrow-tmp-notapid", false},
        // Not a name this library writes.
        {"settings.txt.tmp-" + dead + "-0", false},
    };
    for (const Leftover& leftover : leftovers)
        dir.write(leftover.name, std::string(5000, 'x'));

    reload();
    EXPECT_EQ(store->getIntegerForKey("kept"), 7);
    // access fails once the file is gone, so its result is compared with whether the entry should
    // have been removed.
    for (const Leftover& leftover : leftovers)
        EXPECT_EQ(access(dir.file(leftover.name).c_str(), F_OK) != 0, leftover.removed) << leftover.name;
}

// A child process flushes new generations of the settings as fast as it can and is
// killed at a different moment each round. Whatever the moment, the file must read
// back whole as one generation: the last one before the kill, or the one after.
TEST_F(SettingsStoreTest, FlushKilledAtAnyMomentLeavesOldOrNewFile) {
    // Generation 0 has to be on disk before the first fork, because the child takes its starting
    // number from the file.
    store->setIntegerForKey("generation", 0);
    store->setStringForKey("payload", std::string(20000, 'a'));
    ASSERT_TRUE(store->flush());

    int lastGeneration = 0;
    for (int round = 0; round < 60; ++round) {
        int done[2];
        // The child sends one byte through this pipe for each finished flush, so the parent knows
        // how many generations are surely on disk.
        ASSERT_EQ(pipe(done), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(done[0]);
            engine::SettingsStore* childStore = engine::SettingsStore::getInstance();
            // The fork copied the parent's store with its values; this replaces them with what the
            // file holds.
            childStore->setFilePath(path);
            int generation = childStore->getIntegerForKey("generation");
            // The child never leaves this loop by itself, so it cannot return into the test runner
            // and carry on with the tests a second time.
            for (;;) {
                ++generation;
                childStore->setIntegerForKey("generation", generation);
                // Length and letter both follow from the generation, which exposes a mix of two
                // writes: generation 30 has 20030 letters 'e', as 30 % 26 is 4.
                childStore->setStringForKey("payload", std::string(20000 + generation % 977, 'a' + generation % 26));
                if (childStore->flush()) {
                    char tick = 1;
                    (void)!write(done[1], &tick, 1);  // one byte per flush completed
                }
            }
        }
        // With the parent's writing end closed, read reports the end of the pipe if the child dies
        // early; otherwise the loop below would wait for ever.
        close(done[1]);
        // Let one to three flushes complete, then kill the child somewhere in a later
        // one; the pause only varies where it is hit, nothing measures it.
        const int flushes = 1 + round % 3;
        int ticked = 0;
        char tick = 0;
        while (ticked < flushes && read(done[0], &tick, 1) == 1)
            ++ticked;
        // Between 0 and 2999 microseconds: round 1 waits 397, round 8 waits 3176 - 3000 = 176.
        usleep(static_cast<useconds_t>((round * 397) % 3000));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child ensures that its write has stopped and its pid is free before the
        // reload, which removes temporaries only of processes that have ended.
        waitpid(child, &status, 0);
        close(done[0]);
        ASSERT_EQ(ticked, flushes) << "the child stopped flushing in round " << round;

        reload();
        // A half-written file would have been refused and moved aside, so an empty path shows that
        // it was read whole.
        ASSERT_EQ(store->getMovedAsidePath(), "") << "round " << round;
        ASSERT_EQ(temporariesIn(dir.path()), 0) << "a killed write leaves no temporary behind, round " << round;
        int generation = store->getIntegerForKey("generation", -1);
        // Every byte received stands for a finished flush: from generation 10 with three flushes,
        // at least 13 must be there. It may be more, since the child goes on flushing until the
        // kill.
        ASSERT_GE(generation, lastGeneration + flushes) << "round " << round;
        ASSERT_EQ(store->getStringForKey("payload"), std::string(20000 + generation % 977, 'a' + generation % 26))
            << "round " << round;
        // The next child continues from the generation that survived, so the numbers only grow
        // from round to round.
        lastGeneration = generation;
    }
}

}  // namespace
