#include "help/Notification.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "app/CustomLayerColor.h"
#include "app/CustomMenuItemImage.h"
#include "app/LanguageManager.h"
#include "engine/CairoRenderer.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "help/ToastLayout.h"
#include "kit/LayoutBoxes.h"
#include "kit/ScreenLayout.h"
#include "kit/ShellScreenFixture.h"

namespace {

using Screen = kit::CountingLayer;

// With KESTROW_DRAW_DIR=/some/folder, draws the toast there in the languages a look covers.
void drawIfAsked(Notification* toast, const std::string& code, const std::string& name) {
    const char* folder = std::getenv("KESTROW_DRAW_DIR");
    const std::set<std::string> looked = {"en", "de", "ja", "th", "ru", "zh-hans", "hi", "ko"};
    if (folder == nullptr || name.empty() || looked.count(code) == 0)
        return;
    engine::CairoRenderer renderer;
    renderer.renderNode(toast, engine::Color4F(0.2f, 0.4f, 0.25f, 1));
    renderer.saveFrame(std::string(folder) + "/" + name + "-" + code + ".png");
}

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
    // The pill's picture as drawn before it grows for more lines.
    static engine::Size pillOf(Notification* toast) {
        auto* pill = dynamic_cast<engine::Scale9Sprite*>(panelOf(toast));
        return pill != nullptr ? pill->getOriginalSize() : panelOf(toast)->getContentSize();
    }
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
    EXPECT_LE(label->getWidth(), toastLayout::lineWidth(pillOf(longText)));
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
}

// Every toast the game shows, in every language: its lines stay on the pill's straight part
// with room before the round ends, at a size a player reads, evened out so that no line of
// one or two characters stands alone (the Japanese "す。" did), also where the language
// writes no spaces (Thai, Chinese, Japanese).
TEST_F(ToastTest, EveryToastsLinesStayOnThePillsStraightPartAndNoneStandsAlone) {
    const char* const keys[] = {"no_internet",        "fb_login_fail",   "invalid_deal", "setting_saved",
                                "setting_not_saved",  "download_failed", "rate_txt",     "toast_review_msg",
                                "no_space",           "no_move",         "fb_txt_4",     "already_bookmarked",
                                "bookmarked_deleted", "deep_link_msg_5", "chk_help"};
    LanguageManager* languages = LanguageManager::getInstance();
    for (const char* code : kit::kLanguageCodes) {
        languages->setLanguageFile(code);
        std::vector<std::string> texts;
        for (const char* key : keys)
            texts.push_back(languages->getStringForKey(key));
        // The bookmark count the table writes as a literal text.
        texts.push_back(languages->getStringForKey("educate_txt_bookmark_2") + "12 " +
                        languages->getStringForKey(languages->countKey("educate_txt_bookmark_3", 12)));
        for (const std::string& text : texts) {
            SCOPED_TRACE(std::string(code) + ": " + text);
            Notification* toast = show(text, true);
            engine::Label* label = labelOf(toast);
            ASSERT_NE(label, nullptr);
            const engine::Rect pill = kit::worldBox(panelOf(toast));
            // The ends are half-discs as wide as half the pill's own height.
            const float end = 0.5f * pillOf(toast).height * panelOf(toast)->getScale();
            const engine::Rect straight(pill.getMinX() + end, pill.getMinY(), pill.size.width - 2 * end,
                                        pill.size.height);
            const engine::Rect lines = kit::textBox(label);
            EXPECT_TRUE(kit::inside(lines, straight, 0))
                << kit::boxText(lines) << " leaves the straight part " << kit::boxText(straight);
            EXPECT_GE(lines.getMinX() - straight.getMinX(), 0.02f * pill.size.width) << "no room before the end";
            EXPECT_GE(kit::textPixels(label), 13.0f);
            const std::vector<std::string> shown = label->getLineTexts();
            ASSERT_FALSE(shown.empty());
            if (shown.size() > 1) {
                for (const std::string& line : shown)
                    EXPECT_GT(CustomMenuItemImage::shownCharacters(line), 2) << "\"" << line << "\" stands alone";
            }
            drawIfAsked(toast, code, text == texts[4] ? "toast-long" : text == texts[11] ? "toast-short" : "");
            toast->removeFromParent();
        }
    }
    languages->setLanguageFile("en");
}

// Characters as a reader counts them: Thai and Devanagari marks sit on their letter.
TEST(ToastLines, CountCharactersAsTheyAreSeen) {
    struct Case {
        const char* line;
        int characters;
    } cases[] = {
        {"す。", 2}, {"ab c", 3}, {"เกม", 3}, {"ที่", 1}, {"हैं", 1}, {"中文", 2}, {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CustomMenuItemImage::shownCharacters(c.line), c.characters) << c.line;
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
