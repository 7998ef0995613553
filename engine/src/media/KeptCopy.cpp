#include "engine/KeptCopy.h"

#include <cairo.h>

namespace engine {

namespace {

// The books of all kept copies: their bytes, the budget, the frame under way and
// the copies in order of their last use, the oldest first.
struct Books {
    size_t bytes = 0;
    size_t budget = KeptCopy::kFirstBudgetBytes;
    unsigned long frame = 1;
    // Changes with the budget: a refusal under a smaller budget is asked again.
    unsigned long budgetGeneration = 1;
    KeptCopy* oldest = nullptr;
    KeptCopy* newest = nullptr;
};

Books& books() {
    static Books b;
    return b;
}

}  // namespace

KeptCopy::~KeptCopy() { release(); }

cairo_surface_t* KeptCopy::find(const Key& key) {
    if (!_surface || key != _key)
        return nullptr;
    useNow();
    return _surface;
}

bool KeptCopy::steady(const Key& key) {
    const bool same = _seenAny && key == _seen;
    _seen = key;
    _seenAny = true;
    return same;
}

bool KeptCopy::refused(const Key& key) const {
    return _refusedAny && key == _refusedKey && _refusedUnder == books().budgetGeneration;
}

bool KeptCopy::admit(const Key& key, size_t bytes) {
    if (refused(key))
        return false;
    // The copy this node had goes first: the new one takes its place.
    release();
    if (bytes <= books().budget && makeRoom(bytes))
        return true;
    _refusedKey = key;
    _refusedAny = true;
    _refusedUnder = books().budgetGeneration;
    return false;
}

bool KeptCopy::makeRoom(size_t bytes) {
    Books& b = books();
    while (b.bytes + bytes > b.budget) {
        KeptCopy* oldest = b.oldest;
        // Copies laid in this frame stay: letting them go would only have them made again next frame.
        if (!oldest || oldest->_usedIn == b.frame)
            return false;
        oldest->release();
    }
    return true;
}

void KeptCopy::keep(const Key& key, cairo_surface_t* surface, int x, int y) {
    release();
    if (!surface)
        return;
    _bytes = static_cast<size_t>(cairo_image_surface_get_stride(surface)) * cairo_image_surface_get_height(surface);
    _surface = surface;
    _key = key;
    _x = x;
    _y = y;
    books().bytes += _bytes;
    useNow();
}

bool KeptCopy::measured(const Key& key, int box[4]) const {
    if (!_measuredAny || key != _measuredKey)
        return false;
    for (int i = 0; i < 4; ++i)
        box[i] = _measure[i];
    return true;
}

void KeptCopy::rememberMeasure(const Key& key, const int box[4]) {
    _measuredKey = key;
    _measuredAny = true;
    for (int i = 0; i < 4; ++i)
        _measure[i] = box[i];
}

void KeptCopy::drop() {
    release();
    _seenAny = false;
    _refusedAny = false;
    _measuredAny = false;
}

void KeptCopy::release() {
    if (!_surface)
        return;
    unlink();
    cairo_surface_destroy(_surface);
    _surface = nullptr;
    books().bytes -= _bytes;
    _bytes = 0;
}

void KeptCopy::unlink() {
    Books& b = books();
    if (_older)
        _older->_newer = _newer;
    else if (b.oldest == this)
        b.oldest = _newer;
    if (_newer)
        _newer->_older = _older;
    else if (b.newest == this)
        b.newest = _older;
    _older = _newer = nullptr;
}

void KeptCopy::useNow() {
    Books& b = books();
    _usedIn = b.frame;
    if (b.newest == this)
        return;
    unlink();
    _older = b.newest;
    if (b.newest)
        b.newest->_newer = this;
    b.newest = this;
    if (!b.oldest)
        b.oldest = this;
}

size_t KeptCopy::keptBytes() { return books().bytes; }

size_t KeptCopy::budgetBytes() { return books().budget; }

void KeptCopy::budgetForFrame(int width, int height) {
    Books& b = books();
    const size_t budget =
        kFramesKept * static_cast<size_t>(width > 0 ? width : 1) * static_cast<size_t>(height > 0 ? height : 1) * 4;
    if (budget == b.budget)
        return;
    b.budget = budget;
    ++b.budgetGeneration;
    // A smaller budget: what no longer fits goes, oldest use first, even a copy laid this frame.
    while (b.bytes > b.budget && b.oldest)
        b.oldest->release();
}

void KeptCopy::nextFrame() { ++books().frame; }

}  // namespace engine
