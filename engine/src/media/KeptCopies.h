#pragma once

#include <cairo.h>
#include <cstddef>
#include <map>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/KeptCopy.h"

namespace engine {

struct TexturePiece;

namespace media {

class TextLayout;

/// The renderer's copies of drawings: the nodes' kept copies of upright scaled
/// pictures and texts (made, keyed and laid here; held by the nodes, within the
/// budget KeptCopy keeps), and the halved copies pictures shrunk below half size
/// are drawn from (held here while frames use them).
class KeptCopies {
public:
    KeptCopies() = default;
    ~KeptCopies();
    KeptCopies(const KeptCopies&) = delete;
    KeptCopies& operator=(const KeptCopies&) = delete;

    /// A frame of the given pixels begins; the renderer's own frame (not a render
    /// texture's) sizes the budget of all kept copies and counts as a new frame for their use.
    void beginFrame(int width, int height, bool ownFrame);
    /// The frame is drawn: the halved copies none of its draws used are let go.
    void endFrame();

    /// Lays the node's kept copy of an upright picture on the target (making it
    /// first when its key has held since the last draw and the budget has room);
    /// false when the picture is to be drawn plainly. The piece lands on the
    /// whole device box [x0, x1) x [y0, y1) at the node-to-device matrix.
    bool layPiece(cairo_t* target, const AffineTransform& toDevice, int x0, int y0, int x1, int y1,
                  const TexturePiece& piece, cairo_surface_t* surface);
    /// The same for a text.
    bool layText(cairo_t* target, const AffineTransform& toDevice, const TextLayout& text, const Color4B& color,
                 KeptCopy& kept);

    /// Whether pictures shrunk below half size are drawn from halved copies (the default).
    void setUsesHalvings(bool use) { _usesHalvings = use; }
    bool usesHalvings() const { return _usesHalvings; }
    /// A piece of the picture's surface (itself or its tinted copy) halved `level`
    /// times (rounded up), each half the average of two by two pixels of the one
    /// before, as mipmaps are; null when the piece lies outside the surface.
    cairo_surface_t* halving(const TexturePiece& piece, cairo_surface_t* surface, int x, int y, int width, int height,
                             int level);
    /// The bytes the halved copies take.
    size_t halvedBytes() const { return _halvedBytes; }
    /// Whether every pixel of the piece's cut of the surface is opaque; learnt
    /// once for the picture's pixels and kept while frames ask.
    bool opaque(const TexturePiece& piece, cairo_surface_t* surface);

private:
    /// Where the copy lands on whole pixels, and the rest of the node's matrix.
    struct Place {
        double wholeX = 0, wholeY = 0;
        cairo_matrix_t fraction;
    };
    static bool placeOf(const AffineTransform& toDevice, Place& place);
    /// A drawing made alone, just where it would land on the target, cut out of a
    /// clear scratch frame as a surface of the box.
    cairo_surface_t* drawnAlone(const AffineTransform& toDevice, int x0, int y0, int x1, int y1,
                                const TexturePiece& piece, cairo_surface_t* surface);
    /// Clears rows [y0, y1) of the scratch frame, giving their pages back.
    void clearScratch(int y0, int y1);
    void dropScratch();
    static void layCopy(cairo_t* target, cairo_surface_t* copy, int x, int y);

    /// A halved copy is known by the picture's pixels (its generation and the
    /// tint or grey of the surface it was cut from), the piece and the level.
    struct HalvingKey {
        unsigned long generation;
        unsigned variant;
        int x, y, width, height, level;
        bool operator<(const HalvingKey& o) const;
    };
    struct Halved {
        cairo_surface_t* surface = nullptr;
        unsigned long usedIn = 0;
    };
    std::map<HalvingKey, Halved> _halved;
    /// Whether pieces are wholly opaque, known by the same key at level 0.
    std::map<HalvingKey, bool> _opaque;
    std::map<HalvingKey, Halved>::iterator letGo(std::map<HalvingKey, Halved>::iterator halved);
    size_t _halvedBytes = 0;
    unsigned long _frame = 1;
    bool _usesHalvings = true;

    int _width = 0;
    int _height = 0;
    /// Where kept copies of pictures are drawn, clear but for the drawing under way.
    cairo_surface_t* _scratch = nullptr;
    void* _scratchPages = nullptr;
    size_t _scratchBytes = 0;
};

}  // namespace media
}  // namespace engine
