/*
 * Turns one answer and a snapshot of facts into one outcome, by a switch on the tag of the
 * dialog's parent. No state is kept, so the same facts give the same outcome, and nothing is
 * carried out here. Later borrows the table of No and changes a single entry.
 */
#include "menus/NewDealAnswers.h"

#include "app/LayerTag.h"

namespace NewDealAnswers {

namespace {

Outcome decideNo(const Facts& facts) {
    switch (facts.parentTag) {
    case LayerTag::kGamePlay:
        return Outcome::CloseOverParent;
    case LayerTag::kSetting:
        return Outcome::LeaveSettings;
    case LayerTag::kGameOver:
    case LayerTag::kHome:
        return facts.randomOfferShown ? Outcome::CloseOverParent : Outcome::ShowRandomOffer;
    case LayerTag::kBookmark:
        return Outcome::CloseOverBookmarks;
    default:
        return Outcome::Nothing;
    }
}

Outcome decideYes(const Facts& facts) {
    switch (facts.parentTag) {
    case LayerTag::kGamePlay:
    case LayerTag::kSetting:
        if (!facts.newDealMode)
            return facts.parentTag == LayerTag::kGamePlay ? Outcome::Restart : Outcome::Nothing;
        // The random case comes before the validity check: without a number entry, the typed text
        // has no say.
        if (facts.randomDeal)
            return Outcome::StartRandom;
        if (!facts.typedDealValid)
            return Outcome::InvalidDeal;
        // A pending rotation counts only over the settings; over the play screen the typed deal
        // starts directly.
        return facts.orientationPending && facts.parentTag == LayerTag::kSetting ? Outcome::HandOverTyped
                                                                                 : Outcome::StartTyped;
    case LayerTag::kGameOver:
    case LayerTag::kHome:
        // Once the offer stands, the typed text no longer matters.
        if (facts.randomOfferShown)
            return Outcome::StartRandomFromOffer;
        return facts.typedDealValid ? Outcome::StartTypedFromScreen : Outcome::InvalidDeal;
    case LayerTag::kBookmark:
        return Outcome::StartBookmarked;
    default:
        return Outcome::Nothing;
    }
}

Outcome decideNow(const Facts& facts) {
    if (facts.parentTag != LayerTag::kSetting)
        return Outcome::Nothing;
    if (facts.settingsOpenerTag != LayerTag::kSideMenu)
        return facts.randomDeal ? Outcome::StartRandom : Outcome::OpenNumberEntry;
    return Outcome::CommitAndLeave;
}

}  // namespace

Outcome decide(Answer answer, const Facts& facts) {
    switch (answer) {
    case Answer::Yes:
        return decideYes(facts);
    case Answer::No:
        return decideNo(facts);
    case Answer::Now:
        return decideNow(facts);
    // Over the settings, putting off also leaves them; elsewhere Later equals No.
    case Answer::Later: {
        const Outcome no = decideNo(facts);
        return no == Outcome::LeaveSettings ? Outcome::DeferAndLeaveSettings : no;
    }
    }
    return Outcome::Nothing;
}

}  // namespace NewDealAnswers
