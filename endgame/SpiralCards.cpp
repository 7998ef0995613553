/*
 * Plays the win animation on card sprites that stay children of the table. Set-up stores the cards
 * and turns the position of each group's first card into a path, so the cards must already lie on
 * their foundations when the layer is created. startAnimation then starts four staggered timers
 * that feed launchNext, which gives a card its flight, turn, shrink and closing spin, while a
 * sequence on the layer fires the particle bursts. The actions put on cards share one tag, by
 * which leaving the screen or destroying the layer stops them.
 */
#include "endgame/SpiralCards.h"

#include <optional>

#include "app/Common.h"
#include "endgame/WinSpiral.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Ease.h"
#include "engine/ParticleSystem.h"
#include "engine/TextureCache.h"

namespace {

constexpr int kCardsPerWave = 13;
// Twelve gaps of 0.04 s spread a wave's launches over 0.48 s, less than the 0.6 s between waves,
// so one group has left before the next begins.
constexpr float kLaunchInterval = 0.04f;
constexpr float kWaveGap = 0.6f;
constexpr float kBurstGap = 0.7f;

bool isPortrait() { return Common::CURRENT_ORIENTATION == 1; }

// The tag belongs on the outermost action, the one the card itself runs, because stopping by tag
// does not look inside wrapped actions.
engine::Action* tagged(engine::Action* action) {
    action->setTag(SpiralCards::kCardActionTag);
    return action;
}

}  // namespace

SpiralCards* SpiralCards::create(const engine::RefVector<engine::Sprite>& cards) {
    return engine::createWithInit<SpiralCards>(cards);
}

// Covers a layer destroyed without leaving the screen first; cardSprites is still intact here, as
// members are destroyed after this body.
SpiralCards::~SpiralCards() { stopCardActions(); }

bool SpiralCards::init(const engine::RefVector<engine::Sprite>& cards) {
    if (!engine::Layer::init())
        return false;
    const engine::Director* director = engine::Director::getInstance();
    visibleSize = director->getVisibleSize();
    visibleOrigin = director->getVisibleOrigin();
    cardSprites = cards;
    drawPosition();
    return true;
}

engine::Vec2 SpiralCards::centre() const {
    return engine::Vec2(visibleOrigin.x + visibleSize.width / 2, visibleOrigin.y + visibleSize.height / 2);
}

void SpiralCards::drawPosition() {
    const bool portrait = isPortrait();
    firstAngle = winSpiralFirstAngle(portrait);
    std::array<std::optional<engine::Vec2>, 4> starts;
    for (size_t k = 0; k < starts.size(); ++k) {
        // Groups start at 0, 13, 26 and 39. A list that is too short, or a null entry, leaves the
        // start unset, and the empty path that follows keeps that whole group at rest.
        const size_t first = k * kCardsPerWave;
        if (first < cardSprites.size() && cardSprites.at(first) != nullptr)
            starts[k] = cardSprites.at(first)->getPosition();
    }
    pathPoints = buildWinSpiralPaths(visibleOrigin, visibleSize, portrait, starts);
}

void SpiralCards::startAnimation() {
    m_started = true;
    // The first call is not counted as a repeat, so 12 repeats make 13 launches.
    const unsigned int repeats = kCardsPerWave - 1;
    schedule(&SpiralCards::startCardAnim, kLaunchInterval, repeats, 0);
    schedule(&SpiralCards::startCardAnim2, kLaunchInterval, repeats, kWaveGap);
    schedule(&SpiralCards::startCardAnim3, kLaunchInterval, repeats, kWaveGap * 2);
    schedule(&SpiralCards::startCardAnim4, kLaunchInterval, repeats, kWaveGap * 3);
    // Builds a new action per burst, since one action object cannot serve as several steps. The
    // bursts come 2.5, 3.2, 3.9 and 4.6 s after the start.
    auto burst = [this] { return engine::CallFunc::create([this] { startParticleAnim(); }); };
    runAction(engine::Sequence::create(
        engine::DelayTime::create(flightDuration), burst(), engine::DelayTime::create(kBurstGap), burst(),
        engine::DelayTime::create(kBurstGap), burst(), engine::DelayTime::create(kBurstGap), burst()));
}

void SpiralCards::startCardAnim(float) { launchNext(0); }
void SpiralCards::startCardAnim2(float) { launchNext(1); }
void SpiralCards::startCardAnim3(float) { launchNext(2); }
void SpiralCards::startCardAnim4(float) { launchNext(3); }

void SpiralCards::launchNext(int wave) {
    int& counter = nextCardIndex.at(wave);
    // The counter advances even when nothing is launched, so a missing card costs one beat and the
    // later ones keep their timing. Wave 1 covers 13 to 25 and is cut off at 26, where the next
    // group begins.
    const int index = counter++;
    // Fewer cards than a full deck, or a gap in the list: that launch has no card.
    if (index >= (wave + 1) * kCardsPerWave || index >= static_cast<int>(cardSprites.size()))
        return;
    engine::Sprite* card = cardSprites.at(index);
    const std::vector<engine::Vec2>& path = pathPoints.at(wave);
    if (card == nullptr || path.empty())
        return;
    const bool portrait = isPortrait();
    const float pathRate = portrait ? 0.4f : landscapeEaseRate;
    const float turnRate = portrait ? 0.4f : landscapeRotationEaseRate;
    // Portrait gives 90 - 1080 = -990 degrees, landscape 255 - 1080 = -825, spread over the same
    // time as the flight.
    const float turn = static_cast<float>((portrait ? 90 : 255) - lastAngle);
    card->runAction(
        tagged(engine::EaseOut::create(engine::CardinalSplineTo::create(flightDuration, path, 0), pathRate)));
    card->runAction(tagged(engine::EaseOut::create(engine::RotateBy::create(flightDuration, turn), turnRate)));
    card->runAction(tagged(engine::EaseOut::create(engine::ScaleTo::create(flightDuration, 0.2f), pathRate)));
    // Runs beside the three flight actions and waits them out, so the spin and then the fade
    // follow the arrival: 2.5 + 0.3 + 0.3 = 3.1 s per card.
    card->runAction(
        tagged(engine::Sequence::create(engine::DelayTime::create(flightDuration),
                                        engine::RotateBy::create(endSpinDuration, static_cast<float>(-endSpinAngle)),
                                        engine::FadeOut::create(endSpinDuration))));
}

void SpiralCards::startParticleAnim() {
    startParticleClub();
    startParticleDiamond();
    startParticleHeart();
    startParticleSpade();
}

void SpiralCards::startParticleClub() { addSuitEmitter("club.png", engine::Color4F(0, 0, 0, 1), 0); }
// The negative radial acceleration pulls the diamonds back towards the centre, unlike the other
// suits.
void SpiralCards::startParticleDiamond() { addSuitEmitter("diamond.png", engine::Color4F(1, 0, 0, 1), -100); }
void SpiralCards::startParticleHeart() { addSuitEmitter("heart.png", engine::Color4F(1, 0, 0, 1), 0); }
void SpiralCards::startParticleSpade() { addSuitEmitter("spade.png", engine::Color4F(0, 0, 0, 1), 0); }

void SpiralCards::addSuitEmitter(const char* picture, const engine::Color4F& colour, float radialAccel) {
    const int count = static_cast<int>(particleCount);
    engine::ParticleSystemQuad* emitter = engine::ParticleSystemQuad::createWithTotalParticles(count);
    if (emitter == nullptr)
        return;
    const float life = 3.0f;
    emitter->setPosition(centre());
    emitter->setTexture(engine::TextureCache::getInstance()->addImage(picture));
    emitter->setDuration(particleDuration);
    // 12 particles over a 3 s life give 4 a second, so a burst of one second sends out about four
    // per suit. They live 2 to 4 s, longer than the emission itself.
    emitter->setEmissionRate(static_cast<float>(count) / life);
    emitter->setEmitterMode(engine::ParticleSystem::Mode::GRAVITY);
    emitter->setGravity(engine::Vec2(0, 0));
    emitter->setAngle(90);
    emitter->setAngleVar(360);
    emitter->setSpeed(particleSpeed);
    emitter->setSpeedVar(20);
    emitter->setRadialAccel(radialAccel);
    emitter->setRadialAccelVar(0);
    emitter->setTangentialAccel(30);
    emitter->setTangentialAccelVar(0);
    emitter->setPosVar(engine::Vec2(0, 0));
    emitter->setLife(life);
    emitter->setLifeVar(1);
    emitter->setStartColor(colour);
    emitter->setStartSize(particleStartSize);
    emitter->setEndSize(particleEndSize);
    emitter->setBlendAdditive(false);
    // A finished burst leaves nothing behind to update or draw.
    emitter->setAutoRemoveOnFinish(true);
    addChild(emitter, 10);
}

void SpiralCards::onExit() {
    stopCardActions();
    engine::Layer::onExit();
}

// Leaves other actions on the cards running. A card caught in flight stays where it is, as its
// position, scale and opacity are not put back.
void SpiralCards::stopCardActions() {
    for (engine::Sprite* card : cardSprites)
        if (card != nullptr)
            card->stopAllActionsByTag(kCardActionTag);
}
