#pragma once

#include <functional>
#include <memory>

#include "engine/EventListener.h"
#include "engine/Layer.h"

namespace engine {

class ScrollView;
class Touch;
namespace widgets {
struct Glide;
}

/// What a scroll view tells its owner. Both notifications may be ignored.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    /// The content moved (by a drag, a settle or code).
    virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
    /// The content's scale changed.
    virtual void scrollViewDidZoom(ScrollView* view) { (void)view; }
};

/// A window of a given view size onto a larger content node (the container), moved by
/// dragging. It never swallows a touch: the layer beneath it still receives began, moved
/// and ended for the same finger, so a screen can watch drags over its own list.
///
/// The node's own content size is the view size (it is placed and anchored by it);
/// setContentSize and getContentSize on a ScrollView speak of the container, as callers
/// of a scroll view mean. The content offset is the container's position: (0, view height
/// - content height) shows the top of a vertical list.
class ScrollView : public Layer {
public:
    enum class Direction { HORIZONTAL, VERTICAL, BOTH };

    static ScrollView* create();
    /// A view of the size over the container (a new empty node when none is given).
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    ~ScrollView() override;
    bool init() override;
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return Node::getContentSize(); }
    /// Replaces the content node (placed at offset (0, 0)).
    void setContainer(Node* container);
    Node* getContainer() const { return _container; }
    /// The container's size.
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;

    /// Moves the content; without bounce it is kept inside its limits. Animated, it glides there.
    void setContentOffset(const Vec2& offset, bool animated = false);
    /// Glides to the offset over the given seconds.
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    Vec2 getContentOffset() const;
    /// The offsets that show the content's far end and its start.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    /// Scales the content (about the view's lower-left corner) and tells the delegate.
    void setZoomScale(float scale);
    float getZoomScale() const;

    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    /// With bounce a drag may pull the content past its ends; it springs back on release.
    void setBounceable(bool bounceable) { _bounceable = bounceable; }
    bool isBounceable() const { return _bounceable; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    void setDelegate(ScrollViewDelegate* delegate) { _delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return _delegate; }
    /// Whether a finger is dragging the content now.
    bool isDragging() const { return _dragging; }
    /// Whether the content is gliding to a place.
    bool isScrolling() const;

    /// Called with the world point when a touch ends without having moved the content
    /// (lists use it to find the tapped row).
    void setTapCallback(const std::function<void(const Vec2& worldPoint)>& callback) { _tapCallback = callback; }

    /// Whether a world point lies inside the view.
    bool isTouchInside(const Vec2& worldPoint) const;

    /// The touch steps, as its listener calls them.
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);

    void onExit() override;
    /// Shows only what lies inside the view.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

private:
    Vec2 clamped(const Vec2& offset) const;
    void moveContainer(const Vec2& offset);
    void settle();
    void glideStep(float dt);
    void finishTouch();

    Node* _container = nullptr;
    ScrollViewDelegate* _delegate = nullptr;
    RefPtr<EventListenerTouchOneByOne> _listener;
    std::function<void(const Vec2&)> _tapCallback;
    Direction _direction = Direction::BOTH;
    bool _bounceable = true;
    bool _touchEnabled = true;
    bool _tracking = false;
    bool _dragging = false;
    int _touchId = -1;
    std::unique_ptr<widgets::Glide> _glide;
};

}  // namespace engine
