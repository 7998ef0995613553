/*
 * Builds an achievement record in two steps: create allocates it and init fills it, and when init
 * refuses, create frees the object and returns null.
 */
#include "records/AchievementClass.h"

AchievementClass* AchievementClass::create(const std::string& picture, const std::string& title,
                                           const std::string& description, const std::string& identifier, int status,
                                           int accepted, int pendingIncrement) {
    auto* record = new AchievementClass();
    if (!record->init(picture, title, description, identifier, status, accepted, pendingIncrement)) {
        delete record;
        return nullptr;
    }
    // The caller owns the returned object; AchievementList::append, for one, puts it into a
    // unique_ptr.
    return record;
}

bool AchievementClass::init(const std::string& picture_, const std::string& title_, const std::string& description_,
                            const std::string& identifier_, int status_, int accepted_, int pendingIncrement_) {
    // A record without an identifier could never be found again.
    if (identifier_.empty())
        return false;
    // Reached only with a usable identifier, so a refused call leaves the fields as they were.
    picture = picture_;
    title = title_;
    description = description_;
    identifier = identifier_;
    status = status_;
    accepted = accepted_;
    pendingIncrement = pendingIncrement_;
    return true;
}
