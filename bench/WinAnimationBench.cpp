// One drawn frame of the win animation at its busiest, 2.9 s in: all 52 cards in
// flight on their spirals (each running its path, turn, shrink and end spin) and
// the first burst's four suit emitters; next to one drawn frame of the plain table
// with the same 52 cards resting on their columns. Both at 640 x 1136 through the
// cairo renderer; the frames are drawn with no time passing, so every frame is the
// same one. The ratio of the two is what the show adds to a frame.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Common.h"
#include "endgame/SpiralCards.h"
#include "engine/CairoRenderer.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"

using namespace engine;

namespace {

constexpr int kCardW = 104, kCardH = 144;
constexpr float kCardScale = 0.68f;

Texture2D* plainTexture(const std::string& key, int width, int height, unsigned char shade) {
    if (Texture2D* known = TextureCache::getInstance()->getTextureForKey(key))
        return known;
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4, shade);
    for (size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    Image image;
    image.initWithRawData(pixels.data(), width, height);
    return TextureCache::getInstance()->addImage(image, key);
}

// The play screen's stand-in: green cloth, and a table node holding 52 cards.
Scene* tableScene(RefVector<Sprite>& cards, bool onFoundations) {
    Director* director = Director::getInstance();
    director->reset();
    director->setFrameSize(640, 1136);
    director->setDesignResolutionSize(640, 1136, ResolutionPolicy::NO_BORDER);
    Texture2D* face = plainTexture("bench:card", kCardW, kCardH, 250);
    // The emitters load their suit pictures by file name, as in the game.
    const std::string folder = "/tmp/kestrow-bench-suits";
    std::system(("mkdir -p " + folder).c_str());
    std::vector<unsigned char> suitPixels(32 * 32 * 4, 255);
    Image suit;
    suit.initWithRawData(suitPixels.data(), 32, 32);
    for (const char* name : {"club.png", "diamond.png", "heart.png", "spade.png"})
        suit.saveToFile(folder + "/" + name);
    FileUtils::getInstance()->addSearchPath(folder);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(10, 90, 50, 255)));
    Node* table = Node::create();
    table->setContentSize(Size(640, 1136));
    scene->addChild(table, 1);
    for (int i = 0; i < 52; ++i) {
        Sprite* card = Sprite::createWithTexture(face);
        card->setScale(kCardScale);
        // Kings first, thirteen to a foundation; or the dealt columns.
        card->setPosition(onFoundations ? Vec2(363.0f + 78.0f * (i / 13), 1001.0f)
                                        : Vec2(44.0f + 79.0f * (i % 8), 888.0f - 34.0f * (i / 8)));
        table->addChild(card, i % 13);
        cards.pushBack(card);
    }
    return scene;
}

void drawFrames(benchmark::State& state) {
    Director* director = Director::getInstance();
    CairoRenderer renderer;
    director->setRenderer(&renderer);
    for (auto _ : state)
        director->mainLoop(0.0f);
    director->setRenderer(nullptr);
    director->reset();
}

void BM_WinAnimationBusiestFrame(benchmark::State& state) {
    Common::CURRENT_ORIENTATION = 1;
    RefVector<Sprite> cards;
    Scene* scene = tableScene(cards, true);
    Director* director = Director::getInstance();
    director->runWithScene(scene);
    SpiralCards* show = SpiralCards::create(cards);
    scene->addChild(show, 10);
    show->startAnimation();
    for (int frame = 0; frame < 174; ++frame)  // 2.9 s
        director->mainLoop(1.0f / 60);
    int flying = 0;
    for (Sprite* card : cards)
        flying += card->getNumberOfRunningActions() > 0 ? 1 : 0;
    int emitters = 0;
    for (Node* child : show->getChildren())
        emitters += dynamic_cast<ParticleSystem*>(child) != nullptr ? 1 : 0;
    if (flying != 52 || emitters != 4) {
        state.SkipWithError("the show is not at its busiest");
        director->reset();
        return;
    }
    drawFrames(state);
    state.counters["cards_in_flight"] = flying;
    state.counters["emitters"] = emitters;
}

void BM_PlainTableFrameOfTheSameCards(benchmark::State& state) {
    RefVector<Sprite> cards;
    Director::getInstance()->runWithScene(tableScene(cards, false));
    Director::getInstance()->mainLoop(1.0f / 60);
    drawFrames(state);
}

}  // namespace

BENCHMARK(BM_WinAnimationBusiestFrame)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_PlainTableFrameOfTheSameCards)->Unit(benchmark::kMillisecond)->Repetitions(5);
