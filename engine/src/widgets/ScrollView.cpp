/*
 * Lets a container node be dragged, glided and zoomed behind a clipped window. The scroll offset
 * is simply the container's position, and drags, jumps and glide steps change it through
 * moveContainer(), which also tells the delegate. A touch counts as a tap until the finger has
 * gone far enough to drag, and only a tap reaches the tap callback. With bouncing on, a drag may
 * leave the limits and settle() brings it back; with it off, offsets are clamped before the move.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Renderer.h"
#include "engine/Touch.h"
#include "media/Create.h"
#include "media/TouchListening.h"
#include "widgets/Clip.h"
#include "widgets/Glide.h"
#include "widgets/Hit.h"

namespace engine {

namespace {
// A finger must travel this far (in points) before the content follows it, so a tap on a row
// that trembles a little is still a tap.
constexpr float kDragThreshold = 7.0f;
constexpr float kSettleSeconds = 0.2f;
const char* const kGlideKey = "scrollview.glide";
}  // namespace

ScrollView* ScrollView::create() {
    return media::createWith<ScrollView>([](ScrollView* v) { return v->init(); });
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return media::createWith<ScrollView>([&](ScrollView* v) { return v->initWithViewSize(viewSize, container); });
}

ScrollView::~ScrollView() {
    if (_listener)
        Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
}

bool ScrollView::init() { return initWithViewSize(Size(200, 200), nullptr); }

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init())
        return false;
    _glide = std::make_unique<widgets::Glide>();
    setViewSize(viewSize);
    if (!container)
        container = Layer::create();
    if (!container)
        return false;
    setContainer(container);
    // Never swallowing: the screen under the view watches the same drag.
    _listener = media::listenToTouches(this, false);
    return true;
}

// Calls the Node version by name because this class's own setContentSize() sizes the container
// instead of the window.
void ScrollView::setViewSize(const Size& size) { Node::setContentSize(size); }

// Null and the present container are ignored, so a view that has a container keeps one. A replaced
// container is removed with cleanup, and the new one starts at offset zero.
void ScrollView::setContainer(Node* container) {
    if (!container || container == _container)
        return;
    if (_container)
        removeChild(_container, true);
    _container = container;
    // With the lower-left corner as anchor, the container's position equals the scroll offset,
    // which the limits below count on.
    _container->setIgnoreAnchorPointForPosition(false);
    _container->setAnchorPoint(Vec2(0, 0));
    _container->setPosition(Vec2(0, 0));
    addChild(_container);
}

void ScrollView::setContentSize(const Size& size) {
    if (_container)
        _container->setContentSize(size);
}

// Answers for the container, not the window; code that means the window must use getViewSize().
const Size& ScrollView::getContentSize() const {
    // Static because a reference is returned and has to outlive the call.
    static const Size none;
    return _container ? _container->getContentSize() : none;
}

Vec2 ScrollView::minContainerOffset() const {
    if (!_container)
        return Vec2(0, 0);
    const Size& view = getViewSize();
    const Size& content = _container->getContentSize();
    // The scaled size counts: a view 100 high over content 150 high at scale 2 gives 100 - 300 =
    // -200.
    return Vec2(view.width - content.width * _container->getScaleX(),
                view.height - content.height * _container->getScaleY());
}

Vec2 ScrollView::maxContainerOffset() const { return Vec2(0, 0); }

Vec2 ScrollView::clamped(const Vec2& offset) const {
    // When the content is smaller than the view the minimum lies above the maximum, and the
    // minimum wins: the content's start stays at the view's start.
    const Vec2 lo = minContainerOffset();
    const Vec2 hi = maxContainerOffset();
    // On y, with a view of 100 and content of 300, an offset of 30 becomes 0 and -250 becomes
    // -200. With content of 60 the minimum is 40, and any offset becomes 40.
    return Vec2(std::max(lo.x, std::min(hi.x, offset.x)), std::max(lo.y, std::min(hi.y, offset.y)));
}

Vec2 ScrollView::getContentOffset() const { return _container ? _container->getPosition() : Vec2(0, 0); }

void ScrollView::moveContainer(const Vec2& offset) {
    if (!_container)
        return;
    _container->setPosition(offset);
    // The delegate may let go of the view; this reference keeps it alive until the call returns.
    RefPtr<ScrollView> keep(this);
    if (_delegate)
        _delegate->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kSettleSeconds);
        return;
    }
    // An immediate move cancels any glide, whose next step would otherwise overwrite it.
    unschedule(kGlideKey);
    _glide->active = false;
    // With bouncing on, the offset is taken as given, even outside the limits.
    moveContainer(_bounceable ? offset : clamped(offset));
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    // Clamping the target up front, not each step, lets the glide slow down into the limit instead
    // of running against it.
    const Vec2 target = _bounceable ? offset : clamped(offset);
    if (seconds <= 0.0f) {
        setContentOffset(target, false);
        return;
    }
    _glide->start(getContentOffset(), target, seconds);
    schedule([this](float dt) { glideStep(dt); }, kGlideKey);
}

void ScrollView::glideStep(float dt) {
    const Vec2 at = _glide->step(dt);
    // Must come before the move: the delegate may start a new glide under the same key, and
    // unscheduling afterwards would stop that one.
    if (!_glide->active)
        unschedule(kGlideKey);
    moveContainer(at);
}

// Does nothing without a container, for a scale of zero or less, or when the scale is unchanged.
void ScrollView::setZoomScale(float scale) {
    if (!_container || scale <= 0.0f || scale == _container->getScale())
        return;
    _container->setScale(scale);
    RefPtr<ScrollView> keep(this);
    if (_delegate)
        _delegate->scrollViewDidZoom(this);
    // A new scale moves the limits. With a view of 100 and content of 200, going from scale 2 to 1
    // raises the minimum from -300 to -100, so an offset of -250 is pulled in to -100. The
    // delegate hears of the zoom before this move.
    if (!_bounceable)
        moveContainer(clamped(getContentOffset()));
}

float ScrollView::getZoomScale() const { return _container ? _container->getScale() : 1.0f; }

bool ScrollView::isScrolling() const { return _glide && _glide->active; }

void ScrollView::setTouchEnabled(bool enabled) {
    _touchEnabled = enabled;
    // Switching touch off in mid-drag ends the touch as a release would, settling the content, but
    // never as a tap.
    if (!enabled && _tracking)
        finishTouch();
}

bool ScrollView::isTouchInside(const Vec2& worldPoint) const {
    return widgets::containsWorldPoint(*this, worldPoint, getViewSize());
}

bool ScrollView::onTouchBegan(Touch* touch) {
    // One finger at a time: while one is tracked, others are refused, and the handlers below
    // compare ids.
    if (_tracking || !_touchEnabled || !_container)
        return false;
    if (!widgets::isShownInTree(this))
        return false;
    if (!isTouchInside(touch->getLocation()))
        return false;
    _tracking = true;
    _dragging = false;
    _touchId = touch->getId();
    // A finger on gliding content holds it where it is.
    if (_glide->active) {
        unschedule(kGlideKey);
        _glide->active = false;
    }
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!_tracking || touch->getId() != _touchId)
        return;
    const Vec2 now = convertToNodeSpace(touch->getLocation());
    const Vec2 before = convertToNodeSpace(touch->getPreviousLocation());
    Vec2 delta = now - before;
    // Movement across the scrolling direction is dropped here and from the travel below.
    if (_direction == Direction::VERTICAL)
        delta.x = 0;
    if (_direction == Direction::HORIZONTAL)
        delta.y = 0;
    if (!_dragging) {
        // Measured from the start of the touch, so a slow drag adds up. In a vertical view, 20
        // sideways and 3 up counts as 3 and is still a tap.
        Vec2 travel = now - convertToNodeSpace(touch->getStartLocation());
        if (_direction == Direction::VERTICAL)
            travel.x = 0;
        if (_direction == Direction::HORIZONTAL)
            travel.y = 0;
        if (std::hypot(travel.x, travel.y) < kDragThreshold)
            return;
        _dragging = true;
        delta = travel;  // the content catches up with the finger as the drag starts
    }
    const Vec2 target = getContentOffset() + delta;
    moveContainer(_bounceable ? target : clamped(target));
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (!_tracking || touch->getId() != _touchId)
        return;
    // Read first, because finishTouch() clears _dragging.
    const bool wasTap = !_dragging;
    // The touch is finished before the callback, which so finds the view ready for another one.
    finishTouch();
    if (wasTap && _tapCallback) {
        RefPtr<ScrollView> keep(this);
        _tapCallback(touch->getLocation());
    }
}

void ScrollView::onTouchCancelled(Touch* touch) {
    if (!_tracking || touch->getId() != _touchId)
        return;
    finishTouch();
}

void ScrollView::finishTouch() {
    _tracking = false;
    _dragging = false;
    _touchId = -1;
    // Comes after the flags are cleared, since settling may call the delegate in the same call or
    // start a glide.
    settle();
}

void ScrollView::settle() {
    const Vec2 inside = clamped(getContentOffset());
    // Content within the limits stays put and no glide is scheduled. Content dragged to 30 above a
    // limit of 0 glides back to 0.
    if (inside != getContentOffset())
        setContentOffsetInDuration(inside, kSettleSeconds);
}

void ScrollView::onExit() {
    // Reset by hand and not through finishTouch(), whose settle() could start a glide on a view
    // that is leaving the scene.
    if (_tracking) {
        _tracking = false;
        _dragging = false;
        _touchId = -1;
    }
    Layer::onExit();
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible())
        return;
    // Clips to the view size, as getContentSize() here would give the container's.
    widgets::beginClipTo(*this, renderer, parentToWorld, getViewSize());
    Layer::visit(renderer, parentToWorld);
    renderer.endClipping();
}

}  // namespace engine
