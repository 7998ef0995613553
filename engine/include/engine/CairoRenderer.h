#pragma once

#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Renderer.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace engine {

class Node;

/// The software renderer: draws the running scene into an RGBA frame of the
/// view's frame size (in pixels), mapping design units through the director's
/// design-resolution policy. It also draws into render textures.
class CairoRenderer : public Renderer {
public:
    CairoRenderer();
    ~CairoRenderer() override;
    CairoRenderer(const CairoRenderer&) = delete;
    CairoRenderer& operator=(const CairoRenderer&) = delete;

    /// Draws into the given surface instead of a frame of its own: one world unit
    /// is one pixel, y up. With bottomRowFirst the surface's first row is the
    /// bottom one, as in a GPU target (render textures); else the top one.
    void setTargetSurface(cairo_surface_t* surface, bool bottomRowFirst = false);

    void beginFrame(const Size& designSize, const Color4F& clearColor) override;
    void endFrame() override;
    void drawSolidRect(const AffineTransform& nodeToWorld, const Rect& rect, const Color4B& color) override;
    void drawTexture(const AffineTransform& nodeToWorld, const TexturePiece& piece) override;
    void drawText(const AffineTransform& nodeToWorld, const media::TextLayout& text, const Color4B& color) override;
    void drawPath(const AffineTransform& nodeToWorld, const Vec2* points, std::size_t count, bool closed,
                  const Color4F& fill, float borderWidth, const Color4F& border) override;
    void beginStencil() override;
    void endStencil(float alphaThreshold, bool inverted) override;
    void endClipping() override;

    /// Draws one node's subtree as the director would draw a scene (for tools and tests).
    void renderNode(Node* node, const Color4F& clearColor = Color4F::BLACK);

    /// The last frame's size in pixels.
    int getFrameWidth() const { return _width; }
    int getFrameHeight() const { return _height; }
    /// The last frame as a straight-alpha RGBA image.
    bool getFrameImage(Image& out) const;
    /// Writes the last frame as a PNG (or JPEG by extension) file.
    bool saveFrame(const std::string& path) const;
    /// The frame's pixels as a cairo surface (the renderer keeps ownership).
    cairo_surface_t* getFrameSurface() const { return _frame; }

private:
    struct Target {
        cairo_t* cr = nullptr;
        cairo_surface_t* surface = nullptr;
        bool owned = false;
    };
    cairo_t* current() const { return _targets.empty() ? nullptr : _targets.back().cr; }
    void pushTarget();
    Target popTarget();
    /// Sets the node's matrix on the current target; false (nothing set) when it is flat.
    bool applyTransform(const AffineTransform& nodeToWorld) const;
    void updateWorldToDevice(const Size& designSize);

    cairo_surface_t* _frame = nullptr;
    cairo_surface_t* _external = nullptr;
    bool _externalBottomUp = false;
    int _width = 0;
    int _height = 0;
    AffineTransform _worldToDevice;
    std::vector<Target> _targets;
    std::vector<cairo_surface_t*> _masks;
};

}  // namespace engine
