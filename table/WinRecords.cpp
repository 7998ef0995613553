/*
 * Measures a won deal against the records and adds it to the running totals, whether or not it
 * beat anything.
 */
#include "table/WinRecords.h"

WinRecords::NewBests WinRecords::recordWin(int dealNumber, int finalScore, int seconds, int moves) {
    NewBests news;
    // The four fields change together, so they describe one deal.
    if (finalScore > bestScore) {
        news.bestScore = true;
        bestScore = finalScore;
        bestScoreDeal = dealNumber;
        bestScoreTime = seconds;
        bestScoreMoves = moves;
    }
    // With a best of 300, 300 changes nothing and 299 does.
    if (seconds < bestTime || bestTime == 0) {
        news.bestTime = true;
        bestTime = seconds;
    }
    if (moves < leastMoves || leastMoves == 0) {
        news.fewestMoves = true;
        leastMoves = moves;
    }
    totalScore += finalScore;
    totalTime += seconds;
    totalMoves += moves;
    ++gamesWon;
    return news;
}
