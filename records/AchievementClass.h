#pragma once

#include <string>

/// One record of the achievement list: the achievement's texts and picture, its
/// game-service identifier, whether it is unlocked, and what the game service last
/// answered for it.
class AchievementClass {
public:
    /// A new record (note the order: accepted before pendingIncrement), or none when set-up fails.
    static AchievementClass* create(const std::string& picture, const std::string& title,
                                    const std::string& description, const std::string& identifier, int status,
                                    int accepted, int pendingIncrement);
    /// Sets every field; true when the record is usable.
    bool init(const std::string& picture, const std::string& title, const std::string& description,
              const std::string& identifier, int status, int accepted, int pendingIncrement);

    std::string picture;
    std::string title;
    std::string description;
    /// The game-service identifier: the key of the record.
    std::string identifier;
    /// 0 locked, 100 unlocked.
    int status = 0;
    /// 1 when the counted step last set the record (achievements 4, 12, 13, 14).
    int pendingIncrement = 0;
    /// The game service's answer to the last call for the record: non-zero accepted.
    int accepted = 0;
};
