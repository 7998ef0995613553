#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Widget.h"

namespace engine {

class Label;
class Sprite;

namespace ui {

/// Where a button's pictures come from: files (through the search paths) or frames of the frame cache.
enum class TextureResType { LOCAL, PLIST };

/// A widget button: normal, pressed and disabled pictures (each optional), an
/// optional title, and the pressed zoom (the pictures grow by the zoom scale
/// while the finger is on it). With nine-slice on, the pictures stretch to
/// whatever content size it is given, which is then its touch area.
class Button : public Widget {
public:
    static Button* create();
    /// A missing normal picture leaves it without one (it still takes touches over its content size).
    static Button* create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "",
                          TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9; }
    void setCapInsets(const Rect& capInsets);
    /// Pressed zoom on or off (off by default).
    void setPressedActionEnabled(bool enabled) { _pressedActionEnabled = enabled; }
    bool isPressedActionEnabled() const { return _pressedActionEnabled; }
    /// How much the pictures grow while pressed (0.1: by a tenth).
    void setZoomScale(float scale) { _zoomScale = scale; }
    float getZoomScale() const { return _zoomScale; }

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& fontName);
    void setTitleFontSize(float size);
    void setTitleColor(const Color3B& color);
    /// The title label, made on first use of a title setter (none before).
    Label* getTitleRenderer() const { return _title; }

    /// The pictures as sprites (none where not loaded); the shown one is visible.
    Sprite* getRendererNormal() const { return _normal; }
    Sprite* getRendererClicked() const { return _pressed; }
    Sprite* getRendererDisabled() const { return _disabled; }

    void setContentSize(const Size& size) override;
    void setEnabled(bool enabled) override;

protected:
    void onPressStateChanged(bool highlighted) override;

private:
    Sprite* makeRenderer(const std::string& name, TextureResType type);
    void replaceRenderer(Sprite*& slot, Sprite* sprite);
    void layoutRenderers();
    void updateLooks();
    Label* title();

    Sprite* _normal = nullptr;
    Sprite* _pressed = nullptr;
    Sprite* _disabled = nullptr;
    Label* _title = nullptr;
    Rect _capInsets;
    bool _scale9 = false;
    bool _customSize = false;
    bool _pressedActionEnabled = false;
    float _zoomScale = 0.1f;
    std::string _titleFont;
    float _titleSize = 14.0f;
};

}  // namespace ui
}  // namespace engine
