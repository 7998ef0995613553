#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"

namespace engine {

/// A named piece of a texture: the rectangle a sprite shows, whether the sheet
/// stored it turned a quarter, and how the trimmed piece sits in its original size.
class SpriteFrame : public Ref {
public:
    /// A frame over a picture file's rectangle (in pixels); none when the file is missing.
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    /// A frame over a texture's rectangle; the whole texture when rect is empty.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    /// A frame with everything a sheet tells: rotated means stored turned 90 degrees
    /// clockwise in the texture (rect is then the unturned size); offset moves the
    /// trimmed piece from the centre of its original size.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                          const Size& originalSize);

    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

    Texture2D* getTexture() const { return _texture.get(); }
    void setTexture(Texture2D* texture) { _texture = texture; }
    /// The piece's rectangle in the texture, in pixels, as it is shown (unturned size).
    const Rect& getRect() const { return _rect; }
    void setRect(const Rect& rect) { _rect = rect; }
    bool isRotated() const { return _rotated; }
    const Vec2& getOffset() const { return _offset; }
    /// The size before trimming; a sprite of this frame has this content size.
    const Size& getOriginalSize() const { return _originalSize; }

private:
    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

}  // namespace engine
