#pragma once

#include <memory>
#include <string>
#include <vector>

#include "records/AchievementClass.h"

/// One record of the stored achievement list, as the text holds it.
struct UserAchvmntEntry {
    std::string identifier;
    int accepted = 0;
    int pendingIncrement = 0;
    int status = 0;
    bool operator==(const UserAchvmntEntry& other) const {
        return identifier == other.identifier && accepted == other.accepted &&
               pendingIncrement == other.pendingIncrement && status == other.status;
    }
};

/// The stored text of the records: "id,accepted,pendingIncrement,status" joined by ":".
std::string writeUserAchvmntList(const std::vector<UserAchvmntEntry>& entries);
/// The records of a stored text, in order; a piece with fewer than three fields is
/// skipped, a missing status reads as 0, a field that is not a number as 0.
std::vector<UserAchvmntEntry> readUserAchvmntList(const std::string& text);

/// The game-service steps that a counted achievement's unaccepted record is re-sent with.
int resendStepsFor(const std::string& identifier);

/// The achievement list GameHandler owns: one record per achievement, in the order
/// of their numbers, stored as one text under "user_achvmnt".
class AchievementList {
public:
    /// First run: appends the 21 locked records, stores them, and sets "save_achvmnt".
    void setAllAchvmnt();
    /// Stores the whole list as its text.
    void userAchvmntToString();
    /// Rebuilds the list from the stored text and repeats every unaccepted game-service call.
    void userAchvmntToObj();
    /// Sets the three figures of the first record with the identifier; nothing when there is none.
    void updateStatusOfAchvmnt(const char* identifier, int status, int accepted, int pendingIncrement);

    /// Whether the list was ever built and stored ("save_achvmnt").
    static bool getHasSavedAchvmnt();
    static void setHasSavedAchvmnt(bool saved);

    /// The records, in order.
    const std::vector<std::unique_ptr<AchievementClass>>& records() const { return records_; }
    /// The first record with the identifier; none when there is none.
    AchievementClass* find(const std::string& identifier) const;
    /// Frees every record.
    void clear() { records_.clear(); }

private:
    void append(AchievementClass* record);
    std::vector<std::unique_ptr<AchievementClass>> records_;
};
