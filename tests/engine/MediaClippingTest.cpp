#include <gtest/gtest.h>

#include "engine/Actions.h"
#include "engine/ClippingNode.h"
#include "kit/SceneFixture.h"

using namespace engine;

namespace {

class MediaClipping : public kit::SceneFixture {};

}  // namespace

TEST_F(MediaClipping, ClippingStencilRunsItsActionsWithTheClippingNode) {
    // The score circle grows by an action on a stencil that is not a child.
    Node* holder = Node::create();
    RefPtr<Node> circle(Node::create());  // read after the clipping node is gone
    circle->setScale(0);
    holder->addChild(circle.get());
    ClippingNode* clip = ClippingNode::create(holder);
    scene()->addChild(clip);
    circle->runAction(ScaleTo::create(0.5f, 1.0f));
    advance(0.25);
    EXPECT_NEAR(circle->getScale(), 0.5f, 0.05f);
    clip->pause();
    holder->pause();
    circle->pause();
    advance(0.25);
    EXPECT_NEAR(circle->getScale(), 0.5f, 0.05f);
    circle->resume();
    advance(0.3);
    EXPECT_FLOAT_EQ(circle->getScale(), 1.0f);
    clip->removeFromParentAndCleanup(true);
    EXPECT_FALSE(circle->isRunning());
}
