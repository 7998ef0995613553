/*
 * Describes one picture inside a texture: its rectangle, whether it is stored rotated, and how it
 * sat in its untrimmed original. The shorter create forms fill in defaults and pass on to the
 * longest one.
 */
#include "engine/SpriteFrame.h"

#include "engine/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture)
        return nullptr;
    return createWithTexture(texture, rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture)
        return nullptr;
    // An empty rectangle stands for the whole texture, so (0, 0, 0, 0) on a 64 by 32 texture
    // becomes (0, 0, 64, 32).
    const Rect r = rect.size.width > 0 && rect.size.height > 0 ? rect : Rect(Vec2(0, 0), texture->getContentSize());
    return createWithTexture(texture, r, false, Vec2(0, 0), r.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
    return createWithInit<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
    if (!texture)
        return false;
    _texture = texture;
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    // Without a usable original size the frame counts as untrimmed, and a sprite showing it gets
    // the rectangle's size as its content size.
    _originalSize = originalSize.width > 0 && originalSize.height > 0 ? originalSize : rect.size;
    return true;
}

}  // namespace engine
