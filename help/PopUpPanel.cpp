#include "help/PopUpPanel.h"

#include <algorithm>

#include "app/ActionCode.h"
#include "app/Common.h"
#include "app/CustomLayerColor.h"
#include "app/CustomMenuItemImage.h"
#include "app/LanguageManager.h"
#include "app/host/NativeCalls.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"
#include "engine/Touch.h"
#include "table/GameHandler.h"

namespace PopUpPanel {

void open(CustomLayerColor* opener, CustomLayerColor* popup, int zOrder, bool pauseOpener) {
    if (opener == nullptr || popup == nullptr)
        return;
    // The pause comes first: a popup added after it keeps running.
    if (pauseOpener)
        CustomLayerColor::pauseAllSchedulerAndAction(opener);
    opener->setKeyBackEnable(false);
    opener->addChild(popup, zOrder);
}

void close(CustomLayerColor* popup) {
    if (popup == nullptr)
        return;
    engine::Node* parent = popup->getParent();
    if (parent == nullptr)
        return;
    CustomLayerColor::resumeAllSchedulerAndAction(parent);
    if (auto* opener = dynamic_cast<CustomLayerColor*>(parent))
        opener->setKeyBackEnable(true);
    popup->removeFromParentAndCleanup(true);
}

engine::Node* addPanel(CustomLayerColor* layer, const std::string& titleKey, const std::vector<Row>& rows,
                       const std::string& picture) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // Nine-slice, so that a panel grows with its rows without stretching its edge.
    engine::Node* panel = engine::Scale9Sprite::create(picture);
    if (panel == nullptr) {
        panel = engine::Node::create();
        panel->setContentSize(engine::Size(560, 420));
        panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    }
    const engine::Size pictureSize = panel->getContentSize();
    const float rowHeight = 96;
    const float height = std::max(pictureSize.height, 150 + rowHeight * static_cast<float>(rows.size()));
    panel->setContentSize(engine::Size(pictureSize.width, height));
    panel->setPosition(window.width * 0.5f, window.height * 0.5f);
    layer->addChild(panel);
    addLine(panel, titleKey, 0.0f);

    LanguageManager* texts = LanguageManager::getInstance();
    std::vector<engine::MenuItem*> items;
    float y = height - 130 - rowHeight * 0.5f;
    for (const Row& row : rows) {
        auto* button = CustomMenuItemImage::create("popup_button2.png", "popup_button2.png", row.action);
        if (button == nullptr)
            continue;
        button->setPosition(pictureSize.width * 0.5f, y);
        button->addLabel(texts->getStringForKey(row.textKey), texts->boldFontFile, 30, engine::Color3B::WHITE);
        items.push_back(button);
        y -= rowHeight;
    }
    if (engine::Menu* menu = engine::Menu::createWithArray(items)) {
        menu->setPosition(0, 0);
        panel->addChild(menu);
    }
    return panel;
}

engine::Label* addLine(engine::Node* panel, const std::string& text, float heightFraction) {
    if (panel == nullptr)
        return nullptr;
    LanguageManager* texts = LanguageManager::getInstance();
    const engine::Size size = panel->getContentSize();
    // Fraction 0 is the title's place at the top.
    const float y = heightFraction > 0 ? size.height * heightFraction : size.height - 60;
    engine::Label* label = Common::getLabel(texts->getStringForKey(text), texts->boldFontFile, 34,
                                            engine::Vec2(size.width * 0.5f, y), engine::Color3B(51, 51, 51));
    if (label == nullptr)
        return nullptr;
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setDimensions(size.width * 0.9f, 0);
    label->setAlignment(engine::TextHAlignment::CENTER);
    panel->addChild(label);
    return label;
}

bool isOutside(const engine::Node* panel, engine::Touch* touch) {
    if (panel == nullptr || touch == nullptr || panel->getParent() == nullptr)
        return true;
    const engine::Vec2 point = panel->getParent()->convertTouchToNodeSpace(touch);
    return !panel->getBoundingBox().containsPoint(point);
}

bool reportLogIn(engine::Node* screen, int actionCode, const std::string& screenName, const std::string& text) {
    if (actionCode == ActionCode::kFacebookLoginSucceeded) {
        NativeCalls::sendGoogleAnalyticsEvent(1, "LOGIN SUCCESSFUL", screenName, "");
        return true;
    }
    if (actionCode == ActionCode::kFacebookLoginFailed) {
        GameHandler::getInstance()->showMsgOnScreen(screen, "fb_login_fail", false, engine::Vec2(0, 0));
        NativeCalls::sendGoogleAnalyticsEvent(1, "LOGIN UNSUCCESSFUL", screenName, text);
        return true;
    }
    return false;
}

bool isBack(engine::KeyCode keyCode) { return keyCode == engine::KeyCode::KEY_BACK; }

}  // namespace PopUpPanel
