#pragma once

#include <string>

#include "engine/BlendFunc.h"
#include "engine/GLProgram.h"
#include "engine/KeptCopy.h"
#include "engine/Node.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

namespace engine {

/// A picture node: shows a rectangle of a texture over its content size, with
/// flips, tint (the node colour), opacity, a blend function and a program.
class Sprite : public Node {
public:
    /// An empty sprite (no texture; draws nothing until given one).
    static Sprite* create();
    /// The picture file found through the search paths; failing that, the frame of
    /// that name. None when neither exists.
    static Sprite* create(const std::string& filename);
    /// A rectangle (in pixels) of a picture file.
    static Sprite* create(const std::string& filename, const Rect& rect);
    /// The whole texture, or a rectangle of it.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    /// The frame (another sprite's current frame included).
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// The named frame of the frame cache; none when the cache has no such frame.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    /// Shows another frame; its original size becomes the content size.
    virtual void setSpriteFrame(SpriteFrame* frame);
    /// Shows the named frame; nothing changes when the cache has no such frame.
    virtual void setSpriteFrame(const std::string& name);
    /// A frame describing what the sprite shows now (texture, rectangle, turn, offset).
    SpriteFrame* getSpriteFrame() const;
    /// Whether the sprite shows that frame's texture and rectangle.
    bool isFrameDisplayed(SpriteFrame* frame) const;

    /// Replaces the picture while keeping content size, position and look: the whole
    /// new texture is drawn over the area the old picture covered.
    virtual void setTexture(Texture2D* texture);
    /// As setTexture, with a picture file; nothing changes when it is missing.
    virtual void setTexture(const std::string& filename);
    Texture2D* getTexture() const { return _texture.get(); }
    /// Shows a rectangle of the texture (pixels); the content size becomes its size.
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }

    void setFlippedX(bool flipped) { _flippedX = flipped; }
    bool isFlippedX() const { return _flippedX; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedY() const { return _flippedY; }

    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }
    /// The program the sprite draws with (none: the plain one).
    virtual void setGLProgram(GLProgram* program) { _program = program; }
    GLProgram* getGLProgram() const { return _program.get(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    /// Where the texture piece lands in node space (trimmed frames sit by their offset).
    Rect pieceQuad() const;

private:
    RefPtr<Texture2D> _texture;
    RefPtr<GLProgram> _program;
    Rect _rect;
    bool _rectRotated = false;
    Vec2 _frameOffset;
    // Set when setTexture swaps in a texture of another size: the whole texture
    // then stretches over the quad the old rectangle had.
    Size _quadSize;
    bool _flippedX = false;
    bool _flippedY = false;
    BlendFunc _blend = BlendFunc::ALPHA_PREMULTIPLIED;
    // The picture as last drawn upright at a scale, while the scale and place stay.
    KeptCopy _kept;
};

}  // namespace engine
