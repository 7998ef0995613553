/*
 * Emits, moves and draws particles that each live for a limited time. While the node is on stage,
 * update() releases new particles at the emission rate, then ages and moves the live ones; draw()
 * turns their current state into one tinted texture quad each. Random values are drawn only at
 * birth, and from then on a particle follows its stored rates of change. Stopping ends the
 * emission but lets live particles finish, while a reset clears them at once. The batch node at
 * the end just holds a texture and a capacity.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Renderer.h"
#include "engine/TextureCache.h"
#include "engine/TexturePiece.h"
#include "media/Create.h"

namespace engine {

namespace {

std::uint32_t g_nextSeed = 5489u;

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

constexpr float kDegreesToRadians = static_cast<float>(M_PI) / 180.0f;

}  // namespace

// The next system created takes this seed and each later one the next number, so setting it before
// building a scene makes its random sequences repeatable.
void ParticleSystem::setDefaultRandomSeed(std::uint32_t seed) { g_nextSeed = seed; }

ParticleSystem* ParticleSystem::createWithTotalParticles(int count) {
    return media::createWith<ParticleSystem>([&](ParticleSystem* p) { return p->initWithTotalParticles(count); });
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int count) {
    return media::createWith<ParticleSystemQuad>(
        [&](ParticleSystemQuad* p) { return p->initWithTotalParticles(count); });
}

bool ParticleSystem::initWithTotalParticles(int count) {
    // A negative count fails here, whereas setTotalParticles() turns it into 0.
    if (count < 0 || !Node::init())
        return false;
    _totalParticles = count;
    _particles.reserve(static_cast<size_t>(count));
    _random.seed(g_nextSeed++);
    _active = true;
    return true;
}

void ParticleSystem::setTotalParticles(int count) {
    _totalParticles = std::max(0, count);
    // Lowering the limit drops the surplus at once, from the end of the array. Dead particles are
    // replaced by the last one, so the end does not always hold the youngest.
    if (static_cast<int>(_particles.size()) > _totalParticles)
        _particles.resize(static_cast<size_t>(_totalParticles));
}

void ParticleSystem::setBlendAdditive(bool additive) {
    _blend = additive ? BlendFunc::ADDITIVE : BlendFunc::ALPHA_PREMULTIPLIED;
}

// Gives a factor from -1 up to 1 that scales a variance: a life of 2 with a variance of 0.5 comes
// out between 1.5 and 2.5.
float ParticleSystem::random11() { return std::uniform_real_distribution<float>(-1.0f, 1.0f)(_random); }

Vec2 ParticleSystem::emitterWorldPosition() const { return convertToWorldSpace(Vec2(0, 0)); }

void ParticleSystem::addParticle() {
    Particle p;
    p.timeToLive = std::max(0.0f, _life + _lifeVar * random11());
    p.pos = Vec2(_sourcePosition.x + _posVar.x * random11(), _sourcePosition.y + _posVar.y * random11());
    const Color4F start(
        clamp01(_startColor.r + _startColorVar.r * random11()), clamp01(_startColor.g + _startColorVar.g * random11()),
        clamp01(_startColor.b + _startColorVar.b * random11()), clamp01(_startColor.a + _startColorVar.a * random11()));
    const Color4F end(
        clamp01(_endColor.r + _endColorVar.r * random11()), clamp01(_endColor.g + _endColorVar.g * random11()),
        clamp01(_endColor.b + _endColorVar.b * random11()), clamp01(_endColor.a + _endColorVar.a * random11()));
    p.color = start;
    // A particle born with no time left would divide by zero below, so its rates are worked out
    // over one second; the update that made it also removes it.
    const float life = p.timeToLive > 0 ? p.timeToLive : 1.0f;
    // Change per second from start to end colour: red going from 1 to 0 over 2 seconds gives -0.5.
    p.deltaColor =
        Color4F((end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life, (end.a - start.a) / life);
    p.size = std::max(0.0f, _startSize + _startSizeVar * random11());
    // This marker value means the size stays as it was at birth, so no end size is drawn.
    if (_endSize == START_SIZE_EQUAL_TO_END_SIZE) {
        p.deltaSize = 0;
    } else {
        const float endSize = std::max(0.0f, _endSize + _endSizeVar * random11());
        p.deltaSize = (endSize - p.size) / life;
    }
    const float startSpin = _startSpin + _startSpinVar * random11();
    const float endSpin = _endSpin + _endSpinVar * random11();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;
    // Remembers where the emitter stood at birth, in the world for free particles and in the
    // parent's space otherwise. getParticles() must measure the emitter's present place in the
    // same space.
    p.startPos = _positionType == PositionType::FREE ? emitterWorldPosition() : getPosition();
    const float a = (_angle + _angleVar * random11()) * kDegreesToRadians;
    const float speed = _speed + _speedVar * random11();
    // The angle counts from the x axis towards y: 90 degrees at speed 100 gives about (0, 100).
    p.dir = Vec2(std::cos(a) * speed, std::sin(a) * speed);
    p.radialAccel = _radialAccel + _radialAccelVar * random11();
    p.tangentialAccel = _tangentialAccel + _tangentialAccelVar * random11();
    _particles.push_back(p);
}

// Only emission ends here. Particles already out keep moving in update() until their time is up.
void ParticleSystem::stopSystem() {
    _active = false;
    _elapsed = _duration;
    _emitCounter = 0;
}

void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    _particles.clear();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::update(float dt) {
    if (dt <= 0)
        return;
    if (_active && _emissionRate > 0) {
        const float rate = 1.0f / _emissionRate;
        // The counter stands still while the system is full, so time spent full does not come out
        // as a burst once places are free.
        if (static_cast<int>(_particles.size()) < _totalParticles)
            _emitCounter += dt;
        // Spends the saved time one particle at a time and carries the rest over: at 10 per second
        // a step of 0.25 releases 2 particles and leaves 0.05.
        while (static_cast<int>(_particles.size()) < _totalParticles && _emitCounter > rate) {
            addParticle();
            _emitCounter -= rate;
        }
        _elapsed += dt;
        if (_duration != DURATION_INFINITY && _duration < _elapsed)
            stopSystem();
    }
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap, which avoids shifting the array. The index stays
            // put because the particle moved in has not been updated yet.
            _particles[i] = _particles.back();
            _particles.pop_back();
            continue;
        }
        // Radial pulls along the line from the source; tangential turns it a quarter.
        Vec2 radial(0, 0);
        const float length = std::sqrt(p.pos.x * p.pos.x + p.pos.y * p.pos.y);
        // At the node's origin there is no direction to pull in, so only gravity acts there.
        if (length > 0)
            radial = Vec2(p.pos.x / length, p.pos.y / length);
        // Must be taken from the unit vector before the next line scales it. For a particle to the
        // right, (1, 0), an acceleration of 50 gives (0, 50).
        const Vec2 tangential(-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel);
        radial = Vec2(radial.x * p.radialAccel, radial.y * p.radialAccel);
        p.dir.x += (radial.x + tangential.x + _gravity.x) * dt;
        p.dir.y += (radial.y + tangential.y + _gravity.y) * dt;
        p.pos.x += p.dir.x * dt;
        p.pos.y += p.dir.y * dt;
        p.color = Color4F(p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                          p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt);
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    // Waits until emission has stopped and the last particle is gone. The extra reference keeps
    // the object alive while its parent lets go of it.
    if (!_active && _particles.empty() && _autoRemoveOnFinish && getParent()) {
        RefPtr<ParticleSystem> keep(this);
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
    }
}

// Gives positions in the node's own space. The emitter's movement since birth is taken off free
// and relative particles: if it went from x 100 to 130, a particle at x 5 is reported at -25 and
// so stays at 105. With other position types, particles move along with the node.
std::vector<ParticleSystem::ParticleState> ParticleSystem::getParticles() const {
    std::vector<ParticleState> out;
    out.reserve(_particles.size());
    const Vec2 now = _positionType == PositionType::FREE ? emitterWorldPosition() : getPosition();
    for (const Particle& p : _particles) {
        Vec2 at = p.pos;
        // Particles set free keep their place in the world as the emitter moves.
        if (_positionType == PositionType::FREE || _positionType == PositionType::RELATIVE)
            at = Vec2(p.pos.x - (now.x - p.startPos.x), p.pos.y - (now.y - p.startPos.y));
        out.push_back({at, p.size, p.rotation, p.color, p.timeToLive});
    }
    return out;
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!_texture || _particles.empty())
        return;
    const float opacity = getDisplayedOpacity() / 255.0f;
    TexturePiece piece;
    piece.texture = _texture.get();
    piece.textureRect = Rect(Vec2(0, 0), _texture->getContentSize());
    piece.blend = _blend;
    const float tw = _texture->getContentSize().width, th = _texture->getContentSize().height;
    for (const ParticleState& p : getParticles()) {
        if (p.size <= 0)
            continue;
        // A square of the particle's size, the texture's aspect kept, turned by its spin.
        const float w = tw >= th ? p.size : p.size * tw / th;
        const float h = th >= tw ? p.size : p.size * th / tw;
        const AffineTransform place =
            AffineTransform::rotation(p.rotation).concat(AffineTransform::translation(p.position.x, p.position.y));
        // The quad is centred on the origin, so the rotation turns the particle about its own
        // middle before it is moved into place.
        piece.quad = Rect(-w / 2, -h / 2, w, h);
        // Colours are quantised a little so a fading particle reuses its tinted copies.
        auto q = [](float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 63.0f) * 255 / 63); };
        // The colour channels have 64 steps: 0.5 becomes step 32 and then 129. Alpha takes in the
        // node's opacity and keeps its full range.
        piece.color = Color4B(q(p.color.r), q(p.color.g), q(p.color.b),
                              static_cast<std::uint8_t>(clamp01(p.color.a * opacity) * 255.0f));
        renderer.drawTexture(place.concat(nodeToWorld), piece);
    }
}

ParticleBatchNode* ParticleBatchNode::create(const std::string& filename, int capacity) {
    // A file that yields no texture makes initWithTexture() fail, as a null texture passed in
    // directly does.
    return createWithTexture(TextureCache::getInstance()->addImage(filename), capacity);
}

ParticleBatchNode* ParticleBatchNode::createWithTexture(Texture2D* texture, int capacity) {
    return media::createWith<ParticleBatchNode>(
        [&](ParticleBatchNode* b) { return b->initWithTexture(texture, capacity); });
}

bool ParticleBatchNode::initWithTexture(Texture2D* texture, int capacity) {
    if (!texture || !Node::init())
        return false;
    _texture = texture;
    _capacity = std::max(0, capacity);
    return true;
}

}  // namespace engine
