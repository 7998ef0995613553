/*
 * Explains why a permission is needed and passes a yes on to the Java side. The panel gets its
 * texts and its two buttons from the shared HelpScreens helpers, and its callbacks return here.
 * Both answers, a tap outside the panel and the back key end in removePopUp; after a yes that call
 * is delayed by an action.
 */
#include "help/GrantPermissionPopUp.h"

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "app/host/NativeCalls.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "help/HelpScreens.h"

GrantPermissionPopUp* GrantPermissionPopUp::create() { return engine::createWithInit<GrantPermissionPopUp>(); }

bool GrantPermissionPopUp::init() {
    if (!initWithColor(engine::Color4B(0, 0, 0, 100)))
        return false;
    initializeComponent();
    createComponent();
    if (m_panel != nullptr)
        GameManager::getInstance()->scaleAnimation(m_panel, 0.2f, 0.6f);
    return true;
}

void GrantPermissionPopUp::initializeComponent() {}

void GrantPermissionPopUp::createComponent() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    m_panel = engine::Sprite::create("popup_bg.png");
    if (m_panel == nullptr)
        return;
    // The panel is scaled, not resized: getContentSize still gives the unscaled width, and the
    // children placed by it shrink along with the panel.
    m_panel->setScale(0.95f);
    m_panel->setPosition(0.5f * window.width, 0.5f * window.height);
    addChild(m_panel);
    const float W = m_panel->getContentSize().width;
    HelpScreens::addTitledMessage(m_panel, "allow_access", "grant_permsn_txt", 0.65f);
    // The anchor at the lower edge stands both buttons on a line at 0.05 of the panel's height,
    // "allow" to the right and "no" to the left.
    HelpScreens::addAnswers(m_panel,
                            {{"popup_button2.png", "allow", 0.75f, [this](engine::Ref* s) { clickOnYesBtn(s); }},
                             {"popup_button3.png", "no", 0.25f, [this](engine::Ref* s) { removePopUp(s); }}},
                            0.05f, engine::Vec2(0.5f, 0), LanguageManager::getInstance()->boldFontFile, 0.065f * W);
}

void GrantPermissionPopUp::clickOnYesBtn(engine::Ref* /*sender*/) {
    // If the popup is closed by other means within the half second, closeOverParent finds no
    // parent and returns.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                       engine::CallFunc::create([this] { removePopUp(nullptr); })));
    NativeCalls::grantPermissionPopUp();
}

void GrantPermissionPopUp::removePopUp(engine::Ref* /*sender*/) { HelpScreens::closeOverParent(this); }

bool GrantPermissionPopUp::onTouchDown(engine::Touch* touch, engine::Event* /*event*/) {
    if (m_panel != nullptr && touch != nullptr &&
        !m_panel->getBoundingBox().containsPoint(convertTouchToNodeSpace(touch)))
        removePopUp(nullptr);
    return true;
}

void GrantPermissionPopUp::onKeyUp(engine::KeyCode keyCode, engine::Event* /*event*/) {
    if (keyCode == engine::KeyCode::KEY_BACK)
        removePopUp(nullptr);
}
