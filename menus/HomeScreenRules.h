#pragma once

#include <functional>
#include <string>
#include <vector>

// The home screen's decisions, apart from its nodes: where the play button leads, how
// the sign-in reminder is paced, and in which order action codes reach its popups.

/// Where the play button leads.
enum class PlayRoute {
    RandomDeal,   ///< a new play screen on a random deal
    StoredGame,   ///< a new play screen, which restores the stored game in progress
    NumberEntry,  ///< the new-deal dialog asking for a deal number
};

/// The play button's route for the deal type and whether a game in progress is stored.
PlayRoute homePlayRoute(bool randomDeals, bool gameStored);

/// What one home visit does about the sign-in reminder.
struct SignInReminderStep {
    bool checked = false;    ///< the reminder's rules ran at all (not signed in, 6 games played)
    bool open = false;       ///< the sign-in prompt opens
    std::string storedText;  ///< the whole "date#count" text to store; empty: leave it
};

/// The reminder's pacing. The stored text is "date#count"; a missing count reads 0, a
/// missing date (or a text with no "#") shows the prompt now. today gives today's date
/// text and daysSince the days from a stored date text to today, as the Java side
/// counts them; neither is asked when the rules do not run.
SignInReminderStep signInReminderStep(bool signedIn, int gamesPlayed, const std::string& stored,
                                      const std::function<std::string()>& today,
                                      const std::function<int(const std::string&)>& daysSince);

/// The layer tags the home screen hands every action code to, in order: leaderboard,
/// side menu, sign-in prompt, statistics.
const std::vector<int>& homeForwardTags();
