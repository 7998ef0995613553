#include "engine/Texture2D.h"

#include <algorithm>
#include <cairo.h>
#include <functional>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "media/Surface.h"

namespace engine {

namespace {

// Particles fade through many colours; beyond this many variants the oldest
// set is dropped rather than letting memory grow without end.
constexpr size_t kMaxVariants = 64;
// Shrunk pieces: a whole deck turning and shrinking in the win show needs two
// or three levels of each of its 52 faces.
constexpr size_t kMaxHalvings = 256;

unsigned long nextGeneration() {
    static unsigned long generation = 0;
    return ++generation;
}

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

}  // namespace

Texture2D::Texture2D() = default;

bool Texture2D::HalvingKey::operator<(const HalvingKey& o) const {
    if (surface != o.surface)
        return std::less<cairo_surface_t*>()(surface, o.surface);
    if (x != o.x)
        return x < o.x;
    if (y != o.y)
        return y < o.y;
    if (width != o.width)
        return width < o.width;
    if (height != o.height)
        return height < o.height;
    return level < o.level;
}

Texture2D::~Texture2D() {
    dropHalvings();
    for (auto& v : _variants)
        cairo_surface_destroy(v.second);
    if (_surface)
        cairo_surface_destroy(_surface);
}

bool Texture2D::initWithImage(const Image& image) {
    cairo_surface_t* surface = media::surfaceFromImage(image);
    if (!surface)
        return false;
    return initWithSurface(surface);
}

bool Texture2D::initWithFile(const std::string& fullPath) {
    const std::vector<unsigned char> bytes = FileUtils::getInstance()->getDataFromFile(fullPath);
    if (Image::detectFormat(bytes.data(), bytes.size()) == Image::Format::PNG)
        return initWithSurface(media::surfaceFromPng(bytes.data(), bytes.size()));
    Image image;
    return image.initWithImageData(bytes.data(), bytes.size()) && initWithImage(image);
}

bool Texture2D::initWithFileLater(const std::string& fullPath, int width, int height) {
    if (fullPath.empty() || width <= 0 || height <= 0 || width > Image::MAX_SIDE || height > Image::MAX_SIDE)
        return false;
    contentChanged();
    if (_surface)
        cairo_surface_destroy(_surface);
    _surface = nullptr;
    _laterPath = fullPath;
    _width = width;
    _height = height;
    return true;
}

void Texture2D::decodeWaitingFile() const {
    const std::string path = std::move(_laterPath);
    _laterPath.clear();
    const std::vector<unsigned char> bytes = FileUtils::getInstance()->getDataFromFile(path);
    cairo_surface_t* surface = media::surfaceFromPng(bytes.data(), bytes.size());
    if (!surface || cairo_image_surface_get_width(surface) != _width ||
        cairo_image_surface_get_height(surface) != _height) {
        // Its frames were checked against the size the file announced: any other
        // picture could let them read outside it, so nothing is drawn instead.
        if (surface)
            cairo_surface_destroy(surface);
        logWithTag("engine", "picture %s did not decode as announced; it is not drawn", path.c_str());
        return;
    }
    _surface = surface;
}

cairo_surface_t* Texture2D::getSurface() const {
    if (!_laterPath.empty())
        decodeWaitingFile();
    return _surface;
}

bool Texture2D::initWithSurface(cairo_surface_t* surface) {
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        if (surface)
            cairo_surface_destroy(surface);
        return false;
    }
    contentChanged();
    if (_surface)
        cairo_surface_destroy(_surface);
    _laterPath.clear();
    _surface = surface;
    _width = cairo_image_surface_get_width(surface);
    _height = cairo_image_surface_get_height(surface);
    return true;
}

void Texture2D::dropHalvings() const {
    for (auto& h : _halvings)
        cairo_surface_destroy(h.second);
    _halvings.clear();
}

void Texture2D::contentChanged() {
    _generation = nextGeneration();
    dropHalvings();
    for (auto& v : _variants)
        cairo_surface_destroy(v.second);
    _variants.clear();
    if (_surface)
        cairo_surface_mark_dirty(_surface);
}

bool Texture2D::toImage(Image& out) const { return media::imageFromSurface(getSurface(), out); }

cairo_surface_t* Texture2D::getSurface(const Color3B& tint, bool grey) const {
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
    getSurface();
    if (!_surface || (white && !grey))
        return _surface;
    const unsigned int key = (unsigned(tint.r) << 16) | (unsigned(tint.g) << 8) | tint.b | (grey ? 1u << 24 : 0u);
    auto it = _variants.find(key);
    if (it != _variants.end())
        return it->second;
    if (_variants.size() >= kMaxVariants) {
        // Shrunk pieces are kept by the surface they were made from.
        dropHalvings();
        for (auto& v : _variants)
            cairo_surface_destroy(v.second);
        _variants.clear();
    }
    cairo_surface_t* made = nullptr;
    if (grey) {
        cairo_surface_t* g = media::greyCopy(_surface);
        made = white ? g : media::tintedCopy(g, tint.r, tint.g, tint.b);
        if (!white && g)
            cairo_surface_destroy(g);
    } else {
        made = media::tintedCopy(_surface, tint.r, tint.g, tint.b);
    }
    if (!made)
        return _surface;
    _variants[key] = made;
    return made;
}

cairo_surface_t* Texture2D::getHalving(cairo_surface_t* surface, int x, int y, int width, int height, int level) const {
    if (!surface || level < 1 || width <= 0 || height <= 0 || x < 0 || y < 0 ||
        x + width > cairo_image_surface_get_width(surface) || y + height > cairo_image_surface_get_height(surface))
        return nullptr;
    const HalvingKey key{surface, x, y, width, height, level};
    auto it = _halvings.find(key);
    if (it != _halvings.end())
        return it->second;
    cairo_surface_t* from = surface;
    int fromX = x, fromY = y, fromW = width, fromH = height;
    if (level > 1) {
        from = getHalving(surface, x, y, width, height, level - 1);
        if (!from)
            return nullptr;
        fromX = fromY = 0;
        fromW = cairo_image_surface_get_width(from);
        fromH = cairo_image_surface_get_height(from);
    }
    if (_halvings.size() >= kMaxHalvings) {
        // The level just made from stays: the one being made needs it.
        for (auto h = _halvings.begin(); h != _halvings.end();) {
            if (h->second == from) {
                ++h;
                continue;
            }
            cairo_surface_destroy(h->second);
            h = _halvings.erase(h);
        }
    }
    cairo_surface_t* half = halfOf(from, fromX, fromY, fromW, fromH);
    if (half)
        _halvings[key] = half;
    return half;
}

}  // namespace engine
