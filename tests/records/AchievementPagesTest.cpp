// The achievements screen's decisions as tables: the page order with new and old
// unlocks, the pictures, the goal order and the goal choice with a fixed sequence of
// random picks, and the arrows.
#include "records/AchievementPages.h"

#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "records/AchievementCatalogue.h"

namespace {

using AchievementPages::Page;
using AchievementPages::Records;

// The 21 records in catalogue order, the given numbers unlocked.
Records recordsWithUnlocked(const std::vector<int>& unlocked) {
    Records records;
    for (int n = 1; n <= achievements::kCount; ++n) {
        const bool on = std::find(unlocked.begin(), unlocked.end(), n) != unlocked.end();
        records.emplace_back(AchievementClass::create("", achievements::entry(n).title, "",
                                                      achievements::gameServiceId(n), on ? 100 : 0, 1, 0));
    }
    return records;
}

std::string id(int n) { return achievements::gameServiceId(n); }

// Picks taken in turn from a fixed list; each is recorded with the range asked.
struct FixedPicks {
    std::deque<int> answers;
    std::vector<std::pair<int, int>> asked;
    AchievementPages::Pick pick() {
        return [this](int min, int max) {
            asked.emplace_back(min, max);
            const int answer = answers.empty() ? 0 : answers.front();
            if (!answers.empty())
                answers.pop_front();
            return answer;
        };
    }
};

std::vector<int> numbersOf(const std::vector<const AchievementClass*>& goals) {
    std::vector<int> numbers;
    for (const AchievementClass* goal : goals)
        numbers.push_back(achievements::numberOf(goal->identifier));
    return numbers;
}

TEST(AchievementPagesTest, NewUnlocksComeFirstInTheirOrderThenTheOthersInCatalogueOrder) {
    const Records records = recordsWithUnlocked({1, 2, 5, 8, 17});
    const struct {
        const char* name;
        std::vector<std::string> newIds;
        std::vector<Page> pages;
    } cases[] = {
        {"no new ids", {}, {{id(1), false}, {id(2), false}, {id(5), false}, {id(8), false}, {id(17), false}}},
        {"three new, one of them stored unlocked",
         {id(8), id(3), id(1)},
         {{id(8), true}, {id(3), true}, {id(1), true}, {id(2), false}, {id(5), false}, {id(17), false}}},
        {"an unknown id still gets its page",
         {"not-an-id"},
         {{"not-an-id", true}, {id(1), false}, {id(2), false}, {id(5), false}, {id(8), false}, {id(17), false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AchievementPages::pageOrder(c.newIds, records), c.pages);
    }
    EXPECT_TRUE(AchievementPages::pageOrder({}, recordsWithUnlocked({})).empty());
}

TEST(AchievementPagesTest, PicturesAndGoalOrderFollowTheCatalogue) {
    EXPECT_EQ(AchievementPages::pictureNameOf(id(1)), "first_win.png");
    EXPECT_EQ(AchievementPages::pictureNameOf(id(19)), "i-m-possible.png");
    EXPECT_EQ(AchievementPages::remoteIconOf(id(19)), "i-am-possible.png");
    EXPECT_EQ(AchievementPages::remoteIconOf(id(14)), "king_of_the_castle.png");
    EXPECT_EQ(AchievementPages::pictureNameOf("unknown"), "first_win.png");
    EXPECT_EQ(AchievementPages::remoteIconOf("unknown"), "first_win.png");
    const int expected[21] = {1, 2, 3, 11, 4, 8, 9, 7, 18, 12, 20, 15, 19, 21, 13, 6, 5, 16, 17, 14, 10};
    for (int n = 1; n <= 21; ++n)
        EXPECT_EQ(AchievementPages::goalOrderOf(id(n)), expected[n - 1]) << n;
    EXPECT_EQ(AchievementPages::goalOrderOf("unknown"), 1);
}

TEST(AchievementPagesTest, GoalsComeFromTheEasierPoolFirstWithTheInjectedPicks) {
    const struct {
        const char* name;
        std::vector<int> unlocked;
        std::vector<std::string> newIds;
        std::deque<int> picks;
        std::vector<int> goals;
        std::vector<std::pair<int, int>> asked;
    } cases[] = {
        // Top 0: no easier pool; both from all 20 locked (2 unlocked... here 1).
        {"no new ids: all locked are harder", {1}, {}, {0, 0}, {2, 3}, {{0, 19}, {0, 18}}},
        // King of the castle (21) tops everything: every locked one is easier.
        {"hardest new unlock", {14}, {id(14)}, {19, 0}, {21, 1}, {{0, 19}, {0, 18}}},
        // First Win (1): nothing easier; from the 20 locked above it.
        {"first win alone", {1}, {id(1)}, {3, 3}, {5, 6}, {{0, 19}, {0, 18}}},
        // Shout it out (order 4) new; First Win unlocked: easier locked = 2, 3 (orders 2, 3).
        {"two easier candidates are both chosen", {1, 5}, {id(5)}, {1, 0}, {3, 2}, {{0, 1}, {0, 0}}},
        // Win-Win-Win (3) new; 1 unlocked: easier locked = 2 only; the second from the harder pool.
        {"one easier, then one harder", {1, 3}, {id(3)}, {0, 0}, {2, 4}, {{0, 0}, {0, 17}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Records records = recordsWithUnlocked(c.unlocked);
        FixedPicks picks{c.picks, {}};
        EXPECT_EQ(numbersOf(AchievementPages::nextGoals(c.newIds, records, picks.pick())), c.goals);
        EXPECT_EQ(picks.asked, c.asked);
    }
}

TEST(AchievementPagesTest, ALockedAchievementAsHardAsTheTopIsNeverSuggested) {
    // Only 8 (Five Star!, order 7) is locked and the new unlock list names it: order 7 is the top.
    std::vector<int> allBut8;
    for (int n = 1; n <= 21; ++n)
        if (n != 8)
            allBut8.push_back(n);
    FixedPicks picks;
    EXPECT_TRUE(AchievementPages::nextGoals({id(8)}, recordsWithUnlocked(allBut8), picks.pick()).empty());
    EXPECT_TRUE(picks.asked.empty());
    // Exactly one locked, of another order: it is the one row.
    EXPECT_EQ(numbersOf(AchievementPages::nextGoals({id(1)}, recordsWithUnlocked(allBut8), picks.pick())),
              std::vector<int>{8});
    // All unlocked: no row.
    std::vector<int> all(21);
    for (int n = 1; n <= 21; ++n)
        all[n - 1] = n;
    EXPECT_TRUE(AchievementPages::nextGoals({}, recordsWithUnlocked(all), picks.pick()).empty());
}

TEST(AchievementPagesTest, ArrowsHideAtTheEndsOfThePages) {
    using A = AchievementPages::Arrows;
    EXPECT_EQ(AchievementPages::arrowsAtStart(0), (A{false, true}));
    EXPECT_EQ(AchievementPages::arrowsAtStart(1), (A{false, false}));
    EXPECT_EQ(AchievementPages::arrowsAtStart(5), (A{false, true}));
    const struct {
        int index, count;
        A arrows;
    } cases[] = {{0, 5, {false, true}},
                 {2, 5, {true, true}},
                 {4, 5, {true, false}},
                 {0, 1, {true, false}},
                 {1, 2, {true, false}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " of " + std::to_string(c.count));
        EXPECT_EQ(AchievementPages::arrowsAfterTurn(c.index, c.count), c.arrows);
    }
}

}  // namespace
