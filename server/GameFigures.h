#pragma once

#include <array>

// The player's eleven statistics figures, as "update_game_stats" sends them and a
// "fetch_game_stats" reply returns them: the same JSON names both ways.

/// One figure; the order is the one "update_game_stats" inserts them in.
enum class GameFigure {
    HighestScore,
    MinTime,
    MinMoves,
    BestScoringGame,
    TimeBestScoringGame,
    MovesBestScoringGame,
    TotalScore,
    TotalTime,
    TotalMoves,
    TotalPlayed,
    TotalWon,
};

inline constexpr int kGameFigureCount = 11;

/// The eleven figures, indexed by GameFigure.
using GameFigures = std::array<int, kGameFigureCount>;

/// The JSON member name of a figure ("highestScore").
const char* gameFigureKey(GameFigure figure);

/// The figures in the order a "fetch_game_stats" reply is applied.
const std::array<GameFigure, kGameFigureCount>& gameFiguresInReplyOrder();
