#pragma once

// The player's records and how a won deal changes them. GamePlayScene's
// updateGameStatsAtClient loads them from the stored settings, applies the win
// and stores them back; the three flags go to the result screen.
struct WinRecords {
    int bestScore = 0;
    int bestScoreDeal = 0;
    int bestScoreTime = 0;
    int bestScoreMoves = 0;
    int bestTime = 0;    ///< seconds; 0 = no win yet
    int leastMoves = 0;  ///< 0 = no win yet
    int totalScore = 0;
    int totalTime = 0;
    int totalMoves = 0;
    int gamesWon = 0;

    /// Which records the win set.
    struct NewBests {
        bool bestScore = false;
        bool fewestMoves = false;
        bool bestTime = false;
    };
    /// Applies a win with its final score (bonus included): a record is beaten only
    /// by a strictly better figure, and the first win sets the time and moves records.
    NewBests recordWin(int dealNumber, int finalScore, int seconds, int moves);
};
