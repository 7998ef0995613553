#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "table/Card.h"

namespace engine {
class Node;
class Scene;

}  // namespace engine

// The one place the play screen reaches the result screen, the win animation and
// the solution replay.

/// The figures a won game hands to the result screen.
struct GameOverFigures {
    int deal = 0;
    /// The final score, win bonus included.
    int score = 0;
    /// Play-clock minutes x 60 + seconds.
    int seconds = 0;
    int moves = 0;
    bool numbered = false;
    /// The deal's known solution text; empty when none is known.
    std::string solution;
    /// Game-service identifiers of the achievements this win unlocked, in check order.
    std::vector<std::string> newAchievementIds;
    bool newBestScore = false;
    bool newLeastMoves = false;
    bool newBestTime = false;
    bool difficultDeal = false;
};

/// A new scene holding the result screen (tag 5009) built from the won game's figures.
engine::Scene* makeResultScreenScene(const GameOverFigures& figures);
/// The figures the result screen of the scene was built from; none when the scene holds none.
const GameOverFigures* resultFiguresOf(engine::Scene* scene);
/// Starts the win animation over the screen with the 52 foundation cards in flight order.
void startWinAnimation(engine::Node* screen, const engine::RefVector<Card>& cards);
/// A new scene holding the solution replay (tag 5001) of the deal, its solution in saved-move form.
engine::Scene* makeSolutionReplayScene(int deal, const std::string& solution, bool numbered);
