#include "menus/HomeScreenRules.h"

#include <cctype>

#include "app/LayerTag.h"

namespace {

constexpr int kGamesBeforeReminder = 6;

// The leading decimal digits of a text; 0 when it starts with none.
int leadingCount(const std::string& text) {
    long long count = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            break;
        count = count * 10 + (c - '0');
        if (count > 1000000)
            break;  // any such count already means "shown"
    }
    return static_cast<int>(count);
}

}  // namespace

PlayRoute homePlayRoute(bool randomDeals, bool gameStored) {
    if (gameStored)
        return PlayRoute::StoredGame;
    return randomDeals ? PlayRoute::RandomDeal : PlayRoute::NumberEntry;
}

SignInReminderStep signInReminderStep(bool signedIn, int gamesPlayed, const std::string& stored,
                                      const std::function<std::string()>& todayText,
                                      const std::function<int(const std::string&)>& daysSince) {
    SignInReminderStep step;
    if (signedIn || gamesPlayed < kGamesBeforeReminder)
        return step;
    step.checked = true;
    const std::string today = todayText ? todayText() : std::string();
    // A first check counts from today with nothing shown yet.
    const std::string text = stored.empty() ? today + "#0" : stored;
    const std::size_t hash = text.find('#');
    const std::string date = hash == std::string::npos ? std::string() : text.substr(0, hash);
    const std::string count = hash == std::string::npos ? std::string() : text.substr(hash + 1);
    if (date.empty()) {
        // Written from an empty date, or damaged: nothing to pace by, so it shows.
        step.open = true;
        step.storedText = today + "#1";
        return step;
    }
    const int days = daysSince ? daysSince(date) : 0;
    if (days == 0 || days == 1) {
        const int shown = leadingCount(count);
        if (shown == 0) {
            step.open = true;
            step.storedText = today + "#" + std::to_string(shown + 1);
        }
        return step;
    }
    step.open = true;
    step.storedText = today + "#1";
    return step;
}

const std::vector<int>& homeForwardTags() {
    static const std::vector<int> tags = {LayerTag::kLeaderboard, LayerTag::kSideMenu, LayerTag::kGooglePlus,
                                          LayerTag::kStats};
    return tags;
}
