/*
 * Converts between straight-alpha RGBA, PNG data and cairo's premultiplied ARGB32 surfaces, and
 * makes recoloured copies. Image and PNG input both end in premultiplyRow, so they round alike,
 * and imageFromSurface divides the alpha back out. Tinting and greying share mapPixels, which
 * leaves the source's pixels as they are. A returned surface belongs to the caller, who must
 * destroy it; on failure the result is null and the half-made surface is already destroyed.
 */
#include "media/Surface.h"

#include <cairo.h>
#include <cstdint>
#include <cstring>
#include <png.h>

namespace engine::media {

namespace {

// Walks the pixels of two equally sized ARGB32 surfaces.
template <typename F>
cairo_surface_t* mapPixels(cairo_surface_t* source, F&& f) {
    if (!source)
        return nullptr;
    // Drawing that cairo still holds back must reach memory before the pixels are read directly.
    cairo_surface_flush(source);
    const int w = cairo_image_surface_get_width(source);
    const int h = cairo_image_surface_get_height(source);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // Cairo reports a failed creation through an error surface rather than null, so the status is
    // what tells.
    if (cairo_surface_status(out) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(out);
        return nullptr;
    }
    // Cairo chooses the row length, so rows are stepped by each surface's own stride, not by w *
    // 4.
    const int inStride = cairo_image_surface_get_stride(source);
    const int outStride = cairo_image_surface_get_stride(out);
    const unsigned char* in = cairo_image_surface_get_data(source);
    unsigned char* dst = cairo_image_surface_get_data(out);
    for (int y = 0; y < h; ++y) {
        const auto* s = reinterpret_cast<const uint32_t*>(in + y * inStride);
        auto* d = reinterpret_cast<uint32_t*>(dst + y * outStride);
        for (int x = 0; x < w; ++x)
            d[x] = f(s[x]);
    }
    cairo_surface_mark_dirty(out);
    return out;
}

// Straight RGBA bytes to premultiplied ARGB32 pixels; src and dst may be the same row.
void premultiplyRow(const unsigned char* src, unsigned char* dst, int w) {
    for (int x = 0; x < w; ++x, src += 4, dst += 4) {
        const uint32_t a = src[3];
        // Adding 127 rounds to nearest: colour 201 at alpha 128 gives 25855 / 255 = 101, where
        // plain division gives 100. The result never exceeds a, as premultiplied pixels require.
        const uint32_t r = (src[0] * a + 127) / 255, g = (src[1] * a + 127) / 255, b = (src[2] * a + 127) / 255;
        const uint32_t p = (a << 24) | (r << 16) | (g << 8) | b;
        // All four source bytes are read by now, so overwriting them in place is harmless. Copying
        // the whole word gives the native byte order that ARGB32 uses.
        std::memcpy(dst, &p, sizeof p);
    }
}

}  // namespace

cairo_surface_t* surfaceFromImage(const Image& image) {
    if (image.isEmpty())
        return nullptr;
    const int w = image.getWidth(), h = image.getHeight();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const unsigned char* src = image.getData().data();
    // Source rows are packed at w * 4 bytes while surface rows are stride apart; size_t keeps the
    // offsets from overflowing int.
    for (int y = 0; y < h; ++y)
        premultiplyRow(src + static_cast<size_t>(y) * w * 4, data + static_cast<size_t>(y) * stride, w);
    cairo_surface_mark_dirty(surface);
    return surface;
}

cairo_surface_t* surfaceFromPng(const unsigned char* data, size_t length) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!data || !png_image_begin_read_from_memory(&image, data, length))
        return nullptr;
    // Only the header has been read so far, so an oversized picture is refused before pixel memory
    // is allocated for it.
    if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(Image::MAX_SIDE) ||
        image.height > static_cast<png_uint_32>(Image::MAX_SIDE)) {
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        png_image_free(&image);
        return nullptr;
    }
    // libpng counts the row stride in components, which are one byte each in this format, so
    // cairo's byte stride fits unchanged.
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    // The straight RGBA rows land in the surface's own rows, then each pixel is
    // premultiplied where it lies.
    if (!png_image_finish_read(&image, nullptr, pixels, stride, nullptr)) {
        png_image_free(&image);
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Until this pass the surface holds RGBA bytes that cairo would misread, so it is marked dirty
    // only afterwards.
    for (int y = 0; y < h; ++y) {
        unsigned char* row = pixels + static_cast<size_t>(y) * stride;
        premultiplyRow(row, row, w);
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

bool imageFromSurface(cairo_surface_t* surface, Image& out) {
    if (!surface || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        return false;
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data || w <= 0 || h <= 0)
        return false;
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
    unsigned char* dst = rgba.data();
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x, dst += 4) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            dst[3] = static_cast<unsigned char>(a);
            for (int c = 0; c < 3; ++c) {
                const uint32_t v = (p >> (16 - 8 * c)) & 0xff;
                // Undoes the premultiplication with rounding: 101 at alpha 128 gives 25819 / 128 =
                // 201. At alpha 0 the colour is lost and becomes black.
                const uint32_t u = a == 0 ? 0 : (v * 255 + a / 2) / a;
                // A colour above its alpha is not valid premultiplied data, yet may occur: 200 at
                // alpha 100 gives 510, which is capped at 255.
                dst[c] = static_cast<unsigned char>(u > 255 ? 255 : u);
            }
        }
    }
    return out.initWithRawData(rgba.data(), w, h);
}

cairo_surface_t* tintedCopy(cairo_surface_t* source, unsigned char r, unsigned char g, unsigned char b) {
    return mapPixels(source, [r, g, b](uint32_t p) {
        const uint32_t a = p >> 24;
        // Scaling premultiplied values directly works because alpha stays the same and no factor
        // exceeds 1. Division truncates: 101 with r = 128 gives 50.
        const uint32_t pr = ((p >> 16) & 0xff) * r / 255, pg = ((p >> 8) & 0xff) * g / 255, pb = (p & 0xff) * b / 255;
        return (a << 24) | (pr << 16) | (pg << 8) | pb;
    });
}

cairo_surface_t* greyCopy(cairo_surface_t* source) {
    return mapPixels(source, [](uint32_t p) {
        const uint32_t a = p >> 24;
        // Rec. 601 luma, on premultiplied values: it stays premultiplied.
        const uint32_t y = (((p >> 16) & 0xff) * 299 + ((p >> 8) & 0xff) * 587 + (p & 0xff) * 114 + 500) / 1000;
        return (a << 24) | (y << 16) | (y << 8) | y;
    });
}

}  // namespace engine::media
