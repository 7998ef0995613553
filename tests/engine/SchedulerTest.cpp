/*
 * Pins down when timers on a node fire and how often. The tests count runs in local variables that
 * the callbacks capture by reference, move time on, and compare the counts with what interval,
 * repeat and delay predict. Time moves in ordinary 1/60 s frames through advance and
 * advanceFrames, or in one frame of a chosen length through step, which shows whether ticks due
 * together are handled like ticks spread over many frames. The later tests cover pausing, entering
 * and leaving the scene, and work queued from other threads.
 */
#include "engine/Scheduler.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

#include "engine/Node.h"
#include "kit/SceneFixture.h"

using namespace engine;

namespace {

class SchedulerTest : public kit::SceneFixture {};

}  // namespace

// With a delay the first run comes at the delay itself, not one interval after it: 0.6 s, then 12
// more at 0.04 s steps, so the thirteenth falls at 0.6 + 0.48 = 1.08 s. A zero interval means once
// a frame, which is 30 runs in 0.5 s.
TEST_F(SchedulerTest, CountsFollowIntervalRepeatAndDelay) {
    struct Case {
        const char* what;
        float interval;
        unsigned int repeat;
        float delay;
        // Seconds that pass between scheduling and the check.
        double after;
        int runs;
    };
    const Case cases[] = {
        // n repeats give n + 1 runs; with no delay the first comes one interval in.
        {"0.04 s x 13 before the first run", 0.04f, 12, 0.0f, 0.039, 0},
        {"0.04 s x 13 at its first run", 0.04f, 12, 0.0f, 0.04, 1},
        {"0.04 s x 13 at the end", 0.04f, 12, 0.0f, 0.52, 13},
        {"0.04 s x 13 long after", 0.04f, 12, 0.0f, 5.0, 13},
        {"delay 0.6 not yet", 0.04f, 12, 0.6f, 0.59, 0},
        {"delay 0.6 first run", 0.04f, 12, 0.6f, 0.6, 1},
        {"delay 0.6 then every 0.04", 0.04f, 12, 0.6f, 0.6 + 12 * 0.04, 13},
        {"one second for ten seconds", 1.0f, Node::REPEAT_FOREVER, 0.0f, 10.0, 10},
        {"once after a delay", 0.0f, 0, 0.5f, 3.0, 1},
        {"every frame", 0.0f, Node::REPEAT_FOREVER, 0.0f, 0.5, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = addNode();
        int runs = 0;
        node->schedule([&runs](float) { ++runs; }, c.interval, c.repeat, c.delay, "count");
        advance(c.after);
        EXPECT_EQ(runs, c.runs);
        // Removal drops the timer. It holds a reference to this round's runs, so it must not fire
        // once the round is over.
        node->removeFromParent();
    }
}

TEST_F(SchedulerTest, ShortIntervalCatchesUpWithinOneFrame) {
    Node* node = addNode();
    int runs = 0;
    node->schedule([&runs](float) { ++runs; }, 0.0008f, Node::REPEAT_FOREVER, 0.2f, "fast");
    advance(0.2);
    // The delay has just passed, so only the first run is due; the short interval counts from
    // here.
    EXPECT_EQ(runs, 1);
    advanceFrames(1);
    // 1/60 s holds 20.8 intervals of 0.0008 s.
    EXPECT_GE(runs, 1 + 20);
    // Whether 20 or 21 ticks fit depends on the fraction of an interval left over from the frame
    // before.
    EXPECT_LE(runs, 1 + 21);
    advance(1.0);
    // 61 frames after the first run make 1.0167 s, or about 1270.8 intervals; the tolerance of 2
    // absorbs rounding and the unfinished interval.
    EXPECT_NEAR(runs, 1 + (1.0 + 1.0 / 60) / 0.0008, 2);
}

TEST_F(SchedulerTest, OneLargeStepRunsAsManyTimesAsSmallSteps) {
    Node* a = addNode();
    int smallSteps = 0;
    // Seven runs, the last at 0.1 + 6 * 0.25 = 1.6 s, so both ways of spending 2 s end well past
    // it and rounding in the small steps cannot change the count.
    a->schedule([&smallSteps](float) { ++smallSteps; }, 0.25f, 6, 0.1f, "t");
    for (int i = 0; i < 200; ++i)
        step(0.01f);
    EXPECT_EQ(smallSteps, 7);
    Node* b = addNode();
    int oneStep = 0;
    b->schedule([&oneStep](float) { ++oneStep; }, 0.25f, 6, 0.1f, "t");
    // All seven runs fall due inside this single frame, and none may be merged or skipped.
    step(2.0f);
    EXPECT_EQ(oneStep, 7);
}

TEST_F(SchedulerTest, CallbackMayUnscheduleItselfAndOthers) {
    Node* node = addNode();
    Node* other = addNode();
    int runs = 0, otherRuns = 0;
    node->schedule(
        [&](float) {
            ++runs;
            if (runs == 3) {
                // The callback removes the timer that is running it and goes on to use its
                // captures, so the scheduler has to keep the function alive until it returns.
                node->unschedule("self");
                other->unscheduleAllCallbacks();
            }
        },
        0.1f, "self");
    other->schedule([&otherRuns](float) { ++otherRuns; }, 0.1f, "other");
    advance(0.25);
    // Runs at 0.1 and 0.2 s are over; the next is due at 0.3 s, early in the long frame that
    // follows.
    ASSERT_EQ(runs, 2);
    // In one long frame the third run stops everything; ticks already due may not run after.
    step(1.0f);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(node->isScheduled("self"));
    EXPECT_FALSE(other->isScheduled("other"));
    // How often the other timer ran in the long frame before it was stopped is left open; only
    // later runs are ruled out.
    int before = otherRuns;
    advance(1.0);
    EXPECT_EQ(otherRuns, before);
}

TEST_F(SchedulerTest, UnscheduleThenScheduleRestartsThePhase) {
    Node* node = addNode();
    int runs = 0;
    node->schedule([&runs](float) { ++runs; }, 1.0f, "timer");
    advance(0.75);
    // Scheduling a key that runs changes nothing about its phase...
    node->schedule([&runs](float) { runs += 100; }, 1.0f, "timer");
    advance(0.25);
    // A count of 1 shows that the first callback was kept too: the second one would have added
    // 100.
    EXPECT_EQ(runs, 1);
    advance(0.5);
    node->unschedule("timer");
    node->schedule([&runs](float) { ++runs; }, 1.0f, "timer");
    // ...while unscheduling first starts the count again.
    advance(0.75);
    // The old phase would have fired 0.5 s after the restart, so an unchanged count at 0.75 s
    // proves that the count began anew.
    EXPECT_EQ(runs, 1);
    advance(0.25);
    EXPECT_EQ(runs, 2);
}

TEST_F(SchedulerTest, PausedTargetsStandStillAndResumeWhereTheyWere) {
    Node* node = addNode();
    int runs = 0;
    node->schedule([&runs](float) { ++runs; }, 1.0f, "timer");
    advance(0.5);
    node->pause();
    advance(5.0);
    EXPECT_EQ(runs, 0);
    node->resume();
    advance(0.5);
    // 0.5 s before the pause and 0.5 s after it make up the interval; the 5 s between do not
    // count.
    EXPECT_EQ(runs, 1);
    // A timer scheduled while paused waits too.
    node->pause();
    int later = 0;
    // The pause belongs to the node and not to single timers, so a new timer on a paused node is
    // held as well.
    node->schedule([&later](float) { ++later; }, 0.1f, "later");
    advance(1.0);
    EXPECT_EQ(later, 0);
    node->resume();
    advance(0.1);
    EXPECT_EQ(later, 1);
}

TEST_F(SchedulerTest, NodeOutsideTheSceneWaitsUntilItEnters) {
    RefPtr<Node> held(Node::create());  // no parent yet: nothing else keeps it past the frame
    Node* node = held.get();
    int runs = 0;
    node->schedule([&runs](float) { ++runs; }, 0.5f, "timer");
    advance(2.0);
    EXPECT_EQ(runs, 0);
    scene()->addChild(node);
    advance(0.5);
    // One run, not five: the 2 s spent outside the scene are not made up for on entering.
    EXPECT_EQ(runs, 1);
    // Removal with clean-up drops its timers; without, they only wait.
    node->removeFromParentAndCleanup(false);
    EXPECT_TRUE(node->isScheduled("timer"));
    scene()->addChild(node);
    // The plain removal cleans up, unlike the call with false above, so a node that is to keep its
    // timers must not leave the scene this way.
    node->removeFromParent();
    EXPECT_FALSE(node->isScheduled("timer"));
}

TEST_F(SchedulerTest, MemberFunctionTimersAreKeyedByTheFunction) {
    struct Clock : Node {
        int ticks = 0;
        int nudges = 0;
        void tick(float) { ++ticks; }
        void nudge(float) { ++nudges; }
    };
    auto* clock = new Clock();
    // Gives up the creator's reference at the end of the frame; the scene, as parent, then keeps
    // the node alive.
    clock->autorelease();
    scene()->addChild(clock);
    clock->schedule(&Clock::tick, 1.0f);
    EXPECT_TRUE(clock->isScheduled(&Clock::tick));
    // Two member functions of the same class and signature must still count as different keys.
    EXPECT_FALSE(clock->isScheduled(&Clock::nudge));
    clock->scheduleOnce(&Clock::nudge, 0.5f);
    advance(3.0);
    EXPECT_EQ(clock->ticks, 3);
    EXPECT_EQ(clock->nudges, 1);
    clock->unschedule(&Clock::tick);
    advance(3.0);
    EXPECT_EQ(clock->ticks, 3);
}

TEST_F(SchedulerTest, WorkFromOtherThreadsRunsAtTheNextFrame) {
    std::vector<int> order;
    std::thread([&] {
        // Each job takes i by value, because the loop has ended by the time the job runs.
        for (int i = 0; i < 3; ++i)
            director()->getScheduler()->runOnEngineThread([&order, i] { order.push_back(i); });
    }).join();
    // The thread has been joined, so an empty list means the work was queued and not run on the
    // calling thread.
    EXPECT_TRUE(order.empty());
    // Work runs even while the director is paused: replies must not wait for a resume.
    director()->pause();
    // A frame of no length is enough to run the queue, and it keeps the order in which one thread
    // handed the work over.
    step(0.0f);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));

    // Many threads at once lose nothing; work handed over while the queue runs waits a frame.
    int done = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            // done is a plain int: the threads only queue the increments, which all run on the
            // engine thread.
            for (int i = 0; i < 500; ++i)
                director()->getScheduler()->runOnEngineThread([&done] { ++done; });
        });
    for (auto& thread : threads)
        thread.join();
    // Queued last, this job adds another while the queue is being run. Its million stands apart
    // from the 4000 single increments, so the sums tell a job run too early from one that was
    // lost.
    director()->getScheduler()->runOnEngineThread(
        [&] { director()->getScheduler()->runOnEngineThread([&done] { done += 1000000; }); });
    step(0.0f);
    EXPECT_EQ(done, 8 * 500);
    step(0.0f);
    EXPECT_EQ(done, 8 * 500 + 1000000);
}

TEST_F(SchedulerTest, DestroyedTargetLeavesNoPausedStateBehind) {
    Node* node = addNode();
    // Pausing a node without timers still leaves a state for it in the scheduler, which has to go
    // when the node does.
    node->pause();
    node->removeFromParent();
    advanceFrames(1);  // the pool drains: the node is gone
    // Whatever lands at a reused address must start unpaused.
    EXPECT_EQ(director()->getScheduler()->getTimerCount(), 0u);
    Node* fresh = addNode();
    int runs = 0;
    fresh->schedule([&runs](float) { ++runs; }, 0.0f, "frame");
    advanceFrames(2);
    // A paused state inherited from the dead node would leave this at 0.
    EXPECT_EQ(runs, 2);
}
