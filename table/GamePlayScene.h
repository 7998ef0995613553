#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/CustomLayerColor.h"
#include "build/BuildSettings.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "server/ServerTargets.h"
#include "table/Card.h"
#include "table/GameHandler.h"
#include "table/HintClass.h"
#include "table/MoveClass.h"
#include "table/TableGame.h"

namespace engine {
class Label;
class Menu;
class Scene;
class Sprite;
}  // namespace engine
class CustomMenuItemImage;

/// The play screen (layer tag 5000): one deal on the table. It owns the game in
/// progress (a TableGame, which decides every rule), registers itself with the
/// board owner, which shows each move, and runs the touches, undo, hints,
/// auto-complete, clock, nudges and the saved game.
class GamePlayScene : public CustomLayerColor, public GameHandler::PlayScreen, public SolutionTarget {
public:
    /// A new scene holding a play screen on the deal; callers pass !Common::IS_RANDOM_DEAL as numbered.
    static engine::Scene* scene(int dealNumber, bool numbered);
    ~GamePlayScene() override;

    virtual bool getWasItEasyDeal() const { return m_easyDeal; }
    virtual void setWasItEasyDeal(bool value) { m_easyDeal = value; }
    virtual bool getWasItDifficultDeal() const { return m_difficultDeal; }
    virtual void setWasItDifficultDeal(bool value) { m_difficultDeal = value; }
    virtual bool getWasItMostDifficultDeal() const { return m_mostDifficultDeal; }
    virtual void setWasItMostDifficultDeal(bool value) { m_mostDifficultDeal = value; }
    virtual bool getHasFoundABetterSol() const { return m_betterSolution; }
    virtual void setHasFoundABetterSol(bool value) { m_betterSolution = value; }
    /// The set-up for a deal, run by scene().
    virtual bool initWithDeal(int dealNumber, bool numbered);

    // --- set-up, bars and theme (GamePlayScene.cpp) --------------------------------
    void initializeComponent();
    void createComponent();
    void addTopLayer();
    void addBottomLayer();
    void checkAndFetchSolutionFromServer();
    /// The solution the game server sent for this deal, while the screen shows.
    void takeSolutionFromServer(const std::string& solution) override;
    int getSolutionDealNumber() const override { return m_dealNumber; }
    void showFirstScreen();
    void showGamePlayScreen();
    void onKeyUp(engine::KeyCode keyCode, engine::Event* event) override;
    void resume() override;
    void exitGamePlay(engine::Ref* sender);
    void openMenuLayer(engine::Ref* sender);
    void changeBackgroundAndIconAccordingToTheme();
    void changeCardTexture();
    /// Shows or hides the top bar's clock text and icon; the clock keeps running either way.
    void setClockShown(bool shown);
    void callGameOverSound();

    // --- touches and moves (GamePlaySceneTouch.cpp) --------------------------------
    bool onTouchDown(engine::Touch* touch, engine::Event* event) override;
    void onTouchDrag(engine::Touch* touch, engine::Event* event) override;
    void onTouchUp(engine::Touch* touch, engine::Event* event) override;
    bool checkForUserTouchOnTableaus(const engine::Vec2& point, bool tap);
    bool isCardsMovable(const engine::RefVector<Card>& run, int tableauId, int cardIndex, bool tap);
    bool checkForUserTouchOnKestrow(const engine::Vec2& point, bool tap);
    int getParentType(const Card* card) const;
    bool checkForCardPlacementToNewParent(bool tap);
    void savingUserMove(int fromKind, int fromId, int toKind, int toId, const engine::RefVector<Card>& cards);
    void restoreCardToActualPos(bool tap);
    void animationOnCardWhenNotMovable(Card* card);
    void clearDataAfterMove();
    void updateAttemptsOnServer();
    void updateTotalPlayedOnServer();

    // --- score, undo, hints, auto-complete, clock (GamePlaySceneHelps.cpp) ----------
    void clickOnUndoBtn(engine::Ref* sender);
    void calculateHints() override;
    void savingUserHint(const engine::RefVector<Card>& cards, const engine::Vec2& point);
    void showHint(engine::Ref* sender);
    void showingHintAnimation(int index);
    void clearHintAnimation();
    void checkForHintEducateOrAnimation(float dt);
    void showEducateHint();
    void animateHintBtn();
    void checkConditionForAutoComplete();
    void startRepeatActionOnAutoComplete();
    void clickOnAutoComplete(engine::Ref* sender);
    void completeGameOverByAutoComplete();
    void updateTimer(float dt);
    void pauseSchedulerTimer();
    void openShowSolutionPopup(float dt);
    void runCardPlacedAnimation(Foundation* foundation) override;

    // --- prompts and bookmarks (GamePlayScenePrompts.cpp) ----------------------------
    /// The dialog asking whether to leave the saved game for the shared deal.
    void showDeepLinkPopUp(int unused);
    /// The one-time offer of the tutorial.
    void showPopUp(int unused);
    void onPositiveButtonClicked(engine::Ref* sender) override;
    void onNegativeButtonClicked(engine::Ref* sender) override;
    void onCrossButtonClicked(engine::Ref* sender) override;
    /// The negative or close answer of either dialog.
    void handleActionOnPopUpClose(engine::Ref* sender);
    /// The bookmark button: bookmarks the deal, revives a deleted bookmark or removes a live one.
    void bookMarkGame(engine::Ref* sender);
    /// A bookmark coach mark at the bookmark button (true) or at the options menu (false).
    void showEducateBookmark(bool atBookmarkButton);
    /// Passes action codes to the settings screen when it is open over the table.
    void callbackToCppWithActionAndResponse(int actionCode, std::string response) override;

    // --- the end of a won deal (GamePlaySceneWin.cpp) ------------------------------
    /// The win test: once all 52 cards rest on the foundations, the win sequence runs at the next frame.
    void checkForGameOver() override;
    /// The win sequence, run once: bonus, achievements, records, server figures, then the result screen.
    void onGameOver();
    /// Hands the 52 foundation cards to the win animation and queues the game-over sound.
    void startShowingCardAnimationOnGameOver();
    /// Advances the achievement counters and unlocks what this win reached.
    void checkForUnlockedAchievement();
    /// Stores the records the win changes and sets the three new-best flags.
    void updateGameStatsAtClient();
    /// The leaderboard score and the game server's statistics, winnable-deal and solution updates.
    void sendDataOnServer();
    /// Replaces the running scene with the result screen of the won game.
    void loadGameOver();

    // --- saved game (GamePlaySceneSaving.cpp) --------------------------------------
    void saveGameStage();
    std::string saveGamePlayStage();
    std::string getCardTypeForSaving(int suit) const;
    std::string saveUserMoveData(bool onlyReturn);
    char getParentTypeForSaving(int kind) const;
    /// Reads the stored board into the figures, the saved layout and the deal cards; false when it does not restore.
    bool drawGameUsingSavedData();
    void restoreUserMove();

    // --- what the board owner asks ---------------------------------------------------
    engine::Node* boardScreenNode() override { return this; }
    engine::Node* getBottomBar() override;

    // --- read by tests and neighbouring screens ------------------------------------
    const TableGame& game() const { return m_game; }
    int getDealNumber() const { return m_dealNumber; }
    bool isNumberedDeal() const { return m_numberedDeal; }
    int getMoves() const { return m_game.score().moves; }
    int getScore() const { return m_game.score().score; }
    const PlayClock& getClock() const { return m_game.clock(); }
    const engine::RefVector<MoveClass>& getMoveHistory() const { return m_moveHistory; }
    const engine::RefVector<HintClass>& getHints() const { return m_hints; }
    bool isAutoCompleteOffered() const { return m_autoCompleteOffered; }
    bool isGameOver() const { return m_gameOver; }
    bool isSavedGamePresent() const { return m_savedGamePresent; }
    bool isBookmarked() const { return m_bookmarked; }
    const std::string& getSolutionText() const { return m_solutionText; }
    CustomMenuItemImage* getBookmarkButton() const { return m_bookmarkButton; }
    /// The top bar's back arrow, which leaves the table.
    CustomMenuItemImage* getBackButton() const { return m_backButton; }
    int getBookmarkCount() const { return m_bookmarkCount; }
    const std::vector<std::string>& getNewAchievementIds() const { return m_newAchievementIds; }
    bool hasNewBestScore() const { return m_newBestScore; }
    bool hasNewFewestMoves() const { return m_newFewestMoves; }
    bool hasNewBestTime() const { return m_newBestTime; }
    engine::Sprite* getTableLayer() const { return m_tableLayer; }
    /// The line above the bottom bar naming the deal ("Random #164"); the options menu stands clear of it.
    engine::Label* getDealTypeLabel() const { return m_dealTypeLabel; }

    /// The names of the screen's timers, for tests and the neighbours that pause them.
    static constexpr const char* kClockTimer = "updateTimer";
    static constexpr const char* kNudgeTimer = "checkForHintEducateOrAnimation";
    static constexpr const char* kSolutionTimer = "openShowSolutionPopup";
    static constexpr int kHintCycleAction = 902;
    static constexpr int kAutoCompletePassAction = 903;
    static constexpr int kCellGlowTag = 900;
    static constexpr int kColumnGlowTag = 901;
    /// Seconds from the start of the win sequence to the result screen.
    static constexpr float kResultScreenDelay = 5.3f;
    /// The game service's best-score leaderboard of this build.
    static constexpr const char* kBestScoreLeaderboardId = build::kBestScoreLeaderboardId;

private:
    GamePlayScene() = default;

    /// Where the landscape auto-complete button stands, in the table's space once the table
    /// is in place: whole in the visible area's bottom-right corner, a little in from its edges.
    engine::Vec2 landscapeAutoCompletePlace() const;

    void refreshLabels();
    /// The play clock as seconds: minutes x 60 + seconds.
    int elapsedSeconds() const;
    void scheduleClockIfStopped();
    void restartNudge();
    void closeOptionsMenuIfOpen();
    /// Carries out a recorded move on the table through the board owner.
    void showMove(const MoveRecord& move, bool animate, bool quick, bool backwards);
    void afterSuccessfulMove();
    engine::RefVector<Card>& heldRun(bool tap) { return tap ? m_tappedRun : m_pickedUpRun; }
    std::string backgroundPicture() const;
    /// "Numbered #164": the deal-type line.
    std::string dealTypeText() const;
    engine::Color3B barColour() const;

    // Neighbouring screens of later work, reached through these only (GamePlaySceneNeighbours.cpp).
    void openOptionsMenu();
    void openHomeScreen();
    void openSolutionOffer();
    void runFirstScreenPrompts();
    void noteMoveOnMostDifficultDeal();
    bool isBookmarkedDeal(int dealNumber) const;
    int liveBookmarkCount() const;
    /// The tutorial over the paused screen, offered once by the first-screen prompt.
    void openHowToPlay();
    void storeBookmarkAndAchievementLists();

    TableGame m_game = TableGame::fromBoard(0, BoardModel());
    unsigned int m_autoCompleteMusicId = 0;
    engine::Sprite* m_tableLayer = nullptr;
    engine::Sprite* m_background = nullptr;
    engine::LayerColor* m_topBar = nullptr;
    CustomMenuItemImage* m_backButton = nullptr;
    engine::Menu* m_buttonMenu = nullptr;
    engine::RefVector<Card> m_dealCards;
    engine::RefVector<Card> m_pickedUpRun;
    engine::RefVector<Card> m_tappedRun;
    engine::RefVector<MoveClass> m_moveHistory;
    engine::RefVector<HintClass> m_hints;
    engine::RefVector<engine::Sprite> m_hintCopies;
    engine::Label* m_dealTypeLabel = nullptr;
    engine::Vec2 m_touchStart;
    int m_sharedDeal = 1;
    bool m_attemptReported = false;
    bool m_playReported = false;
    CustomMenuItemImage* m_hintButton = nullptr;
    engine::Sprite* m_hintIcon = nullptr;
    CustomMenuItemImage* m_optionsButton = nullptr;
    engine::Sprite* m_optionsIcon = nullptr;
    CustomMenuItemImage* m_undoButton = nullptr;
    bool m_savedGamePresent = false;
    bool m_dragInProgress = false;
    bool m_autoCompleteOffered = false;
    bool m_autoCompleteRunning = false;
    bool m_bookmarked = false;
    engine::Label* m_hintLabel = nullptr;
    int m_bookmarkCount = 0;
    CustomMenuItemImage* m_bookmarkButton = nullptr;
    bool m_gameOver = false;
    std::vector<std::string> m_newAchievementIds;
    bool m_easyDeal = false;
    bool m_difficultDeal = false;
    bool m_mostDifficultDeal = false;
    bool m_betterSolution = false;
    CustomMenuItemImage* m_autoCompleteButton = nullptr;
    bool m_newBestScore = false;
    bool m_newFewestMoves = false;
    bool m_newBestTime = false;
    engine::Label* m_movesLabel = nullptr;
    engine::Label* m_scoreLabel = nullptr;
    engine::LayerColor* m_dealTypeHolder = nullptr;
    std::string m_solutionText;
    bool m_solutionKnown = false;
    int m_dealNumber = 0;
    engine::Label* m_timeLabel = nullptr;
    engine::Sprite* m_timeIcon = nullptr;
    bool m_numberedDeal = false;
    /// The frame the table last resumed in, when an overlay over it closed.
    std::uint64_t m_resumedAtFrame = ~std::uint64_t(0);
    engine::LayerColor* m_bottomBar = nullptr;
};
