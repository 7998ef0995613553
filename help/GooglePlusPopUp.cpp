/*
 * Shows a sign-in prompt whose button belongs to the Java side, so the layer has to keep that
 * button in step with its own life. Set-up builds the panel and text, then queues the request for
 * the button as an action. A tap outside the panel, the back key and a reported sign-in all lead
 * to removePopUp, which hides the button and closes the layer.
 */
#include "help/GooglePlusPopUp.h"

#include "app/ActionCode.h"
#include "app/Common.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "app/host/NativeCalls.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Touch.h"
#include "help/HelpScreens.h"

GooglePlusPopUp* GooglePlusPopUp::create(const std::string& text, bool isChallenge) {
    return engine::createWithInit<GooglePlusPopUp>(text, isChallenge);
}

bool GooglePlusPopUp::init(const std::string& text, bool isChallenge) {
    if (!initWithColor(engine::Color4B(0, 0, 0, 150)))
        return false;
    setTag(LayerTag::kGooglePlus);
    // Both arguments are stored before createComponent, which reads them for the panel's layout
    // and text.
    m_isChallenge = isChallenge;
    m_text = text;
    initializeComponent();
    createComponent();
    if (m_panel != nullptr)
        GameManager::getInstance()->scaleAnimation(m_panel, 0.2f, 0.6f);
    runAction(
        engine::Sequence::create(engine::DelayTime::create(0), engine::CallFunc::create([this] { showGPlusBtn(); })));
    return true;
}

void GooglePlusPopUp::initializeComponent() {}

void GooglePlusPopUp::createComponent() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    m_panel = engine::Scale9Sprite::create("popup_bg.png");
    if (m_panel == nullptr)
        return;
    const engine::Size picture = m_panel->getContentSize();
    // Tall means a challenge text outside portrait. A picture 600 by 800 becomes a panel of 570 by
    // 376 when tall and 570 by 320 otherwise.
    const bool tall = m_isChallenge && Common::CURRENT_ORIENTATION != 1;
    m_panel->setContentSize(engine::Size(0.95f * picture.width, (tall ? 0.47f : 0.40f) * picture.height));
    const float centreY = !m_isChallenge ? 0.55f : (tall ? 0.60f : 0.57f);
    m_panel->setPosition(0.5f * window.width, centreY * window.height);
    addChild(m_panel);
    const engine::Size size = m_panel->getContentSize();
    LanguageManager* texts = LanguageManager::getInstance();
    if (engine::Label* label =
            Common::getLabel(m_text, texts->regularFontFile, 0.055f * size.width,
                             engine::Vec2(0.5f * size.width, 0.7f * size.height), engine::Color3B(51, 51, 51))) {
        label->setDimensions(0.95f * size.width, 0);
        label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        // Centred at 0.7 of the panel, the text may rise to just under its top edge: a
        // longer translation is shrunk rather than run out of the panel.
        const float room = 2.0f * 0.27f * size.height;
        // The label has no fixed height, so this is the height of its wrapped lines. For a panel
        // 320 high the room is 172.8; a text 216 high is scaled by 0.8 to fit it.
        const float height = label->getContentSize().height;
        if (height > room)
            label->setScale(room / height);
        m_panel->addChild(label);
    }
}

void GooglePlusPopUp::showGPlusBtn() { NativeCalls::showGooglePlusBtn(); }

void GooglePlusPopUp::removePopUp() {
    // No parent means the prompt has already been closed, so a late second call makes no sound and
    // no further Java call.
    if (getParent() == nullptr)
        return;
    NativeCalls::hideGooglePlusBtn();
    Common::playEffectSound("Generic_Tap_Sound.aac");
    HelpScreens::closeOverParent(this);
}

void GooglePlusPopUp::callbackToCppWithActionAndResponse(int actionCode, std::string /*response*/) {
    if (actionCode != ActionCode::kGameServiceSignedIn)
        return;
    // Both records are written before the close, and so also when removePopUp finds the prompt
    // already detached.
    UserDataHandler::getInstance()->setIsGooglePlusDone(true);
    GameManager::getInstance()->setHasGooglePlusDone(true);
    removePopUp();
}

bool GooglePlusPopUp::onTouchDown(engine::Touch* touch, engine::Event* /*event*/) {
    // The panel is a child of this layer, so its bounding box and the converted touch share one
    // coordinate space. Without a panel or a touch nothing closes.
    if (m_panel != nullptr && touch != nullptr &&
        !m_panel->getBoundingBox().containsPoint(convertTouchToNodeSpace(touch)))
        removePopUp();
    return true;
}

void GooglePlusPopUp::onKeyUp(engine::KeyCode keyCode, engine::Event* /*event*/) {
    if (keyCode == engine::KeyCode::KEY_BACK)
        removePopUp();
}
