#pragma once

#include <cstddef>

#include "engine/Image.h"

typedef struct _cairo_surface cairo_surface_t;

namespace engine::media {

/// A cairo ARGB32 surface (premultiplied) holding the image; null when empty.
cairo_surface_t* surfaceFromImage(const Image& image);
/// A cairo ARGB32 surface holding a PNG file's picture, decoded straight into it
/// (no second copy of the pixels); the same pixels surfaceFromImage gives. Null
/// when the bytes do not decode.
cairo_surface_t* surfaceFromPng(const unsigned char* data, size_t length);
/// The straight-alpha RGBA image of an ARGB32 surface.
bool imageFromSurface(cairo_surface_t* surface, Image& out);
/// A new surface whose colours are the source's, multiplied by (r, g, b) / 255.
cairo_surface_t* tintedCopy(cairo_surface_t* source, unsigned char r, unsigned char g, unsigned char b);
/// A new surface holding the source's luminance in every colour channel.
cairo_surface_t* greyCopy(cairo_surface_t* source);

}  // namespace engine::media
