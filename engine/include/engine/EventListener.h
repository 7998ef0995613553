#pragma once

#include <functional>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {

class Node;
class Touch;

/// Something that receives events from the dispatcher. Listeners registered for a node
/// follow the node: paused with it, and offered events only while it is in the running scene.
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD };

    Type getType() const { return _type; }
    /// A disabled listener receives nothing.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    /// Whether it is paused with its node.
    bool isPaused() const { return _paused; }
    /// Whether it is registered with the dispatcher.
    bool isRegistered() const { return _registered; }
    /// The node it was registered for, or none.
    Node* getAssociatedNode() const { return _node; }
    /// Its fixed priority (0 when it follows the scene graph).
    int getFixedPriority() const { return _fixedPriority; }

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    friend class EventDispatcher;
    Type _type;
    bool _enabled = true;
    bool _paused = false;
    bool _registered = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
};

/// Takes one touch at a time. Began returns whether the listener claims the touch; a
/// claimed touch's moves, end or cancel go only to its claimers, and with swallowing the
/// listeners after it are not offered the touch at all.
class EventListenerTouchOneByOne : public EventListener {
public:
    /// A new, autoreleased listener.
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    /// With true a claimed touch is not offered to the listeners after this one.
    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }
    /// Whether this listener holds the touch.
    bool hasClaimed(const Touch* touch) const;

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    bool _swallowTouches = false;
    std::vector<Touch*> _claimed;
};

/// Receives key presses and releases. Keys are never claimed: every enabled listener gets each.
class EventListenerKeyboard : public EventListener {
public:
    /// A new, autoreleased listener.
    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

}  // namespace engine
