/*
 * Opens coach marks over a screen with one real button and checks which touches and keys they
 * take, and where their text and arrow land. Every test goes through open(), which builds a fresh
 * opener, pauses it and gives the mark a point 20 above the button's position. Closing the mark
 * has to undo this: the opener's back key works again and its schedules run on. Text and arrow sit
 * together in the mark's holder, so the placement tests measure that holder and the two nodes in
 * it. Tests that go through several marks remove the opener after a round, and its mark goes with
 * it.
 */
#include "help/EducateLayer.h"

#include <gtest/gtest.h>
#include <string>

#include "app/Common.h"
#include "app/CustomLayerColor.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "kit/ShellScreenFixture.h"

namespace {

using Screen = kit::CountingLayer;

class CoachMarkTest : public kit::ShellScreenTest {
protected:
    /// Opens a coach mark the way every opener does: back key off, paused, mark at z 100.
    EducateLayer* open(const std::string& text, engine::Vec2 point, int kind) {
        screen = Screen::create();
        scene()->addChild(screen);
        button = engine::MenuItemImage::create("close_btn.png", "close_btn.png", [this](engine::Ref*) { ++taps; });
        button->setPosition(point);
        screen->addChild(engine::Menu::createWithItem(button));
        screen->setKeyBackEnable(false);
        // The opener is paused before the mark becomes its child, so the pausing cannot reach the
        // mark.
        CustomLayerColor::pauseAllSchedulerAndAction(screen);
        EducateLayer* mark = EducateLayer::create(text, point + engine::Vec2(0, 20), kind);
        // An ASSERT would not compile here, since it returns without a value and this method
        // returns a pointer.
        EXPECT_NE(mark, nullptr);
        screen->addChild(mark, 100);
        return mark;
    }
    Screen* screen = nullptr;
    engine::MenuItemImage* button = nullptr;
    int taps = 0;
};

TEST_F(CoachMarkTest, ATouchOnTheMarkedControlOnlyClosesTheMarkAndResumesTheOpener) {
    int ticks = 0;
    EducateLayer* mark = open("Tap here for a hint", engine::Vec2(300, 200), EducateLayer::kArrowUpRightText);
    // Scheduled after the pause and still held back by it. In the second that follows, a running
    // schedule would tick about ten times.
    screen->schedule([&ticks](float) { ++ticks; }, 0.1f, "tick");
    advance(1.0);
    EXPECT_EQ(ticks, 0);
    // Closing removes the mark from its parent, which could free it. The extra reference keeps it
    // valid for the checks, and the release at the end gives it back.
    mark->retain();
    tap(engine::Vec2(300, 200));
    EXPECT_EQ(mark->getParent(), nullptr);
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(screen->isKeyBackEnabled());
    advance(0.5);
    EXPECT_GT(ticks, 0);
    // The same spot again, and now the button answers. This shows that the mark withheld the first
    // touch, and that the touch did not simply miss the button.
    tap(engine::Vec2(300, 200));
    EXPECT_EQ(taps, 1);
    mark->release();
}

TEST_F(CoachMarkTest, OnlyTheBackKeyClosesItAmongTheKeys) {
    EducateLayer* mark = open("text", engine::Vec2(300, 200), EducateLayer::kPlain);
    mark->retain();
    pressKey(engine::KeyCode::KEY_MENU);
    EXPECT_EQ(mark->getParent(), screen);
    pressBack();
    EXPECT_EQ(mark->getParent(), nullptr);
    EXPECT_EQ(screen->backs, 0);  // its own back key was off until the mark closed
    pressBack();
    EXPECT_EQ(screen->backs, 1);
    mark->release();
}

TEST_F(CoachMarkTest, EachKindPlacesTheTextAndDimsTheScreen) {
    struct Case {
        int kind;
        int opacity;
    } cases[] = {{255, 50}, {256, 50}, {257, 200}, {258, 150}, {259, 50}, {300, 50}, {0, 50}};
    // The values 300 and 0 lie outside the run from 255 to 259. They still get a usable mark, with
    // the lightest dimming of 50 and the text in the middle of the holder.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EducateLayer* mark = open("Bookmark this deal", engine::Vec2(384, 500), c.kind);
        EXPECT_EQ(mark->getOpacity(), c.opacity);
        engine::LayerColor* holder = mark->getHolder();
        ASSERT_NE(holder, nullptr);
        auto* label = kit::findByType<engine::Label>(holder);
        auto* arrow = kit::findByType<engine::Sprite>(holder);
        ASSERT_NE(label, nullptr);
        ASSERT_NE(arrow, nullptr);
        const engine::Size size = holder->getContentSize();
        EXPECT_FLOAT_EQ(label->getWidth(), 420);
        const bool textRight = c.kind == 255 || c.kind == 257;
        if (c.kind != 258) {
            // The turned arrow of 258 has another bounding box than the one the height was taken from.
            EXPECT_FLOAT_EQ(size.height, label->getBoundingBox().size.height + arrow->getBoundingBox().size.height);
            EXPECT_FLOAT_EQ(label->getPositionX(), size.width * (textRight ? 0.25f : 0.5f));
        }
        if (c.kind == 259) {
            EXPECT_TRUE(arrow->isFlippedX());
            EXPECT_FLOAT_EQ(arrow->getPositionX(), size.width * 0.8f);
            // The text stands left of the arrow.
            EXPECT_LT(holder->getBoundingBox().getMidX(), 384);
        } else if (c.kind != 258) {
            // The button is at y 500 and open() adds 20, so the holder's lower edge stands on 520.
            EXPECT_FLOAT_EQ(holder->getBoundingBox().getMinY(), 520);
        }
        screen->removeFromParent();
    }
}

TEST_F(CoachMarkTest, TheTurnedKindSitsLowerUnderItsPointInPortrait) {
    // Indexed by orientation less one: portrait in the first place, landscape in the second.
    float tops[2];
    for (int orientation : {1, 2}) {
        Common::CURRENT_ORIENTATION = orientation;
        EducateLayer* mark = open("Leaderboard", engine::Vec2(300, 500), EducateLayer::kBelowPointTurned);
        engine::LayerColor* holder = mark->getHolder();
        const engine::Size size = holder->getContentSize();
        // The tip is on the point: the holder's top stands 0.45 (portrait) or 0.4 of its height under it.
        EXPECT_NEAR(holder->getBoundingBox().getMaxY(), 520 - size.height * (orientation == 2 ? 0.4f : 0.45f), 0.01);
        auto* arrow = kit::findByType<engine::Sprite>(holder);
        EXPECT_FLOAT_EQ(arrow->getRotation(), 215);
        tops[orientation - 1] = holder->getBoundingBox().getMaxY();
        screen->removeFromParent();
    }
    EXPECT_LT(tops[0], tops[1]);
}

TEST_F(CoachMarkTest, ALongTextGrowsUpwardsAtAFixedWidth) {
    EducateLayer* shortMark = open("Short", engine::Vec2(100, 100), EducateLayer::kPlain);
    const engine::Size shortSize = shortMark->getHolder()->getContentSize();
    screen->removeFromParent();
    EducateLayer* longMark = open(std::string(40, 'x') + " " + std::string(40, 'y') + " " + std::string(40, 'z'),
                                  engine::Vec2(100, 100), EducateLayer::kPlain);
    const engine::Size longSize = longMark->getHolder()->getContentSize();
    EXPECT_GT(longSize.height, shortSize.height);
    EXPECT_FLOAT_EQ(longSize.width, 420);
    // The width is fixed, so a longer text can only add height. The lower edge stays at 100 + 20 =
    // 120, and all the growth goes upwards.
    EXPECT_FLOAT_EQ(longMark->getHolder()->getBoundingBox().getMinY(), 120);
}

// The arrow's tip (its anchor) lands on the point the opener gave, whatever the kind turns
// or mirrors and in both orientations, so the arrow stands on the control.
TEST_F(CoachMarkTest, TheArrowsTipStandsOnThePointInEveryKindAndOrientation) {
    for (int orientation : {1, 2}) {
        Common::CURRENT_ORIENTATION = orientation;
        for (int kind : {255, 256, 257, 258, 259, 300}) {
            SCOPED_TRACE(std::to_string(orientation) + " " + std::to_string(kind));
            EducateLayer* mark = open("Tap the bulb for a hint", engine::Vec2(320, 400), kind);
            auto* arrow = kit::findByType<engine::Sprite>(mark->getHolder());
            ASSERT_NE(arrow, nullptr);
            // A node's position is where its anchor lies, so turning or mirroring the arrow does
            // not move this point. It is given in the holder's coordinates and has to be converted
            // through the parent before it can be compared with a point on the screen.
            const engine::Vec2 tip = arrow->getParent()->convertToWorldSpace(arrow->getPosition());
            EXPECT_NEAR(tip.x, 320, 0.01);
            EXPECT_NEAR(tip.y, 420, 0.01);
            screen->removeFromParent();
        }
    }
    // The orientation is shared by all tests, so portrait is put back for those that follow.
    Common::CURRENT_ORIENTATION = 1;
}

// A control by the screen's edge (the menu button) keeps the arrow on it; the text moves in.
TEST_F(CoachMarkTest, NearAnEdgeTheTextStaysOnTheScreenAndTheArrowOnThePoint) {
    // One point near each side. A text 420 wide and centred on x 30 would begin at -180, and on x
    // 740 it would reach 950, so in both places it has to move inwards.
    for (const float x : {30.0f, 740.0f}) {
        for (int kind : {255, 256, 259}) {
            SCOPED_TRACE(std::to_string(x) + " " + std::to_string(kind));
            EducateLayer* mark = open("Your bookmarked deals are in the menu.", engine::Vec2(x, 100), kind);
            auto* label = kit::findByType<engine::Label>(mark->getHolder());
            auto* arrow = kit::findByType<engine::Sprite>(mark->getHolder());
            const engine::Vec2 tip = arrow->getParent()->convertToWorldSpace(arrow->getPosition());
            // The text may shift, but the arrow has to stay where the opener pointed.
            EXPECT_NEAR(tip.x, x, 0.01);
            const float left =
                label->getParent()->convertToWorldSpace(engine::Vec2(label->getBoundingBox().getMinX(), 0)).x;
            // The visible area need not begin at zero, so both edges of the text are measured from
            // its origin.
            const engine::Vec2 origin = director()->getVisibleOrigin();
            EXPECT_GE(left, origin.x);
            EXPECT_LE(left + label->getBoundingBox().size.width, origin.x + director()->getVisibleSize().width);
            screen->removeFromParent();
        }
    }
}

}  // namespace
