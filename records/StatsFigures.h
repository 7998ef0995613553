#pragma once

#include <string>

/// The stored records the statistics screen reads (every default 0; times in seconds).
struct StoredRecords {
    int highestScore = 0;
    int minMoves = 0;
    int minTime = 0;
    int gamesPlayed = 0;
    int gamesWon = 0;
    int totalScore = 0;
    int totalMoves = 0;
    int totalTime = 0;
    int idBestScoringGame = 0;
    int movesBestScoringGame = 0;
    int timeBestScoringGame = 0;

    /// The records as the stored settings hold them now.
    static StoredRecords read();
};

/// The figures the statistics screen shows, computed from the stored records.
struct StatsFigures {
    int bestScore = 0;
    int leastMoves = 0;
    int leastTime = 0;
    int gamesPlayed = 0;
    int gamesWon = 0;
    int totalScore = 0;
    int averageScore = 0;
    int averageMoves = 0;
    int averageTime = 0;
    int bestGameScore = 0;
    int bestGameMoves = 0;
    int bestGameTime = 0;
    std::string bestGameDeal;

    /// The figures of the records: averages are truncating divisions by the games won,
    /// and 0 while none is won (so a refresh down to 0 wins shows 0 and "00:00", not stale values).
    static StatsFigures from(const StoredRecords& records);
};

/// "mm:ss" with each part below 10 led by "0"; minutes of 100 and more print in full.
/// A negative time (a damaged record) reads as 0.
std::string statsTimeText(int seconds);
/// The caption, ": " and the time text ("Least time: 01:05").
std::string statsCaptionedTimeText(const std::string& caption, int seconds);
