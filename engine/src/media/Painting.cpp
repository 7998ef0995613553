#include "media/Painting.h"

#include <algorithm>
#include <cmath>

#include "engine/GLProgram.h"
#include "engine/Texture2D.h"
#include "engine/TexturePiece.h"
#include "media/KeptCopies.h"
#include "media/TextLayout.h"

namespace engine::media {

namespace {

// Bilinear sampling is fast and good down to half size; shrunk further, it
// skips texels and the picture turns blocky, so the averaging filter takes over.
cairo_filter_t filterFor(cairo_t* cr, bool smooth) {
    if (!smooth)
        return CAIRO_FILTER_NEAREST;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const double det = std::fabs(m.xx * m.yy - m.xy * m.yx);
    return det < 0.25 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_BILINEAR;
}

// How many times a picture drawn at this matrix can be halved and still be
// drawn no smaller than it lands: its nearest larger mipmap level.
int halvingLevel(cairo_t* cr, double width, double height) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const double scale = std::sqrt(std::fabs(m.xx * m.yy - m.xy * m.yx));
    int level = 0;
    while (level < 8 && scale * (1 << (level + 1)) <= 1.0 && width / (2 << level) >= 1 && height / (2 << level) >= 1)
        ++level;
    return level;
}

bool whole(double v) { return v == std::floor(v); }

// Paints the source over a turned rectangle (0, 0, width, height) of user space
// through a mask of its edges' coverage, in one pass; false (nothing painted)
// for an upright rectangle, or one that is not wholly on an ARGB32 target.
// Clipped to the rectangle instead, cairo paints a turned piece row by row, an
// edge, the inside and the other edge in turn; the mask holds the same coverage
// the clip gives, so the pixels are the same.
bool paintTurnedThroughMask(cairo_t* cr, double width, double height) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xy == 0 && m.yx == 0)
        return false;
    cairo_surface_t* target = cairo_get_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32)
        return false;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        double x = (i % 2) * width, y = (i / 2) * height;
        cairo_matrix_transform_point(&m, &x, &y);
        minX = i == 0 ? x : std::min(minX, x);
        maxX = i == 0 ? x : std::max(maxX, x);
        minY = i == 0 ? y : std::min(minY, y);
        maxY = i == 0 ? y : std::max(maxY, y);
    }
    if (!(minX >= 0 && minY >= 0 && maxX <= cairo_image_surface_get_width(target) &&
          maxY <= cairo_image_surface_get_height(target)))
        return false;
    const int x0 = static_cast<int>(std::floor(minX)), y0 = static_cast<int>(std::floor(minY));
    const int x1 = static_cast<int>(std::ceil(maxX)), y1 = static_cast<int>(std::ceil(maxY));
    if (x1 <= x0 || y1 <= y0)
        return false;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, x1 - x0, y1 - y0);
    cairo_t* coverage = cairo_create(mask);
    cairo_matrix_t at = m;
    at.x0 -= x0;
    at.y0 -= y0;
    cairo_set_matrix(coverage, &at);
    cairo_rectangle(coverage, 0, 0, width, height);
    cairo_fill(coverage);
    cairo_destroy(coverage);
    cairo_surface_flush(mask);
    cairo_identity_matrix(cr);
    cairo_mask_surface(cr, mask, x0, y0);
    cairo_surface_destroy(mask);
    return true;
}

// Paints an unturned piece that lands at its own size on whole pixels as a plain
// copy of its pixels: no filter or padding can change a pixel there, and cairo
// takes its fastest road for it. False (nothing painted) for any other piece.
bool paintAtOwnSize(cairo_t* cr, cairo_surface_t* surface, const Rect& r, cairo_operator_t op, int alpha) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xx != 1 || m.yy != 1 || m.xy != 0 || m.yx != 0 || !whole(m.x0) || !whole(m.y0) || !whole(r.origin.x) ||
        !whole(r.origin.y) || !whole(r.size.width) || !whole(r.size.height))
        return false;
    cairo_set_source_surface(cr, surface, -r.origin.x, -r.origin.y);
    cairo_set_operator(cr, op);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, 0, 0, r.size.width, r.size.height);
    if (alpha == 255) {
        cairo_fill(cr);
    } else {
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, alpha / 255.0);
    }
    return true;
}

}  // namespace

cairo_matrix_t toCairo(const AffineTransform& t) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    return m;
}

// The blend factor pairs the game uses, as cairo's compositing operators. Every
// texture here is premultiplied, so both "over" pairs paint over.
cairo_operator_t operatorFor(const BlendFunc& blend) {
    const unsigned s = blend.src, d = blend.dst;
    if ((s == GL_ONE || s == GL_SRC_ALPHA) && d == GL_ONE_MINUS_SRC_ALPHA)
        return CAIRO_OPERATOR_OVER;
    // The mask blend: picture x destination alpha + destination x (1 - picture alpha),
    // keeping the destination's alpha; cairo's ATOP is exactly that.
    if (s == GL_DST_ALPHA && d == GL_ONE_MINUS_SRC_ALPHA)
        return CAIRO_OPERATOR_ATOP;
    if ((s == GL_ONE || s == GL_SRC_ALPHA) && d == GL_ONE)
        return CAIRO_OPERATOR_ADD;
    if (s == GL_ONE && d == GL_ZERO)
        return CAIRO_OPERATOR_SOURCE;
    if (s == GL_ZERO && d == GL_ONE_MINUS_SRC_ALPHA)
        return CAIRO_OPERATOR_DEST_OUT;
    if (s == GL_ZERO && d == GL_SRC_ALPHA)
        return CAIRO_OPERATOR_DEST_IN;
    if (s == GL_ONE_MINUS_DST_ALPHA && d == GL_ONE)
        return CAIRO_OPERATOR_DEST_OVER;
    if (s == GL_DST_ALPHA && d == GL_ZERO)
        return CAIRO_OPERATOR_IN;
    if (s == GL_ONE_MINUS_DST_ALPHA && d == GL_ZERO)
        return CAIRO_OPERATOR_OUT;
    if (s == GL_DST_COLOR || (s == GL_ZERO && d == GL_SRC_COLOR))
        return CAIRO_OPERATOR_MULTIPLY;
    if (s == GL_ONE && d == GL_ONE_MINUS_SRC_COLOR)
        return CAIRO_OPERATOR_SCREEN;
    if (s == GL_ZERO && d == GL_ONE)
        return CAIRO_OPERATOR_DEST;
    return CAIRO_OPERATOR_OVER;
}

Rect quadBounds(const Rect& q) {
    return Rect(std::min(q.origin.x, q.origin.x + q.size.width), std::min(q.origin.y, q.origin.y + q.size.height),
                std::fabs(q.size.width), std::fabs(q.size.height));
}

void paintPiece(cairo_t* cr, const TexturePiece& piece, cairo_surface_t* surface, cairo_operator_t op,
                KeptCopies* halved) {
    const Rect& r = piece.textureRect;
    const Rect& q = piece.quad;
    // From here on: the quad's top-left corner, y down, in picture pixels.
    cairo_translate(cr, q.origin.x, q.origin.y + q.size.height);
    cairo_scale(cr, 1, -1);
    if (piece.flippedX) {
        cairo_translate(cr, q.size.width, 0);
        cairo_scale(cr, -1, 1);
    }
    if (piece.flippedY) {
        cairo_translate(cr, 0, q.size.height);
        cairo_scale(cr, 1, -1);
    }
    cairo_scale(cr, q.size.width / r.size.width, q.size.height / r.size.height);
    const double covW = piece.rotated ? r.size.height : r.size.width;
    const double covH = piece.rotated ? r.size.width : r.size.height;
    cairo_matrix_t m;
    if (piece.rotated) {
        // Turned clockwise in the sheet: the piece's (u, v) lies at (h - v, u) of the cut.
        cairo_matrix_init(&m, 0, 1, -1, 0, r.size.height, 0);
    } else {
        cairo_matrix_init_identity(&m);
    }
    if (!piece.rotated && paintAtOwnSize(cr, surface, r, op, piece.color.a))
        return;
    cairo_filter_t filter = filterFor(cr, piece.texture->isSmooth());
    // Shrunk below half size, the piece is drawn with the fast filter from a copy
    // halved as often as it can be while staying larger than it lands: close to
    // what the averaging filter gives, at a fraction of its work.
    const int level =
        halved && filter == CAIRO_FILTER_GOOD && whole(r.origin.x) && whole(r.origin.y) && whole(covW) && whole(covH)
            ? halvingLevel(cr, covW, covH)
            : 0;
    cairo_surface_t* half =
        level > 0 ? halved->halving(piece, surface, static_cast<int>(r.origin.x), static_cast<int>(r.origin.y),
                                    static_cast<int>(covW), static_cast<int>(covH), level)
                  : nullptr;
    cairo_pattern_t* pattern = nullptr;
    if (half) {
        pattern = cairo_pattern_create_for_surface(half);
        cairo_matrix_t shrink;
        cairo_matrix_init_scale(&shrink, cairo_image_surface_get_width(half) / covW,
                                cairo_image_surface_get_height(half) / covH);
        cairo_matrix_multiply(&m, &m, &shrink);
        filter = CAIRO_FILTER_BILINEAR;
    } else {
        // The piece is cut out of the texture first, so smoothing at its edges never
        // reaches into the neighbouring pieces of a sheet.
        cairo_surface_t* cut = cairo_surface_create_for_rectangle(surface, r.origin.x, r.origin.y, covW, covH);
        pattern = cairo_pattern_create_for_surface(cut);
        cairo_surface_destroy(cut);
    }
    cairo_pattern_set_matrix(pattern, &m);
    cairo_pattern_set_filter(pattern, filter);
    cairo_set_source(cr, pattern);
    cairo_set_operator(cr, op);
    if (half) {
        // The halved copy is the piece alone: nothing lies around it to keep out,
        // and its edges fade out with the filter instead of through a clip, which
        // would have cairo paint the turned piece row by row.
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_NONE);
    } else {
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        if (piece.color.a == 255 && paintTurnedThroughMask(cr, r.size.width, r.size.height)) {
            cairo_pattern_destroy(pattern);
            return;
        }
        cairo_rectangle(cr, 0, 0, r.size.width, r.size.height);
        cairo_clip(cr);
    }
    if (piece.color.a == 255)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, piece.color.a / 255.0);
    cairo_pattern_destroy(pattern);
}

void paintText(cairo_t* cr, const TextLayout& text, const Color4B& color) {
    // From the node's lower-left corner to the layout's top-left one, y down.
    cairo_translate(cr, 0, text.height());
    cairo_scale(cr, 1, -1);
    cairo_set_source_rgba(cr, color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0);
    text.draw(cr);
}

}  // namespace engine::media
