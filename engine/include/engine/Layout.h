#pragma once

#include "engine/Color.h"
#include "engine/Widget.h"

namespace engine::ui {

/// A plain widget container: it can take touches and fill its content size with a
/// solid background colour. Screens clone one as the template of their rows.
class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID };

    static Layout* create();
    bool init() override;

    void setBackGroundColorType(BackGroundColorType type) { _backgroundType = type; }
    BackGroundColorType getBackGroundColorType() const { return _backgroundType; }
    /// The fill colour (used when the type is SOLID).
    void setBackGroundColor(const Color3B& color) { _backgroundColor = color; }
    const Color3B& getBackGroundColor() const { return _backgroundColor; }
    void setBackGroundColorOpacity(std::uint8_t opacity) { _backgroundOpacity = opacity; }
    std::uint8_t getBackGroundColorOpacity() const { return _backgroundOpacity; }

    /// A new, autoreleased copy: size, place, anchor, look, tag, name, touch switch, background,
    /// and copies of its child layouts. Callbacks are not copied: each row wires its own.
    virtual Layout* clone() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    /// Copies this layout's own settings onto another.
    void copyPropertiesTo(Layout* other) const;

private:
    BackGroundColorType _backgroundType = BackGroundColorType::NONE;
    Color3B _backgroundColor = Color3B(255, 255, 255);
    std::uint8_t _backgroundOpacity = 255;
};

}  // namespace engine::ui
