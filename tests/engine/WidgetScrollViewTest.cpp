/*
 * Checks scrolling, bouncing, zooming and tap reporting of a scroll view, then the cloning of
 * layouts. The fixture places the view on a layer that swallows touches and logs their phases,
 * since the view must scroll without taking the touch from that layer. Offsets are those of the
 * content's lower left corner, so the top of the content is the most negative offset, -600, and 0
 * is its bottom. A counting delegate records scroll and zoom notices, and frames are advanced by
 * hand for animated movement.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "kit/SceneFixture.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Keeps only totals, because the number of scroll notices depends on how many frames a movement
// takes.
class CountingDelegate : public ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView*) override { ++scrolled; }
    void scrollViewDidZoom(ScrollView*) override { ++zoomed; }
    int scrolled = 0;
    int zoomed = 0;
};

// A screen layer that claims and swallows every touch, as the game's screens do, with a
// 300 x 400 vertical list view in it whose content is 1000 high.
class ScrollViewTest : public kit::SceneFixture {
protected:
    void SetUp() override {
        kit::SceneFixture::SetUp();
        layer = Layer::create();
        scene()->addChild(layer);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](Touch*, Event*) {
            log.push_back("began");
            return true;
        };
        listener->onTouchMoved = [this](Touch*, Event*) { log.push_back("moved"); };
        listener->onTouchEnded = [this](Touch*, Event*) { log.push_back("ended"); };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);

        view = ScrollView::create(Size(300, 400));
        view->setPosition(Vec2(100, 100));
        view->setDirection(ScrollView::Direction::VERTICAL);
        view->setContentSize(Size(300, 1000));
        view->setDelegate(&delegate);
        layer->addChild(view);
        // The view is 400 high and the content 1000, so its top is lined up at 400 - 1000 = -600.
        // Tests measure from this value.
        top = Vec2(0, 400 - 1000);
        view->setContentOffset(top);
    }

    Layer* layer = nullptr;
    ScrollView* view = nullptr;
    CountingDelegate delegate;
    Vec2 top;
    Log log;
};

TEST_F(ScrollViewTest, DragScrollsTheContentWhileTheLayerBeneathSeesTheSameTouch) {
    drag(Vec2(250, 200), Vec2(260, 350), 5);

    // The finger goes up 150 and the offset with it, from -600 to -450. The 10 it drifts sideways
    // must be dropped, as the next check shows.
    EXPECT_FLOAT_EQ(view->getContentOffset().y, top.y + 150);
    EXPECT_FLOAT_EQ(view->getContentOffset().x, 0);  // vertical only
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log.front(), "began");
    EXPECT_EQ(log.back(), "ended");
    // One moved entry for each of the five drag steps: the layer misses none of them while the
    // view scrolls.
    EXPECT_EQ(std::count(log.begin(), log.end(), "moved"), 5);
    EXPECT_GT(delegate.scrolled, 0);
}

TEST_F(ScrollViewTest, ContentSizeIsTheContainersAndTheViewKeepsItsOwnSize) {
    EXPECT_EQ(view->getContentSize().height, 1000);
    // Through a Node pointer the call reaches the view's own size; through a ScrollView pointer
    // the same name answers for the content. Code that handles the view as a plain node therefore
    // sees 400, not 1000.
    EXPECT_EQ(static_cast<Node*>(view)->getContentSize().height, 400);
    EXPECT_EQ(view->getViewSize().width, 300);
}

TEST_F(ScrollViewTest, WithoutBounceTheContentStopsAtItsEnds) {
    view->setBounceable(false);
    // Pulling down 100 from -600 would give -700, which is below the lowest offset allowed.
    drag(Vec2(250, 200), Vec2(250, 100), 4);  // pulls the top further down: already at the top
    EXPECT_FLOAT_EQ(view->getContentOffset().y, top.y);

    view->setContentOffset(Vec2(0, 500));  // past the far end is held at it
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0);
}

TEST_F(ScrollViewTest, WithBounceAnOverPulledContentSpringsBackAfterRelease) {
    drag(Vec2(250, 400), Vec2(250, 250), 4);
    // With bounce left at its default the content follows past its limit, to -600 - 150 = -750,
    // and stays there until time passes.
    EXPECT_FLOAT_EQ(view->getContentOffset().y, top.y - 150);
    EXPECT_TRUE(view->isScrolling());

    advance(1.0);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, top.y);
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(ScrollViewTest, AnimatedOffsetGlidesThereAndTellsTheDelegateOnTheWay) {
    view->setContentOffset(Vec2(0, -300), true);
    // No frame has run yet, so the animated call must not have moved the content.
    EXPECT_FLOAT_EQ(view->getContentOffset().y, top.y);
    // Placing the content in SetUp may already have been counted, so the count restarts here to
    // cover only the glide.
    delegate.scrolled = 0;
    advanceFrames(3);
    EXPECT_GT(view->getContentOffset().y, top.y);
    EXPECT_LT(view->getContentOffset().y, -300);
    advance(1.0);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -300);
    // The three frames advanced above must each have sent at least one notice.
    EXPECT_GE(delegate.scrolled, 3);
}

TEST_F(ScrollViewTest, ZoomingScalesTheContentTellsTheDelegateAndMovesItsLimits) {
    view->setZoomScale(2.0f);
    view->setZoomScale(2.0f);  // unchanged: not told again
    EXPECT_EQ(delegate.zoomed, 1);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 2.0f);
    // The limit uses the scaled height: 1000 x 2 = 2000, and 400 - 2000 = -1600.
    EXPECT_FLOAT_EQ(view->minContainerOffset().y, 400 - 2000);
    view->setZoomScale(0.0f);  // no such scale
    // A scale of zero is refused and the last valid one stays in force.
    EXPECT_FLOAT_EQ(view->getZoomScale(), 2.0f);
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewOrWithTouchOffLeaveTheContentAlone) {
    struct Case {
        Vec2 from, to;
        bool touchEnabled;
    };
    const Case cases[] = {
        {Vec2(50, 200), Vec2(50, 350), true},     // left of the view
        {Vec2(250, 600), Vec2(250, 700), true},   // above the view
        {Vec2(250, 200), Vec2(250, 350), false},  // inside, touch off
    };
    for (const Case& c : cases) {
        view->setTouchEnabled(c.touchEnabled);
        // Each case starts from the top again with an empty log, so neither scrolling nor log
        // entries carry over from the case before.
        view->setContentOffset(top);
        log.clear();
        drag(c.from, c.to, 4);
        EXPECT_FLOAT_EQ(view->getContentOffset().y, top.y);
        EXPECT_EQ(log.front(), "began");  // the layer still has the touch
    }
}

TEST_F(ScrollViewTest, ATapIsReportedButADragIsNot) {
    std::vector<Vec2> taps;
    view->setTapCallback([&](const Vec2& at) { taps.push_back(at); });
    tap(Vec2(200, 300));
    // Pressed and released by hand, because the finger has to move by 2 and 3 units in between,
    // too little to count as a drag.
    touchDown(Vec2(200, 300));
    touchMove(Vec2(202, 303));  // a tremble stays a tap
    touchUp(Vec2(202, 303));
    drag(Vec2(200, 200), Vec2(200, 300), 3);
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_EQ(taps[0], Vec2(200, 300));
    // Only the drag moved the content, by its full 100; the tremble before it left no trace in the
    // offset.
    EXPECT_FLOAT_EQ(view->getContentOffset().y, top.y + 100);
}

using LayoutTest = kit::SceneFixture;

TEST_F(LayoutTest, CloneCopiesLookSizeTouchAndChildLayouts) {
    auto* row = ui::Layout::create();
    row->setContentSize(Size(320, 60));
    row->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
    row->setBackGroundColor(Color3B(48, 48, 48));
    row->setTouchEnabled(true);
    row->setTag(7);
    auto* cell = ui::Layout::create();
    cell->setContentSize(Size(40, 40));
    cell->setName("cell");
    row->addChild(cell);

    // The clone is taken after the look, tag and child are set, so each of them has to be carried
    // over.
    ui::Layout* copy = row->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, row);
    EXPECT_EQ(copy->getContentSize().width, 320);
    EXPECT_EQ(copy->getBackGroundColorType(), ui::Layout::BackGroundColorType::SOLID);
    EXPECT_EQ(copy->getBackGroundColor(), Color3B(48, 48, 48));
    EXPECT_TRUE(copy->isTouchEnabled());
    EXPECT_EQ(copy->getTag(), 7);
    // The child is found by its copied name and must be a new node, since one node can't have two
    // parents.
    Node* cellCopy = copy->getChildByName("cell");
    ASSERT_NE(cellCopy, nullptr);
    EXPECT_NE(cellCopy, cell);
    EXPECT_EQ(cellCopy->getContentSize().height, 40);
}

}  // namespace
