#pragma once

#include <string>

#include "table/CardFace.h"

// The score and the move counter of a deal, and the bonus a win adds.
// GamePlayScene keeps one, changes it through these operations only, and shows
// scoreText() on its score label.
struct GameScore {
    int score = 0;
    int moves = 0;

    /// A move by the player: 10 points when it went to a foundation; one move either way.
    void onPlayerMove(int toParentType);
    /// An undo of a move that went to toParentType: 10 points off for a foundation,
    /// 5 for a column or cell, never below 0; it counts as a move.
    void onUndo(int toParentType);
    /// One card played home by auto-complete: 10 points; a move unless it is an ace.
    void onAutoCompleteStep(const CardFace& card);
    /// Adds the win bonus for the elapsed seconds and the moves.
    void addWinBonus(int elapsedSeconds);

    /// The win bonus: 600000 / seconds when any time passed, plus 5 points for
    /// every move under 100.
    static int winBonus(int elapsedSeconds, int moves);
    /// The score as the score label shows it, "%04d".
    std::string scoreText() const;
};
