/*
 * Puts a fully transparent layer over the screen that claims each touch it is given and merely
 * logs keys, so nothing under it reacts while it is there.
 */
#include "menus/SettingTopLayer.h"

#include "app/Common.h"
#include "app/LanguageManager.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

SettingTopLayer* SettingTopLayer::create() { return engine::createWithInit<SettingTopLayer>(); }

bool SettingTopLayer::init() { return initWithColor(engine::Color4B(0, 0, 0, 0)); }

bool SettingTopLayer::onTouchDown(engine::Touch*, engine::Event*) { return true; }

void SettingTopLayer::onTouchDrag(engine::Touch*, engine::Event*) {}

void SettingTopLayer::onTouchUp(engine::Touch*, engine::Event*) {}

void SettingTopLayer::onKeyUp(engine::KeyCode keyCode, engine::Event*) {
    engine::log("SettingTopLayer key %d", static_cast<int>(keyCode));
}

// The panel is centred in the window, while the label, being the panel's child, is placed at the
// middle in the panel's own coordinates. Its font size is 6% of the panel's width, so a panel 500
// wide gets 30.
void SettingTopLayer::showMessageScreen(const std::string& text) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::Sprite* panel = engine::Sprite::create("popup_bg.png");
    // Without the picture there is no panel to hold the text, so no message is shown.
    if (panel == nullptr)
        return;
    panel->setPosition(window.width * 0.5f, window.height * 0.5f);
    addChild(panel);
    const engine::Size size = panel->getContentSize();
    panel->addChild(Common::getLabel(text, LanguageManager::getInstance()->regularFontFile, size.width * 0.06f,
                                     engine::Vec2(size.width * 0.5f, size.height * 0.5f), engine::Color3B::BLACK));
}
