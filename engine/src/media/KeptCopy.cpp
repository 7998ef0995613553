#include "engine/KeptCopy.h"

#include <cairo.h>

namespace engine {

namespace {

size_t& allKeptBytes() {
    static size_t bytes = 0;
    return bytes;
}

}  // namespace

KeptCopy::~KeptCopy() { drop(); }

cairo_surface_t* KeptCopy::find(const Key& key) const { return _surface && key == _key ? _surface : nullptr; }

bool KeptCopy::steady(const Key& key) {
    const bool same = _seenAny && key == _seen;
    _seen = key;
    _seenAny = true;
    return same;
}

bool KeptCopy::keep(const Key& key, cairo_surface_t* surface, int x, int y) {
    drop();
    if (!surface)
        return false;
    const size_t bytes =
        static_cast<size_t>(cairo_image_surface_get_stride(surface)) * cairo_image_surface_get_height(surface);
    if (allKeptBytes() + bytes > kBudgetBytes) {
        cairo_surface_destroy(surface);
        return false;
    }
    allKeptBytes() += bytes;
    _surface = surface;
    _bytes = bytes;
    _key = key;
    _x = x;
    _y = y;
    return true;
}

void KeptCopy::drop() {
    if (!_surface)
        return;
    cairo_surface_destroy(_surface);
    _surface = nullptr;
    allKeptBytes() -= _bytes;
    _bytes = 0;
}

size_t KeptCopy::keptBytes() { return allKeptBytes(); }

}  // namespace engine
