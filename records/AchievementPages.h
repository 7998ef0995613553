#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "records/AchievementClass.h"

// The achievements screen's decisions, apart from its nodes: which pages it shows in
// which order, each achievement's pictures and goal order, the next goals it suggests,
// and which arrows show.
namespace AchievementPages {

using Records = std::vector<std::unique_ptr<AchievementClass>>;

/// One page of the page view.
struct Page {
    std::string id;
    bool newlyUnlocked = false;
    bool operator==(const Page& o) const { return id == o.id && newlyUnlocked == o.newlyUnlocked; }
};
/// The ids the won game unlocked, in their order and marked new, then every other
/// unlocked record in catalogue order; locked records get no page.
std::vector<Page> pageOrder(const std::vector<std::string>& newIds, const Records& records);

/// The picture name a page's title carries ("first_win.png"; that of achievement 1 for an unknown id).
std::string pictureNameOf(const std::string& id);
/// The icon file on the game server (the same name, but "i-am-possible.png" for achievement 19).
std::string remoteIconOf(const std::string& id);
/// The icon's address under the game server's document base, in its "ach_icons/" folder.
std::string iconAddressOf(const std::string& id);

/// The place of an achievement in the order from easiest to hardest (1 to 21; 1 for an unknown id).
int goalOrderOf(const std::string& id);

/// Draws an index from min to max, both included.
using Pick = std::function<int(int min, int max)>;
/// Up to two locked achievements to suggest: first drawn from those easier than the
/// hardest one just unlocked, then from the harder ones; one as hard is never suggested.
std::vector<const AchievementClass*> nextGoals(const std::vector<std::string>& newIds, const Records& records,
                                               const Pick& pick);

/// Which arrows show with the page view on page index of count pages.
struct Arrows {
    bool previous = false;
    bool next = false;
    bool operator==(const Arrows& o) const { return previous == o.previous && next == o.next; }
};
/// At set-up: the previous arrow hidden; the next one hidden too when there is exactly one page.
Arrows arrowsAtStart(int count);
/// After a page turn: the next arrow hidden on the last page, the previous one on the first.
Arrows arrowsAfterTurn(int index, int count);

}  // namespace AchievementPages
