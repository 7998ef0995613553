#pragma once

#include <vector>

// The built-in lists of easy, difficult and most difficult deal numbers. GameHandler
// holds them for the whole run; GamePlayScene sets its deal flags from them and
// the achievement rules read those flags.
class DealLists {
public:
    /// The lists, filled on first use.
    static const DealLists& getInstance();

    /// Whether the deal is in the easy list.
    bool isEasyDeal(int dealNumber) const;
    /// Whether the deal is in the difficult list.
    bool isDifficultDeal(int dealNumber) const;
    /// Whether the deal is the most difficult deal.
    bool isMostDifficultDeal(int dealNumber) const;

    const std::vector<int>& easyDeals() const { return easy_; }
    const std::vector<int>& difficultDeals() const { return difficult_; }
    const std::vector<int>& mostDifficultDeals() const { return mostDifficult_; }

private:
    DealLists();
    std::vector<int> easy_;
    std::vector<int> difficult_;
    std::vector<int> mostDifficult_;
};
