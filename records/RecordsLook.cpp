/*
 * Shared looks and closing steps for the records screens: background names, title colours,
 * sprites, labels, buttons, menus, and the hand-over back to the screen underneath. Pictures come
 * from the sprite frame cache first and from a file otherwise, and a missing one travels on as
 * null: button returns null for it and menuOf leaves it out. fitName makes a name fit its width by
 * shrinking it to a readable limit and then cutting it. The two closing functions wake the opener
 * before removing the screen above it.
 */
#include "records/RecordsLook.h"

#include <algorithm>

#include "app/Common.h"
#include "app/CustomLayerColor.h"
#include "app/CustomMenuItemImage.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "endgame/GameOverScene.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "menus/DealEntry.h"

namespace RecordsLook {

namespace {

// A name's line box on the window never drops below this many pixels: 18 reads as about
// 13-pixel type, the least a phone shows comfortably; 20 leaves room for scripts whose fonts
// set their lines tighter.
constexpr float kLeastNameLinePixels = 20.0f;
// A long name gives up at most a quarter of its size before it is cut: shrunk further beside
// a country or a caption at full size, it would read as a different kind of text.
constexpr float kLeastNameShare = 0.75f;

}  // namespace

std::string backgroundFrame(Ground ground, int theme, int orientation) {
    // An unknown theme falls back to 1, which also keeps the index below inside the array. Theme 5
    // on the home ground in portrait gives "home_bg_1.png"; in landscape the ground makes no
    // difference.
    const int shown = (theme == 2 || theme == 3) ? theme : 1;
    if (orientation == 2) {
        static const char* const landscape[] = {"green_bg_landscape.png", "grey_bg_landscape.png",
                                                "red_bg_landscape.png"};
        return landscape[shown - 1];
    }
    return std::string(ground == Ground::Home ? "home_bg_" : "game_bg_") + std::to_string(shown) + ".png";
}

engine::Color3B titleBarColour(int theme) {
    if (theme == 1)
        return engine::Color3B(3, 61, 50);
    if (theme == 2)
        return engine::Color3B(0, 0, 0);
    return engine::Color3B(96, 27, 25);
}

engine::Sprite* picture(const std::string& name) {
    if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr)
        return engine::Sprite::createWithSpriteFrameName(name);
    return engine::Sprite::create(name);
}

engine::Scale9Sprite* nineSlice(const std::string& name, const engine::Size& size) {
    engine::Scale9Sprite* sprite = nullptr;
    if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr)
        sprite = engine::Scale9Sprite::createWithSpriteFrameName(name);
    else
        sprite = engine::Scale9Sprite::create(name);
    // The size is set after loading, so the slices stretch to it whichever source the picture came
    // from.
    if (sprite != nullptr)
        sprite->setContentSize(size);
    return sprite;
}

engine::Label* label(const std::string& text, bool bold, float size, const engine::Vec2& position,
                     const engine::Color3B& colour) {
    LanguageManager* texts = LanguageManager::getInstance();
    engine::Label* made =
        Common::getLabel(text, bold ? texts->boldFontFile : texts->regularFontFile, size, position, colour);
    if (made != nullptr)
        made->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return made;
}

// The label should already hang in its final parent, because the scales above it decide what is
// readable. A width of zero or less switches fitting off and shows the whole name at the given
// scale.
void fitName(engine::Label* label, const std::string& name, float scale, float width) {
    if (label == nullptr)
        return;
    label->setString(name);
    label->setScale(scale);
    // Content size ignores the label's own scale, so natural is the width at scale 1 and must be
    // multiplied before it is compared with width.
    const float natural = label->getContentSize().width;
    if (width <= 0 || natural * scale <= width || label->getFontSize() <= 0 || natural <= 0)
        return;
    // The least scale that keeps the line readable on the window, through every scale above the label.
    const engine::Director* director = engine::Director::getInstance();
    const float pixelsPerPoint = director->getScaleY();
    float above = 1;
    for (const engine::Node* n = label->getParent(); n != nullptr; n = n->getParent())
        above *= n->getScaleY();
    // Height of one line, with at least one line counted so that an empty layout cannot divide by
    // zero.
    const float linePoints =
        label->getTextRect().size.height / static_cast<float>(std::max(1, label->getStringNumLines()));
    // The scale at which a line is 20 pixels high: a 24-point line with no other scaling gives 20
    // / 24 = 0.83. The tiny floor avoids a division by zero; the huge value it yields is capped by
    // scale in the next step.
    const float readable = kLeastNameLinePixels / std::max(1e-3f, linePoints * pixelsPerPoint * above);
    // A name already drawn smaller than that by design is not made larger.
    const float least = std::min(scale, std::max(readable, kLeastNameShare * scale));
    // Never larger than scale, since both values are at most that here. With scale 1, least 0.83,
    // width 150 and natural 300, width / natural is 0.5, so shown stays 0.83 and the rest must be
    // cut.
    const float shown = std::max(least, width / natural);
    label->setScale(shown);
    // The width available in the label's own units, to match its unscaled content size: 150 / 0.83
    // is about 180.
    const float room = width / shown;
    std::string text = name;
    // text never contains the ellipsis, so each round adds a single one to a shorter name. If
    // nothing fits, the loop ends with the ellipsis alone.
    while (!text.empty() && label->getContentSize().width > room) {
        // One whole character off the end, and no space before the ellipsis.
        text = DealEntry::withoutLastCharacter(text);
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        label->setString(text + "\u2026");
    }
}

CustomMenuItemImage* button(const std::string& normal, const std::string& pressed,
                            const std::function<void(engine::Ref*)>& action) {
    engine::Sprite* normalSprite = picture(normal);
    engine::Sprite* pressedSprite = picture(pressed);
    // Both pictures are required, so a caller must be ready for null; menuOf accepts it.
    if (normalSprite == nullptr || pressedSprite == nullptr)
        return nullptr;
    CustomMenuItemImage* made = CustomMenuItemImage::createWithSprite(normalSprite, pressedSprite, nullptr, action);
    if (made != nullptr)
        made->setPressAnimationEnabled(false);
    return made;
}

void closeOverOpener(CustomLayerColor* screen) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    // The opener is fetched before the removal, which clears the parent, and the screen is not
    // touched after the last line because removal may destroy it.
    engine::Node* opener = screen->getParent();
    if (auto* layer = dynamic_cast<CustomLayerColor*>(opener))
        layer->setKeyBackEnable(true);
    if (opener != nullptr)
        CustomLayerColor::resumeAllSchedulerAndAction(opener);
    screen->removeFromParent();
}

void closePanelOverOpener(CustomLayerColor* panel) {
    engine::Node* opener = panel->getParent();
    // Without a parent there is nothing to wake, and the panel is left as it is; closeOverOpener
    // removes its screen even then.
    if (opener == nullptr)
        return;
    if (auto* layer = dynamic_cast<CustomLayerColor*>(opener))
        layer->setKeyBackEnable(true);
    // Both the type and the tag must match, so a panel opened over another screen skips this call.
    if (auto* result = dynamic_cast<GameOverScene*>(opener);
        result != nullptr && opener->getTag() == LayerTag::kGameOver)
        result->moveActionOnAchvmntLdbBtn(false, false);
    CustomLayerColor::resumeAllSchedulerAndAction(opener);
    panel->removeFromParent();
}

// Moves the node straight up by its own height beyond the visible top: with 1280 visible and a
// height of 800 it goes to y = 2080. then is the second step of the sequence, so it runs only once
// the slide has ended.
void slideAwayThen(engine::Node* node, const std::function<void()>& then) {
    const float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
    node->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.3f, engine::Vec2(node->getPositionX(), visibleHeight + node->getContentSize().height)),
        engine::CallFunc::create(then)));
}

engine::Menu* menuOf(const std::vector<engine::MenuItem*>& items) {
    std::vector<engine::MenuItem*> present;
    for (engine::MenuItem* item : items)
        if (item != nullptr)
            present.push_back(item);
    engine::Menu* menu = engine::Menu::createWithArray(present);
    // With the menu at the origin, item positions are read as positions in the menu's parent.
    menu->setPosition(0, 0);
    return menu;
}

std::string text(const std::string& key) { return LanguageManager::getInstance()->getStringForKey(key); }

// An exact comparison, so the stored language name must be in lower case to match.
bool isEnglish() { return LanguageManager::getInstance()->languageName == "english"; }

}  // namespace RecordsLook
