/*
 * Tests a view that shows one page at a time and turns by swipe or by call. The fixture inserts
 * three tagged pages and stores the current index at each reported turn, so tests can tell a
 * reported turn from a silent jump. Where a page really is comes from pageLeft: the page on show
 * has its left edge at 100, the view's own x. Turns glide, so tests let time pass before checking
 * where a page rests.
 */
#include <gtest/gtest.h>
#include <vector>

#include "engine/ListView.h"
#include "engine/PageView.h"
#include "kit/SceneFixture.h"

using namespace engine;

namespace {

// A 400 x 300 page view at (100, 100) with three pages tagged 200, 201, 202; it records
// the current index at every reported turn.
class PageViewTest : public kit::SceneFixture {
protected:
    void SetUp() override {
        kit::SceneFixture::SetUp();
        pages = ui::PageView::create();
        pages->setContentSize(Size(400, 300));
        pages->setPosition(Vec2(100, 100));
        for (int i = 0; i < 3; ++i) {
            ui::Layout* page = ui::Layout::create();
            page->setTag(200 + i);
            pages->insertPage(page, i);
        }
        pages->addEventListener([this](Ref* sender, ui::PageView::EventType type) {
            EXPECT_EQ(sender, pages);
            EXPECT_EQ(type, ui::PageView::EventType::TURNING);
            // The index is read during the callback, so it must be updated before the turn is
            // reported.
            turns.push_back(pages->getCurrentPageIndex());
        });
        scene()->addChild(pages);
    }

    // Where the page's left edge is in the world.
    float pageLeft(int index) const { return pages->getPage(index)->convertToWorldSpace(Vec2(0, 0)).x; }

    ui::PageView* pages = nullptr;
    std::vector<int> turns;
};

TEST_F(PageViewTest, PagesAreSizedToTheViewAndTheIndexStartsUnchosen) {
    EXPECT_EQ(pages->getPageCount(), 3);
    // Nothing has been chosen yet, so the index is -1 although page 0 is the one on show.
    EXPECT_EQ(pages->getCurrentPageIndex(), -1);
    EXPECT_EQ(pages->getPage(1)->getTag(), 201);
    EXPECT_EQ(pages->getPage(1)->getContentSize().width, 400);
    EXPECT_EQ(pages->getPage(3), nullptr);
    EXPECT_EQ(pages->getPage(-1), nullptr);
    EXPECT_FLOAT_EQ(pageLeft(0), 100);  // the first page shows meanwhile
}

TEST_F(PageViewTest, InsertingAtAnIndexPutsThePageThere) {
    ui::Layout* extra = ui::Layout::create();
    extra->setTag(299);
    pages->insertPage(extra, 1);
    // The first insertion makes four pages, so 99 is held to the end and the page becomes number
    // 4.
    pages->insertPage(ui::Layout::create(), 99);  // past the end: appended
    ASSERT_EQ(pages->getPageCount(), 5);
    EXPECT_EQ(pages->getPage(0)->getTag(), 200);
    EXPECT_EQ(pages->getPage(1)->getTag(), 299);
    EXPECT_EQ(pages->getPage(2)->getTag(), 201);
    // Neighbouring pages are one view width apart, inserted ones included.
    EXPECT_FLOAT_EQ(pageLeft(1) - pageLeft(0), 400);
}

TEST_F(PageViewTest, ScrollingInCodeGlidesReportsAndIgnoresMissingPages) {
    pages->scrollToPage(2);
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
    // The index and the report come with the call, before any frame has run; only the movement
    // takes time.
    EXPECT_EQ(turns, std::vector<int>{2});
    advance(1.0);
    EXPECT_FLOAT_EQ(pageLeft(2), 100);

    // With three pages the valid indexes are 0 to 2, so these fall just past the end, below the
    // start and far out. None may move the index or report.
    for (int missing : {3, -1, 10})
        pages->scrollToPage(missing);
    pages->setCurrentPageIndex(7);
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
    EXPECT_EQ(turns.size(), 1u);

    pages->setCurrentPageIndex(0);  // a jump: at once and unreported
    EXPECT_FLOAT_EQ(pageLeft(0), 100);
    EXPECT_EQ(turns.size(), 1u);
}

TEST_F(PageViewTest, SwipesTurnPagesAndShortOrEndSwipesSettleBack) {
    struct Case {
        float dx;
        int index;  // current index after the swipe
        bool turned;
    };
    // The rows run in order on the same view, each starting from the page the last one left. The
    // first starts with the index still at -1 but page 0 on show, so a left swipe leads to 1.
    const Case cases[] = {
        {-200, 1, true},                    // left: next page
        {-30, 1, false},                    // too short: back to the same page
        {-200, 2, true}, {-200, 2, false},  // no page after the last
        {250, 1, true},                     // right: previous page
        {250, 0, true},  {250, 0, false},   // none before the first
    };
    for (const Case& c : cases) {
        const std::size_t before = turns.size();
        drag(Vec2(300, 250), Vec2(300 + c.dx, 250), 5);
        // Lets the page settle before the next swipe starts and before its position is checked.
        advance(1.0);
        EXPECT_EQ(pages->getCurrentPageIndex(), c.index) << "swipe " << c.dx;
        // Counts only this swipe's reports, so settling back on the same page must add none.
        EXPECT_EQ(turns.size() - before, c.turned ? 1u : 0u) << "swipe " << c.dx;
        EXPECT_FLOAT_EQ(pageLeft(c.index), 100) << "swipe " << c.dx;
    }
}

TEST_F(PageViewTest, PagesFollowTheFingerDuringASwipe) {
    touchDown(Vec2(400, 250));
    touchMove(Vec2(350, 250));
    touchMove(Vec2(300, 250));
    // The finger has moved 100 to the left in two steps, so the page's edge goes from 100 to 0
    // while the touch is still down.
    EXPECT_FLOAT_EQ(pageLeft(0), 0);
    touchUp(Vec2(300, 250));
}

TEST_F(PageViewTest, ASwipeOverAListWithTouchOffTurnsThePage) {
    ui::ListView* list = ui::ListView::create();
    list->setContentSize(Size(400, 300));
    list->setTouchEnabled(false);
    // Eight rows of 60 make 480, more than the 300 shown, so the list would have room to scroll if
    // it took the touch. The rows have touch on as well, and must not hold up the swipe either.
    for (int i = 0; i < 8; ++i) {
        ui::Layout* row = ui::Layout::create();
        row->setContentSize(Size(400, 60));
        row->setTouchEnabled(true);
        list->pushBackCustomItem(row);
    }
    pages->getPage(0)->addChild(list);

    // The swipe also drops by 50, yet only the page may react to it: the list stays at its top.
    drag(Vec2(300, 250), Vec2(100, 200), 5);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    EXPECT_FLOAT_EQ(list->getScrolledFromTop(), 0);
}

TEST_F(PageViewTest, WithTouchOffSwipesDoNothing) {
    pages->setTouchEnabled(false);
    drag(Vec2(300, 250), Vec2(50, 250), 5);
    advance(1.0);
    EXPECT_EQ(pages->getCurrentPageIndex(), -1);
    EXPECT_TRUE(turns.empty());
    pages->setTouchEnabled(true);
    // The same swipe as before now turns the page, which shows that the touch setting alone
    // stopped it.
    drag(Vec2(300, 250), Vec2(50, 250), 5);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
}

}  // namespace
