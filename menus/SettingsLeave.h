#pragma once

// What leaving the settings screen does with a changed deal type, and how the screen
// closes. Plain functions over the facts the screen gathers when it is left.
namespace SettingsLeave {

enum class DealTypeStep {
    Unchanged,                ///< the pending deal type is the committed one
    Commit,                   ///< committed, nothing else
    CommitAndDrop,            ///< committed, the stored game dropped, counted as a change
    CommitDropAndRandomDeal,  ///< committed, the game dropped, a new random deal opened (after a rotation if one waits)
    AskNow,                   ///< the deal-type question ("now" / "later"): a game with moves would be dropped
    AskNumberEntry,           ///< the number entry: numbered deals chosen over a fresh game
};

struct Facts {
    int openerTag = 0;             ///< 5004 the side menu, 5000 the play screen
    int parentTag = 0;             ///< the screen's parent at the moment of leaving
    bool pendingRandom = false;    ///< the deal type chosen on the screen
    bool committedRandom = false;  ///< Common::IS_RANDOM_DEAL
    bool gameStored = false;       ///< a game in progress is in the store
    int storedGameMoves = 0;       ///< the stored game's move count
    int playScreenMoves = 0;       ///< the play screen's move count, over the play screen
};

/// The deal-type step of leaving.
DealTypeStep dealTypeStep(const Facts& facts);

enum class CloseWay {
    AtOnce,            ///< nothing committed: removed at once
    NoticeThenRemove,  ///< the "setting_saved" toast, touches blocked, removed 2.0 s later
    NoticeThenRotate,  ///< the toast, touches blocked, the orientation switch 2.0 s later
};

/// How the screen closes once the deal type is settled.
CloseWay closeWay(bool hasSettingChanged, bool orientationDiffers);

/// Seconds between the toast and the removal or the orientation switch.
inline constexpr float kNoticeSeconds = 2.0f;

}  // namespace SettingsLeave
