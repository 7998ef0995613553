#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Renderer.h"
#include "engine/TexturePiece.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_matrix cairo_matrix_t;

namespace engine {

class Node;
namespace media {
class KeptCopies;
}

/// The software renderer: draws the running scene into an RGBA frame of the
/// view's frame size (in pixels), mapping design units through the director's
/// design-resolution policy. It also draws into render textures. Its parts:
/// this class's drawing (CairoRenderer.cpp) and stencil and clipping work
/// (CairoRendererClipping.cpp); the nodes' kept copies and the halved copies
/// (media/KeptCopies); the painting the plain drawing and the copies share (media/Painting).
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
    void drawText(const AffineTransform& nodeToWorld, const media::TextLayout& text, const Color4B& color,
                  KeptCopy* kept = nullptr) override;
    void drawPath(const AffineTransform& nodeToWorld, const Vec2* points, std::size_t count, bool closed,
                  const Color4F& fill, float borderWidth, const Color4F& border) override;
    void beginStencil() override;
    void endStencil(float alphaThreshold, bool inverted) override;
    void endClipping() override;

    /// Draws one node's subtree as the director would draw a scene (for tools and tests).
    void renderNode(Node* node, const Color4F& clearColor = Color4F::BLACK);

    /// Whether nodes' kept copies are used and made (the default); without them
    /// every label and picture is drawn afresh, as for a frame to compare against.
    void setUsesKeptCopies(bool use) { _usesKeptCopies = use; }
    /// Whether pictures shrunk below half size are drawn from halved copies with
    /// the fast filter (the default), or with cairo's averaging filter from the full picture.
    void setUsesHalvings(bool use);
    /// The bytes of the halved copies the renderer holds for pictures drawn shrunk.
    size_t getHalvedBytes() const;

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
    /// Device pixels [x0, x1) x [y0, y1).
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        Box meet(const Box& o) const;
        Box join(const Box& o) const;
    };
    struct Target {
        cairo_t* cr = nullptr;
        cairo_surface_t* surface = nullptr;
        bool pooled = false;
        Box drawn;  ///< holds every pixel drawn since the target was pushed
    };
    /// One open clipping level: its stencil, then its content.
    struct ClipLevel {
        bool stencilOpen = true;
        /// The stencil is still only whole-pixel opaque rectangles, kept as boxes
        /// instead of being painted.
        bool pending = true;
        std::vector<Box> rects;
        bool clipSet = false;
        Box limitBefore;
    };
    struct Spare {
        cairo_surface_t* surface = nullptr;
        Box drawn;
    };
    cairo_t* current() const { return _targets.empty() ? nullptr : _targets.back().cr; }
    bool stencilPending() const;
    void pushStencilTarget();
    Target popTarget();
    void dropTargets();
    /// Sets the node's matrix on the current target; false (nothing set) when it is flat.
    bool applyTransform(const AffineTransform& nodeToWorld) const;
    void updateWorldToDevice(const Size& designSize);
    Box fullBox() const { return Box{0, 0, _width, _height}; }
    /// Paints what the frame still waits for: its clear colour, or the picture that hides all of it.
    void clearIfPending();
    /// The director's layout rectangle on the frame, in device pixels within it (x0, x1, y0, y1, y down);
    /// false when it is the whole frame (or the target is a render texture), which has no bands.
    bool layoutEdges(double edges[4]) const;
    /// Paints the frame outside the director's layout rectangle in the clear colour.
    void paintBands();
    /// Whether device edges (two x, then two y, each pair in either order) hold every pixel of the frame that
    /// shows: the bands beside a longer frame's layout are painted over as the frame ends.
    bool holdsShownPart(const double edges[4]) const;
    /// Whether a picture lands over every pixel of the frame that shows, on the frame itself
    /// with nothing clipped, painted over at full opacity, upright and not shrunk
    /// below half size: opaque, it leaves nothing drawn before it showing.
    bool coversFrame(const AffineTransform& nodeToWorld, const TexturePiece& piece) const;
    /// Paints a piece that passed drawTexture's checks: from its kept copy or plainly.
    void paintTexture(const AffineTransform& nodeToWorld, const TexturePiece& piece, cairo_surface_t* surface);
    /// The device x and y edges of a node-space rectangle; false when the node is turned.
    bool uprightEdges(const AffineTransform& nodeToWorld, const Rect& rect, double edges[4]) const;
    /// Whether an opaque rectangle, drawn straight on the frame, hides every pixel of it that shows.
    bool coversFrameOpaquely(const AffineTransform& nodeToWorld, const Rect& rect, const Color4B& color) const;
    /// Whether something covering the device box could show; a stencil being
    /// painted also learns where it was painted.
    bool reaches(const Box& box);
    /// The device box of a rectangle in node space, one pixel wider on each side.
    Box deviceBox(const AffineTransform& nodeToWorld, const Rect& rect, float grow) const;
    /// Keeps a whole-pixel opaque rectangle as a box of the pending stencil; false when it is anything else.
    bool keepAsStencilBox(const AffineTransform& nodeToWorld, const Rect& rect, const Color4B& color);
    /// Paints the pending stencil's boxes into a stencil target, for what cannot be kept as boxes.
    void paintPendingStencil();
    /// Adds the boxes that cover the frame outside the box (the whole frame for an empty box).
    void addOutside(const Box& box, std::vector<Box>& boxes) const;
    /// Whether nodes' kept copies may be laid on the current target: not on a stencil.
    bool keepsCopiesHere() const { return _usesKeptCopies && !_targets.empty() && !_targets.back().pooled; }
    /// The boxes of the stencil's pixels above the alpha limit (or the others when inverted).
    std::vector<Box> passingBoxes(const Target& stencil, int limit, bool inverted) const;

    cairo_surface_t* _frame = nullptr;
    cairo_surface_t* _external = nullptr;
    bool _externalBottomUp = false;
    int _width = 0;
    int _height = 0;
    AffineTransform _worldToDevice;
    std::vector<Target> _targets;
    std::vector<ClipLevel> _levels;
    /// The clear waits for the first drawing; an opaque rectangle over the whole
    /// frame takes its place, with its own colour.
    bool _clearPending = false;
    double _clearColor[4] = {0, 0, 0, 0};
    /// The frame's clear colour as the frame began, for the bands: a full-frame colour layer takes over the clear.
    Color4F _bandColor;
    /// An opaque picture over the whole frame waits to be painted until something
    /// is drawn over it: another that hides the frame makes it needless.
    struct Cover {
        bool waiting = false;
        AffineTransform nodeToWorld;
        TexturePiece piece;
        cairo_surface_t* surface = nullptr;
    };
    Cover _cover;
    /// Where drawing can still show: the frame within every open clipping level.
    Box _limit;
    /// The frame's pixels that the layout rectangle touches (all of them but a longer frame's bands).
    Box _shown;
    /// Stencil surfaces kept from frame to frame, with what was drawn on them.
    std::vector<Spare> _spares;
    /// The nodes' kept copies are made and laid through it, and it holds the halved copies.
    std::unique_ptr<media::KeptCopies> _copies;
    bool _usesKeptCopies = true;
};

}  // namespace engine
