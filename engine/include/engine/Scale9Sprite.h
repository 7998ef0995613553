#pragma once

#include <string>

#include "engine/Sprite.h"

namespace engine {

/// A nine-slice sprite: the picture is cut by its cap insets into corners, edges
/// and a centre; any content size keeps the corners as drawn, stretches the edges
/// along their length and the centre both ways. Cap insets are a rectangle in the
/// picture's pixels (from its top-left): the centre piece. Without insets (or
/// with the sheet's own), the picture is cut into thirds.
class Scale9Sprite : public Sprite {
public:
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& filename);
    static Scale9Sprite* create(const std::string& filename, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect(0, 0, 0, 0));
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect(0, 0, 0, 0));

    /// Sets the centre piece; an empty rectangle cuts into thirds.
    void setCapInsets(const Rect& capInsets) { _capInsets = capInsets; }
    const Rect& getCapInsets() const { return _capInsets; }
    /// The size of the picture before any resizing.
    Size getOriginalSize() const { return getTextureRect().size; }
    /// The widths of the left, right, top and bottom borders, in pixels of the picture.
    float getInsetLeft() const;
    float getInsetRight() const;
    float getInsetTop() const;
    float getInsetBottom() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    Rect effectiveInsets() const;
    /// The picture cut and stretched to the content size, made again only when
    /// the texture, its rectangle, the insets or the size change.
    Texture2D* composed();

    struct ComposedKey {
        RefPtr<Texture2D> texture;  // held, so a freed texture's address is never mistaken for it
        Rect rect;
        Rect insets;
        int width = 0;
        int height = 0;
        bool operator==(const ComposedKey& o) const {
            return texture.get() == o.texture.get() && rect.equals(o.rect) && insets.equals(o.insets) &&
                   width == o.width && height == o.height;
        }
    };
    Rect _capInsets;
    RefPtr<Texture2D> _composed;
    ComposedKey _composedKey;
};

}  // namespace engine
