// Shape helpers shared by the painters: colours, rounded boxes, suit symbols,
// text and the icon glyphs.
#pragma once

#include <cairo.h>
#include <string>

namespace art {

struct Rgb {
    double r = 0, g = 0, b = 0;
    Rgb scaled(double f) const;  ///< darker below 1, lighter above
    Rgb mixed(const Rgb& other, double t) const;
};

/// "#rrggbb", or one of the theme names "green", "grey", "red"; black otherwise.
Rgb parseColour(const std::string& text);
void setColour(cairo_t* cr, const Rgb& c, double alpha = 1.0);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

enum class Suit { Spade, Club, Diamond, Heart };
bool parseSuit(const std::string& text, Suit& suit);
bool isRed(Suit suit);
Rgb suitColour(Suit suit);
/// Adds the path of a suit symbol centred at (cx, cy), `size` high.
void suitPath(cairo_t* cr, Suit suit, double cx, double cy, double size);

/// Draws text centred on (cx, cy); `size` is the font's pixel size.
void centredText(cairo_t* cr, cairo_font_face_t* face, double size, const std::string& text, double cx, double cy);
/// Shrinks `size` until the text fits `width`; returns the size used.
double fitTextSize(cairo_t* cr, cairo_font_face_t* face, double size, const std::string& text, double width);

/// Draws the named icon glyph filling the box; false when the name is unknown.
bool drawGlyph(cairo_t* cr, const std::string& name, double x, double y, double w, double h, const Rgb& colour);

/// A small deterministic generator so every build draws the same pictures.
struct Noise {
    unsigned state;
    explicit Noise(unsigned seed) : state(seed * 2654435761u + 1u) {}
    double next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.0;
    }
};

}  // namespace art
