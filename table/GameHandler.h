#pragma once

#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "records/AchievementList.h"
#include "records/BookmarkList.h"
#include "table/BoardModel.h"
#include "table/Card.h"
#include "table/Foundation.h"
#include "table/Kestrow.h"
#include "table/TableLayout.h"
#include "table/Tableau.h"

namespace engine {
class FiniteTimeAction;
class Node;
}  // namespace engine

/// The board owner, reached through getInstance(): the live piles of the shown
/// board, drawing a board from a list of cards, the three move operations with
/// their animations, the column overlap fit and the toasts; also the player's
/// stored preferences and the deal-difficulty lists.
class GameHandler {
public:
    /// What the owner calls back on the play screen showing its board.
    class PlayScreen {
    public:
        virtual ~PlayScreen() = default;
        /// The node the owner runs its delayed steps on (the screen itself).
        virtual engine::Node* boardScreenNode() = 0;
        /// The bottom bar the column overlap is fitted against; none skips the fit.
        virtual engine::Node* getBottomBar() = 0;
        virtual void calculateHints() = 0;
        virtual void runCardPlacedAnimation(Foundation* foundation) = 0;
        virtual void checkForGameOver() = 0;
    };
    /// What the owner calls back on the solution replay screen showing its board.
    class ReplayScreen {
    public:
        virtual ~ReplayScreen() = default;
        virtual engine::Node* boardScreenNode() = 0;
        /// The replay's card speed in design units a second.
        virtual float replaySpeed() = 0;
        /// The replay is playing its last cards home without pauses.
        virtual bool isReplayAutoComplete() = 0;
        virtual void showingSolRecursivelyAfterDelay(float delay) = 0;
        virtual void showingSolRecursively() = 0;
    };

    /// The one instance, made on first use and never freed.
    static GameHandler* getInstance();

    // --- the board --------------------------------------------------------------
    /// Forgets the shown board: piles, saved layout, cursors and both registered screens.
    void clearBoard();
    void registerPlayScreen(PlayScreen* screen);
    void registerReplayScreen(ReplayScreen* screen);
    /// Drops a screen's registration (a screen going away calls it for itself).
    void unregisterScreen(const void* screen);
    PlayScreen* getPlayScreen() const { return playScreen; }
    ReplayScreen* getReplayScreen() const { return solutionScreen; }

    /// The deal's cards in column order, one per face whose picture exists.
    engine::RefVector<Card> GenerateWinnableGame(int dealNumber);
    /// A card from a suit letter (C, D, H, S) and a rank, drawn in the current card style; none otherwise.
    Card* makeCardObjAndPutInVector(char suitLetter, int rank);
    bool isEasyDeal(int dealNumber) const;
    bool isDifficultDeal(int dealNumber) const;
    bool isMostDifficultDeal(int dealNumber) const;

    /// Build the columns, cells and foundations of a board on the table node, in
    /// this order, from a new deal's cards or (restore) a saved board's cards in pile order.
    void drawTableau(engine::Node* table, const engine::RefVector<Card>& cards, engine::Node* topBar, bool restore);
    void drawKestrow(engine::Node* table, const engine::RefVector<Card>& cards, engine::Node* topBar, bool restore);
    void drawFoundation(engine::Node* table, const engine::RefVector<Card>& cards, engine::Node* topBar, bool restore);

    /// The number of empty cells among the cells.
    int getKestrowCount(const engine::RefVector<Kestrow>& cells) const;
    /// The number of empty columns, not counting the given one (none counts all).
    int getEmptyTableausCount(const Tableau* except, const engine::RefVector<Tableau>& columns) const;
    /// Takes the card out of the live state of the pile its flags and pile id name.
    void removeCardFromOldParent(Card* card);

    /// The shown board as the rules see it.
    BoardModel boardModel() const;
    /// The card node of a face on the shown board; none when it is not there.
    Card* cardOf(const CardFace& face) const;
    /// The card nodes of faces, in the same order (faces not on the board are left out).
    engine::RefVector<Card> cardsOf(const std::vector<CardFace>& faces) const;
    /// The sizes the layout of the table node and top bar depends on.
    TableMeasures measures(engine::Node* table, engine::Node* topBar) const;

    // --- moves ------------------------------------------------------------------
    /// Moves the cards (top card first) onto the column, the base card on its old top card.
    void placeCardsToNewTableau(engine::Node* table, int pileId, const engine::RefVector<Card>& cards, bool animate);
    /// Moves the last card of the list into the cell.
    void placeCardsToNewKestrow(engine::Node* table, int pileId, const engine::RefVector<Card>& cards, bool animate);
    /// Moves the cards onto the foundation, base card first; quick makes an animated move last 0.3 s.
    void placeCardsToNewFoundation(engine::Node* table, bool quick, int pileId, const engine::RefVector<Card>& cards,
                                   bool animate);
    /// 1 the card sound, 2 the happy sound, anything else nothing.
    void playCardPlacementSound(int kind);
    /// Fits the column overlap to the play screen's bottom bar.
    void checkForCardTouchWithBottomLayer();
    /// Re-lays every column with the current overlap factor, then refreshes the play screen's hints.
    void changeMarginBetweenCards();

    /// A toast on the node: the sound, then the text (a language key unless literal) at the position (zero: its default
    /// place).
    void showMsgOnScreen(engine::Node* node, const std::string& text, bool literal, const engine::Vec2& position);

    // --- fields -----------------------------------------------------------------
    std::vector<int> savedLayout;
    int layoutCursor = 0;
    int cardCursor = 0;
    PlayScreen* playScreen = nullptr;
    ReplayScreen* solutionScreen = nullptr;
    engine::RefVector<Tableau> tableaus;
    engine::RefVector<Kestrow> kestrows;
    engine::RefVector<Foundation> foundations;
    /// Set by the restart paths before the same deal's play screen is rebuilt; its set-up reads and clears it.
    bool isGameRestarted = false;

    // --- stored preferences -----------------------------------------------------
    /// Sound on ("sound_val", default true).
    bool getSoundStatus();
    void setSoundStatus(bool on);
    /// The warnings setting ("warning_val", default true).
    bool getWarningStatus();
    void setWarningStatus(bool on);
    /// Show the game clock ("timer_val", default true).
    bool getGameTimerVal();
    void setGameTimerVal(bool on);
    /// Random deals, false for numbered ones ("is_random_deal", default true); leaves Common alone.
    bool getIsRandomDeal();
    void setIsRandomDeal(bool random);
    /// Follow the device's rotation ("is_auto_orient", default false); nothing writes it.
    bool getIsAutoOrientation();
    /// Table theme 1 to 3 ("current_theme", default 1).
    int getCurrentTheme();
    void setCurrentTheme(int theme);
    /// Card-face style 0 to 3 ("current_card_type", default 0).
    int getCurrentCardType();
    void setCurrentCardType(int style);
    /// Orientation code, 1 portrait or 2 landscape ("current_orientation"); nothing reads it.
    void setGameOrientation(int orientation);

    // --- records: the bookmark and achievement lists (GameHandlerRecords.cpp) -----
    void bookMarkedGameToObj();
    void bookMarkedGameToString();
    bool isBookMarkGame(int deal) const;
    bool bookMarkGame(int deal);
    void deleteBookedMarkGame(int deal);
    void updateStatusOfBookmarkedGameList(int deal);
    int getBookMarkCount() const;
    void updateBookMarkGameOnServer();
    void updateBookMarkGameServerUpdatedStatusOnClient();
    void manageBookmarkedGameResponseFromServer(engine::ValueVector list);
    void clearBookmarkedObject();
    void setAllAchvmnt();
    void userAchvmntToString();
    void userAchvmntToObj();
    void updateStatusOfAchvmnt(const char* identifier, int status, int accepted, int pendingIncrement);
    bool getHasSavedAchvmnt();
    void setHasSavedAchvmnt(bool saved);
    /// The bookmarked deals; it takes the game server's bookmark replies.
    BookmarkList bookmarkList{true};
    /// The achievement records, in the order of their numbers.
    AchievementList achievementList;

private:
    GameHandler() = default;

    /// How many cards the pile at pileIndex (0 to 15) of a board being drawn takes.
    int nextPileCount(bool restore, int pileIndex, int cardsAvailable);
    /// Takes up to count cards from the list at the card cursor.
    engine::RefVector<Card> takeCards(const engine::RefVector<Card>& cards, int count);
    /// Flies a card to its target, or puts it there, ending at its resting z order.
    float showCardMove(Card* card, const engine::Vec2& target, int zOrder, float tableWidth, bool animate,
                       bool quickFoundation, engine::FiniteTimeAction* after);
    float cardSpeed(float distance, float tableWidth) const;
};
