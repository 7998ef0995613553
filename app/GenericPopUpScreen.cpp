/*
 * Runs one dialog laid over the layer that opened it. init makes the dimmed layer, setDialog puts
 * the panel and its buttons on it, and setPopUpDescription adds the texts, so they have to run in
 * that order. setDialog also ties the dialog to its parent layer and records it in a list shared
 * by the dialogs. Button touches, touches lifted outside the panel and the back key all end in
 * answer, which calls one hook of the opener. The tie ends in the destructor or, if the opener
 * goes first, in openerGone.
 */
#include "app/GenericPopUpScreen.h"

#include <algorithm>
#include <vector>

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Touch.h"

namespace {

bool isEnglish() { return LanguageManager::getInstance()->languageName == "english"; }

// The dialogs that know an opener. A dialog taken off its opener may outlive it (a
// hook's frame, the autorelease pool); the opener's end clears its dialogs' link.
std::vector<GenericPopUpScreen*>& dialogsWithAnOpener() {
    // Holds plain pointers and owns none of them; an entry stays valid because each dialog takes
    // itself out in its destructor.
    static std::vector<GenericPopUpScreen*> dialogs;
    return dialogs;
}

void forgetDialog(GenericPopUpScreen* dialog) {
    auto& dialogs = dialogsWithAnOpener();
    // Drops every match, so a dialog entered twice, as when setDialog runs again after openerGone,
    // leaves no stale pointer. For a dialog that was not entered this does nothing.
    dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), dialog), dialogs.end());
}

}  // namespace

GenericPopUpScreen* GenericPopUpScreen::create() { return engine::createWithInit<GenericPopUpScreen>(); }

GenericPopUpScreen::~GenericPopUpScreen() {
    forgetDialog(this);
    // The opener's back key comes back with the dialog gone, whatever its hook did.
    if (m_opener != nullptr)
        m_opener->setKeyBackEnable(true);
}

// Only clears links and leaves the entries in place, so the list does not change while it is
// walked. The opener is compared by address and not read, which allows a call from the middle of
// its destruction. From then on answer and the destructor pass over the null link.
void GenericPopUpScreen::openerGone(const CustomLayerColor* opener) {
    for (GenericPopUpScreen* dialog : dialogsWithAnOpener()) {
        if (dialog->m_opener == opener)
            dialog->m_opener = nullptr;
    }
}

bool GenericPopUpScreen::init() {
    // The dialog's own layer is fully transparent; the dimming comes from m_globalLayer, whose
    // alpha of 100 out of 255 is about 39 %.
    if (!initWithColor(engine::Color4B(0, 0, 0, 0)))
        return false;
    auto* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Size window = director->getWinSize();
    m_globalLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100), visible.width, visible.height);
    if (m_globalLayer == nullptr)
        return false;
    m_globalLayer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_globalLayer->setPosition(window.width * 0.5f, window.height * 0.5f);
    addChild(m_globalLayer);
    return true;
}

// The fraction is taken of the panel's size: (0.25, 0.05) on a 600 by 400 panel gives (150, 20).
// m_background and m_popUpContentSize must therefore be set first. Gives nullptr when the button
// cannot be made, so callers check before using it.
engine::ui::Button* GenericPopUpScreen::addButton(const std::string& normal, const std::string& pressed, int tag,
                                                  const engine::Vec2& fraction) {
    engine::ui::Button* button = engine::ui::Button::create(normal, pressed);
    if (button == nullptr)
        return nullptr;
    button->setTag(tag);
    button->setPosition(m_popUpContentSize.width * fraction.x, m_popUpContentSize.height * fraction.y);
    // The listener holds a bare pointer to the dialog, so the button must not report touches once
    // the dialog is destroyed.
    button->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onButtonTouchListner(sender, type); });
    m_background->addChild(button);
    return button;
}

// A null panel returns before anything has changed, with the opener's back key still on. Otherwise
// init must have succeeded, because m_globalLayer is used without a check.
void GenericPopUpScreen::setDialog(engine::Node* panel, int popUpId, int layout) {
    if (panel == nullptr)
        return;
    Common::playEffectSound("popup.mp3");
    // Linked once: while the link stands, a further call neither changes the opener nor adds a
    // second list entry. With a parent that is no CustomLayerColor the link stays null and answers
    // go nowhere.
    if (m_opener == nullptr) {
        if (auto* opener = dynamic_cast<CustomLayerColor*>(getParent())) {
            m_opener = opener;
            dialogsWithAnOpener().push_back(this);
            // While the dialog lives, the back key is answered by its own onKeyUp; leaving the
            // opener's on could make one press count for both.
            m_opener->setKeyBackEnable(false);
        }
    }
    m_popUpId = popUpId;
    m_background = panel;
    const engine::Size global = m_globalLayer->getContentSize();
    const bool portrait = Common::CURRENT_ORIENTATION == 1;
    panel->setPosition(global.width * 0.5f, global.height * (portrait ? 0.5f : 0.55f));
    // Children are placed in the panel's own units, so this size serves for all of them, also when
    // layout -1 scales the panel below.
    m_popUpContentSize = panel->getContentSize();
    m_globalLayer->addChild(panel);
    const float w = m_popUpContentSize.width;
    const float h = m_popUpContentSize.height;

    // The line sits at 70 % of the height, between the title (83 or 85 %) and the primary text (65
    // %).
    m_lineLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), w, 3);
    if (m_lineLayer != nullptr) {
        m_lineLayer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        m_lineLayer->setPosition(w * 0.5f, h * 0.7f);
        m_lineLayer->setVisible(isEnglish());
        panel->addChild(m_lineLayer);
    }

    // The zero position is only a placeholder. The margin is a share of the width on both axes,
    // which addButton's fractions cannot express: a 600 by 400 panel puts the cross at (570, 370),
    // 30 from each edge.
    m_crossButton = addButton("close_btn.png", "close_btn_active.png", kCrossTag, engine::Vec2(0, 0));
    if (m_crossButton != nullptr) {
        m_crossButton->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // A margin of 5 % of the panel's width from both edges.
        m_crossButton->setPosition(w - 0.05f * w, h - 0.05f * w);
    }

    if (layout < -1 || layout > 3)
        layout = 0;
    switch (layout) {
    case -1: {
        if (portrait)
            panel->setScale(0.95f);
        m_positiveButton = addButton("popup_button2.png", "", kPositiveTag, engine::Vec2(0.25f, 0.05f));
        m_negativeButton = addButton("popup_button3.png", "", kNegativeTag, engine::Vec2(0.75f, 0.05f));
        LanguageManager* texts = LanguageManager::getInstance();
        const std::pair<engine::ui::Button*, std::pair<const char*, int>> labelled[] = {
            {m_positiveButton, {"yes", kPositiveLabelTag}}, {m_negativeButton, {"no_i_know", kNegativeLabelTag}}};
        // Buttons are handled one by one, so one that could not be made does not cost the other
        // its label.
        for (const auto& [button, text] : labelled) {
            if (button == nullptr)
                continue;
            // Anchored at the bottom centre, so the 5 % of the height given above is where the
            // lower edge sits, not the middle.
            button->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
            button->setPressedActionEnabled(true);
            const engine::Size size = button->getContentSize();
            if (engine::Label* label =
                    Common::getLabel(texts->getStringForKey(text.first), texts->boldFontFile, 0.065f * w,
                                     engine::Vec2(size.width * 0.5f, size.height * 0.5f),
                                     Common::captionInkOn(button == m_positiveButton ? "popup_button2.png" : ""))) {
                label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
                label->setTag(text.second);
                // Translations run longer than the English answers (German, Japanese): shrink to the button.
                CustomMenuItemImage::fitLabelToWidth(label, size.width);
                button->addChild(label);
            }
        }
        break;
    }
    case 1:
        // Looks like the cross but carries the neutral tag, so the opener hears a different hook
        // and can tell the two apart.
        m_neutralButton = addButton("close_btn.png", "close_btn_active.png", kNeutralTag, engine::Vec2(0.5f, 0.38f));
        break;
    case 2:
        m_positiveButton = addButton("popup_fb_button.png", "", kPositiveTag, engine::Vec2(0.28f, 0.38f));
        m_negativeButton = addButton("popup_share_button.png", "", kNegativeTag, engine::Vec2(0.72f, 0.38f));
        for (engine::ui::Button* button : {m_positiveButton, m_negativeButton}) {
            if (button == nullptr)
                continue;
            button->setScale(0.7f);
            button->setPressedActionEnabled(true);
        }
        break;
    case 3:
        m_positiveButton = addButton("popup_fb_button.png", "", kPositiveTag, engine::Vec2(0.25f, 0.38f));
        m_neutralButton = addButton("close_btn.png", "close_btn_active.png", kNeutralTag, engine::Vec2(0.5f, 0.38f));
        m_negativeButton = addButton("close_btn.png", "close_btn_active.png", kNegativeTag, engine::Vec2(0.75f, 0.38f));
        break;
    default:
        break;
    }
    GameManager::getInstance()->scaleAnimation(panel, 0.2f, 0.6f);
}

// Does nothing before setDialog, which supplies the panel and the size used here. Call it once per
// dialog, since each call adds new labels and removes none.
void GenericPopUpScreen::setPopUpDescription(const std::string& title, const std::string& titleFont, float titleSize,
                                             const std::string& primary, const std::string& primaryFont,
                                             float primarySize, const std::string& secondary,
                                             const std::string& secondaryFont, float secondarySize) {
    if (m_background == nullptr)
        return;
    const float w = m_popUpContentSize.width;
    const float h = m_popUpContentSize.height;
    const bool english = isEnglish();
    if (!title.empty()) {
        m_title = Common::getLabel(title, titleFont, titleSize, engine::Vec2(w * 0.5f, h * (english ? 0.85f : 0.83f)),
                                   engine::Color3B::BLACK);
        if (m_title != nullptr) {
            m_title->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            m_background->addChild(m_title);
        }
    } else if (m_lineLayer != nullptr) {
        // The line divides title from text, so without a title it is hidden in English too.
        m_lineLayer->setVisible(false);
    }
    if (!primary.empty()) {
        m_primaryDescription = Common::getLabel(primary, primaryFont, primarySize, engine::Vec2(w * 0.5f, h * 0.65f),
                                                engine::Color3B::BLACK);
        if (m_primaryDescription != nullptr) {
            m_primaryDescription->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            // English wraps at 0.9 of the unscaled width, 540 on a panel of 600. Other languages
            // go by the bounding box, which follows the panel's scale at the time of this call.
            m_primaryDescription->setDimensions(english ? 0.9f * w : 1.3f * m_background->getBoundingBox().size.width,
                                                0);
            m_primaryDescription->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
            m_background->addChild(m_primaryDescription);
        }
    }
    if (!secondary.empty()) {
        m_secondaryDescription = Common::getLabel(secondary, secondaryFont, secondarySize,
                                                  engine::Vec2(w * 0.5f, h * 0.44f), engine::Color3B::BLACK);
        if (m_secondaryDescription != nullptr) {
            m_secondaryDescription->setDimensions(0.9f * w, 0);
            m_secondaryDescription->setHorizontalAlignment(engine::TextHAlignment::CENTER);
            m_secondaryDescription->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            m_secondaryDescription->setPosition(w * 0.5f, h * 0.44f);
            m_background->addChild(m_secondaryDescription);
        }
    }
}

// Reports the answer but does not close the dialog; that is left to the hook. An unknown tag is
// ignored. m_opener is not read after the hook returns, because the hook may have ended the opener
// as well.
void GenericPopUpScreen::answer(int tag) {
    if (m_opener == nullptr)
        return;
    // The opener's hook may remove the dialog: keep it alive to the end of the frame.
    retain();
    switch (tag) {
    case kPositiveTag:
        m_opener->onPositiveButtonClicked(this);
        break;
    case kNeutralTag:
        m_opener->onNeutralButtonClicked(this);
        break;
    case kNegativeTag:
        m_opener->onNegativeButtonClicked(this);
        break;
    case kCrossTag:
        m_opener->onCrossButtonClicked(this);
        break;
    default:
        break;
    }
    // Balances the retain above, but only when the pool drains, so the handlers still on the call
    // stack finish on a live dialog.
    autorelease();
}

void GenericPopUpScreen::onButtonTouchListner(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // A sender that is no node gets INVALID_TAG rather than a read through null.
    const int tag = button != nullptr ? button->getTag() : engine::Node::INVALID_TAG;
    engine::log("GenericPopUpScreen Button Tag = %d", tag);
    // Every phase of a touch is logged, but only its end on the button answers; a cancelled touch
    // does not.
    if (type == engine::ui::Widget::TouchEventType::ENDED)
        answer(tag);
}

// Claims every touch, wherever it falls, so that its end reaches onTouchUp.
bool GenericPopUpScreen::onTouchDown(engine::Touch* /*touch*/, engine::Event* /*event*/) { return true; }

void GenericPopUpScreen::onTouchDrag(engine::Touch* /*touch*/, engine::Event* /*event*/) {}

void GenericPopUpScreen::onTouchUp(engine::Touch* touch, engine::Event* /*event*/) {
    if (m_background == nullptr || m_globalLayer == nullptr)
        return;
    // The panel's bounding box is in its parent's coordinates, so the touch is converted to
    // m_globalLayer's space and not the panel's. Only the place of lifting counts: a drag from the
    // panel to the outside closes like the cross.
    const engine::Vec2 point = m_globalLayer->convertTouchToNodeSpace(touch);
    if (!m_background->getBoundingBox().containsPoint(point))
        answer(kCrossTag);
}

void GenericPopUpScreen::onKeyUp(engine::KeyCode keyCode, engine::Event* /*event*/) {
    if (keyCode == engine::KeyCode::KEY_BACK)
        answer(kCrossTag);
}
