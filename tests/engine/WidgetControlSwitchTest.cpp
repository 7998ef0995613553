/*
 * Checks a two-state switch through its value, its reports and the position of its thumb. The
 * fixture builds the switch, puts it in the scene and appends isOn() to a list on each report, so
 * a test can compare the whole sequence of values. Changes come from setOn or from simulated
 * touches, and frames are advanced by hand to watch the thumb glide.
 */
#include <gtest/gtest.h>
#include <vector>

#include "engine/ControlSwitch.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "kit/SceneFixture.h"

using namespace engine;

namespace {

Sprite* picture(float w, float h) {
    Sprite* s = Sprite::create();
    s->setContentSize(Size(w, h));
    return s;
}

// A 100 x 40 switch centred at (300, 300) with a 40-wide thumb; it records every report.
class ControlSwitchTest : public kit::SceneFixture {
protected:
    void SetUp() override {
        kit::SceneFixture::SetUp();
        toggle = ControlSwitch::create(picture(100, 40), picture(100, 40), picture(100, 40), picture(40, 40),
                                       Label::create(), Label::create());
        ASSERT_NE(toggle, nullptr);
        toggle->setPosition(Vec2(300, 300));
        toggle->addValueChangedListener([this](Ref* sender, ControlSwitch::EventType event) {
            EXPECT_EQ(sender, toggle);
            EXPECT_EQ(event, ControlSwitch::EventType::VALUE_CHANGED);
            // The state is read inside the callback, so the switch must already hold its new value
            // when it reports.
            reports.push_back(toggle->isOn());
        });
        scene()->addChild(toggle);
    }

    // The thumb's centre, which runs from 20 (half of 40) when off to 80 (100 - 20) when on.
    float thumbX() const { return toggle->getThumbSprite()->getPosition().x; }

    ControlSwitch* toggle = nullptr;
    std::vector<bool> reports;
};

TEST_F(ControlSwitchTest, EveryValueSetInCodeIsReportedEvenWhenUnchanged) {
    ASSERT_TRUE(toggle->isOn());
    const bool values[] = {true, true, false, false, true};
    for (bool value : values)
        toggle->setOn(value);
    // Five calls give five reports, though only two of them change the value.
    EXPECT_EQ(reports, std::vector<bool>(std::begin(values), std::end(values)));
    EXPECT_TRUE(toggle->getOnSprite()->isVisible());
    EXPECT_FALSE(toggle->getOffSprite()->isVisible());
}

TEST_F(ControlSwitchTest, AnimatedSetChangesTheStateAtOnceAndGlidesTheThumb) {
    EXPECT_FLOAT_EQ(thumbX(), 80);  // on: the thumb sits at the right end
    toggle->setOn(false, true);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(reports, std::vector<bool>{false});
    // Three frames are enough to start the glide but not to finish it, so the thumb must be
    // strictly between its ends.
    advanceFrames(3);
    EXPECT_TRUE(toggle->isAnimating());
    EXPECT_LT(thumbX(), 80);
    EXPECT_GT(thumbX(), 20);
    advance(1.0);
    EXPECT_FALSE(toggle->isAnimating());
    EXPECT_FLOAT_EQ(thumbX(), 20);
}

TEST_F(ControlSwitchTest, TouchesFlipOrPlaceTheValueAndReportIt) {
    tap(Vec2(300, 300));  // a tap flips
    EXPECT_FALSE(toggle->isOn());
    tap(Vec2(300, 300));
    EXPECT_TRUE(toggle->isOn());
    // The switch spans x from 250 to 350, so 330 is over the thumb at the on end and 262 is near
    // the off end.
    drag(Vec2(330, 300), Vec2(262, 300));  // a drag ends on the off side
    EXPECT_FALSE(toggle->isOn());
    tap(Vec2(500, 300));  // outside: nothing
    toggle->setEnabled(false);
    tap(Vec2(300, 300));  // disabled: nothing
    EXPECT_EQ(reports, (std::vector<bool>{false, true, false}));
}

TEST_F(ControlSwitchTest, MissingPicturesStillMakeAWorkingSwitch) {
    ControlSwitch* bare = ControlSwitch::create(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(bare, nullptr);
    int changes = 0;
    bare->addValueChangedListener([&](Ref*, ControlSwitch::EventType) { ++changes; });
    // The animated set comes before the switch joins the scene. It must still report once, and the
    // later frames must not add a second report.
    bare->setOn(false, true);
    scene()->addChild(bare);
    advance(0.5);
    EXPECT_FALSE(bare->isOn());
    EXPECT_EQ(changes, 1);
}

}  // namespace
