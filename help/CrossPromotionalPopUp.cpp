/*
 * Builds a dimmed popup with a title, a message held by GameManager and two answer buttons, and
 * reports its showing and its closing through NativeCalls. Set-up sends the analytics event first
 * and then lays out the panel. The yes button, the no button and a touch outside the panel all end
 * in clickOnLaterButton, the one place that reports the close and has the popup removed.
 */
#include "help/CrossPromotionalPopUp.h"

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "app/host/NativeCalls.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"
#include "engine/Touch.h"
#include "help/HelpScreens.h"

CrossPromotionalPopUp* CrossPromotionalPopUp::create() { return engine::createWithInit<CrossPromotionalPopUp>(); }

bool CrossPromotionalPopUp::init() {
    if (!initWithColor(engine::Color4B(0, 0, 0, 150)))
        return false;
    // The event goes out before the panel is built, so it is sent even when the panel's image
    // cannot be created.
    initializeComponents();
    createComponents();
    return true;
}

void CrossPromotionalPopUp::initializeComponents() {
    NativeCalls::sendGoogleAnalyticsEvent(1, "CrossPromotionalPopUp", "Shown", "");
}

void CrossPromotionalPopUp::createComponents() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    m_panel = engine::Scale9Sprite::create("popup_bg.png");
    if (m_panel == nullptr)
        return;
    if (Common::CURRENT_ORIENTATION == 1) {
        m_panel->setScale(0.9f);
        m_panel->setPosition(0.5f * window.width, 0.5f * window.height);
    } else {
        m_panel->setScale(0.88f);
        // The panel's centre sits a little above the middle here: in a window 600 high it stands
        // at 330 instead of 300.
        m_panel->setPosition(0.5f * window.width, 0.55f * window.height);
    }
    addChild(m_panel);
    // These are the panel's own measures before its scale, so the fractions below hold in both
    // orientations. With W = 600 the title's size is 0.07 * 600 = 42, which the 0.9 scale draws at
    // 37.8.
    const float W = m_panel->getContentSize().width;
    const float H = m_panel->getContentSize().height;
    LanguageManager* texts = LanguageManager::getInstance();
    const engine::Color3B ink(51, 51, 51);
    if (engine::Label* title = Common::getLabel(texts->getStringForKey("promotional_txt_1"), texts->boldFontFile,
                                                0.07f * W, engine::Vec2(0.5f * W, 0.88f * H), ink)) {
        title->setDimensions(0.95f * W, 0);
        title->setAlignment(engine::TextHAlignment::CENTER);
        m_panel->addChild(title);
    }
    // The Java side's text is shown as it came, not looked up.
    if (engine::Label* text =
            Common::getLabel(GameManager::getInstance()->m_crossPromotionalMsg, texts->regularFontFile, 0.055f * W,
                             engine::Vec2(0.5f * W, 0.6f * H), ink)) {
        text->setDimensions(0.95f * W, 0.6f * H);
        text->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        m_panel->addChild(text);
    }
    HelpScreens::addAnswers(m_panel,
                            {{"popup_button2.png", "yes", 0.75f, [this](engine::Ref* s) { clickOnYes(s); }},
                             {"popup_button3.png", "no", 0.25f, [this](engine::Ref* s) { clickOnLaterButton(s); }}},
                            0.15f, engine::Vec2(0.5f, 0.5f), texts->boldFontFile, 0.07f * W);
}

void CrossPromotionalPopUp::clickOnYes(engine::Ref* /*sender*/) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    NativeCalls::openCrossPromotionalUrl();
    clickOnLaterButton(nullptr);
}

void CrossPromotionalPopUp::clickOnLaterButton(engine::Ref* /*sender*/) {
    // Once the popup is off its parent, a second call stops here, before it could report the close
    // again.
    if (getParent() == nullptr)
        return;
    NativeCalls::crossPromotionalPopUpClosed();
    Common::playEffectSound("Generic_Tap_Sound.aac");
    HelpScreens::closeOverParent(this);
}

bool CrossPromotionalPopUp::onTouchDown(engine::Touch* touch, engine::Event* /*event*/) {
    // The bounding box includes the panel's position and scale and lies in the popup's space, so
    // the touch is converted to that space before the test.
    if (m_panel != nullptr && touch != nullptr &&
        !m_panel->getBoundingBox().containsPoint(convertTouchToNodeSpace(touch)))
        clickOnLaterButton(nullptr);
    return true;
}

void CrossPromotionalPopUp::onKeyUp(engine::KeyCode /*keyCode*/, engine::Event* /*event*/) {}
