#include "media/KeptCopies.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <sys/mman.h>
#include <tuple>
#include <unistd.h>

#include "engine/GLProgram.h"
#include "engine/Texture2D.h"
#include "engine/TexturePiece.h"
#include "media/Painting.h"
#include "media/TextLayout.h"

namespace engine::media {

namespace {

// Shrunk pieces: a whole deck turning and shrinking in the win show needs two
// or three levels of each of its 52 faces.
constexpr size_t kMaxHalvings = 256;

// Half of a premultiplied ARGB32 picture (rounded up): each pixel the average of
// the two by two below it, a lone last row or column counting twice.
cairo_surface_t* halfOf(cairo_surface_t* source, int x0, int y0, int width, int height) {
    const int w = (width + 1) / 2, h = (height + 1) / 2;
    cairo_surface_t* half = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(half) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(half);
        return nullptr;
    }
    cairo_surface_flush(source);
    const unsigned char* in = cairo_image_surface_get_data(source);
    const int inStride = cairo_image_surface_get_stride(source);
    unsigned char* out = cairo_image_surface_get_data(half);
    const int outStride = cairo_image_surface_get_stride(half);
    for (int y = 0; y < h; ++y) {
        const unsigned char* top = in + static_cast<size_t>(y0 + 2 * y) * inStride;
        const unsigned char* bottom = in + static_cast<size_t>(y0 + std::min(2 * y + 1, height - 1)) * inStride;
        unsigned char* row = out + static_cast<size_t>(y) * outStride;
        for (int x = 0; x < w; ++x) {
            const size_t left = static_cast<size_t>(x0 + 2 * x) * 4;
            const size_t right = static_cast<size_t>(x0 + std::min(2 * x + 1, width - 1)) * 4;
            for (int c = 0; c < 4; ++c)
                row[x * 4 + c] = static_cast<unsigned char>(
                    (top[left + c] + top[right + c] + bottom[left + c] + bottom[right + c] + 2) / 4);
        }
    }
    cairo_surface_mark_dirty(half);
    return half;
}

// Pictures asked whether they are opaque, remembered at most.
constexpr size_t kMaxOpaqueAnswers = 64;

// The surface a piece is painted from: the texture's own or its tinted or grey
// copy, as the piece's colour and effect pick it.
unsigned variantOf(const TexturePiece& piece) {
    return (unsigned(piece.color.r) << 16) | (unsigned(piece.color.g) << 8) | piece.color.b |
           (piece.effect == GLProgram::Effect::GREY ? 1u << 24 : 0u);
}

// A colour as one number of a kept copy's key.
double packed(const Color4B& c) {
    return static_cast<double>((static_cast<uint32_t>(c.r) << 24) | (static_cast<uint32_t>(c.g) << 16) |
                               (static_cast<uint32_t>(c.b) << 8) | c.a);
}

size_t surfaceBytes(int width, int height) {
    return static_cast<size_t>(cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width)) * static_cast<size_t>(height);
}

// Where a text's ink lands at the matrix, from a recording of the same drawing:
// whole pixels [x0, x1) x [y0, y1) with one to spare on each side, or an empty box.
void measureInk(const TextLayout& text, const Color4B& color, const cairo_matrix_t& at, int box[4]) {
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(recording);
    cairo_set_matrix(cr, &at);
    paintText(cr, text, color);
    cairo_destroy(cr);
    double inkX = 0, inkY = 0, inkW = 0, inkH = 0;
    cairo_recording_surface_ink_extents(recording, &inkX, &inkY, &inkW, &inkH);
    cairo_surface_destroy(recording);
    box[0] = box[1] = box[2] = box[3] = 0;
    if (!(inkW > 0 && inkH > 0 && inkW < 8192 && inkH < 8192))
        return;
    box[0] = static_cast<int>(std::floor(inkX)) - 1;
    box[1] = static_cast<int>(std::floor(inkY)) - 1;
    box[2] = static_cast<int>(std::ceil(inkX + inkW)) + 1;
    box[3] = static_cast<int>(std::ceil(inkY + inkH)) + 1;
}

}  // namespace

KeptCopies::~KeptCopies() {
    for (auto& h : _halved)
        cairo_surface_destroy(h.second.surface);
    dropScratch();
}

void KeptCopies::beginFrame(int width, int height, bool ownFrame) {
    _width = width;
    _height = height;
    if (_scratch &&
        (cairo_image_surface_get_width(_scratch) != _width || cairo_image_surface_get_height(_scratch) != _height))
        dropScratch();
    if (ownFrame) {
        KeptCopy::budgetForFrame(width, height);
        KeptCopy::nextFrame();
    }
}

void KeptCopies::endFrame() {
    // A halved copy serves only while pictures are drawn shrunk (the win show's
    // flight): once a frame draws none from it, it goes.
    for (auto it = _halved.begin(); it != _halved.end();) {
        if (it->second.usedIn == _frame) {
            ++it;
            continue;
        }
        it = letGo(it);
    }
    ++_frame;
}

bool KeptCopies::placeOf(const AffineTransform& m, Place& place) {
    if (m.b != 0 || m.c != 0 || m.a == 0 || m.d == 0 || !std::isfinite(m.tx) || !std::isfinite(m.ty) ||
        std::fabs(m.tx) > 1e7 || std::fabs(m.ty) > 1e7)
        return false;
    place.wholeX = std::floor(static_cast<double>(m.tx));
    place.wholeY = std::floor(static_cast<double>(m.ty));
    cairo_matrix_init(&place.fraction, m.a, 0, 0, m.d, m.tx - place.wholeX, m.ty - place.wholeY);
    return true;
}

bool KeptCopies::layPiece(cairo_t* target, const AffineTransform& m, int x0, int y0, int x1, int y1,
                          const TexturePiece& piece, cairo_surface_t* surface) {
    // Other blends draw as they always have.
    Place place;
    if (!piece.kept || operatorFor(piece.blend) != CAIRO_OPERATOR_OVER || !placeOf(m, place))
        return false;
    // At its own size on whole pixels a picture is copied as it is anyway.
    if (std::fabs(m.a) == 1 && std::fabs(m.d) == 1 && place.fraction.x0 == 0 && place.fraction.y0 == 0)
        return false;
    const Rect& r = piece.textureRect;
    const Rect& q = piece.quad;
    const unsigned flags = (piece.rotated ? 1u : 0u) | (piece.flippedX ? 2u : 0u) | (piece.flippedY ? 4u : 0u) |
                           (piece.effect == GLProgram::Effect::GREY ? 8u : 0u) |
                           (piece.texture->isSmooth() ? 16u : 0u) | (_usesHalvings ? 32u : 0u);
    // A picture's key: every property its drawn pixels depend on. A sprite that
    // gains a new way to look must add it here, or its copy shows the old look:
    // - the picture's pixels: the texture's generation (new whenever they change);
    // - the tint and opacity (colour), the grey effect, the texture's smoothing
    //   and whether halved copies are drawn from (flags);
    // - the cut of the sheet (textureRect, turned in the sheet) and the quad
    //   (where in the node, flipped either way);
    // - the scale to device pixels and the exact device place: smoothing samples
    //   the picture at points that depend on where in the frame it lands, to the
    //   last bit, so the copy is kept for one place.
    // The blend is not in it: only pieces painted over are kept.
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
                            place.fraction.xx,
                            place.fraction.yy,
                            m.tx,
                            m.ty};
    KeptCopy& kept = *piece.kept;
    cairo_surface_t* copy = kept.find(key);
    if (!copy) {
        // Whether the copy may be kept is known from its box before any of it is drawn.
        if (kept.refused(key) || !kept.steady(key) || !kept.admit(key, surfaceBytes(x1 - x0, y1 - y0)))
            return false;
        copy = drawnAlone(m, x0, y0, x1, y1, piece, surface);
        if (!copy)
            return false;
        kept.keep(key, copy, x0, y0);
    }
    layCopy(target, copy, kept.x(), kept.y());
    return true;
}

bool KeptCopies::layText(cairo_t* target, const AffineTransform& m, const TextLayout& text, const Color4B& color,
                         KeptCopy& kept) {
    Place place;
    if (!placeOf(m, place))
        return false;
    // A text's key: its colour, its box and how it lands on device pixels (scale
    // and the fraction of its place; whole pixels only move the copy). The text
    // itself, its font, size, box and alignment are not in it: a label lets its
    // copy go (KeptCopy::drop) whenever it lays its text out again, so a new way
    // for a label to look either joins this key or lays the text out again.
    const cairo_matrix_t& f = place.fraction;
    const KeptCopy::Key key{packed(color), text.width(), text.height(), f.xx, f.yy, f.x0, f.y0};
    cairo_surface_t* copy = kept.find(key);
    if (!copy) {
        if (kept.refused(key) || !kept.steady(key))
            return false;
        // The ink is measured once for the key, not on every frame the copy is refused or let go.
        int box[4];
        if (!kept.measured(key, box)) {
            measureInk(text, color, f, box);
            kept.rememberMeasure(key, box);
        }
        if (box[2] <= box[0] || box[3] <= box[1] || !kept.admit(key, surfaceBytes(box[2] - box[0], box[3] - box[1])))
            return false;
        cairo_surface_t* made = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box[2] - box[0], box[3] - box[1]);
        if (cairo_surface_status(made) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(made);
            return false;
        }
        cairo_t* cr = cairo_create(made);
        cairo_matrix_t at = f;
        at.x0 -= box[0];
        at.y0 -= box[1];
        cairo_set_matrix(cr, &at);
        paintText(cr, text, color);
        cairo_destroy(cr);
        cairo_surface_flush(made);
        kept.keep(key, made, box[0], box[1]);
        copy = made;
    }
    layCopy(target, copy, static_cast<int>(place.wholeX) + kept.x(), static_cast<int>(place.wholeY) + kept.y());
    return true;
}

void KeptCopies::layCopy(cairo_t* cr, cairo_surface_t* copy, int x, int y) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_surface(cr, copy, x, y);
    cairo_paint(cr);
    cairo_restore(cr);
}

cairo_surface_t* KeptCopies::drawnAlone(const AffineTransform& toDevice, int x0, int y0, int x1, int y1,
                                        const TexturePiece& piece, cairo_surface_t* surface) {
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
    const cairo_matrix_t m = toCairo(toDevice);
    cairo_set_matrix(cr, &m);
    paintPiece(cr, piece, surface, CAIRO_OPERATOR_OVER, _usesHalvings ? this : nullptr);
    cairo_destroy(cr);
    cairo_surface_flush(_scratch);
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x1 - x0, y1 - y0);
    if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(copy);
        clearScratch(y0, y1);
        return nullptr;
    }
    const unsigned char* from = cairo_image_surface_get_data(_scratch);
    const int fromStride = cairo_image_surface_get_stride(_scratch);
    unsigned char* to = cairo_image_surface_get_data(copy);
    const int toStride = cairo_image_surface_get_stride(copy);
    const size_t rowBytes = static_cast<size_t>(x1 - x0) * 4;
    for (int y = y0; y < y1; ++y)
        std::memcpy(to + static_cast<size_t>(y - y0) * toStride,
                    from + static_cast<size_t>(y) * fromStride + static_cast<size_t>(x0) * 4, rowBytes);
    cairo_surface_mark_dirty(copy);
    clearScratch(y0, y1);
    return copy;
}

void KeptCopies::clearScratch(int y0, int y1) {
    // Everything but the box is clear already: the whole pages under its rows can go.
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t stride = static_cast<size_t>(cairo_image_surface_get_stride(_scratch));
    const size_t from = static_cast<size_t>(y0) * stride / page * page;
    const size_t to = std::min(_scratchBytes, (static_cast<size_t>(y1) * stride + page - 1) / page * page);
    if (to > from)
        madvise(static_cast<unsigned char*>(_scratchPages) + from, to - from, MADV_DONTNEED);
    cairo_surface_mark_dirty(_scratch);
}

void KeptCopies::dropScratch() {
    if (!_scratch)
        return;
    cairo_surface_destroy(_scratch);
    munmap(_scratchPages, _scratchBytes);
    _scratch = nullptr;
    _scratchPages = nullptr;
    _scratchBytes = 0;
}

std::map<KeptCopies::HalvingKey, KeptCopies::Halved>::iterator
KeptCopies::letGo(std::map<HalvingKey, Halved>::iterator halved) {
    cairo_surface_t* surface = halved->second.surface;
    _halvedBytes -= surfaceBytes(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    cairo_surface_destroy(surface);
    return _halved.erase(halved);
}

bool KeptCopies::HalvingKey::operator<(const HalvingKey& o) const {
    return std::tie(generation, variant, x, y, width, height, level) <
           std::tie(o.generation, o.variant, o.x, o.y, o.width, o.height, o.level);
}

cairo_surface_t* KeptCopies::halving(const TexturePiece& piece, cairo_surface_t* surface, int x, int y, int width,
                                     int height, int level) {
    if (!surface || !piece.texture || level < 1 || width <= 0 || height <= 0 || x < 0 || y < 0 ||
        x + width > cairo_image_surface_get_width(surface) || y + height > cairo_image_surface_get_height(surface))
        return nullptr;
    const HalvingKey key{piece.texture->getGeneration(), variantOf(piece), x, y, width, height, level};
    auto it = _halved.find(key);
    if (it != _halved.end()) {
        it->second.usedIn = _frame;
        return it->second.surface;
    }
    cairo_surface_t* from = surface;
    int fromX = x, fromY = y, fromW = width, fromH = height;
    if (level > 1) {
        from = halving(piece, surface, x, y, width, height, level - 1);
        if (!from)
            return nullptr;
        fromX = fromY = 0;
        fromW = cairo_image_surface_get_width(from);
        fromH = cairo_image_surface_get_height(from);
    }
    if (_halved.size() >= kMaxHalvings) {
        // The level just made from stays: the one being made needs it.
        for (auto h = _halved.begin(); h != _halved.end();) {
            if (h->second.surface == from) {
                ++h;
                continue;
            }
            h = letGo(h);
        }
    }
    cairo_surface_t* half = halfOf(from, fromX, fromY, fromW, fromH);
    if (half) {
        _halved[key] = Halved{half, _frame};
        _halvedBytes += surfaceBytes(cairo_image_surface_get_width(half), cairo_image_surface_get_height(half));
    }
    return half;
}

bool KeptCopies::opaque(const TexturePiece& piece, cairo_surface_t* surface) {
    const Rect& r = piece.textureRect;
    const int x0 = static_cast<int>(r.origin.x), y0 = static_cast<int>(r.origin.y);
    const int w = static_cast<int>(r.size.width), h = static_cast<int>(r.size.height);
    // A cut on fractions of a pixel blends its edge with the picture around it: not asked.
    if (!surface || !piece.texture || x0 != r.origin.x || y0 != r.origin.y || w != r.size.width || h != r.size.height ||
        x0 < 0 || y0 < 0 || w <= 0 || h <= 0 || x0 + w > cairo_image_surface_get_width(surface) ||
        y0 + h > cairo_image_surface_get_height(surface) ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        return false;
    const HalvingKey key{piece.texture->getGeneration(), variantOf(piece), x0, y0, w, h, 0};
    auto it = _opaque.find(key);
    if (it != _opaque.end())
        return it->second;
    if (_opaque.size() >= kMaxOpaqueAnswers)
        _opaque.clear();
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    bool all = true;
    for (int y = y0; y < y0 + h && all; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride) + x0;
        for (int x = 0; x < w && all; ++x)
            all = (row[x] >> 24) == 0xff;
    }
    _opaque[key] = all;
    return all;
}

}  // namespace engine::media
