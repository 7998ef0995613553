/*
 * Gives each statistics figure its JSON member name and fixes the order in which reply figures are
 * applied. The request builder and the reply reader both go through gameFigureKey, so a name
 * changed here changes in both directions at once.
 */
#include "server/GameFigures.h"

const char* gameFigureKey(GameFigure figure) {
    switch (figure) {
    case GameFigure::HighestScore:
        return "highestScore";
    case GameFigure::MinTime:
        return "minTime";
    case GameFigure::MinMoves:
        return "minMoves";
    case GameFigure::BestScoringGame:
        return "bestScoringGame";
    case GameFigure::TimeBestScoringGame:
        return "timeBestScoringGame";
    case GameFigure::MovesBestScoringGame:
        return "movesBestScoringGame";
    case GameFigure::TotalScore:
        return "totalScore";
    case GameFigure::TotalTime:
        return "totalTime";
    case GameFigure::TotalMoves:
        return "totalMoves";
    case GameFigure::TotalPlayed:
        return "totalPlayed";
    case GameFigure::TotalWon:
        return "totalWon";
    }
    // Reached only by a value that is none of the enumerators, such as a cast of 11.
    return "";
}

const std::array<GameFigure, kGameFigureCount>& gameFiguresInReplyOrder() {
    using F = GameFigure;
    // Built once, on the first call. A figure left out of the list would still compile: the free
    // last slot would be filled with value 0, a second HighestScore.
    static const std::array<GameFigure, kGameFigureCount> order = {
        F::HighestScore,        F::MinTime,    F::TotalWon,  F::MinMoves,        F::TotalPlayed,
        F::TotalScore,          F::TotalMoves, F::TotalTime, F::BestScoringGame, F::MovesBestScoringGame,
        F::TimeBestScoringGame,
    };
    return order;
}
