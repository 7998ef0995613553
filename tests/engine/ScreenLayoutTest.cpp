// The kit's layout check on small scenes: each rule fires where a text does not read
// cleanly, and stays quiet where a design covers, clips or owns a text.
#include "kit/ScreenLayout.h"

#include <gtest/gtest.h>

#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/ScrollView.h"
#include "kit/SceneFixture.h"

using namespace engine;

namespace {

class ScreenLayoutTest : public kit::SceneFixture {
protected:
    // 640 x 1136 pixels for a 640 x 1136 design: one pixel a unit.
    ScreenLayoutTest() : kit::SceneFixture(Size(640, 1136), Size(640, 1136)) {}

    void SetUp() override {
        kit::SceneFixture::SetUp();
        saved = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths({"/usr/share/fonts/truetype/noto"});
    }
    void TearDown() override {
        FileUtils::getInstance()->setSearchPaths(saved);
        kit::SceneFixture::TearDown();
    }

    Label* text(Node* parent, const std::string& shown, const Vec2& at, float size = 30) {
        Label* label = Label::createWithTTF(shown, "NotoSans-Regular.ttf", size);
        label->setAnchorPoint(Vec2(0.5f, 0.5f));
        label->setPosition(at);
        parent->addChild(label, 1);
        return label;
    }

    std::vector<std::string> faults() {
        std::vector<std::string> found;
        for (const kit::LayoutFault& f : kit::layoutFaults(scene(), kit::LayoutRules()))
            found.push_back(f.rule + ": " + f.text + (f.other.empty() ? "" : " / " + f.other));
        return found;
    }

    std::vector<std::string> saved;
};

using Faults = std::vector<std::string>;

TEST_F(ScreenLayoutTest, TextOnTextOffTheWindowAndTooSmallAreFound) {
    text(scene(), "Best score", Vec2(320, 900));
    text(scene(), "Least moves", Vec2(330, 910));  // on the first
    text(scene(), "A long line that runs past the side", Vec2(620, 500));
    text(scene(), "tiny", Vec2(320, 100), 9);
    text(scene(), "Parked", Vec2(-400, 500));  // wholly outside: not shown, no fault
    EXPECT_EQ(faults(), (Faults{"on text: Best score / Least moves",
                                "off the window: A long line that runs past the side", "too small: tiny"}));
}

TEST_F(ScreenLayoutTest, AControlIsNoFaultUnderItsOwnCaptionButIsUnderAnother) {
    auto* close = MenuItem::create();
    close->setContentSize(Size(100, 60));
    close->setPosition(540, 700);
    auto* menu = Menu::create();
    menu->setPosition(Vec2::ZERO);
    menu->addChild(close);
    scene()->addChild(menu);
    text(close, "X", Vec2(50, 30));                            // its own
    text(scene(), "A heading running right", Vec2(340, 700));  // into the close button
    EXPECT_EQ(faults(), (Faults{"under a control: A heading running right / MenuItem \"X\""}));
}

TEST_F(ScreenLayoutTest, CoveredAndScrolledTextIsNotShownButACutOneIsFound) {
    text(scene(), "Under the panel", Vec2(320, 600));
    text(scene(), "Beside it", Vec2(320, 610));
    auto* panel = LayerColor::create(Color4B(40, 40, 40, 255), 640, 300);
    panel->setPosition(0, 450);
    scene()->addChild(panel, 2);
    Label* onPanel = text(panel, "On the panel", Vec2(320, 150));
    onPanel->setColor(Color3B(60, 60, 60));  // too faint on (40, 40, 40)
    auto* list = ScrollView::create(Size(300, 200));
    list->setDirection(ScrollView::Direction::VERTICAL);
    list->setPosition(170, 100);
    scene()->addChild(list, 3);
    text(list->getContainer(), "Scrolled half away", Vec2(150, 205));  // past the top: scrolled, no fault
    text(list->getContainer(), "A row's text wider than its list", Vec2(150, 100));
    const std::vector<kit::ShownText> shown = kit::shownTexts(scene());
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(faults(), (Faults{"cut: A row's text wider than its list", "faint: On the panel"}));
}

// A side menu's panel slides over the home screen: its rows' texts meet the home screen's
// buttons and texts only where no panel lies between them.
TEST_F(ScreenLayoutTest, TextOnAPanelDrawnOverAnotherScreenMeetsNothingUnderThePanel) {
    auto* button = MenuItem::create();
    button->setContentSize(Size(300, 100));
    button->setPosition(300, 700);
    auto* menu = Menu::create();
    menu->setPosition(Vec2::ZERO);
    menu->addChild(button);
    scene()->addChild(menu);
    text(scene(), "Home caption", Vec2(300, 640));
    auto* panel = LayerColor::create(Color4B(50, 50, 50, 255), 300, 1136);
    panel->setPosition(340, 0);
    scene()->addChild(panel, 5);
    text(panel, "Settings", Vec2(150, 700));   // on the panel, over the button's end
    text(panel, "Bookmarks", Vec2(100, 640));  // on the panel, over the home caption's end
    EXPECT_EQ(faults(), Faults{});
    panel->setOpacity(40);  // a see-through panel hides nothing
    EXPECT_EQ(faults(), (Faults{"on text: Home caption / Bookmarks", "under a control: Settings / MenuItem"}));
}

TEST_F(ScreenLayoutTest, AShrunkTranslationIsMeasuredAgainstTheSameScreenElsewhere) {
    Label* caption = text(scene(), "Numbered", Vec2(320, 500), 30);
    kit::LayoutRules rules;
    rules.referenceSizes = kit::textSizes(scene());
    caption->setString("Nummerierte Spiele");
    caption->setScale(0.5f);
    const std::vector<kit::LayoutFault> found = kit::layoutFaults(scene(), rules);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].rule, "shrunk");
    EXPECT_NEAR(kit::contrast(Color3B(25, 25, 25), Color3B(56, 56, 56)), 1.5f, 0.1f);
    EXPECT_NEAR(kit::contrast(Color3B::WHITE, Color3B::BLACK), 21.0f, 0.01f);
}

}  // namespace
