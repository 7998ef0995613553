#pragma once

#include <cstddef>

#include "engine/Color.h"
#include "engine/Geometry.h"

namespace engine {

class KeptCopy;
struct TexturePiece;
namespace media {
class TextLayout;
}

/// What nodes draw through. The director calls beginFrame, visits the running scene
/// (each node's draw gets its node-to-world transform, in design units with y up)
/// and calls endFrame. Implementations may add operations of their own.
class Renderer {
public:
    virtual ~Renderer() = default;

    /// Starts a frame of the given design size, cleared to the colour.
    virtual void beginFrame(const Size& designSize, const Color4F& clearColor);
    /// Ends the frame.
    virtual void endFrame();
    /// Fills a rectangle given in node space with a colour (alpha included).
    virtual void drawSolidRect(const AffineTransform& nodeToWorld, const Rect& rect, const Color4B& color) = 0;

    // Drawing and media: a renderer that cannot draw these leaves them out.
    /// Paints a piece of a texture (sprites, particles, nine-slice patches).
    virtual void drawTexture(const AffineTransform& nodeToWorld, const TexturePiece& piece) {
        (void)nodeToWorld;
        (void)piece;
    }
    /// Paints laid-out text in its box, whose lower-left corner is the node's origin;
    /// the node may keep the drawn text in `kept` for the frames after.
    virtual void drawText(const AffineTransform& nodeToWorld, const media::TextLayout& text, const Color4B& color,
                          KeptCopy* kept = nullptr) {
        (void)nodeToWorld;
        (void)text;
        (void)color;
        (void)kept;
    }
    /// Fills (when closed) and strokes a polyline given in node space.
    virtual void drawPath(const AffineTransform& nodeToWorld, const Vec2* points, std::size_t count, bool closed,
                          const Color4F& fill, float borderWidth, const Color4F& border) {
        (void)nodeToWorld;
        (void)points;
        (void)count;
        (void)closed;
        (void)fill;
        (void)borderWidth;
        (void)border;
    }
    /// What is drawn after beginStencil forms a stencil instead of reaching the frame.
    virtual void beginStencil() {}
    /// Ends the stencil (pixels whose alpha exceeds the threshold, or the others when
    /// inverted) and starts the content it clips.
    virtual void endStencil(float alphaThreshold, bool inverted) {
        (void)alphaThreshold;
        (void)inverted;
    }
    /// Ends the clipped content and lays it on the frame through the stencil.
    virtual void endClipping() {}
};

}  // namespace engine
