#pragma once

#include <functional>

#include "engine/EventListener.h"
#include "engine/Node.h"

namespace engine {

class Touch;

namespace ui {

/// The base of touchable widgets. With touch enabled it claims a touch that
/// begins on it (ahead of the layer it lies on, as its child) and reports
/// BEGAN, MOVED, then ENDED when the finger lifts on it or CANCELED when it
/// lifts elsewhere or the system takes the touch. Its listener pauses with it.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using ccWidgetTouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ccWidgetClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();
    ~Widget() override;
    bool init() override;

    /// Switches touch handling on (registering its listener) or off.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    /// A disabled widget ignores touches and shows its disabled look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    /// Whether a claimed touch keeps the layers beneath from seeing it (on by default).
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }
    /// Whether the finger is on it now.
    bool isHighlighted() const { return _highlighted; }

    void addTouchEventListener(const ccWidgetTouchCallback& callback) { _touchCallback = callback; }
    /// Called after ENDED.
    void addClickEventListener(const ccWidgetClickCallback& callback) { _clickCallback = callback; }

    /// Leaving the scene mid-touch forgets the touch, so the widget takes the next one.
    void onExit() override;

    /// Whether a world point lies on the widget (its content box in its own space).
    virtual bool hitTest(const Vec2& worldPoint) const;

    /// The touch steps, as its listener calls them.
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);

protected:
    /// The finger came onto or went off the widget; looks change here.
    virtual void onPressStateChanged(bool highlighted) { (void)highlighted; }
    void setHighlighted(bool highlighted);

private:
    void report(TouchEventType type);
    bool isShownInTree() const;

    // Held, so it can be unregistered safely even after the dispatcher let it go.
    RefPtr<EventListenerTouchOneByOne> _listener;
    ccWidgetTouchCallback _touchCallback;
    ccWidgetClickCallback _clickCallback;
    bool _touchEnabled = false;
    bool _enabled = true;
    bool _swallowTouches = true;
    bool _highlighted = false;
    bool _tracking = false;
};

}  // namespace ui
}  // namespace engine
