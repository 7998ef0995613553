/*
 * Particle systems are stepped either directly with update or through the scene's clock, and the
 * tests compare particle counts and states with values worked out from rate, duration and life. A
 * system stops emitting after its duration but is finished only when its last particle has died.
 * The batch node is checked for the texture and capacity it was made with.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

#include "engine/ParticleSystem.h"
#include "engine/TextureCache.h"
#include "kit/SceneFixture.h"

using namespace engine;

namespace {

// The suit burst of the win animation: every parameter it sets.
ParticleSystemQuad* suitBurst(std::uint32_t seed) {
    ParticleSystemQuad* p = ParticleSystemQuad::createWithTotalParticles(12);
    p->setRandomSeed(seed);
    p->setDuration(1.0f);
    // 4 a second for 1 s gives about 4 particles, well below the total of 12.
    p->setEmissionRate(12.0f / 3.0f);
    p->setEmitterMode(ParticleSystem::Mode::GRAVITY);
    p->setGravity(Vec2(0, 0));
    p->setAngle(90);
    p->setAngleVar(360);
    p->setSpeed(300);
    p->setSpeedVar(20);
    p->setRadialAccel(-100);
    p->setRadialAccelVar(0);
    p->setTangentialAccel(30);
    p->setTangentialAccelVar(0);
    p->setPosVar(Vec2(0, 0));
    p->setLife(3);
    p->setLifeVar(1);
    p->setStartColor(Color4F(1, 0, 0, 1));
    p->setStartSize(30);
    p->setEndSize(60);
    p->setBlendAdditive(false);
    return p;
}

class MediaParticle : public kit::SceneFixture {};

}  // namespace

TEST_F(MediaParticle, SameSeedRepeatsTheBurstAnotherSeedDoesNot) {
    std::vector<std::vector<ParticleSystem::ParticleState>> runs;
    for (std::uint32_t seed : {7u, 7u, 8u}) {
        ParticleSystemQuad* burst = suitBurst(seed);
        // 90 steps make 1.5 s. Emission has ended after 1 s, and with lives of 3 plus or minus 1 s
        // no particle has died yet, so there are states to compare.
        for (int i = 0; i < 90; ++i)
            burst->update(1.0f / 60);
        runs.push_back(burst->getParticles());
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    ASSERT_FALSE(runs[0].empty());
    for (size_t i = 0; i < runs[0].size(); ++i) {
        EXPECT_EQ(runs[0][i].position.x, runs[1][i].position.x);
        EXPECT_EQ(runs[0][i].size, runs[1][i].size);
    }
    EXPECT_NE(runs[0][0].position.x, runs[2][0].position.x);
}

TEST_F(MediaParticle, EmitsAtItsRateUpToItsTotalThenStopsAfterItsDuration) {
    // The foundation burst: 15 particles at 75 a second for 0.2 s, each living 0.3 s.
    ParticleSystemQuad* p = ParticleSystemQuad::createWithTotalParticles(15);
    p->setDuration(0.2f);
    p->setEmissionRate(75);
    p->setLife(0.3f);
    p->setSpeed(200);
    p->setSpeedVar(20);
    p->setAngleVar(360);
    p->setStartSize(30);
    p->setEndSize(15);
    scene()->addChild(p, 100);
    advance(0.1);
    // 75 a second for 0.1 s is 7.5, so 6 to 8 are accepted.
    EXPECT_NEAR(p->getParticleCount(), 7, 1);
    EXPECT_TRUE(p->isActive());
    advance(0.12);
    // At 0.22 s all 15 are out and the oldest is still under its 0.3 s life, while the 0.2 s
    // duration is over.
    EXPECT_EQ(p->getParticleCount(), 15);
    EXPECT_FALSE(p->isActive());
    advance(0.4);
    // At 0.62 s even a particle born at 0.2 s has been dead since 0.5 s.
    EXPECT_EQ(p->getParticleCount(), 0);
    // Not asked to remove itself: it stays.
    EXPECT_EQ(p->getParent(), scene());
    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    advance(0.1);
    EXPECT_GT(p->getParticleCount(), 0);
}

TEST_F(MediaParticle, GravitySizeAndColourFollowEachParticlesLife) {
    ParticleSystemQuad* p = ParticleSystemQuad::createWithTotalParticles(1);
    p->setEmissionRate(1000);
    p->setAngle(90);
    p->setSpeed(100);
    p->setGravity(Vec2(0, -100));
    p->setLife(2);
    p->setStartSize(30);
    p->setEndSize(10);
    p->setStartColor(Color4F(1, 0, 0, 1));
    p->setEndColor(Color4F(0, 0, 1, 0));
    // At 1000 a second one particle is due every 1 ms, so this 2 ms step emits the single one and
    // hardly ages it.
    p->update(0.002f);
    ASSERT_EQ(p->getParticleCount(), 1);
    for (int i = 0; i < 60; ++i)
        p->update(1.0f / 60);
    const ParticleSystem::ParticleState s = p->getParticles()[0];
    // Up at 100 a second, pulled down at 100 a second squared: about 50 after a second.
    EXPECT_NEAR(s.position.x, 0, 0.01);
    // Steps of 1/60 s shift the exact value by about 0.8, which the tolerance of 2 covers.
    EXPECT_NEAR(s.position.y, 50, 2);
    // 1 s is half of the 2 s life, so size and colour are midway: 30 to 10 gives 20, and red from
    // 1 to 0 gives 0.5.
    EXPECT_NEAR(s.size, 20, 0.2);
    EXPECT_NEAR(s.color.r, 0.5, 0.01);
    EXPECT_NEAR(s.color.b, 0.5, 0.01);
    EXPECT_NEAR(s.color.a, 0.5, 0.01);
}

TEST_F(MediaParticle, RemovesItselfWhenAskedOnceFinished) {
    ParticleSystemQuad* p = ParticleSystemQuad::createWithTotalParticles(5);
    p->setDuration(0.1f);
    p->setEmissionRate(50);
    p->setLife(0.2f);
    p->setAutoRemoveOnFinish(true);
    RefPtr<ParticleSystemQuad> keep(p);
    scene()->addChild(p);
    advance(0.2);
    // At 0.2 s the emitter has stopped, but particles born near 0.1 s live until about 0.3 s, so
    // the removal waits for them.
    EXPECT_EQ(p->getParent(), scene());
    advance(0.3);
    EXPECT_EQ(p->getParent(), nullptr);
}

TEST_F(MediaParticle, BatchNodeHoldsTheTextureOfAPictureFile) {
    EXPECT_EQ(ParticleBatchNode::create("no-such-suit.png", 500), nullptr);
    Image white;
    std::vector<unsigned char> px(4 * 4 * 4, 255);
    ASSERT_TRUE(white.initWithRawData(px.data(), 4, 4));
    Texture2D* texture = TextureCache::getInstance()->addImage(white, "test:club");
    ParticleBatchNode* batch = ParticleBatchNode::createWithTexture(texture, 500);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getTexture(), texture);
    EXPECT_EQ(batch->getCapacity(), 500);
}
