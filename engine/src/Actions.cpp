/*
 * Implements the actions that change a node at once or over time. advance takes seconds and
 * returns the part it did not use, while update takes a progress from 0 to 1 and sets the node's
 * value for it. Simple actions read their starting values in startWithTarget, not in create, so
 * one object can be started again and follows on from whatever ran before it. Composites drive
 * their children through startWithTarget, advance and stop in that order, and pass unused time on
 * so that no frame time is lost between steps. After each child's advance they compare _target
 * with the one they began with, since a callback may have stopped them.
 */
#include "engine/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/Assert.h"
#include "engine/Node.h"

namespace engine {
namespace {

// Float frame steps sum to a hair short of a duration; an action this close to its
// end counts as done, so 30 steps of 1/60 s finish a 0.5 s action on the 30th frame.
constexpr double kDoneTolerance = 1e-6;

// Leaves a new action to the autorelease pool, so whoever wants to keep it needs a reference of
// its own, as the manager's list and the composites have.
template <typename T>
T* handOver(T* action) {
    action->autorelease();
    return action;
}

// Mixes in float, then clamps and rounds, so a progress outside 0 to 1 cannot wrap the byte. From
// 255 to 0 at t = 0.25 gives 191.25, stored as 191.
std::uint8_t lerpByte(std::uint8_t from, std::uint8_t to, float t) {
    float value = from + (static_cast<float>(to) - from) * t;
    return static_cast<std::uint8_t>(std::lround(std::min(255.0f, std::max(0.0f, value))));
}

float sumDurations(const RefVector<FiniteTimeAction>& actions) {
    float total = 0.0f;
    for (FiniteTimeAction* action : actions)
        total += action->getDuration();
    return total;
}

float maxDuration(const RefVector<FiniteTimeAction>& actions) {
    float longest = 0.0f;
    for (FiniteTimeAction* action : actions)
        longest = std::max(longest, action->getDuration());
    return longest;
}

// Children carry running state such as elapsed time, so a copied composite needs its own copy of
// each child.
std::vector<FiniteTimeAction*> cloneEach(const RefVector<FiniteTimeAction>& actions) {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : actions)
        copies.push_back(action->clone());
    return copies;
}

// A composite only seeks forward: to the time of progress t, or through to its end at 1.
void seekForward(ActionInterval* composite, float t) {
    // The seconds still missing to reach progress t. For a 2 s composite with 0.5 s elapsed, t =
    // 0.5 wants 1 s in all, so it advances by 0.5 s. A t that goes back gives a negative value and
    // changes nothing.
    double wanted = static_cast<double>(t) * composite->getDuration() - composite->getElapsed();
    // At the end a huge step is used in place of the computed one, so rounding cannot leave the
    // last child just short of done or an instant at the end uncalled.
    if (t >= 1.0f)
        composite->advance(1e9);
    else if (wanted > 0.0)
        composite->advance(wanted);
}

}  // namespace

// --- base --------------------------------------------------------------------

void Action::startWithTarget(Node* target) {
    // Clearing _done is what lets a composite run the same child object again. _originalTarget
    // outlives stop, and the manager finds the action's entry by it.
    _target = target;
    _originalTarget = target;
    _done = false;
}

// Composites notice that they were stopped in mid-step by this cleared pointer. _done stays as it
// was, so a finished child still counts as finished after its stop.
void Action::stop() { _target = nullptr; }

void Action::update(float) {}

// Takes no time: the whole dt goes back to the caller, so the next child of a sequence runs in the
// same frame.
double ActionInstant::advance(double dt) {
    if (_done)
        return dt;
    // Set before update, because a callback may stop the enclosing composite, whose stop then
    // skips this child as done.
    _done = true;
    update(1.0f);
    return dt;
}

void ActionInterval::initWithDuration(float duration) {
    // A negative, infinite or NaN duration becomes 0, and the action then finishes on its first
    // advance.
    _duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0;
}

double ActionInterval::advance(double dt) {
    if (_done)
        return dt;
    _elapsed += dt;
    if (_elapsed + kDoneTolerance >= _duration) {
        // The tolerance can end an action a little early, which would make this negative:
        // 0.4999995 s elapsed of 0.5 s gives 0, not -0.0000005.
        double leftover = std::max(0.0, _elapsed - _duration);
        _elapsed = _duration;
        _done = true;
        update(1.0f);
        return leftover;
    }
    // Reached only when the duration exceeds the elapsed time by more than the tolerance, so a
    // zero duration never gets to this division.
    update(static_cast<float>(_elapsed / _duration));
    return 0.0;
}

// --- instants ----------------------------------------------------------------

CallFunc* CallFunc::create(const std::function<void()>& function) {
    auto* action = new CallFunc();
    action->_function = function;
    return handOver(action);
}

CallFunc* CallFunc::clone() const { return create(_function); }

void CallFunc::update(float) {
    if (_function)
        _function();
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function) {
    auto* action = new CallFuncN();
    action->_function = function;
    return handOver(action);
}

CallFuncN* CallFuncN::clone() const { return create(_function); }

void CallFuncN::update(float) {
    // Unlike CallFunc, this passes the node the action runs on, which is known only once it has
    // started.
    if (_function)
        _function(_target);
}

Show* Show::create() { return handOver(new Show()); }

Show* Show::clone() const { return create(); }

void Show::update(float) {
    if (_target)
        _target->setVisible(true);
}

Hide* Hide::create() { return handOver(new Hide()); }

Hide* Hide::clone() const { return create(); }

void Hide::update(float) {
    if (_target)
        _target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return handOver(new ToggleVisibility()); }

ToggleVisibility* ToggleVisibility::clone() const { return create(); }

void ToggleVisibility::update(float) {
    if (_target)
        _target->setVisible(!_target->isVisible());
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf();
    action->_cleanup = cleanup;
    return handOver(action);
}

RemoveSelf* RemoveSelf::clone() const { return create(_cleanup); }

void RemoveSelf::update(float) {
    // Removal may stop the node's actions, this one included, so nothing may use _target after
    // this call.
    if (_target)
        _target->removeFromParentAndCleanup(_cleanup);
}

Place* Place::create(const Vec2& position) {
    auto* action = new Place();
    action->_position = position;
    return handOver(action);
}

Place* Place::clone() const { return create(_position); }

void Place::update(float) {
    if (_target)
        _target->setPosition(_position);
}

// --- intervals ---------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime();
    action->initWithDuration(duration);
    return handOver(action);
}

DelayTime* DelayTime::clone() const { return create(_duration); }

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo();
    action->initWithDuration(duration);
    action->_end = position;
    return handOver(action);
}

MoveTo* MoveTo::clone() const { return create(_duration, _end); }

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read when the action starts, so in a sequence the move begins where the earlier steps left
    // the node.
    _start = target ? target->getPosition() : Vec2::ZERO;
    _delta = _end - _start;
}

void MoveTo::update(float t) {
    if (!_target)
        return;
    // The last step sets _end itself, as _start + _delta could miss it by a rounding error. A
    // progress above 1 also lands on _end.
    _target->setPosition(t >= 1.0f ? _end : _start + _delta * t);
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy();
    action->initWithDuration(duration);
    action->_delta = delta;
    return handOver(action);
}

MoveBy* MoveBy::clone() const { return create(_duration, _delta); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target ? target->getPosition() : Vec2::ZERO;
}

void MoveBy::update(float t) {
    // Sets the position from the fixed start and adds nothing to the current one. If two moves run
    // on one node, the one stepped later in the frame decides the position.
    if (_target)
        _target->setPosition(_start + _delta * t);
}

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    action->initWithDuration(duration);
    action->_endX = scaleX;
    action->_endY = scaleY;
    return handOver(action);
}

ScaleTo* ScaleTo::clone() const { return create(_duration, _endX, _endY); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target ? target->getScaleX() : 1.0f;
    _startY = target ? target->getScaleY() : 1.0f;
}

void ScaleTo::update(float t) {
    if (!_target)
        return;
    // Through the per-axis setters: a button's own setScale override is not involved.
    _target->setScaleX(t >= 1.0f ? _endX : _startX + (_endX - _startX) * t);
    _target->setScaleY(t >= 1.0f ? _endY : _startY + (_endY - _startY) * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleBy();
    action->initWithDuration(duration);
    action->_factorX = scaleX;
    action->_factorY = scaleY;
    return handOver(action);
}

ScaleBy* ScaleBy::clone() const { return create(_duration, _factorX, _factorY); }

void ScaleBy::startWithTarget(Node* target) {
    // The base call has to come first, because it reads the starting scale that the end is worked
    // out from. A node at scale 2 with a factor of 1.5 ends at 3, and ScaleTo's update does the
    // rest.
    ScaleTo::startWithTarget(target);
    _endX = _startX * _factorX;
    _endY = _startY * _factorY;
}

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo();
    action->initWithDuration(duration);
    action->_end = degrees;
    return handOver(action);
}

RotateTo* RotateTo::clone() const { return create(_duration, _end); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Whole turns are dropped first. From 370 to 350 degrees, the start becomes 10 and the
    // difference 340, which turns into -20; the node ends at -10, the same direction as 350.
    _start = target ? std::fmod(target->getRotation(), 360.0f) : 0.0f;
    _delta = _end - _start;
    // The short way round.
    while (_delta > 180.0f)
        _delta -= 360.0f;
    while (_delta < -180.0f)
        _delta += 360.0f;
}

void RotateTo::update(float t) {
    if (_target)
        _target->setRotation(_start + _delta * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = new RotateBy();
    action->initWithDuration(duration);
    action->_delta = degrees;
    return handOver(action);
}

RotateBy* RotateBy::clone() const { return create(_duration, _delta); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Whole turns are kept here, unlike in RotateTo, so a turn by 720 degrees really goes round
    // twice.
    _start = target ? target->getRotation() : 0.0f;
}

void RotateBy::update(float t) {
    if (_target)
        _target->setRotation(_start + _delta * t);
}

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    auto* action = new FadeTo();
    action->initWithDuration(duration);
    action->_end = opacity;
    return handOver(action);
}

FadeTo* FadeTo::clone() const { return create(_duration, _end); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target ? target->getOpacity() : 255;
}

void FadeTo::update(float t) {
    if (_target)
        _target->setOpacity(lerpByte(_start, _end, t));
}

FadeIn* FadeIn::create(float duration) {
    // Sets only the end value. The fade begins at the node's current opacity, so a node already at
    // 255 shows no change until it is made transparent first.
    auto* action = new FadeIn();
    action->initWithDuration(duration);
    action->_end = 255;
    return handOver(action);
}

FadeIn* FadeIn::clone() const { return create(_duration); }

FadeOut* FadeOut::create(float duration) {
    // Fades from the current opacity down to 0 and leaves the node's visible flag as it is.
    auto* action = new FadeOut();
    action->initWithDuration(duration);
    action->_end = 0;
    return handOver(action);
}

FadeOut* FadeOut::clone() const { return create(_duration); }

TintTo* TintTo::create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return create(duration, Color3B(r, g, b));
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* action = new TintTo();
    action->initWithDuration(duration);
    action->_end = color;
    return handOver(action);
}

TintTo* TintTo::clone() const { return create(_duration, _end); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target ? target->getColor() : Color3B::WHITE;
}

void TintTo::update(float t) {
    if (!_target)
        return;
    _target->setColor(
        Color3B(lerpByte(_start.r, _end.r, t), lerpByte(_start.g, _end.g, t), lerpByte(_start.b, _end.b, t)));
}

TintBy* TintBy::create(float duration, short dr, short dg, short db) {
    auto* action = new TintBy();
    action->initWithDuration(duration);
    action->_dr = dr;
    action->_dg = dg;
    action->_db = db;
    return handOver(action);
}

TintBy* TintBy::clone() const { return create(_duration, _dr, _dg, _db); }

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target ? target->getColor() : Color3B::WHITE;
}

void TintBy::update(float t) {
    if (!_target)
        return;
    // Computed from the starting colour on each step, so clamping loses nothing for later steps.
    // Red 200 with a change of 100 is 250 halfway and stays at 255 at the end, where the sum is
    // 300.
    auto channel = [t](std::uint8_t from, short by) {
        float value = from + by * t;
        return static_cast<std::uint8_t>(std::lround(std::min(255.0f, std::max(0.0f, value))));
    };
    _target->setColor(Color3B(channel(_start.r, _dr), channel(_start.g, _dg), channel(_start.b, _db)));
}

// --- composites --------------------------------------------------------------

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence();
    for (FiniteTimeAction* action : actions)
        sequence->_actions.pushBack(action);
    sequence->initWithDuration(sumDurations(sequence->_actions));
    return handOver(sequence);
}

Sequence* Sequence::clone() const { return createWithVector(cloneEach(_actions)); }

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop() {
    // Only the child now running needs a stop: earlier ones were stopped as they finished, and
    // later ones have not started.
    if (_currentStarted && _current < _actions.size() && !_actions[_current]->isDone())
        _actions[_current]->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

// Runs children one after another for as long as time is left. With a 0.25 s move, a call and a 1
// s delay, a first frame of 0.5 s finishes the move with 0.25 s left, makes the call, and spends
// the 0.25 s in the delay; _elapsed is then 0.5.
double Sequence::advance(double dt) {
    if (_done)
        return dt;
    Node* target = _target;
    while (_current < _actions.size()) {
        FiniteTimeAction* action = _actions[_current];
        if (!_currentStarted) {
            // A child starts only when its turn comes, so it reads the state the child before it
            // left on the node.
            action->startWithTarget(target);
            _currentStarted = true;
        }
        double before = dt;
        dt = action->advance(dt);
        // Adds only the time this child used, which is zero for an instant.
        _elapsed += before - dt;
        // A step may stop the sequence itself (a call that stops the node's actions).
        if (_target != target || _done)
            return 0.0;
        if (!action->isDone())
            return 0.0;
        action->stop();
        ++_current;
        _currentStarted = false;
    }
    _done = true;
    return dt;
}

// Used when something drives the sequence by progress and not by seconds; the children still get
// their steps through advance.
void Sequence::update(float t) { seekForward(this, t); }

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn();
    for (FiniteTimeAction* action : actions)
        spawn->_actions.pushBack(action);
    spawn->initWithDuration(maxDuration(spawn->_actions));
    return handOver(spawn);
}

Spawn* Spawn::clone() const { return createWithVector(cloneEach(_actions)); }

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (FiniteTimeAction* action : _actions)
        action->startWithTarget(target);
}

void Spawn::stop() {
    // Children that are done were stopped in advance when they finished, so they are passed over
    // here.
    for (FiniteTimeAction* action : _actions)
        if (!action->isDone())
            action->stop();
    ActionInterval::stop();
}

double Spawn::advance(double dt) {
    if (_done)
        return dt;
    Node* target = _target;
    double leftover = dt;
    bool allDone = true;
    for (FiniteTimeAction* action : _actions) {
        if (action->isDone())
            continue;
        // Each child gets the full dt, and the smallest remainder, that of the child finishing
        // last, is the time the spawn did not use. Children of 0.25 s and 0.5 s in a 0.75 s frame
        // leave 0.5 and 0.25, so 0.25 goes back.
        leftover = std::min(leftover, action->advance(dt));
        if (_target != target || _done)
            return 0.0;
        if (action->isDone())
            action->stop();
        else
            allDone = false;
    }
    if (!allDone) {
        _elapsed += dt;
        return 0.0;
    }
    _elapsed = _duration;
    _done = true;
    return _actions.empty() ? dt : leftover;
}

void Spawn::update(float t) { seekForward(this, t); }

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    ENGINE_ASSERT(action != nullptr, "Repeat of no action");
    auto* repeat = new Repeat();
    repeat->_inner = action;
    repeat->_times = times;
    // Zero rounds give a zero duration, and the inner action is then never started or advanced.
    repeat->initWithDuration(action ? action->getDuration() * static_cast<float>(times) : 0.0f);
    return handOver(repeat);
}

Repeat* Repeat::clone() const { return create(_inner ? _inner->clone() : nullptr, _times); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _count = 0;
    if (_inner && _times > 0)
        _inner->startWithTarget(target);
}

void Repeat::stop() {
    if (_inner && !_inner->isDone())
        _inner->stop();
    ActionInterval::stop();
}

double Repeat::advance(double dt) {
    if (_done)
        return dt;
    Node* target = _target;
    while (_inner && _count < _times) {
        double before = dt;
        dt = _inner->advance(dt);
        _elapsed += before - dt;
        if (_target != target || _done)
            return 0.0;
        if (!_inner->isDone())
            return 0.0;
        _inner->stop();
        // No restart after the last round, since starting can itself move the node: a spline would
        // jump back to its first point.
        if (++_count < _times)
            _inner->startWithTarget(target);
    }
    _done = true;
    return dt;
}

void Repeat::update(float t) {
    // Follows the same rules as seekForward: forward only, and all the way through at 1.
    double wanted = static_cast<double>(t) * _duration - _elapsed;
    if (t >= 1.0f)
        advance(1e9);
    else if (wanted > 0.0)
        advance(wanted);
}

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    ENGINE_ASSERT(action != nullptr, "RepeatForever of no action");
    auto* repeat = new RepeatForever();
    repeat->_inner = action;
    repeat->initWithDuration(action ? action->getDuration() : 0.0f);
    return handOver(repeat);
}

RepeatForever* RepeatForever::clone() const { return create(_inner ? _inner->clone() : nullptr); }

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (_inner)
        _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (_inner && !_inner->isDone())
        _inner->stop();
    ActionInterval::stop();
}

// Never sets _done, so it runs until it is stopped from outside, and a sequence never gets past
// it. Time left over from one round goes into the next within the same frame. With an instant
// inside, dt comes back unchanged, so the loop ends after one call per frame.
double RepeatForever::advance(double dt) {
    if (!_inner)
        return 0.0;
    Node* target = _target;
    for (;;) {
        double before = dt;
        dt = _inner->advance(dt);
        if (_target != target)
            return 0.0;
        if (!_inner->isDone())
            return 0.0;
        _inner->stop();
        // The next round starts at once, even with no time left, so the inner action is always
        // ready for the next advance.
        _inner->startWithTarget(target);
        // A round that took no time would spin without end: one round per frame then.
        if (dt <= 0.0 || dt >= before)
            return 0.0;
    }
}

// --- splines -----------------------------------------------------------------

CardinalSplineTo* CardinalSplineTo::create(float duration, const std::vector<Vec2>& points, float tension) {
    auto* action = new CardinalSplineTo();
    action->initWithDuration(duration);
    action->_points = points;
    action->_tension = tension;
    return handOver(action);
}

CardinalSplineTo* CardinalSplineTo::clone() const { return create(_duration, _points, _tension); }

void CardinalSplineTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The path is absolute, so the node goes to the first point at once, wherever it was.
    if (target && !_points.empty())
        target->setPosition(_points.front());
}

// Finds the point on the curve for a progress t. With four points there are three segments; t =
// 0.5 scales to 1.5, which is segment 1 with u = 0.5, halfway between the second and third points.
// No points give zero, and a single point is returned for any t.
Vec2 CardinalSplineTo::pointAt(float t) const {
    if (_points.empty())
        return Vec2::ZERO;
    const std::size_t last = _points.size() - 1;
    if (last == 0 || t <= 0.0f)
        return _points.front();
    if (t >= 1.0f)
        return _points.back();
    // Every segment gets the same share of the progress, whatever its length.
    float scaled = t * static_cast<float>(last);
    // Capped at last - 1, as a t just below 1 may round up to last, and points[segment + 1] would
    // then lie past the end.
    std::size_t segment = std::min(static_cast<std::size_t>(scaled), last - 1);
    float u = scaled - static_cast<float>(segment);
    // The first and last segments lack a neighbour on one side, so the end point itself stands in
    // for it.
    const Vec2& p0 = _points[segment == 0 ? 0 : segment - 1];
    const Vec2& p1 = _points[segment];
    const Vec2& p2 = _points[segment + 1];
    const Vec2& p3 = _points[std::min(segment + 2, last)];
    // Hermite form with tangents s (p2 - p0) and s (p3 - p1).
    float s = (1.0f - _tension) / 2.0f;
    // At u = 0 only h00 is 1 and the others are 0, and at u = 1 only h01 is, so the curve passes
    // through each point. A tension of 1 makes s zero, which gives straight lines between the
    // points.
    float u2 = u * u, u3 = u2 * u;
    float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    Vec2 m1 = (p2 - p0) * s;
    Vec2 m2 = (p3 - p1) * s;
    return p1 * h00 + m1 * h10 + p2 * h01 + m2 * h11;
}

void CardinalSplineTo::update(float t) {
    if (_target && !_points.empty())
        _target->setPosition(pointAt(t));
}

CatmullRomTo* CatmullRomTo::create(float duration, const std::vector<Vec2>& points) {
    // A cardinal spline with its tension fixed at 0, which makes s one half; clone therefore has
    // no tension to pass on.
    auto* action = new CatmullRomTo();
    action->initWithDuration(duration);
    action->_points = points;
    action->_tension = 0.0f;
    return handOver(action);
}

CatmullRomTo* CatmullRomTo::clone() const { return create(_duration, _points); }

}  // namespace engine
