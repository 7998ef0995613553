#pragma once

#include <optional>
#include <string>
#include <vector>

#include "table/BoardModel.h"

// The move history as text, stored under "game_undo_data", uploaded as a won
// deal's solution and replayed from a server solution: one record
// "from kind:from id:to kind:to id:card count" per move, oldest first, joined by
// "#"; kinds are T column, C cell, F foundation. GamePlayScene::saveUserMoveData
// writes it, restoreUserMove rebuilds the undo list from it (through SavedGame),
// and SolutionScene replays it.
struct UserMoveData {
    /// One record: the piles and how many cards moved, without the cards themselves.
    struct Step {
        PileRef from;
        PileRef to;
        int cardCount = 0;
        bool operator==(const Step& other) const {
            return from == other.from && to == other.to && cardCount == other.cardCount;
        }
    };
    std::vector<Step> steps;

    /// The text of a move history (empty for no moves).
    static std::string write(const std::vector<MoveRecord>& history);
    /// The text of these steps.
    std::string text() const;
    /// Reads a history text strictly: five fields per record, kinds T C F, pile ids
    /// within their kind, a count from 1 to 52 (one card to or from a cell or to a
    /// foundation). Anything else is a damaged text: none. The empty text is no moves.
    static std::optional<UserMoveData> parse(const std::string& text);

    /// Walks the history backwards from the board it ended on, taking each move's
    /// cards back, and returns the moves with their cards (oldest first); the board
    /// is left at the position before the first move. None when a move's to pile
    /// does not hold its cards.
    std::optional<std::vector<MoveRecord>> rewind(BoardModel& board) const;
    /// Plays the history forward from a board (a deal's start, for a solution) and
    /// returns the moves with their cards; none when a move's from pile lacks its cards.
    std::optional<std::vector<MoveRecord>> replay(BoardModel& board) const;
};

/// The kind letter of a ParentType in the history text: 'T', 'C', 'F' (any unknown code is written 'T').
char parentTypeLetter(int parentType);
