/*
 * A vertical list whose rows sit in the container of a child ScrollView; that view does the
 * dragging, while the list stacks the rows, keeps the selection and shows a scroll bar. _items
 * holds the rows from the top down, and changes to rows, margin, gravity or size go through
 * refreshView(), which lays them out again. The scroll view reports back through
 * scrollViewDidScroll() and onTap(). Its y offset is lowest when the top of the list is showing.
 */
#include "engine/ListView.h"

#include <algorithm>

#include "engine/Layer.h"
#include "media/Create.h"
#include "widgets/Hit.h"

namespace engine::ui {

ListView* ListView::create() {
    return media::createWith<ListView>([](ListView* v) { return v->init(); });
}

bool ListView::init() {
    if (!Layout::init())
        return false;
    _scroll = ScrollView::create(getContentSize());
    _bar = LayerColor::create(Color4B(_barColor, 255), _barWidth, 0);
    if (!_scroll || !_bar)
        return false;
    _scroll->setDirection(ScrollView::Direction::VERTICAL);
    _scroll->setDelegate(this);
    _scroll->setTapCallback([this](const Vec2& at) { onTap(at); });
    addChild(_scroll);
    addChild(_bar, 1);
    setTouchEnabled(true);
    refreshView();
    return true;
}

void ListView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    // Before init() has made the scroll view only the base size is stored; init() reads it when it
    // creates the view.
    if (!_scroll)
        return;
    _scroll->setViewSize(size);
    refreshView();
}

void ListView::setTouchEnabled(bool enabled) {
    // The list claims the touches it takes, so a page or screen beneath sees them only
    // while the list's touch is off.
    Layout::setTouchEnabled(enabled);
    if (_scroll)
        _scroll->setTouchEnabled(enabled);
}

void ListView::pushBackDefaultItem() {
    if (!_model)
        return;
    if (Layout* copy = _model->clone())
        pushBackCustomItem(copy);
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, static_cast<int>(_items.size())); }

// An item that is null or already has a parent is ignored. The index is clamped: with 3 rows, -5
// inserts at the top and 99 at the end.
void ListView::insertCustomItem(Widget* item, int index) {
    if (!item || item->getParent())
        return;
    const int at = std::clamp(index, 0, static_cast<int>(_items.size()));
    // A row that takes touches still lets the list see them, or it could never be dragged.
    item->setSwallowTouches(false);
    // _items gives the row its place and the container draws it, so the two must be kept holding
    // the same widgets.
    _items.insert(static_cast<std::size_t>(at), item);
    _scroll->getContainer()->addChild(item);
    refreshView();
}

void ListView::removeItem(int index) {
    Widget* item = getItem(index);
    if (!item)
        return;
    _scroll->getContainer()->removeChild(item, true);
    _items.erase(static_cast<std::size_t>(index));
    if (_selected >= static_cast<int>(_items.size()))
        _selected = -1;
    refreshView();
}

void ListView::removeAllItems() {
    for (Widget* item : _items)
        _scroll->getContainer()->removeChild(item, true);
    _items.clear();
    _selected = -1;
    refreshView();
    jumpToTop();
}

Widget* ListView::getItem(int index) const {
    if (index < 0 || index >= static_cast<int>(_items.size()))
        return nullptr;
    return _items[static_cast<std::size_t>(index)];
}

int ListView::getIndex(const Widget* item) const {
    for (std::size_t i = 0; i < _items.size(); ++i)
        if (_items[i] == item)
            return static_cast<int>(i);
    return -1;
}

void ListView::setItemsMargin(float margin) {
    _margin = margin;
    refreshView();
}

void ListView::setGravity(Gravity gravity) {
    _gravity = gravity;
    refreshView();
}

void ListView::setBounceEnabled(bool enabled) { _scroll->setBounceable(enabled); }

bool ListView::isBounceEnabled() const { return _scroll->isBounceable(); }

// Zero at the top, growing as the rows move up. With a view 100 high and content 300 high the
// minimum offset is -200, so a container at -150 has scrolled 50.
float ListView::getScrolledFromTop() const { return _scroll->getContentOffset().y - _scroll->minContainerOffset().y; }

void ListView::jumpToTop() { _scroll->setContentOffset(Vec2(0, _scroll->minContainerOffset().y)); }

void ListView::jumpToBottom() { _scroll->setContentOffset(Vec2(0, std::min(0.0f, _scroll->minContainerOffset().y))); }

void ListView::refreshView() {
    // The offset set below comes back through scrollViewDidScroll(), whose callback may ask for
    // another refresh; _refreshing keeps that from starting halfway through this one.
    if (!_scroll || _refreshing)
        return;
    _refreshing = true;
    // Must be read before the content size changes, as the minimum offset depends on the height.
    const float fromTop = getScrolledFromTop();
    const Size& view = getContentSize();
    float total = 0;
    // Margins go between rows only: three rows of 40 with a margin of 10 make 140.
    for (std::size_t i = 0; i < _items.size(); ++i)
        total += _items[i]->getBoundingBox().size.height + (i > 0 ? _margin : 0.0f);
    // Content is never shorter than the view, so a short list still starts at the top.
    const float height = std::max(total, view.height);
    _scroll->setContentSize(Size(view.width, height));

    // y grows upward, so rows are placed from the upper edge down. In a content height of 140,
    // rows of 40 with a margin of 10 get their lower edges at 100, 50 and 0.
    float top = height;
    for (Widget* item : _items) {
        const Rect box = item->getBoundingBox();
        // Keeping the distance between the box corner and the position lets rows with different
        // anchor points line up alike.
        const Vec2 anchorFromCorner = item->getPosition() - box.origin;
        float x = 0;
        if (_gravity == Gravity::RIGHT)
            x = view.width - box.size.width;
        if (_gravity == Gravity::CENTER_HORIZONTAL)
            x = (view.width - box.size.width) / 2;
        item->setPosition(Vec2(x, top - box.size.height) + anchorFromCorner);
        top -= box.size.height + _margin;
    }
    // Keep what was at the top of the view there, within the new limits.
    const float lo = _scroll->minContainerOffset().y;
    // In a view 100 high, content growing from 300 to 340 while scrolled by 50 moves the minimum
    // from -200 to -240, and the offset becomes -190.
    _scroll->setContentOffset(Vec2(0, std::min(std::max(lo + fromTop, lo), std::max(lo, 0.0f))));
    _refreshing = false;
    updateScrollBar();
}

void ListView::setScrollBarEnabled(bool enabled) {
    _scrollBarEnabled = enabled;
    updateScrollBar();
}

void ListView::setScrollBarPositionFromCorner(const Vec2& fromCorner) {
    _barCorner = fromCorner;
    updateScrollBar();
}

void ListView::setScrollBarColor(const Color3B& color) {
    _barColor = color;
    updateScrollBar();
}

void ListView::setScrollBarWidth(float width) {
    _barWidth = width;
    updateScrollBar();
}

void ListView::updateScrollBar() {
    if (!_bar || !_scroll)
        return;
    const Size& view = getContentSize();
    const float content = _scroll->getContentSize().height;
    // The corner's y distance is left free at both ends of the track.
    const float track = view.height - 2 * _barCorner.y;
    // Content higher than the view also guarantees that range, a divisor below, is above zero.
    _bar->setVisible(_scrollBarEnabled && content > view.height && track > 0);
    if (!_bar->isVisible())
        return;
    _bar->setColor(_barColor);
    // The bar is as long a share of the track as the view is of the content, and slides
    // down the track as the content scrolls up.
    const float length = track * view.height / content;
    const float range = content - view.height;
    // A bounce past either end gives a share outside 0 to 1; the clamp keeps the bar on its track.
    const float share = std::clamp(getScrolledFromTop() / range, 0.0f, 1.0f);
    _bar->setContentSize(Size(_barWidth, length));
    // View 100, content 400 and a corner y of 10 give a track of 80 and a length of 20. Scrolled
    // by 150 of 300, the share is 0.5 and the bar's lower edge is at 100 - 10 - 20 - 30 = 40.
    _bar->setPosition(
        Vec2(view.width - _barCorner.x - _barWidth, view.height - _barCorner.y - length - share * (track - length)));
}

void ListView::scrollViewDidScroll(ScrollView*) {
    updateScrollBar();
    RefPtr<ListView> keep(this);
    if (_scrollCallback)
        _scrollCallback(this, ScrollEventType::SCROLLING);
}

// The first row containing the point is selected; a tap between rows or below the last one changes
// nothing and calls nobody.
void ListView::onTap(const Vec2& worldPoint) {
    for (std::size_t i = 0; i < _items.size(); ++i) {
        Widget* item = _items[i];
        if (!widgets::containsWorldPoint(*item, worldPoint, item->getContentSize()))
            continue;
        _selected = static_cast<int>(i);
        RefPtr<ListView> keep(this);
        if (_callback) {
            _callback(this, EventType::ON_SELECTED_ITEM_START);
            _callback(this, EventType::ON_SELECTED_ITEM_END);
        }
        // Leaving here also means the loop doesn't go on over rows the callback may have changed.
        return;
    }
}

}  // namespace engine::ui
