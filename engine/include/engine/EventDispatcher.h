#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "engine/Event.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class EventListener;
class EventListenerTouchOneByOne;
class Node;
class Touch;

/// Delivers touches and keys to listeners. Scene-graph listeners are offered a touch in
/// the reverse of draw order (what is drawn on top first, so children before their parent);
/// negative fixed priorities come before them, positive ones after. Listeners may be added
/// and removed while an event is being delivered: an added one waits for the next event,
/// a removed one is not called again.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// Registers (and retains) a listener that follows the node's place in the scene graph.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    /// Registers a listener with a fixed, non-zero priority; lower goes first.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    /// Unregisters and releases a listener.
    void removeEventListener(EventListener* listener);
    /// Unregisters the node's listeners (and its subtree's when recursive).
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    /// Pauses the node's listeners (and its subtree's when recursive).
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    /// A disabled dispatcher delivers nothing.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    /// The number of listeners registered.
    std::size_t getListenerCount() const;

    /// A finger comes down at a world location.
    void handleTouchBegan(int id, const Vec2& location);
    void handleTouchMoved(int id, const Vec2& location);
    void handleTouchEnded(int id, const Vec2& location);
    /// The system takes the touch away (claimers get their cancel callback).
    void handleTouchCancelled(int id, const Vec2& location);
    /// Cancels every touch that is down (claimers get their cancel callback).
    void cancelAllTouches();
    /// Whether a touch with the id is down.
    bool isTouchActive(int id) const;
    void handleKeyPressed(KeyCode key);
    void handleKeyReleased(KeyCode key);

private:
    enum class Phase { BEGAN, MOVED, ENDED, CANCELLED };
    std::vector<EventListener*> listenersInOrder(int type);
    void deliverTouch(Phase phase, Touch* touch);
    void finishTouch(Touch* touch);
    void deliverKey(KeyCode key, bool pressed);
    void flushPending();
    void collect(Node* node, std::vector<Node*>& order);

    std::vector<EventListener*> _listeners;
    std::vector<EventListener*> _pendingAdd;
    std::map<int, Touch*> _touches;
    int _dispatching = 0;
    bool _enabled = true;
};

}  // namespace engine
