#pragma once

#include <map>
#include <string>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/Ref.h"

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

/// A picture ready to draw: premultiplied pixels that sprites, labels and
/// particles paint from. One point of a texture is one pixel.
class Texture2D : public Ref {
public:
    Texture2D();
    ~Texture2D() override;
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    /// Takes the image's pixels; false (texture unchanged) for an empty image.
    bool initWithImage(const Image& image);
    /// Takes over a cairo ARGB32 surface (one reference of it).
    bool initWithSurface(cairo_surface_t* surface);
    /// Decodes a picture file now (a PNG straight into the texture's pixels); false when it does not decode.
    bool initWithFile(const std::string& fullPath);
    /// Takes a picture file of a known pixel size that is decoded only when its
    /// pixels are first needed; a file that then fails to decode (or turns out
    /// another size) draws nothing.
    bool initWithFileLater(const std::string& fullPath, int width, int height);
    /// Whether the pixels are in memory (false while a file waits to be decoded).
    bool isDecoded() const { return _laterPath.empty(); }

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    /// The size in points (the pixel size).
    Size getContentSize() const { return Size(static_cast<float>(_width), static_cast<float>(_height)); }
    /// Draw scaled pixels blocky (alias) or smooth (antialias, the default).
    void setAliasTexParameters() { _smooth = false; }
    void setAntiAliasTexParameters() { _smooth = true; }
    bool isSmooth() const { return _smooth; }
    /// Tells the texture its surface was drawn into: tinted and grey copies are made again.
    void contentChanged();
    /// A copy of the pixels as a straight-alpha image.
    bool toImage(Image& out) const;

    /// The pixels as a cairo surface (the texture keeps ownership); decodes a waiting file first.
    cairo_surface_t* getSurface() const;
    /// The pixels tinted (colour multiplied by tint / 255) and/or in grey; made on
    /// first use and kept with the texture, so a tinted sprite costs one copy.
    cairo_surface_t* getSurface(const Color3B& tint, bool grey) const;
    /// Changes whenever the pixels do; no two textures' pixels share a number.
    unsigned long getGeneration() const { return _generation; }

private:
    void decodeWaitingFile() const;

    mutable cairo_surface_t* _surface = nullptr;
    /// The file still to be decoded, or empty.
    mutable std::string _laterPath;
    mutable std::map<unsigned int, cairo_surface_t*> _variants;
    unsigned long _generation = 0;
    int _width = 0;
    int _height = 0;
    bool _smooth = true;
};

}  // namespace engine
