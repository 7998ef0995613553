/*
 * Keeps the player's account, statistics, saved game and one-time flags as separate values in the
 * settings store, and the bookmark status of each deal in a file beside it. The plain accessors
 * cache nothing: a getter reads the store on each call, and a setter flushes it before returning
 * unless a WriteGroup is open. Bookmark status takes a longer path, through a pending copy in the
 * settings that setBookMarkStatus records and completeBookmarkStatus replays into the file. The
 * key texts are the link to data already on a device, so a changed key reads as never written.
 */
#include "app/UserDataHandler.h"

#include "app/JsonHelper.h"
#include "app/StoredSetting.h"
#include "engine/FileUtils.h"
#include "table/GameHandler.h"

using namespace stored;

namespace {

const char* const kBookmarkStatusFile = "bookmark_dictionary";

// The last bookmark entry a save made, kept in the settings with the rest of that save.
const char* const kPendingBookmarkStatusKey = "bookmark_status_pending";

std::string bookmarkStatusPath() { return engine::FileUtils::getInstance()->getWritablePath() + kBookmarkStatusFile; }

// Reads the whole map, replaces one deal's entry and writes the map back, so the entries of other
// deals are carried over. Callers make sure the entry is already in the flushed settings, because
// this write can be interrupted.
void writeBookmarkStatusEntry(const std::string& dealKey, const engine::ValueMap& entry) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = bookmarkStatusPath();
    // A file that does not exist yet gives an empty map too; the existence check below tells that
    // ordinary first write from a damaged file.
    engine::ValueMap status = files->getValueMapFromFile(path);
    if (status.empty() && files->isFileExist(path)) {
        // The file is only ever written with an entry in it, so an empty read means it
        // is damaged. Keep its bytes aside rather than overwrite the only copy.
        files->writeStringToFile(files->getStringFromFile(path), path + ".damaged");
    }
    // After a damaged read the map is empty here, so the new file starts with this entry alone.
    status[dealKey] = engine::Value(entry);
    files->writeValueMapToFile(status, path);
}

}  // namespace

// Created on the first call and never deleted, so the pointer stays valid until the process ends.
UserDataHandler* UserDataHandler::getInstance() {
    static UserDataHandler* instance = new UserDataHandler();
    return instance;
}

std::string UserDataHandler::getGameInterMediateStage() { return readText("game_intermediate_stage", ""); }
void UserDataHandler::setGameInterMediateStage(const std::string& stage) {
    writeText("game_intermediate_stage", stage);
}

// The history belongs to the board in game_intermediate_stage. A caller saving both should hold a
// WriteGroup, or a stop between the two flushes leaves a board with another board's history.
std::string UserDataHandler::getGameUndoData() { return readText("game_undo_data", ""); }
void UserDataHandler::setGameUndoData(const std::string& moves) { writeText("game_undo_data", moves); }

void UserDataHandler::setAsideRejectedGame() {
    // The copies and the removals reach the disk in one flush, so a stop partway cannot leave the
    // game removed but not yet copied. Called inside a caller's group, the flush waits for that
    // group to end.
    WriteGroup storeOnce;
    // Copying comes first because the getters read the very keys that are forgotten below. There
    // is one slot: a second rejected game replaces the first.
    writeText("rejected_game_intermediate_stage", getGameInterMediateStage());
    writeText("rejected_game_undo_data", getGameUndoData());
    // With the keys gone the getters give their defaults again: empty texts and 0 moves. The move
    // count is dropped without a copy.
    forget("game_intermediate_stage");
    forget("game_undo_data");
    forget("player_move");
}
std::string UserDataHandler::getRejectedGameInterMediateStage() {
    return readText("rejected_game_intermediate_stage", "");
}
std::string UserDataHandler::getRejectedGameUndoData() { return readText("rejected_game_undo_data", ""); }

int UserDataHandler::getCurrGameMoves() { return readInt("player_move", 0); }
void UserDataHandler::setCurrGameMoves(int moves) { writeInt("player_move", moves); }

bool UserDataHandler::getHasUpdatedAttemptsForThisGameOnserver() { return readBool("game_attempts", false); }
void UserDataHandler::setHasUpdatedAttemptsForThisGameOnserver(bool reported) { writeBool("game_attempts", reported); }

bool UserDataHandler::getHasUpdatedTotalPlayedGameOnserver() { return readBool("total_played", false); }
void UserDataHandler::setHasUpdatedTotalPlayedGameOnserver(bool counted) { writeBool("total_played", counted); }

// -1 means no registered user. Callers test for below zero, so 0 counts as a real id.
int UserDataHandler::getUserId() { return readInt("user_id_key", -1); }
void UserDataHandler::setUserId(int id) { writeInt("user_id_key", id); }

int UserDataHandler::getUniqueId() { return readInt("unique_id_key", -1); }
void UserDataHandler::setUniqueId(int id) { writeInt("unique_id_key", id); }

void UserDataHandler::setIsNew(int isNew) { writeInt("is_new_key", isNew); }

std::string UserDataHandler::getUserType() { return readText("user_type_key", ""); }
void UserDataHandler::setUserType(const std::string& type) { writeText("user_type_key", type); }

// The default is the same name clearUserdata writes, so a new device and a cleared one show the
// same.
std::string UserDataHandler::getUserName() { return readText("user_name_key", "You"); }
void UserDataHandler::setUserName(const std::string& name) { writeText("user_name_key", name); }

std::string UserDataHandler::getAvtar() { return readText("user_image", ""); }
void UserDataHandler::setAvtar(const std::string& avatar) { writeText("user_image", avatar); }

void UserDataHandler::setUserCountry(const std::string& country) { writeText("user_country", country); }

void UserDataHandler::setFCMToken(const std::string& token) { writeText("fcm_token", token); }

std::string UserDataHandler::getFbEmail() { return readText("FbEmail", ""); }
void UserDataHandler::setFbEmail(const std::string& email) { writeText("FbEmail", email); }

std::string UserDataHandler::getFbFriends() { return readText("fbFriends", ""); }
void UserDataHandler::setFbFriends(const std::string& friends) { writeText("fbFriends", friends); }

void UserDataHandler::setGuestInitialized(bool initialized) { writeBool("guest_initialized", initialized); }

int UserDataHandler::getUserGlobalRank() { return readInt("global_rank", 0); }
void UserDataHandler::setUserGlobalRank(int rank) { writeInt("global_rank", rank); }

bool UserDataHandler::getIsGooglePlusDone() { return readBool("google_plus", false); }
void UserDataHandler::setIsGooglePlusDone(bool done) { writeBool("google_plus", done); }

bool UserDataHandler::getHasAttemptedGoogleLogIn() { return readBool("has_google_log_in", false); }
void UserDataHandler::setHasAttemptedGoogleLogIn(bool attempted) { writeBool("has_google_log_in", attempted); }

int UserDataHandler::getTotalGamesPlayed() { return readInt("games_played_key", 0); }
void UserDataHandler::setTotalGamesPlayed(int count) { writeInt("games_played_key", count); }

int UserDataHandler::getTotalGamesWon() { return readInt("games_won_key", 0); }
void UserDataHandler::setTotalGamesWon(int count) { writeInt("games_won_key", count); }

int UserDataHandler::getHighestScore() { return readInt("best_score_key", 0); }
void UserDataHandler::setHighestScore(int score) { writeInt("best_score_key", score); }

// 0 is what reads before a best time is stored, and also after clearUserdata. A caller looking for
// a lower time has to treat it as unset: 95 < 0 is false, so a plain comparison would never accept
// a first result. The same holds for getMinMoves.
int UserDataHandler::getMinTime() { return readInt("best_time_key", 0); }
void UserDataHandler::setMinTime(int seconds) { writeInt("best_time_key", seconds); }

int UserDataHandler::getMinMoves() { return readInt("least_moves_key", 0); }
void UserDataHandler::setMinMoves(int moves) { writeInt("least_moves_key", moves); }

int UserDataHandler::getTotalScore() { return readInt("totalScore", 0); }
void UserDataHandler::setTotalScore(int score) { writeInt("totalScore", score); }

int UserDataHandler::getTotalMoves() { return readInt("totalMoves", 0); }
void UserDataHandler::setTotalMoves(int moves) { writeInt("totalMoves", moves); }

int UserDataHandler::getTotalTime() { return readInt("totalTime", 0); }
void UserDataHandler::setTotalTime(int seconds) { writeInt("totalTime", seconds); }

// Deal, moves and time describe one and the same game but are three separate writes. Change them
// together, inside a WriteGroup, so that they cannot end up describing different games.
int UserDataHandler::getIdBestScoringGame() { return readInt("IdBestScoringGame", 0); }
void UserDataHandler::setIdBestScoringGame(int deal) { writeInt("IdBestScoringGame", deal); }

int UserDataHandler::getMovesBestScoringGame() { return readInt("MovesBestScoringGame", 0); }
void UserDataHandler::setMovesBestScoringGame(int moves) { writeInt("MovesBestScoringGame", moves); }

int UserDataHandler::getTimeBestScoringGame() { return readInt("TimeBestScoringGame", 0); }
void UserDataHandler::setTimeBestScoringGame(int seconds) { writeInt("TimeBestScoringGame", seconds); }

std::string UserDataHandler::getBookMarkGameList() { return readText("bookmark_key", ""); }
void UserDataHandler::setBookMarkGameList(const std::string& list) { writeText("bookmark_key", list); }

std::string UserDataHandler::getUserAchvmntList() { return readText("user_achvmnt", ""); }
void UserDataHandler::setUserAchvmntList(const std::string& list) { writeText("user_achvmnt", list); }

// Empty means nothing is waiting. The splash screen sends any other text to the server at launch.
std::string UserDataHandler::getUserAchvmntListNotUpdatedOnServer() { return readText("not_updated_ach", ""); }
void UserDataHandler::setUserAchvmntListNotUpdatedOnServer(const std::string& ids) {
    writeText("not_updated_ach", ids);
}

// This flag and the home screen one below default to true, unlike the other flags here: a key that
// was never written has to mean that the first time is still to come.
bool UserDataHandler::getIsFirstInstall() { return readBool("is_first_install", true); }
void UserDataHandler::setIsFirstInstall(bool first) { writeBool("is_first_install", first); }

bool UserDataHandler::getIsFirstTimeOnHomeScreen() { return readBool("is_first_time_home", true); }
void UserDataHandler::setIsFirstTimeOnHomeScreen(bool first) { writeBool("is_first_time_home", first); }

bool UserDataHandler::getHasShownHowToPlayPopUp() { return readBool("is_how_to_play", false); }
void UserDataHandler::setHasShownHowToPlayPopUp(bool shown) { writeBool("is_how_to_play", shown); }

bool UserDataHandler::getIsShownEducateHint() { return readBool("educate_hint", false); }
void UserDataHandler::setIsShownEducateHint(bool shown) { writeBool("educate_hint", shown); }

bool UserDataHandler::getIsShownEducateTheme() { return readBool("educate_theme", false); }
void UserDataHandler::setIsShownEducateTheme(bool shown) { writeBool("educate_theme", shown); }

bool UserDataHandler::getIsOpenedBookmarkScreen() { return readBool("open_bookmark", false); }
void UserDataHandler::setIsOpenedBookmarkScreen(bool opened) { writeBool("open_bookmark", opened); }

bool UserDataHandler::getIsOpenedLDBScreen() { return readBool("open_ldb", false); }
void UserDataHandler::setIsOpenedLDBScreen(bool opened) { writeBool("open_ldb", opened); }

bool UserDataHandler::getIsAppReviewDone() { return readBool("is_app_review", false); }
void UserDataHandler::setIsAppReviewDone(bool done) { writeBool("is_app_review", done); }

int UserDataHandler::getCounterForAsoReviewPopUp() { return readInt("aso_count", 0); }
void UserDataHandler::setCounterForAsoReviewPopUp(int count) { writeInt("aso_count", count); }

int UserDataHandler::getCounterForFBLoginPopUp() { return readInt("fblogin_count", 0); }
void UserDataHandler::setCounterForFBLoginPopUp(int count) { writeInt("fblogin_count", count); }

// The date is kept as the text it was given and is not parsed or checked here, so reader and
// writer have to agree on its form.
std::string UserDataHandler::getCurrDateForASOPopup() { return readText("curr_date_aso", ""); }
void UserDataHandler::setCurrDateForASOPopup(const std::string& text) { writeText("curr_date_aso", text); }

std::string UserDataHandler::getCurrDateForGooglePlus() { return readText("date_gplus", ""); }
void UserDataHandler::setCurrDateForGooglePlus(const std::string& text) { writeText("date_gplus", text); }

bool UserDataHandler::getDeveloperModeIsOn() { return readBool("DeveloperModeIsOn", false); }
void UserDataHandler::setDeveloperModeIsOn(bool on) { writeBool("DeveloperModeIsOn", on); }

// Resets the account and the statistics only. The saved game, the achievement lists, the bookmark
// text and the one-time flags are not touched. Each setter flushes on its own unless the caller
// holds a WriteGroup.
void UserDataHandler::clearUserdata() {
    // The id goes first, so even a reset that is cut short leaves a device that reads as
    // unregistered.
    setUserId(-1);
    setUserType("");
    setUniqueId(-1);
    setIsNew(-1);

    setUserName("You");
    // A cleared account gets a named picture, while a device that never stored one reads an empty
    // text.
    setAvtar("Avtar_dj.png");
    setFbEmail("");
    setFbFriends("");
    setGuestInitialized(false);

    setHighestScore(0);
    setMinTime(0);
    setTotalScore(0);
    setTotalMoves(0);
    setTotalTime(0);
    setTotalGamesWon(0);
    setTotalGamesPlayed(0);
    setMinMoves(0);
    setIdBestScoringGame(0);
    setMovesBestScoringGame(0);
    setTimeBestScoringGame(0);
    // The stored bookmark text keeps the old player's records until the next save.
    GameHandler::getInstance()->clearBookmarkedObject();
}

// Reads the file anew on each call. An entry that is still only pending in the settings is not
// part of the answer.
engine::ValueMap UserDataHandler::getBookMarkStatus() {
    return engine::FileUtils::getInstance()->getValueMapFromFile(bookmarkStatusPath());
}

namespace {

// The entries of the settings' pending bookmark status, by deal: {"entries": {deal:
// entry, ...}}, or the single {"deal": ..., "entry": ...} earlier builds wrote.
engine::ValueMap pendingBookmarkEntries(const engine::Value& pending) {
    // A pending value that is not a map yields no entries, so callers need no check of their own.
    engine::ValueMap entries;
    if (pending.getType() != engine::Value::Type::MAP)
        return entries;
    const engine::ValueMap& saved = pending.asValueMap();
    const auto all = saved.find("entries");
    if (all != saved.end() && all->second.getType() == engine::Value::Type::MAP) {
        // Entries that are not maps are dropped here, because completeBookmarkStatus calls
        // asValueMap on each one without looking at its type.
        for (const auto& [deal, entry] : all->second.asValueMap())
            if (entry.getType() == engine::Value::Type::MAP)
                entries[deal] = entry;
    }
    // The single form is added with emplace, which does not replace: if both forms hold deal 12,
    // the entry from the "entries" map is kept.
    const auto deal = saved.find("deal");
    const auto entry = saved.find("entry");
    if (deal != saved.end() && deal->second.getType() == engine::Value::Type::STRING && entry != saved.end() &&
        entry->second.getType() == engine::Value::Type::MAP)
        entries.emplace(deal->second.asString(), entry->second);
    return entries;
}

}  // namespace

void UserDataHandler::setBookMarkStatus(const std::string& dealKey, const engine::ValueMap& entry) {
    // The bookmark file is a file of its own beside the settings. The entry goes into
    // the settings first, in the one write of the save it belongs to (the board, the
    // history and the bookmark list); the file follows once that write is on disk, and
    // a launch after a kill in between writes the file from the settings. Every entry
    // not yet in the file stays pending, so two saves before one flush both survive.
    engine::ValueMap entries =
        pendingBookmarkEntries(JsonHelper::convertStringToValue(readText(kPendingBookmarkStatusKey, "")));
    // Only an entry whose equal copy is already in the file may be dropped. With 12 and 15 pending
    // and just 12 in the file, 12 goes and 15 stays; a save of 18 then leaves 15 and 18 pending.
    const engine::ValueMap written = getBookMarkStatus();
    for (auto it = entries.begin(); it != entries.end();) {
        const auto inFile = written.find(it->first);
        // The contents are compared and not just the deal, since the file may still hold an older
        // entry for the same deal.
        if (inFile != written.end() && inFile->second == it->second)
            it = entries.erase(it);
        else
            ++it;
    }
    // Added after the pruning, so it replaces an older pending entry of this deal and stays
    // pending even if the file already holds the same. A later call drops it once the file has
    // caught up.
    entries[dealKey] = engine::Value(entry);
    engine::ValueMap pending;
    pending["entries"] = engine::Value(entries);
    writeText(kPendingBookmarkStatusKey, JsonHelper::convertValueToString(engine::Value(pending)));
    // The lambda takes copies because the work may run when the outermost group ends, long after
    // the caller's arguments are gone. It writes this entry only; an earlier save in the same
    // group has queued its own work. If the flush fails the file is left as it was, and outside a
    // group the work runs before this method returns.
    afterFlush([dealKey, entry] { writeBookmarkStatusEntry(dealKey, entry); });
}

// Meant for the state a stop between the settings flush and the file write leaves behind. The
// pending text itself is not changed here: setBookMarkStatus prunes it at the next save. A second
// run finds the entries equal and writes nothing.
void UserDataHandler::completeBookmarkStatus() {
    const engine::ValueMap entries =
        pendingBookmarkEntries(JsonHelper::convertStringToValue(readText(kPendingBookmarkStatusKey, "")));
    for (const auto& [deal, entry] : entries) {
        const engine::ValueMap status = getBookMarkStatus();
        const auto written = status.find(deal);
        // Where the two differ the settings win, because an entry goes there before it goes to the
        // file, which makes the pending copy the newer one.
        if (written == status.end() || !(written->second == entry))
            writeBookmarkStatusEntry(deal, entry.asValueMap());
    }
}
