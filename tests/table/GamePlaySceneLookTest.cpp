// What the play screen looks like, drawn headless: a game under way in each
// orientation and theme. A few pixels are checked (the bars in the theme's
// colour, a card face over the felt); KESTROW_DRAW_DIR=/some/folder keeps the pictures.
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "app/Common.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "engine/CairoRenderer.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "table/CardCodes.h"
#include "table/DealGenerator.h"
#include "table/GamePlayScene.h"
#include "table/GamePlayStage.h"
#include "table/SavedGame.h"
#include "table/TableSceneFixture.h"
#include "table/TestSolver.h"

namespace {

// One test case: the screen size and the orientation number that belongs to it. The name ends up
// in the test's name and in the picture's file name.
struct Look {
    const char* name;
    engine::Size size;
    int orientation;
};

class GamePlaySceneLookTest : public TableSceneTest, public ::testing::WithParamInterface<Look> {
protected:
    GamePlaySceneLookTest() : TableSceneTest(GetParam().size, GetParam().size) {}

    // A game of deal 164 with a few cards home and a few runs moved, stored as in progress.
    void storeGameUnderWay() {
        // Plays the deal on the model alone, then stores board and moves together. The board is
        // the position after the path and the path is the undo history, so the two texts must come
        // from the same run.
        GamePlayStage stage;
        stage.dealNumber = 164;
        stage.board = BoardModel::fromDeal(generateWinnableGame(164));
        // Stops at the first position the solver finds with at least three cards on foundation 3
        // and at least one cell free.
        const auto path = testsolver::playUntil(stage.board, [](const BoardModel& b) {
            return b.cardCount({ParentType::FOUNDATION, 3}) >= 3 && b.getKestrowCount() < 4;
        });
        // Leaves only this helper when no path is found; the calling test would carry on without a
        // stored game.
        ASSERT_TRUE(path);
        for (const MoveRecord& move : *path)
            stage.board.apply(move);
        stage.moves = static_cast<int>(path->size());
        stage.score = 30;
        stage.seconds = 125;
        const auto texts = SavedGame::write(stage, *path);
        UserDataHandler::getInstance()->setGameInterMediateStage(texts.first);
        UserDataHandler::getInstance()->setGameUndoData(texts.second);
    }

    // Scene coordinates count upwards and image rows downwards: in a frame 1136 high, y = 0 is row
    // 1135. The point must lie inside the frame.
    unsigned int pixel(const engine::Image& frame, float x, float y) const {
        return frame.getPixel(static_cast<int>(x), frame.getHeight() - 1 - static_cast<int>(y));
    }
    // Red, green and blue sit in the upper three bytes and the lowest is ignored: 0x033D32FF
    // matches {3, 61, 50}. Each channel may be off by the tolerance itself, but no more.
    static bool near(unsigned int pixel, const engine::Color3B& colour, int tolerance = 6) {
        const int channels[] = {colour.r, colour.g, colour.b};
        for (int i = 0; i < 3; ++i)
            if (std::abs(static_cast<int>((pixel >> (24 - 8 * i)) & 0xff) - channels[i]) > tolerance)
                return false;
        return true;
    }
};

TEST_P(GamePlaySceneLookTest, GameUnderWayShowsTheThemeBarsAndTheCards) {
    const engine::Color3B bars[] = {{3, 61, 50}, {0, 0, 0}, {96, 27, 25}};
    Common::CURRENT_ORIENTATION = GetParam().orientation;
    Common::IS_SPLASH = false;
    for (int theme = 1; theme <= 3; ++theme) {
        // Theme and orientation are set before the scene is built, so that it is built with them.
        Common::CURRENT_THEME = theme;
        // Stored anew for each theme, so each picture starts from the same position whatever the
        // previous scene saved.
        storeGameUnderWay();
        runScene(GamePlayScene::scene(1, true));
        auto* screen = dynamic_cast<GamePlayScene*>(findByTag(LayerTag::kGamePlay));
        ASSERT_NE(screen, nullptr);
        advance(0.1);
        engine::CairoRenderer renderer;
        renderer.renderNode(director()->getRunningScene(), engine::Color4F::BLACK);
        engine::Image frame;
        ASSERT_TRUE(renderer.getFrameImage(frame));
        // Pictures are written only when the variable is set; the pixel checks run either way.
        if (const char* dir = std::getenv("KESTROW_DRAW_DIR"))
            renderer.saveFrame(std::string(dir) + "/table-" + GetParam().name + "-theme" + std::to_string(theme) +
                               ".png");

        const engine::Node* bottom = screen->getBottomBar();
        const engine::Rect bottomBox = bottom->getBoundingBox();
        EXPECT_TRUE(
            near(pixel(frame, bottomBox.getMinX() + bottomBox.size.width * 0.3f, bottomBox.getMidY()), bars[theme - 1]))
            << "theme " << theme << std::hex << " bottom bar "
            << pixel(frame, bottomBox.getMidX() * 0.6f, bottomBox.getMidY());
        // The left edge of a column's bottom card shows the white of its face.
        const Card* card = GameHandler::getInstance()->tableaus[3]->cards.front();
        const engine::Rect box = card->getBoundingBox();
        // Three points in from the edge keeps clear of the card's border and its symbols. The
        // wider tolerance below accepts channels down to 235.
        const unsigned int face = pixel(frame, box.getMinX() + 3, box.getMaxY() - box.size.height * 0.5f);
        EXPECT_TRUE(near(face, engine::Color3B(255, 255, 255), 20))
            << "theme " << theme << std::hex << " card " << face;
    }
}

// The test framework accepts only letters, digits and underscores in these names, and they must
// differ from each other.
INSTANTIATE_TEST_SUITE_P(Orientations, GamePlaySceneLookTest,
                         ::testing::Values(Look{"portrait", engine::Size(640, 1136), 1},
                                           Look{"landscape", engine::Size(1024, 768), 2}),
                         [](const ::testing::TestParamInfo<Look>& info) { return std::string(info.param.name); });

}  // namespace
