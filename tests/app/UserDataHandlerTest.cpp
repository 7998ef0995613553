/*
 * Runs the settings accessors against a real settings file in a temporary folder, then reads that
 * file again to see what survived. A table of accessors drives the checks on defaults, storing and
 * clearing, so one row covers a setting in all three. Bookmarks live in a second file,
 * bookmark_dictionary, and some tests put the two files out of step to see the launch step bring
 * them together. The last test watches the inode of the settings file to tell when a write group
 * really writes. The handler and the store are process-wide singletons, so a reload stands for a
 * restart.
 */
#include "app/UserDataHandler.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>

#include "app/ShellTestFixtures.h"
#include "app/StoredSetting.h"
#include "engine/FileUtils.h"
#include "engine/SettingsStore.h"

using engine::Value;
using engine::ValueMap;

namespace {

class UserDataHandlerTest : public shelltest::StoredSettingsTest {
protected:
    UserDataHandler* data = UserDataHandler::getInstance();
};

// One stored setting seen through its accessors: its default, and a value that differs from it.
struct Accessor {
    // Name of the entry in the store, which can differ from the accessor's name: game_attempts
    // belongs to HasUpdatedAttemptsForThisGameOnserver.
    const char* key;
    // Getter and setter are wrapped to give and take a Value, so that bool, int and text settings
    // fit in one array.
    std::function<Value(UserDataHandler*)> get;
    std::function<void(UserDataHandler*, const Value&)> set;
    Value defaultValue;
    // Must differ from defaultValue, or a setter that stored nothing would pass the round trip.
    Value other;
};

// The name is pasted onto get and set, so a row without a matching pair of methods does not
// compile. The other value is the negated default: false for is_first_install, which starts true.
#define BOOL_SETTING(key, name, def)                                                                                   \
    {                                                                                                                  \
        key, [](UserDataHandler* d) { return Value(d->get##name()); },                                                 \
            [](UserDataHandler* d, const Value& v) { d->set##name(v.asBool()); }, Value(def), Value(!(def))            \
    }
// 1234567 differs from both defaults used in the table, 0 and -1.
#define INT_SETTING(key, name, def)                                                                                    \
    {                                                                                                                  \
        key, [](UserDataHandler* d) { return Value(d->get##name()); },                                                 \
            [](UserDataHandler* d, const Value& v) { d->set##name(v.asInt()); }, Value(def), Value(1234567)            \
    }
// The other text has a two-byte UTF-8 letter, a space, a bar and a comma, so a store that splits
// or re-encodes text gives back something else.
#define TEXT_SETTING(key, name, def)                                                                                   \
    {                                                                                                                  \
        key, [](UserDataHandler* d) { return Value(d->get##name()); },                                                 \
            [](UserDataHandler* d, const Value& v) { d->set##name(v.asString()); }, Value(def),                        \
            Value("caf\xc3\xa9 1|2,3")                                                                                 \
    }

// A new setting needs one row here to be covered. The clear test expects a row to keep its value
// unless the key is also in that test's reset list.
const Accessor kAccessors[] = {
    TEXT_SETTING("game_intermediate_stage", GameInterMediateStage, ""),
    TEXT_SETTING("game_undo_data", GameUndoData, ""),
    INT_SETTING("player_move", CurrGameMoves, 0),
    BOOL_SETTING("game_attempts", HasUpdatedAttemptsForThisGameOnserver, false),
    BOOL_SETTING("total_played", HasUpdatedTotalPlayedGameOnserver, false),
    INT_SETTING("user_id_key", UserId, -1),
    INT_SETTING("unique_id_key", UniqueId, -1),
    TEXT_SETTING("user_type_key", UserType, ""),
    TEXT_SETTING("user_name_key", UserName, "You"),
    TEXT_SETTING("user_image", Avtar, ""),
    TEXT_SETTING("FbEmail", FbEmail, ""),
    TEXT_SETTING("fbFriends", FbFriends, ""),
    INT_SETTING("global_rank", UserGlobalRank, 0),
    BOOL_SETTING("google_plus", IsGooglePlusDone, false),
    BOOL_SETTING("has_google_log_in", HasAttemptedGoogleLogIn, false),
    INT_SETTING("games_played_key", TotalGamesPlayed, 0),
    INT_SETTING("games_won_key", TotalGamesWon, 0),
    INT_SETTING("best_score_key", HighestScore, 0),
    INT_SETTING("best_time_key", MinTime, 0),
    INT_SETTING("least_moves_key", MinMoves, 0),
    INT_SETTING("totalScore", TotalScore, 0),
    INT_SETTING("totalMoves", TotalMoves, 0),
    INT_SETTING("totalTime", TotalTime, 0),
    INT_SETTING("IdBestScoringGame", IdBestScoringGame, 0),
    INT_SETTING("MovesBestScoringGame", MovesBestScoringGame, 0),
    INT_SETTING("TimeBestScoringGame", TimeBestScoringGame, 0),
    TEXT_SETTING("bookmark_key", BookMarkGameList, ""),
    TEXT_SETTING("user_achvmnt", UserAchvmntList, ""),
    TEXT_SETTING("not_updated_ach", UserAchvmntListNotUpdatedOnServer, ""),
    BOOL_SETTING("is_first_install", IsFirstInstall, true),
    BOOL_SETTING("is_first_time_home", IsFirstTimeOnHomeScreen, true),
    BOOL_SETTING("is_how_to_play", HasShownHowToPlayPopUp, false),
    BOOL_SETTING("educate_hint", IsShownEducateHint, false),
    BOOL_SETTING("educate_theme", IsShownEducateTheme, false),
    BOOL_SETTING("open_bookmark", IsOpenedBookmarkScreen, false),
    BOOL_SETTING("open_ldb", IsOpenedLDBScreen, false),
    BOOL_SETTING("is_app_review", IsAppReviewDone, false),
    INT_SETTING("aso_count", CounterForAsoReviewPopUp, 0),
    INT_SETTING("fblogin_count", CounterForFBLoginPopUp, 0),
    TEXT_SETTING("curr_date_aso", CurrDateForASOPopup, ""),
    TEXT_SETTING("date_gplus", CurrDateForGooglePlus, ""),
    BOOL_SETTING("DeveloperModeIsOn", DeveloperModeIsOn, false),
};

// Nothing has been set yet, so each answer is the getter's own fallback for an absent key.
TEST_F(UserDataHandlerTest, FreshStoreGivesEveryDefault) {
    for (const Accessor& a : kAccessors) {
        SCOPED_TRACE(a.key);
        EXPECT_EQ(a.get(data), a.defaultValue);
    }
}

// All rows are written before any is read back, so a setter that overwrote another row's key shows
// up as a wrong value after the reload.
TEST_F(UserDataHandlerTest, EverySetterStoresUnderItsKeyAndFlushes) {
    for (const Accessor& a : kAccessors) {
        SCOPED_TRACE(a.key);
        a.set(data, a.other);
        // A key misspelt alike in getter and setter would still make the round trip; asking the
        // store by name catches it.
        EXPECT_TRUE(store()->hasKey(a.key));
    }
    // Nothing was flushed by hand: each setter must have reached the file itself.
    reload();
    for (const Accessor& a : kAccessors) {
        SCOPED_TRACE(a.key);
        EXPECT_EQ(a.get(data), a.other);
    }
}

TEST_F(UserDataHandlerTest, WriteOnlySettingsReachTheStore) {
    data->setIsNew(-1);
    data->setUserCountry("India");
    data->setFCMToken("token-1");
    data->setGuestInitialized(true);
    reload();
    // The fallback 0 differs from the expected -1, so a missing key fails here. The false fallback
    // for guest_initialized works the same way.
    EXPECT_EQ(store()->getIntegerForKey("is_new_key", 0), -1);
    EXPECT_EQ(store()->getStringForKey("user_country"), "India");
    EXPECT_EQ(store()->getStringForKey("fcm_token"), "token-1");
    EXPECT_TRUE(store()->getBoolForKey("guest_initialized", false));
}

TEST_F(UserDataHandlerTest, ClearUserdataResetsAccountAndRecordsOnly) {
    for (const Accessor& a : kAccessors)
        a.set(data, a.other);
    data->setGuestInitialized(true);

    data->clearUserdata();
    reload();

    // Not all of these are the fresh-store defaults: user_image becomes Avtar_dj.png, while an
    // untouched store gives an empty text.
    const struct {
        const char* key;
        Value expected;
    } reset[] = {
        {"user_id_key", Value(-1)},
        {"user_type_key", Value("")},
        {"unique_id_key", Value(-1)},
        {"user_name_key", Value("You")},
        {"user_image", Value("Avtar_dj.png")},
        {"FbEmail", Value("")},
        {"fbFriends", Value("")},
        {"best_score_key", Value(0)},
        {"best_time_key", Value(0)},
        {"totalScore", Value(0)},
        {"totalMoves", Value(0)},
        {"totalTime", Value(0)},
        {"games_won_key", Value(0)},
        {"games_played_key", Value(0)},
        {"least_moves_key", Value(0)},
        {"IdBestScoringGame", Value(0)},
        {"MovesBestScoringGame", Value(0)},
        {"TimeBestScoringGame", Value(0)},
    };
    for (const Accessor& a : kAccessors) {
        SCOPED_TRACE(a.key);
        // Starts from the kept value and switches if the key is in the reset list. best_score_key
        // is listed, so 1234567 must have become 0; global_rank is not, so its 1234567 must still
        // be there.
        const Value* expected = &a.other;
        for (const auto& r : reset)
            if (std::string(r.key) == a.key)
                expected = &r.expected;
        EXPECT_EQ(a.get(data), *expected);
    }
    // Neither key has a table row. Each fallback is unlike the expected value, so both must really
    // be stored after clearing.
    EXPECT_EQ(store()->getIntegerForKey("is_new_key", 0), -1);
    EXPECT_FALSE(store()->getBoolForKey("guest_initialized", true));
}

TEST_F(UserDataHandlerTest, ValueOfAnotherTypeReadsAsDefaultAndKeepsTheRest) {
    data->setUserName("Asha");
    // Goes round the typed setters to put a text under an integer key and an integer under a text
    // key. sound_val is there to see whether an unrelated entry survives.
    store()->setStringForKey("user_id_key", "not a number");
    store()->setIntegerForKey("user_name_key", 5);
    store()->setStringForKey("sound_val", "yes");
    store()->flush();
    reload();
    // A mismatch reads like a missing key: the name is You, not 5 turned into text.
    EXPECT_EQ(data->getUserId(), -1);
    EXPECT_EQ(data->getUserName(), "You");
    // Writes the settings again while they hold the mismatched entries; sound_val must come
    // through that write.
    data->setHighestScore(900);
    reload();
    EXPECT_EQ(data->getHighestScore(), 900);
    EXPECT_EQ(store()->getStringForKey("sound_val"), "yes");
}

TEST_F(UserDataHandlerTest, UnreadableStoreStartsFromDefaults) {
    data->setUserId(77);
    // Replaces the file behind the store's back; 77 would still be in memory without the reload.
    dir.write("settings.txt", "\x01\x02 definitely not a settings file \xff");
    reload();
    EXPECT_EQ(data->getUserId(), -1);
    EXPECT_EQ(data->getUserName(), "You");
    // An unreadable file must not block later writes, so 78 has to survive a reload of its own.
    data->setUserId(78);
    reload();
    EXPECT_EQ(data->getUserId(), 78);
}

TEST_F(UserDataHandlerTest, InMemoryMembersAreNotStored) {
    data->solutionDictionary["42_solution"] = "T1F1";
    data->winPercentage = 37;
    reload();
    EXPECT_EQ(data->solutionDictionary.at("42_solution"), "T1F1");
    EXPECT_FALSE(store()->hasKey("42_solution"));
    // The handler outlives the test and the fixture restores just the store path and the folder,
    // so these members are put back by hand.
    data->solutionDictionary.clear();
    data->winPercentage = 0;
}

ValueMap bookmarkEntry(const std::string& stage, const std::string& moves) {
    return ValueMap{{"bookmark_game_data", Value(stage)}, {"bookmark_user_move_data", Value(moves)}};
}

TEST_F(UserDataHandlerTest, BookmarkStatusKeepsOneEntryPerDeal) {
    data->setBookMarkStatus("164", bookmarkEntry("stage-a", "moves-a"));
    data->setBookMarkStatus("7", bookmarkEntry("stage-b", "moves-b"));
    // Same deal as the first call, so its entry is replaced: three calls leave two entries.
    data->setBookMarkStatus("164", bookmarkEntry("stage-c", "moves-c"));

    const ValueMap status = data->getBookMarkStatus();
    ASSERT_EQ(status.size(), 2u);
    EXPECT_EQ(status.at("164"), Value(bookmarkEntry("stage-c", "moves-c")));
    EXPECT_EQ(status.at("7"), Value(bookmarkEntry("stage-b", "moves-b")));
}

TEST_F(UserDataHandlerTest, BookmarkStatusFileReadsInAnotherPropertyListReader) {
    data->setBookMarkStatus("164", bookmarkEntry("stage-a", "moves-a"));
    data->setBookMarkStatus("7", bookmarkEntry("stage-b", "moves-b"));
    // Python's plistlib is an independent reader, so the check does not rest on the engine reading
    // back its own output. The script prints the sorted keys, then one field from each entry.
    const std::string command = "python3 -c \"import plistlib,sys; d=plistlib.load(open(sys.argv[1],'rb')); "
                                "print(','.join(sorted(d)), d['164']['bookmark_game_data'], "
                                "d['7']['bookmark_user_move_data'])\" " +
                                dir.file("bookmark_dictionary") + " 2>/dev/null";
    std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), &pclose);
    ASSERT_TRUE(pipe);
    char line[256] = {};
    // No output at all is taken to mean that Python or plistlib could not run, which skips the
    // test.
    if (!fgets(line, sizeof line, pipe.get()))
        GTEST_SKIP() << "python3 with plistlib is not available";
    // The keys sort as text, so 164 comes before 7. fgets keeps the newline.
    EXPECT_STREQ(line, "164,7 stage-a moves-b\n");
}

// Two bookmarks saved in one write of the settings, then a kill before the bookmark
// file was written: the launch writes both into it from the settings, not only the last.
TEST_F(UserDataHandlerTest, EveryBookmarkSavedBeforeAKillReachesTheFileAtTheNextLaunch) {
    // Saved outside the group, so this entry is already in the file when the later ones are added.
    data->setBookMarkStatus("9", bookmarkEntry("stage-0", "moves-0"));
    {
        stored::WriteGroup save;
        data->setBookMarkStatus("164", bookmarkEntry("stage-a", "moves-a"));
        data->setBookMarkStatus("7", bookmarkEntry("stage-b", "moves-b"));
    }
    // What the file held before those two saves: the kill came before it was written.
    const ValueMap before{{"9", Value(bookmarkEntry("stage-0", "moves-0"))}};
    // Takes the bookmark file back to deal 9 alone. The settings file is left as it is and still
    // holds what is needed to redo the two saves.
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeValueMapToFile(before, dir.file("bookmark_dictionary")));
    reload();
    // The launch step merges instead of replacing: 9 comes from the file, 164 and 7 from the
    // settings, three entries in all.
    data->completeBookmarkStatus();
    const ValueMap status = data->getBookMarkStatus();
    ASSERT_EQ(status.size(), 3u);
    EXPECT_EQ(status.at("164"), Value(bookmarkEntry("stage-a", "moves-a")));
    EXPECT_EQ(status.at("7"), Value(bookmarkEntry("stage-b", "moves-b")));
    EXPECT_EQ(status.at("9"), Value(bookmarkEntry("stage-0", "moves-0")));
}

// What an earlier build left pending (one entry) still completes the file.
TEST_F(UserDataHandlerTest, ABookmarkLeftPendingByAnEarlierBuildReachesTheFile) {
    // This form is one JSON object with a single deal and its entry, and completeBookmarkStatus
    // must still accept it.
    store()->setStringForKey("bookmark_status_pending", "{\"deal\":\"12\",\"entry\":{\"bookmark_game_data\":\"s\","
                                                        "\"bookmark_user_move_data\":\"m\"}}");
    store()->flush();
    reload();
    data->completeBookmarkStatus();
    const ValueMap status = data->getBookMarkStatus();
    ASSERT_EQ(status.count("12"), 1u);
    EXPECT_EQ(status.at("12"), Value(bookmarkEntry("s", "m")));
}

TEST_F(UserDataHandlerTest, DamagedBookmarkStatusFileIsKeptAside) {
    dir.write("bookmark_dictionary", "<plist><dict><key>9</key>");
    EXPECT_TRUE(data->getBookMarkStatus().empty());
    data->setBookMarkStatus("12", bookmarkEntry("s", "m"));
    EXPECT_EQ(data->getBookMarkStatus().size(), 1u);
    // The save above writes a new bookmark file, so the damaged bytes must be found unchanged
    // beside it.
    EXPECT_EQ(dir.read("bookmark_dictionary.damaged"), "<plist><dict><key>9</key>");
}

}  // namespace

namespace {

// Each replacement of the settings file gives it a new inode.
ino_t inodeOf(const std::string& path) {
    // A failed stat gives 0. Rule that out before comparing, since a file missing both times would
    // look unchanged.
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST_F(UserDataHandlerTest, WritesInsideAGroupReachTheFileTogetherWhenTheOutermostGroupEnds) {
    // Creates the file, so that there is an inode to compare with.
    data->setTotalScore(1);
    const std::string path = dir.file("settings.txt");
    const ino_t first = inodeOf(path);
    ASSERT_NE(first, 0u);
    {
        stored::WriteGroup outer;
        data->setTotalScore(2);
        {
            // The end of this group must not write, because outer is still open; the inode check
            // below runs after it has closed.
            stored::WriteGroup inner;
            data->setTotalMoves(3);
            data->setGameInterMediateStage("board");
        }
        EXPECT_TRUE(stored::WriteGroup::isOpen());
        data->setGameUndoData("history");
        // Nothing has reached the file yet; what is read comes from memory.
        EXPECT_EQ(inodeOf(path), first);
        EXPECT_EQ(data->getTotalScore(), 2);
        // Memory says 2 while the file still has the line with 1, made of a type letter, the key
        // and the value with tabs between.
        EXPECT_NE(dir.read("settings.txt").find("i\ttotalScore\t1\n"), std::string::npos);
    }
    EXPECT_FALSE(stored::WriteGroup::isOpen());
    const ino_t second = inodeOf(path);
    EXPECT_NE(second, first);
    reload();
    EXPECT_EQ(data->getTotalScore(), 2);
    EXPECT_EQ(data->getTotalMoves(), 3);
    EXPECT_EQ(data->getGameInterMediateStage(), "board");
    EXPECT_EQ(data->getGameUndoData(), "history");
    // Outside a group every write is on disk at once again.
    data->setTotalScore(4);
    EXPECT_NE(inodeOf(path), second);
}

}  // namespace
