#pragma once

#include <string>

#include "app/CustomLayerColor.h"
#include "endgame/SolutionMoveClass.h"
#include "endgame/SolutionReader.h"
#include "engine/Ref.h"
#include "table/Card.h"
#include "table/GameHandler.h"

namespace engine {
class Label;
class MenuItem;
class Scene;
class Sprite;
}  // namespace engine

/// The solution replay (layer tag 5001): a fresh board of the deal below a top bar
/// and above a control panel, on which the deal's known solution is played move by
/// move through the board owner at three speeds, with pause, stop and a dialog that
/// leads back to the game, to a fresh game of the deal or home.
/// SolutionScene.cpp builds the screen and its dialog; SolutionSceneReplay.cpp plays the moves.
class SolutionScene : public CustomLayerColor, public GameHandler::ReplayScreen {
public:
    /// The tag of the dialog picture while the dialog is open.
    static constexpr int kPopupTag = 203;

    /// A new scene holding a replay of the solution (a move history text) on the deal.
    static engine::Scene* scene(int deal, const std::string& solution, bool numbered);
    ~SolutionScene() override;
    /// The screen's set-up: the replay state, the board of the deal, the bars; false when the layer fails.
    virtual bool init(int deal, const std::string& solution, bool numbered);

    // --- the replay (SolutionSceneReplay.cpp) -------------------------------------
    /// Reads the solution text into the move list.
    void savingSolutionMoves();
    /// Switches to auto-complete mode (speed 6000, no gaps) once every column is one ordered run.
    void checkConditionForAutoComplete();
    /// The play button's first press: the title shows the speed, the first move starts.
    void startShowingSolution(engine::Ref* sender);
    /// Plays the next playable move (a move the board cannot take is passed over); ends the replay when none is left.
    void showingSolRecursively() override;
    /// Nothing once finished or stopped; the next move at once in auto-complete mode, else seconds + 0.5 s later.
    void showingSolRecursivelyAfterDelay(float seconds) override;
    /// The speed button: 1500, 3000, 4000 and back; nothing in auto-complete mode.
    void managePlayingSpeed(engine::Ref* sender);
    /// The speed's label: "1X", "2X", "3X".
    std::string getSpeedStr() const;

    // --- the controls and the dialog (SolutionScene.cpp) --------------------------
    /// The play button: start, pause or resume.
    void playPauseResumeSolution(engine::Ref* sender);
    /// The stop button and the top bar's back button.
    void stopSolution(engine::Ref* sender);
    /// Opens the dialog: the end texts when the solution has run out, else those of a stop or a back.
    void ShowPopup(bool ended);
    /// Back to the play screen of the deal (its stored game when there is one).
    void resumeGame(engine::Ref* sender);
    /// Drops the stored game of the deal and opens a fresh game of it, marked as a restart.
    void restartGame(engine::Ref* sender);
    /// Closes the dialog; after the end or a stop the home screen follows.
    void clickOnCancel(engine::Ref* sender);

    bool onTouchDown(engine::Touch* touch, engine::Event* event) override;
    void onTouchDrag(engine::Touch* touch, engine::Event* event) override;
    void onTouchUp(engine::Touch* touch, engine::Event* event) override;
    void onKeyUp(engine::KeyCode keyCode, engine::Event* event) override;
    /// Takes every code and does nothing.
    void callbackToCppWithActionAndResponse(int actionCode, std::string response) override;
    void onExit() override;

    // --- what the board owner reads ------------------------------------------------
    engine::Node* boardScreenNode() override { return this; }
    float replaySpeed() override { return static_cast<float>(playingSpeed); }
    bool isReplayAutoComplete() override { return isAutoCompleteMode; }

    int getDealNumber() const { return dealNumber; }
    const engine::RefVector<SolutionMoveClass>& getSolutionMoves() const { return solutionMoves; }
    engine::Node* getTableLayer() const { return backgroundSprite; }
    engine::Label* getTitleLabel() const { return titleLabel; }
    engine::Label* getSpeedLabel() const { return speedLabel; }
    engine::MenuItem* getBackButton() const { return backButton; }
    engine::MenuItem* getStopButton() const { return stopButton; }
    engine::MenuItem* getPlayButton() const { return playButton; }
    engine::MenuItem* getSpeedButton() const { return speedButton; }
    engine::Sprite* getPopupSprite() const { return popupSprite; }

    // --- the replay state ------------------------------------------------------------
    int dealNumber = 0;
    std::string solutionText;
    bool isNumberedDeal = false;
    engine::RefVector<SolutionMoveClass> solutionMoves;
    int currentMoveIndex = 0;
    int playingSpeed = ReplaySpeed::kSlow;
    std::string speedStatusText;
    bool isSolutionStarted = false;
    bool isSolutionPaused = false;
    bool isSolutionStopped = false;
    bool isSolutionFinished = false;
    bool isPopupShown = false;
    bool isAutoCompleteMode = false;

private:
    // Set up only with its arguments: the base's bare set-up stays out of reach.
    using CustomLayerColor::init;
    void initializeComponent();
    void createComponent();
    void addTopLayer();
    void addBoard();
    void addBottomControlPanel();
    /// The board as a step judges a move.
    ReplayPiles replayPiles() const;
    /// Hands the move's cards to the board owner; false when the board cannot play it.
    bool playMove(const SolutionMove& move);
    /// The stop button's dialog (the stopped flag set by the caller when it is a stop).
    void openStopDialog();
    void setControlsEnabled(bool on);
    void setTitle(const std::string& text);
    void setPlayButtonPicture(const std::string& name);
    void pauseEngine();
    void resumeEngine();
    /// A point of the visible area in the background's space.
    engine::Vec2 onBackground(const engine::Vec2& world) const;

    engine::Sprite* backgroundSprite = nullptr;
    engine::LayerColor* topBarLayer = nullptr;
    engine::MenuItem* backButton = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::MenuItem* stopButton = nullptr;
    engine::MenuItem* playButton = nullptr;
    engine::MenuItem* speedButton = nullptr;
    engine::Label* speedLabel = nullptr;
    engine::Sprite* popupSprite = nullptr;
    engine::RefVector<Card> m_dealCards;
    /// Cards of the current foundation move still to land: its next move waits for the last.
    int m_landingsAwaited = 0;
    /// The engine pause is this screen's: it is lifted whenever the screen goes.
    bool m_pausedEngine = false;
};
