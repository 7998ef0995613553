/*
 * Builds and runs the new-deal dialog: one panel that asks the restart question, takes a deal
 * number, confirms a random or bookmarked deal, or asks when a changed deal type takes effect.
 * init stores the mode flags, builds the nodes from the outside in, then showFace picks the texts
 * and layOutTitleAndBody makes them fit. A button, a key or a touch outside the panel gathers
 * facts, has NewDealAnswers::decide choose an outcome and passes it to carryOut. The typed number
 * is mirrored in a hidden label that validation reads. Stored data is cleared before a new deal
 * starts.
 */
#include "menus/NewGameStartLayer.h"

#include <algorithm>

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/ScreenRoutes.h"
#include "app/UserDataHandler.h"
#include "app/host/NativeCalls.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "menus/DealEntry.h"
#include "menus/DealType.h"
#include "menus/MenuNodes.h"
#include "menus/OrientationSwitch.h"
#include "menus/SettingLayer.h"
#include "records/AchievementUserDefaults.h"
#include "records/BookmarkLayer.h"
#include "table/GameHandler.h"
#include "table/GamePlayScene.h"

using NewDealAnswers::Answer;
using NewDealAnswers::Outcome;

namespace {

const engine::Color3B kTextGrey(51, 51, 51);
const engine::Color3B kTypedColour(56, 56, 56);
// Of the panel's height: the room between the title, the body, the entry box and the answers.
constexpr float kStackGap = 0.03f;
// The least share of its size the body steps down to, to find room for a long title over it.
constexpr float kLeastBodyShare = 0.75f;

bool isEnglish() { return LanguageManager::getInstance()->languageName == "english"; }

std::string text(const std::string& key) { return LanguageManager::getInstance()->getStringForKey(key); }

}  // namespace

// Two-step creation: the constructor does no set-up that can fail, and a dialog whose init returns
// false is deleted at once, so the caller gets either an autoreleased dialog or null. The unnamed
// fourth argument is ignored.
NewGameStartLayer* NewGameStartLayer::create(bool askMode, int settingsOpenerTag, int openerTag, bool, bool randomDeal,
                                             bool dealEntryTitle, bool newDealMode) {
    auto* dialog = new (std::nothrow) NewGameStartLayer();
    if (dialog != nullptr &&
        dialog->init(askMode, settingsOpenerTag, openerTag, randomDeal, dealEntryTitle, newDealMode)) {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

// The field holds this dialog as its delegate, so the link is cut before the dialog is gone;
// otherwise a late event of the field could reach a destroyed object.
NewGameStartLayer::~NewGameStartLayer() {
    if (m_textField != nullptr)
        m_textField->setDelegate(nullptr);
}

// The flags must be stored before createComponent, because showFace chooses texts, visibility and
// callbacks by them. The sound and the panel's animation come last, when the panel is complete.
bool NewGameStartLayer::init(bool askMode, int settingsOpenerTag, int openerTag, bool randomDeal, bool dealEntryTitle,
                             bool newDealMode) {
    if (!initWithColor(engine::Color4B(0, 0, 0, 100)))
        return false;
    m_askMode = askMode;
    m_settingsOpenerTag = settingsOpenerTag;
    m_openerTag = openerTag;
    m_randomDeal = randomDeal;
    m_dealEntryTitle = dealEntryTitle;
    m_newDealMode = newDealMode;
    initializeComponent();
    createComponent();
    Common::playEffectSound("popup.mp3");
    if (m_panel != nullptr)
        GameManager::getInstance()->scaleAnimation(m_panel, 0.2f, 0.6f);
    return true;
}

// The 1 holds only until showFace draws a suggestion; in the restart question nothing is drawn and
// it stays 1.
void NewGameStartLayer::initializeComponent() {
    m_dealNumber = 1;
    m_randomOfferShown = false;
}

// The order matters. The panel needs the container, and the texts, the entry box and the menu need
// the panel. showFace rewrites labels and buttons made before it, and the layout has to measure
// the final texts.
void NewGameStartLayer::createComponent() {
    addComponentToContainer();
    addComponentToPanel();
    addComponentToEditBox();
    addComponentToMenu();
    showFace();
    layOutTitleAndBody();
}

void NewGameStartLayer::addComponentToContainer() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const bool landscape = Common::CURRENT_ORIENTATION == 2;
    m_container = engine::LayerColor::create(engine::Color4B(255, 0, 0, 0));
    const engine::Size box = landscape ? engine::Size(1024, 768) : engine::Size(640, 1136);
    m_container->setContentSize(box);
    m_container->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_container->setPosition(window.width * 0.5f, window.height * 0.5f);
    // The contents are laid out in a fixed box and scaled by height alone: a portrait window 2272
    // high gives 2272 / 1136 = 2, and a landscape one 1536 high gives 1536 / 768 = 2. The window's
    // width only centres the box.
    m_container->setScale(window.height / box.height);
    addChild(m_container);

    m_panel = engine::Scale9Sprite::create("popup_bg.png");
    // An empty sprite stands in when the picture gives no panel, so the methods that add children
    // to it still have a node.
    if (m_panel == nullptr)
        m_panel = engine::Sprite::create();
    if (landscape) {
        m_panel->setScale(0.8f);
        m_panel->setPosition(box.width * 0.5f, box.height * 0.55f);
    } else {
        m_panel->setPosition(box.width * 0.5f, box.height * 0.5f);
    }
    m_container->addChild(m_panel);
}

// Places the texts in shares of the panel's own size. The restart question's title and body are
// set here as the starting texts; showFace replaces them for the other faces.
void NewGameStartLayer::addComponentToPanel() {
    LanguageManager* texts = LanguageManager::getInstance();
    const float pw = m_panel->getContentSize().width;
    const float ph = m_panel->getContentSize().height;
    m_messageLabel = Common::getLabel(text("restart_txt_2"), texts->regularFontFile, pw * 0.055f,
                                      engine::Vec2(pw * 0.5f, ph * 0.65f), kTextGrey);
    m_messageLabel->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    // The body wraps inside the panel in every language, English too.
    m_messageLabel->setDimensions(pw * 0.9f, ph * 0.4f);
    m_panel->addChild(m_messageLabel);

    m_titleLabel = Common::getLabel(text("restart_txt_1"), texts->boldFontFile, pw * (isEnglish() ? 0.08f : 0.07f),
                                    engine::Vec2(pw * 0.5f, ph * 0.95f), kTextGrey);
    // Hung from its top edge, so a title of more lines grows downwards. stackUnderTitle relies on
    // this when it takes the title's height off its position to find the bottom.
    m_titleLabel->setAnchorPoint(engine::Vec2(0.5f, 1));
    m_panel->addChild(m_titleLabel);

    m_separator = engine::LayerColor::create(engine::Color4B(110, 110, 110, 255), pw, ph * 0.003f);
    m_separator->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_separator->setPosition(pw * 0.5f, ph * 0.8f);
    m_separator->setVisible(isEnglish());
    m_panel->addChild(m_separator);
}

void NewGameStartLayer::addComponentToEditBox() {
    LanguageManager* texts = LanguageManager::getInstance();
    const float pw = m_panel->getContentSize().width;
    const float ph = m_panel->getContentSize().height;
    m_editBox = engine::Sprite::createWithSpriteFrameName("editbox_bg.png");
    if (m_editBox == nullptr)
        m_editBox = engine::Sprite::create();
    // The position is in the panel's space, while the label and the field added below are children
    // of the box and use shares of its size.
    m_editBox->setPosition(pw * 0.5f, ph * 0.5f);
    m_panel->addChild(m_editBox);
    const engine::Size edit = m_editBox->getContentSize();

    m_typedLabel = Common::getLabel("", texts->regularFontFile, pw * 0.06f,
                                    engine::Vec2(edit.width * 0.05f, edit.height * 0.5f), engine::Color3B::BLACK);
    m_typedLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    m_typedLabel->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
    // The field below draws the typed digits with their cursor; this label only mirrors them
    // for validation: drawn, it would lay the same digits over the field's.
    m_typedLabel->setVisible(false);
    m_editBox->addChild(m_typedLabel, 1);

    m_textField =
        engine::TextFieldTTF::create("", edit, engine::TextHAlignment::LEFT, texts->regularFontFile, pw * 0.06f);
    if (m_textField != nullptr) {
        // The suggested number reads as a suggestion, still 5:1 on the white field (175 gave 2.2:1).
        m_textField->setColorSpaceHolder(engine::Color4B(112, 112, 112, 255));
        m_textField->setTextColor(engine::Color4B(112, 112, 112, 255));
        // The delegate calls keep the hidden label in step with the field; without them
        // getTypedText would stay empty whatever is typed.
        m_textField->setDelegate(this);
        m_textField->setCursorEnabled(true);
        m_textField->setPosition(edit.width * 0.55f, edit.height * 0.5f);
        m_editBox->addChild(m_textField, 1);
    }
}

void NewGameStartLayer::addComponentToMenu() {
    LanguageManager* texts = LanguageManager::getInstance();
    const float pw = m_panel->getContentSize().width;
    const float ph = m_panel->getContentSize().height;
    // Makes an answer button that shows the same picture pressed and unpressed. It is anchored at
    // the middle of its bottom edge, so the 0.05 of the panel's height used below is the room left
    // under it.
    auto makeButton = [&](const std::string& picture, const std::string& label,
                          const std::function<void(engine::Ref*)>& action) {
        auto* button = CustomMenuItemImage::create(picture, picture, action);
        if (button == nullptr)
            return button;
        button->setPressAnimationEnabled(false);
        button->addLabel(text(label), texts->boldFontFile, pw * 0.065f, Common::captionInkOn(picture));
        button->setAnchorPoint(engine::Vec2(0.5f, 0));
        return button;
    };
    m_yesButton = makeButton("popup_button2.png", "yes", [this](engine::Ref* sender) { clickOnYesBtn(sender); });
    m_noButton = makeButton("popup_button3.png", "no", [this](engine::Ref* sender) { clickOnNoBtn(sender); });
    // Closing counts as No. In the ask mode showFace gives the two answer buttons other callbacks,
    // but this one keeps No, so closing there does not put the change off.
    m_closeButton = CustomMenuItemImage::create("close_btn.png", "close_btn_active.png",
                                                [this](engine::Ref* sender) { clickOnNoBtn(sender); });
    // Only buttons that were made go in, so the menu gets no null entries.
    std::vector<engine::MenuItem*> items;
    if (m_yesButton != nullptr) {
        m_yesButton->setPosition(pw * 0.75f, ph * 0.05f);
        items.push_back(m_yesButton);
    }
    if (m_noButton != nullptr) {
        m_noButton->setPosition(pw * 0.25f, ph * 0.05f);
        items.push_back(m_noButton);
    }
    if (m_closeButton != nullptr) {
        m_closeButton->setPressAnimationEnabled(false);
        const engine::Size close = m_closeButton->getContentSize();
        // The centre stands 0.7 of the button's size in from the corner, which leaves 0.2 of it
        // free at the edges: a button 50 wide has its centre 35 in and a margin of 10.
        m_closeButton->setPosition(pw - close.width * 0.7f, ph - close.height * 0.7f);
        items.push_back(m_closeButton);
    }
    if (engine::Menu* menu = engine::Menu::createWithArray(items)) {
        menu->setPosition(0, 0);
        m_panel->addChild(menu);
    }
}

// Turns the common set of nodes into one of the dialog's faces. The blocks run from general to
// special and later ones overwrite earlier ones, so the ask mode has to stay last. With
// newDealMode and the ask mode both on, the buttons first read start and cancel and end as now and
// later.
void NewGameStartLayer::showFace() {
    const float pw = m_panel->getContentSize().width;
    const float ph = m_panel->getContentSize().height;
    if (m_newDealMode) {
        // The number shown as the placeholder is the same one that goes to DealEntry::chosenDeal
        // beside the typed text, so it must not be drawn again before the answer.
        m_dealNumber = DealEntry::drawRandomDeal();
        if (m_textField != nullptr)
            m_textField->setPlaceHolder(std::to_string(m_dealNumber));
        m_titleLabel->setString(text("new_deal_txt_1"));
        // For a plain number entry the title itself is the prompt: the body is hidden, so the
        // layout measures the entry box as the next thing under the title.
        if (m_dealEntryTitle) {
            m_messageLabel->setVisible(false);
            m_titleLabel->setString(text("enter_deal"));
            m_titleLabel->setScale(0.6f);
            CustomMenuItemImage::fitLabelToWidth(m_titleLabel, pw);
        } else if (!m_randomDeal && m_openerTag != LayerTag::kBookmark) {
            // Body and entry box are both shown here, so they are moved apart: the box goes down
            // from 0.5 to 0.45 of the height and the body up from 0.65 to 0.68.
            m_editBox->setPosition(pw * 0.5f, ph * 0.45f);
            m_messageLabel->setString(text("num_deal_msg"));
            m_messageLabel->setPosition(pw * 0.5f, ph * 0.68f);
        }
    }
    // No number is asked for in the restart question, with random deals or over the bookmarks. The
    // box is hidden and the body moves towards the middle. A hidden box also takes no touches in
    // onTouchUp and no room in stackUnderTitle.
    if (!m_newDealMode || m_randomDeal || m_openerTag == LayerTag::kBookmark) {
        m_editBox->setVisible(false);
        m_messageLabel->setPosition(pw * 0.5f, ph * 0.55f);
    }
    if (m_newDealMode) {
        if (m_yesButton != nullptr)
            m_yesButton->changeLabel(text("start"));
        if (m_noButton != nullptr)
            m_noButton->changeLabel(text("cancel"));
    }
    // The question of when a changed deal type takes effect. Besides the texts, it swaps the
    // callbacks, so the same two buttons answer Now and Later instead of Yes and No.
    if (m_askMode) {
        m_editBox->setVisible(false);
        m_messageLabel->setDimensions(pw * 0.95f, ph * 0.5f);
        m_messageLabel->setPosition(pw * 0.5f, ph * 0.55f);
        m_titleLabel->setString(text("new_deal_txt"));
        m_messageLabel->setString(text("change_deal_txt"));
        if (m_yesButton != nullptr) {
            m_yesButton->changeLabel(text("now"));
            m_yesButton->setCallback([this](engine::Ref* sender) { clickOnNowBtn(sender); });
        }
        if (m_noButton != nullptr) {
            m_noButton->changeLabel(text("later"));
            m_noButton->setCallback([this](engine::Ref* sender) { clickOnLaterBtn(sender); });
        }
    }
}

void NewGameStartLayer::layOutTitleAndBody() {
    // A long question over a long body and the entry box may not find room above the answers
    // at the body's size: then the body (and with it the title, never smaller) steps down a
    // little until they do.
    const float bodySize = m_messageLabel->getFontSize();
    // The starting places are kept, because each try must begin from them: stackUnderTitle only
    // moves things down and fitTitle never raises the title's scale, so without a reset the tries
    // would add up.
    const engine::Size bodyBox = m_messageLabel->getDimensions();
    const engine::Vec2 bodyAt = m_messageLabel->getPosition();
    const engine::Vec2 boxAt = m_editBox->getPosition();
    const float titleScale = m_titleLabel->getScale();
    // Six sizes are tried at most: 1, 0.95, 0.9025, 0.857, 0.815 and 0.774 of the body's size; the
    // next, 0.735, is below the limit. If none fits, the layout of the last try stays.
    for (float share = 1; share > kLeastBodyShare; share *= 0.95f) {
        m_messageLabel->setFontSize(bodySize * share);
        m_messageLabel->setDimensions(bodyBox.width, bodyBox.height);
        m_messageLabel->setPosition(bodyAt);
        m_editBox->setPosition(boxAt);
        m_titleLabel->setScale(titleScale);
        CustomMenuItemImage::evenLines(m_messageLabel);
        // The title is fitted after the body's lines are set, since it measures their top, and
        // before the stacking, which starts from the title's bottom.
        fitTitle();
        if (stackUnderTitle())
            return;
    }
}

void NewGameStartLayer::fitTitle() {
    // Down to what stands under the title (the body's lines or the entry box) at the least
    // share of the panel it leaves them, and never smaller than the body it heads.
    const float ph = m_panel->getContentSize().height;
    // The scale at which the title's letters are as large as the body's. With a body of 0.055 and
    // a title of 0.07 of the panel's width it is about 0.79. A title already scaled lower, such as
    // the 0.6 of the number entry, keeps its own scale as the limit instead.
    const float bodyScale = m_messageLabel->getFontSize() / m_titleLabel->getFontSize();
    // The lower bound for the title is the top of what stands below it, held between 0.5 and 0.75
    // of the height. On a panel 400 high, a top at 260 is used as it is, one at 330 becomes 300
    // and one at 150 becomes 200.
    CustomMenuItemImage::fitDialogTitle(m_titleLabel, m_closeButton, m_panel->getContentSize().width,
                                        std::max(ph * 0.5f, std::min(ph * 0.75f, topUnderTitle())),
                                        std::min(m_titleLabel->getScale(), bodyScale));
}

// Height of the first thing under the title, in the panel's space. For the body it is the top of
// the drawn lines and not of the label's box, which is usually taller than its text: a box
// starting at 180 with lines up to 110 inside it gives 290. With both hidden, half the panel's
// height is taken.
float NewGameStartLayer::topUnderTitle() const {
    if (m_messageLabel->isVisible())
        return m_messageLabel->getBoundingBox().getMinY() + m_messageLabel->getTextRect().getMaxY();
    if (m_editBox->isVisible())
        return m_editBox->getBoundingBox().getMaxY();
    return 0.5f * m_panel->getContentSize().height;
}

// Works from the title downwards with top as the highest place the next item may reach. On a panel
// 400 high the gap is 12; a title hung at 380 and 60 high ends at 320, so top starts at 308. Lines
// that reach 330 are then moved down by 22.
bool NewGameStartLayer::stackUnderTitle() {
    // What stands under the title moves down, never up, as far as it must to keep clear of
    // the title and of each other; it fits when it stays above the answers.
    const float gap = kStackGap * m_panel->getContentSize().height;
    const float titleBottom =
        m_titleLabel->getPositionY() - m_titleLabel->getContentSize().height * m_titleLabel->getScaleY();
    float top = titleBottom - gap;
    // The line that underlines the title (English only) stays under its last line.
    if (m_separator->isVisible()) {
        // The separator sits half a gap under the title and keeps half a gap below itself, so
        // together they take the same room as one gap. It moves only if the title reaches down to
        // it.
        m_separator->setPositionY(std::min(m_separator->getPositionY(), titleBottom - gap / 2));
        top = std::min(top, m_separator->getPositionY() - gap / 2);
    }
    if (m_messageLabel->isVisible()) {
        // The text's rectangle is relative to the label, so it stays valid after the move; the
        // bounding box has to be read again to find where the lines now end.
        const engine::Rect lines = m_messageLabel->getTextRect();
        const float shown = m_messageLabel->getBoundingBox().getMinY() + lines.getMaxY();
        if (shown > top)
            m_messageLabel->setPositionY(m_messageLabel->getPositionY() - (shown - top));
        top = m_messageLabel->getBoundingBox().getMinY() + lines.getMinY() - gap;
    }
    if (m_editBox->isVisible()) {
        const float shown = m_editBox->getBoundingBox().getMaxY();
        if (shown > top)
            m_editBox->setPositionY(m_editBox->getPositionY() - (shown - top));
        top = m_editBox->getBoundingBox().getMinY() - gap;
    }
    // The taller of the visible answer buttons sets the limit. The last gap is already taken off
    // top, so a fit also leaves that gap above the buttons; the result tells layOutTitleAndBody
    // whether to try a smaller body.
    float answers = 0;
    for (const CustomMenuItemImage* button : {m_yesButton, m_noButton})
        if (button != nullptr && button->isVisible())
            answers = std::max(answers, button->getBoundingBox().getMaxY());
    return top >= answers;
}

// --- answers ---------------------------------------------------------------------------

NewDealAnswers::Facts NewGameStartLayer::facts() const {
    NewDealAnswers::Facts facts;
    facts.parentTag = getParent() != nullptr ? getParent()->getTag() : 0;
    facts.settingsOpenerTag = m_settingsOpenerTag;
    facts.newDealMode = m_newDealMode;
    facts.randomDeal = m_randomDeal;
    facts.randomOfferShown = m_randomOfferShown;
    facts.typedDealValid = isvalidDeal();
    facts.orientationPending = Common::IS_ORIENTATION_CHANGED;
    return facts;
}

void NewGameStartLayer::clickOnYesBtn(engine::Ref* sender) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    holdButton(sender);
    // The snapshot is taken once, so the analytics event and the decision look at the same parent.
    const NewDealAnswers::Facts now = facts();
    if (now.parentTag == LayerTag::kGamePlay || now.parentTag == LayerTag::kSetting) {
        // Names the deal type as it was before the answer, the restart included.
        NativeCalls::sendGoogleAnalyticsEvent(1, "GAME SKIPPED", Common::IS_RANDOM_DEAL ? "Random" : "Numbered",
                                              std::to_string(Common::CURRENT_GAME_ID));
    }
    carryOut(NewDealAnswers::decide(Answer::Yes, now));
}

// Also called with a null sender, by a touch outside the panel and by the key. Over the home or
// result screen the first No brings up the random-deal offer, and only the second one closes the
// dialog.
void NewGameStartLayer::clickOnNoBtn(engine::Ref* sender) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    holdButton(sender);
    carryOut(NewDealAnswers::decide(Answer::No, facts()));
}

void NewGameStartLayer::clickOnNowBtn(engine::Ref*) { carryOut(NewDealAnswers::decide(Answer::Now, facts())); }

// Over the settings the change is put off and the screen is left; over the other parents it has
// the effect of No.
void NewGameStartLayer::clickOnLaterBtn(engine::Ref* sender) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    holdButton(sender);
    carryOut(NewDealAnswers::decide(Answer::Later, facts()));
}

// Carries out what decide chose. The parent and the settings screen are looked up first, because
// after removeSelf getParent gives null while some outcomes still have to call them. Each cast can
// fail, and those branches then skip the work that needs the parent.
void NewGameStartLayer::carryOut(Outcome outcome) {
    engine::Node* parent = getParent();
    auto* settings = dynamic_cast<SettingLayer*>(parent);
    switch (outcome) {
    case Outcome::Nothing:
        return;
    case Outcome::CloseOverParent:
        closeOverParent();
        return;
    case Outcome::ShowRandomOffer:
        showRandomDealText();
        return;
    case Outcome::CloseOverBookmarks:
        // The list was not paused: only its back key comes back.
        if (auto* list = dynamic_cast<CustomLayerColor*>(parent))
            list->setKeyBackEnable(true);
        removeSelf();
        return;
    case Outcome::DeferAndLeaveSettings:
        // The choice is put off before the fall-through, which sets the settings screen's own
        // choice back to the deal type in force.
        DealType::defer(m_randomDeal);
        [[fallthrough]];
    case Outcome::LeaveSettings:
        if (settings == nullptr)
            return;
        settings->setIsRandomDealType(Common::IS_RANDOM_DEAL);
        // Gone before the settings screen leaves: a dialog left behind with its back key on
        // would run its answer again at the next back press.
        removeSelf();
        settings->clickOnBackBtn(nullptr);
        return;
    case Outcome::Restart: {
        auto* play = dynamic_cast<GamePlayScene*>(parent);
        if (play == nullptr)
            return;
        // The restart mark and the cleared data must come before startDeal: a play screen restores
        // a stored game, so an uncleared one would come back instead of a fresh deal. The old
        // screen still exists while its deal number is read.
        GameHandler::getInstance()->isGameRestarted = true;
        clearCurrGameData();
        startDeal(play->getDealNumber(), play->isNumberedDeal());
        return;
    }
    case Outcome::StartTyped:
    case Outcome::HandOverTyped: {
        // The typed text and the suggestion go in together, so the suggested number can serve when
        // there is no typed one. The type is committed before startDeal, whose numbered argument
        // is read from Common afterwards.
        const int deal = DealEntry::chosenDeal(getTypedText(), m_dealNumber);
        DealType::commit(false);
        clearCurrGameData();
        if (outcome == Outcome::HandOverTyped)
            handOverToRotation(deal);
        else
            startDeal(deal, !Common::IS_RANDOM_DEAL);
        return;
    }
    case Outcome::StartRandom:
        startRandomDeal();
        return;
    case Outcome::InvalidDeal:
        showInvalidDealToast();
        return;
    case Outcome::StartTypedFromScreen:
    case Outcome::StartRandomFromOffer: {
        // The typed number is used only for the typed outcome; the offer replaces it with a fresh
        // random deal. m_randomDeal is set along with the commit because the numbered argument
        // below is taken from it and not from Common.
        int deal = DealEntry::chosenDeal(getTypedText(), m_dealNumber);
        if (outcome == Outcome::StartRandomFromOffer) {
            deal = DealEntry::drawRandomDeal();
            DealType::commit(true);
            m_randomDeal = true;
        }
        // Only the undo data is dropped on this path; the counts that clearCurrGameData resets are
        // left alone.
        UserDataHandler::getInstance()->setGameUndoData("");
        startDeal(deal, !m_randomDeal);
        return;
    }
    case Outcome::StartBookmarked: {
        auto* list = dynamic_cast<BookmarkLayer*>(parent);
        if (list == nullptr)
            return;
        // The wins in a row and the winning streak stay: a bookmarked deal is not a skipped one.
        UserDataHandler* stored = UserDataHandler::getInstance();
        // The same stored fields as in clearCurrGameData, written out here so that the two win
        // counts are left out.
        stored->setGameInterMediateStage("");
        stored->setHasUpdatedAttemptsForThisGameOnserver(false);
        stored->setHasUpdatedTotalPlayedGameOnserver(false);
        stored->setGameUndoData("");
        stored->setCurrGameMoves(0);
        startDeal(list->getChosenDeal(), !Common::IS_RANDOM_DEAL);
        return;
    }
    case Outcome::OpenNumberEntry:
        DealType::dropDeferred();  // "now" ends any change put off
        if (settings == nullptr)
            return;
        // This dialog leaves before the settings screen opens the number entry, so the two do not
        // stand over it together.
        removeSelf();
        settings->openStartNewGamePopUp();
        return;
    case Outcome::CommitAndLeave:
        // The commit and the clearing do not depend on the settings screen; only leaving it does.
        // The change is marked on the screen before its back action runs.
        DealType::commit(m_randomDeal);
        clearCurrGameData();
        if (settings == nullptr)
            return;
        settings->setHasSettingChanged(true);
        removeSelf();
        settings->setKeyBackEnable(true);
        settings->clickOnBackBtn(nullptr);
        return;
    }
}

// Blocks a second tap for half a second and then lets the button work again, which matters when
// the dialog stays, as after an invalid number. Calls without a button, from the key or an outside
// touch, pass through the null check.
void NewGameStartLayer::holdButton(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::MenuItem*>(sender);
    if (button == nullptr)
        return;
    button->setEnabled(false);
    button->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                               engine::CallFunc::create([button] { button->setEnabled(true); })));
}

// The parent gets its back key and its timers and actions again before the dialog goes, since
// removeSelf cuts the only link to it.
void NewGameStartLayer::closeOverParent() {
    engine::Node* parent = getParent();
    if (parent == nullptr)
        return;
    if (auto* opener = dynamic_cast<CustomLayerColor*>(parent))
        opener->setKeyBackEnable(true);
    resumeAllSchedulerAndAction(parent);
    removeSelf();
}

// Can be called twice: the second call finds no parent and returns. The keyboard is closed while
// the field is still in place, and the delayed removal lets the calling method of this dialog run
// to its end.
void NewGameStartLayer::removeSelf() {
    if (getParent() == nullptr)
        return;
    disableKeyboard();
    MenuNodes::removeFromParentLater(this);
}

void NewGameStartLayer::startDeal(int deal, bool numbered) {
    // The design size is set before the scene is made, so the play screen is built for it. If no
    // scene comes back, the current one stays.
    setPlayScreenDesignSize();
    if (engine::Scene* play = makePlayScreenScene(deal, numbered))
        engine::Director::getInstance()->replaceScene(play);
}

// Used instead of startDeal when a rotation is pending. The deal number is left in Common before
// the request, so it is already there when the rotated play screen is opened.
void NewGameStartLayer::handOverToRotation(int deal) {
    auto* settings = dynamic_cast<SettingLayer*>(getParent());
    if (settings == nullptr)
        return;
    Common::NEW_GAME_ID = deal;
    // The dialog and the settings screen stay until the rotated play screen replaces them.
    OrientationSwitch::request(settings->getPendingOrientation(), LayerTag::kGamePlay);
}

void NewGameStartLayer::showInvalidDealToast() {
    // Placed by the size of the whole layer and not of the panel: at 0.3 of its height in
    // landscape and 0.2 in portrait.
    const engine::Size size = getContentSize();
    const engine::Vec2 at = Common::CURRENT_ORIENTATION == 2 ? engine::Vec2(size.width * 0.5f, size.height * 0.3f)
                                                             : engine::Vec2(size.width * 0.5f, size.height * 0.2f);
    GameHandler::getInstance()->showMsgOnScreen(this, "invalid_deal", false, at);
}

// Commits random deals and drops the current game, then opens the deal. The hand-over needs both a
// pending rotation and the settings as parent; a rotation flag alone, over the play screen, leads
// to a direct start.
void NewGameStartLayer::startRandomDeal() {
    const int deal = DealEntry::drawRandomDeal();
    DealType::commit(true);
    clearCurrGameData();
    engine::Node* parent = getParent();
    if (Common::IS_ORIENTATION_CHANGED && parent != nullptr && parent->getTag() == LayerTag::kSetting)
        handOverToRotation(deal);
    else
        startDeal(deal, !Common::IS_RANDOM_DEAL);
}

// Judges the mirror label's text, so it is only as right as the label: the insert and delete hooks
// must keep it equal to the field.
bool NewGameStartLayer::isvalidDeal() const { return DealEntry::isValidDealText(getTypedText()); }

std::string NewGameStartLayer::getTypedText() const {
    return m_typedLabel != nullptr ? m_typedLabel->getString() : std::string();
}

// Drops the stored game and its undo data, and resets what belongs to a single game, so that the
// next deal starts at 0 moves with nothing marked as sent to the server. Both win counts go to 0
// too, because giving up a game breaks the row. Call it before startDeal.
void NewGameStartLayer::clearCurrGameData() {
    UserDataHandler* stored = UserDataHandler::getInstance();
    stored->setGameInterMediateStage("");
    stored->setCurrGameMoves(0);
    stored->setHasUpdatedAttemptsForThisGameOnserver(false);
    stored->setHasUpdatedTotalPlayedGameOnserver(false);
    AchievementUserDefaults::getInstance()->setInARowGameCount(0);
    AchievementUserDefaults::setWinningStreakGameCount(0);
    stored->setGameUndoData("");
}

// Changes the open dialog into the random-deal offer instead of opening another one. The flag set
// here is what makes the next Yes start a random deal and the next No close the dialog.
void NewGameStartLayer::showRandomDealText() {
    m_randomOfferShown = true;
    disableKeyboard();
    if (m_panel == nullptr)
        return;
    m_separator->setVisible(false);
    engine::Size panel = m_panel->getContentSize();
    panel = engine::Size(panel.width * 0.95f, panel.height * 0.6f);
    // A new panel size leaves its children where they were, so the buttons that remain are placed
    // again from the new size: 600 by 500 becomes 570 by 300.
    m_panel->setContentSize(panel);
    const float pw = panel.width;
    const float ph = panel.height;
    // The offer is centred and wraps short of the close button on both sides.
    float offerWidth = pw * 0.9f;
    if (m_closeButton != nullptr) {
        const engine::Size close = m_closeButton->getContentSize();
        m_closeButton->setPosition(pw - close.width * 0.7f, ph - close.height * 0.7f);
        // The close button's inner edge is 0.7 + 0.5 = 1.2 of its width from the side. That plus a
        // small gap is kept free on both sides, so the text stays centred: on a panel 570 wide
        // with a button of 50, 570 - 2 * 71.4 = 427.2.
        offerWidth = std::min(offerWidth, pw - 2 * (close.width * 1.2f + pw * 0.02f));
    }
    // Between the start button and the panel's frame; a text of more lines than that holds
    // (a language written without spaces wraps at any character) is set a little smaller.
    float bottom = ph * 0.5f;
    if (m_yesButton != nullptr) {
        m_yesButton->setPosition(pw * 0.5f, ph * 0.1f);
        // The button's bottom is at 0.1 of the height, and 0.03 more is left above it. On a panel
        // 300 high a button of 70 ends at 100 and the text may start at 109; its top limit is 285.
        bottom = ph * 0.13f + m_yesButton->getContentSize().height * m_yesButton->getScaleY();
    }
    const float top = ph * 0.95f;
    engine::Label* offer = Common::getLabel(text("random_deal_txt"), LanguageManager::getInstance()->regularFontFile,
                                            pw * 0.063f, engine::Vec2(pw * 0.5f, (top + bottom) / 2), kTextGrey);
    offer->setDimensions(offerWidth, top - bottom);
    offer->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    CustomMenuItemImage::fitWrappedLabelToHeight(offer, top - bottom);
    m_panel->addChild(offer);
    // These nodes are hidden and not removed, because other methods still use their pointers. The
    // close button stays visible and becomes the way to say No.
    m_titleLabel->setVisible(false);
    m_messageLabel->setVisible(false);
    m_editBox->setVisible(false);
    if (m_noButton != nullptr)
        m_noButton->setVisible(false);
}

// Safe to repeat: without a field or with the keyboard already closed nothing happens.
void NewGameStartLayer::disableKeyboard() {
    if (m_textField != nullptr && m_textField->isAttachedWithIME())
        m_textField->detachWithIME();
}

// --- touches and keys -----------------------------------------------------------------

bool NewGameStartLayer::onTouchDown(engine::Touch* touch, engine::Event*) {
    if (m_panel == nullptr || m_container == nullptr)
        return true;
    // The point is converted to the container's space, as the panel's bounding box is given in its
    // parent's space. Every path returns true, so the touch is taken whether or not it hits the
    // panel.
    const engine::Vec2 point = m_container->convertTouchToNodeSpace(touch);
    if (!m_panel->getBoundingBox().containsPoint(point)) {
        disableKeyboard();
        clickOnNoBtn(nullptr);
    }
    return true;
}

void NewGameStartLayer::onTouchDrag(engine::Touch*, engine::Event*) {}

void NewGameStartLayer::onTouchUp(engine::Touch* touch, engine::Event*) {
    if (m_editBox == nullptr || !m_editBox->isVisible() || m_panel == nullptr)
        return;
    // The keyboard is closed first and opened again only if the touch ends on the entry box, so a
    // tap elsewhere on the panel puts it away. The point is in the panel's space here, the box
    // being its child.
    disableKeyboard();
    const engine::Vec2 point = m_panel->convertTouchToNodeSpace(touch);
    if (m_editBox->getBoundingBox().containsPoint(point) && m_textField != nullptr)
        m_textField->attachWithIME();
}

// Other key codes are ignored. In the ask mode the key puts the change off, unlike a touch outside
// the panel, which answers No there as well.
void NewGameStartLayer::onKeyUp(engine::KeyCode keyCode, engine::Event*) {
    if (static_cast<int>(keyCode) != 6)
        return;
    if (m_askMode)
        clickOnLaterBtn(nullptr);
    else
        clickOnNoBtn(nullptr);
}

// --- the text field ---------------------------------------------------------------------

bool NewGameStartLayer::onTextFieldAttachWithIME(engine::TextFieldTTF*) { return false; }

// False raises no objection, so the field goes on to detach.
bool NewGameStartLayer::onTextFieldDetachWithIME(engine::TextFieldTTF*) { return false; }

// Runs before the field takes the text: false lets the field insert the whole piece itself, true
// keeps it from doing so. Typing 345 after 12, when all of it fits, sets the label to 12345 and
// returns false.
bool NewGameStartLayer::onTextFieldInsertText(engine::TextFieldTTF* sender, const char* inserted, std::size_t length) {
    const std::string piece(inserted, length);
    if (!piece.empty() && piece[0] == '\n')
        return false;  // the field closes the keyboard for it
    const std::string current = sender != nullptr ? sender->getString() : getTypedText();
    // The part of the piece that there is still room for. When it is empty, returning true drops
    // the input and leaves both field and label as they were.
    const std::string taken = DealEntry::fittingPart(current, piece);
    if (taken.empty())
        return true;
    engine::log("nLen %zu", static_cast<size_t>(DealEntry::characterCount(current)));
    if (sender != nullptr)
        sender->setTextColor(engine::Color4B(kTypedColour, 255));
    // The first accepted input turns the text from the suggestion's grey to the darker typed
    // colour.
    m_typedLabel->setColor(kTypedColour);
    // The label shows what the field will hold, so validation reads exactly the field's text.
    m_typedLabel->setString(current + taken);
    if (taken.size() == piece.size() || sender == nullptr)
        return false;
    // Only the front of a long paste fits: the field takes that part instead of the whole.
    sender->setString(current + taken);
    return true;
}

// Called before the field deletes, so the label is set to what will be left; false then lets the
// field do the same to its own text.
bool NewGameStartLayer::onTextFieldDeleteBackward(engine::TextFieldTTF* sender, const char*, std::size_t) {
    const std::string current = sender != nullptr ? sender->getString() : getTypedText();
    m_typedLabel->setString(DealEntry::withoutLastCharacter(current));
    return false;
}

// False leaves the drawing to the field.
bool NewGameStartLayer::onVisit(engine::TextFieldTTF*, engine::Renderer&, const engine::AffineTransform&) {
    return false;
}
