#pragma once

#include <functional>

#include "engine/Layout.h"
#include "engine/ScrollView.h"

namespace engine {

class LayerColor;

namespace ui {

/// A vertical list of widgets, first item at the top, dragged up and down inside its
/// size. A tap on an item selects it; with touch off it can be neither dragged nor
/// tapped, so the touch goes to whatever lies beneath. Items keep their place from the
/// top when more are added.
class ListView : public Layout, public ScrollViewDelegate {
public:
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };
    enum class EventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };
    enum class ScrollEventType { SCROLLING };
    using Callback = std::function<void(Ref* sender, EventType type)>;
    using ScrollCallback = std::function<void(Ref* sender, ScrollEventType type)>;

    static ListView* create();
    bool init() override;

    /// The template that pushBackDefaultItem copies.
    void setItemModel(Layout* model) { _model = model; }
    Layout* getItemModel() const { return _model.get(); }
    /// Appends a copy of the template (nothing without one).
    void pushBackDefaultItem();
    void pushBackCustomItem(Widget* item);
    void insertCustomItem(Widget* item, int index);
    void removeItem(int index);
    void removeAllItems();
    const RefVector<Widget>& getItems() const { return _items; }
    Widget* getItem(int index) const;
    int getIndex(const Widget* item) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return _margin; }
    /// Where items sit across the list (LEFT by default; the vertical kinds leave them there).
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return _gravity; }
    void setBounceEnabled(bool enabled);
    bool isBounceEnabled() const;

    void jumpToTop();
    void jumpToBottom();
    /// How far the content has been dragged down from its top (0 at the top).
    float getScrolledFromTop() const;

    void setScrollBarEnabled(bool enabled);
    bool isScrollBarEnabled() const { return _scrollBarEnabled; }
    /// The bar's distance from the list's upper-right corner.
    void setScrollBarPositionFromCorner(const Vec2& fromCorner);
    const Vec2& getScrollBarPositionFromCorner() const { return _barCorner; }
    void setScrollBarColor(const Color3B& color);
    const Color3B& getScrollBarColor() const { return _barColor; }
    void setScrollBarWidth(float width);
    float getScrollBarWidth() const { return _barWidth; }
    /// The bar's node (hidden while the bar is off or everything fits).
    LayerColor* getScrollBar() const { return _bar; }

    void setTouchEnabled(bool enabled) override;
    void addEventListener(const Callback& callback) { _callback = callback; }
    void addScrollViewEventListener(const ScrollCallback& callback) { _scrollCallback = callback; }
    /// The last item tapped, or -1.
    int getCurSelectedIndex() const { return _selected; }

    void setContentSize(const Size& size) override;
    /// The list's own scroll view (its container holds the items).
    ScrollView* getScrollView() const { return _scroll; }

    void scrollViewDidScroll(ScrollView* view) override;

private:
    void refreshView();
    void updateScrollBar();
    void onTap(const Vec2& worldPoint);

    ScrollView* _scroll = nullptr;
    LayerColor* _bar = nullptr;
    RefPtr<Layout> _model;
    RefVector<Widget> _items;
    Callback _callback;
    ScrollCallback _scrollCallback;
    Gravity _gravity = Gravity::LEFT;
    float _margin = 0.0f;
    bool _scrollBarEnabled = true;
    Vec2 _barCorner = Vec2(4, 4);
    Color3B _barColor = Color3B(52, 65, 87);
    float _barWidth = 4.0f;
    int _selected = -1;
    bool _refreshing = false;
};

}  // namespace ui
}  // namespace engine
