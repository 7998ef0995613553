#pragma once

#include <string>

// The play clock: minutes and seconds, advanced once a second by
// GamePlayScene::updateTimer and saved as a total of seconds.
struct PlayClock {
    int minutes = 0;
    int seconds = 0;  ///< 0 to 59

    /// One second more; 60 seconds roll over into a minute.
    void tick();
    /// minutes x 60 + seconds.
    int totalSeconds() const;
    /// The clock of a saved total of seconds (a negative total gives 00:00).
    static PlayClock fromTotalSeconds(int total);
    /// The clock as the time label shows it, "%02d:%02d".
    std::string text() const;
};
