#include "engine/CairoRenderer.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

#include "engine/Director.h"
#include "engine/KeptCopy.h"
#include "engine/Node.h"
#include "engine/Texture2D.h"
#include "engine/TexturePiece.h"
#include "media/KeptCopies.h"
#include "media/Painting.h"
#include "media/Surface.h"
#include "media/TextLayout.h"

namespace engine {

using media::operatorFor;
using media::toCairo;

namespace {

cairo_surface_t* newSurface(int w, int h) {
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(w, 1), std::max(h, 1));
}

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

CairoRenderer::CairoRenderer() : _copies(std::make_unique<media::KeptCopies>()) {}

CairoRenderer::~CairoRenderer() {
    dropTargets();
    for (Spare& spare : _spares)
        cairo_surface_destroy(spare.surface);
    if (_frame)
        cairo_surface_destroy(_frame);
    if (_external)
        cairo_surface_destroy(_external);
}

void CairoRenderer::setUsesHalvings(bool use) { _copies->setUsesHalvings(use); }

size_t CairoRenderer::getHalvedBytes() const { return _copies->halvedBytes(); }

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
    _copies->beginFrame(_width, _height, !_external);
    _limit = fullBox();
    _shown = fullBox();
    double edges[4];
    if (layoutEdges(edges))
        _shown = Box{static_cast<int>(std::floor(edges[0])), static_cast<int>(std::floor(edges[2])),
                     static_cast<int>(std::ceil(edges[1])), static_cast<int>(std::ceil(edges[3]))};
    Target t;
    t.surface = _external ? _external : _frame;
    t.cr = cairo_create(t.surface);
    _targets.push_back(t);
    // The clear waits for the first drawing: a scene whose first layer is an
    // opaque colour over the whole frame needs none.
    _clearPending = !_external;
    _clearColor[0] = clearColor.r;
    _clearColor[1] = clearColor.g;
    _clearColor[2] = clearColor.b;
    _clearColor[3] = clearColor.a;
    _bandColor = clearColor;
    _cover.waiting = false;
}

void CairoRenderer::clearIfPending() {
    if (_cover.waiting) {
        // The cover hides the whole frame: no clear is waiting under it.
        _cover.waiting = false;
        paintTexture(_cover.nodeToWorld, _cover.piece, _cover.surface);
        return;
    }
    if (!_clearPending || _targets.empty())
        return;
    _clearPending = false;
    cairo_t* cr = _targets.front().cr;
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, _clearColor[0], _clearColor[1], _clearColor[2], _clearColor[3]);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

bool CairoRenderer::layoutEdges(double edges[4]) const {
    // A render texture has no bands: it is drawn in world units, not on the frame.
    if (_external || !_frame)
        return false;
    const Rect layout = Director::getInstance()->getLayoutRect();
    edges[0] = std::max(0.0, static_cast<double>(layout.getMinX()));
    edges[1] = std::min(static_cast<double>(_width), static_cast<double>(layout.getMaxX()));
    edges[2] = std::max(0.0, static_cast<double>(_height - layout.getMaxY()));
    edges[3] = std::min(static_cast<double>(_height), static_cast<double>(_height - layout.getMinY()));
    return edges[0] > 0.5 || edges[2] > 0.5 || edges[1] < _width - 0.5 || edges[3] < _height - 0.5;
}

void CairoRenderer::paintBands() {
    // A frame longer than the screen's layout keeps bands beside it. Whatever a scene drew there lies
    // outside its visible area (a panel waiting off screen, a picture's overflow), so it is covered.
    double e[4];
    if (!layoutEdges(e))
        return;
    cairo_t* cr = cairo_create(_frame);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0, 0, _width, _height);
    cairo_rectangle(cr, e[0], e[2], e[1] - e[0], e[3] - e[2]);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, _bandColor.r, _bandColor.g, _bandColor.b, _bandColor.a);
    cairo_fill(cr);
    cairo_destroy(cr);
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

bool CairoRenderer::coversFrame(const AffineTransform& nodeToWorld, const TexturePiece& piece) const {
    if (_external || _targets.size() != 1 || !_levels.empty() || piece.color.a != 255 || piece.rotated ||
        operatorFor(piece.blend) != CAIRO_OPERATOR_OVER)
        return false;
    double e[4];
    if (!uprightEdges(nodeToWorld, media::quadBounds(piece.quad), e))
        return false;
    // Shrunk below half size it would be drawn from a halved copy, whose edges fade out.
    const double scale = std::fabs(e[1] - e[0]) * std::fabs(e[3] - e[2]) /
                         (static_cast<double>(piece.textureRect.size.width) * piece.textureRect.size.height);
    return scale >= 0.25 && holdsShownPart(e);
}

bool CairoRenderer::holdsShownPart(const double edges[4]) const {
    // A design scaled onto the frame ends a rounding off the pixels' border (1920.0000019):
    // cairo takes coordinates in 256ths of a pixel, and an edge nearer than half of one to
    // the border is drawn on it.
    constexpr double slack = 1.0 / 1024;
    return std::min(edges[0], edges[1]) <= _shown.x0 + slack && std::max(edges[0], edges[1]) >= _shown.x1 - slack &&
           std::min(edges[2], edges[3]) <= _shown.y0 + slack && std::max(edges[2], edges[3]) >= _shown.y1 - slack;
}

bool CairoRenderer::coversFrameOpaquely(const AffineTransform& nodeToWorld, const Rect& rect,
                                        const Color4B& color) const {
    double e[4];
    if (color.a != 255 || _targets.size() != 1 || !uprightEdges(nodeToWorld, rect, e))
        return false;
    return holdsShownPart(e);
}

void CairoRenderer::endFrame() {
    clearIfPending();
    // Clipping left open by a broken subtree is dropped, not carried into the next frame.
    dropTargets();
    _copies->endFrame();
    paintBands();
    if (_frame)
        cairo_surface_flush(_frame);
    if (_external)
        cairo_surface_flush(_external);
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
    if (!_external && _levels.empty() && coversFrameOpaquely(nodeToWorld, rect, color)) {
        // Nothing drawn before it shows: it is the frame's clear, in its colour,
        // and waits as the clear does.
        _cover.waiting = false;
        _clearPending = true;
        _clearColor[0] = color.r / 255.0;
        _clearColor[1] = color.g / 255.0;
        _clearColor[2] = color.b / 255.0;
        _clearColor[3] = 1;
        return;
    }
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
    if (coversFrame(nodeToWorld, piece)) {
        cairo_surface_t* surface = piece.texture->getSurface(Color3B(piece.color.r, piece.color.g, piece.color.b),
                                                             piece.effect == GLProgram::Effect::GREY);
        if (surface && _copies->opaque(piece, surface)) {
            // What was drawn before is hidden; the picture waits for what comes over it.
            _clearPending = false;
            _cover = Cover{true, nodeToWorld, piece, surface};
            return;
        }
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
    paintTexture(nodeToWorld, piece, surface);
}

void CairoRenderer::paintTexture(const AffineTransform& nodeToWorld, const TexturePiece& piece,
                                 cairo_surface_t* surface) {
    cairo_t* cr = current();
    const Box box = deviceBox(nodeToWorld, media::quadBounds(piece.quad), 0);
    if (!reaches(deviceBox(nodeToWorld, media::quadBounds(piece.quad), 1)))
        return;
    // A picture cut by the frame's edge or a clip is drawn straight: its copy
    // matches the straight drawing only where the same whole box is drawn.
    const Box seen = box.meet(_limit);
    if (piece.kept && keepsCopiesHere() && !box.empty() && seen.x0 == box.x0 && seen.y0 == box.y0 &&
        seen.x1 == box.x1 && seen.y1 == box.y1 &&
        _copies->layPiece(cr, nodeToWorld.concat(_worldToDevice), box.x0, box.y0, box.x1, box.y1, piece, surface))
        return;
    cairo_save(cr);
    if (!applyTransform(nodeToWorld)) {
        cairo_restore(cr);
        return;
    }
    media::paintPiece(cr, piece, surface, operatorFor(piece.blend), _copies->usesHalvings() ? _copies.get() : nullptr);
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
    if (kept && keepsCopiesHere() && _copies->layText(cr, nodeToWorld.concat(_worldToDevice), text, color, *kept))
        return;
    cairo_save(cr);
    if (!applyTransform(nodeToWorld)) {
        cairo_restore(cr);
        return;
    }
    media::paintText(cr, text, color);
    cairo_restore(cr);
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
