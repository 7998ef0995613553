/*
 * Shows a rectangle of a texture, or a frame of a sprite sheet, as a node. The inits that take a
 * picture end in setTextureRect, which records the rectangle and sets the content size to that of
 * the untrimmed picture. At drawing time pieceQuad places the possibly smaller piece inside that
 * size, and draw passes it to the renderer with colour, blend and effect. A sprite without a
 * texture is allowed and draws nothing.
 */
#include "engine/Sprite.h"

#include "engine/Renderer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/TexturePiece.h"
#include "media/Create.h"

namespace engine {

Sprite* Sprite::create() {
    return media::createWith<Sprite>([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& filename) {
    return media::createWith<Sprite>([&](Sprite* s) { return s->initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return media::createWith<Sprite>([&](Sprite* s) { return s->initWithFile(filename, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return media::createWith<Sprite>([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return media::createWith<Sprite>([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return media::createWith<Sprite>([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return media::createWith<Sprite>([&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

bool Sprite::init() {
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    if (filename.empty())
        return false;
    // The texture cache is asked first, so a picture found there wins over a sheet frame of the
    // same name.
    if (Texture2D* texture = TextureCache::getInstance()->addImage(filename))
        return initWithTexture(texture);
    // Pictures that ship inside a sheet are named like files; a frame of that name stands in.
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(filename))
        return initWithSpriteFrame(frame);
    return false;
}

// With a rectangle given there is no fall back to a sheet frame: if the texture cannot be had,
// this fails.
bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    return texture && initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture)
        return false;
    return initWithTexture(texture, Rect(Vec2(0, 0), texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    // The plain set-up by name: a picture that overrides init() to load its file must not loop.
    if (!texture || !Sprite::init())
        return false;
    _texture = texture;
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    // The frame is tested here because setSpriteFrame ignores an unusable one silently, and the
    // init would then report success without a picture.
    if (!frame || !frame->getTexture() || !Sprite::init())
        return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame || !frame->getTexture())
        return;
    RefPtr<SpriteFrame> keep(frame);  // the frame may be the only holder of its texture
    _texture = frame->getTexture();
    // Set directly, because the setTextureRect called next leaves the offset alone; the one that
    // takes only a rectangle resets it to zero.
    _frameOffset = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

SpriteFrame* Sprite::getSpriteFrame() const {
    if (!_texture)
        return nullptr;
    // Builds a new frame from the present state on each call, so comparing its pointer with a
    // cached frame tells nothing; isFrameDisplayed compares the contents.
    return SpriteFrame::createWithTexture(_texture.get(), _rect, _rectRotated, _frameOffset, getContentSize());
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    if (!frame)
        return false;
    // Only texture and rectangle count, compared exactly. Offset, rotation and untrimmed size are
    // ignored.
    const Rect& r = frame->getRect();
    return frame->getTexture() == _texture.get() && r.origin.x == _rect.origin.x && r.origin.y == _rect.origin.y &&
           r.size.width == _rect.size.width && r.size.height == _rect.size.height;
}

// The first texture gives the sprite its size; a later one is shown whole but stretched over the
// area the old piece covered. A 100 by 50 sprite given a 200 by 200 texture still draws 100 by 50.
// Null is ignored and the old picture stays.
void Sprite::setTexture(Texture2D* texture) {
    if (!texture || texture == _texture.get())
        return;
    if (!_texture) {
        _texture = texture;
        setTextureRect(Rect(Vec2(0, 0), texture->getContentSize()));
        return;
    }
    // Read before _rect is overwritten. A size kept from an earlier swap carries on through
    // further swaps.
    const Size quad = _quadSize.width > 0 ? _quadSize : _rect.size;
    _texture = texture;
    _rect = Rect(Vec2(0, 0), texture->getContentSize());
    _rectRotated = false;
    _quadSize = quad;
}

void Sprite::setTexture(const std::string& filename) { setTexture(TextureCache::getInstance()->addImage(filename)); }

void Sprite::setTextureRect(const Rect& rect) {
    _frameOffset = Vec2(0, 0);
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    _rect = rect;
    _rectRotated = rotated;
    // A zero size means that the piece is drawn as large as _rect, so setting a rectangle ends any
    // stretching left by setTexture.
    _quadSize = Size(0, 0);
    setContentSize(untrimmedSize.width > 0 && untrimmedSize.height > 0 ? untrimmedSize : rect.size);
}

// The offset runs from the centre of the untrimmed picture to the centre of the piece, and is
// mirrored with a flip. For content 100 by 80, a piece of 60 by 40 and offset (5, -10), the corner
// is (20 + 5, 20 - 10) = (25, 10); flipped in x it is (15, 10).
Rect Sprite::pieceQuad() const {
    const Size quad = _quadSize.width > 0 ? _quadSize : _rect.size;
    const Size& content = getContentSize();
    const float ox = _flippedX ? -_frameOffset.x : _frameOffset.x;
    const float oy = _flippedY ? -_frameOffset.y : _frameOffset.y;
    return Rect((content.width - quad.width) / 2 + ox, (content.height - quad.height) / 2 + oy, quad.width,
                quad.height);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!_texture)
        return;
    TexturePiece piece;
    piece.texture = _texture.get();
    piece.textureRect = _rect;
    piece.rotated = _rectRotated;
    piece.quad = pieceQuad();
    piece.flippedX = _flippedX;
    piece.flippedY = _flippedY;
    const Color3B& c = getDisplayedColor();
    piece.color = Color4B(c.r, c.g, c.b, getDisplayedOpacity());
    piece.blend = _blend;
    piece.effect = _program ? _program->getEffect() : GLProgram::Effect::NONE;
    piece.kept = &_kept;
    renderer.drawTexture(nodeToWorld, piece);
}

}  // namespace engine
