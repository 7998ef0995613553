/*
 * Turns touches into press highlighting, touch reports and clicks. Enabling touch registers a
 * listener that hands each step to the widget, and _tracking ties the steps together: an accepted
 * began sets it, and the later steps return at once while it is clear. A press ends in ENDED plus
 * a click, or in CANCELED, unless the widget leaves the scene or loses touch first, which drops it
 * without a report.
 */
#include "engine/Widget.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Touch.h"
#include "media/Create.h"
#include "media/TouchListening.h"

namespace engine::ui {

Widget* Widget::create() {
    return media::createWith<Widget>([](Widget* w) { return w->init(); });
}

Widget::~Widget() {
    // The listener's callbacks hold a bare pointer to this widget, so it must leave the dispatcher
    // before the widget is gone.
    if (_listener)
        Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
}

bool Widget::init() {
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == _touchEnabled)
        return;
    _touchEnabled = enabled;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (enabled) {
        _listener = media::listenToTouches(this, _swallowTouches);
        // Registered while paused: it waits with the widget.
        if (isPaused() && isRunning())
            dispatcher->pauseEventListenersForTarget(this);
    } else {
        if (_listener)
            dispatcher->removeEventListener(_listener.get());
        _listener = nullptr;
        // With tracking cleared, the remaining steps of a press under way are ignored, so its
        // callback gets neither ENDED nor CANCELED.
        _tracking = false;
        setHighlighted(false);
    }
}

void Widget::setEnabled(bool enabled) {
    _enabled = enabled;
    if (!enabled)
        setHighlighted(false);
}

void Widget::setSwallowTouches(bool swallow) {
    _swallowTouches = swallow;
    if (_listener)
        _listener->setSwallowTouches(swallow);
}

void Widget::onExit() {
    _tracking = false;
    setHighlighted(false);
    Node::onExit();
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    // The edges count as inside: a 100 by 40 widget is hit at (100, 40) but not at (100.5, 40).
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

bool Widget::isShownInTree() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == _highlighted)
        return;
    _highlighted = highlighted;
    onPressStateChanged(highlighted);
}

void Widget::report(TouchEventType type) {
    if (_touchCallback)
        _touchCallback(this, type);
}

bool Widget::onTouchBegan(Touch* touch) {
    if (_tracking || !_enabled || !_touchEnabled || !isShownInTree() || !hitTest(touch->getLocation()))
        return false;
    _tracking = true;
    // The callbacks may release the last other reference to the widget; this one keeps its members
    // valid until the method returns.
    RefPtr<Widget> keep(this);
    setHighlighted(true);
    report(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch) {
    if (!_tracking)
        return;
    RefPtr<Widget> keep(this);
    setHighlighted(hitTest(touch->getLocation()));
    report(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch) {
    if (!_tracking)
        return;
    _tracking = false;
    RefPtr<Widget> keep(this);
    // A widget disabled during the press reports CANCELED here, even when the finger lifts inside
    // it.
    const bool on = _enabled && hitTest(touch->getLocation());
    setHighlighted(false);
    if (on) {
        report(TouchEventType::ENDED);
        if (_clickCallback)
            _clickCallback(this);
    } else {
        report(TouchEventType::CANCELED);
    }
}

void Widget::onTouchCancelled(Touch*) {
    if (!_tracking)
        return;
    _tracking = false;
    RefPtr<Widget> keep(this);
    setHighlighted(false);
    report(TouchEventType::CANCELED);
}

}  // namespace engine::ui
