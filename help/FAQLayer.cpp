/*
 * Shows one web page under a title bar until the back button or the back key closes it. Opening
 * takes two calls: create gives only the dimmed layer, and createComponents then adds the bar and
 * the web view for a title key and a page. The page passes through pageAddress, which turns a
 * server path into a whole address, before it is loaded. Both ways of closing go through
 * clickOnBackButton.
 */
#include "help/FAQLayer.h"

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/LanguageManager.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/WebView.h"
#include "help/HelpScreens.h"
#include "server/ServerEndpoints.h"

FAQLayer* FAQLayer::create() { return engine::createWithInit<FAQLayer>(); }

bool FAQLayer::init() { return initWithColor(engine::Color4B(0, 0, 0, 150)); }

std::string FAQLayer::pageAddress(const std::string& path) {
    // A search backwards from position 0 can match only at the start, so this is a prefix test,
    // and it is case-sensitive. Anything else counts as a path: it is joined to the base with no
    // slash put between them, and an empty path gives the base alone.
    if (path.rfind("http://", 0) == 0 || path.rfind("https://", 0) == 0)
        return path;
    return getGameServerBase() + path;
}

void FAQLayer::createComponents(const std::string& titleKey, const std::string& page) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 o = director->getVisibleOrigin();
    const engine::Size v = director->getVisibleSize();

    engine::LayerColor* bar = engine::LayerColor::create(engine::Color4B(66, 66, 66, 250), v.width, 0.07f * v.height);
    if (bar == nullptr)
        return;
    // The bar's height and this offset must add up to 1: with a visible height of 1000 the bar
    // covers 930 to 1000, and the web view below fills 0 to 930.
    bar->setPosition(o.x, o.y + 0.93f * v.height);
    addChild(bar);
    const engine::Size barSize = bar->getContentSize();

    // A node can hang under only one parent, so the normal and the pressed look each need their
    // own sprite, though the image is the same.
    engine::Sprite* normal = engine::Sprite::create("back_button_normal.png");
    engine::Sprite* selected = engine::Sprite::create("back_button_normal.png");
    if (normal != nullptr && selected != nullptr) {
        if (auto* back = CustomMenuItemImage::createWithSprite(
                normal, selected, nullptr, [this](engine::Ref* sender) { clickOnBackButton(sender); })) {
            back->setAnchorPoint(engine::Vec2(0, 0.5f));
            back->setPosition(0.03f * barSize.width, 0.5f * barSize.height);
            if (engine::Menu* menu = engine::Menu::createWithItem(back)) {
                // With the menu at the bar's corner, the button's position counts directly in the
                // bar's space.
                menu->setPosition(0, 0);
                bar->addChild(menu);
            }
        }
    }
    LanguageManager* texts = LanguageManager::getInstance();
    if (engine::Label* title =
            Common::getLabel(texts->getStringForKey(titleKey), texts->regularFontFile, 0.5f * barSize.height,
                             engine::Vec2(0.5f * barSize.width, 0.5f * barSize.height), engine::Color3B::BLACK)) {
        title->setOpacity(200);
        title->setColor(engine::Color3B::WHITE);
        bar->addChild(title);
    }

    m_webView = engine::ui::WebView::create();
    // The bar is already in place by now, so a viewer left without a web view can still be closed.
    if (m_webView == nullptr)
        return;
    m_webView->setAnchorPoint(engine::Vec2(0.5f, 0));
    m_webView->setPosition(engine::Vec2(o.x + 0.5f * v.width, o.y));
    m_webView->setContentSize(engine::Size(v.width, 0.93f * v.height));
    m_webView->setScalesPageToFit(true);
    m_webView->loadURL(pageAddress(page));
    addChild(m_webView);
}

void FAQLayer::clickOnBackButton(engine::Ref* /*sender*/) { HelpScreens::closeOverParent(this); }

bool FAQLayer::onTouchDown(engine::Touch* /*touch*/, engine::Event* /*event*/) { return true; }
void FAQLayer::onTouchDrag(engine::Touch* /*touch*/, engine::Event* /*event*/) {}
void FAQLayer::onTouchUp(engine::Touch* /*touch*/, engine::Event* /*event*/) {}

void FAQLayer::onKeyUp(engine::KeyCode keyCode, engine::Event* /*event*/) {
    if (keyCode == engine::KeyCode::KEY_BACK)
        clickOnBackButton(nullptr);
}
