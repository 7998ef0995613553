#include "records/AchievementCatalogue.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "app/LanguageManager.h"
#include "build/BuildSettings.h"

namespace achievements {

namespace {

const Entry kEntries[kCount] = {
    {1, "First Win!", "Win a game", "first_win", 0},
    {2, "Two in a loop", "Win 2 games in a row", "two_in_a_loop", 0},
    {3, "Win-Win-Win", "Win 3 games in a session", "win_win_win", 0},
    {4, "Perfect 10", "Win 10 games in lifetime", "perfect_ten", 10},
    {5, "Shout it out", "Share your score", "shout_it_key", 0},
    {6, "Win the day!", "Win a bookmarked game", "win_the_day", 0},
    {7, "Challenge a pal!", "Share a bookmarked game", "challenged_a_pal", 0},
    {8, "Five Star!", "Have a winning streak of 5", "five_star", 0},
    {9, "Ten on Ten", "Have a winning streak of 10", "ten_on_ten", 0},
    {10, "Rise and Shine!", "Score more than 5000", "rise_and_shine", 0},
    {11, "On the top!", "Score more than 10000", "on_the_top", 0},
    {12, "Jack of Pack!", "Win 50 games", "jack_of_pack", 50},
    {13, "Queen of Heart!", "Win 100 games", "queen_of_hearts", 100},
    {14, "King of the castle!", "Win 500 games", "king_of_castle", 500},
    {15, "Inch perfect", "Win a game in less than 100 moves", "inch_perfect", 0},
    {16, "Quick as a bunny", "Win a game in 3 mins", "quick_as_bunny", 0},
    // Its own key: sharing "quick_as_bunny" would unlock both with either.
    {17, "Clever boots", "Win the easy deals", "clever_boots", 0},
    {18, "Smart cookie!", "Win the most difficult deals", "smart_cookie", 0},
    {19, "I-m-possible", "Try solving unsolvable deals", "i_am_possible", 0},
    {20, "Trump Card!", "Find a better solution to a game", "trump_card", 0},
    {21, "In full swing!", "Play before you sleep - 7pm to midnight", "full_swing", 0},
};

// The identifiers the game service issued for this build, in the order of n (a
// setting of the build). They hold neither "," nor ":", which separate the stored
// achievement list.
static_assert(sizeof build::kAchievementIds / sizeof build::kAchievementIds[0] == kCount,
              "the build gives one game-service id per achievement");
const std::vector<std::string> kGameServiceIds(std::begin(build::kAchievementIds), std::end(build::kAchievementIds));

const std::string kNone;

// The table's text under the key, or the fallback where the table has none (a lookup
// without a text answers the key itself).
std::string tableTextOr(const std::string& key, const char* fallback) {
    std::string text = LanguageManager::getInstance()->getStringForKey(key);
    return text.empty() || text == key ? std::string(fallback) : text;
}

}  // namespace

const Entry& entry(int n) { return kEntries[n >= 1 && n <= kCount ? n - 1 : 0]; }

const std::string& gameServiceId(int n) { return n >= 1 && n <= kCount ? kGameServiceIds[n - 1] : kNone; }

std::string serverId(int n) { return "ach_" + std::to_string(n); }

int numberOf(const std::string& id) {
    for (int n = 1; n <= kCount; ++n) {
        if (kGameServiceIds[n - 1] == id)
            return n;
    }
    return 0;
}

bool isCounted(int n) { return n >= 1 && n <= kCount && kEntries[n - 1].countedThreshold > 0; }

const char* titleOf(const std::string& id) {
    int n = numberOf(id);
    return n == 0 ? "Kestrow" : kEntries[n - 1].title;
}

const char* descriptionOf(const std::string& id) {
    int n = numberOf(id);
    return n == 0 ? "Win a game" : kEntries[n - 1].description;
}

std::string nameKey(int n) { return "ach_name_" + std::to_string(n); }

std::string descriptionKey(int n) { return "ach_desc_" + std::to_string(n); }

std::string shownTitleOf(const std::string& id) {
    int n = numberOf(id);
    return n == 0 ? std::string(titleOf(id)) : tableTextOr(nameKey(n), kEntries[n - 1].title);
}

std::string shownDescriptionOf(const std::string& id) {
    // Any other text shows achievement 1's description, as descriptionOf gives it.
    int n = std::max(1, numberOf(id));
    return tableTextOr(descriptionKey(n), kEntries[n - 1].description);
}

}  // namespace achievements
