/*
 * Checks how nodes place, order, find, run and release one another. The geometry tests compare
 * boxes and converted points with values worked out by hand, through an anchor, a scale, a
 * clockwise turn and nested parents. The others build small trees, change them, and where time
 * matters advance a simulated clock to see which actions and timers still run. Being in the
 * running scene is what lets a node's actions progress; being hidden does not stop them.
 */
#include "engine/Node.h"

#include <cmath>
#include <gtest/gtest.h>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "kit/SceneFixture.h"

using namespace engine;

namespace {

class NodeTest : public kit::SceneFixture {};

// The tolerance of a thousandth absorbs float rounding, since the sine and cosine of a quarter
// turn do not come out exact.
void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

void expectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3f);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3f);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f);
}

}  // namespace

TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleAndRotation) {
    struct Case {
        const char* what;
        Vec2 anchor;
        bool ignoreAnchor;
        float scaleX, scaleY, rotation;
        // The box in the parent's space. Scaled by 0.68 about the centre, 100 x 50 becomes 68 x
        // 34, so its corner is (200 - 34, 300 - 17) = (166, 283). A clockwise quarter turn about
        // the lower-left corner sends the 100 units of width downwards, so y runs from 200 to 300.
        Rect expected;
    };
    // A 100 x 50 node placed at (200, 300).
    const Case cases[] = {
        {"lower-left anchor", {0, 0}, false, 1, 1, 0, {200, 300, 100, 50}},
        {"centre anchor", {0.5f, 0.5f}, false, 1, 1, 0, {150, 275, 100, 50}},
        {"top-middle anchor", {0.5f, 1}, false, 1, 1, 0, {150, 250, 100, 50}},
        {"centre anchor ignored for position", {0.5f, 0.5f}, true, 1, 1, 0, {200, 300, 100, 50}},
        {"scaled about the centre", {0.5f, 0.5f}, false, 0.68f, 0.68f, 0, {166, 283, 68, 34}},
        {"x and y scale apart", {0.5f, 0}, false, 2, 0.5f, 0, {100, 300, 200, 25}},
        {"quarter turn about the centre", {0.5f, 0.5f}, false, 1, 1, 90, {175, 250, 50, 100}},
        {"quarter turn about the lower-left corner", {0, 0}, false, 1, 1, 90, {200, 200, 50, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = Node::create();
        node->setContentSize(Size(100, 50));
        node->setAnchorPoint(c.anchor);
        // When ignored, the anchor no longer shifts the node: the position then names the
        // lower-left corner, even with a centre anchor.
        node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        node->setPosition(200, 300);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        node->setRotation(c.rotation);
        expectNear(node->getBoundingBox(), c.expected);
    }
}

TEST_F(NodeTest, WorldConversionsRoundTripThroughNestedTransforms) {
    Node* outer = Node::create();
    outer->setContentSize(Size(400, 400));
    outer->setAnchorPoint(Vec2(0.5f, 0.5f));
    outer->setPosition(500, 500);
    outer->setScale(2);
    Node* inner = Node::create();
    inner->setContentSize(Size(100, 100));
    inner->setAnchorPoint(Vec2(0.5f, 0.5f));
    inner->setPosition(200, 200);
    inner->setRotation(90);
    outer->addChild(inner);

    // inner's centre sits at outer's centre, which is at (500, 500) in the world.
    expectNear(inner->convertToWorldSpace(Vec2(50, 50)), Vec2(500, 500));
    // A clockwise quarter turn sends inner's +x towards the world's -y, doubled by outer's scale.
    expectNear(inner->convertToWorldSpace(Vec2(100, 50)), Vec2(500, 400));
    // Two of the points lie outside the 100 x 100 node: conversion is a plain transform and clamps
    // nothing to the node's area.
    const Vec2 points[] = {{0, 0}, {13, -7}, {100, 100}, {-40, 250}};
    for (const Vec2& p : points)
        expectNear(inner->convertToNodeSpace(inner->convertToWorldSpace(p)), p);
    // This variant measures from the anchor point, which is the centre here, so the node's own
    // world position gives (0, 0).
    expectNear(inner->convertToNodeSpaceAR(Vec2(500, 500)), Vec2(0, 0));
}

// The window box is what the frame shows of the node: every ancestor's transform, then the
// design's fit into the frame, with y counted from the frame's top as touches are.
TEST_F(NodeTest, WindowBoxIsTheNodesRectangleOnTheFrameAfterEveryTransform) {
    // A 640 x 1136 design covering a 1136 x 2272 frame: two pixels a unit, so 1280 pixels
    // wide with 72 cropped at each side.
    director()->setFrameSize(1136, 2272);
    director()->setDesignResolutionSize(640, 1136, ResolutionPolicy::NO_BORDER);
    Node* outer = Node::create();
    outer->setContentSize(Size(400, 400));
    outer->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The design's centre maps to x = 320 * 2 - 72 = 568 and, counted from the top, y = (1136 -
    // 568) * 2 = 1136.
    outer->setPosition(320, 568);
    outer->setScale(0.5f);
    scene()->addChild(outer);
    Node* inner = Node::create();
    inner->setContentSize(Size(100, 50));
    inner->setAnchorPoint(Vec2(0.5f, 0.5f));
    inner->setPosition(200, 200);
    inner->setRotation(90);
    outer->addChild(inner);
    // outer: 200 x 200 units about the design's centre (320, 568) -> pixels 568 +- 200 across,
    // 1136 +- 200 down.
    expectNear(outer->getWindowBox(), Rect(368, 936, 400, 400));
    // inner: 50 x 25 units at the centre, turned a quarter: 25 wide, 50 high.
    expectNear(inner->getWindowBox(), Rect(568 - 25, 1136 - 50, 50, 100));
    // The point (13, 1000) lies in the cropped strip: it maps to x = 13 * 2 - 72 = -46, off the
    // frame. The way back must still be exact.
    expectNear(director()->convertFrameToWorld(director()->convertWorldToFrame(Vec2(13, 1000))), Vec2(13, 1000));
    EXPECT_TRUE(inner->isVisibleWithAncestors());
    // Only the parent is hidden; the inner node's own flag is untouched, so the answer has to come
    // from the walk up its ancestors.
    outer->setVisible(false);
    EXPECT_FALSE(inner->isVisibleWithAncestors());
}

TEST_F(NodeTest, ChildrenDrawInZThenArrivalOrder) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    // Drawing order follows z first and then arrival: d at -1, b at 0, then a before c, which
    // share 1.
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    parent->addChild(c, 1);
    parent->addChild(d, -1);
    auto order = [&] {
        std::string text;
        for (Node* child : parent->getChildren())
            text += child == a ? 'a' : child == b ? 'b' : child == c ? 'c' : 'd';
        return text;
    };
    EXPECT_EQ(order(), "dbac");
    // A change of z makes the node the latest arrival of its new z.
    a->setLocalZOrder(1);
    EXPECT_EQ(order(), "dbca");
    // From 50 it is drawn after the others, and b, c and a keep their order among themselves.
    d->setLocalZOrder(50);
    EXPECT_EQ(order(), "bcad");
}

TEST_F(NodeTest, CleanUpStopsTheWholeSubtreeAndPlainRemovalKeepsIt) {
    // What should be left on the grandchild after removal: its running actions and its timer. With
    // cleanup both are gone; without it they stay, but stand still.
    struct Case {
        bool cleanup;
        std::size_t actionsLeft;
        bool timerLeft;
    };
    for (const Case c : {Case{true, 0u, false}, Case{false, 1u, true}}) {
        SCOPED_TRACE(c.cleanup);
        Node* popup = addNode();
        Node* child = Node::create();
        Node* grandchild = Node::create();
        popup->addChild(child);
        child->addChild(grandchild);
        // Keeps the grandchild alive after its tree has been let go, so it can still be
        // questioned.
        RefPtr<Node> held(grandchild);
        int calls = 0;
        // The action would raise calls after two seconds and the timer each second, so advancing
        // three seconds would show either one still running.
        grandchild->runAction(Sequence::create(DelayTime::create(2.0f), CallFunc::create([&calls] { ++calls; })));
        grandchild->schedule([&calls](float) { ++calls; }, 1.0f, "tick");
        popup->removeFromParentAndCleanup(c.cleanup);
        EXPECT_FALSE(grandchild->isRunning());
        grandchild->resume();  // a resume walk that reaches a node out of the scene starts nothing
        // Asked two levels below the removed node, so this covers the cleanup's walk down the
        // whole subtree.
        EXPECT_EQ(grandchild->getNumberOfRunningActions(), c.actionsLeft);
        EXPECT_EQ(grandchild->isScheduled("tick"), c.timerLeft);
        advance(3.0);
        EXPECT_EQ(calls, 0);  // out of the scene nothing runs either way
    }
}

TEST_F(NodeTest, LookupByTagAndNameAndRemovalByTag) {
    Node* layer = addNode();
    Node* button = Node::create();
    Node* label = Node::create();
    layer->addChild(button, 0, 2);
    layer->addChild(label, 1, "text");
    // The tag is set after the label was added, so lookup must use the current tag and not one
    // noted on arrival.
    label->setTag(232);
    EXPECT_EQ(layer->getChildByTag(2), button);
    EXPECT_EQ(layer->getChildByName("text"), label);
    EXPECT_EQ(layer->getChildByTag(232), label);
    EXPECT_EQ(layer->getChildByTag(999), nullptr);
    layer->removeChildByTag(232);
    EXPECT_EQ(layer->getChildByTag(232), nullptr);
    // Removal must also clear the link to the parent, not just take the label out of the layer's
    // list.
    EXPECT_EQ(label->getParent(), nullptr);
    layer->removeChildByTag(232);  // nothing left with that tag: harmless
    layer->removeAllChildren();
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(NodeTest, ChildAddedUnderAPausedParentRunsAndHiddenNodesKeepRunning) {
    Node* opener = addNode();
    opener->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
    opener->pause();
    Node* popup = Node::create();
    // Added after the pause: the parent's paused state does not pass to a child that arrives
    // later, so the popup's move runs its full second.
    opener->addChild(popup, 50);
    popup->runAction(MoveBy::create(1.0f, Vec2(0, 10)));
    Node* hidden = addNode();
    hidden->setVisible(false);
    int ticks = 0;
    hidden->schedule([&ticks](float) { ++ticks; }, 1.0f, "timer");
    advance(1.0);
    // The opener was paused before time advanced, so its own move has made no progress.
    EXPECT_EQ(opener->getPositionX(), 0.0f);
    EXPECT_FLOAT_EQ(popup->getPositionY(), 10.0f);
    EXPECT_EQ(ticks, 1);
}

TEST_F(NodeTest, ChildListCopyHoldsItsNodesThroughRemoval) {
    for (int i = 0; i < 3; ++i)
        addNode()->setTag(i);
    // Taken by value: the copy holds a reference to its nodes, so emptying the scene's list leaves
    // it whole.
    RefVector<Node> children = scene()->getChildren();
    scene()->removeAllChildren();
    // One frame lets references waiting for release go, so the count of 1 below is the one held by
    // the copied list.
    advanceFrames(1);
    ASSERT_EQ(children.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(children[static_cast<std::size_t>(i)]->getTag(), i);
        EXPECT_EQ(children[static_cast<std::size_t>(i)]->getReferenceCount(), 1u);
    }
}

TEST_F(NodeTest, RunTimeTypeTestsTellNodeKindsApart) {
    Node* layer = LayerColor::create(Color4B::WHITE);
    scene()->addChild(layer);
    scene()->addChild(Node::create());
    int colourLayers = 0;
    // The scene holds one LayerColor and one plain Node; the cast yields null for the plain one,
    // so one is counted.
    for (Node* child : scene()->getChildren())
        if (dynamic_cast<LayerColor*>(child))
            ++colourLayers;
    EXPECT_EQ(colourLayers, 1);
    // The parent is handed back as a plain Node pointer, yet it can still be recognised as the
    // Scene it is.
    EXPECT_NE(dynamic_cast<Scene*>(layer->getParent()), nullptr);
}
