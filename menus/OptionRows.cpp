/*
 * Lists the options menu's rows and works out where each one sits; both position functions take
 * the slot height from rowSize, so the count passed in has to match the list that rows returned.
 */
#include "menus/OptionRows.h"

namespace OptionRows {

std::vector<Row> rows(bool solutionKnown, const std::string& languageName) {
    std::vector<Row> list = {
        {kBookmarks, "game_bookmark_icon.png", "bookmark"},
        {kShare, "game_bottom_share_icon.png", languageName == "english" ? "share_game" : "share"},
        {kSettings, "game_setting_icon.png", "Settings"},
        {kSolution, "game_solution_icon.png", "see_sol"},
        {kNewDeal, "game_new_deal.png", "new_deal"},
        {kRestart, "game_restart_icon.png", "restart"},
    };
    // Index 3 is the kSolution entry, so this depends on the order of the list above.
    if (!solutionKnown)
        list.erase(list.begin() + 3);
    return list;
}

engine::Size rowSize(const engine::Size& panel, int count) {
    if (count <= 0)
        return engine::Size(panel.width, 0);
    // With a height of 640 and 6 rows each slot is 100: row 0 is centred at 70 and separator 1
    // lies at 120.
    return engine::Size(panel.width, (panel.height - kMargin) / static_cast<float>(count));
}

engine::Vec2 rowCentre(const engine::Size& panel, int count, int index) {
    const float height = rowSize(panel, count).height;
    return engine::Vec2(panel.width / 2, kMargin / 2 + height / 2 + height * static_cast<float>(index));
}

float separatorY(const engine::Size& panel, int count, int index) {
    const float height = rowSize(panel, count).height;
    return static_cast<float>(static_cast<int>(kMargin / 2 + height * static_cast<float>(index)));
}

Accent pressedAccent(int theme) {
    switch (theme) {
    case 2:
        return {engine::Color3B(25, 25, 25), engine::Color3B(25, 25, 25)};
    case 3:
        return {engine::Color3B(232, 86, 86), engine::Color3B(231, 81, 87)};
    default:
        return {engine::Color3B(65, 214, 153), engine::Color3B(69, 217, 153)};
    }
}

}  // namespace OptionRows
