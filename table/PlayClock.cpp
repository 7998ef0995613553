/*
 * Counts play time in minutes and seconds and converts it to and from a saved total.
 */
#include "table/PlayClock.h"

#include <cstdio>

void PlayClock::tick() {
    if (++seconds >= 60) {
        seconds = 0;
        ++minutes;
    }
}

int PlayClock::totalSeconds() const { return minutes * 60 + seconds; }

PlayClock PlayClock::fromTotalSeconds(int total) {
    if (total < 0)
        total = 0;
    // 125 gives 2 minutes and 5 seconds.
    return {total / 60, total % 60};
}

std::string PlayClock::text() const {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    return text;
}
