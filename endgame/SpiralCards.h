#pragma once

#include <array>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

namespace engine {
class ParticleSystem;
}

/// The win animation over the play screen (added at z 10): in four waves, one per
/// foundation, the 52 foundation cards swing one after another onto a shrinking
/// spiral around the centre of the visible area, turning and shrinking, spin once
/// more and fade; four bursts of suit particles leave the centre as the last arrive.
/// It moves the cards without owning them: they stay children of their table.
class SpiralCards : public engine::Layer {
public:
    /// The layer for the cards (four groups of 13, each group's cards on one spot), or none when its set-up fails.
    static SpiralCards* create(const engine::RefVector<engine::Sprite>& cards);
    ~SpiralCards() override;
    bool init(const engine::RefVector<engine::Sprite>& cards);
    /// Schedules the four waves and the particle bursts.
    void startAnimation();

    /// Builds the four paths from where each group's first card lies.
    void drawPosition();
    /// Launch the next card of wave 1, 2, 3 or 4 (a missing card is passed over).
    void startCardAnim(float elapsed);
    void startCardAnim2(float elapsed);
    void startCardAnim3(float elapsed);
    void startCardAnim4(float elapsed);
    /// One burst: a club, a diamond, a heart and a spade emitter at the centre.
    void startParticleAnim();
    void startParticleClub();
    void startParticleDiamond();
    void startParticleHeart();
    void startParticleSpade();
    void onExit() override;

    const engine::RefVector<engine::Sprite>& getCards() const { return cardSprites; }
    const std::vector<engine::Vec2>& getPath(int wave) const { return pathPoints.at(wave - 1); }
    bool isStarted() const { return m_started; }
    /// The centre of the visible area, where the spiral ends and the bursts leave from.
    engine::Vec2 centre() const;

    /// The tag of every action the layer runs on a card.
    static constexpr int kCardActionTag = 0x5C1A;

    engine::Size visibleSize;
    engine::Vec2 visibleOrigin;
    std::array<std::vector<engine::Vec2>, 4> pathPoints;
    engine::RefVector<engine::Sprite> cardSprites;
    std::array<int, 4> nextCardIndex{{0, 13, 26, 39}};
    float endSpinDuration = 0.3f;
    int endSpinAngle = 450;
    int lastAngle = 1080;
    int firstAngle = 165;
    float flightDuration = 2.5f;
    float particleStartSize = 30;
    float particleEndSize = 60;
    float particleDuration = 1.0f;
    float particleCount = 12;
    float particleSpeed = 300;
    float landscapeEaseRate = 0.4f;
    float landscapeRotationEaseRate = 0.35f;

private:
    // Set up only with its arguments: the base's bare set-up stays out of reach.
    using engine::Layer::init;
    /// Launches the next card of the wave (0 to 3) along its path.
    void launchNext(int wave);
    /// One suit emitter at the centre.
    void addSuitEmitter(const char* picture, const engine::Color4F& colour, float radialAccel);
    /// Stops what the layer started on the cards it launched.
    void stopCardActions();

    bool m_started = false;
};
