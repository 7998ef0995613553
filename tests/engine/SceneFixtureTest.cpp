/*
 * Tests the scene fixture that other engine tests build on: stepping time in frames, finding
 * nodes, dumping the tree as text, and sending touches and keys. The fixture runs with a window of
 * a different shape from its design size, so conversions between window pixels and design units
 * show up in the results. Input helpers are checked through listeners registered with the
 * dispatcher, which record what reaches them.
 */
#include "kit/SceneFixture.h"

#include <gtest/gtest.h>

#include "engine/Actions.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Layer.h"
#include "engine/Touch.h"

using namespace engine;

namespace {

/// A node that shows a text, as a label does.
struct Caption : Node {
    std::string text;
    // findByText matches this text, and the dump prints it.
    std::string getNodeText() const override { return text; }
};

class SceneFixtureTest : public kit::SceneFixture {
protected:
    SceneFixtureTest() : kit::SceneFixture(Size(1080, 1920), Size(640, 1136)) {}
};

}  // namespace

TEST_F(SceneFixtureTest, StartsWithTheGivenViewAndAdvancesInFrames) {
    EXPECT_EQ(director()->getWinSize(), Size(640, 1136));
    EXPECT_EQ(director()->getFrameSize(), Size(1080, 1920));
    EXPECT_EQ(director()->getRenderer(), nullptr);
    scene();
    advance(0.5);
    // Half a second makes 30 frames, so a full step is 1/60 of a second.
    EXPECT_EQ(director()->getTotalFrames(), 30u);
    advance(0.01);  // shorter than a frame: one short frame
    EXPECT_EQ(director()->getTotalFrames(), 31u);
    EXPECT_NEAR(director()->getTotalTime(), 0.51, 1e-6);
}

TEST_F(SceneFixtureTest, FindsNodesAndDumpsTheTree) {
    auto* layer = LayerColor::create(Color4B(0, 0, 0, 100), 100, 50);
    layer->setTag(5000);
    scene()->addChild(layer, 2);
    auto* caption = new Caption();
    // Hands the reference from new to the pool, as a create function would, so that the parent
    // becomes the owner.
    caption->autorelease();
    caption->text = "Deal #164";
    caption->setName("title");
    caption->setPosition(10, 20);
    caption->setVisible(false);
    layer->addChild(caption);
    EXPECT_EQ(findByTag(5000), layer);
    EXPECT_EQ(findByName("title"), caption);
    EXPECT_EQ(findByText("Deal #164"), caption);
    EXPECT_EQ(findByText("nothing"), nullptr);
    EXPECT_EQ(findByType<LayerColor>(), layer);
    // The scene counts as well: scene, layer and caption. The fourth node is added only
    // afterwards.
    EXPECT_EQ(kit::findAllByType<Node>(scene()).size(), 3u);
    auto* under = Node::create();
    under->setContentSize(Size(4, 4));
    caption->addChild(under);
    // The 640 x 1136 design fills the 1080 x 1920 frame at 1.69 pixels a unit, 0.8 of
    // a pixel cropped at each side; boxes are window pixels with y from the top.
    const std::string expected =
        "Scene pos=(0,0) size=640x1136 box=(-0.8,0.0,1080.8,1920.0)\n"
        "  LayerColor tag=5000 pos=(0,0) size=100x50 z=2 box=(-0.8,1835.5,168.2,1920.0)\n"
        "    (anonymous namespace)::Caption name=\"title\" pos=(10,20) size=0x0 hidden text=\"Deal #164\" "
        "box=(16.1,1886.2,16.1,1886.2)\n"
        "      Node pos=(0,0) size=4x4 hidden box=(16.1,1879.4,22.8,1886.2)\n";
    // For the caption at (10,20), x is 10 * 1.69 - 0.8 = 16.1 and y is 1920 - 20 * 1.69 = 1886.2.
    // Its child was never hidden itself but is listed as hidden because its parent is.
    EXPECT_EQ(dump(), expected);
}

TEST_F(SceneFixtureTest, TouchesAndKeysGoThroughTheDispatcher) {
    auto* layer = Layer::create();
    scene()->addChild(layer);
    std::vector<std::string> seen;
    auto* touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [&](Touch* t, Event*) {
        seen.push_back("down " + std::to_string(t->getId()));
        // Returning true claims the touch; without it the listener would get neither the moves nor
        // the end.
        return true;
    };
    touch->onTouchMoved = [&](Touch*, Event*) { seen.push_back("move"); };
    touch->onTouchEnded = [&](Touch*, Event*) { seen.push_back("up"); };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, layer);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&](KeyCode, Event*) { seen.push_back("press"); };
    keys->onKeyReleased = [&](KeyCode key, Event*) {
        seen.push_back("release " + std::to_string(static_cast<int>(key)));
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);
    tap(Vec2(1, 1), 2);
    drag(Vec2(0, 0), Vec2(10, 0), 3);
    pressBack();
    // The second argument of tap is the touch id, while drag uses id 0 here and sends one move for
    // each of its 3 steps.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"down 2", "up", "down 0", "move", "move", "move", "up", "press", "release 6"}));
}

TEST_F(SceneFixtureTest, TapsANodeWhereverItIsAndWaitsForAnEnd) {
    auto* panel = LayerColor::create(Color4B::WHITE, 200, 100);
    panel->setAnchorPoint(Vec2(0.5f, 0.5f));
    panel->setPosition(320, 568);
    panel->setScale(0.5f);
    scene()->addChild(panel);
    auto* button = LayerColor::create(Color4B::BLACK, 40, 20);
    button->setPosition(160, 80);
    panel->addChild(button);
    // Starts outside the button, so a tap that never arrives fails the checks below.
    Vec2 tapped(-1, -1);
    auto* touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [&](Touch* t, Event*) {
        tapped = button->convertTouchToNodeSpace(t);
        return true;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, button);
    tapOn(button);
    // The middle of the 40 x 20 button in its own coordinates, whatever the position and scale of
    // the panel around it.
    EXPECT_NEAR(tapped.x, 20, 1e-3f);
    EXPECT_NEAR(tapped.y, 10, 1e-3f);

    panel->runAction(Sequence::create(DelayTime::create(1.0f), RemoveSelf::create()));
    // The panel goes after 1 second, so the first wait runs out at 0.5 and returns false. The
    // second may take until 1.5 but stops as soon as the condition holds, near 1.0; the tolerance
    // of 0.02 leaves room for one frame.
    EXPECT_FALSE(advanceUntil([&] { return scene()->getChildrenCount() == 0; }, 0.5));
    EXPECT_TRUE(advanceUntil([&] { return scene()->getChildrenCount() == 0; }, 1.0));
    EXPECT_NEAR(director()->getTotalTime(), 1.0, 0.02);
}
