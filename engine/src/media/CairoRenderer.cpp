#include "engine/CairoRenderer.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstring>
#include <functional>
#include <sys/mman.h>
#include <unistd.h>

#include "engine/Director.h"
#include "engine/KeptCopy.h"
#include "engine/Node.h"
#include "engine/Texture2D.h"
#include "engine/TexturePiece.h"
#include "media/Surface.h"
#include "media/TextLayout.h"

namespace engine {

namespace {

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

// Paints a texture piece; the context's matrix is the node's, to device pixels.
void paintPiece(cairo_t* cr, const TexturePiece& piece, cairo_surface_t* surface, cairo_operator_t op, bool halvings) {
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
    cairo_filter_t filter = filterFor(cr, piece.texture->isSmooth());
    // Shrunk below half size, the piece is drawn with the fast filter from a copy
    // halved as often as it can be while staying larger than it lands: close to
    // what the averaging filter gives, at a fraction of its work.
    const int level =
        halvings && filter == CAIRO_FILTER_GOOD && whole(r.origin.x) && whole(r.origin.y) && whole(covW) && whole(covH)
            ? halvingLevel(cr, covW, covH)
            : 0;
    cairo_surface_t* half =
        level > 0 ? piece.texture->getHalving(surface, static_cast<int>(r.origin.x), static_cast<int>(r.origin.y),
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

cairo_surface_t* newSurface(int w, int h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(w, 1), std::max(h, 1));
    return s;
}

// Clears a box of an alpha-only surface to transparent.
void clearBox(cairo_surface_t* surface, int x0, int y0, int x1, int y1) {
    if (x1 <= x0 || y1 <= y0)
        return;
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = y0; y < y1; ++y)
        std::memset(data + static_cast<size_t>(y) * stride + x0, 0, static_cast<size_t>(x1 - x0));
    cairo_surface_mark_dirty_rectangle(surface, x0, y0, x1 - x0, y1 - y0);
}

// How many stencil surfaces are kept for the next frame: one for each level of
// the deepest nesting the game draws.
constexpr size_t kMaxSpares = 2;

}  // namespace

CairoRenderer::Box CairoRenderer::Box::meet(const Box& o) const {
    Box b{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    return b.empty() ? Box{} : b;
}

CairoRenderer::Box CairoRenderer::Box::join(const Box& o) const {
    if (empty())
        return o;
    if (o.empty())
        return *this;
    return Box{std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

CairoRenderer::CairoRenderer() = default;

CairoRenderer::~CairoRenderer() {
    dropTargets();
    for (Spare& spare : _spares)
        cairo_surface_destroy(spare.surface);
    if (_frame)
        cairo_surface_destroy(_frame);
    dropScratch();
    if (_external)
        cairo_surface_destroy(_external);
}

void CairoRenderer::setTargetSurface(cairo_surface_t* surface, bool bottomRowFirst) {
    _externalBottomUp = bottomRowFirst;
    if (surface)
        cairo_surface_reference(surface);
    if (_external)
        cairo_surface_destroy(_external);
    _external = surface;
}

void CairoRenderer::updateWorldToDevice(const Size& designSize) {
    if (_external) {
        _width = cairo_image_surface_get_width(_external);
        _height = cairo_image_surface_get_height(_external);
        _worldToDevice = _externalBottomUp ? AffineTransform::IDENTITY
                                           : AffineTransform::make(1, 0, 0, -1, 0, static_cast<float>(_height));
        return;
    }
    const Director* director = Director::getInstance();
    Size frame = director->getFrameSize();
    if (frame.width <= 0 || frame.height <= 0)
        frame = designSize;
    const int w = std::max(1, static_cast<int>(std::lround(frame.width)));
    const int h = std::max(1, static_cast<int>(std::lround(frame.height)));
    if (!_frame || w != _width || h != _height) {
        if (_frame)
            cairo_surface_destroy(_frame);
        _frame = newSurface(w, h);
        _width = w;
        _height = h;
    }
    float sx = director->getScaleX(), sy = director->getScaleY();
    if (sx <= 0 || sy <= 0) {
        sx = designSize.width > 0 ? frame.width / designSize.width : 1.0f;
        sy = designSize.height > 0 ? frame.height / designSize.height : 1.0f;
    }
    // The design area is centred on the frame; what overflows (no border) is cut
    // off and what is left over (show all) stays the clear colour.
    const float ox = (frame.width - designSize.width * sx) / 2;
    const float oy = (frame.height - designSize.height * sy) / 2;
    _worldToDevice = AffineTransform::make(sx, 0, 0, -sy, ox, frame.height - oy);
}

void CairoRenderer::beginFrame(const Size& designSize, const Color4F& clearColor) {
    dropTargets();
    updateWorldToDevice(designSize);
    // Kept stencil surfaces fit only a frame of their own size.
    for (auto it = _spares.begin(); it != _spares.end();) {
        if (cairo_image_surface_get_width(it->surface) != _width ||
            cairo_image_surface_get_height(it->surface) != _height) {
            cairo_surface_destroy(it->surface);
            it = _spares.erase(it);
        } else {
            ++it;
        }
    }
    _limit = fullBox();
    Target t;
    t.surface = _external ? _external : _frame;
    t.cr = cairo_create(t.surface);
    _targets.push_back(t);
    // The clear waits for the first drawing: a scene whose first layer is an
    // opaque colour over the whole frame needs none.
    _clearPending = !_external;
    _clearColor = clearColor;
}

void CairoRenderer::clearIfPending() {
    if (!_clearPending || _targets.empty())
        return;
    _clearPending = false;
    cairo_t* cr = _targets.front().cr;
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, _clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

bool CairoRenderer::uprightEdges(const AffineTransform& nodeToWorld, const Rect& rect, double edges[4]) const {
    const AffineTransform m = nodeToWorld.concat(_worldToDevice);
    if (m.b != 0 || m.c != 0)
        return false;
    // The same doubles cairo would place the rectangle's corners at.
    edges[0] = static_cast<double>(m.a) * rect.origin.x + m.tx;
    edges[1] = static_cast<double>(m.a) * (rect.origin.x + rect.size.width) + m.tx;
    edges[2] = static_cast<double>(m.d) * rect.origin.y + m.ty;
    edges[3] = static_cast<double>(m.d) * (rect.origin.y + rect.size.height) + m.ty;
    return true;
}

bool CairoRenderer::coversFrameOpaquely(const AffineTransform& nodeToWorld, const Rect& rect,
                                        const Color4B& color) const {
    double e[4];
    if (color.a != 255 || _targets.size() != 1 || !uprightEdges(nodeToWorld, rect, e))
        return false;
    return std::min(e[0], e[1]) <= 0 && std::max(e[0], e[1]) >= _width && std::min(e[2], e[3]) <= 0 &&
           std::max(e[2], e[3]) >= _height;
}

void CairoRenderer::endFrame() {
    clearIfPending();
    // Clipping left open by a broken subtree is dropped, not carried into the next frame.
    dropTargets();
    if (_frame)
        cairo_surface_flush(_frame);
    if (_external)
        cairo_surface_flush(_external);
}

void CairoRenderer::dropTargets() {
    while (!_targets.empty()) {
        Target t = popTarget();
        if (t.pooled)
            _spares.push_back(Spare{t.surface, t.drawn});
    }
    while (_spares.size() > kMaxSpares) {
        cairo_surface_destroy(_spares.back().surface);
        _spares.pop_back();
    }
    _levels.clear();
}

void CairoRenderer::pushStencilTarget() {
    Target t;
    if (!_spares.empty()) {
        // Only what the last use drew needs clearing, not the whole frame.
        const Spare spare = _spares.back();
        _spares.pop_back();
        clearBox(spare.surface, spare.drawn.x0, spare.drawn.y0, spare.drawn.x1, spare.drawn.y1);
        t.surface = spare.surface;
    } else {
        // Only a stencil's alpha is ever read.
        t.surface = cairo_image_surface_create(CAIRO_FORMAT_A8, std::max(_width, 1), std::max(_height, 1));
    }
    t.cr = cairo_create(t.surface);
    t.pooled = true;
    _targets.push_back(t);
}

CairoRenderer::Target CairoRenderer::popTarget() {
    Target t = _targets.back();
    _targets.pop_back();
    cairo_destroy(t.cr);
    cairo_surface_flush(t.surface);
    return t;
}

bool CairoRenderer::applyTransform(const AffineTransform& nodeToWorld) const {
    const cairo_matrix_t m = toCairo(nodeToWorld.concat(_worldToDevice));
    // A node at scale 0 (a pop-in about to grow) shows nothing; handing cairo its
    // flat matrix would put the whole frame's context into an error state.
    cairo_matrix_t check = m;
    if (!std::isfinite(m.x0) || !std::isfinite(m.y0) || cairo_matrix_invert(&check) != CAIRO_STATUS_SUCCESS)
        return false;
    cairo_set_matrix(current(), &m);
    return true;
}

CairoRenderer::Box CairoRenderer::deviceBox(const AffineTransform& nodeToWorld, const Rect& rect, float grow) const {
    const AffineTransform m = nodeToWorld.concat(_worldToDevice);
    const float xs[2] = {rect.origin.x, rect.origin.x + rect.size.width};
    const float ys[2] = {rect.origin.y, rect.origin.y + rect.size.height};
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        const double x = xs[i % 2], y = ys[i / 2];
        const double dx = m.a * x + m.c * y + m.tx, dy = m.b * x + m.d * y + m.ty;
        if (i == 0 || dx < minX)
            minX = dx;
        if (i == 0 || dx > maxX)
            maxX = dx;
        if (i == 0 || dy < minY)
            minY = dy;
        if (i == 0 || dy > maxY)
            maxY = dy;
    }
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY))
        return Box{};
    // Smoothing and antialiasing touch the pixels the edges cross, and one more for safety.
    const double g = 1.0 + grow;
    const double lo = -1.0, hiX = _width + 1.0, hiY = _height + 1.0;
    Box b{static_cast<int>(std::floor(std::clamp(minX - g, lo, hiX))),
          static_cast<int>(std::floor(std::clamp(minY - g, lo, hiY))),
          static_cast<int>(std::ceil(std::clamp(maxX + g, lo, hiX))),
          static_cast<int>(std::ceil(std::clamp(maxY + g, lo, hiY)))};
    return b.meet(fullBox());
}

bool CairoRenderer::reaches(const Box& box) {
    const Box b = box.meet(_limit);
    if (b.empty())
        return false;
    if (!_targets.empty() && _targets.back().pooled)
        _targets.back().drawn = _targets.back().drawn.join(b);
    return true;
}

void CairoRenderer::drawSolidRect(const AffineTransform& nodeToWorld, const Rect& rect, const Color4B& color) {
    cairo_t* cr = current();
    if (!cr || color.a == 0)
        return;
    if (stencilPending()) {
        if (keepAsStencilBox(nodeToWorld, rect, color))
            return;
        paintPendingStencil();
        cr = current();
    }
    if (_clearPending && coversFrameOpaquely(nodeToWorld, rect, color))
        _clearPending = false;
    clearIfPending();
    if (!reaches(deviceBox(nodeToWorld, rect, 0)))
        return;
    cairo_save(cr);
    if (!applyTransform(nodeToWorld)) {
        cairo_restore(cr);
        return;
    }
    cairo_rectangle(cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    cairo_set_source_rgba(cr, color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0);
    cairo_fill(cr);
    cairo_restore(cr);
}

void CairoRenderer::drawTexture(const AffineTransform& nodeToWorld, const TexturePiece& piece) {
    cairo_t* cr = current();
    if (!cr || !piece.texture || piece.color.a == 0)
        return;
    const Rect& r = piece.textureRect;
    const Rect& q = piece.quad;
    if (r.size.width <= 0 || r.size.height <= 0 || q.size.width == 0 || q.size.height == 0)
        return;
    if (stencilPending()) {
        paintPendingStencil();
        cr = current();
    }
    clearIfPending();
    // A piece wholly outside the frame (or the open clipping) is not painted at
    // all, and its picture is not even made ready.
    if (!reaches(deviceBox(nodeToWorld, q, 0)))
        return;
    cairo_surface_t* surface = piece.texture->getSurface(Color3B(piece.color.r, piece.color.g, piece.color.b),
                                                         piece.effect == GLProgram::Effect::GREY);
    if (!surface)
        return;
    // A picture can be a stencil too (a sprite held by a clipping node): it must land
    // on the stencil's surface and count in its drawn box.
    if (stencilPending()) {
        paintPendingStencil();
        cr = current();
    }
    const Rect bounds(std::min(q.origin.x, q.origin.x + q.size.width), std::min(q.origin.y, q.origin.y + q.size.height),
                      std::fabs(q.size.width), std::fabs(q.size.height));
    if (!reaches(deviceBox(nodeToWorld, bounds, 1)))
        return;
    if (piece.kept && drawKeptPiece(nodeToWorld, piece, surface))
        return;
    cairo_save(cr);
    if (!applyTransform(nodeToWorld)) {
        cairo_restore(cr);
        return;
    }
    paintPiece(cr, piece, surface, operatorFor(piece.blend), _usesHalvings);
    cairo_restore(cr);
}

void CairoRenderer::drawText(const AffineTransform& nodeToWorld, const media::TextLayout& text, const Color4B& color,
                             KeptCopy* kept) {
    cairo_t* cr = current();
    if (!cr || color.a == 0)
        return;
    if (stencilPending()) {
        paintPendingStencil();
        cr = current();
    }
    clearIfPending();
    // Glyphs may reach out of the text's box: text counts as reaching everywhere.
    if (!reaches(_limit))
        return;
    if (kept && drawKeptText(nodeToWorld, text, color, *kept))
        return;
    cairo_save(cr);
    if (!applyTransform(nodeToWorld)) {
        cairo_restore(cr);
        return;
    }
    cairo_translate(cr, 0, text.height());
    cairo_scale(cr, 1, -1);
    cairo_set_source_rgba(cr, color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0);
    text.draw(cr);
    cairo_restore(cr);
}

namespace {

// A colour as one number of a kept copy's key.
double packed(const Color4B& c) {
    return static_cast<double>((static_cast<uint32_t>(c.r) << 24) | (static_cast<uint32_t>(c.g) << 16) |
                               (static_cast<uint32_t>(c.b) << 8) | c.a);
}

}  // namespace

void CairoRenderer::layCopy(cairo_surface_t* copy, int x, int y) {
    cairo_t* cr = current();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_surface(cr, copy, x, y);
    cairo_paint(cr);
    cairo_restore(cr);
}

bool CairoRenderer::uprightOnFrame(const AffineTransform& nodeToWorld, AffineTransform& toDevice,
                                   cairo_matrix_t& fraction, double& wholeX, double& wholeY) const {
    // Stencils draw as they always have.
    if (!_usesKeptCopies || _targets.empty() || _targets.back().pooled)
        return false;
    const AffineTransform& m = toDevice = nodeToWorld.concat(_worldToDevice);
    if (m.b != 0 || m.c != 0 || m.a == 0 || m.d == 0 || !std::isfinite(m.tx) || !std::isfinite(m.ty) ||
        std::fabs(m.tx) > 1e7 || std::fabs(m.ty) > 1e7)
        return false;
    wholeX = std::floor(static_cast<double>(m.tx));
    wholeY = std::floor(static_cast<double>(m.ty));
    cairo_matrix_init(&fraction, m.a, 0, 0, m.d, m.tx - wholeX, m.ty - wholeY);
    return true;
}

bool CairoRenderer::drawKeptPiece(const AffineTransform& nodeToWorld, const TexturePiece& piece,
                                  cairo_surface_t* surface) {
    // Other blends draw as they always have.
    AffineTransform m;
    cairo_matrix_t fraction;
    double wholeX = 0, wholeY = 0;
    if (operatorFor(piece.blend) != CAIRO_OPERATOR_OVER || !uprightOnFrame(nodeToWorld, m, fraction, wholeX, wholeY))
        return false;
    // At its own size on whole pixels a picture is copied as it is anyway.
    if (std::fabs(m.a) == 1 && std::fabs(m.d) == 1 && fraction.x0 == 0 && fraction.y0 == 0)
        return false;
    const Rect& r = piece.textureRect;
    const Rect& q = piece.quad;
    const Rect bounds(std::min(q.origin.x, q.origin.x + q.size.width), std::min(q.origin.y, q.origin.y + q.size.height),
                      std::fabs(q.size.width), std::fabs(q.size.height));
    const Box box = deviceBox(nodeToWorld, bounds, 0);
    // A picture cut by the frame's edge or a clip is drawn straight: the copy
    // matches the straight drawing only where the same whole box is drawn.
    const Box seen = box.meet(_limit);
    if (box.empty() || seen.x0 != box.x0 || seen.y0 != box.y0 || seen.x1 != box.x1 || seen.y1 != box.y1)
        return false;
    const unsigned flags = (piece.rotated ? 1u : 0u) | (piece.flippedX ? 2u : 0u) | (piece.flippedY ? 4u : 0u) |
                           (piece.effect == GLProgram::Effect::GREY ? 8u : 0u) |
                           (piece.texture->isSmooth() ? 16u : 0u) | (_usesHalvings ? 32u : 0u);
    // Smoothing samples the picture at points that depend on where in the frame
    // it lands, to the last bit: the copy is kept for one place.
    const KeptCopy::Key key{static_cast<double>(piece.texture->getGeneration()),
                            packed(piece.color),
                            static_cast<double>(flags),
                            r.origin.x,
                            r.origin.y,
                            r.size.width,
                            r.size.height,
                            q.origin.x,
                            q.origin.y,
                            q.size.width,
                            q.size.height,
                            fraction.xx,
                            fraction.yy,
                            m.tx,
                            m.ty};
    KeptCopy& kept = *piece.kept;
    cairo_surface_t* copy = kept.find(key);
    if (!copy) {
        if (!kept.steady(key))
            return false;
        copy = drawnAlone(m, box,
                          [&](cairo_t* cr) { paintPiece(cr, piece, surface, CAIRO_OPERATOR_OVER, _usesHalvings); });
        if (!copy || !kept.keep(key, copy, box.x0, box.y0))
            return false;
    }
    layCopy(copy, kept.x(), kept.y());
    return true;
}

cairo_surface_t* CairoRenderer::drawnAlone(const AffineTransform& nodeToDevice, const Box& box,
                                           const std::function<void(cairo_t*)>& paint) {
    if (_scratch &&
        (cairo_image_surface_get_width(_scratch) != _width || cairo_image_surface_get_height(_scratch) != _height))
        dropScratch();
    // The scratch lies on pages of its own, clear between uses: the pages a drawing
    // touched go back to the system once it is copied out.
    if (!_scratch) {
        const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, _width);
        const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(_height);
        void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED)
            return nullptr;
        _scratch = cairo_image_surface_create_for_data(static_cast<unsigned char*>(pages), CAIRO_FORMAT_ARGB32, _width,
                                                       _height, stride);
        _scratchPages = pages;
        _scratchBytes = bytes;
    }
    cairo_t* cr = cairo_create(_scratch);
    const cairo_matrix_t m = toCairo(nodeToDevice);
    cairo_set_matrix(cr, &m);
    paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(_scratch);
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box.x1 - box.x0, box.y1 - box.y0);
    if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(copy);
        clearScratch(box);
        return nullptr;
    }
    unsigned char* from = cairo_image_surface_get_data(_scratch);
    const int fromStride = cairo_image_surface_get_stride(_scratch);
    unsigned char* to = cairo_image_surface_get_data(copy);
    const int toStride = cairo_image_surface_get_stride(copy);
    const size_t rowBytes = static_cast<size_t>(box.x1 - box.x0) * 4;
    for (int y = box.y0; y < box.y1; ++y)
        std::memcpy(to + static_cast<size_t>(y - box.y0) * toStride,
                    from + static_cast<size_t>(y) * fromStride + static_cast<size_t>(box.x0) * 4, rowBytes);
    cairo_surface_mark_dirty(copy);
    clearScratch(box);
    return copy;
}

void CairoRenderer::clearScratch(const Box& box) {
    // Everything but the box is clear already: the whole pages under its rows can go.
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t stride = static_cast<size_t>(cairo_image_surface_get_stride(_scratch));
    const size_t from = static_cast<size_t>(box.y0) * stride / page * page;
    const size_t to = std::min(_scratchBytes, (static_cast<size_t>(box.y1) * stride + page - 1) / page * page);
    if (to > from)
        madvise(static_cast<unsigned char*>(_scratchPages) + from, to - from, MADV_DONTNEED);
    cairo_surface_mark_dirty(_scratch);
}

void CairoRenderer::dropScratch() {
    if (!_scratch)
        return;
    cairo_surface_destroy(_scratch);
    munmap(_scratchPages, _scratchBytes);
    _scratch = nullptr;
    _scratchPages = nullptr;
    _scratchBytes = 0;
}

bool CairoRenderer::drawKeptText(const AffineTransform& nodeToWorld, const media::TextLayout& text,
                                 const Color4B& color, KeptCopy& kept) {
    AffineTransform m;
    cairo_matrix_t fraction;
    double wholeX = 0, wholeY = 0;
    if (!uprightOnFrame(nodeToWorld, m, fraction, wholeX, wholeY))
        return false;
    const KeptCopy::Key key{packed(color), text.width(), text.height(), fraction.xx,
                            fraction.yy,   fraction.x0,  fraction.y0};
    cairo_surface_t* copy = kept.find(key);
    if (!copy) {
        if (!kept.steady(key))
            return false;
        auto drawOn = [&](cairo_t* cr, const cairo_matrix_t& at) {
            cairo_set_matrix(cr, &at);
            cairo_translate(cr, 0, text.height());
            cairo_scale(cr, 1, -1);
            cairo_set_source_rgba(cr, color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0);
            text.draw(cr);
        };
        // Where the glyphs' ink lands, from a recording of the same drawing.
        cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
        cairo_t* measure = cairo_create(recording);
        drawOn(measure, fraction);
        cairo_destroy(measure);
        double inkX = 0, inkY = 0, inkW = 0, inkH = 0;
        cairo_recording_surface_ink_extents(recording, &inkX, &inkY, &inkW, &inkH);
        cairo_surface_destroy(recording);
        if (!(inkW > 0 && inkH > 0 && inkW < 8192 && inkH < 8192))
            return false;
        const int x0 = static_cast<int>(std::floor(inkX)) - 1, y0 = static_cast<int>(std::floor(inkY)) - 1;
        const int x1 = static_cast<int>(std::ceil(inkX + inkW)) + 1, y1 = static_cast<int>(std::ceil(inkY + inkH)) + 1;
        cairo_surface_t* made = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x1 - x0, y1 - y0);
        cairo_t* cr = cairo_create(made);
        cairo_matrix_t at = fraction;
        at.x0 -= x0;
        at.y0 -= y0;
        drawOn(cr, at);
        cairo_destroy(cr);
        cairo_surface_flush(made);
        if (!kept.keep(key, made, x0, y0))
            return false;
        copy = made;
    }
    layCopy(copy, static_cast<int>(wholeX) + kept.x(), static_cast<int>(wholeY) + kept.y());
    return true;
}

void CairoRenderer::drawPath(const AffineTransform& nodeToWorld, const Vec2* points, std::size_t count, bool closed,
                             const Color4F& fill, float borderWidth, const Color4F& border) {
    cairo_t* cr = current();
    if (!cr || !points || count == 0)
        return;
    if (stencilPending()) {
        paintPendingStencil();
        cr = current();
    }
    clearIfPending();
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (std::size_t i = 1; i < count; ++i) {
        minX = std::min(minX, points[i].x);
        maxX = std::max(maxX, points[i].x);
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    // Round caps and joins reach half the border's width past the points.
    const float half = borderWidth > 0 ? borderWidth / 2 : 0;
    if (!reaches(
            deviceBox(nodeToWorld, Rect(minX - half, minY - half, maxX - minX + 2 * half, maxY - minY + 2 * half), 0)))
        return;
    cairo_save(cr);
    if (!applyTransform(nodeToWorld)) {
        cairo_restore(cr);
        return;
    }
    cairo_move_to(cr, points[0].x, points[0].y);
    for (std::size_t i = 1; i < count; ++i)
        cairo_line_to(cr, points[i].x, points[i].y);
    if (closed)
        cairo_close_path(cr);
    if (closed && fill.a > 0) {
        cairo_set_source_rgba(cr, fill.r, fill.g, fill.b, fill.a);
        cairo_fill_preserve(cr);
    }
    if (borderWidth > 0 && border.a > 0) {
        cairo_set_source_rgba(cr, border.r, border.g, border.b, border.a);
        cairo_set_line_width(cr, borderWidth);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
}

bool CairoRenderer::stencilPending() const { return !_levels.empty() && _levels.back().pending; }

bool CairoRenderer::keepAsStencilBox(const AffineTransform& nodeToWorld, const Rect& rect, const Color4B& color) {
    double edges[4];
    if (color.a != 255 || !uprightEdges(nodeToWorld, rect, edges))
        return false;
    int whole[4];
    for (int i = 0; i < 4; ++i) {
        // Within a hair of a pixel edge every pixel is wholly in or out, as painting it would give.
        if (!std::isfinite(edges[i]) || std::fabs(edges[i] - std::round(edges[i])) > 1e-4 || std::fabs(edges[i]) > 1e7)
            return false;
        whole[i] = static_cast<int>(std::lround(edges[i]));
    }
    const Box b = Box{std::min(whole[0], whole[1]), std::min(whole[2], whole[3]), std::max(whole[0], whole[1]),
                      std::max(whole[2], whole[3])}
                      .meet(fullBox());
    if (!b.empty())
        _levels.back().rects.push_back(b);
    return true;
}

void CairoRenderer::paintPendingStencil() {
    ClipLevel& level = _levels.back();
    level.pending = false;
    pushStencilTarget();
    Target& t = _targets.back();
    cairo_set_source_rgba(t.cr, 1, 1, 1, 1);
    for (const Box& b : level.rects) {
        cairo_rectangle(t.cr, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
        t.drawn = t.drawn.join(b);
    }
    cairo_fill(t.cr);
    level.rects.clear();
}

void CairoRenderer::addOutside(const Box& box, std::vector<Box>& boxes) const {
    if (box.empty()) {
        boxes.push_back(fullBox());
        return;
    }
    boxes.push_back(Box{0, 0, _width, box.y0});
    boxes.push_back(Box{0, box.y1, _width, _height});
    boxes.push_back(Box{0, box.y0, box.x0, box.y1});
    boxes.push_back(Box{box.x1, box.y0, _width, box.y1});
}

std::vector<CairoRenderer::Box> CairoRenderer::passingBoxes(const Target& stencil, int limit, bool inverted) const {
    std::vector<Box> boxes;
    const Box inside = stencil.drawn.meet(fullBox());
    if (inverted) {
        // Nothing was painted outside the stencil's box: all of that passes.
        addOutside(inside, boxes);
    }
    if (inside.empty())
        return boxes;
    const int stride = cairo_image_surface_get_stride(stencil.surface);
    const unsigned char* data = cairo_image_surface_get_data(stencil.surface);
    const uint32_t above = static_cast<uint32_t>(limit);
    // Runs of passing pixels, row by row; a row with the same runs as the one
    // above it makes the boxes above one row taller.
    std::vector<std::pair<int, int>> runs, previous;
    size_t openFrom = boxes.size();
    for (int y = inside.y0; y < inside.y1; ++y) {
        const unsigned char* row = data + static_cast<size_t>(y) * stride;
        runs.clear();
        int start = -1;
        // A run is open from start (or none is, start < 0) until a pixel changes that.
        auto step = [&](bool passes, int x) {
            if (passes && start < 0) {
                start = x;
            } else if (!passes && start >= 0) {
                runs.emplace_back(start, x);
                start = -1;
            }
        };
        int x = inside.x0;
        while (x < inside.x1) {
            if (x + 8 <= inside.x1) {
                // Eight pixels at once where they are all clear or all opaque, as
                // most of a stencil is; the limit is below 255, so opaque always counts.
                uint64_t eight;
                std::memcpy(&eight, row + x, sizeof eight);
                if (eight == 0 || eight == ~uint64_t{0}) {
                    step((eight != 0) != inverted, x);
                    x += 8;
                    continue;
                }
            }
            step((row[x] > above) != inverted, x);
            ++x;
        }
        if (start >= 0)
            runs.emplace_back(start, inside.x1);
        if (y > inside.y0 && runs == previous) {
            for (size_t i = openFrom; i < boxes.size(); ++i)
                boxes[i].y1 = y + 1;
            continue;
        }
        openFrom = boxes.size();
        for (const auto& run : runs)
            boxes.push_back(Box{run.first, y, run.second, y + 1});
        previous.swap(runs);
    }
    return boxes;
}

void CairoRenderer::beginStencil() {
    if (!current())
        return;
    // The frame is cleared before any clip is set on it.
    clearIfPending();
    // A clipping node inside another's stencil: the outer stencil is painted for real.
    if (stencilPending())
        paintPendingStencil();
    ClipLevel level;
    level.limitBefore = _limit;
    _levels.push_back(level);
}

void CairoRenderer::endStencil(float alphaThreshold, bool inverted) {
    if (_levels.empty() || !_levels.back().stencilOpen)
        return;
    ClipLevel& level = _levels.back();
    level.stencilOpen = false;
    // A threshold of 1 or more tests nothing: every painted pixel of the stencil counts.
    const int limit = alphaThreshold >= 1.0f ? 0 : std::max(0, static_cast<int>(std::floor(alphaThreshold * 255.0f)));
    std::vector<Box> boxes;
    if (level.pending && inverted && level.rects.size() > 1)
        paintPendingStencil();
    if (level.pending) {
        level.pending = false;
        if (!inverted) {
            boxes.swap(level.rects);
        } else {
            // The rectangle's own pixels are wholly painted: only its outside passes.
            addOutside(level.rects.empty() ? Box{} : level.rects.front(), boxes);
        }
    } else {
        Target stencil = popTarget();
        boxes = passingBoxes(stencil, limit, inverted);
        _spares.push_back(Spare{stencil.surface, stencil.drawn});
    }
    // The content is drawn straight onto the target below, clipped to the passing
    // pixels, as a stencil buffer would let it through.
    cairo_t* cr = current();
    if (!cr)
        return;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    Box bound;
    for (const Box& box : boxes) {
        const Box b = box.meet(fullBox());
        if (b.empty())
            continue;
        cairo_rectangle(cr, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
        bound = bound.join(b);
    }
    // An empty path clips everything away: nothing passes.
    cairo_clip(cr);
    level.clipSet = true;
    _limit = _limit.meet(bound);
}

void CairoRenderer::endClipping() {
    if (_levels.empty())
        return;
    const ClipLevel level = _levels.back();
    _levels.pop_back();
    if (level.stencilOpen) {
        // The stencil was never ended: drop it with nothing clipped.
        if (!level.pending && !_targets.empty() && _targets.back().pooled) {
            Target stencil = popTarget();
            _spares.push_back(Spare{stencil.surface, stencil.drawn});
        }
        return;
    }
    if (level.clipSet && current())
        cairo_restore(current());
    _limit = level.limitBefore;
}

void CairoRenderer::renderNode(Node* node, const Color4F& clearColor) {
    const Size design = Director::getInstance()->getDesignResolutionSize();
    beginFrame(design, clearColor);
    if (node)
        node->visit(*this, AffineTransform::IDENTITY);
    endFrame();
}

bool CairoRenderer::getFrameImage(Image& out) const {
    return media::imageFromSurface(_external ? _external : _frame, out);
}

bool CairoRenderer::saveFrame(const std::string& path) const {
    Image image;
    return getFrameImage(image) && image.saveToFile(path);
}

}  // namespace engine
