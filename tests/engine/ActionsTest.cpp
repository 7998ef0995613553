/*
 * Runs actions on nodes and compares the position, scale, rotation, opacity, colour or callback
 * count they leave with values worked out by hand. Time moves only when a test asks: step gives
 * one frame of a chosen length, which suits the tests on leftover time, and advance lets a number
 * of seconds pass. An action handed to runAction does nothing until the next frame, so checks come
 * after a step. Curves and eases are also sampled directly, without a node, before they are run on
 * one.
 */
#include "engine/Actions.h"

#include <gtest/gtest.h>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/Ease.h"
#include "engine/Node.h"
#include "kit/SceneFixture.h"

using namespace engine;

namespace {

class ActionsTest : public kit::SceneFixture {};

// The tolerance holds for x and y separately. Callers loosen it where a check falls in mid-flight
// after many summed frames, and tighten it for exact end points.
void expectNear(const Vec2& actual, const Vec2& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace

// The chain lasts 1.5 s: 0.3 + 0.2 + 0.5 for the spawn's longer member + 0.4 + 0.1. Each pattern
// adds up to more than that, the ragged one to about 3.6 s, so the chain has finished whichever
// way time was cut up.
TEST_F(ActionsTest, ChainEndsInTheSameStateWhateverTheSteps) {
    struct Pattern {
        const char* what;
        std::vector<float> steps;
    };
    std::vector<float> frames(300, 1.0f / 60);
    std::vector<float> ragged;
    for (int i = 0; i < 100; ++i)
        ragged.push_back(i % 3 == 0 ? 0.1f : 0.003f);
    // In the last pattern the second step goes from 0.25 to 0.55 s, which ends the move, the delay
    // and the first call within one frame.
    const Pattern patterns[] = {
        {"frames of 1/60 s", frames},
        {"one large step", {5.0f}},
        {"ragged steps", ragged},
        {"steps that straddle every boundary", {0.25f, 0.3f, 0.05f, 0.7f, 0.2f, 3.5f}},
    };
    for (const Pattern& p : patterns) {
        SCOPED_TRACE(p.what);
        Node* node = addNode();
        node->setPosition(10, 10);
        int calls = 0;
        // MoveBy has to take its start when its turn comes, at (100, 0), and not from (10, 10)
        // where the node stood when the chain was handed over. The closing nullptr is optional:
        // other tests leave it out.
        node->runAction(Sequence::create(MoveTo::create(0.3f, Vec2(100, 0)), DelayTime::create(0.2f),
                                         CallFunc::create([&calls] { ++calls; }),
                                         Spawn::create(ScaleTo::create(0.5f, 2.0f), RotateBy::create(0.25f, 90.0f)),
                                         MoveBy::create(0.4f, Vec2(0, 50)), FadeTo::create(0.1f, 100),
                                         CallFunc::create([&calls] { ++calls; }), nullptr));
        for (float dt : p.steps)
            step(dt);
        expectNear(node->getPosition(), Vec2(100, 50));
        EXPECT_FLOAT_EQ(node->getScale(), 2.0f);
        EXPECT_FLOAT_EQ(node->getRotation(), 90.0f);
        EXPECT_EQ(node->getOpacity(), 100);
        // Two calls exactly: a large step must not jump over a callback, and small ones must not
        // repeat it.
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        node->removeFromParent();
    }
}

TEST_F(ActionsTest, SequenceHandsLeftoverTimeToTheNextStep) {
    Node* node = addNode();
    node->runAction(Sequence::create(MoveTo::create(0.3f, Vec2(100, 0)), MoveTo::create(0.3f, Vec2(100, 100))));
    // The first move uses 0.3 s and leaves 0.15 s, half of the second move, so y is 50 within the
    // same frame.
    step(0.45f);
    expectNear(node->getPosition(), Vec2(100, 50));
    // A spawn hands on what its longest member leaves.
    Node* other = addNode();
    other->runAction(Sequence::create(Spawn::create(DelayTime::create(0.1f), MoveTo::create(0.2f, Vec2(0, 0))),
                                      MoveTo::create(1.0f, Vec2(0, 100))));
    // The spawn takes 0.2 s, its longer member, and leaves 0.5 s of the following 1 s move.
    // Counting from the shorter delay would leave 0.6 s and end at y = 60.
    step(0.7f);
    expectNear(other->getPosition(), Vec2(0, 50));
}

TEST_F(ActionsTest, CallRunsAtTheNextFrameAndZeroLengthMovesArrive) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(CallFunc::create([&calls] { ++calls; }));
    // runAction must not call back at once. The next frame does, even one of length 0.
    EXPECT_EQ(calls, 0);
    step(0.0f);
    EXPECT_EQ(calls, 1);
    // A move of length 0 and duration 0, then its follow-up, all in the first frame.
    node->setPosition(5, 5);
    node->runAction(Sequence::create(MoveTo::create(0.0f, Vec2(5, 5)), CallFunc::create([&calls] { ++calls; })));
    // Runs beside the sequence above, which puts the node at (5, 5) in the same frame. The final
    // check needs this later move to have the last word.
    node->runAction(MoveTo::create(0.0f, Vec2(40, 60)));
    advanceFrames(1);
    EXPECT_EQ(calls, 2);
    expectNear(node->getPosition(), Vec2(40, 60));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatForeverKeepsGoingAndRepeatStops) {
    Node* spinner = addNode();
    spinner->runAction(RepeatForever::create(Sequence::create(RotateBy::create(1.0f, 90.0f), DelayTime::create(1.0f))));
    Node* blinker = addNode();
    blinker->runAction(Repeat::create(Sequence::create(DelayTime::create(0.25f), ToggleVisibility::create()), 3));
    advance(10.0);
    // A round takes 2 s, so 10 s hold five turns of 90 degrees. Each turn starts from the angle
    // the one before it reached.
    EXPECT_NEAR(spinner->getRotation(), 450.0f, 1e-3f);
    EXPECT_EQ(spinner->getNumberOfRunningActions(), 1u);
    EXPECT_FALSE(blinker->isVisible());  // three toggles
    EXPECT_EQ(blinker->getNumberOfRunningActions(), 0u);
    // A repeat of something that takes no time runs one round per frame, not without end.
    int rounds = 0;
    spinner->runAction(RepeatForever::create(CallFunc::create([&rounds] { ++rounds; })));
    advanceFrames(5);
    EXPECT_EQ(rounds, 5);
}

TEST_F(ActionsTest, TagsFindAndStopActions) {
    Node* node = addNode();
    Action* wiggle = RepeatForever::create(RotateBy::create(1.0f, 10.0f));
    wiggle->setTag(555);
    node->runAction(wiggle);
    Action* slide = MoveBy::create(5.0f, Vec2(100, 0));
    slide->setTag(902);
    node->runAction(slide);
    // Has no tag, so it shows up only in the number of running actions.
    node->runAction(DelayTime::create(5.0f));
    EXPECT_EQ(node->getActionByTag(555), wiggle);
    EXPECT_EQ(node->getActionByTag(902), slide);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    node->stopActionByTag(555);
    EXPECT_EQ(node->getActionByTag(555), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    advance(1.0);
    // The wiggle was stopped before it had a single frame, so the angle never left 0.
    EXPECT_FLOAT_EQ(node->getRotation(), 0.0f);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, StoppingFromInsideACallbackIsSafe) {
    Node* node = addNode();
    int after = 0;
    // The callback stops the very sequence that is calling it, along with the move started next.
    // The remaining call must not run, and the move halts near x = 10, a tenth of the way.
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([node] { node->stopAllActions(); }),
                                     CallFunc::create([&after] { ++after; })));
    node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    advance(1.0);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_LT(node->getPositionX(), 100.0f);
    // A node that removes itself with clean-up takes its pending steps with it.
    Node* ghost = addNode();
    ghost->runAction(
        Sequence::create(DelayTime::create(0.5f), RemoveSelf::create(), CallFunc::create([&after] { ++after; })));
    advance(1.0);
    // The one child left is the first node; the ghost has gone.
    EXPECT_EQ(scene()->getChildrenCount(), 1u);
    EXPECT_EQ(after, 0);
}

TEST_F(ActionsTest, ActionsStandStillWhilePaused) {
    Node* node = addNode();
    node->runAction(MoveTo::create(1.0f, Vec2(100, 0)));
    advance(0.5);
    node->pause();
    // Long enough to finish the move if the pause did not hold it.
    advance(3.0);
    expectNear(node->getPosition(), Vec2(50, 0));
    node->resume();
    // A scene-wide pause freezes everything, and resuming carries on.
    director()->pause();
    advance(3.0);
    expectNear(node->getPosition(), Vec2(50, 0));
    director()->resume();
    advance(0.5);
    expectNear(node->getPosition(), Vec2(100, 0));
    // Actions of a node not yet in the scene wait for it.
    RefPtr<Node> waiting(Node::create());
    // No parent holds this node while the frames pass, so the RefPtr keeps it alive until the
    // scene takes it.
    waiting->runAction(MoveTo::create(0.5f, Vec2(10, 10)));
    advance(1.0);
    expectNear(waiting->getPosition(), Vec2(0, 0));
    scene()->addChild(waiting.get());
    // The second spent waiting does not count: the move still needs its full 0.5 s after the node
    // enters the scene.
    advance(0.5);
    expectNear(waiting->getPosition(), Vec2(10, 10));
}

TEST_F(ActionsTest, CatmullRomPassesThroughEveryPointWithEqualSharesOfTime) {
    const std::vector<Vec2> points = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    // Four points make three segments, each a third of the time. Halfway along a segment the two
    // inner points weigh 9/16 each and the outer two -1/16 each, so at 0.5 x is 9/16 of 200, or
    // 112.5, and y is 56.25 - 6.25 = 50.
    CatmullRomTo* path = CatmullRomTo::create(3.0f, points);
    expectNear(path->pointAt(0.0f), points[0]);
    expectNear(path->pointAt(1.0f / 3), points[1]);
    expectNear(path->pointAt(2.0f / 3), points[2]);
    expectNear(path->pointAt(1.0f), points[3]);
    // Halfway along the middle segment the curve bulges out past the corner points.
    expectNear(path->pointAt(0.5f), Vec2(112.5f, 50));
    // Tension 1 flattens the tangents: the middle of a segment is the middle of its chord.
    expectNear(CardinalSplineTo::create(3.0f, points, 1.0f)->pointAt(0.5f), Vec2(100, 50));

    Node* node = addNode();
    // Well off the path, to show that the node jumps to the first point and does not travel there.
    node->setPosition(500, 500);
    node->runAction(CatmullRomTo::create(3.0f, points));
    step(0.0f);  // starting puts the node on the first point
    expectNear(node->getPosition(), points[0]);
    advance(1.0);
    expectNear(node->getPosition(), points[1], 1e-2f);
    advance(2.0);
    expectNear(node->getPosition(), points[3]);
}

TEST_F(ActionsTest, EasesStartAtZeroEndAtOneAndKeepTheirShape) {
    // Gives each ease an inner move of its own, from x = 0 to 1, so the node's x is the eased
    // progress.
    auto move = [] { return MoveTo::create(1.0f, Vec2(1, 0)); };
    struct Case {
        const char* what;
        RefPtr<ActionEase> ease;  // held: the pool drains between cases
        float at;
        float expected;
    };
    // Expected values are the curve formulas at the sampled time. Rate in is t^2, so 0.5 gives
    // 0.25. Rate out with 0.4 is t^2.5, about 0.177. Elastic curves scale a sine by 2^-5 = 0.03125
    // at the middle, and back in is 2.70158 t^3 - 1.70158 t^2.
    const Case cases[] = {
        {"rate in", EaseIn::create(move(), 2.0f), 0.5f, 0.25f},
        {"rate out, t^(1/r)", EaseOut::create(move(), 0.4f), 0.5f, 0.1767767f},
        {"rate in-out", EaseInOut::create(move(), 2.0f), 0.25f, 0.125f},
        {"elastic out", EaseElasticOut::create(move(), 0.8f), 0.5f, 1.0f + 0.03125f * 0.70710678f},
        {"elastic in", EaseElasticIn::create(move(), 0.3f), 0.5f, -0.03125f * 0.5f},
        {"elastic in-out", EaseElasticInOut::create(move(), 0.3f), 0.5f, 0.5f},
        {"back in", EaseBackIn::create(move()), 0.5f, 0.125f * 2.70158f - 0.25f * 1.70158f},
        {"back out", EaseBackOut::create(move()), 0.5f, 1.0f - (0.125f * 2.70158f - 0.25f * 1.70158f)},
        {"back in-out", EaseBackInOut::create(move()), 0.5f, 0.5f},
        {"sine in", EaseSineIn::create(move()), 0.5f, 1.0f - 0.70710678f},
        {"sine out", EaseSineOut::create(move()), 0.5f, 0.70710678f},
        {"sine in-out", EaseSineInOut::create(move()), 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.ease->ease(0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(c.ease->ease(1.0f), 1.0f, 1e-5f);
        EXPECT_NEAR(c.ease->ease(c.at), c.expected, 1e-3f);
        // Run on a node, the eased move still ends exactly on its target.
        Node* node = addNode();
        node->runAction(c.ease.get());
        advance(1.0);
        expectNear(node->getPosition(), Vec2(1, 0), 1e-5f);
    }
}

TEST_F(ActionsTest, ElasticOutOvershootsBeforeSettling) {
    auto* ease = EaseElasticOut::create(ScaleTo::create(1.0f, 1.0f), 0.3f);
    float highest = 0.0f;
    for (int i = 1; i < 100; ++i)
        highest = std::max(highest, ease->ease(i / 100.0f));
    EXPECT_GT(highest, 1.0f);
    auto* backIn = EaseBackIn::create(ScaleTo::create(1.0f, 1.0f));
    // Back in first pulls the other way: at 0.2 it is 0.0216 - 0.0681, about -0.046.
    EXPECT_LT(backIn->ease(0.2f), 0.0f);
}

TEST_F(ActionsTest, RotateToTakesTheShortWayAndScaleToLeavesSetScaleAlone) {
    struct Case {
        float from, to, half;
    };
    // The turn is brought within half a circle: 350 to 10 is -340 degrees, taken as +20, so
    // halfway is 360. The angle may run past 360 or below -180 on the way and is not wrapped.
    const Case cases[] = {{0, 7, 3.5f}, {7, 0, 3.5f}, {350, 10, 360}, {20, -20, 0}, {-170, 170, -180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        Node* node = addNode();
        node->setRotation(c.from);
        node->runAction(RotateTo::create(1.0f, c.to));
        advance(0.5);
        EXPECT_NEAR(node->getRotation(), c.half, 1e-2f);
    }

    // Counts calls to the virtual setScale. ScaleTo has to set the two axes without it, or a
    // subclass with its own setScale would have that code run on every frame of the animation.
    struct Button : Node {
        int setScaleCalls = 0;
        void setScale(float s) override {
            ++setScaleCalls;
            Node::setScale(s);
        }
    };
    auto* button = new Button();
    // Hands the creating reference to the pool; the scene's child list then keeps the button
    // alive.
    button->autorelease();
    scene()->addChild(button);
    button->runAction(ScaleTo::create(0.12f, 1.1f, 0.9f));
    advance(0.2);
    EXPECT_EQ(button->setScaleCalls, 0);
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.1f);
    EXPECT_FLOAT_EQ(button->getScaleY(), 0.9f);
}

TEST_F(ActionsTest, CloneRunsOnItsOwnFromTheStart) {
    Node* first = addNode();
    Node* second = addNode();
    auto* original = Sequence::create(MoveBy::create(1.0f, Vec2(10, 0)), FadeOut::create(1.0f));
    first->runAction(original);
    advance(1.5);
    // Cloned when the original is 1.5 s in, with its move done and its fade half over. After 0.5 s
    // the copy is halfway through the move and has not begun to fade, so no elapsed time came
    // along.
    second->runAction(original->clone());
    advance(0.5);
    expectNear(first->getPosition(), Vec2(10, 0));
    EXPECT_EQ(first->getOpacity(), 0);
    expectNear(second->getPosition(), Vec2(5, 0));
    EXPECT_EQ(second->getOpacity(), 255);
}

TEST_F(ActionsTest, FadesAndTintsReachTheirValues) {
    Node* node = addNode();
    node->setOpacity(0);
    node->runAction(Sequence::create(FadeIn::create(0.15f), TintTo::create(0.5f, 100, 100, 100),
                                     TintBy::create(0.5f, -50, 20, 500), nullptr));
    advance(0.15);
    EXPECT_EQ(node->getOpacity(), 255);
    advance(0.25);
    // Halfway from white to 100 is 177.5, which comes out as 178.
    EXPECT_EQ(node->getColor(), Color3B(178, 178, 178));
    advance(1.0);
    // The relative tint starts from 100 in each channel: 100 - 50 = 50, 100 + 20 = 120, and 600 is
    // cut to the top of the range.
    EXPECT_EQ(node->getColor(), Color3B(50, 120, 255));  // clamped at 255
}

TEST_F(ActionsTest, EasedSequenceRunsItsStepsAndEndsOnTheLastState) {
    Node* node = addNode();
    int calls = 0;
    // The ease drives the whole sequence by progress, t^2 of its 1 s. At 0.5 s that is 0.25 s of
    // inner time, half of the first move, so x is 25. The call comes at inner time 0.5, about 0.71
    // s on the clock.
    node->runAction(
        EaseIn::create(Sequence::create(MoveTo::create(0.5f, Vec2(50, 0)), CallFunc::create([&calls] { ++calls; }),
                                        MoveTo::create(0.5f, Vec2(50, 50))),
                       2.0f));
    advance(0.5);  // eased progress 0.25: still on the first move
    EXPECT_EQ(calls, 0);
    expectNear(node->getPosition(), Vec2(25, 0), 1e-2f);
    advance(0.5);
    // The callback must fire once on the way, though the sequence is fed progress and not time
    // steps.
    EXPECT_EQ(calls, 1);
    expectNear(node->getPosition(), Vec2(50, 50));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}
