// A freshly dealt board drawn headless in each orientation: every column shows its
// top card's face where the model puts it, inside the frame, and the cells and the
// foundations show their empty slots. KESTROW_DRAW_DIR=/some/folder keeps the pictures.
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "app/Common.h"
#include "app/LayerTag.h"
#include "engine/CairoRenderer.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "table/Card.h"
#include "table/Foundation.h"
#include "table/GameHandler.h"
#include "table/GamePlayScene.h"
#include "table/Kestrow.h"
#include "table/TableSceneFixture.h"
#include "table/Tableau.h"

namespace {

// One run of the test. The name ends up in both the test's name and the saved picture's file name,
// and orientation is the value for Common::CURRENT_ORIENTATION: 1 for portrait, 2 for landscape.
struct Orientation {
    const char* name;
    engine::Size size;
    int orientation;
};

class FreshDealLookTest : public TableSceneTest, public ::testing::WithParamInterface<Orientation> {
protected:
    // Giving the same size twice makes one design unit one pixel, so world coordinates can be used
    // directly to pick pixels out of the frame.
    FreshDealLookTest() : TableSceneTest(GetParam().size, GetParam().size) {}

    // The node's box in frame pixels (the design is the frame here).
    static engine::Rect worldBox(const engine::Node* node) {
        // The bounding box is in the parent's coordinates, so the parent converts it, and the node
        // must have one. Converting both corners also carries over any scale of the nodes above.
        const engine::Rect box = node->getBoundingBox();
        const engine::Node* parent = node->getParent();
        const engine::Vec2 low = parent->convertToWorldSpace(box.origin);
        const engine::Vec2 high =
            parent->convertToWorldSpace(box.origin + engine::Vec2(box.size.width, box.size.height));
        return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    }
    static bool white(const engine::Image& frame, float x, float y) {
        // World y grows upwards while image rows count from the top, so y is flipped: in a frame
        // 1136 high, y = 100 is row 1035.
        const unsigned int pixel = frame.getPixel(static_cast<int>(x), frame.getHeight() - 1 - static_cast<int>(y));
        // The three upper bytes must each reach 235, so a slightly tinted white still passes; the
        // lowest byte is not looked at.
        for (int shift : {24, 16, 8})
            if (((pixel >> shift) & 0xff) < 235)
                return false;
        return true;
    }
};

TEST_P(FreshDealLookTest, EveryColumnShowsItsTopCardAndTheSlotsStandEmpty) {
    // Both globals are set before the scene is created, so they already hold while the table is
    // laid out.
    Common::CURRENT_ORIENTATION = GetParam().orientation;
    Common::IS_SPLASH = false;
    runScene(GamePlayScene::scene(164, true));
    ASSERT_NE(findByTag(LayerTag::kGamePlay), nullptr);
    advance(0.1);
    engine::CairoRenderer renderer;
    // Anything left undrawn stays black, so a missing card face cannot pass for white. No time
    // passes between this drawing and the box measurements below, so pixels and positions describe
    // the same moment.
    renderer.renderNode(director()->getRunningScene(), engine::Color4F::BLACK);
    engine::Image frame;
    ASSERT_TRUE(renderer.getFrameImage(frame));
    if (const char* dir = std::getenv("KESTROW_DRAW_DIR"))
        renderer.saveFrame(std::string(dir) + "/fresh-deal-" + GetParam().name + ".png");

    const engine::Rect whole(0, 0, GetParam().size.width, GetParam().size.height);
    GameHandler* board = GameHandler::getInstance();
    ASSERT_EQ(board->tableaus.size(), 8u);
    for (std::size_t column = 0; column < board->tableaus.size(); ++column) {
        SCOPED_TRACE("column " + std::to_string(column + 1));
        const Tableau* pile = board->tableaus.at(column);
        // Four columns of seven and four of six make up the 52 cards. The check is fatal because
        // the code below takes the last card, which an empty pile does not have.
        ASSERT_EQ(pile->cards.size(), column < 4 ? 7u : 6u);
        // The top card lies over the others, so its whole face shows: its middle and
        // a point near its lower edge are white.
        const engine::Rect top = worldBox(pile->cards.back());
        EXPECT_TRUE(whole.containsPoint(top.origin)) << top.origin.x << "," << top.origin.y;
        // One unit inside the far corner, so a card that ends exactly on the frame's edge still
        // counts as inside: a right edge at 640 is tested at 639.
        EXPECT_TRUE(whole.containsPoint(engine::Vec2(top.getMaxX() - 1, top.getMaxY() - 1)));
        EXPECT_TRUE(white(frame, top.getMinX() + 3, top.getMidY()));
        // A fifth of the height up from the lower edge; on a card 100 high that is 20 above its
        // bottom.
        EXPECT_TRUE(white(frame, top.getMinX() + 3, top.getMinY() + top.size.height * 0.2f));
    }
    ASSERT_EQ(board->kestrows.size(), 4u);
    ASSERT_EQ(board->foundations.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i + 1));
        // Cells and foundations are different classes, so both are cast to Node to go through one
        // loop.
        for (const engine::Node* slot : {static_cast<const engine::Node*>(board->kestrows.at(i)),
                                         static_cast<const engine::Node*>(board->foundations.at(i))}) {
            const engine::Rect box = worldBox(slot);
            EXPECT_TRUE(whole.containsPoint(engine::Vec2(box.getMidX(), box.getMidY())));
            // The spot matches the one sampled on the cards, three in from the left at mid height,
            // where a card's face would be white. A card lying in a slot would therefore fail
            // here.
            EXPECT_FALSE(white(frame, box.getMinX() + 3, box.getMidY()));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Orientations, FreshDealLookTest,
                         ::testing::Values(Orientation{"portrait", engine::Size(640, 1136), 1},
                                           Orientation{"landscape", engine::Size(1024, 768), 2}),
                         [](const ::testing::TestParamInfo<Orientation>& info) {
                             // The name becomes part of the test's name, which GoogleTest limits
                             // to letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// The landscape table on the frames phones and tablets have (the design 1024 x 768 cropped to
// what each shows): every cell and foundation lies whole on the screen, the lowest foundation
// included, which a 16:9 frame cut at its lower edge.
class LandscapeFrameTest : public TableSceneTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    // The frame varies while the design stays 1024 x 768. When the full width fills a 16:9 frame,
    // only 1024 * 9 / 16 = 576 of the 768 units of height remain visible.
    LandscapeFrameTest() : TableSceneTest(GetParam(), engine::Size(1024, 768)) {}

    // The node's box in design units, as the visible area counts them.
    static engine::Rect worldBox(const engine::Node* node) {
        // Works as in the test above, but here a design unit need not be one pixel, so the result
        // may only be compared with other design coordinates.
        const engine::Rect box = node->getBoundingBox();
        const engine::Vec2 low = node->getParent()->convertToWorldSpace(box.origin);
        const engine::Vec2 high =
            node->getParent()->convertToWorldSpace(box.origin + engine::Vec2(box.size.width, box.size.height));
        return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    }
};

TEST_P(LandscapeFrameTest, EveryCellAndFoundationLiesWholeOnTheScreen) {
    Common::CURRENT_ORIENTATION = 2;
    Common::IS_SPLASH = false;
    runScene(GamePlayScene::scene(164, true));
    ASSERT_NE(findByTag(LayerTag::kGamePlay), nullptr);
    advance(0.1);
    // A cropped design does not have to start at 0,0 on the screen, so the visible origin is
    // needed along with the visible size.
    const engine::Vec2 origin = director()->getVisibleOrigin();
    const engine::Size visible = director()->getVisibleSize();
    const engine::Rect screen(origin.x, origin.y, visible.width, visible.height);
    GameHandler* board = GameHandler::getInstance();
    ASSERT_EQ(board->kestrows.size(), 4u);
    ASSERT_EQ(board->foundations.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        for (const engine::Node* slot : {static_cast<const engine::Node*>(board->kestrows.at(i)),
                                         static_cast<const engine::Node*>(board->foundations.at(i))}) {
            const engine::Rect box = worldBox(slot);
            // The text names the slot and its box, as one failure among eight slots and five
            // frames is otherwise hard to place. Comparing the pointer with this round's
            // foundation tells the two kinds apart.
            const std::string what = (slot == board->foundations.at(i) ? "foundation " : "cell ") +
                                     std::to_string(i + 1) + " " + std::to_string(box.getMinX()) + "," +
                                     std::to_string(box.getMinY()) + " to " + std::to_string(box.getMaxX()) + "," +
                                     std::to_string(box.getMaxY());
            // The limits are exact: a slot may touch the screen's edge but not cross it.
            EXPECT_GE(box.getMinY(), screen.getMinY()) << what << " runs off the screen's lower edge";
            EXPECT_LE(box.getMaxY(), screen.getMaxY()) << what << " runs off the screen's upper edge";
            EXPECT_GE(box.getMinX(), screen.getMinX()) << what;
            EXPECT_LE(box.getMaxX(), screen.getMaxX()) << what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, LandscapeFrameTest,
                         ::testing::Values(engine::Size(1024, 768), engine::Size(2048, 1536), engine::Size(2560, 1600),
                                           engine::Size(1920, 1080), engine::Size(1280, 720)),
                         [](const ::testing::TestParamInfo<engine::Size>& info) {
                             // The sizes are cut to whole numbers because a float's text would
                             // bring a decimal point, which a test name cannot hold. The result
                             // reads "1920x1080".
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

}  // namespace
