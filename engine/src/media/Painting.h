#pragma once

// The paint operations the renderer's plain drawing and its kept copies share,
// so a copy holds exactly the pixels the plain drawing gives.
#include <cairo.h>

#include "engine/BlendFunc.h"
#include "engine/Color.h"
#include "engine/Geometry.h"

namespace engine {

struct TexturePiece;

namespace media {

class KeptCopies;
class TextLayout;

cairo_matrix_t toCairo(const AffineTransform& t);
/// The blend as cairo's compositing operator.
cairo_operator_t operatorFor(const BlendFunc& blend);
/// The node-space box a piece's quad covers, whichever way its size points.
Rect quadBounds(const Rect& quad);
/// Paints a texture piece; the context's matrix is the node's, to device pixels.
/// With `halved`, a piece shrunk below half size is drawn from its halved copies.
void paintPiece(cairo_t* cr, const TexturePiece& piece, cairo_surface_t* surface, cairo_operator_t op,
                KeptCopies* halved);
/// Paints a laid-out text in its colour; the context's matrix is the node's, to device pixels.
void paintText(cairo_t* cr, const TextLayout& text, const Color4B& color);

}  // namespace media
}  // namespace engine
