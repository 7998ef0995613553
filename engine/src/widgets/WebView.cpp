/*
 * Keeps the last non-empty address and appends it to a list of loads; a reload appends that
 * address again, and before a first address it does nothing.
 */
#include "engine/WebView.h"

#include "media/Create.h"

namespace engine::ui {

WebView* WebView::create() {
    return media::createWith<WebView>([](WebView* v) { return v->init(); });
}

bool WebView::init() {
    if (!Widget::init())
        return false;
    setTouchEnabled(true);
    return true;
}

void WebView::loadURL(const std::string& url) {
    if (url.empty())
        return;
    _url = url;
    _loads.push_back(url);
}

void WebView::reload() {
    if (!_url.empty())
        _loads.push_back(_url);
}

}  // namespace engine::ui
