/*
 * Turns the player's stored totals into the numbers and time texts of a statistics display. Data
 * runs one way: StoredRecords::read copies the values out of UserDataHandler, StatsFigures::from
 * derives the averages from that copy, and the text functions format seconds. Since the figures
 * are plain copies, they stay as they are until a caller reads and converts again.
 */
#include "records/StatsFigures.h"

#include <cstdio>

#include "app/UserDataHandler.h"

StoredRecords StoredRecords::read() {
    UserDataHandler* stored = UserDataHandler::getInstance();
    StoredRecords records;
    records.highestScore = stored->getHighestScore();
    records.minMoves = stored->getMinMoves();
    records.minTime = stored->getMinTime();
    records.gamesPlayed = stored->getTotalGamesPlayed();
    records.gamesWon = stored->getTotalGamesWon();
    records.totalScore = stored->getTotalScore();
    records.totalMoves = stored->getTotalMoves();
    records.totalTime = stored->getTotalTime();
    records.idBestScoringGame = stored->getIdBestScoringGame();
    records.movesBestScoringGame = stored->getMovesBestScoringGame();
    records.timeBestScoringGame = stored->getTimeBestScoringGame();
    return records;
}

StatsFigures StatsFigures::from(const StoredRecords& records) {
    StatsFigures figures;
    figures.bestScore = records.highestScore;
    figures.leastMoves = records.minMoves;
    figures.leastTime = records.minTime;
    figures.gamesPlayed = records.gamesPlayed;
    figures.gamesWon = records.gamesWon;
    figures.totalScore = records.totalScore;
    // The averages are per game won, not per game played: 1000 points with 10 games played and 4
    // won give 250.
    if (records.gamesWon > 0) {
        figures.averageScore = records.totalScore / records.gamesWon;
        figures.averageMoves = records.totalMoves / records.gamesWon;
        figures.averageTime = records.totalTime / records.gamesWon;
    }
    figures.bestGameScore = records.highestScore;
    figures.bestGameMoves = records.movesBestScoringGame;
    figures.bestGameTime = records.timeBestScoringGame;
    figures.bestGameDeal = "#" + std::to_string(records.idBestScoringGame);
    return figures;
}

std::string statsTimeText(int seconds) {
    if (seconds < 0)
        seconds = 0;
    char text[32];
    // 125 seconds split into 2 and 5 and give "02:05"; hours are not split off, so 6000 seconds
    // give "100:00".
    std::snprintf(text, sizeof(text), "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

std::string statsCaptionedTimeText(const std::string& caption, int seconds) {
    return caption + ": " + statsTimeText(seconds);
}
