#pragma once

#include <string>

#include "app/CustomLayerColor.h"

/// The transparent layer over the settings screen while it closes or rotates: it swallows
/// every touch and hears the back key without acting on it.
class SettingTopLayer : public CustomLayerColor {
public:
    /// A new blocking layer over the whole screen, or none when its set-up fails.
    static SettingTopLayer* create();
    bool init() override;

    /// Claims every touch, so nothing beneath receives one.
    bool onTouchDown(engine::Touch* touch, engine::Event* event) override;
    void onTouchDrag(engine::Touch* touch, engine::Event* event) override;
    void onTouchUp(engine::Touch* touch, engine::Event* event) override;
    /// Writes a log line only.
    void onKeyUp(engine::KeyCode keyCode, engine::Event* event) override;
    /// A "popup_bg.png" panel with the text in black (no flow shows it).
    void showMessageScreen(const std::string& text);
};
