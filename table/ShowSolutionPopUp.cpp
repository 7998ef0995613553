/*
 * Shows a prompt over the play screen that offers to replay the deal's solution. init dims the
 * screen and builds the panel, whose two buttons lead to the two ways out. Declining hands control
 * back to the parent play screen and removes the prompt; accepting saves the game and replaces the
 * whole scene with the replay. The prompt keeps no pointer to the play screen but looks it up
 * through its parent at each click, so it has to be a direct child of that screen.
 */
#include "table/ShowSolutionPopUp.h"

#include <algorithm>
#include <vector>

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"
#include "engine/Touch.h"
#include "table/GameEndRoutes.h"
#include "table/GamePlayScene.h"

namespace {

const engine::Color3B kTextColour(51, 51, 51);

// Both the tag and the actual type must match; a null node or another kind of parent gives null,
// which callers must check.
GamePlayScene* playScreenOf(engine::Node* node) {
    if (node == nullptr || node->getTag() != LayerTag::kGamePlay)
        return nullptr;
    return dynamic_cast<GamePlayScene*>(node);
}

}  // namespace

ShowSolutionPopUp* ShowSolutionPopUp::create() { return engine::createWithInit<ShowSolutionPopUp>(); }

bool ShowSolutionPopUp::init() {
    if (!initWithColor(engine::Color4B(0, 0, 0, 100)))
        return false;
    initializeComponent();
    createComponent();
    // createComponent has to run first, since it sets the panel that is animated here.
    if (panel)
        GameManager::getInstance()->scaleAnimation(panel, 0.2f, 0.6f);
    return true;
}

void ShowSolutionPopUp::createComponent() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    panel = engine::Scale9Sprite::create("popup_bg.png");
    if (panel == nullptr)
        return;  // no panel: the prompt still closes by a touch and the back key
    const engine::Size picture = panel->getContentSize();
    panel->setContentSize(engine::Size(picture.width * 0.95f, picture.height * 0.65f));
    panel->setPosition(window.width * 0.5f, window.height * 0.5f);
    addChild(panel);
    // Read after the resize, so the fractions below refer to the stretched panel: a 1000 x 1000
    // picture gives W = 950 and H = 650.
    const float W = panel->getContentSize().width;
    const float H = panel->getContentSize().height;

    LanguageManager* texts = LanguageManager::getInstance();
    const bool english = texts->languageName == "english";
    engine::Label* message = Common::getLabel(texts->getStringForKey("check_solution"), texts->regularFontFile,
                                              0.055f * W, engine::Vec2(0.5f * W, 0.54f * H), kTextColour);
    // The text box is 0.3 H high and centred on 0.54 H, so it spans 0.39 H to 0.69 H and ends just
    // under the divider at 0.7 H.
    if (message != nullptr) {
        message->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        message->setAlignment(engine::TextHAlignment::CENTER);
        // Wrapped in every language: the English question is longer than one line of the panel.
        message->setDimensions(0.95f * W, 0.3f * H);
        panel->addChild(message);
    }
    engine::Label* title = Common::getLabel(texts->getStringForKey("stuck_txt"), texts->boldFontFile, 0.08f * W,
                                            engine::Vec2(0.5f * W, (english ? 0.95f : 0.9f) * H), kTextColour);
    if (title != nullptr) {
        title->setAnchorPoint(engine::Vec2(0.5f, 1));
        panel->addChild(title);
    }
    if (engine::LayerColor* divider = engine::LayerColor::create(engine::Color4B(110, 110, 110, 255), W, 0.003f * H)) {
        // Together with the middle anchor this makes the position below the line's centre; placed
        // by its corner, the line would start halfway across the panel.
        divider->setIgnoreAnchorPointForPosition(false);
        divider->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        divider->setPosition(0.5f * W, 0.7f * H);
        panel->addChild(divider);
    }

    // Only buttons that could be created are collected, so one missing picture does not cost the
    // other button. Their callbacks hold a bare pointer to the prompt, which is an ancestor of the
    // menu they sit in.
    std::vector<engine::MenuItem*> items;
    if (auto* yes = CustomMenuItemImage::create("popup_button1.png", "popup_button1.png",
                                                [this](engine::Ref* sender) { clickOnYesBtn(sender); })) {
        yes->addLabel(texts->getStringForKey("show_solution"), texts->boldFontFile, 0.065f * W,
                      engine::Color3B(255, 255, 255));
        yes->setPressAnimationEnabled(false);
        yes->setAnchorPoint(engine::Vec2(0.5f, 0));
        yes->setPosition(0.5f * W, 0.05f * H);
        yes->setName("show_solution");
        items.push_back(yes);
    }
    if (auto* later = CustomMenuItemImage::create("close_btn.png", "close_btn_active.png",
                                                  [this](engine::Ref* sender) { clickOnLaterBtn(sender); })) {
        later->setPressAnimationEnabled(false);
        // With the button anchored at its middle, its left edge lies 1.2 button widths in from the
        // panel's right side. A centred title must give that up on both sides, hence the 2.4
        // below: for W = 600 and a 60-wide button the edge is at 528, and a title of at most 456
        // also ends at 528.
        later->setPosition(W - 0.7f * later->getContentSize().width, H - 0.7f * later->getContentSize().height);
        later->setName("close");
        items.push_back(later);
        // The centred title keeps clear of the close button in the top corner.
        CustomMenuItemImage::fitLabelToWidth(title, W - 2.4f * later->getContentSize().width);
    }
    // The panel has room for one line of title only: a title shrunk to it sets the body's size,
    // so the question under it is never drawn larger than the title that heads it.
    if (title != nullptr && message != nullptr)
        message->setFontSize(std::min(message->getFontSize(), title->getFontSize() * title->getScale()));
    if (engine::Menu* menu = engine::Menu::createWithArray(items)) {
        // At the origin the menu shares the panel's coordinates, in which the buttons were placed.
        menu->setPosition(0, 0);
        panel->addChild(menu);
    }
}

// The close button, a touch outside the panel and the key handler all end here; the sender is
// unused, so they may pass null. A prompt without a parent is left alone.
void ShowSolutionPopUp::clickOnLaterBtn(engine::Ref*) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    engine::Node* parent = getParent();
    if (parent == nullptr)
        return;
    if (GamePlayScene* screen = playScreenOf(parent)) {
        resumeAllSchedulerAndAction(screen);
        screen->setKeyBackEnable(true);
    }
    // Comes last because leaving the parent may destroy the prompt; nothing after it may touch a
    // member.
    removeFromParentAndCleanup(true);
}

void ShowSolutionPopUp::clickOnYesBtn(engine::Ref*) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    GamePlayScene* screen = playScreenOf(getParent());
    if (screen == nullptr)
        return;
    // Saved before the scene is replaced, and also when the checks below keep the prompt open.
    screen->saveGameStage();
    // Without a deal or a solution there is nothing to replay: the prompt stays.
    if (screen->getDealNumber() == 0 || screen->getSolutionText().empty())
        return;
    if (engine::Scene* replay =
            makeSolutionReplayScene(screen->getDealNumber(), screen->getSolutionText(), screen->isNumberedDeal()))
        engine::Director::getInstance()->replaceScene(replay);
}

bool ShowSolutionPopUp::onTouchDown(engine::Touch* touch, engine::Event*) {
    // The touch is converted to the prompt's own space, the one in which its child's bounding box
    // is given.
    if (panel && !panel->getBoundingBox().containsPoint(convertTouchToNodeSpace(touch)))
        clickOnLaterBtn(nullptr);
    return true;
}

void ShowSolutionPopUp::onKeyUp(engine::KeyCode keyCode, engine::Event*) {
    if (static_cast<int>(keyCode) == 6)
        clickOnLaterBtn(nullptr);
}
