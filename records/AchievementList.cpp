#include "records/AchievementList.h"

#include "app/Common.h"
#include "app/StoredSetting.h"
#include "app/UserDataHandler.h"
#include "app/host/NativeCalls.h"
#include "records/AchievementCatalogue.h"
#include "records/AchievementUserDefaults.h"
#include "records/StoredTextFields.h"

namespace {

const char* const kPicture = "default_achievement_icon.png";
const char* const kSavedKey = "save_achvmnt";

AchievementClass* makeRecord(const std::string& identifier, int status, int accepted, int pendingIncrement) {
    return AchievementClass::create(kPicture, achievements::titleOf(identifier),
                                    achievements::descriptionOf(identifier), identifier, status, accepted,
                                    pendingIncrement);
}

}  // namespace

std::string writeUserAchvmntList(const std::vector<UserAchvmntEntry>& entries) {
    std::string text;
    for (const UserAchvmntEntry& entry : entries) {
        if (!text.empty())
            text += ':';
        text += entry.identifier + ',' + std::to_string(entry.accepted) + ',' + std::to_string(entry.pendingIncrement) +
                ',' + std::to_string(entry.status);
    }
    return text;
}

std::vector<UserAchvmntEntry> readUserAchvmntList(const std::string& text) {
    std::vector<UserAchvmntEntry> entries;
    for (const std::string& piece : Common::splitString(text, ":")) {
        std::vector<std::string> fields = Common::splitString(piece, ",");
        if (fields.size() < 3)
            continue;
        UserAchvmntEntry entry;
        entry.identifier = fields[0];
        entry.accepted = storedtext::leadingInt(fields[1]);
        entry.pendingIncrement = storedtext::leadingInt(fields[2]);
        // This game never writes three fields; a record missing its status is taken
        // as locked, so nothing is claimed on the game service for it.
        entry.status = fields.size() > 3 ? storedtext::leadingInt(fields[3]) : 0;
        entries.push_back(entry);
    }
    return entries;
}

int resendStepsFor(const std::string& identifier) {
    // An unlocked counted achievement that the game service never accepted is sent
    // its whole step count: the service caps increments at the total, so this
    // unlocks it there without knowing which single-step increments it counted. A
    // fixed 100 would fall short of the 500 steps of 14.
    return achievements::entry(achievements::numberOf(identifier)).countedThreshold;
}

void AchievementList::setAllAchvmnt() {
    for (int n = 1; n <= achievements::kCount; ++n)
        append(makeRecord(achievements::gameServiceId(n), 0, 0, 0));
    userAchvmntToString();
    setHasSavedAchvmnt(true);
}

void AchievementList::userAchvmntToString() {
    std::vector<UserAchvmntEntry> entries;
    entries.reserve(records_.size());
    for (const auto& record : records_)
        entries.push_back({record->identifier, record->accepted, record->pendingIncrement, record->status});
    UserDataHandler::getInstance()->setUserAchvmntList(writeUserAchvmntList(entries));
}

void AchievementList::userAchvmntToObj() {
    std::vector<UserAchvmntEntry> entries = readUserAchvmntList(UserDataHandler::getInstance()->getUserAchvmntList());
    records_.clear();
    for (UserAchvmntEntry& entry : entries) {
        if (entry.status > 0 && entry.accepted == 0) {
            int n = achievements::numberOf(entry.identifier);
            entry.accepted = achievements::isCounted(n)
                                 ? NativeCalls::incrementAchievement(entry.identifier, resendStepsFor(entry.identifier))
                                 : NativeCalls::unlockAchievement(entry.identifier);
        }
        append(makeRecord(entry.identifier, entry.status, entry.accepted, entry.pendingIncrement));
    }
    // A damaged or lost text must not leave the achievements without records for the
    // rest of the game's life: every achievement missing from it gets its record
    // back, unlocked when its stored unlock flag says so. Its game-service answer is
    // unknown; it is taken as given, so nothing is claimed twice.
    if (!getHasSavedAchvmnt())
        return;
    for (int n = 1; n <= achievements::kCount; ++n) {
        const std::string& id = achievements::gameServiceId(n);
        if (find(id) != nullptr)
            continue;
        bool unlocked = AchievementUserDefaults::isStoredUnlocked(n);
        append(makeRecord(id, unlocked ? 100 : 0, unlocked ? 1 : 0, achievements::isCounted(n) && unlocked ? 1 : 0));
    }
}

void AchievementList::updateStatusOfAchvmnt(const char* identifier, int status, int accepted, int pendingIncrement) {
    if (identifier == nullptr)
        return;
    AchievementClass* record = find(identifier);
    if (record == nullptr)
        return;
    record->status = status;
    record->accepted = accepted;
    record->pendingIncrement = pendingIncrement;
}

bool AchievementList::getHasSavedAchvmnt() { return stored::readBool(kSavedKey, false); }

void AchievementList::setHasSavedAchvmnt(bool saved) { stored::writeBool(kSavedKey, saved); }

AchievementClass* AchievementList::find(const std::string& identifier) const {
    for (const auto& record : records_) {
        if (record->identifier == identifier)
            return record.get();
    }
    return nullptr;
}

void AchievementList::append(AchievementClass* record) {
    if (record != nullptr)
        records_.emplace_back(record);
}
