// The win animation: its four paths as numbers, then the layer on the virtual
// clock: when each wave launches, where a card ends, the bursts, their emitters
// going when they finish, a short card list, and nothing left once the layer goes.
#include "endgame/SpiralCards.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

#include "app/Common.h"
#include "endgame/WinSpiral.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "kit/SceneFixture.h"

namespace {

void expectNear(const engine::Vec2& actual, float x, float y, const char* what) {
    EXPECT_NEAR(actual.x, x, 0.01f) << what;
    EXPECT_NEAR(actual.y, y, 0.01f) << what;
}

TEST(WinSpiralTest, PortraitPathsLeadInJoinAndSpiralInFifteenDegreeSteps) {
    // 768 wide: the outer radius is 345.6, truncated to 345 on the spiral's first point.
    const engine::Vec2 first(600, 900);
    const auto paths = buildWinSpiralPaths(engine::Vec2(0, 0), engine::Size(768, 1024), true,
                                           {first, engine::Vec2(700, 900), engine::Vec2(0, 0), std::nullopt});
    const std::vector<engine::Vec2>& path = paths[0];
    ASSERT_EQ(path.size(), 67u);  // 4 lead-in + 1 joining + 62 spiral points
    expectNear(path[0], 600, 900, "the card's own spot");
    expectNear(path[1], 452.9858f, 869.8855f, "path 1's second point uses 0.98 dy");
    expectNear(path[2], 291.2703f, 820.1044f, "third lead-in point");
    expectNear(path[3], 144.2561f, 746.3546f, "fourth lead-in point");
    expectNear(path[4], 49.8686f, 601.7790f, "the joining point, its x scaled by 0.98");
    expectNear(path[5], 50.8863f, 601.7790f, "the spiral at 165 degrees, radius 345");
    expectNear(path[6], 45.0004f, 512.5399f, "180 degrees, radius 339");
    expectNear(path[65], 388.8172f, 510.6605f, "1065 degrees, radius 5");
    expectNear(path[66], 384, 512, "the last point is the centre");
    // Paths 2 to 4 use dy itself for their second point and share the spiral.
    const engine::Vec2 start(85.45044f, 684.8964f);  // the lead-in aims at 150 degrees
    EXPECT_NEAR(paths[1][1].y, 900 - (900 - start.y) / 7, 0.01f);
    EXPECT_EQ(paths[2].size(), 67u);
    for (size_t i = 4; i < 67; ++i)
        EXPECT_EQ(paths[1][i], path[i]) << i;
    EXPECT_TRUE(paths[3].empty()) << "a group without a card has no path";
}

TEST(WinSpiralTest, BuildingThePathsWritesNothingToTheLog) {
    engine::LogCapture log;
    for (const bool portrait : {true, false})
        buildWinSpiralPaths(engine::Vec2(0, 0), engine::Size(768, 1024), portrait,
                            {engine::Vec2(600, 900), engine::Vec2(700, 900), engine::Vec2(0, 0), engine::Vec2(1, 1)});
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

TEST(WinSpiralTest, LandscapePathsHaveNoJoiningPointAndStartAt255Degrees) {
    // 768 high: the outer radius is 307.2, truncated to 307.
    const auto paths = buildWinSpiralPaths(
        engine::Vec2(0, 0), engine::Size(1024, 768), false,
        {engine::Vec2(100, 600), engine::Vec2(100, 600), engine::Vec2(100, 600), engine::Vec2(100, 600)});
    EXPECT_EQ(winSpiralFirstAngle(false), 255);
    for (const auto& path : paths) {
        ASSERT_EQ(path.size(), 60u);  // 4 lead-in + 56 spiral points
        expectNear(path[1], 171.1158f, 453.6117f, "second lead-in point");
        expectNear(path[2], 256.4547f, 292.5845f, "third lead-in point");
        expectNear(path[3], 360.7579f, 146.1961f, "fourth lead-in point");
        expectNear(path[4], 431.8737f, 87.6408f, "the spiral at 255 degrees, radius 307, where the lead-in aims");
        expectNear(path[5], 511.2809f, 83.0009f, "270 degrees, radius 301");
        expectNear(path[59], 512, 384, "the centre");
    }
}

TEST(WinSpiralTest, PositionsUseWholeRadiiAndTheTunedPi) {
    const engine::Vec2 centre(10, 20);
    EXPECT_FLOAT_EQ(winSpiralPosX(centre, 100, 0), 110);
    EXPECT_FLOAT_EQ(winSpiralPosY(centre, 100, 0), 20);
    // 3.14 for pi: a half turn misses -1 by a hair.
    EXPECT_NEAR(winSpiralPosX(centre, 100, 180), 10 - 100 * 0.99999873f, 1e-4f);
    EXPECT_NEAR(winSpiralPosY(centre, 100, 180), 20 + 0.159265f, 1e-3f);
}

class SpiralCardsTest : public kit::SceneFixture {
protected:
    void SetUp() override {
        kit::SceneFixture::SetUp();
        Common::CURRENT_ORIENTATION = 1;
    }
    void TearDown() override {
        Common::CURRENT_ORIENTATION = 1;
        kit::SceneFixture::TearDown();
    }
    // Cards on four foundations: each group of 13 stacked on one spot, as children of a table node.
    engine::RefVector<engine::Sprite> dealCards(size_t count) {
        table = addNode();
        engine::RefVector<engine::Sprite> cards;
        for (size_t i = 0; i < count; ++i) {
            engine::Sprite* card = engine::Sprite::create();
            card->setContentSize(engine::Size(70, 100));
            card->setScale(0.68f);
            card->setPosition(450 + 90 * static_cast<float>(i / 13), 950);
            table->addChild(card);
            cards.pushBack(card);
        }
        return cards;
    }
    SpiralCards* startShow(const engine::RefVector<engine::Sprite>& cards) {
        SpiralCards* show = SpiralCards::create(cards);
        if (show) {
            scene()->addChild(show, 10);
            show->startAnimation();
        }
        return show;
    }
    std::vector<engine::ParticleSystem*> emitters() { return kit::findAllByType<engine::ParticleSystem>(scene()); }

    engine::Node* table = nullptr;
};

TEST_F(SpiralCardsTest, WavesLaunchTheirCardsEveryFortyMillisecondsFromTheirStartTimes) {
    const engine::RefVector<engine::Sprite> cards = dealCards(52);
    ASSERT_NE(startShow(cards), nullptr);
    std::vector<double> launched(52, -1);
    double now = 0;
    const float dt = 1.0f / 240;
    while (now < 2.4) {
        step(dt);
        now += dt;
        for (size_t i = 0; i < cards.size(); ++i)
            if (launched[i] < 0 && cards.at(i)->getNumberOfRunningActions() > 0)
                launched[i] = now;
    }
    for (int wave = 0; wave < 4; ++wave)
        for (int card = 0; card < 13; ++card) {
            const double expected = 0.6 * wave + 0.04 * (card + (wave == 0 ? 1 : 0));
            EXPECT_NEAR(launched[wave * 13 + card], expected, 0.006) << "wave " << wave + 1 << " card " << card;
        }
}

TEST_F(SpiralCardsTest, ACardFliesItsPathTurnsShrinksThenSpinsAndFadesAtTheCentre) {
    const engine::RefVector<engine::Sprite> cards = dealCards(52);
    SpiralCards* show = startShow(cards);
    ASSERT_NE(show, nullptr);
    engine::Sprite* first = cards.at(0);
    EXPECT_EQ(show->getPath(1).front(), engine::Vec2(450, 950)) << "wave 1 starts on its pile";
    EXPECT_EQ(show->getPath(2).front(), engine::Vec2(540, 950));
    advance(1.3);
    // Half way the eased flight is still in its first part: the card has left its pile and turns.
    EXPECT_NE(first->getPosition(), engine::Vec2(450, 950));
    EXPECT_LT(first->getRotation(), 0);
    EXPECT_EQ(first->getOpacity(), 255);
    advance(1.3);  // 2.6 s: the flight (launched at 0.04 s) is over
    expectNear(first->getPosition(), 384, 512, "the flight ends on the centre");
    EXPECT_NEAR(first->getScale(), 0.2f, 1e-4f);
    // The flight turned it by -990 degrees; the final spin of -450 has begun.
    EXPECT_LT(first->getRotation(), -990);
    EXPECT_GT(first->getRotation(), -1440);
    advance(0.6);  // 3.2 s: the final spin and the fade are over
    EXPECT_NEAR(first->getRotation(), -1440, 0.01f);
    EXPECT_EQ(first->getOpacity(), 0);
    EXPECT_EQ(first->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(first->getParent(), table) << "the cards stay on their table";
}

TEST_F(SpiralCardsTest, FourBurstsOfFourSuitEmittersLeaveTheCentreAndGoWhenTheyFinish) {
    SpiralCards* show = startShow(dealCards(52));
    ASSERT_NE(show, nullptr);
    const struct {
        double at;
        size_t emitters;
    } bursts[] = {{2.49, 0}, {2.51, 4}, {3.19, 4}, {3.21, 8}, {3.91, 12}, {4.61, 16}};
    double now = 0;
    for (const auto& b : bursts) {
        advance(b.at - now);
        now = b.at;
        EXPECT_EQ(emitters().size(), b.emitters) << "at " << b.at << " s";
    }
    const std::vector<engine::ParticleSystem*> last = emitters();
    ASSERT_EQ(last.size(), 16u);
    const struct {
        float radial;
        engine::Color4F colour;
    } suits[] = {{0, {0, 0, 0, 1}}, {-100, {1, 0, 0, 1}}, {0, {1, 0, 0, 1}}, {0, {0, 0, 0, 1}}};
    for (size_t i = 0; i < last.size(); ++i) {
        const engine::ParticleSystem* e = last[i];
        EXPECT_EQ(e->getParent(), show);
        EXPECT_EQ(e->getPosition(), engine::Vec2(384, 512));
        EXPECT_EQ(e->getTotalParticles(), 12);
        EXPECT_FLOAT_EQ(e->getEmissionRate(), 4);
        EXPECT_FLOAT_EQ(e->getDuration(), 1);
        EXPECT_FLOAT_EQ(e->getSpeed(), 300);
        EXPECT_FLOAT_EQ(e->getSpeedVar(), 20);
        EXPECT_FLOAT_EQ(e->getAngle(), 90);
        EXPECT_FLOAT_EQ(e->getAngleVar(), 360);
        EXPECT_FLOAT_EQ(e->getTangentialAccel(), 30);
        EXPECT_FLOAT_EQ(e->getLife(), 3);
        EXPECT_FLOAT_EQ(e->getLifeVar(), 1);
        EXPECT_FLOAT_EQ(e->getStartSize(), 30);
        EXPECT_FLOAT_EQ(e->getEndSize(), 60);
        EXPECT_FALSE(e->isBlendAdditive());
        EXPECT_FLOAT_EQ(e->getRadialAccel(), suits[i % 4].radial) << i;
        EXPECT_FLOAT_EQ(e->getStartColor().r, suits[i % 4].colour.r) << i;
    }
    // The last burst emits for a second and its particles live at most four more.
    advance(4.61 + 5.1 - now);
    EXPECT_TRUE(emitters().empty());
}

TEST_F(SpiralCardsTest, AShortCardListLaunchesTheCardsItHasAndSkipsTheRest) {
    engine::RefVector<engine::Sprite> cards = dealCards(30);
    cards.pushBack(nullptr);  // a hole where a card should be
    SpiralCards* show = startShow(cards);
    ASSERT_NE(show, nullptr);
    EXPECT_TRUE(show->getPath(4).empty()) << "the fourth group has no first card";
    advance(6);
    for (size_t i = 0; i < 30; ++i)
        EXPECT_EQ(cards.at(i)->getOpacity(), 0) << i;
}

TEST_F(SpiralCardsTest, NothingKeepsRunningOnceTheLayerIsGone) {
    // Gone during the second wave: the later waves and the bursts never come.
    const engine::RefVector<engine::Sprite> cards = dealCards(52);
    SpiralCards* show = startShow(cards);
    ASSERT_NE(show, nullptr);
    advance(1.0);
    const size_t timersBefore = director()->getScheduler()->getTimerCount();
    show->removeFromParentAndCleanup(true);
    EXPECT_LT(director()->getScheduler()->getTimerCount(), timersBefore);
    for (size_t i = 0; i < cards.size(); ++i)
        EXPECT_EQ(cards.at(i)->getNumberOfRunningActions(), 0u) << i;
    const engine::Vec2 held = cards.at(0)->getPosition();
    advance(5);
    EXPECT_EQ(cards.at(0)->getPosition(), held) << "nothing moves a card on";
    EXPECT_EQ(cards.at(51)->getPosition(), engine::Vec2(720, 950)) << "the fourth wave never started";
    EXPECT_TRUE(emitters().empty());

    // Gone during the bursts: its emitters go with it.
    SpiralCards* second = startShow(dealCards(52));
    ASSERT_NE(second, nullptr);
    advance(3.0);
    ASSERT_EQ(emitters().size(), 4u);
    second->removeFromParentAndCleanup(true);
    EXPECT_TRUE(emitters().empty());
}

}  // namespace
