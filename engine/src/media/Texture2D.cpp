/*
 * Holds a texture's pixels as one owned ARGB32 surface, with a cache of tinted and grey copies
 * made on demand. Images, files and ready surfaces all arrive through initWithSurface, except that
 * initWithFileLater keeps just a path and size until getSurface first needs the pixels. Replacing
 * the content goes through contentChanged, which takes a new generation number and drops the
 * copies. Surfaces handed out remain the texture's own and can be destroyed by a later change.
 */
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
// One counter serves all textures, so different textures do not share a number either.
unsigned long nextGeneration() {
    static unsigned long generation = 0;
    return ++generation;
}

}  // namespace

Texture2D::Texture2D() = default;

Texture2D::~Texture2D() {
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
    // A failed PNG decode gives null, which initWithSurface turns into false.
    if (Image::detectFormat(bytes.data(), bytes.size()) == Image::Format::PNG)
        return initWithSurface(media::surfaceFromPng(bytes.data(), bytes.size()));
    Image image;
    return image.initWithImageData(bytes.data(), bytes.size()) && initWithImage(image);
}

bool Texture2D::initWithFileLater(const std::string& fullPath, int width, int height) {
    if (fullPath.empty() || width <= 0 || height <= 0 || width > Image::MAX_SIDE || height > Image::MAX_SIDE)
        return false;
    // This must come before the old surface is destroyed, because it still marks that surface
    // dirty.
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
    // The path is taken away before decoding, so a file that fails is tried once and not again at
    // every draw.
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

// Takes over the caller's reference even when it refuses the surface, so callers must not destroy
// it after a false result.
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
    // A file still waiting would otherwise be decoded later and replace this surface.
    _laterPath.clear();
    _surface = surface;
    _width = cairo_image_surface_get_width(surface);
    _height = cairo_image_surface_get_height(surface);
    return true;
}

void Texture2D::contentChanged() {
    _generation = nextGeneration();
    for (auto& v : _variants)
        cairo_surface_destroy(v.second);
    _variants.clear();
    if (_surface)
        cairo_surface_mark_dirty(_surface);
}

bool Texture2D::toImage(Image& out) const { return media::imageFromSurface(getSurface(), out); }

cairo_surface_t* Texture2D::getSurface(const Color3B& tint, bool grey) const {
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
    // Called for its effect: a waiting file is decoded before _surface is looked at.
    getSurface();
    if (!_surface || (white && !grey))
        return _surface;
    // Bit 24 keeps grey variants apart from coloured ones: tint (255, 128, 0) with grey gives
    // 0x1ff8000.
    const unsigned int key = (unsigned(tint.r) << 16) | (unsigned(tint.g) << 8) | tint.b | (grey ? 1u << 24 : 0u);
    auto it = _variants.find(key);
    if (it != _variants.end())
        return it->second;
    // The 65th variant empties the whole cache, so a variant pointer is good only until a later
    // call unless its holder took a reference.
    if (_variants.size() >= kMaxVariants) {
        for (auto& v : _variants)
            cairo_surface_destroy(v.second);
        _variants.clear();
    }
    cairo_surface_t* made = nullptr;
    if (grey) {
        // Grey comes first, then the tint colours it. The grey step is released once tinted, and a
        // null from it passes through tintedCopy as null.
        cairo_surface_t* g = media::greyCopy(_surface);
        made = white ? g : media::tintedCopy(g, tint.r, tint.g, tint.b);
        if (!white && g)
            cairo_surface_destroy(g);
    } else {
        made = media::tintedCopy(_surface, tint.r, tint.g, tint.b);
    }
    // Without memory for a copy the plain picture is returned; it is not cached, so the next call
    // tries again.
    if (!made)
        return _surface;
    _variants[key] = made;
    return made;
}

}  // namespace engine
