/*
 * Builds an opaque dark blue layer with one centred caption, carrying the home screen's tag so
 * that a lookup by tag finds it. It keeps the move count it was given and how often the popup was
 * asked for, and draws no popup.
 */
#include "app/PlaceholderScreens.h"

#include <string>

#include "app/Common.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "engine/Director.h"
#include "engine/Label.h"

namespace {

void addCaption(engine::Node* screen, const std::string& text)
{
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    engine::Label* label = Common::getLabel(text, LanguageManager::getInstance()->boldFontFile, 40,
                                            engine::Vec2(size.width * 0.5f, size.height * 0.5f),
                                            engine::Color3B::WHITE);
    // Without a label the screen only lacks its caption: init still succeeds, since the tag and
    // the move count do not depend on it.
    if (label == nullptr) return;
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    screen->addChild(label);
}

}  // namespace

PlaceholderHomeScreen* PlaceholderHomeScreen::create(int moves)
{
    return engine::createWithInit<PlaceholderHomeScreen>(moves);
}

bool PlaceholderHomeScreen::init(int moves)
{
    if (!initWithColor(engine::Color4B(30, 60, 110, 255))) return false;
    setTag(LayerTag::kHome);
    m_moves = moves;
    Common::IS_SPLASH = false;
    addCaption(this, "Home");
    return true;
}

void PlaceholderHomeScreen::showCrossPromotionalPopUp()
{
    setKeyBackEnable(false);
    ++m_crossPromotions;
}
