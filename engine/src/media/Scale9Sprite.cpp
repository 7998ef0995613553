#include "engine/Scale9Sprite.h"

#include <algorithm>

#include "engine/Renderer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TexturePiece.h"
#include "media/Create.h"

namespace engine {

Scale9Sprite* Scale9Sprite::create() {
    return media::createWith<Scale9Sprite>([](Scale9Sprite* s) { return s->init(); });
}

Scale9Sprite* Scale9Sprite::create(const std::string& filename) { return create(filename, Rect(0, 0, 0, 0)); }

Scale9Sprite* Scale9Sprite::create(const std::string& filename, const Rect& capInsets) {
    return media::createWith<Scale9Sprite>([&](Scale9Sprite* s) {
        s->_capInsets = capInsets;
        return s->initWithFile(filename);
    });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return media::createWith<Scale9Sprite>([&](Scale9Sprite* s) {
        s->_capInsets = capInsets;
        return s->initWithSpriteFrame(frame);
    });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name), capInsets);
}

Rect Scale9Sprite::effectiveInsets() const {
    const Size size = getTextureRect().size;
    if (_capInsets.size.width > 0 && _capInsets.size.height > 0 && _capInsets.origin.x >= 0 && _capInsets.origin.y >= 0 &&
        _capInsets.origin.x + _capInsets.size.width <= size.width && _capInsets.origin.y + _capInsets.size.height <= size.height)
        return _capInsets;
    return Rect(size.width / 3, size.height / 3, size.width / 3, size.height / 3);
}

float Scale9Sprite::getInsetLeft() const { return effectiveInsets().origin.x; }

float Scale9Sprite::getInsetTop() const { return effectiveInsets().origin.y; }

float Scale9Sprite::getInsetRight() const {
    const Rect i = effectiveInsets();
    return getTextureRect().size.width - i.origin.x - i.size.width;
}

float Scale9Sprite::getInsetBottom() const {
    const Rect i = effectiveInsets();
    return getTextureRect().size.height - i.origin.y - i.size.height;
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Texture2D* texture = getTexture();
    if (!texture) return;
    const Rect& r = getTextureRect();
    if (isTextureRectRotated()) {
        // Turned pieces are not cut; the whole piece stretches.
        Sprite::draw(renderer, nodeToWorld);
        return;
    }
    const Size& content = getContentSize();
    float left = getInsetLeft(), right = getInsetRight(), top = getInsetTop(), bottom = getInsetBottom();
    // Smaller than its borders: the borders shrink together so nothing overlaps.
    const float fitX = left + right > content.width && left + right > 0 ? content.width / (left + right) : 1.0f;
    const float fitY = top + bottom > content.height && top + bottom > 0 ? content.height / (top + bottom) : 1.0f;
    const float srcX[4] = {r.origin.x, r.origin.x + left, r.origin.x + r.size.width - right, r.origin.x + r.size.width};
    const float srcY[4] = {r.origin.y, r.origin.y + top, r.origin.y + r.size.height - bottom, r.origin.y + r.size.height};
    const float dstX[4] = {0, left * fitX, content.width - right * fitX, content.width};
    // Node space grows upwards: the picture's top row lands at the top.
    const float dstY[4] = {content.height, content.height - top * fitY, bottom * fitY, 0};
    const Color3B& c = getDisplayedColor();
    TexturePiece piece;
    piece.texture = texture;
    piece.color = Color4B(c.r, c.g, c.b, getDisplayedOpacity());
    piece.blend = getBlendFunc();
    piece.effect = getGLProgram() ? getGLProgram()->getEffect() : GLProgram::Effect::NONE;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const float sw = srcX[col + 1] - srcX[col], sh = srcY[row + 1] - srcY[row];
            const float dw = dstX[col + 1] - dstX[col], dh = dstY[row] - dstY[row + 1];
            if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
            piece.textureRect = Rect(srcX[col], srcY[row], sw, sh);
            piece.quad = Rect(dstX[col], dstY[row + 1], dw, dh);
            // Flips mirror the whole picture: mirror the patch's place and the patch.
            if (isFlippedX()) piece.quad.origin.x = content.width - piece.quad.origin.x - dw;
            if (isFlippedY()) piece.quad.origin.y = content.height - piece.quad.origin.y - dh;
            piece.flippedX = isFlippedX();
            piece.flippedY = isFlippedY();
            renderer.drawTexture(nodeToWorld, piece);
        }
}

}  // namespace engine
