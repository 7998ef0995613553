/*
 * Keeps score and move count in step for moves, undos, auto-complete and the win.
 */
#include "table/GameScore.h"

#include <algorithm>
#include <cstdio>

#include "table/CardCodes.h"

namespace {
constexpr int kFoundationPoints = 10;
constexpr int kUndoFoundationPenalty = 10;
constexpr int kUndoOtherPenalty = 5;
}  // namespace

void GameScore::onPlayerMove(int toParentType) {
    if (toParentType == ParentType::FOUNDATION)
        score += kFoundationPoints;
    ++moves;
}

void GameScore::onUndo(int toParentType) {
    const int penalty = toParentType == ParentType::FOUNDATION ? kUndoFoundationPenalty : kUndoOtherPenalty;
    // The floor means an undo can cost less than its penalty: 5 points less 10 gives 0.
    score = std::max(score - penalty, 0);
    ++moves;
}

void GameScore::onAutoCompleteStep(const CardFace& card) {
    score += kFoundationPoints;
    if (card.cardNumber != 1)
        ++moves;
}

void GameScore::addWinBonus(int elapsedSeconds) { score += winBonus(elapsedSeconds, moves); }

// Integer division drops the remainder. For example, 125 seconds and 80 moves give 4800 + 100 =
// 4900.
int GameScore::winBonus(int elapsedSeconds, int moves) {
    int bonus = 0;
    // A win inside the first clock second has no time bonus (and no division by zero).
    if (elapsedSeconds > 0)
        bonus += 600000 / elapsedSeconds;
    if (moves < 100)
        bonus += (100 - moves) * 5;
    return bonus;
}

std::string GameScore::scoreText() const {
    char text[16];
    // Four digits is a minimum width: 70 shows as "0070", while 12345 is kept whole.
    std::snprintf(text, sizeof text, "%04d", score);
    return text;
}
