#pragma once

#include <string>

#include "help/InterimPopUp.h"

namespace engine {
class Label;
}

/// The new-deal dialog: the restart question, a random deal, or a deal chosen by
/// number. Interim form: the faces the play screen's options menu, the home screen
/// and the result screen open, with a keypad for the number; the deal-type question,
/// the settings screen's answers and the orientation hand-over come with the menus'
/// own work.
class NewGameStartLayer : public InterimPopUp {
public:
    /// See the callers: ask mode (the deal-type question), the settings opener's tag,
    /// the opener's tag, the solution flag (no effect), random deals (no number entry),
    /// the deal-entry title, and new-deal mode (false: the restart question).
    static NewGameStartLayer* create(bool askMode, int settingsOpenerTag, int openerTag, bool solution, bool randomDeal,
                                     bool dealEntryTitle, bool newDealMode);
    bool init(bool askMode, int settingsOpenerTag, int openerTag, bool solution, bool randomDeal, bool dealEntryTitle,
              bool newDealMode);

    /// Yes / "start": restarts, or starts the typed or a random deal, by the dialog's parent.
    void clickOnYesBtn(engine::Ref* sender);
    /// No / "cancel" / back key / a touch outside: closes, or first offers a random deal over the home and result
    /// screens.
    void clickOnNoBtn(engine::Ref* sender);
    void closePopUp() override { clickOnNoBtn(nullptr); }

    /// Whether the typed text names a deal: empty, or digits worth 1 to 1,000,000.
    bool isvalidDeal() const;
    /// A random deal: random deals committed, the game in progress dropped, the deal started.
    void startRandomDeal();
    /// Drops the stored game in progress, the wins in a row and the winning streak.
    static void clearCurrGameData();
    /// Turns the dialog into the random-deal offer.
    void showRandomDealText();

    /// What the text field would insert: up to 7 characters are kept.
    void insertText(const std::string& text);
    /// Backward deletion of the typed text.
    void deleteBackward();
    const std::string& getTypedText() const { return m_typed; }
    bool isRandomOfferShown() const { return m_randomOfferShown; }
    bool isNewDealMode() const { return m_newDealMode; }
    bool isRandomDeal() const { return m_randomDeal; }

private:
    /// The deal the dialog starts: the typed number, or the offered one when nothing was typed.
    int chosenDeal() const;
    void startDeal(int deal, bool numbered);
    void closeOverParent();
    void showTyped();

    bool m_askMode = false;
    int m_settingsOpenerTag = 0;
    int m_openerTag = 0;
    bool m_randomDeal = false;
    bool m_dealEntryTitle = false;
    bool m_newDealMode = false;
    bool m_randomOfferShown = false;
    int m_offeredDeal = 1;
    std::string m_typed;
    engine::Label* m_typedLabel = nullptr;
};
