/*
 * Works out what the achievements screen shows from two inputs: the ids just unlocked and the full
 * record list. The functions keep no state, and randomness comes in through the caller's picker.
 * Ids are turned into catalogue numbers first, and those numbers index the picture and goal-order
 * tables, so both tables must stay in catalogue order.
 */
#include "records/AchievementPages.h"

#include <algorithm>

#include "records/AchievementCatalogue.h"
#include "records/RecordsShare.h"

namespace AchievementPages {

namespace {

// By catalogue number, 1 to 21.
const char* const kPictures[achievements::kCount] = {
    "first_win.png",      "two_in_a_loop.png",   "win_win_win.png",    "perfect_10.png",         "shout_it_out.png",
    "win_the_day.png",    "challenge_a_pal.png", "five_star.png",      "ten_on_ten.png",         "rise_and_shine.png",
    "on_the_top.png",     "jack_of_pack.png",    "queen_of_heart.png", "king_of_the_castle.png", "inch_perfect.png",
    "quick_as_bunny.png", "clever_boots.png",    "smart_cookie.png",   "i-m-possible.png",       "trump_card.png",
    "in_full_swing.png",
};
// Indexed by catalogue number less one: achievement 4 has place 11 and achievement 14 has place
// 21, the hardest. Each place from 1 to 21 occurs once, so two different achievements never tie.
const int kGoalOrder[achievements::kCount] = {1,  2,  3,  11, 4, 8, 9,  7,  18, 12, 20,
                                              15, 19, 21, 13, 6, 5, 16, 17, 14, 10};
constexpr int kIAmPossible = 19;

bool contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void draw(std::vector<const AchievementClass*> pool, std::vector<const AchievementClass*>& chosen, const Pick& pick) {
    while (!pool.empty() && chosen.size() < 2) {
        int index = pick(0, static_cast<int>(pool.size()) - 1);
        // A picker outside the pool's range must not read past it.
        index = std::clamp(index, 0, static_cast<int>(pool.size()) - 1);
        // The limit of two counts what an earlier call already put into chosen, so a second pool
        // only fills the places left. Taking the pick out of the pool keeps it from being drawn
        // twice.
        chosen.push_back(pool[static_cast<std::size_t>(index)]);
        pool.erase(pool.begin() + index);
    }
}

}  // namespace

std::vector<Page> pageOrder(const std::vector<std::string>& newIds, const Records& records) {
    std::vector<Page> pages;
    for (const std::string& id : newIds)
        pages.push_back({id, true});
    // A record just unlocked may already have status 100, so ids in newIds are skipped here or
    // they would get a second page.
    for (const auto& record : records)
        if (record != nullptr && record->status == 100 && !contains(newIds, record->identifier))
            pages.push_back({record->identifier, false});
    return pages;
}

std::string pictureNameOf(const std::string& id) {
    const int n = achievements::numberOf(id);
    return kPictures[(n >= 1 && n <= achievements::kCount) ? n - 1 : 0];
}

std::string remoteIconOf(const std::string& id) {
    return achievements::numberOf(id) == kIAmPossible ? "i-am-possible.png" : pictureNameOf(id);
}

std::string iconAddressOf(const std::string& id) {
    return RecordsShare::documentBase() + "ach_icons/" + remoteIconOf(id);
}

int goalOrderOf(const std::string& id) {
    const int n = achievements::numberOf(id);
    return (n >= 1 && n <= achievements::kCount) ? kGoalOrder[n - 1] : 1;
}

std::vector<const AchievementClass*> nextGoals(const std::vector<std::string>& newIds, const Records& records,
                                               const Pick& pick) {
    // With no new ids top stays 0, below every place, so all locked records count as harder. With
    // achievement 4 just unlocked top is 11: a locked 5 (place 4) is easier and a locked 9 (place
    // 18) is harder.
    int top = 0;
    for (const std::string& id : newIds)
        top = std::max(top, goalOrderOf(id));
    std::vector<const AchievementClass*> easier;
    std::vector<const AchievementClass*> harder;
    for (const auto& record : records) {
        if (record == nullptr || record->status != 0)
            continue;
        const int order = goalOrderOf(record->identifier);
        if (order < top)
            easier.push_back(record.get());
        else if (order > top)
            harder.push_back(record.get());
    }
    // The pointers are borrowed from records and hold only while those records live.
    std::vector<const AchievementClass*> chosen;
    draw(easier, chosen, pick);
    if (chosen.size() < 2)
        draw(harder, chosen, pick);
    return chosen;
}

Arrows arrowsAtStart(int count) { return {false, count != 1}; }

Arrows arrowsAfterTurn(int index, int count) {
    // With 3 pages, index 0 shows only next, index 1 both and index 2 only previous.
    if (index >= count - 1)
        return {true, false};
    if (index <= 0)
        return {false, true};
    return {true, true};
}

}  // namespace AchievementPages
