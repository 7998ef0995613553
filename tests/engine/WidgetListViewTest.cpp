/*
 * Exercises a list that builds its rows from a template, scrolls by drag, selects by tap and shows
 * a scroll bar. The fixture lays the list over a layer that would claim the touches the list lets
 * through, so the layer's counter tells who got a touch. Row positions are measured in world
 * coordinates through itemTop, which makes scrolling visible as a change from the resting top at
 * 500. Selection arrives as a start and end pair of events.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Layer.h"
#include "engine/ListView.h"
#include "kit/SceneFixture.h"

using namespace engine;

namespace {

// A 300 x 400 list at (100, 100) over a screen layer that claims every touch; ten rows
// of 300 x 60 copied from a template, 15 apart.
class ListViewTest : public kit::SceneFixture {
protected:
    void SetUp() override {
        kit::SceneFixture::SetUp();
        Layer* screen = Layer::create();
        scene()->addChild(screen);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++screenTouches;
            return true;
        };
        // Scene graph priority offers a touch to what is drawn on top first. The list is added as
        // a child of this layer, so it gets its chance before the layer does.
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, screen);

        list = ui::ListView::create();
        list->setContentSize(Size(300, 400));
        list->setPosition(Vec2(100, 100));
        list->setItemsMargin(15);
        model = ui::Layout::create();
        model->setContentSize(Size(300, 60));
        model->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
        model->setBackGroundColor(Color3B(48, 48, 48));
        model->setTouchEnabled(true);
        // The template must be complete and set before the loop below, since each default item is
        // copied from it.
        list->setItemModel(model);
        for (int i = 0; i < 10; ++i)
            list->pushBackDefaultItem();
        list->addEventListener([this](Ref*, ui::ListView::EventType type) {
            events.push_back(type == ui::ListView::EventType::ON_SELECTED_ITEM_START ? "start" : "end");
        });
        screen->addChild(list);
    }

    // The world y of the item's top edge.
    float itemTop(int index) const {
        // Measured from the row's own height and converted to world space, so the result includes
        // both the list's position and its scrolling.
        ui::Widget* item = list->getItem(index);
        return item->convertToWorldSpace(Vec2(0, item->getContentSize().height)).y;
    }

    ui::ListView* list = nullptr;
    ui::Layout* model = nullptr;
    std::vector<std::string> events;
    int screenTouches = 0;
};

TEST_F(ListViewTest, ItemsAreCopiesOfTheTemplateStackedFromTheTop) {
    ASSERT_EQ(list->getItems().size(), 10u);
    auto* first = dynamic_cast<ui::Layout*>(list->getItem(0));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, model);
    EXPECT_NE(list->getItem(0), list->getItem(1));
    EXPECT_EQ(first->getBackGroundColor(), Color3B(48, 48, 48));
    EXPECT_TRUE(first->isTouchEnabled());
    EXPECT_FLOAT_EQ(itemTop(0), 500);  // the list's top edge
    // One row plus one margin: 60 + 15 = 75.
    EXPECT_FLOAT_EQ(itemTop(0) - itemTop(1), 75);
    // Margins lie only between rows, so ten rows have nine of them: 600 + 135 = 735, which is 335
    // more than the view can show.
    EXPECT_FLOAT_EQ(list->getScrollView()->getContentSize().height, 10 * 60 + 9 * 15);
}

TEST_F(ListViewTest, ATapSelectsTheItemUnderItAndADragScrolls) {
    // The second row covers y from 365 to 425, so the tap lands at 395.
    tap(Vec2(200, 500 - 75 - 30));  // the middle of the second row
    EXPECT_EQ(list->getCurSelectedIndex(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));

    drag(Vec2(200, 200), Vec2(200, 350), 5);
    // The finger rises 150 and the content follows: 500 + 150 = 650. That is within the 335 the
    // list can scroll, so no end limit interferes.
    EXPECT_FLOAT_EQ(itemTop(0), 650);
    EXPECT_EQ(events.size(), 2u);  // a drag selects nothing
    EXPECT_EQ(screenTouches, 0);   // the list kept its touches
}

TEST_F(ListViewTest, WithTouchOffItNeitherScrollsNorSelectsAndTheTouchGoesBeneath) {
    list->setTouchEnabled(false);
    drag(Vec2(200, 200), Vec2(200, 350), 5);
    tap(Vec2(200, 470));
    EXPECT_FLOAT_EQ(itemTop(0), 500);
    EXPECT_EQ(list->getCurSelectedIndex(), -1);
    EXPECT_TRUE(events.empty());
    // The drag and the tap each begin one touch, and both reach the layer beneath.
    EXPECT_EQ(screenTouches, 2);
}

TEST_F(ListViewTest, ScrollBarKeepsItsCornerWidthAndColourAndHidesWhenOffOrNotNeeded) {
    list->setScrollBarPositionFromCorner(Vec2(7, 7));
    list->setScrollBarColor(Color3B(200, 200, 200));
    list->setScrollBarWidth(7);
    LayerColor* bar = list->getScrollBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->getColor(), Color3B(200, 200, 200));
    EXPECT_FLOAT_EQ(bar->getContentSize().width, 7);
    const Rect box = bar->getBoundingBox();
    // The corner offset is taken from the view's top right corner, so the bar's right edge is at
    // 293 and its top at 393.
    EXPECT_FLOAT_EQ(box.getMaxX(), 300 - 7);
    EXPECT_FLOAT_EQ(box.getMaxY(), 400 - 7);

    drag(Vec2(200, 200), Vec2(200, 300), 4);  // the bar slides down as the content goes up
    EXPECT_LT(bar->getBoundingBox().getMaxY(), 400 - 7);

    list->setScrollBarEnabled(false);
    EXPECT_FALSE(bar->isVisible());
    list->setScrollBarEnabled(true);
    // The bar is switched back on first, so that it hides here because the list is empty and not
    // because it is disabled.
    list->removeAllItems();
    EXPECT_FALSE(bar->isVisible());  // nothing to scroll
}

TEST_F(ListViewTest, RemovingAllItemsAndJumpingToTopResetTheList) {
    // Scrolls away from the top first; otherwise the jump would have nothing to undo.
    drag(Vec2(200, 200), Vec2(200, 350), 5);
    list->jumpToTop();
    EXPECT_FLOAT_EQ(itemTop(0), 500);

    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    auto* row = ui::Layout::create();
    row->setContentSize(Size(100, 50));
    list->setGravity(ui::ListView::Gravity::CENTER_HORIZONTAL);
    list->pushBackCustomItem(row);
    EXPECT_FLOAT_EQ(itemTop(0), 500);
    // A 100-wide row centred in a 300-wide list leaves 100 on its left, added to the list's own x
    // of 100.
    EXPECT_FLOAT_EQ(row->convertToWorldSpace(Vec2(0, 0)).x, 100 + 100);
}

TEST_F(ListViewTest, AddedItemsKeepWhatIsShownAtTheTop) {
    drag(Vec2(200, 200), Vec2(200, 300), 4);
    const float shown = itemTop(0);
    list->pushBackDefaultItem();
    // The new row makes the content 75 higher. Offsets counted from the bottom would shift the
    // visible rows by that amount, so the list has to make up for it.
    EXPECT_FLOAT_EQ(itemTop(0), shown);
}

}  // namespace
