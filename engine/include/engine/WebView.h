#pragma once

#include <string>
#include <vector>

#include "engine/Widget.h"

namespace engine::ui {

/// A web page over the game. On the phone a native view shows it; this engine has no
/// browser, so the view records every address it was asked to show and takes the touches
/// that fall on it, as the native view would, so nothing beneath sees them.
class WebView : public Widget {
public:
    static WebView* create();
    bool init() override;

    /// Shows the page at the address (an empty address is ignored).
    void loadURL(const std::string& url);
    /// Loads the shown page again.
    void reload();
    /// The address shown now (empty before the first).
    const std::string& getURL() const { return _url; }
    /// Every load asked for, in order, reloads included.
    const std::vector<std::string>& getLoadedURLs() const { return _loads; }

    /// Whether the page is scaled to fit the view's width.
    void setScalesPageToFit(bool fit) { _scalesPageToFit = fit; }
    bool getScalesPageToFit() const { return _scalesPageToFit; }

private:
    std::string _url;
    std::vector<std::string> _loads;
    bool _scalesPageToFit = false;
};

}  // namespace engine::ui
