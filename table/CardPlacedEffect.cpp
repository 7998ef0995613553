/*
 * Shows a one-off particle burst over a foundation. It looks up the picture and colour by pile id,
 * sets up an emitter with them, adds it beside the foundation and queues its removal.
 */
#include "table/CardPlacedEffect.h"

#include "engine/Actions.h"
#include "engine/ParticleSystem.h"
#include "table/CardCodes.h"
#include "table/CardPictures.h"
#include "table/Foundation.h"

// The foundation must already have a parent, because the emitter becomes a child of that node and
// not of the foundation.
engine::ParticleSystem* showCardPlacedBurst(Foundation* foundation) {
    if (!foundation || !foundation->getParent())
        return nullptr;
    const CardPlacedBurst burst = cardPlacedBurst(foundation->pileId);
    // The batch is made only to load the picture as a texture.
    engine::ParticleBatchNode* batch = engine::ParticleBatchNode::create(burst.picture, 500);
    if (!batch)
        return nullptr;
    engine::ParticleSystemQuad* emitter =
        engine::ParticleSystemQuad::createWithTotalParticles(CardPlacedBurst::PARTICLES);
    if (!emitter)
        return nullptr;
    emitter->setTexture(batch->getTexture());
    emitter->setDuration(CardPlacedBurst::DURATION);
    emitter->setEmitterMode(engine::ParticleSystem::Mode::GRAVITY);
    emitter->setGravity(engine::Vec2(0, 0));
    const engine::Color4F colour =
        burst.cardColor == CardColor::RED ? engine::Color4F(1, 0, 0, 1) : engine::Color4F(0, 0, 0, 1);
    emitter->setStartColor(colour);
    emitter->setAngle(CardPlacedBurst::ANGLE);
    emitter->setAngleVar(CardPlacedBurst::ANGLE_VARIANCE);
    emitter->setSpeed(CardPlacedBurst::SPEED);
    emitter->setSpeedVar(CardPlacedBurst::SPEED_VARIANCE);
    emitter->setRadialAccel(0);
    emitter->setRadialAccelVar(0);
    emitter->setTangentialAccel(CardPlacedBurst::TANGENTIAL_ACCELERATION);
    emitter->setTangentialAccelVar(0);
    emitter->setPosVar(engine::Vec2(0, 0));
    emitter->setLife(CardPlacedBurst::PARTICLE_LIFE);
    emitter->setStartSize(CardPlacedBurst::START_SIZE);
    emitter->setEndSize(CardPlacedBurst::END_SIZE);
    // The rate is 5 x 15 = 75 particles a second; over the 0.2 seconds of emission that makes 15,
    // the emitter's full particle count.
    emitter->setEmissionRate(CardPlacedBurst::EMISSION_RATE);
    emitter->setBlendAdditive(false);
    // Both nodes share one parent, so the foundation's position can be used unconverted.
    emitter->setPosition(foundation->getPosition());
    foundation->getParent()->addChild(emitter, CardPlacedBurst::Z_ORDER);
    // Removal waits 0.2 + 0.3 = 0.5 seconds, so a particle emitted at the very end still lives out
    // its life.
    emitter->runAction(engine::Sequence::create(engine::DelayTime::create(CardPlacedBurst::finishedAfter()),
                                                engine::RemoveSelf::create()));
    return emitter;
}
