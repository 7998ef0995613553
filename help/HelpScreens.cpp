/*
 * Holds the steps that the help layers have in common: choosing a background name, closing a popup
 * over its opener, and filling a prompt's panel with texts and answer buttons. The functions keep
 * no state and work on the nodes passed to them. Positions and font sizes come from the panel's
 * content size, so a panel must have its final content size before it is filled.
 */
#include "help/HelpScreens.h"

#include "app/Common.h"
#include "app/CustomLayerColor.h"
#include "app/CustomMenuItemImage.h"
#include "app/LanguageManager.h"
#include "engine/Label.h"
#include "engine/Menu.h"

namespace HelpScreens {

namespace {

int knownTheme(int theme) { return theme >= 1 && theme <= 3 ? theme : 1; }

std::string landscapeBackground(int theme) {
    static const char* const pictures[] = {"green_bg_landscape.png", "grey_bg_landscape.png", "red_bg_landscape.png"};
    // knownTheme gives 1 to 3, so the index stays within 0 to 2; theme 7, for instance, counts as
    // 1 and gives the green picture.
    return pictures[knownTheme(theme) - 1];
}

}  // namespace

std::string homeBackground(int orientation, int theme) {
    if (orientation != 1)
        return landscapeBackground(theme);
    return "home_bg_" + std::to_string(knownTheme(theme)) + ".png";
}

std::string tutorialBackground(int orientation, int theme, int openerTag) {
    // In portrait with theme 2, opener 5004 gives "home_bg_2.png" and another opener
    // "game_bg_2.png".
    if (orientation != 1 || openerTag == 5004)
        return homeBackground(orientation, theme);
    return "game_bg_" + std::to_string(knownTheme(theme)) + ".png";
}

void closeOverParent(CustomLayerColor* popup, bool switchParentBackKeyOn) {
    if (popup == nullptr)
        return;
    // Fetched before the removal, which clears the popup's parent. A popup without one has already
    // been closed, so a repeated call does nothing.
    engine::Node* parent = popup->getParent();
    if (parent == nullptr)
        return;
    // The parent may hold the last reference. This extra one passes to the autorelease pool, so
    // the popup is not destroyed while one of its own callbacks is still on the stack.
    popup->retain();
    popup->autorelease();
    CustomLayerColor::resumeAllSchedulerAndAction(parent);
    // A parent of another type has no such back key switch and is just resumed.
    if (auto* opener = dynamic_cast<CustomLayerColor*>(parent); opener != nullptr && switchParentBackKeyOn)
        opener->setKeyBackEnable(true);
    popup->removeFromParentAndCleanup(true);
}

void addAnswers(engine::Node* panel, const std::vector<Answer>& answers, float y, const engine::Vec2& anchor,
                const std::string& fontFile, float fontSize) {
    if (panel == nullptr)
        return;
    const engine::Size size = panel->getContentSize();
    LanguageManager* texts = LanguageManager::getInstance();
    std::vector<engine::MenuItem*> items;
    for (const Answer& answer : answers) {
        auto* button = CustomMenuItemImage::create(answer.picture, answer.picture, answer.action);
        // A button that cannot be made leaves a gap: the others keep their places, since each x
        // comes from its own answer.
        if (button == nullptr)
            continue;
        button->setAnchorPoint(anchor);
        button->setPosition(answer.x * size.width, y * size.height);
        button->setPressAnimationEnabled(false);
        button->addLabel(texts->getStringForKey(answer.textKey), fontFile, fontSize,
                         Common::captionInkOn(answer.picture));
        items.push_back(button);
    }
    if (engine::Menu* menu = engine::Menu::createWithArray(items)) {
        menu->setPosition(0, 0);
        panel->addChild(menu);
    }
}

engine::Label* addTitledMessage(engine::Node* panel, const std::string& titleKey, const std::string& messageKey,
                                float messageY) {
    if (panel == nullptr)
        return nullptr;
    const float W = panel->getContentSize().width;
    const float H = panel->getContentSize().height;
    LanguageManager* texts = LanguageManager::getInstance();
    const engine::Color3B ink(51, 51, 51);
    engine::Label* message = Common::getLabel(texts->getStringForKey(messageKey), texts->regularFontFile, 0.055f * W,
                                              engine::Vec2(0.5f * W, messageY * H), ink);
    if (message != nullptr) {
        message->setDimensions(0.95f * W, 0.5f * H);
        message->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        // Even lines leave no word's end or closing mark alone on the last.
        CustomMenuItemImage::evenLines(message);
        panel->addChild(message);
    }
    if (engine::Label* title = Common::getLabel(texts->getStringForKey(titleKey), texts->boldFontFile, 0.08f * W,
                                                engine::Vec2(0.5f * W, 0.95f * H), ink)) {
        // The title hangs by its top edge from 0.95 H, above the divider at 0.8 H.
        title->setAnchorPoint(engine::Vec2(0.5f, 1));
        // A long translation of the one-line title is shrunk to the panel.
        CustomMenuItemImage::fitLabelToWidth(title, W);
        panel->addChild(title);
    }
    if (engine::LayerColor* divider = engine::LayerColor::create(engine::Color4B(110, 110, 110, 255), W, 0.003f * H)) {
        // A layer ignores its anchor by default and is placed by its lower left corner; with that
        // off, the position below is the line's centre.
        divider->setIgnoreAnchorPointForPosition(false);
        divider->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        divider->setPosition(0.5f * W, 0.8f * H);
        panel->addChild(divider);
    }
    // Null when the message label could not be made, though the title and divider may still have
    // been added.
    return message;
}

}  // namespace HelpScreens
