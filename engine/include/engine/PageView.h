#pragma once

#include <functional>
#include <memory>

#include "engine/Layout.h"

namespace engine {
namespace widgets {
struct Glide;
}

namespace ui {

/// Horizontal pages the size of the view, turned by a swipe or by code. The current index
/// is -1 until a page is chosen (the first page is shown meanwhile). Asking for a page it
/// does not have does nothing. Every change of the current page by a swipe or by an
/// animated scroll reports a page turn; a jump does not.
class PageView : public Layout {
public:
    enum class EventType { TURNING };
    using Callback = std::function<void(Ref* sender, EventType type)>;

    static PageView* create();
    ~PageView() override;
    bool init() override;

    /// Inserts the page at the index (clamped to the ends), sized to the view.
    void insertPage(Widget* page, int index);
    void addPage(Widget* page);
    void removeAllPages();
    /// The number of pages and the page at an index (none outside them).
    int getPageCount() const;
    Widget* getPage(int index) const;

    int getCurrentPageIndex() const { return _currentIndex; }
    /// Glides to the page and reports the turn.
    void scrollToPage(int index);
    /// Shows the page at once, without a report.
    void setCurrentPageIndex(int index);
    /// Whether a page is still gliding into place.
    bool isScrolling() const;

    void addEventListener(const Callback& callback) { _callback = callback; }
    /// Follows the view: the pages keep its size.
    void setContentSize(const Size& size) override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

private:
    void layoutPages();
    float offsetOf(int index) const;
    void glideTo(int index);
    void turnTo(int index);
    void settleAfterDrag(float travel);

    Layout* _inner = nullptr;
    RefVector<Widget> _pages;
    Callback _callback;
    std::unique_ptr<widgets::Glide> _glide;
    int _currentIndex = -1;
    bool _dragging = false;
};

}  // namespace ui
}  // namespace engine
