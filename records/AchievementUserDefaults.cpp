/*
 * Decides which achievements a game event unlocks and passes each unlock on. A won deal enters
 * through checkForUnlockedAchievement, which moves the win counters, tests the achievements still
 * open and hands them to unlock or countWin. Those two set the flag in memory and in the stored
 * settings, call the game service, update GameHandler's record and add the server identifier to
 * one shared text, which is sent once at the end. The tests read the flags in memory, which the
 * constructor loads from the stored ones, so both copies have to change together.
 */
#include "records/AchievementUserDefaults.h"

#include "app/JsonHelper.h"
#include "app/StoredSetting.h"
#include "app/UserDataHandler.h"
#include "app/host/NativeCalls.h"
#include "engine/Platform.h"
#include "records/AchievementCatalogue.h"
#include "server/PendingUploads.h"
#include "server/ServerInteraction.h"
#include "table/GameHandler.h"

using engine::Value;

namespace {

// entry() answers achievement 1 for a number out of range, so an unchecked n would read or
// overwrite the first win's flag. Callers must keep n within 1 to 21.
const char* keyOf(int n) { return achievements::entry(n).storedKey; }
bool readFlag(int n) { return stored::readBool(keyOf(n), false); }
void writeFlag(int n, bool value) { stored::writeBool(keyOf(n), value); }

// Adds this event's server identifiers to the pending list the server has not yet
// accepted, older ones first.
void addToPending(const std::string& serverText) {
    UserDataHandler* store = UserDataHandler::getInstance();
    std::string pending = store->getUserAchvmntListNotUpdatedOnServer();
    std::string all = withAchievementIdsAdded(pending, serverText);
    // The setting is written only when the merge changed the text, so identifiers that are already
    // waiting cost no write.
    if (all != pending)
        store->setUserAchvmntListNotUpdatedOnServer(all);
}

}  // namespace

int localHourOfDay() { return engine::localTime().tm_hour; }

AchievementUserDefaults* AchievementUserDefaults::getInstance() {
    // Created on the first call and never deleted, so the pointer stays good until the program
    // ends.
    static AchievementUserDefaults* instance = new AchievementUserDefaults();
    return instance;
}

AchievementUserDefaults::AchievementUserDefaults() {
    setAchievmntIdForServer();
    reloadFromStoredSettings();
}

// The two counters set to 0 here live only in memory, so a reload also starts a new session for
// achievements 2 and 3. The lifetime wins and the long streak are stored settings and are not
// touched.
void AchievementUserDefaults::reloadFromStoredSettings() {
    InARowGameCount = 0;
    SessionWonCount = 0;
    for (int n = 1; n <= achievements::kCount; ++n)
        setInMemory(n, readFlag(n));
}

AchievementUserDefaults::Flag AchievementUserDefaults::flagOf(int n) {
    // The position is the catalogue number, with an empty slot 0 so that n needs no shift. The
    // order must match the catalogue's: reloadFromStoredSettings puts the stored flag of n into
    // the member at place n, and a swapped pair would load each other's state.
    static const Flag kFlags[achievements::kCount + 1] = {
        nullptr,
        &AchievementUserDefaults::FirstWin,
        &AchievementUserDefaults::HasWonTwoInARowAch,
        &AchievementUserDefaults::HasGotWinWinWinAchvmnt,
        &AchievementUserDefaults::HasWonPerfect10Ach,
        &AchievementUserDefaults::HasScoreShared,
        &AchievementUserDefaults::HasWonBookmarkedGame,
        &AchievementUserDefaults::HasSharedBookmarkedGame,
        &AchievementUserDefaults::HasWonFiveStar,
        &AchievementUserDefaults::HasWonTenOnTen,
        &AchievementUserDefaults::HasScoredMoreThan5000,
        &AchievementUserDefaults::HasScoredMoreThan10000,
        &AchievementUserDefaults::HasWon50Games,
        &AchievementUserDefaults::HasWon100Games,
        &AchievementUserDefaults::HasWon500Games,
        &AchievementUserDefaults::HasWonGameInLessThan100Moves,
        &AchievementUserDefaults::HasWonGameInLessThan3Min,
        &AchievementUserDefaults::HasWonEasyDeal,
        &AchievementUserDefaults::HasWonMostDifficultDeal,
        &AchievementUserDefaults::HasTriedSolvingUnsolvableDeal,
        &AchievementUserDefaults::HasFoundABetterSolToAGame,
        &AchievementUserDefaults::HasPlayedGameBetween7PMTo12PM,
    };
    return n >= 1 && n <= achievements::kCount ? kFlags[n] : nullptr;
}

// Open means not yet unlocked according to the copy in memory. A number without a flag is never
// open, so the rules cannot unlock it.
bool AchievementUserDefaults::isOpen(int n) const {
    Flag flag = flagOf(n);
    return flag != nullptr && !(this->*flag);
}

void AchievementUserDefaults::setInMemory(int n, bool value) {
    if (Flag flag = flagOf(n))
        this->*flag = value;
}

// ---- stored flags and counters ----

bool AchievementUserDefaults::getIsFirstWin() { return readFlag(1); }
// This setter and the flag setters below write the stored setting alone. The member that isOpen
// reads stays as it was until setInMemory or reloadFromStoredSettings changes it, so code that
// unlocks something must set both.
void AchievementUserDefaults::setIsFirstWin(bool value) { writeFlag(1, value); }
bool AchievementUserDefaults::getIsTwoGameInALoop() { return readFlag(2); }
void AchievementUserDefaults::setIsTwoGameInALoop(bool value) { writeFlag(2, value); }
bool AchievementUserDefaults::getIsWinWinWin() { return readFlag(3); }
void AchievementUserDefaults::setIsWinWinWin(bool value) { writeFlag(3, value); }
bool AchievementUserDefaults::getIsPerfectTen() { return readFlag(4); }
void AchievementUserDefaults::setIsPerfectTen(bool value) { writeFlag(4, value); }
bool AchievementUserDefaults::getHasShoutItOut() { return readFlag(5); }
void AchievementUserDefaults::setHasShoutItOut(bool value) { writeFlag(5, value); }
bool AchievementUserDefaults::getHasWonTheDay() { return readFlag(6); }
void AchievementUserDefaults::setHasWonTheDay(bool value) { writeFlag(6, value); }
bool AchievementUserDefaults::getHasChallengedAPal() { return readFlag(7); }
void AchievementUserDefaults::setHasChallengedAPal(bool value) { writeFlag(7, value); }
bool AchievementUserDefaults::getIsFiveStar() { return readFlag(8); }
void AchievementUserDefaults::setIsFiveStar(bool value) { writeFlag(8, value); }
bool AchievementUserDefaults::getIsTenOnTen() { return readFlag(9); }
void AchievementUserDefaults::setIsTenOnTen(bool value) { writeFlag(9, value); }
bool AchievementUserDefaults::getHasRiseAndShine() { return readFlag(10); }
void AchievementUserDefaults::setHasRiseAndShine(bool value) { writeFlag(10, value); }
bool AchievementUserDefaults::getHasOnTheTop() { return readFlag(11); }
void AchievementUserDefaults::setHasOnTheTop(bool value) { writeFlag(11, value); }
bool AchievementUserDefaults::getIsJackOfPack() { return readFlag(12); }
void AchievementUserDefaults::setIsJackOfPack(bool value) { writeFlag(12, value); }
bool AchievementUserDefaults::getIsQueenOfHearts() { return readFlag(13); }
void AchievementUserDefaults::setIsQueenOfHearts(bool value) { writeFlag(13, value); }
bool AchievementUserDefaults::getIsKingOfCastle() { return readFlag(14); }
void AchievementUserDefaults::setIsKingOfCastle(bool value) { writeFlag(14, value); }
bool AchievementUserDefaults::getIsInchPerfect() { return readFlag(15); }
void AchievementUserDefaults::setIsInchPerfect(bool value) { writeFlag(15, value); }
bool AchievementUserDefaults::getIsQuickAsBunny() { return readFlag(16); }
void AchievementUserDefaults::setIsQuickAsBunny(bool value) { writeFlag(16, value); }
bool AchievementUserDefaults::getHasCleverBoots() { return readFlag(17); }
void AchievementUserDefaults::setHasCleverBoots(bool value) { writeFlag(17, value); }
bool AchievementUserDefaults::getIsSmartCookie() { return readFlag(18); }
void AchievementUserDefaults::setIsSmartCookie(bool value) { writeFlag(18, value); }
bool AchievementUserDefaults::getIsIAmPossible() { return readFlag(19); }
void AchievementUserDefaults::setIsIAmPossible(bool value) { writeFlag(19, value); }
bool AchievementUserDefaults::getIsTrumpCard() { return readFlag(20); }
void AchievementUserDefaults::setIsTrumpCard(bool value) { writeFlag(20, value); }
bool AchievementUserDefaults::getIsInFullSwing() { return readFlag(21); }
void AchievementUserDefaults::setIsInFullSwing(bool value) { writeFlag(21, value); }

// The range test comes first because readFlag would answer with achievement 1's flag for a number
// outside the catalogue.
bool AchievementUserDefaults::isStoredUnlocked(int n) { return n >= 1 && n <= achievements::kCount && readFlag(n); }

int AchievementUserDefaults::getWinGameCount() { return stored::readInt("win_count", 0); }
void AchievementUserDefaults::setWinGameCount(int count) { stored::writeInt("win_count", count); }
int AchievementUserDefaults::getWinningStreakGameCount() { return stored::readInt("winning_streak", 0); }
void AchievementUserDefaults::setWinningStreakGameCount(int count) { stored::writeInt("winning_streak", count); }

// ---- identifiers and picture information ----

std::string AchievementUserDefaults::getAchievmntIdForServer(const std::string& gameServiceId) const {
    // Looked up with find, since indexing the map would add an empty entry for an unknown
    // identifier. Such an identifier gives an empty text.
    auto it = m_achievementIdForServer.find(gameServiceId);
    return it == m_achievementIdForServer.end() ? std::string() : it->second.asString();
}

// Links each game-service identifier to its server one, for example that of achievement 7 to
// "ach_7". unlock and countWin depend on this map for the text they send, so the constructor fills
// it before any rule can run.
void AchievementUserDefaults::setAchievmntIdForServer() {
    for (int n = 1; n <= achievements::kCount; ++n)
        m_achievementIdForServer[achievements::gameServiceId(n)] = Value(achievements::serverId(n));
}

void AchievementUserDefaults::getAchievementImgUrlInfo(const std::string& json) {
    // Two characters or fewer, such as "{}", hold no entries. Here, and when the text does not
    // parse to a map, the picture information already held is kept.
    if (json.size() <= 2)
        return;
    Value parsed = JsonHelper::convertStringToValue(json);
    if (parsed.getType() == Value::Type::MAP)
        m_achievementImgInfo = parsed.asValueMap();
}

// ---- the rules ----

void AchievementUserDefaults::unlock(int n, std::vector<std::string>& newlyUnlocked, std::string& serverText) {
    const std::string& id = achievements::gameServiceId(n);
    // The flag is set and stored before the game service is asked, so the player keeps the
    // achievement whatever the service answers. A refusal is recorded as status 100 with accepted
    // 0, the combination that AchievementList::userAchvmntToObj sends again when it rebuilds the
    // list from its stored text.
    setInMemory(n, true);
    writeFlag(n, true);
    newlyUnlocked.push_back(id);
    // Every identifier is followed by a comma, so unlocking 1 and then 6 gives "ach_1,ach_6,".
    serverText += getAchievmntIdForServer(id) + ",";
    int accepted = NativeCalls::unlockAchievement(id) != 0 ? 1 : 0;
    GameHandler::getInstance()->updateStatusOfAchvmnt(id.c_str(), 100, accepted, 0);
}

// Sends one step for this win and unlocks n once the lifetime count reaches its threshold. Since
// the caller skips unlocked achievements, the steps stop after that win: for achievement 4 the
// tenth win sends the last one.
void AchievementUserDefaults::countWin(int n, int lifetimeWins, std::string& serverText) {
    const std::string& id = achievements::gameServiceId(n);
    int answer = NativeCalls::incrementAchievement(id, 1);
    // Offline the game service may answer from its own cache; only a connected
    // answer counts as accepted.
    int accepted = answer != 0 && NativeCalls::isInternetConnectionOn() ? 1 : 0;
    // The stored lifetime count decides, not the service's answer, so the unlock also happens
    // offline. At 49 wins achievement 12 keeps status 0; at 50 it gets status 100.
    if (lifetimeWins >= achievements::entry(n).countedThreshold) {
        setInMemory(n, true);
        writeFlag(n, true);
        GameHandler::getInstance()->updateStatusOfAchvmnt(id.c_str(), 100, accepted, 1);
        serverText += getAchievmntIdForServer(id) + ",";
    } else {
        // The record stays locked, but still notes the answer and that a counted step set it last.
        GameHandler::getInstance()->updateStatusOfAchvmnt(id.c_str(), 0, accepted, 1);
    }
}

// Call this once for each won deal: every call raises the session, in-a-row, lifetime and streak
// counters, even when nothing is left to unlock. The order of the tests is also the order of the
// ids in newlyUnlocked.
void AchievementUserDefaults::checkForUnlockedAchievement(const WonDealFigures& won,
                                                          std::vector<std::string>& newlyUnlocked) {
    std::string serverText;
    if (isOpen(1))
        unlock(1, newlyUnlocked, serverText);
    if (isOpen(6) && GameHandler::getInstance()->isBookMarkGame(won.deal))
        unlock(6, newlyUnlocked, serverText);

    // Counts wins since the last reload, and a broken streak does not reset it. After win, loss,
    // win, win it stands at 3, while the in-a-row count is 2 if resetWinningStreak ran at the
    // loss.
    ++SessionWonCount;
    if (isOpen(3) && SessionWonCount >= 3)
        unlock(3, newlyUnlocked, serverText);
    ++InARowGameCount;
    if (isOpen(2) && InARowGameCount >= 2)
        unlock(2, newlyUnlocked, serverText);

    // The stored count does not include this deal yet, so one is added before the thresholds are
    // compared.
    int lifetimeWins = getWinGameCount() + 1;
    setWinGameCount(lifetimeWins);
    for (int n : {4, 12, 13, 14}) {
        if (isOpen(n))
            countWin(n, lifetimeWins, serverText);
    }

    // Unlike InARowGameCount this streak is a stored setting, so it carries on after a restart.
    int streak = getWinningStreakGameCount() + 1;
    setWinningStreakGameCount(streak);
    if (isOpen(8) && streak >= 5)
        unlock(8, newlyUnlocked, serverText);
    if (isOpen(9) && streak >= 10)
        unlock(9, newlyUnlocked, serverText);

    // Exactly 5000 is enough. A score of 10000 unlocks both 10 and 11 in the same call when both
    // are open.
    if (isOpen(10) && won.score >= 5000)
        unlock(10, newlyUnlocked, serverText);
    if (isOpen(11) && won.score >= 10000)
        unlock(11, newlyUnlocked, serverText);
    if (isOpen(15) && won.moves < 100)
        unlock(15, newlyUnlocked, serverText);
    // Compared in whole seconds: 2 minutes 59 seconds is 179 and unlocks it, 3 minutes is 180 and
    // does not.
    if (isOpen(16) && won.minutes * 60 + won.seconds < 180)
        unlock(16, newlyUnlocked, serverText);
    if (isOpen(17) && won.easyDeal)
        unlock(17, newlyUnlocked, serverText);
    if (isOpen(18) && won.difficultDeal)
        unlock(18, newlyUnlocked, serverText);
    if (isOpen(20) && won.betterSolution)
        unlock(20, newlyUnlocked, serverText);
    // Hours 19 to 23 run from 7 pm until just before midnight; hour 0 no longer counts.
    if (won.localHour >= 19 && won.localHour <= 23 && isOpen(21))
        unlock(21, newlyUnlocked, serverText);

    if (serverText.empty())
        return;
    // The identifiers are put on the pending list before the server call, so they are already
    // stored if that call does not get through.
    addToPending(serverText);
    ServerInteraction::getInstance()->updateAchOnServer(serverText);
}

void AchievementUserDefaults::unlockSharingAchvmnt(std::vector<std::string>& newlyUnlocked) {
    // Only the first share goes further; later ones return here without a write or a call.
    if (!isOpen(5))
        return;
    // Takes the same steps as unlock, written out because unlock would ask the game service before
    // the server text is sent.
    const std::string& id = achievements::gameServiceId(5);
    setInMemory(5, true);
    writeFlag(5, true);
    newlyUnlocked.push_back(id);
    // The server hears of the share before the game service is asked.
    std::string serverText = getAchievmntIdForServer(id) + ",";
    addToPending(serverText);
    ServerInteraction::getInstance()->updateAchOnServer(serverText);
    int accepted = NativeCalls::unlockAchievement(id) != 0 ? 1 : 0;
    GameHandler::getInstance()->updateStatusOfAchvmnt(id.c_str(), 100, accepted, 0);
}

void AchievementUserDefaults::markTriedSolvingUnsolvableDeal() {
    // Once the flag is set, further tries return here and spare a write to the settings.
    if (HasTriedSolvingUnsolvableDeal)
        return;
    HasTriedSolvingUnsolvableDeal = true;
    setIsIAmPossible(true);
}

void AchievementUserDefaults::resetWinningStreak() {
    // SessionWonCount is left alone, as achievement 3 needs three wins in a session and not in a
    // row.
    setInARowGameCount(0);
    // Every setter flushes the settings file: a streak already at 0 is left alone.
    if (getWinningStreakGameCount() != 0)
        setWinningStreakGameCount(0);
}
