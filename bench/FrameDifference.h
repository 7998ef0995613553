#pragma once

// How far the engine's frame lies from its baseline's picture, so a paired
// drawing benchmark holds both sides to the same work.
#include <algorithm>
#include <cairo.h>
#include <cstdlib>

namespace bench {

// How far two frames of the same size lie apart: the mean difference of a
// channel, and the pixels with a channel more than 48 apart.
struct Difference {
    double meanPerChannel = 255;
    int farPixels = 0;
};

inline Difference differenceOf(cairo_surface_t* a, cairo_surface_t* b) {
    Difference d;
    const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    if (w != cairo_image_surface_get_width(b) || h != cairo_image_surface_get_height(b))
        return d;
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    const unsigned char* pa = cairo_image_surface_get_data(a);
    const unsigned char* pb = cairo_image_surface_get_data(b);
    const int sa = cairo_image_surface_get_stride(a), sb = cairo_image_surface_get_stride(b);
    long total = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int worst = 0;
            for (int c = 0; c < 4; ++c) {
                const int delta = std::abs(pa[y * sa + x * 4 + c] - pb[y * sb + x * 4 + c]);
                total += delta;
                worst = std::max(worst, delta);
            }
            d.farPixels += worst > 48 ? 1 : 0;
        }
    }
    d.meanPerChannel = static_cast<double>(total) / (4.0 * w * h);
    return d;
}

}  // namespace bench
