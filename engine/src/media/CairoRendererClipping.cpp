// The renderer's stencil and clipping work: a clipping node's stencil is drawn
// into a target of its own (or, while it is only whole-pixel opaque rectangles,
// kept as boxes), then read back as boxes of passing pixels that clip the content
// drawn straight onto the target below, as a stencil buffer would let it through.
#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/CairoRenderer.h"

namespace engine {

namespace {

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

}  // namespace engine
