/*
 * Checks the director: how it maps frame pixels to design units, when it swaps scenes, how its
 * loop stops and ends, and in what order a frame draws nodes and runs actions and timers. The
 * layout tests are tables of cases, each with a frame and a design going in and the visible area
 * expected back. The others build a small node tree in the fixture's scene, step frames and look
 * at the nodes, a log or a recording renderer. The frames have to be stepped by hand, since
 * nothing moves between steps.
 */
#include "engine/Director.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Layer.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "kit/SceneFixture.h"

using namespace engine;

namespace {

class DirectorTest : public kit::SceneFixture {};

/// A renderer that writes down every rectangle it is asked to fill, in world space.
class RecordingRenderer : public Renderer {
public:
    struct Fill {
        Rect world;
        Color4B color;
    };
    void beginFrame(const Size&, const Color4F&) override { ++frames; }
    void drawSolidRect(const AffineTransform& toWorld, const Rect& rect, const Color4B& color) override {
        // Transforming here lets the tests compare fills with node positions directly, without
        // knowing the matrices.
        fills.push_back({toWorld.apply(rect), color});
    }
    int frames = 0;
    std::vector<Fill> fills;
};

// Leaves room for float rounding in the scale divisions, while staying far below one design unit.
void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

}  // namespace

TEST_F(DirectorTest, DesignPoliciesGiveVisibleOriginAndSize) {
    // The visible area (origin and visible) is kept apart from window, the size getWinSize
    // reports. Under NO_BORDER the window stays the full design although part of it is cropped;
    // under the fixed policies both grow together.
    struct Case {
        const char* what;
        Size frame, design;
        ResolutionPolicy policy;
        Vec2 origin;
        Size visible;
        Size window;
    };
    // NO_BORDER takes the larger of the two scales. In the first case these are 1080/768 = 1.40625
    // and 1920/1024 = 1.875, so the visible width is 1080/1.875 = 576 and the origin is (768 -
    // 576)/2 = 96. FIXED_WIDTH scales by 1.40625 instead: 1920/1.40625 is 1365.33, and the
    // expected 1366 is that rounded up to a whole unit. FIXED_HEIGHT does the same with the sides
    // exchanged.
    const Case cases[] = {
        // A tall phone crops the sides of a 768 x 1024 design.
        {"no border, tall frame",
         {1080, 1920},
         {768, 1024},
         ResolutionPolicy::NO_BORDER,
         {96, 0},
         {576, 1024},
         {768, 1024}},
        // A wide tablet crops the top and bottom.
        {"no border, wide frame",
         {1536, 1024},
         {768, 1024},
         ResolutionPolicy::NO_BORDER,
         {0, 256},
         {768, 512},
         {768, 1024}},
        {"no border, same aspect",
         {1536, 2048},
         {768, 1024},
         ResolutionPolicy::NO_BORDER,
         {0, 0},
         {768, 1024},
         {768, 1024}},
        {"no border, play design on a square frame",
         {1136, 1136},
         {640, 1136},
         ResolutionPolicy::NO_BORDER,
         {0, 248},
         {640, 640},
         {640, 1136}},
        {"show all keeps the design whole",
         {1080, 1920},
         {768, 1024},
         ResolutionPolicy::SHOW_ALL,
         {0, 0},
         {768, 1024},
         {768, 1024}},
        {"exact fit stretches",
         {1080, 1920},
         {768, 1024},
         ResolutionPolicy::EXACT_FIT,
         {0, 0},
         {768, 1024},
         {768, 1024}},
        {"fixed width grows the height",
         {1080, 1920},
         {768, 1024},
         ResolutionPolicy::FIXED_WIDTH,
         {0, 0},
         {768, 1366},
         {768, 1366}},
        {"fixed height grows the width",
         {1920, 1080},
         {1024, 768},
         ResolutionPolicy::FIXED_HEIGHT,
         {0, 0},
         {1366, 768},
         {1366, 768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        director()->setFrameSize(c.frame.width, c.frame.height);
        director()->setDesignResolutionSize(c.design.width, c.design.height, c.policy);
        expectNear(director()->getVisibleOrigin(), c.origin);
        Size visible = director()->getVisibleSize();
        EXPECT_NEAR(visible.width, c.visible.width, 0.5f);
        EXPECT_NEAR(visible.height, c.visible.height, 0.5f);
        // Compared exactly, so the rounding up to whole units under the fixed policies is pinned
        // here.
        EXPECT_EQ(director()->getWinSize(), c.window);
    }
}

TEST_F(DirectorTest, FramePixelsMapIntoTheCroppedDesign) {
    director()->setFrameSize(1080, 1920);
    director()->setDesignResolutionSize(768, 1024, ResolutionPolicy::NO_BORDER);
    // The frame's top-left pixel is the visible area's top-left corner.
    expectNear(director()->convertFrameToWorld(Vec2(0, 0)), Vec2(96, 1024));
    // The scale is 1.875 and y turns over, as frame pixels count down from the top: x = 96 +
    // 1080/1.875 = 672 and y = 1024 - 1920/1.875 = 0.
    expectNear(director()->convertFrameToWorld(Vec2(1080, 1920)), Vec2(672, 0));
    expectNear(director()->convertFrameToWorld(Vec2(540, 960)), Vec2(384, 512));
}

TEST_F(DirectorTest, AFrameLongerThanTheLayoutAspectIsLaidOutOnItsCentredPart) {
    struct Case {
        const char* what;
        Size frame, design;
        Rect layout;  // in frame pixels from the lower left
        Vec2 origin;  // the visible area, in design units
        Size visible;
        Vec2 topLeftWorld;  // where the layout part's top-left pixel lands
    };
    // For the first case the limit of 16:9 allows 1080 * 16/9 = 1920 pixels of length, and the
    // remaining 480 are split into two bands of 240. The design is then fitted to the 1080 x 1920
    // part alone. In the play design the height decides the scale, 1920/1136 = 1.690, which leaves
    // 1080/1.690 = 639 units of width and an origin of 0.5.
    const Case cases[] = {
        // A 20:9 phone shows what a 16:9 one does, with 240 pixels of band above and below.
        {"portrait 20:9", {1080, 2400}, {768, 1024}, {0, 240, 1080, 1920}, {96, 0}, {576, 1024}, {96, 1024}},
        {"landscape 20:9", {2400, 1080}, {1024, 768}, {240, 0, 1920, 1080}, {0, 96}, {1024, 576}, {0, 672}},
        {"play design on 20:9", {1080, 2400}, {640, 1136}, {0, 240, 1080, 1920}, {0.5f, 0}, {639, 1136}, {0.5f, 1136}},
        // Frames of 16:9 and shorter are the whole layout, as without a limit.
        {"portrait 16:9", {1080, 1920}, {768, 1024}, {0, 0, 1080, 1920}, {96, 0}, {576, 1024}, {96, 1024}},
        {"landscape 4:3", {2048, 1536}, {1024, 768}, {0, 0, 2048, 1536}, {0, 0}, {1024, 768}, {0, 768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        director()->setLongestLayoutAspect(16.0f / 9.0f);
        director()->setFrameSize(c.frame.width, c.frame.height);
        director()->setDesignResolutionSize(c.design.width, c.design.height, ResolutionPolicy::NO_BORDER);
        const Rect layout = director()->getLayoutRect();
        expectNear(layout.origin, c.layout.origin);
        EXPECT_NEAR(layout.size.width, c.layout.size.width, 0.5f);
        EXPECT_NEAR(layout.size.height, c.layout.size.height, 0.5f);
        expectNear(director()->getVisibleOrigin(), c.origin);
        EXPECT_NEAR(director()->getVisibleSize().width, c.visible.width, 0.5f);
        EXPECT_NEAR(director()->getVisibleSize().height, c.visible.height, 0.5f);
        EXPECT_EQ(director()->getWinSize(), c.design);
        // Touches come from the top left, y down.
        const Vec2 topLeft(layout.origin.x, c.frame.height - layout.getMaxY());
        // In the first case the layout's top edge is at 240 + 1920 = 2160 from below, so the pixel
        // is (0, 2400 - 2160) = (0, 240), and it lands on (96, 1024).
        const Vec2 world = director()->convertFrameToWorld(topLeft);
        EXPECT_NEAR(world.x, c.topLeftWorld.x, 0.5f);
        EXPECT_NEAR(world.y, c.topLeftWorld.y, 0.5f);
        // The way back must undo the mapping, including the offset of the band.
        expectNear(director()->convertWorldToFrame(world), topLeft);
    }
    // Without a limit, and after a reset, the whole frame is the layout again.
    director()->setFrameSize(1080, 2400);
    // Zero means no limit, and it takes effect without setting the frame or the design again.
    director()->setLongestLayoutAspect(0);
    EXPECT_EQ(director()->getLayoutRect().size, Size(1080, 2400));
    // The limit is put back first, so that the zero read after the reset is the reset's own work.
    director()->setLongestLayoutAspect(16.0f / 9.0f);
    director()->reset();
    // Set again so that the last check does not depend on the frame size a reset leaves.
    director()->setFrameSize(1080, 2400);
    EXPECT_EQ(director()->getLongestLayoutAspect(), 0.0f);
    EXPECT_EQ(director()->getLayoutRect().size, Size(1080, 2400));
}

TEST_F(DirectorTest, ReplaceTakesEffectAtTheEndOfTheNextFrame) {
    Scene* first = scene();
    auto* menu = Layer::create();
    first->addChild(menu);
    std::vector<std::string> seen;
    // Should this ever run, the old scene's nodes were still being stepped after their removal.
    menu->runAction(CallFunc::create([&] { seen.push_back("old scene's action"); }));
    Scene* second = Scene::create();
    director()->replaceScene(second);
    // Until the frame ends the old scene runs: its nodes may still be removed safely.
    EXPECT_EQ(director()->getRunningScene(), first);
    menu->removeFromParent();
    // Keeps the old scene alive past the swap, so that it can still be asked questions. The count
    // of 1 checked below is then this reference alone.
    RefPtr<Scene> watch(first);
    step(1.0f / 60);
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_TRUE(second->isRunning());
    EXPECT_FALSE(first->isRunning());
    EXPECT_TRUE(seen.empty());                  // removed with clean-up before the frame
    EXPECT_EQ(watch->getReferenceCount(), 1u);  // the director let go of the old scene
}

TEST_F(DirectorTest, OldSceneActionsStopWhenReplaced) {
    Scene* first = scene();
    Node* node = Node::create();
    first->addChild(node);
    int calls = 0;
    // Due after half a second. The new scene then runs for a full second, so an action that
    // outlived its scene would have been counted.
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&calls] { ++calls; })));
    runScene(Scene::create());
    advance(1.0);
    EXPECT_EQ(calls, 0);
}

TEST_F(DirectorTest, StoppedLoopRunsNothingAndEndIsRecorded) {
    Node* node = Node::create();
    scene()->addChild(node);
    node->runAction(MoveTo::create(1.0f, Vec2(100, 0)));
    director()->stopAnimation();
    advance(2.0);
    // Twice the length of the move has been asked for, so even one frame that ran would show in
    // the position.
    EXPECT_EQ(node->getPositionX(), 0.0f);
    director()->startAnimation();
    advance(1.0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);

    int endCalls = 0;
    director()->setEndHandler([&endCalls] { ++endCalls; });
    EXPECT_FALSE(director()->hasEnded());
    director()->end();
    // Ending twice must reach the handler once.
    director()->end();
    EXPECT_TRUE(director()->hasEnded());
    EXPECT_EQ(endCalls, 1);
}

TEST_F(DirectorTest, OpenURLGoesThroughTheHostHook) {
    // With no handler set the answer is false, yet the address is still remembered.
    EXPECT_FALSE(director()->openURL("https://example.com/a"));
    EXPECT_EQ(director()->getLastOpenedURL(), "https://example.com/a");
    std::string opened;
    director()->setOpenURLHandler([&opened](const std::string& url) {
        opened = url;
        return true;
    });
    // With a handler set, its return value becomes the answer.
    EXPECT_TRUE(director()->openURL("https://example.com/b"));
    EXPECT_EQ(opened, "https://example.com/b");
}

TEST_F(DirectorTest, DrawsInZOrderWithAnchorsAndNoOpacityCascade) {
    RecordingRenderer renderer;
    // The director gets a plain pointer to a local, so it is set back to null at the end of the
    // test, before the renderer goes out of scope.
    director()->setRenderer(&renderer);
    auto* table = LayerColor::create(Color4B(255, 0, 0, 0), 200, 100);
    table->setAnchorPoint(Vec2(0.5f, 0.5f));
    table->setPosition(384, 512);
    scene()->addChild(table);
    auto* top = LayerColor::create(Color4B(0, 255, 0, 255), 50, 50);
    table->addChild(top, 2);
    auto* under = LayerColor::create(Color4B(0, 0, 255, 255), 10, 10);
    table->addChild(under, -1);
    auto* hidden = LayerColor::create(Color4B(9, 9, 9, 255), 10, 10);
    hidden->setVisible(false);
    table->addChild(hidden);
    step(0.0f);
    // Four layers are in the tree but the hidden one must not be filled. The assertion also guards
    // the indexing below.
    ASSERT_EQ(renderer.fills.size(), 3u);
    // A child with a negative z is drawn before its parent, the parent next, and a child with a
    // positive z after it.
    EXPECT_EQ(renderer.fills[0].color, Color4B(0, 0, 255, 255));
    EXPECT_EQ(renderer.fills[1].color, Color4B(255, 0, 0, 0));
    // The table's opacity 0 does not reach its children.
    EXPECT_EQ(renderer.fills[2].color, Color4B(0, 255, 0, 255));
    // The anchor puts the table's centre at (384, 512), so its lower left corner is at 384 - 200/2
    // = 284 and 512 - 100/2 = 462. The child drawn on top starts from that same corner.
    EXPECT_EQ(renderer.fills[1].world, Rect(284, 462, 200, 100));
    EXPECT_EQ(renderer.fills[2].world, Rect(284, 462, 50, 50));
    // Asked for, opacity does cascade.
    renderer.fills.clear();
    table->setOpacity(128);
    table->setCascadeOpacityEnabled(true);
    step(0.0f);
    // The child's own 255 is scaled by the parent's 128: 255 * 128/255 = 128.
    EXPECT_EQ(renderer.fills[2].color.a, 128);
    director()->setRenderer(nullptr);
}

TEST_F(DirectorTest, WhatAFrameStartsFirstRunsInTheNextFrame) {
    Node* node = Node::create();
    scene()->addChild(node);
    std::vector<std::string> seen;
    // Reads the count when it is called, so each log entry carries the frame in which its callback
    // ran.
    auto frameNumber = [this] { return std::to_string(director()->getTotalFrames()); };
    // A timer that starts an action, and an action whose call schedules a timer.
    node->scheduleOnce(
        [&](float) {
            seen.push_back("timer in frame " + frameNumber());
            node->runAction(CallFunc::create([&] { seen.push_back("its call in frame " + frameNumber()); }));
        },
        0.0f, "first");
    node->runAction(CallFunc::create([&] {
        seen.push_back("call in frame " + frameNumber());
        node->schedule([&](float) { seen.push_back("its timer in frame " + frameNumber()); }, 0.0f, 0, 0.0f, "second");
    }));
    // Within a frame the actions run before the timers, as the first two entries show. The action
    // started by a timer has therefore missed its turn in frame 0. The timer scheduled by an
    // action would still have its turn to come, but it waits for frame 1 as well. The third frame
    // shows that nothing fires twice.
    advanceFrames(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"call in frame 0", "timer in frame 0", "its call in frame 1",
                                              "its timer in frame 1"}));
}
