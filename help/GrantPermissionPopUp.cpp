#include "help/GrantPermissionPopUp.h"

#include <new>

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

GrantPermissionPopUp* GrantPermissionPopUp::create() { return engine::createWithInit<GrantPermissionPopUp>(); }

bool GrantPermissionPopUp::init() {
    if (!initWithColor(engine::Color4B(0, 0, 0, 100)))
        return false;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::Sprite* panel = engine::Sprite::create("popup_bg.png");
    if (panel == nullptr)
        return true;  // no panel to show: the popup still closes by touch and back key
    panel->setPosition(window.width * 0.5f, window.height * 0.5f);
    addChild(panel);
    m_panel = panel;
    const engine::Size size = panel->getContentSize();
    LanguageManager* texts = LanguageManager::getInstance();
    const std::pair<const char*, float> lines[] = {{"allow_access", 0.8f}, {"grant_permsn_txt", 0.55f}};
    for (const auto& [key, height] : lines) {
        if (engine::Label* label =
                Common::getLabel(texts->getStringForKey(key), texts->boldFontFile, 30,
                                 engine::Vec2(size.width * 0.5f, size.height * height), engine::Color3B::BLACK)) {
            label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            label->setDimensions(size.width * 0.85f, 0);
            label->setAlignment(engine::TextHAlignment::CENTER);
            panel->addChild(label);
        }
    }
    auto* allow = CustomMenuItemImage::create("popup_button2.png", "popup_button2.png",
                                              [this](engine::Ref* sender) { clickOnAllowBtn(sender); });
    auto* no = CustomMenuItemImage::create("popup_button3.png", "popup_button3.png",
                                           [this](engine::Ref* sender) { clickOnNoBtn(sender); });
    std::vector<engine::MenuItem*> items;
    if (allow != nullptr) {
        allow->setPosition(size.width * 0.28f, size.height * 0.18f);
        allow->addLabel(texts->getStringForKey("allow"), texts->boldFontFile, 28, engine::Color3B::WHITE);
        items.push_back(allow);
    }
    if (no != nullptr) {
        no->setPosition(size.width * 0.72f, size.height * 0.18f);
        no->addLabel(texts->getStringForKey("no"), texts->boldFontFile, 28, engine::Color3B::WHITE);
        items.push_back(no);
    }
    if (engine::Menu* menu = engine::Menu::createWithArray(items)) {
        menu->setPosition(0, 0);
        panel->addChild(menu);
    }
    GameManager::getInstance()->scaleAnimation(panel, 0.2f, 0.6f);
    return true;
}

void GrantPermissionPopUp::clickOnAllowBtn(engine::Ref* /*sender*/) {
    if (m_closing)
        return;
    m_closing = true;
    NativeCalls::grantPermissionPopUp();
    runAction(
        engine::Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create([this] { closePopUp(); })));
}

void GrantPermissionPopUp::clickOnNoBtn(engine::Ref* /*sender*/) { closePopUp(); }

void GrantPermissionPopUp::closePopUp() {
    engine::Node* parent = getParent();
    if (parent == nullptr)
        return;
    resumeAllSchedulerAndAction(parent);
    if (auto* opener = dynamic_cast<CustomLayerColor*>(parent))
        opener->setKeyBackEnable(true);
    removeFromParentAndCleanup(true);
}

bool GrantPermissionPopUp::onTouchDown(engine::Touch* /*touch*/, engine::Event* /*event*/) { return true; }

void GrantPermissionPopUp::onTouchUp(engine::Touch* touch, engine::Event* /*event*/) {
    if (m_closing || m_panel == nullptr)
        return;
    if (!m_panel->getBoundingBox().containsPoint(convertTouchToNodeSpace(touch)))
        closePopUp();
}

void GrantPermissionPopUp::onKeyUp(engine::KeyCode keyCode, engine::Event* /*event*/) {
    if (keyCode == engine::KeyCode::KEY_BACK && !m_closing)
        closePopUp();
}
