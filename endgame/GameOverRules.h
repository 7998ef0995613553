#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The result screen's decisions, apart from its nodes: the screen calls these and
// the tests call them directly.

namespace GameOverRules {

/// The language text of a key.
using TextOf = std::function<std::string(const std::string&)>;

/// Whether the deal's known solution is offered: a text longer than 10 characters
/// whose "#"-separated moves (empty pieces dropped) are fewer than the player's moves.
bool isSolutionOffered(const std::string& solutionText, int moveCount);

/// The playing time as the figures panel shows it: minutes and seconds of two digits
/// at least, no hour field ("00:09", "01:05", "100:00").
std::string timeText(int seconds);

/// The king's speech: the percentage form for a percentage above 0, else king
/// message 1 to 3 chosen by the pick (1 to 3; anything else counts as 1).
std::string kingBubbleText(int winPercentage, int kingPick, const TextOf& text);

/// How long the score counts up, in seconds of game time, whatever its size.
inline constexpr float kScoreCountSeconds = 1.0f;
/// The score as the result screen shows it at rest: "%04d", as the table shows it (a score below 0 shows 0).
std::string scoreText(int score);
/// The figure shown while the score counts up, `progress` (0 to 1) of the way: the count so
/// far with as many digits as the final figure, leading zeros filling them ("00412" on the way
/// to "43694"), so the figure keeps its width and shows no gap; the final figure from 1 on.
std::string countedScoreText(int score, float progress);

/// When each best-result mark is stamped, in seconds after the marks start; none for a mark not earned.
struct MarkDelays {
    std::optional<float> score;
    std::optional<float> moves;
    std::optional<float> time;
};
MarkDelays bestMarkDelays(bool bestScore, bool leastMoves, bool bestTime);

/// Whether the growing circle has uncovered the screen: its measure (height in
/// portrait, width in landscape) beyond 1.3 times the background's.
bool isCircleComplete(float circleMeasure, float backgroundMeasure);

/// What the review prompt check decides, and the date-and-count text it leaves stored.
struct ReviewPacing {
    bool show = false;
    /// The new "curr_date_aso" text; none when the stored one stays.
    std::optional<std::string> storedText;
};
/// The review prompt at most once a run, once a day and after two result screens.
ReviewPacing reviewPromptPacing(bool shownThisRun, int resultScreensSinceLast, const std::string& today,
                                const std::string& storedDateCount);

/// Whether the social-login prompt is due: not logged in, 5 games won or more, and a
/// result-screen count of 0 (first time) or 5, 10, ... 30.
bool isSocialLoginPromptDue(bool loggedIn, int gamesWon, int promptCount);

/// The leaderboard coach mark's text, or none: the rank gain when the rank improved,
/// else the invitation on the run's first and every fourth result screen until the
/// leaderboard has been opened once.
std::optional<std::string> leaderboardCoachText(bool rankImproved, int placesGained, bool hasOpenedLeaderboard,
                                                int resultScreenCount, const TextOf& text);

/// The share message: the score form with the long-game and hard-deal additions, or
/// the rare-win form for a win percentage from 1 to 59.
std::string shareMessage(int score, int seconds, bool difficultDeal, int winPercentage, const TextOf& text);

/// The global rank in a rank reply text: only a decimal number above 0 counts.
std::optional<int> rankFromReply(const std::string& text);

}  // namespace GameOverRules
