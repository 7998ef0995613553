#pragma once

#include <string>

#include "app/CustomLayerColor.h"
#include "engine/Sprite.h"
#include "engine/TextFieldTTF.h"
#include "menus/NewDealAnswers.h"

namespace engine {
class Label;
class LayerColor;
class Sprite;
}  // namespace engine
class CustomMenuItemImage;

/// The new-deal dialog, in one of five faces its opener chooses: the restart question,
/// the number entry (with a message, or titled "enter_deal"), the start confirmation
/// and the deal-type question the settings screen asks. What an answer does is decided
/// by the tag of the dialog's parent at the moment of the answer (NewDealAnswers).
class NewGameStartLayer : public CustomLayerColor, public engine::TextFieldDelegate {
public:
    /// Ask mode (the deal-type question), the settings opener's tag, the opener's tag, the solution
    /// flag (no effect), random deals (no number entry), the "enter_deal" title, and new-deal mode
    /// (false: the restart question); none when the set-up fails.
    static NewGameStartLayer* create(bool askMode, int settingsOpenerTag, int openerTag, bool solution, bool randomDeal,
                                     bool dealEntryTitle, bool newDealMode);
    ~NewGameStartLayer() override;

    /// Yes / "start".
    void clickOnYesBtn(engine::Ref* sender);
    /// No / "cancel", the close button, the back key outside the deal-type question, a touch outside.
    void clickOnNoBtn(engine::Ref* sender);
    /// "now" of the deal-type question.
    void clickOnNowBtn(engine::Ref* sender);
    /// "later" of the deal-type question, and the back key there.
    void clickOnLaterBtn(engine::Ref* sender);

    /// Whether the typed text names a deal: empty, or 1 to 7 digits worth 1 to 1,000,000.
    bool isvalidDeal() const;
    /// A random deal: random deals committed, the game dropped, the deal started or handed to the rotation.
    void startRandomDeal();
    /// Drops the stored game in progress, the wins in a row and the winning streak (seven steps, in order).
    static void clearCurrGameData();
    /// Turns the dialog into the random-deal offer.
    void showRandomDealText();
    /// Detaches the text field from the keyboard.
    void disableKeyboard();

    bool onTouchDown(engine::Touch* touch, engine::Event* event) override;
    void onTouchDrag(engine::Touch* touch, engine::Event* event) override;
    void onTouchUp(engine::Touch* touch, engine::Event* event) override;
    void onKeyUp(engine::KeyCode keyCode, engine::Event* event) override;

    bool onTextFieldAttachWithIME(engine::TextFieldTTF* sender) override;
    bool onTextFieldDetachWithIME(engine::TextFieldTTF* sender) override;
    bool onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, std::size_t length) override;
    bool onTextFieldDeleteBackward(engine::TextFieldTTF* sender, const char* text, std::size_t length) override;
    bool onVisit(engine::TextFieldTTF* sender, engine::Renderer& renderer,
                 const engine::AffineTransform& parentToWorld) override;

    // --- read by tests ---------------------------------------------------------------
    /// The typed text as the label holds it (what validation and the start read).
    std::string getTypedText() const;
    int getOfferedDeal() const { return m_dealNumber; }
    bool isRandomOfferShown() const { return m_randomOfferShown; }
    bool isAskMode() const { return m_askMode; }
    bool isNewDealMode() const { return m_newDealMode; }
    bool isRandomDeal() const { return m_randomDeal; }
    engine::Node* getPanel() const { return m_panel; }
    engine::Sprite* getEditBox() const { return m_editBox; }
    engine::TextFieldTTF* getTextField() const { return m_textField; }
    engine::Label* getTitleLabel() const { return m_titleLabel; }
    engine::Label* getMessageLabel() const { return m_messageLabel; }
    CustomMenuItemImage* getYesButton() const { return m_yesButton; }
    CustomMenuItemImage* getNoButton() const { return m_noButton; }
    CustomMenuItemImage* getCloseButton() const { return m_closeButton; }

private:
    NewGameStartLayer() = default;
    bool init(bool askMode, int settingsOpenerTag, int openerTag, bool randomDeal, bool dealEntryTitle,
              bool newDealMode);
    void initializeComponent();
    void createComponent();
    /// The full-window container, scaled to the window's height, and the panel on it.
    void addComponentToContainer();
    /// The body, the title and the separator under it.
    void addComponentToPanel();
    /// The deal number's box: the field that draws the typed digits and the label that mirrors them.
    void addComponentToEditBox();
    /// The answers and the close button.
    void addComponentToMenu();
    /// The texts, answers and boxes of the face the opener chose.
    void showFace();
    /// Fits the title and moves what stands under it clear of it, above the answers.
    void layOutTitleAndBody();
    /// Fits the title between the close button's room on both sides and what stands under it.
    void fitTitle();
    /// The panel's y of the top of what stands under the title: the body's lines or the entry box.
    float topUnderTitle() const;
    /// Moves the body and the entry box down clear of the title and each other; whether they
    /// stay above the answers.
    bool stackUnderTitle();

    NewDealAnswers::Facts facts() const;
    void carryOut(NewDealAnswers::Outcome outcome);
    void holdButton(engine::Ref* sender);
    void closeOverParent();
    /// Removes the dialog from its parent; it lives on to the end of the frame.
    void removeSelf();
    void startDeal(int deal, bool numbered);
    void handOverToRotation(int deal);
    void showInvalidDealToast();

    engine::Sprite* m_panel = nullptr;
    bool m_newDealMode = false;
    bool m_randomDeal = false;
    bool m_dealEntryTitle = false;
    engine::Sprite* m_editBox = nullptr;
    CustomMenuItemImage* m_closeButton = nullptr;
    engine::TextFieldTTF* m_textField = nullptr;
    engine::Label* m_typedLabel = nullptr;
    engine::LayerColor* m_container = nullptr;
    engine::Label* m_titleLabel = nullptr;
    engine::Label* m_messageLabel = nullptr;
    engine::LayerColor* m_separator = nullptr;
    int m_openerTag = 0;
    int m_settingsOpenerTag = 0;
    bool m_askMode = false;
    int m_dealNumber = 1;
    CustomMenuItemImage* m_yesButton = nullptr;
    CustomMenuItemImage* m_noButton = nullptr;
    bool m_randomOfferShown = false;
};
