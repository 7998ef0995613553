#pragma once

#include <string>

#include "help/InterimPopUp.h"

/// The list of bookmarked deals (layer tag 5005). Interim form: the count of live
/// bookmarks in a titled panel; the list, its rows and starting a bookmarked deal come
/// with the records screens.
class BookmarkLayer : public InterimPopUp {
public:
    /// The opener passes its layer tag (5000 the options menu over the play screen, 5004 the side menu).
    static BookmarkLayer* create(int openerTag);
    bool init(int openerTag);
    /// Takes every code and does nothing.
    void callbackToCppWithActionAndResponse(int actionCode, std::string response) override;
    int getOpenerTag() const { return m_openerTag; }
    /// The bookmarked deal the player picked; the new-deal dialog over the list starts it.
    int getChosenDeal() const { return m_chosenDeal; }

private:
    int m_openerTag = 0;
    int m_chosenDeal = 0;
};
