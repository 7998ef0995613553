#include "app/CustomMenuItemImage.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

#include "app/LanguageManager.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "kit/ShellScreenFixture.h"

namespace {

class ButtonTest : public kit::ShellScreenTest {
protected:
    /// A "popup_button2.png" button (240 x 84) in a menu at the window's centre.
    CustomMenuItemImage* addButton() {
        auto* button =
            CustomMenuItemImage::create("popup_button2.png", "popup_button2.png", [this](engine::Ref*) { ++fired; });
        EXPECT_NE(button, nullptr);
        button->setPosition(centre);
        scene()->addChild(engine::Menu::createWithItem(button));
        return button;
    }
    int fired = 0;
    const engine::Vec2 centre{384, 512};
};

// The room a caption of the 240 x 84 button may take: its width less its rounded ends.
constexpr float kCaptionRoom = 240 - 0.35f * 84;

// The middle of the caption's ink, up from the button's foot in the button's own space.
float inkMiddle(const CustomMenuItemImage* button) {
    const engine::Label* label = button->getLabel();
    const engine::Rect ink = label->getInkRect();
    const float anchorY = label->getAnchorPoint().y * label->getContentSize().height;
    return label->getPositionY() + (ink.getMidY() - anchorY) * label->getScaleY();
}

// The middle of the caption's lines, the same way.
float lineMiddle(const CustomMenuItemImage* button) {
    const engine::Label* label = button->getLabel();
    const float anchorY = label->getAnchorPoint().y * label->getContentSize().height;
    return label->getPositionY() + (label->getTextRect().getMidY() - anchorY) * label->getScaleY();
}

// A caption is centred at y by its ink; where a script's marks make its ink reach far past
// its letters (Thai, Devanagari), its lines stand 0.045 of the button's height from y, the
// ink nearer y than the lines' middle is.
::testing::AssertionResult centredAt(const CustomMenuItemImage* button, float y) {
    const float ink = inkMiddle(button), line = lineMiddle(button);
    if (std::fabs(ink - y) <= 0.05f)
        return ::testing::AssertionSuccess();
    if (std::fabs(std::fabs(line - y) - 0.045f * button->getContentSize().height) <= 0.01f &&
        std::fabs(ink - y) < std::fabs(ink - line))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "ink at " << ink << ", lines at " << line << ", not centred at " << y;
}

TEST_F(ButtonTest, PressGrowsTheButtonAndTheCallbackFollowsTheRelease) {
    CustomMenuItemImage* button = addButton();
    touchDown(centre);
    advance(0.12);
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.1f);
    touchUp(centre);
    advance(0.12);
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
    EXPECT_EQ(fired, 0);
    advance(0.2);
    EXPECT_EQ(fired, 1);
    EXPECT_FLOAT_EQ(button->getBaseScale(), 1.0f);
}

TEST_F(ButtonTest, SlidingOffScalesBackAndCallsNothing) {
    CustomMenuItemImage* button = addButton();
    touchDown(centre);
    advance(0.12);
    touchMove(engine::Vec2(50, 50));
    touchUp(engine::Vec2(50, 50));
    advance(0.5);
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
    EXPECT_EQ(fired, 0);
}

TEST_F(ButtonTest, ExplicitScaleIsTheRestingScale) {
    CustomMenuItemImage* button = addButton();
    button->setScale(0.8f);
    touchDown(centre);
    advance(0.12);
    EXPECT_FLOAT_EQ(button->getScaleX(), 0.88f);
    touchUp(centre);
    advance(0.12);
    EXPECT_FLOAT_EQ(button->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(button->getBaseScale(), 0.8f);
}

TEST_F(ButtonTest, WithoutThePressAnimationTheCallbackRunsAtTheLift) {
    CustomMenuItemImage* button = addButton();
    button->setPressAnimationEnabled(false);
    touchDown(centre);
    advance(0.12);
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
    touchUp(centre);
    EXPECT_EQ(fired, 1);
}

TEST_F(ButtonTest, EnableAfterDelayRefusesTapsForHalfASecond) {
    CustomMenuItemImage* button = addButton();
    button->setPressAnimationEnabled(false);
    button->enableAfterDelay();
    tap(centre);
    advance(0.45);
    tap(centre);
    EXPECT_EQ(fired, 0);
    advance(0.1);
    tap(centre);
    EXPECT_EQ(fired, 1);
}

TEST_F(ButtonTest, PressOffsetsLowerTheLabelAndIconWhileHeld) {
    CustomMenuItemImage* button = addButton();
    button->addLabel("Play", LanguageManager::getInstance()->boldFontFile, 30, engine::Color3B::WHITE);
    button->addIconOnItem("close_btn.png", engine::Vec2(30, 40), 0.5f);
    button->addIconOnItem("close_btn_active.png", engine::Vec2(99, 99), 1.0f);  // ignored: one icon only
    ASSERT_NE(button->getIcon(), nullptr);
    EXPECT_EQ(button->getIcon()->getPosition(), engine::Vec2(30, 40));
    button->setLabelPos(engine::Vec2(120, 40));
    button->setPressPosEnabled(true, engine::Vec2(0, 40), engine::Vec2(0, 30));
    touchDown(centre);
    EXPECT_FLOAT_EQ(button->getLabel()->getPositionX(), 120);
    EXPECT_TRUE(centredAt(button, 30));
    EXPECT_EQ(button->getIcon()->getPosition(), engine::Vec2(30, 30));
    touchUp(centre);
    EXPECT_TRUE(centredAt(button, 40));
    EXPECT_EQ(button->getIcon()->getPosition(), engine::Vec2(30, 40));
}

TEST_F(ButtonTest, TheCaptionLowersWithThePressedFace) {
    CustomMenuItemImage* button = addButton();
    button->addLabel("Play", LanguageManager::getInstance()->boldFontFile, 30, engine::Color3B::WHITE);
    button->lowerCaptionWhilePressed();
    touchDown(centre);
    EXPECT_TRUE(centredAt(button, 42 - CustomMenuItemImage::kPressedDrop * 84));
    touchUp(centre);
    EXPECT_TRUE(centredAt(button, 42));
}

// Whatever the caption's letters reach up or down to, it stays centred where it is placed,
// through every change of its text, size, box or anchor.
TEST_F(ButtonTest, ACaptionsInkStaysInTheMiddleOfTheFaceThroughItsChanges) {
    const struct {
        const char* language;
        const char* text;
    } captions[] = {
        {"en", "yes"},      {"en", "Play"},  {"de", "Spielen"}, {"de", "ÜBER"},
        {"ja", "はじめる"}, {"th", "เล่นต่อ"}, {"hi", "शुरू करें"},   {"ru", "Играть"},
    };
    const std::function<void(CustomMenuItemImage*)> changes[] = {
        [](CustomMenuItemImage*) {},
        [](CustomMenuItemImage* b) { b->changeLabel("gypsy"); },
        [](CustomMenuItemImage* b) { b->setLabelScale(0.5f); },
        [](CustomMenuItemImage* b) { b->setLabelAnchorPoint(engine::Vec2(0, 0.2f)); },
        [](CustomMenuItemImage* b) {
            b->setLabelDimension(200, 84);
            b->setLabelVAlignment();
        },
        // Scaled directly by its screen, before the button shows.
        [](CustomMenuItemImage* b) { b->getLabel()->setScale(1.6f); },
    };
    for (const auto& caption : captions) {
        LanguageManager::getInstance()->setLanguageFile(caption.language);
        for (std::size_t change = 0; change < std::size(changes); ++change) {
            SCOPED_TRACE(std::string(caption.text) + ", change " + std::to_string(change));
            auto* button = CustomMenuItemImage::create("popup_button2.png", "popup_button2.png", [](engine::Ref*) {});
            ASSERT_NE(button, nullptr);
            button->addLabel(caption.text, LanguageManager::getInstance()->boldFontFile, 30, engine::Color3B::WHITE);
            changes[change](button);
            scene()->addChild(engine::Menu::createWithItem(button));
            EXPECT_TRUE(centredAt(button, 42));
        }
    }
    LanguageManager::getInstance()->setLanguageFile("en");
}

// The label is drawn in the button's space: a button scaled before its label is added fits
// the label to its own width all the same, so the caption is not shrunk twice.
TEST_F(ButtonTest, ALabelFitsTheButtonsOwnWidthWhateverTheButtonsScale) {
    LanguageManager::getInstance()->setLanguageFile("de");
    for (const float scale : {1.0f, 0.4f, 0.7f, 1.5f}) {
        SCOPED_TRACE(scale);
        CustomMenuItemImage* button = addButton();
        button->setScale(scale);
        button->addLabel("Automatisch beenden", LanguageManager::getInstance()->boldFontFile, 30,
                         engine::Color3B::WHITE);
        const float width = button->getLabel()->getContentSize().width;
        ASSERT_GT(width, kCaptionRoom);
        EXPECT_NEAR(button->getLabel()->getScale(), kCaptionRoom / width, 1e-4);
    }
    LanguageManager::getInstance()->setLanguageFile("en");
}

// A dialog that turns its "yes" into "start" gets the longer word fitted too, and a short word
// after it back at full size.
TEST_F(ButtonTest, ANewCaptionIsFittedAfresh) {
    LanguageManager::getInstance()->setLanguageFile("fr");
    CustomMenuItemImage* button = addButton();
    button->addLabel("Oui", LanguageManager::getInstance()->boldFontFile, 40, engine::Color3B::WHITE);
    EXPECT_FLOAT_EQ(button->getLabel()->getScale(), 1);
    button->changeLabel("Commencer la partie");
    const float width = button->getLabel()->getContentSize().width;
    ASSERT_GT(width, kCaptionRoom);
    EXPECT_NEAR(button->getLabel()->getScale(), kCaptionRoom / width, 1e-4);
    EXPECT_TRUE(centredAt(button, 42));
    button->changeLabel("Non");
    EXPECT_FLOAT_EQ(button->getLabel()->getScale(), 1);
    LanguageManager::getInstance()->setLanguageFile("en");
}

TEST_F(ButtonTest, LabelOperationsWithoutALabelChangeNothing) {
    CustomMenuItemImage* button = addButton();
    button->changeLabel("x");
    button->setLabelPos(engine::Vec2(1, 1));
    button->setLabelScale(2);
    button->setLabelVAlignment();
    button->setLabelColor(engine::Color3B::BLACK);
    button->setLabelAnchorPoint(engine::Vec2(0, 0));
    button->setLabelDimension(10, 10);
    button->changeIconTexture("close_btn.png", engine::Vec2(1, 1));
    EXPECT_EQ(button->getLabel(), nullptr);
    EXPECT_EQ(button->getIcon(), nullptr);
    EXPECT_EQ(button->getChildByTag(CustomMenuItemImage::kLabelTag), nullptr);
}

TEST_F(ButtonTest, LabelsFitTheButtonWidthOutsideEnglish) {
    // The label's width relative to the room the button (240 wide, its rounded ends off) has
    // for it, and the scale it ends with.
    struct Case {
        const char* language;
        float widthRatio;
        float expectedScale;
    } cases[] = {
        {"fr", 1.2f, 0.833f},
        {"en", 1.2f, 1.0f},
        {"fr", 0.97f, 1.0f},
        {"de", 2.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.widthRatio));
        LanguageManager::getInstance()->setLanguageFile(c.language);
        CustomMenuItemImage* button = addButton();
        button->addLabel("W", LanguageManager::getInstance()->boldFontFile, 30, engine::Color3B::WHITE);
        engine::Label* probe = button->getLabel();
        ASSERT_NE(probe, nullptr);
        // Find the font size that gives the wanted width, then add the real label.
        const float perPoint = probe->getContentSize().width / 30.0f;
        button->removeChild(probe);
        button->addLabel("W", LanguageManager::getInstance()->boldFontFile, kCaptionRoom * c.widthRatio / perPoint,
                         engine::Color3B::WHITE);
        const float width = button->getLabel()->getContentSize().width;
        ASSERT_NEAR(width / kCaptionRoom, c.widthRatio, 0.02f);
        EXPECT_NEAR(button->getLabel()->getScale(), c.expectedScale == 1.0f ? 1.0f : kCaptionRoom / width, 1e-4);
        EXPECT_NEAR(button->getLabel()->getScale(), c.expectedScale, 0.02f);
        EXPECT_EQ(button->getLabel()->getTag(), CustomMenuItemImage::kLabelTag);
        EXPECT_FLOAT_EQ(button->getLabel()->getPositionX(), 120);
        EXPECT_TRUE(centredAt(button, 42));
    }
}

TEST_F(ButtonTest, JapaneseLabelsUseTheSystemFont) {
    LanguageManager::getInstance()->setLanguageFile("ja");
    CustomMenuItemImage* button = addButton();
    button->addLabel("はじめる", LanguageManager::getInstance()->boldFontFile, 30, engine::Color3B::WHITE);
    EXPECT_TRUE(button->getLabel()->getFontFile().empty());
    LanguageManager::getInstance()->setLanguageFile("en");
    button->addLabel("Start", LanguageManager::getInstance()->boldFontFile, 30, engine::Color3B::WHITE);
    EXPECT_EQ(button->getLabel()->getFontFile(), LanguageManager::getInstance()->boldFontFile);
}

}  // namespace
