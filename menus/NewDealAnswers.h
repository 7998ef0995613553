#pragma once

// What each answer of the new-deal dialog does, decided by the tag of the dialog's
// parent at the moment of the answer. A plain table: the dialog carries out the outcome.
namespace NewDealAnswers {

enum class Answer { Yes, No, Now, Later };

enum class Outcome {
    Nothing,                ///< a parent none of the answers knows: only the tap sound
    CloseOverParent,        ///< the parent resumed, its back key on, the dialog removed
    ShowRandomOffer,        ///< the dialog turns into the random-deal offer and stays
    CloseOverBookmarks,     ///< the list's back key on, the dialog removed (the list was not paused)
    LeaveSettings,          ///< the pending deal type set back, the settings screen left
    DeferAndLeaveSettings,  ///< the change put off until the next result screen, then LeaveSettings
    Restart,                ///< the game dropped, the same deal dealt again as a restart
    StartTyped,             ///< numbered deals committed, the game dropped, the typed deal started
    HandOverTyped,          ///< as StartTyped, but the deal opens after the pending rotation
    StartRandom,            ///< a random deal (committed random, the game dropped; hand-over when rotating)
    InvalidDeal,            ///< the "invalid_deal" toast; the dialog stays
    StartTypedFromScreen,   ///< over the home or result screen: the typed deal, undo data dropped
    StartRandomFromOffer,   ///< over the home or result screen: random deals committed, a random deal
    StartBookmarked,        ///< the bookmark list's chosen deal
    OpenNumberEntry,        ///< the settings screen opens the number entry in this dialog's place
    CommitAndLeave,         ///< over the side menu: the deal type committed, the game dropped, settings left
};

/// What the answer meets.
struct Facts {
    int parentTag = 0;
    int settingsOpenerTag = 0;  ///< 5004 when the settings were opened from the side menu
    bool newDealMode = true;    ///< false: the restart question
    bool randomDeal = false;    ///< no number entry; in the deal-type question: random deals chosen
    bool randomOfferShown = false;
    bool typedDealValid = true;
    bool orientationPending = false;  ///< a rotation waits (Common::IS_ORIENTATION_CHANGED)
};

/// The outcome of one answer.
Outcome decide(Answer answer, const Facts& facts);

}  // namespace NewDealAnswers
