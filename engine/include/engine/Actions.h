#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Node;

/// Something a node does over time. Every kind is made by its create(), autoreleased.
/// Time reaches an action through advance(dt), which returns what is left over once
/// the action is done, so a sequence hands it to its next step: one large advance ends
/// a chain exactly where many small ones would.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    /// A fresh, autoreleased copy that has not started.
    virtual Action* clone() const = 0;
    /// Binds the action to its node and starts it from the beginning.
    virtual void startWithTarget(Node* target);
    /// Called once the action is finished or stopped.
    virtual void stop();
    /// Whether the action has run its course.
    virtual bool isDone() const { return _done; }
    /// One frame of dt seconds (what the action manager calls).
    void step(float dt) { advance(dt); }
    /// Consumes up to dt seconds and returns the seconds left over once done.
    virtual double advance(double dt) = 0;
    /// Puts the target in the state at progress t, from 0 to 1.
    virtual void update(float t);

    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }

protected:
    Action() = default;
    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
    bool _done = false;

private:
    friend class ActionManager;
    // Started during a frame: first advanced in the next one.
    bool _waitsForNextFrame = false;
    // Held by the action manager for some node.
    bool _running = false;
};

/// An action with a known duration.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }
    FiniteTimeAction* clone() const override = 0;

protected:
    float _duration = 0.0f;
};

/// An action that does its work at once, the frame it is first advanced.
class ActionInstant : public FiniteTimeAction {
public:
    double advance(double dt) override;
    ActionInstant* clone() const override = 0;
};

/// An action spread over its duration; update sees the progress from 0 to 1.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    ActionInterval* clone() const override = 0;
    /// Seconds consumed since the start.
    double getElapsed() const { return _elapsed; }

protected:
    /// A duration below zero counts as zero.
    void initWithDuration(float duration);
    double _elapsed = 0.0;
};

// --- instants ----------------------------------------------------------------

/// Calls a function.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& function);
    CallFunc* clone() const override;
    void update(float t) override;

private:
    std::function<void()> _function;
};

/// Calls a function with the target.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(const std::function<void(Node*)>& function);
    CallFuncN* clone() const override;
    void update(float t) override;

private:
    std::function<void(Node*)> _function;
};

/// Makes the target visible.
class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;
    void update(float t) override;
};

/// Hides the target.
class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;
    void update(float t) override;
};

/// Flips the target's visibility.
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override;
    void update(float t) override;
};

/// Removes the target from its parent, with clean-up unless asked otherwise.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;
    void update(float t) override;

private:
    bool _cleanup = true;
};

/// Puts the target at a position.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override;
    void update(float t) override;

private:
    Vec2 _position;
};

// --- intervals ---------------------------------------------------------------

/// Waits.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
};

/// Moves the target to a position (a zero duration gets there at the first frame).
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 _end;
    Vec2 _start;
    Vec2 _delta;
};

/// Moves the target by an offset from where it starts.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 _start;
    Vec2 _delta;
};

/// Scales the target to a scale (or x and y scales) through setScaleX and setScaleY.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _endX = 1.0f, _endY = 1.0f;
    float _startX = 1.0f, _startY = 1.0f;
};

/// Multiplies the target's scales by factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    ScaleBy* clone() const override;
    void startWithTarget(Node* target) override;

private:
    float _factorX = 1.0f, _factorY = 1.0f;
};

/// Turns the target to an angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float _end = 0.0f;
    float _start = 0.0f;
    float _delta = 0.0f;
};

/// Turns the target by an angle (degrees, clockwise).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float _start = 0.0f;
    float _delta = 0.0f;
};

/// Changes the target's opacity to a value.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    std::uint8_t _end = 255;
    std::uint8_t _start = 255;
};

/// Fades the target to full opacity.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
};

/// Fades the target to transparent.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
};

/// Changes the target's colour to another.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    static TintTo* create(float duration, const Color3B& color);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B _end;
    Color3B _start;
};

/// Changes the target's colour by signed amounts per channel.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, short dr, short dg, short db);
    TintBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    short _dr = 0, _dg = 0, _db = 0;
    Color3B _start;
};

/// Runs actions one after the other; each hands its leftover time to the next.
class Sequence : public ActionInterval {
public:
    /// Nulls among the actions are skipped (a trailing nullptr is allowed).
    template <typename... Actions>
    static Sequence* create(Actions... actions) {
        return createWithVector({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;
    /// Seeks forward to progress t (a sequence does not run backwards).
    void update(float t) override;

private:
    RefVector<FiniteTimeAction> _actions;
    std::size_t _current = 0;
    bool _currentStarted = false;
};

/// Runs actions together; it is done when the longest is.
class Spawn : public ActionInterval {
public:
    template <typename... Actions>
    static Spawn* create(Actions... actions) {
        return createWithVector({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;
    /// Seeks forward to progress t.
    void update(float t) override;

private:
    RefVector<FiniteTimeAction> _actions;
};

/// Runs an action a number of times.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;
    /// Seeks forward to progress t.
    void update(float t) override;
    FiniteTimeAction* getInnerAction() const { return _inner.get(); }

private:
    RefPtr<FiniteTimeAction> _inner;
    unsigned int _times = 1;
    unsigned int _count = 0;
};

/// Runs an action again and again, never done. An inner action that takes no time runs
/// once per frame.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    double advance(double dt) override;
    FiniteTimeAction* getInnerAction() const { return _inner.get(); }

private:
    RefPtr<FiniteTimeAction> _inner;
};

/// Moves the target along a cardinal spline through points, in order; every segment
/// takes an equal share of the time. Tension 0 is a Catmull-Rom curve. The target
/// jumps to the first point when the action starts.
class CardinalSplineTo : public ActionInterval {
public:
    static CardinalSplineTo* create(float duration, const std::vector<Vec2>& points, float tension);
    CardinalSplineTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    const std::vector<Vec2>& getPoints() const { return _points; }
    /// The curve's point at progress t of the whole path.
    Vec2 pointAt(float t) const;

protected:
    std::vector<Vec2> _points;
    float _tension = 0.0f;
};

/// A cardinal spline of tension 0.
class CatmullRomTo : public CardinalSplineTo {
public:
    static CatmullRomTo* create(float duration, const std::vector<Vec2>& points);
    CatmullRomTo* clone() const override;
};

}  // namespace engine
