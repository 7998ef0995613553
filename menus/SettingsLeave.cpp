#include "menus/SettingsLeave.h"

#include "app/LayerTag.h"

namespace SettingsLeave {

DealTypeStep dealTypeStep(const Facts& facts) {
    if (facts.pendingRandom == facts.committedRandom)
        return DealTypeStep::Unchanged;
    if (facts.openerTag == LayerTag::kSideMenu && !facts.gameStored)
        return DealTypeStep::Commit;
    switch (facts.parentTag) {
    case LayerTag::kSideMenu:
        // Decided by the stored game itself: the home screen beneath may have been built
        // with no move count (after a rotation) over a stored game with moves.
        return facts.gameStored && facts.storedGameMoves >= 1 ? DealTypeStep::AskNow : DealTypeStep::CommitAndDrop;
    case LayerTag::kGamePlay:
        if (facts.playScreenMoves >= 1)
            return DealTypeStep::AskNow;
        return facts.committedRandom ? DealTypeStep::AskNumberEntry : DealTypeStep::CommitDropAndRandomDeal;
    default:
        return DealTypeStep::AskNumberEntry;
    }
}

CloseWay closeWay(bool hasSettingChanged, bool orientationDiffers) {
    if (!hasSettingChanged)
        return CloseWay::AtOnce;
    return orientationDiffers ? CloseWay::NoticeThenRotate : CloseWay::NoticeThenRemove;
}

}  // namespace SettingsLeave
