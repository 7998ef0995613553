#pragma once

#include <string>
#include <vector>

#include "app/CustomLayerColor.h"
#include "table/GameEndRoutes.h"

namespace engine {
class Scene;
}

/// The result screen after a won deal (layer tag 5009). Interim form: the figures it
/// is given with the new-best marks, the buttons new deal and home, the unlock popup
/// when the win unlocked achievements, and the codes it takes and passes on; sharing,
/// the leaderboard, the rating prompt and the solution offer come with the result
/// screen's own work.
class GameOverScene : public CustomLayerColor {
public:
    /// What the won game hands over.
    using Figures = GameOverFigures;

    /// A new scene holding the result screen built from the won game's figures.
    static engine::Scene* scene(int deal, int score, int seconds, int moves, bool numbered, const std::string& solution,
                                const std::vector<std::string>& newAchievementIds, bool newBestScore,
                                bool newLeastMoves, bool newBestTime, bool difficultDeal);
    bool init(const Figures& figures);

    /// 6003 and 6010 the log-in analytics (6010 with its toast), 6028 the new global
    /// rank; then every code goes on to the leaderboard, unlock popup and rating prompt
    /// (5010, 5008, 5016) present, in this order.
    void callbackToCppWithActionAndResponse(int actionCode, std::string response) override;
    /// The next-deal button: the number entry with numbered deals, else a random deal.
    void loadGamePlay(engine::Ref* sender);
    /// The home button.
    void goToHome(engine::Ref* sender);
    void onKeyUp(engine::KeyCode keyCode, engine::Event* event) override;

    const Figures& getFigures() const { return m_figures; }
    /// The figures as the screen shows them, one line each.
    const std::vector<std::string>& getShownLines() const { return m_lines; }
    /// Whether the last rank that arrived was better than the one stored before.
    bool isRankImproved() const { return m_rankImproved; }

private:
    Figures m_figures;
    std::vector<std::string> m_lines;
    bool m_rankImproved = false;
};
