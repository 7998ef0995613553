#pragma once

#include <string>
#include <vector>

#include "help/InterimPopUp.h"

/// The popup of achievements a win unlocked, over the result screen (layer tag 5008).
/// Interim form: the count in a titled panel; the achievement cards and sharing come
/// with the records screens.
class NewAchievementUnlockLayer : public InterimPopUp {
public:
    static NewAchievementUnlockLayer* create(const std::vector<std::string>& achievementIds, bool fromResult);
    bool init(const std::vector<std::string>& achievementIds, bool fromResult);
    /// Passes every code on to its leaderboard (5010) when one is open.
    void callbackToCppWithActionAndResponse(int actionCode, std::string response) override;
    const std::vector<std::string>& getAchievementIds() const { return m_achievementIds; }

private:
    std::vector<std::string> m_achievementIds;
};
