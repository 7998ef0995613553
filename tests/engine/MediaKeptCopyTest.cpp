// Labels and upright scaled pictures keep their drawn copies from frame to frame;
// what reaches the frame must be byte for byte what drawing them afresh gives.
#include <algorithm>
#include <cairo.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "MediaDrawFixture.h"
#include "engine/CairoRenderer.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/KeptCopy.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

using namespace engine;

namespace {

constexpr int kW = 640, kH = 1136;

std::string cardName(int i) {
    static const char* const suits[4] = {"Club/club", "Diamond/diamond", "Heart/heart", "Spade/spade"};
    return std::string(suits[(i / 13) % 4]) + "_" + std::to_string(i % 13 + 1) + "_0.png";
}

class KeptCopies : public ::testing::Test {
protected:
    void SetUp() override {
        art = media_test::frameWithCardSheet(kW, kH);
        fresh.setUsesKeptCopies(false);
    }
    void TearDown() override {
        scene = nullptr;
        AutoreleasePool::current().clear();
        Director::getInstance()->reset();
    }

    // A dealt table: cards of the game's sheet at the table's scale, on and off
    // whole pixels, and labels of every kind the screens use.
    void buildTable() {
        scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(10, 90, 50, 255)));
        for (int i = 0; i < 60; ++i) {
            Sprite* card = Sprite::createWithSpriteFrameName(cardName(i));
            card->setScale(i % 7 == 0 ? 0.5f : 0.68f);
            card->setPosition(Vec2(45.0f + (i % 8) * 78.3f, 900.0f - (i / 8) * 40.17f));
            if (i % 11 == 0)
                card->setOpacity(180);
            if (i % 13 == 0)
                card->setFlippedX(true);
            scene->addChild(card, i);
            cards.push_back(card);
        }
        for (int i = 0; i < 10; ++i) {
            Label* label = i % 3 == 0 ? Label::createWithSystemFont("Moves " + std::to_string(i * 17), "", 28)
                                      : Label::createWithSystemFont("Score 12,345 und Zeit", "", 22, Size(150, 40),
                                                                    TextHAlignment::CENTER, TextVAlignment::CENTER);
            label->setPosition(Vec2(100.25f + (i % 2) * 400.5f, 1100.0f - (i / 2) * 40.6f));
            if (i % 4 == 1)
                label->setTextColor(Color4B(255, 220, 90, 200));
            if (i == 5)
                label->setScale(1.3f);
            scene->addChild(label, 100);
            labels.push_back(label);
        }
    }

    std::vector<unsigned char> draw(CairoRenderer& renderer) {
        renderer.renderNode(scene.get(), Color4F::BLACK);
        Image image;
        EXPECT_TRUE(renderer.getFrameImage(image));
        return image.getData();
    }

    // How many pixels differ, and the largest difference of a channel.
    static std::string difference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
        if (a.size() != b.size())
            return "frames of different sizes";
        int pixels = 0, most = 0, firstX = -1, firstY = -1;
        for (size_t i = 0; i < a.size(); i += 4) {
            int worst = 0;
            for (size_t c = 0; c < 4; ++c)
                worst = std::max(worst, std::abs(a[i + c] - b[i + c]));
            if (worst > 0 && pixels++ == 0) {
                firstX = static_cast<int>(i / 4 % kW);
                firstY = static_cast<int>(i / 4 / kW);
            }
            most = std::max(most, worst);
        }
        return std::to_string(pixels) + " pixels differ, by up to " + std::to_string(most) + ", the first at (" +
               std::to_string(firstX) + ", " + std::to_string(firstY) + ") from the top left";
    }

    // Three frames with kept copies (drawn afresh, copies made, copies used), each
    // the same as one drawn afresh.
    void expectSameAsFresh(const char* what) {
        const std::vector<unsigned char> expected = draw(fresh);
        for (int frame = 0; frame < 3; ++frame) {
            const std::vector<unsigned char> drawn = draw(keeping);
            EXPECT_TRUE(drawn == expected) << what << ", frame " << frame << ": " << difference(drawn, expected);
        }
    }

    bool art = false;
    RefPtr<Scene> scene;
    std::vector<Sprite*> cards;
    std::vector<Label*> labels;
    CairoRenderer fresh, keeping;
};

TEST_F(KeptCopies, TheTableDrawnFromKeptCopiesIsTheTableDrawnAfresh) {
    if (!art)
        GTEST_SKIP() << "the game's art is not built";
    buildTable();
    expectSameAsFresh("at rest");
    // Moved by whole pixels the copies are reused; by a fraction, or scaled, or
    // changed in any way the copy shows, they are made again.
    for (Sprite* card : cards)
        card->setPosition(card->getPosition() + Vec2(3, -2));
    for (Label* label : labels)
        label->setPosition(label->getPosition() + Vec2(-5, 1));
    expectSameAsFresh("moved by whole pixels");
    for (Sprite* card : cards)
        card->setPosition(card->getPosition() + Vec2(0.37f, 0.61f));
    labels[0]->setPosition(labels[0]->getPosition() + Vec2(0.5f, 0.25f));
    expectSameAsFresh("moved by fractions");
    cards[3]->setScale(0.7f);
    cards[4]->setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(cardName(40)));
    cards[5]->setColor(Color3B(200, 200, 255));
    cards[6]->setOpacity(90);
    labels[1]->setString("Another text");
    labels[2]->setTextColor(Color4B(255, 0, 0, 255));
    labels[3]->setDimensions(220, 50);
    labels[4]->setAlignment(TextHAlignment::RIGHT);
    labels[6]->setFontSize(30);
    expectSameAsFresh("changed");
}

TEST_F(KeptCopies, AMovingCardIsDrawnAfreshAndKeepsNothing) {
    if (!art)
        GTEST_SKIP() << "the game's art is not built";
    const size_t before = KeptCopy::keptBytes();
    scene = Scene::create();
    Sprite* card = Sprite::createWithSpriteFrameName(cardName(0));
    card->setScale(0.68f);
    scene->addChild(card);
    for (int frame = 0; frame < 5; ++frame) {
        card->setPosition(Vec2(100 + frame * 1.3f, 300));
        const std::vector<unsigned char> expected = draw(fresh);
        EXPECT_TRUE(draw(keeping) == expected) << "frame " << frame;
        EXPECT_EQ(KeptCopy::keptBytes(), before) << "frame " << frame;
    }
    // At rest it keeps a copy; the copy goes with the card.
    draw(keeping);
    EXPECT_GT(KeptCopy::keptBytes(), before);
    scene = nullptr;
    AutoreleasePool::current().clear();
    EXPECT_EQ(KeptCopy::keptBytes(), before);
}

TEST_F(KeptCopies, APictureDrawnIntoAgainIsDrawnAgain) {
    // A render texture's picture shown scaled: each time it is drawn into, the
    // sprite showing it shows the new pixels, not its kept copy.
    scene = Scene::create();
    RenderTexture* canvas = RenderTexture::create(120, 90);
    ASSERT_NE(canvas, nullptr);
    Sprite* shown = Sprite::createWithTexture(canvas->getTexture());
    shown->setScale(0.73f);
    shown->setPosition(Vec2(200.4f, 300.2f));
    scene->addChild(shown);
    const float colours[3][3] = {{1, 0, 0}, {0.2f, 0.8f, 0.1f}, {0.9f, 0.9f, 0.2f}};
    for (const auto& c : colours) {
        canvas->clear(c[0], c[1], c[2], 1);
        expectSameAsFresh("after the render texture changed");
    }
}

TEST_F(KeptCopies, CopiesStayWithinTheirBudgetAndThePictureStillDraws) {
    // Full-frame pictures, more than the budget holds: those past it draw afresh.
    scene = Scene::create();
    std::vector<unsigned char> pixels(static_cast<size_t>(kW) * kH * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(i * 7 % 251);
    for (size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 60;
    Image image;
    image.initWithRawData(pixels.data(), kW, kH);
    Texture2D* texture = new Texture2D();
    ASSERT_TRUE(texture->initWithImage(image));
    for (int i = 0; i < 5; ++i) {
        Sprite* back = Sprite::createWithTexture(texture);
        back->setScale(0.9f + 0.01f * i);
        back->setPosition(Vec2(kW / 2.0f, kH / 2.0f));
        scene->addChild(back);
    }
    texture->release();
    expectSameAsFresh("past the budget");
    EXPECT_LE(KeptCopy::keptBytes(), KeptCopy::budgetBytes());
    EXPECT_GT(KeptCopy::keptBytes(), 0u);
}

// The decisions of the kept copies' books, on copies of known sizes.
class KeptCopyBooks : public ::testing::Test {
protected:
    void SetUp() override { KeptCopy::budgetForFrame(kBudgetW, kBudgetH); }
    void TearDown() override { KeptCopy::budgetForFrame(kW, kH); }

    // A 64 x 64 copy: a sixteenth of the budget of a 64 x 64 frame.
    static constexpr int kBudgetW = 64, kBudgetH = 64, kSide = 64;
    static constexpr size_t kCopyBytes = static_cast<size_t>(kSide) * kSide * 4;
    static KeptCopy::Key key(double n) {
        KeptCopy::Key k{};
        k[0] = n;
        return k;
    }
    static bool keepOne(KeptCopy& copy, double n) {
        if (!copy.admit(key(n), kCopyBytes))
            return false;
        copy.keep(key(n), cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide), 0, 0);
        return true;
    }
};

TEST_F(KeptCopyBooks, TheBudgetHoldsFourFramesOfPixelsOfTheFrameDrawn) {
    const struct { int w, h; } frames[] = {{640, 1136}, {1080, 1920}, {1440, 2560}, {64, 64}};
    for (const auto& f : frames) {
        KeptCopy::budgetForFrame(f.w, f.h);
        EXPECT_EQ(KeptCopy::budgetBytes(), KeptCopy::kFramesKept * static_cast<size_t>(f.w) * f.h * 4)
            << f.w << " x " << f.h;
    }
}

TEST_F(KeptCopyBooks, ARefusalIsRememberedUntilTheKeyChanges) {
    const size_t before = KeptCopy::keptBytes();
    KeptCopy copy;
    const size_t tooBig = KeptCopy::budgetBytes() + 1;
    EXPECT_FALSE(copy.admit(key(1), tooBig));
    EXPECT_TRUE(copy.refused(key(1)));
    // Asked again for the same key, it is refused before any size is weighed.
    EXPECT_FALSE(copy.admit(key(1), 1));
    EXPECT_FALSE(copy.refused(key(2)));
    EXPECT_TRUE(copy.admit(key(2), kCopyBytes));
    // A changed picture (the node lets its copy go) is asked afresh.
    copy.drop();
    EXPECT_FALSE(copy.refused(key(1)));
    // So is a refusal under a budget that has since grown.
    EXPECT_FALSE(copy.admit(key(3), tooBig));
    KeptCopy::budgetForFrame(kBudgetW * 2, kBudgetH * 2);
    EXPECT_FALSE(copy.refused(key(3)));
    EXPECT_EQ(KeptCopy::keptBytes(), before);
}

TEST_F(KeptCopyBooks, RoomIsMadeFromTheCopiesUnusedLongestAndNeverFromThisFrames) {
    KeptCopy::nextFrame();
    std::vector<std::unique_ptr<KeptCopy>> copies;
    const size_t fit = KeptCopy::budgetBytes() / kCopyBytes - KeptCopy::keptBytes() / kCopyBytes;
    ASSERT_GE(fit, 4u);
    for (size_t i = 0; i < fit; ++i) {
        copies.push_back(std::make_unique<KeptCopy>());
        ASSERT_TRUE(keepOne(*copies.back(), static_cast<double>(i)));
    }
    // The next frame lays copies 0 and 2 again; 1 and 3 onwards stay unused.
    KeptCopy::nextFrame();
    ASSERT_NE(copies[0]->find(key(0)), nullptr);
    ASSERT_NE(copies[2]->find(key(2)), nullptr);
    KeptCopy newcomer;
    ASSERT_TRUE(keepOne(newcomer, 100));
    EXPECT_EQ(copies[1]->find(key(1)), nullptr) << "the copy unused longest goes first";
    EXPECT_NE(copies[3]->find(key(3)), nullptr);
    // Every copy not laid in this frame can go; those laid in it stay, and the copy that finds no room is refused.
    std::vector<std::unique_ptr<KeptCopy>> more;
    for (size_t i = 3; i < fit; ++i) {
        more.push_back(std::make_unique<KeptCopy>());
        keepOne(*more.back(), 200.0 + static_cast<double>(i));
    }
    KeptCopy last;
    EXPECT_FALSE(keepOne(last, 300));
    EXPECT_TRUE(last.refused(key(300)));
    EXPECT_NE(copies[0]->find(key(0)), nullptr);
    EXPECT_NE(copies[2]->find(key(2)), nullptr);
    EXPECT_NE(newcomer.find(key(100)), nullptr);
    EXPECT_LE(KeptCopy::keptBytes(), KeptCopy::budgetBytes());
}

TEST_F(KeptCopies, ATableAtAPhonesFrameKeepsEveryCardAndBothWindowPictures) {
    if (!art)
        GTEST_SKIP() << "the game's art is not built";
    // The 640 x 1136 design on a 1440 x 2560 frame: two full-window pictures and the table's cards.
    Director::getInstance()->setFrameSize(1440, 2560);
    Director::getInstance()->setDesignResolutionSize(kW, kH, ResolutionPolicy::NO_BORDER);
    const size_t before = KeptCopy::keptBytes();
    buildTable();
    std::vector<unsigned char> pixels(static_cast<size_t>(kW) * kH * 4, 200);
    Image image;
    image.initWithRawData(pixels.data(), kW, kH);
    Texture2D* texture = new Texture2D();
    ASSERT_TRUE(texture->initWithImage(image));
    // Over the felt, under the cards; see-through, so neither hides what lies under it.
    scene->getChildren().front()->setLocalZOrder(-2);
    for (int i = 0; i < 2; ++i) {
        Sprite* window = Sprite::createWithTexture(texture);
        window->setPosition(Vec2(kW / 2.0f, kH / 2.0f));
        scene->addChild(window, -1);
    }
    texture->release();
    for (int frame = 0; frame < 3; ++frame)
        draw(keeping);
    EXPECT_EQ(KeptCopy::budgetBytes(), KeptCopy::kFramesKept * 1440u * 2560u * 4u);
    // A card's copy is at least its picture scaled to the frame.
    const double scale = 2560.0 / kH;
    const Size card = cards[0]->getContentSize();
    const size_t leastCard =
        static_cast<size_t>(card.width * 0.5 * scale) * static_cast<size_t>(card.height * 0.5 * scale) * 4;
    EXPECT_GE(KeptCopy::keptBytes() - before, 2u * 1440u * 2560u * 4u + cards.size() * leastCard);
    EXPECT_LE(KeptCopy::keptBytes(), KeptCopy::budgetBytes());
}

TEST_F(KeptCopies, HalvedCopiesGoOnceNoFrameDrawsAPictureShrunk) {
    // A picture shrunk well below half size, as the win show's cards are.
    scene = Scene::create();
    std::vector<unsigned char> pixels(256 * 256 * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(i * 13 % 253);
    Image image;
    image.initWithRawData(pixels.data(), 256, 256);
    Texture2D* texture = new Texture2D();
    ASSERT_TRUE(texture->initWithImage(image));
    Sprite* shrunk = Sprite::createWithTexture(texture);
    texture->release();
    shrunk->setScale(0.2f);
    shrunk->setPosition(Vec2(300, 400));
    scene->addChild(shrunk);
    draw(keeping);
    EXPECT_GT(keeping.getHalvedBytes(), 0u) << "drawn from halved copies while shrunk";
    draw(keeping);
    EXPECT_GT(keeping.getHalvedBytes(), 0u) << "kept while frames draw from them";
    // The show ends: the picture is drawn at full size again, then not at all.
    shrunk->setScale(1.0f);
    draw(keeping);
    EXPECT_EQ(keeping.getHalvedBytes(), 0u);
    shrunk->setScale(0.2f);
    draw(keeping);
    shrunk->removeFromParent();
    draw(keeping);
    EXPECT_EQ(keeping.getHalvedBytes(), 0u);
}

}  // namespace
