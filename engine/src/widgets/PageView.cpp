/*
 * Shows one page at a time from a row of pages laid side by side in _inner, and turns them by
 * sliding that row. A drag moves _inner directly; on release settleAfterDrag() chooses a page and
 * glideTo() eases the row to it. _currentIndex names the page being turned to from the moment the
 * turn starts, not when it arrives. setCurrentPageIndex() jumps there instead, with neither glide
 * nor callback.
 */
#include "engine/PageView.h"

#include <algorithm>

#include "engine/Touch.h"
#include "media/Create.h"
#include "widgets/Clip.h"
#include "widgets/Glide.h"

namespace engine::ui {

namespace {
// A swipe turns the page once it has carried it this share of the page width.
constexpr float kTurnShare = 0.15f;
constexpr float kTurnSeconds = 0.3f;
const char* const kGlideKey = "pageview.glide";
}  // namespace

PageView* PageView::create() {
    return media::createWith<PageView>([](PageView* v) { return v->init(); });
}

// Deleting the glide needs its complete type, which is included here.
PageView::~PageView() = default;

bool PageView::init() {
    if (!Layout::init())
        return false;
    // Has to exist before _inner does: layoutPages() takes a set _inner as its sign to go on, and
    // then reads _glide.
    _glide = std::make_unique<widgets::Glide>();
    _inner = Layout::create();
    if (!_inner)
        return false;
    addChild(_inner);
    setTouchEnabled(true);
    return true;
}

void PageView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    layoutPages();
}

// The x of _inner that brings a page to the view's left edge: page 2 at a width of 300 gives -600.
// A negative index counts as page 0.
float PageView::offsetOf(int index) const { return -std::max(index, 0) * getContentSize().width; }

void PageView::layoutPages() {
    if (!_inner)
        return;
    const Size& size = getContentSize();
    _inner->setContentSize(Size(size.width * static_cast<float>(_pages.size()), size.height));
    for (std::size_t i = 0; i < _pages.size(); ++i) {
        Widget* page = _pages[i];
        // Pages take the view's size and are held by their lower-left corner, so page i starts at
        // exactly i widths.
        page->setContentSize(size);
        page->setIgnoreAnchorPointForPosition(false);
        page->setAnchorPoint(Vec2(0, 0));
        page->setPosition(Vec2(size.width * static_cast<float>(i), 0));
    }
    // During a drag or glide the row's position belongs to that movement, and placing it here
    // would make it jump.
    if (!_glide->active && !_dragging)
        _inner->setPosition(Vec2(offsetOf(_currentIndex), 0));
}

// Null pages and pages that already have a parent are ignored, and the index is clamped to the
// ends. With page 1 shown, inserting at 0 or 1 makes it page 2, while inserting at 2 leaves its
// index alone.
void PageView::insertPage(Widget* page, int index) {
    if (!page || page->getParent())
        return;
    const int at = std::clamp(index, 0, getPageCount());
    _pages.insert(static_cast<std::size_t>(at), page);
    _inner->addChild(page);
    // The page shown stays shown when another goes in before it.
    if (_currentIndex >= at && _currentIndex >= 0)
        ++_currentIndex;
    layoutPages();
}

void PageView::addPage(Widget* page) { insertPage(page, getPageCount()); }

void PageView::removeAllPages() {
    for (Widget* page : _pages)
        _inner->removeChild(page, true);
    _pages.clear();
    _currentIndex = -1;
    unschedule(kGlideKey);
    // Must come before layoutPages(), which leaves _inner where it is while a glide is active.
    _glide->active = false;
    layoutPages();
}

int PageView::getPageCount() const { return static_cast<int>(_pages.size()); }

Widget* PageView::getPage(int index) const {
    if (index < 0 || index >= getPageCount())
        return nullptr;
    return _pages[static_cast<std::size_t>(index)];
}

// True during a glide only; a finger dragging the row doesn't count.
bool PageView::isScrolling() const { return _glide->active; }

void PageView::glideTo(int index) {
    _glide->start(_inner->getPosition(), Vec2(offsetOf(index), 0), kTurnSeconds);
    if (!_glide->active) {
        _inner->setPosition(Vec2(offsetOf(index), 0));
        return;
    }
    schedule(
        [this](float dt) {
            _inner->setPosition(_glide->step(dt));
            if (!_glide->active)
                unschedule(kGlideKey);
        },
        kGlideKey);
}

// The index is stored and the glide begun before the callback runs, so it can already read the new
// page. Turning to the current page still glides the row into place but reports nothing.
void PageView::turnTo(int index) {
    const bool changed = index != _currentIndex;
    _currentIndex = index;
    glideTo(index);
    RefPtr<PageView> keep(this);
    if (changed && _callback)
        _callback(this, EventType::TURNING);
}

void PageView::scrollToPage(int index) {
    if (index < 0 || index >= getPageCount())
        return;
    turnTo(index);
}

void PageView::setCurrentPageIndex(int index) {
    if (index < 0 || index >= getPageCount())
        return;
    // A glide left running would carry the row off to its old target on the next step.
    unschedule(kGlideKey);
    _glide->active = false;
    _currentIndex = index;
    _inner->setPosition(Vec2(offsetOf(index), 0));
}

bool PageView::onTouchBegan(Touch* touch) {
    if (!Layout::onTouchBegan(touch))
        return false;
    _dragging = true;
    // A finger on a gliding row stops it where it is; letting go sends it on through
    // settleAfterDrag().
    unschedule(kGlideKey);
    _glide->active = false;
    return true;
}

void PageView::onTouchMoved(Touch* touch) {
    if (!_dragging)
        return;
    Layout::onTouchMoved(touch);
    const float dx = convertToNodeSpace(touch->getLocation()).x - convertToNodeSpace(touch->getPreviousLocation()).x;
    // The pages follow the finger, but no further than one page past either end.
    const float width = getContentSize().width;
    // Three pages 300 wide let x run from -900 to 300.
    const float lo = offsetOf(getPageCount() - 1) - width;
    const float x = std::clamp(_inner->getPositionX() + dx, lo, width);
    _inner->setPosition(Vec2(x, 0));
}

void PageView::onTouchEnded(Touch* touch) {
    if (!_dragging)
        return;
    _dragging = false;
    // The travel of the whole touch, not of its last step, decides the turn.
    const float travel = convertToNodeSpace(touch->getLocation()).x - convertToNodeSpace(touch->getStartLocation()).x;
    // Keeps the view alive through settleAfterDrag(), even if something called from the base
    // handler lets go of it.
    RefPtr<PageView> keep(this);
    Layout::onTouchEnded(touch);
    settleAfterDrag(travel);
}

void PageView::onTouchCancelled(Touch* touch) {
    if (!_dragging)
        return;
    _dragging = false;
    RefPtr<PageView> keep(this);
    Layout::onTouchCancelled(touch);
    // No travel means no turn, so the row glides back to the page shown.
    settleAfterDrag(0.0f);
}

// Moving left, a negative travel, leads to the next page. At a width of 300 the threshold is about
// 45, so -60 turns the page and -30 glides back. However long the drag, it turns one page at most,
// and none past either end.
void PageView::settleAfterDrag(float travel) {
    if (_pages.empty())
        return;
    const int shown = std::max(_currentIndex, 0);
    const float needed = getContentSize().width * kTurnShare;
    int target = shown;
    if (travel <= -needed)
        target = shown + 1;
    if (travel >= needed)
        target = shown - 1;
    target = std::clamp(target, 0, getPageCount() - 1);
    if (target != shown) {
        turnTo(target);
    } else {
        glideTo(shown);
    }
}

void PageView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible())
        return;
    // Clipping begun here must be ended below, so the hidden case has to return before it.
    widgets::beginClipTo(*this, renderer, parentToWorld, getContentSize());
    Layout::visit(renderer, parentToWorld);
    renderer.endClipping();
}

}  // namespace engine::ui
