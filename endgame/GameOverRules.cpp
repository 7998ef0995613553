/*
 * Holds the decisions and texts for the end of a game: score and time formatting, messages, when
 * marks start and when prompts are due. The functions keep no state, so callers supply the counts
 * and stored texts and must save what comes back. Wording is fetched by key through the caller's
 * TextOf.
 */
#include "endgame/GameOverRules.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/Common.h"
#include "app/LanguageManager.h"

namespace GameOverRules {

namespace {

/// The leading decimal digits of a text as a number; 0 when it starts with none.
int leadingNumber(const std::string& text) {
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        if (value > 1000000000)
            break;
    }
    return static_cast<int>(value);
}

}  // namespace

// A text of ten characters or fewer counts as no solution. Otherwise the solution must be strictly
// shorter than the player's game: 40 pieces against 55 moves is offered, 55 against 55 is not.
bool isSolutionOffered(const std::string& solutionText, int moveCount) {
    if (solutionText.size() <= 10)
        return false;
    const size_t solutionMoves = Common::splitString(solutionText, "#").size();
    // Comparing as signed numbers keeps a negative moveCount from turning into a huge unsigned
    // one.
    return static_cast<long long>(solutionMoves) < moveCount;
}

// Minutes run past 59 with no hours part: 75 gives "01:15" and 3725 gives "62:05". Negative times
// show as "00:00".
std::string timeText(int seconds) {
    if (seconds < 0)
        seconds = 0;
    char text[24];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

// The pick matters only when the percentage is 0 or less; any pick other than 2 or 3 gets the "0%"
// message.
std::string kingBubbleText(int winPercentage, int kingPick, const TextOf& text) {
    if (winPercentage > 0)
        return text("win_percent_txt_1") + " " + std::to_string(winPercentage) + "% " + text("win_percent_txt_2");
    switch (kingPick) {
    case 2:
        return text("king_msg_3");
    case 3:
        return text("king_msg_4");
    default:
        return text("king_msg_1") + " 0% " + text("king_msg_2");
    }
}

// Four digits is a minimum: 50 gives "0050", while 12345 keeps all five.
std::string scoreText(int score) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d", std::max(score, 0));
    return text;
}

// Pads to the final score's width so the text does not change length while counting: 1250 at
// progress 0.5 gives "0625". Progress is held to 0 to 1, and at 1 the exact target is used.
std::string countedScoreText(int score, float progress) {
    const int target = std::max(score, 0);
    const double share = progress > 0 ? std::min(static_cast<double>(progress), 1.0) : 0.0;
    const int value = share >= 1.0 ? target : static_cast<int>(static_cast<double>(target) * share);
    const std::string shown = std::to_string(value);
    const std::size_t width = scoreText(target).size();
    return std::string(width - std::min(width, shown.size()), '0') + shown;
}

// Each later mark waits for the earlier ones. With all three, score starts at 0, moves at 0.15 +
// 0.5 = 0.65 and time at 0.65 + 0.15 + 0.15 + 0.5 = 1.45. Time alone still waits 0.5. A mark not
// earned keeps its MarkDelays default.
MarkDelays bestMarkDelays(bool bestScore, bool leastMoves, bool bestTime) {
    constexpr float kStamp = 0.15f;
    constexpr float kPause = 0.5f;
    MarkDelays delays;
    float at = 0.0f;
    if (bestScore)
        delays.score = at;
    if (leastMoves) {
        if (bestScore)
            at += kStamp + kPause;
        delays.moves = at;
    }
    if (bestTime) {
        if (bestScore)
            at += kStamp;
        if (leastMoves)
            at += kStamp;
        at += kPause;
        delays.time = at;
    }
    return delays;
}

bool isCircleComplete(float circleMeasure, float backgroundMeasure) { return circleMeasure > backgroundMeasure * 1.3f; }

// The stored text is a day and a count joined by "#". Today with a count other than 0 blocks the
// prompt; another day, or today with "#0", allows it. The caller must save storedText, or the
// prompt could show again the same day.
ReviewPacing reviewPromptPacing(bool shownThisRun, int resultScreensSinceLast, const std::string& today,
                                const std::string& storedDateCount) {
    ReviewPacing pacing;
    if (shownThisRun || resultScreensSinceLast < 2)
        return pacing;
    std::string stored = storedDateCount;
    if (stored.empty()) {
        stored = today + "#0";
        pacing.storedText = stored;
    }
    const std::vector<std::string> pieces = Common::splitString(stored, "#");
    if (pieces.empty())
        return pacing;
    // Once a day: the stored day's count says whether it has shown already.
    if (pieces[0] == today && pieces.size() > 1 && leadingNumber(pieces[1]) != 0)
        return pacing;
    pacing.show = true;
    pacing.storedText = today + "#1";
    return pacing;
}

// Due at prompt counts 0, 5, 10 and so on up to 30, for a player with at least five wins who is
// not logged in.
bool isSocialLoginPromptDue(bool loggedIn, int gamesWon, int promptCount) {
    if (loggedIn || gamesWon < 5)
        return false;
    return promptCount >= 0 && promptCount < 35 && promptCount % 5 == 0;
}

// A better rank takes priority over the hint to open the leaderboard. That hint comes at result
// screen 1 and at multiples of 4, until the leaderboard has been opened.
std::optional<std::string> leaderboardCoachText(bool rankImproved, int placesGained, bool hasOpenedLeaderboard,
                                                int resultScreenCount, const TextOf& text) {
    if (rankImproved)
        return text("educate_txt_ldb_1") + " " + std::to_string(placesGained) + " " +
               text(LanguageManager::getInstance()->countKey("educate_txt_ldb_2", placesGained)) +
               text("educate_txt_ldb_3");
    if (!hasOpenedLeaderboard && (resultScreenCount == 1 || resultScreenCount % 4 == 0))
        return text("educate_txt_ldb_3");
    return std::nullopt;
}

// From 1 to 59 percent the message is about the percentage alone, ignoring score, time and deal.
// Otherwise the score leads, with additions for more than 360 seconds and for a difficult deal.
std::string shareMessage(int score, int seconds, bool difficultDeal, int winPercentage, const TextOf& text) {
    if (winPercentage > 0 && winPercentage < 60)
        return text("only") + " " + std::to_string(winPercentage) + "% " + text("game_over_share_msg_3");
    std::string message =
        text("game_over_share_msg_4") + " " + std::to_string(score) + " " + text("game_over_share_msg_5");
    if (seconds > 360)
        message += text("game_over_share_msg_1");
    if (difficultDeal)
        message += text("game_over_share_msg_2");
    return message;
}

// Nine digits at most keep the number within int for atoi. "007" gives 7, while "0", "+5" and "5 "
// give no rank.
std::optional<int> rankFromReply(const std::string& text) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int rank = std::atoi(text.c_str());
    if (rank <= 0)
        return std::nullopt;
    return rank;
}

}  // namespace GameOverRules
