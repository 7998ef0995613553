#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "table/BoardModel.h"
#include "table/GameScore.h"
#include "table/MoveRules.h"
#include "table/PlayClock.h"

// One deal in play without any drawing: the board, the move history, the score,
// the move counter and the clock, changed only through the game's rules.
// GamePlayScene owns one and asks it what a touch, an undo, a hint or an
// auto-complete pass does, then has GameHandler show the returned moves; the
// solution replay and the tests drive it the same way.
class TableGame {
public:
    /// A numbered deal at its start.
    static TableGame newDeal(int dealNumber);
    /// A game on a board set up by hand (a tutorial position, a test), with no history.
    static TableGame fromBoard(int dealNumber, BoardModel board) { return TableGame(dealNumber, std::move(board)); }
    /// The saved game of the two stored texts; none when they do not restore (deal afresh then).
    static std::optional<TableGame> restore(const std::string& boardText, const std::string& historyText);

    /// The run a touch picks up on a column: from the top card down to the card at
    /// cardIndex (0 = bottom card), top card first; none when it breaks the pick-up rule.
    std::optional<std::vector<CardFace>> pickUpFromTableau(int tableauId, int cardIndex) const;
    /// A cell's card as a run of one; none for an empty cell.
    std::optional<std::vector<CardFace>> pickUpFromKestrow(int kestrowId) const;

    /// What a tap or a drop did.
    struct MoveOutcome {
        std::optional<MoveRecord> move;  ///< the move made, recorded and scored; none when refused
        bool noSpace = false;            ///< refused only for the run's length: the "no_space" toast
    };
    /// Sends a picked-up run to the pile the rules choose (a tap passes no overlap test).
    MoveOutcome placeRun(const std::vector<CardFace>& run, const MoveRules::Overlaps& overlaps = nullptr);
    /// Takes the last move back (with its score penalty, counted as a move); none when there is none.
    std::optional<MoveRecord> undo();
    /// One auto-complete pass: the cards it sends home, recorded and scored.
    std::vector<MoveRecord> autoCompletePass();
    /// Adds the win bonus once the deal is won; returns the final score.
    int finishWin();

    /// The hints of the position, in search order.
    std::vector<HintRecord> hints() const;
    /// Whether auto-complete is offered.
    bool autoCompleteOffered() const;
    /// Whether all cards are home.
    bool isWon() const { return board_.isComplete(); }
    /// The two texts to store: the board and the move history.
    std::pair<std::string, std::string> save() const;

    int dealNumber() const { return dealNumber_; }
    const BoardModel& board() const { return board_; }
    const std::vector<MoveRecord>& history() const { return history_; }
    const GameScore& score() const { return score_; }
    PlayClock& clock() { return clock_; }
    const PlayClock& clock() const { return clock_; }

private:
    TableGame(int dealNumber, BoardModel board) : dealNumber_(dealNumber), board_(std::move(board)) {}

    int dealNumber_;
    BoardModel board_;
    std::vector<MoveRecord> history_;
    GameScore score_;
    PlayClock clock_;
    bool bonusAdded_ = false;
};
