#include "engine/CairoRenderer.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

#include "engine/Director.h"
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

cairo_surface_t* newSurface(int w, int h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(w, 1), std::max(h, 1));
    return s;
}

}  // namespace

CairoRenderer::CairoRenderer() = default;

CairoRenderer::~CairoRenderer() {
    while (!_targets.empty()) {
        Target t = popTarget();
        if (t.owned)
            cairo_surface_destroy(t.surface);
    }
    for (cairo_surface_t* m : _masks)
        cairo_surface_destroy(m);
    if (_frame)
        cairo_surface_destroy(_frame);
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
    while (!_targets.empty()) {
        Target t = popTarget();
        if (t.owned)
            cairo_surface_destroy(t.surface);
    }
    updateWorldToDevice(designSize);
    Target t;
    t.surface = _external ? _external : _frame;
    t.cr = cairo_create(t.surface);
    _targets.push_back(t);
    if (!_external) {
        cairo_set_operator(t.cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(t.cr, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        cairo_paint(t.cr);
        cairo_set_operator(t.cr, CAIRO_OPERATOR_OVER);
    }
}

void CairoRenderer::endFrame() {
    // Clipping left open by a broken subtree is dropped, not carried into the next frame.
    while (!_targets.empty()) {
        Target t = popTarget();
        if (t.owned)
            cairo_surface_destroy(t.surface);
    }
    for (cairo_surface_t* m : _masks)
        cairo_surface_destroy(m);
    _masks.clear();
    if (_frame)
        cairo_surface_flush(_frame);
    if (_external)
        cairo_surface_flush(_external);
}

void CairoRenderer::pushTarget() {
    Target t;
    t.surface = newSurface(_width, _height);
    t.cr = cairo_create(t.surface);
    t.owned = true;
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

void CairoRenderer::drawSolidRect(const AffineTransform& nodeToWorld, const Rect& rect, const Color4B& color) {
    cairo_t* cr = current();
    if (!cr || color.a == 0)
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
    cairo_surface_t* surface = piece.texture->getSurface(Color3B(piece.color.r, piece.color.g, piece.color.b),
                                                         piece.effect == GLProgram::Effect::GREY);
    if (!surface)
        return;
    cairo_save(cr);
    if (!applyTransform(nodeToWorld)) {
        cairo_restore(cr);
        return;
    }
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
    // The piece is cut out of the texture first, so smoothing at its edges never
    // reaches into the neighbouring pieces of a sheet.
    const double covW = piece.rotated ? r.size.height : r.size.width;
    const double covH = piece.rotated ? r.size.width : r.size.height;
    cairo_surface_t* cut = cairo_surface_create_for_rectangle(surface, r.origin.x, r.origin.y, covW, covH);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(cut);
    cairo_surface_destroy(cut);
    cairo_matrix_t m;
    if (piece.rotated) {
        // Turned clockwise in the sheet: the piece's (u, v) lies at (h - v, u) of the cut.
        cairo_matrix_init(&m, 0, 1, -1, 0, r.size.height, 0);
    } else {
        cairo_matrix_init_identity(&m);
    }
    cairo_pattern_set_matrix(pattern, &m);
    cairo_pattern_set_filter(pattern, filterFor(cr, piece.texture->isSmooth()));
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, pattern);
    cairo_set_operator(cr, operatorFor(piece.blend));
    cairo_rectangle(cr, 0, 0, r.size.width, r.size.height);
    cairo_clip(cr);
    if (piece.color.a == 255)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, piece.color.a / 255.0);
    cairo_pattern_destroy(pattern);
    cairo_restore(cr);
}

void CairoRenderer::drawText(const AffineTransform& nodeToWorld, const media::TextLayout& text, const Color4B& color) {
    cairo_t* cr = current();
    if (!cr || color.a == 0)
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

void CairoRenderer::drawPath(const AffineTransform& nodeToWorld, const Vec2* points, std::size_t count, bool closed,
                             const Color4F& fill, float borderWidth, const Color4F& border) {
    cairo_t* cr = current();
    if (!cr || !points || count == 0)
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

void CairoRenderer::beginStencil() {
    if (!current())
        return;
    pushTarget();
}

void CairoRenderer::endStencil(float alphaThreshold, bool inverted) {
    if (_targets.size() < 2)
        return;
    Target stencil = popTarget();
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, std::max(_width, 1), std::max(_height, 1));
    // A threshold of 1 or more tests nothing: every painted pixel of the stencil counts.
    const int limit = alphaThreshold >= 1.0f ? 0 : std::max(0, static_cast<int>(std::floor(alphaThreshold * 255.0f)));
    const int w = cairo_image_surface_get_width(stencil.surface), h = cairo_image_surface_get_height(stencil.surface);
    const int inStride = cairo_image_surface_get_stride(stencil.surface);
    const int outStride = cairo_image_surface_get_stride(mask);
    const unsigned char* in = cairo_image_surface_get_data(stencil.surface);
    unsigned char* out = cairo_image_surface_get_data(mask);
    const unsigned char on = inverted ? 0 : 255, off = inverted ? 255 : 0;
    const uint32_t above = static_cast<uint32_t>(limit);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(in + y * inStride);
        unsigned char* o = out + y * outStride;
        for (int x = 0; x < w; ++x)
            o[x] = (row[x] >> 24) > above ? on : off;
    }
    cairo_surface_mark_dirty(mask);
    cairo_surface_destroy(stencil.surface);
    _masks.push_back(mask);
    pushTarget();
}

void CairoRenderer::endClipping() {
    if (_targets.size() < 2 || _masks.empty())
        return;
    Target content = popTarget();
    cairo_surface_t* mask = _masks.back();
    _masks.pop_back();
    cairo_t* cr = current();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, content.surface, 0, 0);
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
    cairo_surface_destroy(content.surface);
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
