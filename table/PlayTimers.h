#pragma once

// The play screen's timers and the conditions that arm them. GamePlayScene
// schedules its callbacks with these intervals on the engine's clock and asks
// these questions before it (re)arms or fires one.
class PlayTimers {
public:
    /// The play clock ticks once a second.
    static constexpr float CLOCK_INTERVAL = 1.0f;
    /// The hint nudge comes 30 s after the last move.
    static constexpr float NUDGE_INTERVAL = 30.0f;
    /// The solution offer comes 45 s after the last touch.
    static constexpr float SOLUTION_OFFER_INTERVAL = 45.0f;
    /// One auto-complete pass follows the last after this wait.
    static constexpr float AUTO_COMPLETE_PASS_INTERVAL = 0.25f;
    /// A hint's ghosts wait this long before they fly and after they land.
    static constexpr float HINT_GHOST_WAIT = 0.5f;
    /// The next hint starts this long after the last ghost's flight.
    static constexpr float HINT_STEP_EXTRA = 1.0f;

    /// Whether a touch restarts the 45-second solution offer: only while there is
    /// a solution to offer and auto-complete is not already finishing the deal.
    static bool touchRestartsSolutionOffer(bool autoCompleteOffered, bool solutionKnown, int dealNumber) {
        return !autoCompleteOffered && solutionKnown && dealNumber != 0;
    }
    /// Whether a clock tick shows the bookmark coach mark: once a run, after six
    /// minutes on a deal, for a player with fewer than three bookmarks.
    static bool bookmarkCoachMarkDue(bool alreadyShown, int bookmarkCount, int minutes) {
        return !alreadyShown && bookmarkCount < 3 && minutes >= 6;
    }
    /// How long one hint of the cycle lasts, given its last ghost's flight time.
    static float hintStepDuration(float lastGhostFlight) { return lastGhostFlight + HINT_STEP_EXTRA; }
};
