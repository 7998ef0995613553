// The win show's busiest frame on the game's own card art: with the shrunk cards
// drawn from halved copies with the fast filter, the frame stays within a small
// difference of the one drawn with cairo's averaging filter from the full faces.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/Common.h"
#include "endgame/SpiralCards.h"
#include "engine/CairoRenderer.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "table/CardCodes.h"
#include "table/CardPictures.h"

using namespace engine;

namespace {

// Result of comparing two frames. The mean runs over all bytes, alpha included, while the two
// counts go up at most once for a pixel, however many of its channels differ.
struct Difference {
    double meanPerChannel = 0;
    int farPixels = 0;  ///< pixels with a channel more than 48 away
    int changedPixels = 0;
};

Difference differenceOf(const Image& a, const Image& b) {
    Difference d;
    const std::vector<unsigned char>& pa = a.getData();
    const std::vector<unsigned char>& pb = b.getData();
    // Frames of unequal size, or with no pixels, get the largest possible mean and leave both
    // counts at 0. The caller's limit of 2.0 on the mean is then what fails.
    if (pa.size() != pb.size() || pa.empty()) {
        d.meanPerChannel = 255;
        return d;
    }
    long total = 0;
    // Four bytes make a pixel. Channel differences of 3, 50, 0 and 0 add 53 to the total, and
    // their worst, 50, counts the pixel once as far and once as changed.
    for (size_t i = 0; i < pa.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 4; ++c) {
            const int delta = std::abs(pa[i + c] - pb[i + c]);
            total += delta;
            worst = std::max(worst, delta);
        }
        d.farPixels += worst > 48 ? 1 : 0;
        d.changedPixels += worst > 0 ? 1 : 0;
    }
    // Divided by bytes, not pixels: a total of 53 over a single pixel gives 13.25.
    d.meanPerChannel = static_cast<double>(total) / static_cast<double>(pa.size());
    return d;
}

// The parameter is the orientation value itself: 1 runs the test at 640 by 1136, 2 at 1136 by 640.
class WinShowShrunkCards : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        Director* director = Director::getInstance();
        director->reset();
        const bool portrait = GetParam() == 1;
        Common::CURRENT_ORIENTATION = portrait ? 1 : 2;
        const float w = portrait ? 640 : 1136, h = portrait ? 1136 : 640;
        director->setFrameSize(w, h);
        director->setDesignResolutionSize(w, h, ResolutionPolicy::NO_BORDER);
        FileUtils::getInstance()->setSearchPaths({std::string(KESTROW_BINARY_DIR) + "/resources/GamePlay"});
        // Only remembers whether the card sheet loaded, so that the test body can skip itself when
        // the art has not been built.
        art = SpriteFrameCache::getInstance()->addSpriteFramesWithFile("kestrow_cards_style0.plist");
    }
    void TearDown() override {
        Director::getInstance()->reset();
        // The orientation is a global that outlives the fixture, so a landscape run must not leave
        // its 2 behind for later tests.
        Common::CURRENT_ORIENTATION = 1;
    }
    bool art = false;
};

TEST_P(WinShowShrunkCards, TheBusiestFrameStaysCloseToTheAveragingFilters) {
    if (!art)
        GTEST_SKIP() << "the game's art is not built";
    static const int suits[4] = {SuitType::CLUB, SuitType::DIAMOND, SuitType::HEART, SuitType::SPADE};
    Director* director = Director::getInstance();
    const Size visible = director->getVisibleSize();
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(10, 90, 50, 255)));
    RefVector<Sprite> cards;
    for (int i = 0; i < 52; ++i) {
        // Cards go in suit by suit, from 13 down to 1: i = 14 gives the diamond 12. SpiralCards
        // receives them in this order.
        Sprite* card = Sprite::createWithSpriteFrameName(cardPictureName(suits[i / 13], 13 - i % 13, 0));
        ASSERT_NE(card, nullptr);
        card->setScale(0.68f);
        // The piles stand 78 apart: in a visible width of 640 their x values are 363, 441, 519 and
        // 597.
        card->setPosition(Vec2(visible.width - 277 + 78.0f * (i / 13), visible.height - 135));
        // Lower ranks lie on top of their pile, at z 1 to 13. The show goes in at 20, above them
        // all.
        scene->addChild(card, 1 + i % 13);
        cards.pushBack(card);
    }
    director->runWithScene(scene);
    SpiralCards* show = SpiralCards::create(cards);
    scene->addChild(show, 20);
    show->startAnimation();
    CairoRenderer renderer;
    director->setRenderer(&renderer);
    Image averaged, halved;
    int worstFar = 0;
    double worstMean = 0;
    // Through the flight to the busiest moment, where most cards are below half size.
    for (int frame = 1; frame <= 174; ++frame) {
        director->mainLoop(1.0f / 60);
        // Compares six moments, frames 29, 58, 87, 116, 145 and 174. The last is 2.9 s in, and
        // since 174 is a multiple of 29 the checks for the busiest frame do run.
        if (frame % 29 != 0)
            continue;
        int shrunk = 0;
        for (Sprite* card : cards)
            shrunk += card->getScale() < 0.5f ? 1 : 0;
        renderer.setUsesHalvings(false);
        // A step of length 0 draws again without moving the cards, so the two images show the same
        // moment and differ only in how shrunk cards are drawn.
        director->mainLoop(0);
        ASSERT_TRUE(renderer.getFrameImage(averaged));
        renderer.setUsesHalvings(true);
        director->mainLoop(0);
        ASSERT_TRUE(renderer.getFrameImage(halved));
        const Difference d = differenceOf(averaged, halved);
        if (frame == 174) {
            EXPECT_GE(shrunk, 20) << "the busiest frame has most cards below half size";
            // Without this check, a switch that had no effect would give two equal images and pass
            // both limits below.
            EXPECT_GT(d.changedPixels, 0) << "the shrunk cards are drawn another way";
        }
        EXPECT_LE(d.meanPerChannel, 2.0) << "frame " << frame;
        EXPECT_LE(d.farPixels, 100) << "frame " << frame;
        worstFar = std::max(worstFar, d.farPixels);
        worstMean = std::max(worstMean, d.meanPerChannel);
        // Both images of a compared frame are written out only when this variable names a
        // directory, for looking at a failure by eye.
        if (const char* dir = std::getenv("KESTROW_DRAW_DIR")) {
            averaged.saveToFile(std::string(dir) + "/win-averaged-" + std::to_string(frame) + ".png");
            halved.saveToFile(std::string(dir) + "/win-halved-" + std::to_string(frame) + ".png");
        }
    }
    RecordProperty("worst_mean_per_channel", std::to_string(worstMean));
    RecordProperty("worst_far_pixels", std::to_string(worstFar));
    std::printf("worst mean %.3f, worst far pixels %d\n", worstMean, worstFar);
    // The renderer is a local of this test, so the director has to let go of it before it goes out
    // of scope.
    director->setRenderer(nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothOrientations, WinShowShrunkCards, ::testing::Values(1, 2));

}  // namespace
