#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/BlendFunc.h"
#include "engine/Node.h"
#include "engine/Texture2D.h"

namespace engine {

/// An emitter of textured particles in gravity mode: each particle leaves the
/// source at an angle and speed, is pulled by gravity and by radial and
/// tangential acceleration, and changes size, colour and spin over its life.
/// Every "variance" spreads its value evenly by up to that much either way.
/// The random source is the emitter's own and can be seeded, so runs repeat.
class ParticleSystem : public Node {
public:
    enum class Mode { GRAVITY, RADIUS };
    /// FREE: particles stay where they were emitted in the world when the emitter
    /// moves; RELATIVE and GROUPED: they move with it.
    enum class PositionType { FREE, RELATIVE, GROUPED };
    static constexpr float DURATION_INFINITY = -1.0f;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1.0f;

    /// An emitter with room for so many particles, every other setting zero (as
    /// the engine's emitters start: set what you need).
    static ParticleSystem* createWithTotalParticles(int count);
    bool initWithTotalParticles(int count);

    /// The seed new emitters take their random source from (advanced for each).
    static void setDefaultRandomSeed(std::uint32_t seed);
    /// Reseeds this emitter's random source.
    void setRandomSeed(std::uint32_t seed) { _random.seed(seed); }

    void setTexture(Texture2D* texture) { _texture = texture; }
    Texture2D* getTexture() const { return _texture.get(); }

    // The emission.
    void setDuration(float seconds) { _duration = seconds; }
    float getDuration() const { return _duration; }
    void setEmissionRate(float perSecond) { _emissionRate = perSecond; }
    float getEmissionRate() const { return _emissionRate; }
    void setTotalParticles(int count);
    int getTotalParticles() const { return _totalParticles; }
    void setEmitterMode(Mode mode) { _mode = mode; }
    Mode getEmitterMode() const { return _mode; }
    void setPositionType(PositionType type) { _positionType = type; }
    PositionType getPositionType() const { return _positionType; }
    /// Where particles leave from, in the emitter's space.
    void setSourcePosition(const Vec2& position) { _sourcePosition = position; }
    const Vec2& getSourcePosition() const { return _sourcePosition; }
    void setPosVar(const Vec2& variance) { _posVar = variance; }
    const Vec2& getPosVar() const { return _posVar; }

    // Gravity mode.
    void setGravity(const Vec2& gravity) { _gravity = gravity; }
    const Vec2& getGravity() const { return _gravity; }
    /// Degrees, counter-clockwise from the x axis (90 is straight up).
    void setAngle(float degrees) { _angle = degrees; }
    float getAngle() const { return _angle; }
    void setAngleVar(float degrees) { _angleVar = degrees; }
    float getAngleVar() const { return _angleVar; }
    void setSpeed(float speed) { _speed = speed; }
    float getSpeed() const { return _speed; }
    void setSpeedVar(float variance) { _speedVar = variance; }
    float getSpeedVar() const { return _speedVar; }
    void setRadialAccel(float accel) { _radialAccel = accel; }
    float getRadialAccel() const { return _radialAccel; }
    void setRadialAccelVar(float variance) { _radialAccelVar = variance; }
    float getRadialAccelVar() const { return _radialAccelVar; }
    void setTangentialAccel(float accel) { _tangentialAccel = accel; }
    float getTangentialAccel() const { return _tangentialAccel; }
    void setTangentialAccelVar(float variance) { _tangentialAccelVar = variance; }
    float getTangentialAccelVar() const { return _tangentialAccelVar; }

    // Each particle's life and look.
    void setLife(float seconds) { _life = seconds; }
    float getLife() const { return _life; }
    void setLifeVar(float variance) { _lifeVar = variance; }
    float getLifeVar() const { return _lifeVar; }
    void setStartSize(float size) { _startSize = size; }
    float getStartSize() const { return _startSize; }
    void setStartSizeVar(float variance) { _startSizeVar = variance; }
    float getStartSizeVar() const { return _startSizeVar; }
    void setEndSize(float size) { _endSize = size; }
    float getEndSize() const { return _endSize; }
    void setEndSizeVar(float variance) { _endSizeVar = variance; }
    float getEndSizeVar() const { return _endSizeVar; }
    void setStartColor(const Color4F& color) { _startColor = color; }
    const Color4F& getStartColor() const { return _startColor; }
    void setStartColorVar(const Color4F& variance) { _startColorVar = variance; }
    const Color4F& getStartColorVar() const { return _startColorVar; }
    void setEndColor(const Color4F& color) { _endColor = color; }
    const Color4F& getEndColor() const { return _endColor; }
    void setEndColorVar(const Color4F& variance) { _endColorVar = variance; }
    const Color4F& getEndColorVar() const { return _endColorVar; }
    void setStartSpin(float degrees) { _startSpin = degrees; }
    float getStartSpin() const { return _startSpin; }
    void setStartSpinVar(float degrees) { _startSpinVar = degrees; }
    void setEndSpin(float degrees) { _endSpin = degrees; }
    float getEndSpin() const { return _endSpin; }
    void setEndSpinVar(float degrees) { _endSpinVar = degrees; }

    /// Additive blending adds light; off, particles paint over.
    void setBlendAdditive(bool additive);
    bool isBlendAdditive() const { return _blend == BlendFunc::ADDITIVE; }
    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }
    /// With true the emitter removes itself from its parent once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool remove) { _autoRemoveOnFinish = remove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }

    /// Whether it still emits.
    bool isActive() const { return _active; }
    /// Stops emitting; living particles play out.
    void stopSystem();
    /// Drops every particle and starts emitting again from the beginning.
    void resetSystem();
    /// The particles alive now.
    int getParticleCount() const { return static_cast<int>(_particles.size()); }
    /// Where a particle is, in the emitter's space, and its size and colour (for tests and tools).
    struct ParticleState {
        Vec2 position;
        float size;
        float rotation;
        Color4F color;
        float timeToLive;
    };
    std::vector<ParticleState> getParticles() const;

    void onEnter() override;
    void onExit() override;
    /// Advances the emitter by dt: emits, moves and ages particles.
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    struct Particle {
        Vec2 pos;
        Vec2 startPos;
        Color4F color;
        Color4F deltaColor;
        float size = 0;
        float deltaSize = 0;
        float rotation = 0;
        float deltaRotation = 0;
        float timeToLive = 0;
        Vec2 dir;
        float radialAccel = 0;
        float tangentialAccel = 0;
    };
    float random11();
    void addParticle();
    Vec2 emitterWorldPosition() const;

    RefPtr<Texture2D> _texture;
    std::mt19937 _random;
    std::vector<Particle> _particles;
    int _totalParticles = 0;
    float _duration = DURATION_INFINITY;
    float _elapsed = 0;
    float _emissionRate = 0;
    float _emitCounter = 0;
    bool _active = true;
    Mode _mode = Mode::GRAVITY;
    PositionType _positionType = PositionType::FREE;
    Vec2 _sourcePosition;
    Vec2 _posVar;
    Vec2 _gravity;
    float _angle = 0, _angleVar = 0, _speed = 0, _speedVar = 0;
    float _radialAccel = 0, _radialAccelVar = 0, _tangentialAccel = 0, _tangentialAccelVar = 0;
    float _life = 0, _lifeVar = 0;
    float _startSize = 0, _startSizeVar = 0, _endSize = 0, _endSizeVar = 0;
    Color4F _startColor{0, 0, 0, 0}, _startColorVar{0, 0, 0, 0}, _endColor{0, 0, 0, 0}, _endColorVar{0, 0, 0, 0};
    float _startSpin = 0, _startSpinVar = 0, _endSpin = 0, _endSpinVar = 0;
    BlendFunc _blend = BlendFunc::ALPHA_PREMULTIPLIED;
    bool _autoRemoveOnFinish = false;
};

/// The engine's quad emitter: the same emitter, drawn as one textured quad per particle.
class ParticleSystemQuad : public ParticleSystem {
public:
    static ParticleSystemQuad* createWithTotalParticles(int count);
};

/// A holder of one texture for the emitters that draw from it. Emitters added
/// to it draw as its children.
class ParticleBatchNode : public Node {
public:
    /// Loads the picture file (through the search paths); none when it is missing.
    static ParticleBatchNode* create(const std::string& filename, int capacity = 500);
    static ParticleBatchNode* createWithTexture(Texture2D* texture, int capacity = 500);
    bool initWithTexture(Texture2D* texture, int capacity);
    Texture2D* getTexture() const { return _texture.get(); }
    int getCapacity() const { return _capacity; }

private:
    RefPtr<Texture2D> _texture;
    int _capacity = 0;
};

}  // namespace engine
