/*
 * Builds a dark layer that asks whether to leave the game and acts on the answer. Set-up runs in
 * two steps that share m_background: the first creates the picture, the second hangs the title and
 * a menu with two buttons on it, so positions are fractions of the picture's size W by H. Staying,
 * by button or back key, ends in one handler that closes the layer over its parent; leaving ends
 * the director.
 */
#include "help/GameExitPopUp.h"

#include <algorithm>

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "help/HelpScreens.h"

namespace {

// The scale of both answers' pictures (one picture size for both).
constexpr float kAnswerScale = 0.7f;

}  // namespace

GameExitPopUp* GameExitPopUp::create() { return engine::createWithInit<GameExitPopUp>(); }

GameExitPopUp::~GameExitPopUp() { engine::log("calling destructor"); }

bool GameExitPopUp::init() {
    if (!initWithColor(engine::Color4B(0, 0, 0, 240)))
        return false;
    setTag(LayerTag::kGameExit);
    // The background must exist before createComponents, which measures it and adds its children
    // to it.
    initializeComponents();
    createComponents();
    return true;
}

void GameExitPopUp::initializeComponents() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    m_background =
        engine::Sprite::create(HelpScreens::homeBackground(Common::CURRENT_ORIENTATION, Common::CURRENT_THEME));
    // Without its picture the popup is still created: createComponents returns early on the null
    // background too, and init reports success with just the dark layer.
    if (m_background == nullptr)
        return;
    m_background->setPosition(window.width * 0.5f, window.height * 0.5f);
    addChild(m_background);
}

void GameExitPopUp::createComponents() {
    if (m_background == nullptr)
        return;
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const engine::Size size = m_background->getContentSize();
    const float W = size.width;
    const float H = size.height;
    const bool landscape = Common::CURRENT_ORIENTATION == 2;
    LanguageManager* texts = LanguageManager::getInstance();

    engine::Label* title =
        Common::getLabel(texts->getStringForKey("exit_txt"), texts->regularFontFile, (landscape ? 0.04f : 0.07f) * W,
                         engine::Vec2(0.5f * W, 0.92f * H), engine::Color3B::WHITE);
    if (title != nullptr) {
        // Anchored at its top edge, the title hangs from 0.92 H, so further wrapped lines grow
        // downwards and not off the top.
        title->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        // A long question wraps inside the visible area instead of running off the screen.
        title->setDimensions(0.9f * std::min(W, visible.width), 0);
        title->setAlignment(engine::TextHAlignment::CENTER);
        // Even lines leave no word's end or question mark alone on the last.
        CustomMenuItemImage::evenLines(title);
        m_background->addChild(title);
    }

    auto* back = CustomMenuItemImage::create("auto_complete.png", "auto_complete_selector.png",
                                             [this](engine::Ref* sender) { clickOnExitBackButton(sender); });
    auto* exit = CustomMenuItemImage::create("exit_button.png", "exit_button_selector.png",
                                             [this](engine::Ref* sender) { clickOnExitButton(sender); });
    std::vector<engine::MenuItem*> items;
    if (back != nullptr) {
        // The label first, fitted to the button's own width; then the button is scaled.
        const engine::Size own = back->getContentSize();
        back->addLabel(texts->getStringForKey("back_to_game"), texts->boldFontFile, 0.35f * own.height,
                       engine::Color3B(23, 23, 23));
        back->setScale(kAnswerScale);
        // Read after setScale, so this is the size as shown. With W and the visible width 640,
        // origin 0 and a 300 wide button, the box is 210 and the centre lands at 640 - 32 - 105 =
        // 503: the right edge stays 0.05 W from the border and the lower edge rests at 0.08 H,
        // level with the other button.
        const engine::Size box = back->getBoundingBox().size;
        back->setPosition(origin.x + visible.width - 0.05f * W - 0.5f * box.width, 0.08f * H + 0.5f * box.height);
        back->setPressAnimationEnabled(false);
        back->lowerCaptionWhilePressed();
        GameManager::getInstance()->applyRepeatForeverActionOnBtn(0, 2, back);
        items.push_back(back);
    }
    if (exit != nullptr) {
        exit->setAnchorPoint(engine::Vec2(0, 0));
        exit->setPosition(origin.x + 0.05f * W, 0.08f * H);
        exit->setPressAnimationEnabled(false);
        const engine::Size own = exit->getContentSize();
        exit->addLabel(texts->getStringForKey("exit"), texts->boldFontFile, 0.4f * own.height, engine::Color3B::WHITE);
        exit->lowerCaptionWhilePressed();
        // Both answers of one size: leaving is not the bigger, easier target.
        exit->setScale(kAnswerScale);
        items.push_back(exit);
    }
    if (landscape) {
        // Landscape takes heights from the visible area instead of the picture and keeps the x
        // positions set above. The first button's anchor moves to its lower edge so that one value
        // of bottom lines up both; at a visible height of 768 and origin 0 that is 38.4.
        const float bottom = origin.y + 0.05f * visible.height;
        if (back != nullptr)
            back->setAnchorPoint(engine::Vec2(0.5f, 0));
        if (exit != nullptr)
            exit->setPositionY(bottom);
        if (back != nullptr)
            back->setPositionY(bottom);
        if (title != nullptr)
            title->setPositionY(origin.y + 0.97f * visible.height);
    }
    if (engine::Menu* menu = engine::Menu::createWithArray(items)) {
        menu->setPosition(0, 0);
        m_background->addChild(menu);
    }
}

void GameExitPopUp::clickOnExitBackButton(engine::Ref* /*sender*/) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    HelpScreens::closeOverParent(this);
}

void GameExitPopUp::clickOnExitButton(engine::Ref* sender) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    // The cast gives null for a null sender or one that is no menu item; then nothing is disabled,
    // but the application still ends.
    if (auto* button = dynamic_cast<engine::MenuItem*>(sender))
        button->setEnabled(false);
    engine::Director::getInstance()->end();
}

// Takes every touch wherever it falls and does nothing with it: unlike the prompts that have a
// panel, a tap beside the buttons does not close this one.
bool GameExitPopUp::onTouchDown(engine::Touch* /*touch*/, engine::Event* /*event*/) { return true; }

void GameExitPopUp::onKeyUp(engine::KeyCode keyCode, engine::Event* /*event*/) {
    engine::log("exit popup key %d", static_cast<int>(keyCode));
    // The handler ignores its sender, so null will do here. Other keys are logged and have no
    // effect.
    if (keyCode == engine::KeyCode::KEY_BACK)
        clickOnExitBackButton(nullptr);
}
