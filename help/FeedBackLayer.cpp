/*
 * Shows a popup with two answers, one opening the rating link and the other the contact page. Both
 * answers mark the review done when a connection is reported and close the popup through an action
 * delayed by half a second. The back key and a touch outside the panel close it at once and leave
 * the review marks alone. Every route ends in clickOnBackBtn, which decides whether the parent's
 * back key comes on again.
 */
#include "help/FeedBackLayer.h"

#include <string>

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "app/host/NativeCalls.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "help/HelpScreens.h"
#include "table/GameHandler.h"

namespace {

// Sets the mark in both UserDataHandler and GameManager, so that the two agree. Offline neither
// changes. The mark rests on the connection alone: it does not tell whether the player really
// rated or wrote.
void markReviewDoneWhenOnline() {
    if (!NativeCalls::isInternetConnectionOn())
        return;
    UserDataHandler::getInstance()->setIsAppReviewDone(true);
    GameManager::getInstance()->setHasReviewDone(true);
}

}  // namespace

FeedBackLayer* FeedBackLayer::create(bool flag) { return engine::createWithInit<FeedBackLayer>(flag); }

bool FeedBackLayer::init(bool flag) {
    if (!initWithColor(engine::Color4B(0, 0, 0, 100)))
        return false;
    Common::playEffectSound("popup.mp3");
    m_flag = flag;
    initializeComponent();
    createComponent();
    // The panel is still null when its image could not be created, and then there is nothing to
    // animate.
    if (m_panel != nullptr)
        GameManager::getInstance()->scaleAnimation(m_panel, 0.2f, 0.6f);
    return true;
}

void FeedBackLayer::initializeComponent() {}

void FeedBackLayer::createComponent() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    m_panel = engine::Sprite::create("popup_bg.png");
    if (m_panel == nullptr)
        return;
    m_panel->setPosition(0.5f * window.width, 0.5f * window.height);
    m_panel->setScale(Common::CURRENT_ORIENTATION == 1 ? 0.95f : 0.8f);
    addChild(m_panel);
    const float W = m_panel->getContentSize().width;
    // In landscape the message stands at half the panel's height.
    HelpScreens::addTitledMessage(m_panel, "feedback_txt_1", "feedback_txt_2",
                                  Common::CURRENT_ORIENTATION == 2 ? 0.5f : 0.65f);
    HelpScreens::addAnswers(m_panel,
                            {{"popup_button2.png", "rate_us", 0.75f, [this](engine::Ref* s) { clickOnRateUsBtn(s); }},
                             {"popup_button2.png", "email", 0.25f, [this](engine::Ref* s) { clickOnEmailBtn(s); }}},
                            0.05f, engine::Vec2(0.5f, 0), LanguageManager::getInstance()->regularFontFile, 0.065f * W);
}

void FeedBackLayer::clickOnRateUsBtn(engine::Ref* sender) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    // The cast gives null for a null sender or one of another type, so the handler also works when
    // no button called it.
    if (auto* button = dynamic_cast<CustomMenuItemImage*>(sender))
        button->enableAfterDelay();
    GameHandler::getInstance()->showMsgOnScreen(this, "rate_txt", false, engine::Vec2(0, 0));
    NativeCalls::openRateUsLink();
    markReviewDoneWhenOnline();
    // The popup stays up for half a second after the message is shown. A touch outside or the back
    // key may close it during that wait; the delayed call then finds no parent and does nothing.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                       engine::CallFunc::create([this] { clickOnBackBtn(nullptr); })));
}

void FeedBackLayer::clickOnEmailBtn(engine::Ref* /*sender*/) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    markReviewDoneWhenOnline();
    UserDataHandler* user = UserDataHandler::getInstance();
    // The page gets the type and the id joined by an underscore: type "A" with id 42 gives "A_42".
    NativeCalls::openContactUsPage(user->getUserType() + "_" + std::to_string(user->getUserId()));
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                       engine::CallFunc::create([this] { clickOnBackBtn(nullptr); })));
}

void FeedBackLayer::clickOnBackBtn(engine::Ref* /*sender*/) {
    engine::Node* parent = getParent();
    if (parent == nullptr)
        return;
    // The review prompt's guard: while the achievements popup is still over the result
    // screen the back key is that popup's, and switching the screen's on would make one
    // back press answer twice.
    const bool achievementsOpen = parent->getChildByTag(LayerTag::kNewAchievementUnlock) != nullptr;
    // The second argument says whether the parent's back key is switched on, so it is false while
    // the achievements popup is found. The search looks at the parent's direct children, so that
    // popup has to be added beside this one to be seen.
    HelpScreens::closeOverParent(this, !achievementsOpen);
}

bool FeedBackLayer::onTouchDown(engine::Touch* touch, engine::Event* /*event*/) {
    if (m_panel != nullptr && touch != nullptr &&
        !m_panel->getBoundingBox().containsPoint(convertTouchToNodeSpace(touch))) {
        // The sound is played here because clickOnBackBtn plays none itself, which also keeps the
        // delayed close after an answer silent.
        Common::playEffectSound("Generic_Tap_Sound.aac");
        clickOnBackBtn(nullptr);
    }
    return true;
}

void FeedBackLayer::onKeyUp(engine::KeyCode keyCode, engine::Event* /*event*/) {
    if (keyCode != engine::KeyCode::KEY_BACK)
        return;
    Common::playEffectSound("Generic_Tap_Sound.aac");
    clickOnBackBtn(nullptr);
}
