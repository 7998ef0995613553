/*
 * Delivers touches and keys to registered listeners in a fixed order and keeps track of the
 * fingers that are down. Each delivery works on a retained, ordered copy of the list, and
 * _dispatching counts nested deliveries. While it is above 0, additions wait in _pendingAdd and
 * removals only clear _registered; flushPending settles both when the outermost delivery ends. A
 * listener that claims a touch when it begins is the one to hear its later phases, until
 * finishTouch drops the claim.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Assert.h"
#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

namespace engine {

EventDispatcher::EventDispatcher() = default;

// Gives back the reference held for each active touch and for each listener entry, waiting ones
// included.
EventDispatcher::~EventDispatcher() {
    for (auto& entry : _touches)
        entry.second->release();
    for (EventListener* listener : _listeners)
        listener->release();
    for (EventListener* listener : _pendingAdd)
        listener->release();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    ENGINE_ASSERT(listener != nullptr && node != nullptr, "a scene-graph listener needs a node");
    ENGINE_ASSERT(listener == nullptr || !listener->_registered, "the listener is registered already");
    if (!listener || !node || listener->_registered)
        return;
    listener->_node = node;
    // Priority 0 goes with listeners bound to a node, which is why the fixed variant refuses it.
    listener->_fixedPriority = 0;
    // A listener added to a paused node starts out paused instead of hearing events early.
    listener->_paused = node->isPaused();
    listener->_registered = true;
    // A listener removed during this delivery and added again is still in the list.
    if (std::find(_listeners.begin(), _listeners.end(), listener) != _listeners.end())
        return;
    // This reference belongs to the list and is released by flushPending or the destructor. A
    // listener added during a delivery first hears events once the outermost delivery is over.
    listener->retain();
    (_dispatching > 0 ? _pendingAdd : _listeners).push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    ENGINE_ASSERT(listener != nullptr && priority != 0, "a fixed priority must not be 0");
    ENGINE_ASSERT(listener == nullptr || !listener->_registered, "the listener is registered already");
    if (!listener || priority == 0 || listener->_registered)
        return;
    // Without a node the listener takes part whatever scene is running, and it starts unpaused.
    listener->_node = nullptr;
    listener->_fixedPriority = priority;
    listener->_paused = false;
    listener->_registered = true;
    if (std::find(_listeners.begin(), _listeners.end(), listener) != _listeners.end())
        return;
    listener->retain();
    (_dispatching > 0 ? _pendingAdd : _listeners).push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->_registered)
        return;
    // Clearing the flag silences the listener at once, even in a delivery under way, because the
    // loops test it before each callback.
    listener->_registered = false;
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
        static_cast<EventListenerTouchOneByOne*>(listener)->_claimed.clear();
    if (_dispatching > 0)
        return;  // dropped from the lists once delivery is over
    // Outside a delivery the list's reference is released here, which may destroy the listener.
    flushPending();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node)
        return;
    // Matches are gathered first because removeEventListener may rebuild both lists, which would
    // break a loop running over them.
    std::vector<EventListener*> matching;
    for (EventListener* listener : _listeners)
        if (listener->_registered && listener->_node == node)
            matching.push_back(listener);
    for (EventListener* listener : _pendingAdd)
        if (listener->_registered && listener->_node == node)
            matching.push_back(listener);
    for (EventListener* listener : matching)
        removeEventListener(listener);
    if (recursive)
        for (Node* child : node->getChildren())
            removeEventListenersForTarget(child, true);
}

void EventDispatcher::removeAllEventListeners() {
    // Copied for the same reason: each removal can replace the list.
    std::vector<EventListener*> all = _listeners;
    all.insert(all.end(), _pendingAdd.begin(), _pendingAdd.end());
    for (EventListener* listener : all)
        removeEventListener(listener);
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    if (!node)
        return;
    for (EventListener* listener : _listeners)
        if (listener->_node == node)
            listener->_paused = true;
    // Waiting listeners are marked as well, so that they join the main list already paused.
    for (EventListener* listener : _pendingAdd)
        if (listener->_node == node)
            listener->_paused = true;
    if (recursive)
        for (Node* child : node->getChildren())
            pauseEventListenersForTarget(child, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    if (!node)
        return;
    for (EventListener* listener : _listeners)
        if (listener->_node == node)
            listener->_paused = false;
    for (EventListener* listener : _pendingAdd)
        if (listener->_node == node)
            listener->_paused = false;
    if (recursive)
        for (Node* child : node->getChildren())
            resumeEventListenersForTarget(child, true);
}

// Leaves out listeners removed during a delivery, which stay in the list until it ends.
std::size_t EventDispatcher::getListenerCount() const {
    std::size_t count = 0;
    for (EventListener* listener : _listeners)
        if (listener->_registered)
            ++count;
    for (EventListener* listener : _pendingAdd)
        if (listener->_registered)
            ++count;
    return count;
}

// Must run only when no delivery is active. Waiting listeners are appended after the existing
// ones, which preserves the order of registration.
void EventDispatcher::flushPending() {
    std::vector<EventListener*> dropped;
    auto keep = [&dropped](EventListener* listener) {
        if (listener->_registered)
            return true;
        dropped.push_back(listener);
        return false;
    };
    std::vector<EventListener*> kept;
    for (EventListener* listener : _listeners)
        if (keep(listener))
            kept.push_back(listener);
    for (EventListener* listener : _pendingAdd)
        if (keep(listener))
            kept.push_back(listener);
    _listeners.swap(kept);
    _pendingAdd.clear();
    // Released only after both lists are updated, since a release may run a destructor that calls
    // back into the dispatcher.
    for (EventListener* listener : dropped) {
        listener->_node = nullptr;
        listener->release();
    }
}

void EventDispatcher::collect(Node* node, std::vector<Node*>& order) {
    // Draw order: children below z 0, the node, then the rest.
    const auto& children = node->getChildren();
    // Stops at the first child with z 0 or more, so it relies on children being sorted by z.
    // Children at -1, 0 and 2 give the order -1, node, 0, 2.
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collect(children[i], order);
    order.push_back(node);
    for (; i < children.size(); ++i)
        collect(children[i], order);
}

// Returns negative fixed priorities first, then node listeners from the top of the scene down,
// then positive ones. With priorities -5, 3 and 1 and node B drawn over A, the order is -5, B, A,
// 1, 3.
std::vector<EventListener*> EventDispatcher::listenersInOrder(int type) {
    std::vector<EventListener*> before, after;
    std::unordered_map<Node*, std::vector<EventListener*>> byNode;
    for (EventListener* listener : _listeners) {
        if (!listener->_registered || static_cast<int>(listener->getType()) != type)
            continue;
        if (listener->_node)
            byNode[listener->_node].push_back(listener);
        else
            (listener->_fixedPriority < 0 ? before : after).push_back(listener);
    }
    auto byPriority = [](const EventListener* l, const EventListener* r) {
        return l->_fixedPriority < r->_fixedPriority;
    };
    // A stable sort leaves listeners of equal priority in the order of the list.
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);

    std::vector<EventListener*> ordered = before;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (scene && !byNode.empty()) {
        // Only nodes reached from the running scene are looked up, so a listener on a node outside
        // it is left out.
        std::vector<Node*> drawOrder;
        collect(scene, drawOrder);
        // What is drawn last lies on top and is offered the event first.
        for (auto it = drawOrder.rbegin(); it != drawOrder.rend(); ++it) {
            auto found = byNode.find(*it);
            if (found != byNode.end())
                ordered.insert(ordered.end(), found->second.begin(), found->second.end());
        }
    }
    ordered.insert(ordered.end(), after.begin(), after.end());
    return ordered;
}

// Offers a beginning touch to each listener in turn and sends the later phases only to those that
// claimed it. A swallowing claimant ends the round, so listeners after it neither claim the touch
// nor hear more of it.
void EventDispatcher::deliverTouch(Phase phase, Touch* touch) {
    ++_dispatching;
    std::vector<EventListener*> order = listenersInOrder(static_cast<int>(EventListener::Type::TOUCH_ONE_BY_ONE));
    // Listeners are retained for the delivery: a callback may remove (and release) any of them.
    for (EventListener* listener : order)
        listener->retain();
    // Indexed by phase, so the entries must stay in the order of the Phase values.
    static const EventTouch::EventCode codes[] = {EventTouch::EventCode::BEGAN, EventTouch::EventCode::MOVED,
                                                  EventTouch::EventCode::ENDED, EventTouch::EventCode::CANCELLED};
    EventTouch event(codes[static_cast<int>(phase)]);
    for (EventListener* base : order) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
        // Checked just before each call, because an earlier callback may have removed, disabled or
        // paused this listener.
        if (!listener->_registered || !listener->_enabled || listener->_paused)
            continue;
        event.setCurrentTarget(listener->_node);
        if (phase == Phase::BEGAN) {
            if (!listener->onTouchBegan)
                continue;
            bool claimed = listener->onTouchBegan(touch, &event);
            // A listener that removed itself in its callback must not claim: its claims have
            // already been cleared.
            if (claimed && listener->_registered) {
                listener->_claimed.push_back(touch);
                if (listener->_swallowTouches)
                    break;
            }
        } else {
            if (!listener->hasClaimed(touch))
                continue;
            if (phase == Phase::MOVED && listener->onTouchMoved)
                listener->onTouchMoved(touch, &event);
            if (phase == Phase::ENDED && listener->onTouchEnded)
                listener->onTouchEnded(touch, &event);
            if (phase == Phase::CANCELLED && listener->onTouchCancelled)
                listener->onTouchCancelled(touch, &event);
            if (listener->_swallowTouches)
                break;
        }
        // Comes after the claim is stored, so a listener that stops the event while claiming still
        // gets the later phases.
        if (event.isStopped())
            break;
    }
    for (EventListener* listener : order)
        listener->release();
    --_dispatching;
    // Only the outermost delivery flushes; an inner one leaves the lists alone for those around
    // it.
    if (_dispatching == 0)
        flushPending();
}

// Drops claims before the touch is released. A pointer left behind could match a later Touch
// created at the same address.
void EventDispatcher::finishTouch(Touch* touch) {
    for (EventListener* listener : _listeners)
        if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
            auto& claimed = static_cast<EventListenerTouchOneByOne*>(listener)->_claimed;
            claimed.erase(std::remove(claimed.begin(), claimed.end(), touch), claimed.end());
        }
}

void EventDispatcher::handleTouchBegan(int id, const Vec2& location) {
    if (!_enabled)
        return;
    auto existing = _touches.find(id);
    // A finger that comes down again without having gone up: the old touch is over.
    if (existing != _touches.end())
        handleTouchCancelled(id, existing->second->getLocation());
    auto* touch = new Touch(id, location);
    // Stored before delivery, so callbacks already see the touch as active. The map keeps the
    // reference that came with new.
    _touches[id] = touch;
    deliverTouch(Phase::BEGAN, touch);
}

void EventDispatcher::handleTouchMoved(int id, const Vec2& location) {
    auto found = _touches.find(id);
    // While disabled, a move is dropped and the touch keeps its old location.
    if (!_enabled || found == _touches.end())
        return;
    Touch* touch = found->second;
    touch->moveTo(location);
    // Holds the touch through the delivery, since a callback may end or cancel it and so release
    // the map's reference.
    RefPtr<Touch> keep(touch);
    deliverTouch(Phase::MOVED, touch);
}

void EventDispatcher::handleTouchEnded(int id, const Vec2& location) {
    auto found = _touches.find(id);
    if (found == _touches.end())
        return;
    Touch* touch = found->second;
    // Taken out of the map before delivery, so callbacks see the finger as up and a
    // cancelAllTouches among them cannot finish this touch twice.
    _touches.erase(found);
    touch->moveTo(location);
    // Disabling suppresses just the callbacks; the claims and the reference are still cleaned up
    // below.
    if (_enabled)
        deliverTouch(Phase::ENDED, touch);
    finishTouch(touch);
    touch->release();
}

void EventDispatcher::handleTouchCancelled(int id, const Vec2& location) {
    auto found = _touches.find(id);
    if (found == _touches.end())
        return;
    Touch* touch = found->second;
    _touches.erase(found);
    touch->moveTo(location);
    if (_enabled)
        deliverTouch(Phase::CANCELLED, touch);
    finishTouch(touch);
    touch->release();
}

void EventDispatcher::cancelAllTouches() {
    // Each cancellation erases its entry, and starting again from the first one copes with
    // callbacks that change the map.
    while (!_touches.empty()) {
        auto first = _touches.begin();
        handleTouchCancelled(first->first, first->second->getLocation());
    }
}

bool EventDispatcher::isTouchActive(int id) const { return _touches.count(id) > 0; }

void EventDispatcher::handleKeyPressed(KeyCode key) { deliverKey(key, true); }

void EventDispatcher::handleKeyReleased(KeyCode key) { deliverKey(key, false); }

void EventDispatcher::deliverKey(KeyCode key, bool pressed) {
    if (!_enabled)
        return;
    ++_dispatching;
    std::vector<EventListener*> order = listenersInOrder(static_cast<int>(EventListener::Type::KEYBOARD));
    // Held as for touches, which also keeps the callback reference taken in the loop valid if the
    // listener is removed.
    for (EventListener* listener : order)
        listener->retain();
    EventKeyboard event(key, pressed);
    // Keys are never claimed: every enabled listener hears each one.
    for (EventListener* base : order) {
        auto* listener = static_cast<EventListenerKeyboard*>(base);
        const auto& callback = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (!listener->_registered || !listener->_enabled || listener->_paused || !callback)
            continue;
        event.setCurrentTarget(listener->_node);
        callback(key, &event);
    }
    for (EventListener* listener : order)
        listener->release();
    --_dispatching;
    if (_dispatching == 0)
        flushPending();
}

}  // namespace engine
