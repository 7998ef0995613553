/*
 * Checks two sides of a web view in the scene: the list of addresses it keeps for the pages it
 * showed, and its hold on touches that fall inside its area.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/WebView.h"
#include "kit/SceneFixture.h"

using namespace engine;

namespace {

using WebViewTest = kit::SceneFixture;

TEST_F(WebViewTest, RecordsEveryPageItWasAskedToShow) {
    ui::WebView* web = ui::WebView::create();
    web->setScalesPageToFit(true);
    web->reload();  // nothing shown yet: nothing to reload
    web->loadURL("http://host/KestrowService/kestrowFAQs.html");
    // An empty address is not recorded and does not replace the current page, so the reload after
    // it records the FAQ page a second time.
    web->loadURL("");
    web->reload();
    web->loadURL("http://host/KestrowService/kestrowGameRules.html");
    EXPECT_TRUE(web->getScalesPageToFit());
    EXPECT_EQ(web->getURL(), "http://host/KestrowService/kestrowGameRules.html");
    EXPECT_EQ(web->getLoadedURLs(), (std::vector<std::string>{"http://host/KestrowService/kestrowFAQs.html",
                                                              "http://host/KestrowService/kestrowFAQs.html",
                                                              "http://host/KestrowService/kestrowGameRules.html"}));
}

TEST_F(WebViewTest, TakesTheTouchesOnItSoTheScreenBeneathMissesThem) {
    int screenTouches = 0;
    Node* screen = addNode();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++screenTouches;
        return true;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, screen);
    ui::WebView* web = ui::WebView::create();
    // Anchored at the middle of its bottom edge, the 700 by 900 view covers x 34 to 734 and y 0 to
    // 900. The touch at y 400 falls on it, the one at y 1000 passes above it and reaches the
    // screen.
    web->setAnchorPoint(Vec2(0.5f, 0));
    web->setContentSize(Size(700, 900));
    web->setPosition(Vec2(384, 0));
    screen->addChild(web);

    tap(Vec2(384, 400));   // on the page
    tap(Vec2(384, 1000));  // above it
    EXPECT_EQ(screenTouches, 1);
}

}  // namespace
