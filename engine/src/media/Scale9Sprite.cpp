/*
 * Draws a sprite whose picture is cut into three by three patches, so that the corners keep their
 * size while the rest stretches to the content size. The inset rectangle gives the cuts, or the
 * middle third does when the insets are unusable. The nine patches are painted into one texture,
 * which is kept until the source, the cuts or the size changes, and draw hands it to the renderer
 * as a single piece. Frames stored rotated skip this and are drawn by the base sprite.
 */
#include "engine/Scale9Sprite.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

#include "engine/Renderer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TexturePiece.h"
#include "media/Create.h"

namespace engine {

Scale9Sprite* Scale9Sprite::create() {
    return media::createWith<Scale9Sprite>([](Scale9Sprite* s) { return s->init(); });
}

// The empty rectangle fails the check in effectiveInsets and so selects the cut into thirds.
Scale9Sprite* Scale9Sprite::create(const std::string& filename) { return create(filename, Rect(0, 0, 0, 0)); }

Scale9Sprite* Scale9Sprite::create(const std::string& filename, const Rect& capInsets) {
    return media::createWith<Scale9Sprite>([&](Scale9Sprite* s) {
        // Stored unchecked, since the texture's size is not known before the init; effectiveInsets
        // tests the value at each use.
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

// The insets describe the middle patch, measured from the corner of the texture rectangle. A
// rectangle that is empty or reaches outside is dropped whole, not clamped: a 90 by 60 picture
// then gets (30, 20, 30, 20).
Rect Scale9Sprite::effectiveInsets() const {
    const Size size = getTextureRect().size;
    if (_capInsets.size.width > 0 && _capInsets.size.height > 0 && _capInsets.origin.x >= 0 &&
        _capInsets.origin.y >= 0 && _capInsets.origin.x + _capInsets.size.width <= size.width &&
        _capInsets.origin.y + _capInsets.size.height <= size.height)
        return _capInsets;
    return Rect(size.width / 3, size.height / 3, size.width / 3, size.height / 3);
}

float Scale9Sprite::getInsetLeft() const { return effectiveInsets().origin.x; }

float Scale9Sprite::getInsetTop() const { return effectiveInsets().origin.y; }

// The right border is what the left border and the middle leave over: width 90 with insets at x 20
// and width 50 gives 90 - 20 - 50 = 20.
float Scale9Sprite::getInsetRight() const {
    const Rect i = effectiveInsets();
    return getTextureRect().size.width - i.origin.x - i.size.width;
}

float Scale9Sprite::getInsetBottom() const {
    const Rect i = effectiveInsets();
    return getTextureRect().size.height - i.origin.y - i.size.height;
}

Texture2D* Scale9Sprite::composed() {
    Texture2D* texture = getTexture();
    const Rect& r = getTextureRect();
    const Size& content = getContentSize();
    const Rect insets = effectiveInsets();
    // Rounded up to whole pixels and at least 1, so content widths 100.2 and 100.9 both compose at
    // 101 and can share one kept picture.
    const int w = std::max(1, static_cast<int>(std::ceil(content.width)));
    const int h = std::max(1, static_cast<int>(std::ceil(content.height)));
    ComposedKey key{texture, r, insets, w, h};
    if (_composed && key == _composedKey)
        return _composed.get();
    if (w > Image::MAX_SIDE || h > Image::MAX_SIDE)
        return nullptr;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(out);
    const float left = getInsetLeft(), right = getInsetRight(), top = getInsetTop(), bottom = getInsetBottom();
    // Smaller than its borders: the borders shrink together so nothing overlaps.
    const float fitX = left + right > w && left + right > 0 ? w / (left + right) : 1.0f;
    const float fitY = top + bottom > h && top + bottom > 0 ? h / (top + bottom) : 1.0f;
    // Source cuts are texture coordinates and include the rectangle's origin: origin 10, width 90
    // and borders of 30 give 10, 40, 70, 100.
    const float srcX[4] = {r.origin.x, r.origin.x + left, r.origin.x + r.size.width - right, r.origin.x + r.size.width};
    const float srcY[4] = {r.origin.y, r.origin.y + top, r.origin.y + r.size.height - bottom,
                           r.origin.y + r.size.height};
    // Patches meet on whole pixels of the composed picture, so no seam shows
    // however the sprite is later scaled or turned.
    const double dstX[4] = {0, std::round(left * fitX), w - std::round(right * fitX), static_cast<double>(w)};
    const double dstY[4] = {0, std::round(top * fitY), h - std::round(bottom * fitY), static_cast<double>(h)};
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const double sw = srcX[col + 1] - srcX[col], sh = srcY[row + 1] - srcY[row];
            const double dw = dstX[col + 1] - dstX[col], dh = dstY[row + 1] - dstY[row];
            // Empty patches are normal, as with a zero border or a target too small for its
            // middle. Skipping them also keeps the scale below from dividing by zero.
            if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0)
                continue;
            // Cutting the patch out first makes PAD repeat the patch's own edge pixels. Sampling
            // the whole texture would let smoothing mix in neighbouring patches or other frames of
            // a sheet.
            cairo_surface_t* cut =
                cairo_surface_create_for_rectangle(texture->getSurface(), srcX[col], srcY[row], sw, sh);
            // A cairo clip can only shrink, so each patch needs the save and restore or the next
            // one would be clipped away. The clip is set before the scale because its rectangle is
            // in output pixels.
            cairo_save(cr);
            cairo_rectangle(cr, dstX[col], dstY[row], dw, dh);
            cairo_clip(cr);
            cairo_translate(cr, dstX[col], dstY[row]);
            cairo_scale(cr, dw / sw, dh / sh);
            cairo_set_source_surface(cr, cut, 0, 0);
            cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
            cairo_pattern_set_filter(cairo_get_source(cr),
                                     texture->isSmooth() ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(cut);
        }
    cairo_destroy(cr);
    cairo_surface_flush(out);
    RefPtr<Texture2D> made = media::adopt(new Texture2D());
    if (!made->initWithSurface(out))
        return nullptr;
    // Picture and key are replaced together, and only on success, so after a failure the older
    // pair still matches.
    _composed = made;
    _composedKey = key;
    return _composed.get();
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!getTexture())
        return;
    if (isTextureRectRotated()) {
        // Turned pieces are not cut; the whole piece stretches.
        Sprite::draw(renderer, nodeToWorld);
        return;
    }
    Texture2D* picture = composed();
    if (!picture)
        return;
    const Color3B& c = getDisplayedColor();
    TexturePiece piece;
    piece.texture = picture;
    // The whole composed picture is drawn over the whole content size; a picture of 101 pixels is
    // squeezed into a content width of 100.2. Flips therefore turn the finished picture, borders
    // included.
    piece.textureRect = Rect(Vec2(0, 0), picture->getContentSize());
    piece.quad = Rect(Vec2(0, 0), getContentSize());
    piece.flippedX = isFlippedX();
    piece.flippedY = isFlippedY();
    piece.color = Color4B(c.r, c.g, c.b, getDisplayedOpacity());
    piece.blend = getBlendFunc();
    piece.effect = getGLProgram() ? getGLProgram()->getEffect() : GLProgram::Effect::NONE;
    renderer.drawTexture(nodeToWorld, piece);
}

}  // namespace engine
