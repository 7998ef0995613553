/*
 * Wraps an interval action and bends its progress: update passes the time through the virtual ease
 * curve and hands the result to the inner action. Starting and stopping are forwarded too, so the
 * inner action follows the wrapper's life. Each create sets its parameter first and then goes
 * through wrap, which either yields an autoreleased ease or null. Curves may leave the range 0 to
 * 1 on the way, as the elastic and back ones do.
 */
#include "engine/Ease.h"

#include <cmath>

#include "engine/Assert.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBackOvershoot = 1.70158f;

// Wraps the action, or destroys the ease and yields none without one.
template <typename T>
T* wrap(T* ease, ActionInterval* action) {
    if (!ease->initWithAction(action)) {
        // Deleted directly, since the new ease has not been handed to the autorelease pool yet.
        delete ease;
        return nullptr;
    }
    ease->autorelease();
    return ease;
}

}  // namespace

bool ActionEase::initWithAction(ActionInterval* action) {
    ENGINE_ASSERT(action != nullptr, "an ease needs an action");
    if (!action)
        return false;
    _inner = action;
    // The ease lasts exactly as long as the action it wraps.
    initWithDuration(action->getDuration());
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    // The inner action stops first, in reverse of the starting order.
    _inner->stop();
    ActionInterval::stop();
}

// The end bypasses the curve so that the inner action finishes on exactly 1, free of rounding
// error.
void ActionEase::update(float t) { _inner->update(t >= 1.0f ? 1.0f : ease(t)); }

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    auto* ease = new EaseIn();
    ease->_rate = rate;
    return wrap(ease, action);
}
// Clones the inner action as well, so that the two eases do not drive the same one.
EaseIn* EaseIn::clone() const { return create(_inner->clone(), _rate); }
// With rate 2, half the time gives 0.25.
float EaseIn::ease(float t) const { return std::pow(t, _rate); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* ease = new EaseOut();
    ease->_rate = rate;
    return wrap(ease, action);
}
EaseOut* EaseOut::clone() const { return create(_inner->clone(), _rate); }
// The inverse of EaseIn's curve: with rate 2, 0.25 gives 0.5.
float EaseOut::ease(float t) const { return std::pow(t, 1.0f / _rate); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    auto* ease = new EaseInOut();
    ease->_rate = rate;
    return wrap(ease, action);
}
EaseInOut* EaseInOut::clone() const { return create(_inner->clone(), _rate); }
float EaseInOut::ease(float t) const {
    t *= 2;
    if (t < 1)
        return 0.5f * std::pow(t, _rate);
    return 1.0f - 0.5f * std::pow(2 - t, _rate);
}

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    auto* ease = new EaseElasticIn();
    ease->_period = period;
    return wrap(ease, action);
}
EaseElasticIn* EaseElasticIn::clone() const { return create(_inner->clone(), _period); }
float EaseElasticIn::ease(float t) const {
    if (t <= 0.0f || t >= 1.0f)
        return t <= 0.0f ? 0.0f : 1.0f;
    // Shifting by a quarter period puts the sine at -1 when u is 0, so the negated curve arrives
    // at 1.
    float s = _period / 4;
    float u = t - 1;
    return -std::pow(2.0f, 10 * u) * std::sin((u - s) * 2 * kPi / _period);
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    auto* ease = new EaseElasticOut();
    ease->_period = period;
    return wrap(ease, action);
}
EaseElasticOut* EaseElasticOut::clone() const { return create(_inner->clone(), _period); }
float EaseElasticOut::ease(float t) const {
    if (t <= 0.0f || t >= 1.0f)
        return t <= 0.0f ? 0.0f : 1.0f;
    // The same shift makes the sine -1 at t 0, and adding 1 starts the curve at 0.
    float s = _period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / _period) + 1;
}

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* action, float period) {
    auto* ease = new EaseElasticInOut();
    // A period of 0 would divide by zero in the curve, so it is replaced by 0.45.
    ease->_period = period == 0.0f ? 0.3f * 1.5f : period;
    return wrap(ease, action);
}
EaseElasticInOut* EaseElasticInOut::clone() const { return create(_inner->clone(), _period); }
float EaseElasticInOut::ease(float t) const {
    if (t <= 0.0f || t >= 1.0f)
        return t <= 0.0f ? 0.0f : 1.0f;
    float s = _period / 4;
    // Maps time to -1..1; both branches meet at 0.5 when u is 0.
    float u = t * 2 - 1;
    if (u < 0)
        return -0.5f * std::pow(2.0f, 10 * u) * std::sin((u - s) * 2 * kPi / _period);
    return std::pow(2.0f, -10 * u) * std::sin((u - s) * 2 * kPi / _period) * 0.5f + 1;
}

// Supplies create and clone for eases without a parameter; their curves follow below.
#define ENGINE_PLAIN_EASE(Type)                                                                                        \
    Type* Type::create(ActionInterval* action) { return wrap(new Type(), action); }                                    \
    Type* Type::clone() const { return create(_inner->clone()); }

ENGINE_PLAIN_EASE(EaseBackIn)
ENGINE_PLAIN_EASE(EaseBackOut)
ENGINE_PLAIN_EASE(EaseBackInOut)
ENGINE_PLAIN_EASE(EaseSineIn)
ENGINE_PLAIN_EASE(EaseSineOut)
ENGINE_PLAIN_EASE(EaseSineInOut)

float EaseBackIn::ease(float t) const {
    const float s = kBackOvershoot;
    // Dips below 0 before rising: at 0.5 it gives about -0.088.
    return t * t * ((s + 1) * t - s);
}

float EaseBackOut::ease(float t) const {
    const float s = kBackOvershoot;
    float u = t - 1;
    // EaseBackIn turned around, overshooting 1 before settling: at 0.5 it gives about 1.088.
    return u * u * ((s + 1) * u + s) + 1;
}

float EaseBackInOut::ease(float t) const {
    const float s = kBackOvershoot * 1.525f;
    float u = t * 2;
    if (u < 1)
        return (u * u * ((s + 1) * u - s)) / 2;
    // Moves the second half to -1..0; at t 0.5 both formulas give 0.5.
    u -= 2;
    return (u * u * ((s + 1) * u + s)) / 2 + 1;
}

float EaseSineIn::ease(float t) const { return 1.0f - std::cos(t * kPi / 2); }

float EaseSineOut::ease(float t) const { return std::sin(t * kPi / 2); }

float EaseSineInOut::ease(float t) const { return -0.5f * (std::cos(kPi * t) - 1); }

}  // namespace engine
