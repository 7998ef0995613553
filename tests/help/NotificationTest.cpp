#include "help/Notification.h"

#include <gtest/gtest.h>
#include <string>

#include "app/CustomLayerColor.h"
#include "app/LanguageManager.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "kit/ShellScreenFixture.h"

namespace {

using Screen = kit::CountingLayer;

class ToastTest : public kit::ShellScreenTest {
protected:
    Notification* show(const std::string& text, bool literal, engine::Vec2 at = engine::Vec2(0, 0)) {
        if (screen == nullptr) {
            screen = Screen::create();
            scene()->addChild(screen);
        }
        Notification* toast = Notification::create();
        EXPECT_NE(toast, nullptr);
        screen->addChild(toast, 100);
        toast->showToast(text, literal, at);
        return toast;
    }
    static engine::Sprite* panelOf(Notification* toast) { return kit::findByType<engine::Sprite>(toast); }
    static engine::Label* labelOf(Notification* toast) { return kit::findByType<engine::Label>(toast); }
    bool showing(Notification* toast) const { return toast->getParent() == screen; }

    Screen* screen = nullptr;
};

TEST_F(ToastTest, FadesFromOneAndAHalfSecondsAndClosesAtTwo) {
    Notification* toast = show("no_internet", false);
    toast->retain();
    engine::Sprite* panel = panelOf(toast);
    engine::Label* label = labelOf(toast);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(panel->getScale(), 0.9f);
    EXPECT_EQ(panel->getColor(), engine::Color3B(100, 100, 100));
    advance(1.45);
    EXPECT_EQ(label->getOpacity(), 255);
    EXPECT_EQ(panel->getOpacity(), 255);
    advance(0.52);  // 1.97 s
    EXPECT_EQ(label->getOpacity(), 0);
    EXPECT_GT(panel->getOpacity(), 0);
    EXPECT_TRUE(showing(toast));
    advance(0.05);  // 2.02 s
    EXPECT_FALSE(showing(toast));
    toast->release();
}

TEST_F(ToastTest, ShowsTheKeysTextOrTheLiteralTextAtItsPlace) {
    Notification* byKey = show("no_internet", false);
    EXPECT_EQ(labelOf(byKey)->getString(), LanguageManager::getInstance()->getStringForKey("no_internet"));
    EXPECT_NE(labelOf(byKey)->getString(), "no_internet");
    const engine::Size size = byKey->getContentSize();
    EXPECT_EQ(panelOf(byKey)->getPosition(), engine::Vec2(size.width * 0.5f, size.height * 0.7f));

    Notification* literal = show("no_internet", true, engine::Vec2(100, 200));
    EXPECT_EQ(labelOf(literal)->getString(), "no_internet");
    EXPECT_EQ(panelOf(literal)->getPosition(), engine::Vec2(100, 200));

    // A long text wraps inside the panel and stays centred.
    Notification* longText = show(std::string(300, 'w') + " end", true);
    engine::Label* label = labelOf(longText);
    EXPECT_GT(label->getStringNumLines(), 1);
    EXPECT_FLOAT_EQ(label->getWidth(), panelOf(longText)->getContentSize().width * 0.98f);
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
}

// The player taps a button of the screen while a toast still fades: the tap closes the
// toast and reaches the button, at once and not a second later.
TEST_F(ToastTest, ATouchClosesTheToastsAndGoesOnToTheScreenUnderThem) {
    for (const double shownFor : {0.1, 1.9}) {
        SCOPED_TRACE(shownFor);
        engine::RefPtr<Notification> first(show("a", true));
        engine::RefPtr<Notification> second(show("b", true));
        const int touches = screen->touches;
        advance(shownFor);
        ASSERT_TRUE(showing(first.get()));
        tap(engine::Vec2(384, 512));
        EXPECT_FALSE(showing(first.get()));
        EXPECT_FALSE(showing(second.get()));
        EXPECT_EQ(screen->touches, touches + 1);
    }
}

TEST_F(ToastTest, BackKeyClosesItOtherKeysDoNot) {
    engine::RefPtr<Notification> toast(show("a", true));
    pressKey(engine::KeyCode::KEY_MENU);
    EXPECT_TRUE(showing(toast.get()));
    pressBack();
    EXPECT_FALSE(showing(toast.get()));
}

// A screen under a side menu, the settings or the chooser has its back key off; a
// toast over it must not switch it on, or two layers would answer one back press.
TEST_F(ToastTest, EveryCloseLeavesTheScreensBackKeyAsTheToastFoundIt) {
    enum Close { kByTime, kByTouch, kByBackKey };
    screen = Screen::create();
    scene()->addChild(screen);
    for (const bool keyOn : {false, true}) {
        for (const Close close : {kByTime, kByTouch, kByBackKey}) {
            SCOPED_TRACE(std::to_string(keyOn) + " " + std::to_string(close));
            screen->setKeyBackEnable(keyOn);
            // Held so that reading it after its own removal does not touch freed memory.
            engine::RefPtr<Notification> toast(show("b", true));
            EXPECT_EQ(screen->isKeyBackEnabled(), keyOn);
            if (close == kByTime)
                advance(2.1);
            else if (close == kByTouch)
                tap(engine::Vec2(10, 10));
            else
                pressBack();
            EXPECT_EQ(toast->getParent(), nullptr);
            EXPECT_EQ(screen->isKeyBackEnabled(), keyOn);
        }
    }
    // Destroyed with its screen still holding it: nothing of the screen is touched either.
    screen->setKeyBackEnable(false);
    show("c", true);
    screen->removeAllChildren();
    EXPECT_FALSE(screen->isKeyBackEnabled());
}

}  // namespace
