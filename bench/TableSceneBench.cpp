// Speed of the table's scene work on a move or a new deal: making a deal's 52
// card nodes, and one column overlap fit over a full board of card nodes.
#include <benchmark/benchmark.h>
#include <vector>

#include "app/Common.h"
#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "table/CardCodes.h"
#include "table/CardPictures.h"
#include "table/GameHandler.h"

namespace {

// Card faces as plain frames of one blank picture, so no generated art is needed.
void loadBlankCardFaces() {
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    std::vector<unsigned char> pixels(104 * 144 * 4, 255);
    engine::Image image;
    image.initWithRawData(pixels.data(), 104, 144);
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(image, "bench-card-face");
    for (int suit : {SuitType::SPADE, SuitType::CLUB, SuitType::DIAMOND, SuitType::HEART})
        for (int rank = 1; rank <= 13; ++rank)
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(
                engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 104, 144)),
                cardPictureName(suit, rank, 0));
}

void DealFiftyTwoCardNodes(benchmark::State& state) {
    loadBlankCardFaces();
    int deal = 1;
    for (auto _ : state) {
        engine::AutoreleasePool pool;
        benchmark::DoNotOptimize(GameHandler::getInstance()->GenerateWinnableGame(deal++));
    }
}
BENCHMARK(DealFiftyTwoCardNodes);

// A play screen stand-in whose bottom bar the fit measures against.
struct BenchScreen : GameHandler::PlayScreen {
    engine::Node* bar = nullptr;
    engine::Node* boardScreenNode() override { return nullptr; }
    engine::Node* getBottomBar() override { return bar; }
    void calculateHints() override {}
    void runCardPlacedAnimation(Foundation*) override {}
    void checkForGameOver() override {}
};

void MarginFitOnAFullBoardOfCards(benchmark::State& state) {
    loadBlankCardFaces();
    engine::AutoreleasePool pool;
    GameHandler* board = GameHandler::getInstance();
    board->clearBoard();
    engine::RefPtr<engine::Node> table = engine::Node::create();
    table->setContentSize(engine::Size(640, 1136));
    engine::RefPtr<engine::LayerColor> topBar = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), 640, 56.8f);
    topBar->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    topBar->setPosition(320, 1107.6f);
    BenchScreen screen;
    engine::RefPtr<engine::LayerColor> bar = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), 640, 64);
    bar->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    bar->setPosition(320, 400);
    screen.bar = bar.get();
    const engine::RefVector<Card> cards = board->GenerateWinnableGame(164);
    board->drawTableau(table.get(), cards, topBar.get(), false);
    board->registerPlayScreen(&screen);
    for (auto _ : state) {
        Common::MARGIN_MULTIPLIER = 0.3f;
        board->checkForCardTouchWithBottomLayer();
    }
    board->clearBoard();
}
BENCHMARK(MarginFitOnAFullBoardOfCards);

}  // namespace
