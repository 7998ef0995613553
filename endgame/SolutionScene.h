#pragma once

#include <string>
#include <vector>

#include "app/CustomLayerColor.h"
#include "table/GameHandler.h"
#include "table/MoveRecord.h"

namespace engine {
class LayerColor;
class Scene;
class Sprite;
}  // namespace engine

/// The solution replay (layer tag 5001): a fresh table of the deal on which the known
/// solution's moves are played one after the other through the board owner. Interim
/// form: the replay with its speed button, restart and the way back to the table; the
/// replay's bars, dialogs, pausing and auto-complete detection come with the replay's
/// own work.
class SolutionScene : public CustomLayerColor, public GameHandler::ReplayScreen {
public:
    static constexpr float kOpeningSpeed = 1500;
    static constexpr float kAutoCompleteSpeed = 6000;

    /// A new scene holding a replay of the solution (a move history text) on the deal.
    static engine::Scene* scene(int deal, const std::string& solution, bool numbered);
    ~SolutionScene() override;
    bool init(int deal, const std::string& solution, bool numbered);

    // --- what the board owner reads and calls ------------------------------------
    engine::Node* boardScreenNode() override { return this; }
    float replaySpeed() override { return m_replaySpeed; }
    bool isReplayAutoComplete() override { return isAutoCompleteMode; }
    /// Nothing once finished or stopped; at once in auto-complete mode; else after seconds + 0.5 s.
    void showingSolRecursivelyAfterDelay(float seconds) override;
    /// Plays the next move of the solution; the replay ends when none is left.
    void showingSolRecursively() override;

    /// The play button's first press: the first move.
    void startShowingSolution(engine::Ref* sender);
    /// The speed button: 1500, 3000, 4000 and back to 1500 design units a second.
    void managePlayingSpeed(engine::Ref* sender);
    /// Switches the replay to playing its last cards home without pauses.
    void setAutoCompleteMode(bool on);
    /// Stops the replay and goes back to a play screen on the deal.
    void stopSolution(engine::Ref* sender);
    /// The restart button: an empty game in progress, the restart flag set, a new play screen on the deal.
    void restartGame(engine::Ref* sender);
    /// Takes every code and does nothing.
    void callbackToCppWithActionAndResponse(int actionCode, std::string response) override;
    void onKeyUp(engine::KeyCode keyCode, engine::Event* event) override;

    int getDealNumber() const { return m_deal; }
    bool isNumberedDeal() const { return m_numbered; }
    /// The solution's moves with their cards, oldest first (empty when the text does not play on the deal).
    const std::vector<MoveRecord>& getSolutionMoves() const { return m_moves; }
    size_t getPlayedMoves() const { return m_nextMove; }
    engine::Node* getTableLayer() const { return m_tableLayer; }

    bool isSolutionStarted = false;
    bool isSolutionStopped = false;
    bool isSolutionFinished = false;
    bool isAutoCompleteMode = false;

private:
    void openPlayScreen();

    int m_deal = 0;
    bool m_numbered = false;
    float m_replaySpeed = kOpeningSpeed;
    std::vector<MoveRecord> m_moves;
    size_t m_nextMove = 0;
    engine::Sprite* m_tableLayer = nullptr;
    engine::LayerColor* m_topBar = nullptr;
};
