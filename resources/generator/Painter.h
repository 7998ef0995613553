// Drawing routines of the art generator: each manifest painter name maps to
// one routine that draws a picture of the manifest's size with cairo.
#pragma once

#include <cairo.h>
#include <string>

#include "resources/generator/Manifest.h"

namespace art {

/// The two faces the pictures' texts are drawn in (the game's own fonts).
struct Fonts {
    cairo_font_face_t* regular = nullptr;
    cairo_font_face_t* bold = nullptr;
};

/// Draws one picture into a cleared ARGB surface of its size. False (with a
/// reason) for an unknown painter or a bad parameter.
bool paintPicture(cairo_t* cr, const Picture& picture, const Fonts& fonts, std::string& error);

}  // namespace art
