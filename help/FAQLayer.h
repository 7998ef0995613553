#pragma once

#include <string>

#include "app/CustomLayerColor.h"

namespace engine::ui {
class WebView;
}

/// The help page viewer: one page of the game server in a web view under a dark title
/// bar with a back button. The side menu opens it for the questions, the tutorial for
/// the rules or the questions; it closes by its back button or the back key.
class FAQLayer : public CustomLayerColor {
public:
    /// The frequently asked questions and the game rules, on the game server.
    static constexpr const char* kFAQsPage = "/KestrowService/kestrowFAQs.html";
    static constexpr const char* kGameRulesPage = "/KestrowService/kestrowGameRules.html";

    /// A new, empty viewer (a translucent black layer), or none when its set-up fails.
    static FAQLayer* create();
    bool init() override;

    /// The game server's address of the page at the path.
    static std::string pageAddress(const std::string& path);
    /// Builds the bar with the title of the key and the web view, and loads the page
    /// (a path of the game server, or a whole address) scaled to fit.
    void createComponents(const std::string& titleKey, const std::string& page);
    /// Closes: the parent's back key on, the viewer removed. No sound.
    void clickOnBackButton(engine::Ref* sender);

    bool onTouchDown(engine::Touch* touch, engine::Event* event) override;
    void onTouchDrag(engine::Touch* touch, engine::Event* event) override;
    void onTouchUp(engine::Touch* touch, engine::Event* event) override;
    void onKeyUp(engine::KeyCode keyCode, engine::Event* event) override;

    engine::ui::WebView* getWebView() const { return m_webView; }

private:
    engine::ui::WebView* m_webView = nullptr;
};
