/*
 * Turns colour names, suits, texts and icon names into cairo drawing. The path builders
 * (roundedRect, suitPath, star, card, arrowHead) just add to the current path and leave the fill
 * or stroke to the caller, while strokeW, polygon, punchHoles, phone and face paint at once and
 * use the path up. Icons live in one table of functions that draw in a 100 x 100 box; drawGlyph
 * finds the entry, fits that box into the wanted rectangle and runs it. All of them share the
 * state of the cairo context, so the order of path, fill, stroke and operator calls matters.
 */
#include "resources/generator/Shapes.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>

namespace art {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

Rgb Rgb::scaled(double f) const {
    auto c = [f](double v) { return f <= 1 ? v * f : v + (1 - v) * (f - 1); };
    return {c(r), c(g), c(b)};
}

// Linear blend per channel: t = 0 gives this colour, t = 1 gives o. t is not clamped, so values
// outside 0..1 run past the two ends.
Rgb Rgb::mixed(const Rgb& o, double t) const { return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t}; }

// Fixed names are tried first, then the "#rrggbb" form. There is no error result: text that
// matches neither form comes back as a default Rgb, so a misspelt name shows up as a colour and
// not as a failure.
Rgb parseColour(const std::string& text) {
    // The three table themes, as the bars of the play screen colour them.
    if (text == "green")
        return {3 / 255.0, 61 / 255.0, 50 / 255.0};
    if (text == "grey")
        return {0.16, 0.17, 0.18};
    if (text == "red")
        return {96 / 255.0, 27 / 255.0, 25 / 255.0};
    if (text == "white")
        return {1, 1, 1};
    if (text == "gold")
        return {0.93, 0.72, 0.19};
    // The length test admits exactly six characters after the hash, so short forms such as "#fff"
    // fall through. "#ff8000" parses to 0xff8000, which splits into 255, 128 and 0, that is 1.0,
    // about 0.502 and 0.
    if (text.size() == 7 && text[0] == '#') {
        long v = std::strtol(text.c_str() + 1, nullptr, 16);
        return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
    }
    return {};
}

void setColour(cairo_t* cr, const Rgb& c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Adds a closed outline to the path without painting it. cairo_arc draws a line from the current
// point to the start of the arc, so the four corner arcs, taken clockwise from the top right,
// bring the straight edges with them.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make opposite corners overlap, so it is capped: a
    // 10 x 4 box asked for radius 8 gets 2 and becomes a pill.
    r = std::min(r, std::min(w, h) / 2);
    // Without a new sub-path the first arc would be joined by a line to whatever point an earlier
    // shape left behind.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Names match exactly, in lower case. On an unknown name the result is false and suit keeps the
// value the caller had in it.
bool parseSuit(const std::string& text, Suit& suit) {
    static const std::map<std::string, Suit> names = {
        {"spade", Suit::Spade}, {"club", Suit::Club}, {"diamond", Suit::Diamond}, {"heart", Suit::Heart}};
    auto it = names.find(text);
    if (it == names.end())
        return false;
    suit = it->second;
    return true;
}

bool isRed(Suit suit) { return suit == Suit::Diamond || suit == Suit::Heart; }

Rgb suitColour(Suit suit) { return isRed(suit) ? Rgb{0.80, 0.06, 0.14} : Rgb{0.09, 0.09, 0.10}; }

namespace {

// A heart in a unit box centred on the origin, point down (y grows downwards).
void heartUnit(cairo_t* cr) {
    // Starts at the bottom tip, climbs the left side to the dip at y = -0.30 between the lobes,
    // then mirrors the same control points down the right. A change on one side needs its twin on
    // the other to stay symmetric.
    cairo_move_to(cr, 0, 0.5);
    cairo_curve_to(cr, -0.18, 0.30, -0.5, 0.10, -0.5, -0.18);
    cairo_curve_to(cr, -0.5, -0.42, -0.30, -0.5, -0.22, -0.5);
    cairo_curve_to(cr, -0.10, -0.5, -0.02, -0.42, 0, -0.30);
    cairo_curve_to(cr, 0.02, -0.42, 0.10, -0.5, 0.22, -0.5);
    cairo_curve_to(cr, 0.30, -0.5, 0.5, -0.42, 0.5, -0.18);
    cairo_curve_to(cr, 0.5, 0.10, 0.18, 0.30, 0, 0.5);
    cairo_close_path(cr);
}

// Shared foot of the spade and the club: 0.06 wide at y = 0.12, flaring to 0.48 wide at the bottom
// edge of the unit box.
void stemUnit(cairo_t* cr) {
    cairo_move_to(cr, -0.03, 0.12);
    cairo_curve_to(cr, -0.04, 0.32, -0.12, 0.44, -0.24, 0.5);
    cairo_line_to(cr, 0.24, 0.5);
    cairo_curve_to(cr, 0.12, 0.44, 0.04, 0.32, 0.03, 0.12);
    cairo_close_path(cr);
}

}  // namespace

// Adds the suit's outline to the path, centred on (cx, cy) and scaled from a unit box to size. The
// caller sets the colour and fills or strokes.
void suitPath(cairo_t* cr, Suit suit, double cx, double cy, double size) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    switch (suit) {
    case Suit::Heart:
        heartUnit(cr);
        break;
    case Suit::Diamond:
        cairo_move_to(cr, 0, -0.5);
        // The diamond reaches 0.5 up and down but 0.40 sideways, and its sides bend slightly
        // inwards because the control points lie inside the straight edges.
        cairo_curve_to(cr, 0.12, -0.28, 0.26, -0.12, 0.40, 0);
        cairo_curve_to(cr, 0.26, 0.12, 0.12, 0.28, 0, 0.5);
        cairo_curve_to(cr, -0.12, 0.28, -0.26, 0.12, -0.40, 0);
        cairo_curve_to(cr, -0.26, -0.12, -0.12, -0.28, 0, -0.5);
        cairo_close_path(cr);
        break;
    case Suit::Spade:
        // An upside-down heart on a flared stem.
        cairo_save(cr);
        // Together with the flip below, y becomes -0.08 - 0.84 * y: the heart's tip at 0.5 lands
        // on -0.5, the top of the box, and its lobes at -0.5 land on 0.34, low enough to cover the
        // top of the stem.
        cairo_translate(cr, 0, -0.08);
        // The negative scale also reverses the direction in which the heart is traced, which makes
        // it the same as the stem's. Under the winding rule the two overlapping shapes therefore
        // add up and do not cancel.
        cairo_scale(cr, 1, -0.84);
        heartUnit(cr);
        cairo_restore(cr);
        stemUnit(cr);
        break;
    case Suit::Club:
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, -0.25, 0.22, 0, 2 * kPi);
        cairo_new_sub_path(cr);
        cairo_arc(cr, -0.25, 0.07, 0.22, 0, 2 * kPi);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0.25, 0.07, 0.22, 0, 2 * kPi);
        // A small square fills the gap the three circles leave in the middle: the origin is 0.25
        // away from the top circle's centre, but the radius is 0.22.
        cairo_move_to(cr, -0.1, -0.05);
        cairo_line_to(cr, 0.1, -0.05);
        cairo_line_to(cr, 0.1, 0.15);
        cairo_line_to(cr, -0.1, 0.15);
        cairo_close_path(cr);
        stemUnit(cr);
        break;
    }
    // The path is not part of the saved state, so the outline stays while the scale is undone. A
    // caller that strokes it then gets a line width in its own units, not one multiplied by size.
    cairo_restore(cr);
    // The fill rule does belong to the saved state, so it has to be set after the restore to still
    // hold when the caller fills. It stays set on the context afterwards.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// Draws in the current source colour and centres the inked box of the text, not its advance width
// or baseline. A line with descenders therefore sits on a different baseline from one without,
// even at the same cy.
void centredText(cairo_t* cr, cairo_font_face_t* face, double size, const std::string& text, double cx, double cy) {
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // The bearings give the offset from the pen to the ink. With cx = 50, width 20 and x_bearing 2
    // the pen starts at 38 and the ink covers 40 to 60; with cy = 50, height 14 and y_bearing -14
    // the baseline is 57 and the ink covers 43 to 57.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_show_text(cr, text.c_str());
}

// Tries sizes downwards in whole steps until the inked width fits, and returns that size for a
// later centredText call. It draws nothing, but leaves the face and the last measured size set on
// the context.
double fitTextSize(cairo_t* cr, cairo_font_face_t* face, double size, const std::string& text, double width) {
    cairo_set_font_face(cr, face);
    // The floor is returned without being measured, so very long text can still be wider than
    // asked. From 20 the lowest result is 6, from 6.5 it is 5.5, and a start of 6 or less comes
    // back unchanged.
    for (; size > 6; size -= 1) {
        cairo_set_font_size(cr, size);
        cairo_text_extents_t e;
        cairo_text_extents(cr, text.c_str(), &e);
        if (e.width <= width)
            break;
    }
    return size;
}

namespace {

// Glyphs are drawn in a 100 x 100 box, y downwards; stroke widths in the same units.
using GlyphFn = std::function<void(cairo_t*)>;

// The width is in the units of the current transform, so inside a glyph it scales with the icon.
// Round caps add half of it beyond the ends: a line from 18 with width 10 begins at 13. The stroke
// empties the path.
void strokeW(cairo_t* cr, double w) {
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Adds an open V with its tip at (x, y), pointing along angle. The barbs lie 2.5 radians, about
// 143 degrees, to either side of that direction, so they trail behind: for tip (82, 50), angle 0
// and len 28 they end near (59.6, 66.8) and (59.6, 33.2).
void arrowHead(cairo_t* cr, double x, double y, double angle, double len) {
    cairo_move_to(cr, x + len * std::cos(angle + 2.5), y + len * std::sin(angle + 2.5));
    cairo_line_to(cr, x, y);
    cairo_line_to(cr, x + len * std::cos(angle - 2.5), y + len * std::sin(angle - 2.5));
}

// Places 2 * points corners at equal angles, outer and inner radius in turn, starting straight up.
// Five points give ten corners 36 degrees apart. The path is left for the caller, which may fill
// it or cut it out.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    for (int i = 0; i < 2 * points; ++i) {
        double a = -kPi / 2 + i * kPi / points;
        double r = (i % 2) ? inner : outer;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void phone(cairo_t* cr, double w, double h) {
    roundedRect(cr, 50 - w / 2, 50 - h / 2, w, h, 8);
    strokeW(cr, 7);
    // The button sits 9 units inside the right edge of a wide phone or the bottom edge of a tall
    // one. At 76 x 44 its centre is (79, 50), at 44 x 76 it is (50, 79).
    cairo_arc(cr, w > h ? 50 + w / 2 - 9 : 50, w > h ? 50 : 50 + h / 2 - 9, 3.5, 0, 2 * kPi);
    cairo_fill(cr);
}

void card(cairo_t* cr, double x, double y, double w, double h, double angle) {
    cairo_save(cr);
    // Moving the origin to the card's centre makes the rotation turn it in place. The rotated
    // outline outlives the restore, so the caller paints it afterwards.
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_rotate(cr, angle);
    roundedRect(cr, -w / 2, -h / 2, w, h, 5);
    cairo_restore(cr);
}

// A closed polygon through the points, filled.
void polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
    bool first = true;
    for (const auto& p : points) {
        if (first)
            cairo_move_to(cr, p.first, p.second);
        else
            cairo_line_to(cr, p.first, p.second);
        first = false;
    }
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Cuts round holes out of what the glyph has drawn so far.
void punchHoles(cairo_t* cr, std::initializer_list<std::pair<double, double>> centres, double radius) {
    // CLEAR erases whatever the colour is, and works on the whole target surface. It relies on
    // drawGlyph having opened a group that holds nothing but the glyph.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (const auto& p : centres) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, p.first, p.second, radius, 0, 2 * kPi);
    }
    cairo_fill(cr);
    // Left on CLEAR, anything the glyph draws next would erase instead of paint.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// A round face; the mouth smiles or droops.
void face(cairo_t* cr, bool smiling) {
    cairo_arc(cr, 50, 50, 38, 0, 2 * kPi);
    strokeW(cr, 7);
    cairo_arc(cr, 37, 40, 5, 0, 2 * kPi);
    // Breaks the line that cairo would otherwise draw from the first eye to the second.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 63, 40, 5, 0, 2 * kPi);
    cairo_fill(cr);
    if (smiling)
        cairo_arc(cr, 50, 52, 20, 0.2 * kPi, 0.8 * kPi);
    else
        cairo_arc(cr, 50, 80, 20, 1.2 * kPi, 1.8 * kPi);
    // Angles grow clockwise because y points down, so 0.2 to 0.8 pi is the lower part of a circle
    // and gives a smile with its lowest point at y = 72, while 1.2 to 1.8 pi is the upper part of
    // a lower circle and gives a frown with its top at y = 60.
    strokeW(cr, 7);
}

// The table is built on the first call and shared from then on. An entry may count on an empty
// path, the colour already set and a 0..100 box, and must put the operator back to OVER if it
// changes it. Names have to be unique, since the map keeps one entry per key.
const std::map<std::string, GlyphFn>& glyphs() {
    static const std::map<std::string, GlyphFn> table = {
        {"menu",
         [](cairo_t* cr) {
             for (int i = 0; i < 3; ++i) {
                 cairo_move_to(cr, 18, 28 + 22 * i);
                 cairo_line_to(cr, 82, 28 + 22 * i);
             }
             strokeW(cr, 10);
         }},
        {"bulb",
         [](cairo_t* cr) {
             // Three quarters of a circle, open at the bottom; the lines that follow run from its
             // right end down to the neck, and closing the path brings it back to the left end.
             cairo_arc(cr, 50, 40, 25, 0.75 * kPi, 2.25 * kPi);
             cairo_line_to(cr, 62, 72);
             cairo_line_to(cr, 38, 72);
             cairo_close_path(cr);
             cairo_fill(cr);
             cairo_move_to(cr, 39, 80);
             cairo_line_to(cr, 61, 80);
             cairo_move_to(cr, 42, 89);
             cairo_line_to(cr, 58, 89);
             strokeW(cr, 6);
         }},
        {"undo",
         [](cairo_t* cr) {
             // Runs clockwise from the left over the top and down the right side to just past the
             // bottom, from -162 to 99 degrees.
             cairo_arc(cr, 52, 55, 26, -kPi * 0.9, kPi * 0.55);
             strokeW(cr, 10);
             arrowHead(cr, 26, 48, -kPi * 0.45, 16);
             strokeW(cr, 10);
         }},
        {"restart",
         [](cairo_t* cr) {
             // Sweeps 324 degrees, from -63 to 261, which leaves a gap of 36 degrees at the top
             // for the arrowhead.
             cairo_arc(cr, 50, 52, 28, -kPi * 0.35, kPi * 1.45);
             strokeW(cr, 10);
             arrowHead(cr, 68, 30, kPi * 0.25, 16);
             strokeW(cr, 10);
         }},
        {"gear",
         [](cairo_t* cr) {
             for (int i = 0; i < 8; ++i) {
                 double a = i * kPi / 4;
                 cairo_save(cr);
                 cairo_translate(cr, 50, 50);
                 cairo_rotate(cr, a);
                 // Each tooth spans y = -42 to -24 before it is turned. Its inner end lies inside
                 // the disc of radius 29 added below, so teeth and disc merge in a single fill.
                 cairo_rectangle(cr, -7, -42, 14, 18);
                 cairo_restore(cr);
             }
             cairo_new_sub_path(cr);
             cairo_arc(cr, 50, 50, 29, 0, 2 * kPi);
             cairo_fill(cr);
             cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
             cairo_arc(cr, 50, 50, 12, 0, 2 * kPi);
             cairo_fill(cr);
             cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
         }},
        {"sliders",
         [](cairo_t* cr) {
             // Three settings bars, each knob at its own place: preferences rather than one setting.
             const double knobs[] = {36, 64, 44};
             for (int i = 0; i < 3; ++i) {
                 cairo_move_to(cr, 16, 26 + 24 * i);
                 cairo_line_to(cr, 84, 26 + 24 * i);
             }
             // The bars must be stroked before the knobs are added, or the knobs would be outlined
             // along with them.
             strokeW(cr, 7);
             for (int i = 0; i < 3; ++i) {
                 cairo_new_sub_path(cr);
                 cairo_arc(cr, knobs[i], 26 + 24 * i, 11, 0, 2 * kPi);
             }
             cairo_fill(cr);
         }},
        {"bookmark",
         [](cairo_t* cr) {
             polygon(cr, {std::pair{28.0, 12.0}, {72.0, 12.0}, {72.0, 90.0}, {50.0, 72.0}, {28.0, 90.0}});
         }},
        {"bookmark_outline",
         [](cairo_t* cr) {
             // Drawn slightly smaller than the filled bookmark because the stroke adds 3.5 units
             // outside the path: the left edge at 30 reaches 26.5, close to the filled shape's 28.
             cairo_move_to(cr, 30, 14);
             cairo_line_to(cr, 70, 14);
             cairo_line_to(cr, 70, 88);
             cairo_line_to(cr, 50, 71);
             cairo_line_to(cr, 30, 88);
             cairo_close_path(cr);
             strokeW(cr, 7);
         }},
        {"share",
         [](cairo_t* cr) {
             cairo_move_to(cr, 70, 24);
             cairo_line_to(cr, 30, 50);
             cairo_line_to(cr, 70, 76);
             strokeW(cr, 7);
             // The first element is spelled out as a pair to give the list its element type, which
             // cannot be deduced from bare braces.
             for (auto p : {std::pair{70.0, 24.0}, {30.0, 50.0}, {70.0, 76.0}}) {
                 cairo_new_sub_path(cr);
                 cairo_arc(cr, p.first, p.second, 12, 0, 2 * kPi);
             }
             cairo_fill(cr);
         }},
        {"star",
         [](cairo_t* cr) {
             // The centre is below 50 because a five-pointed star reaches further up than down:
             // from y = 9 to about 88.6.
             star(cr, 50, 53, 44, 19, 5);
             cairo_fill(cr);
         }},
        {"tick",
         [](cairo_t* cr) {
             cairo_move_to(cr, 20, 52);
             cairo_line_to(cr, 42, 74);
             cairo_line_to(cr, 82, 28);
             strokeW(cr, 13);
         }},
        {"cross",
         [](cairo_t* cr) {
             cairo_move_to(cr, 26, 26);
             cairo_line_to(cr, 74, 74);
             cairo_move_to(cr, 74, 26);
             cairo_line_to(cr, 26, 74);
             strokeW(cr, 12);
         }},
        {"arrow_right",
         [](cairo_t* cr) {
             cairo_move_to(cr, 18, 50);
             // The shaft ends 2 units short of the tip so that its round cap stays within the
             // rounded corner of the arrowhead.
             cairo_line_to(cr, 80, 50);
             arrowHead(cr, 82, 50, 0, 28);
             strokeW(cr, 12);
         }},
        {"arrow_left",
         [](cairo_t* cr) {
             cairo_move_to(cr, 82, 50);
             cairo_line_to(cr, 20, 50);
             arrowHead(cr, 18, 50, kPi, 28);
             strokeW(cr, 12);
         }},
        {"arrow_up",
         [](cairo_t* cr) {
             cairo_move_to(cr, 50, 88);
             cairo_line_to(cr, 50, 20);
             arrowHead(cr, 50, 16, -kPi / 2, 30);
             strokeW(cr, 13);
         }},
        {"arrow_down",
         [](cairo_t* cr) {
             cairo_move_to(cr, 50, 12);
             cairo_line_to(cr, 50, 88);
             arrowHead(cr, 50, 94, kPi / 2, 30);
             strokeW(cr, 13);
         }},
        {"chevron_left",
         [](cairo_t* cr) {
             cairo_move_to(cr, 64, 16);
             cairo_line_to(cr, 32, 50);
             cairo_line_to(cr, 64, 84);
             strokeW(cr, 13);
         }},
        {"chevron_right",
         [](cairo_t* cr) {
             cairo_move_to(cr, 36, 16);
             cairo_line_to(cr, 68, 50);
             cairo_line_to(cr, 36, 84);
             strokeW(cr, 13);
         }},
        {"lock",
         [](cairo_t* cr) {
             cairo_arc(cr, 50, 40, 18, kPi, 2 * kPi);
             cairo_line_to(cr, 68, 48);
             cairo_move_to(cr, 32, 48);
             cairo_line_to(cr, 32, 40);
             strokeW(cr, 9);
             // The body starts at y = 46 and is painted after the shackle, so it covers the round
             // ends of the legs that stop at 48.
             roundedRect(cr, 22, 46, 56, 42, 7);
             cairo_fill(cr);
         }},
        {"trophy",
         [](cairo_t* cr) {
             cairo_move_to(cr, 28, 14);
             cairo_line_to(cr, 72, 14);
             cairo_curve_to(cr, 72, 50, 62, 60, 50, 62);
             cairo_curve_to(cr, 38, 60, 28, 50, 28, 14);
             cairo_fill(cr);
             // The handles are the outer halves of two circles centred on the sides of the cup.
             // The left one goes clockwise from bottom to top, the right one counter-clockwise, so
             // both bulge outwards.
             cairo_arc(cr, 28, 30, 11, kPi / 2, 3 * kPi / 2);
             cairo_new_sub_path(cr);
             cairo_arc_negative(cr, 72, 30, 11, kPi / 2, -kPi / 2);
             strokeW(cr, 6);
             cairo_rectangle(cr, 45, 60, 10, 16);
             cairo_rectangle(cr, 32, 76, 36, 10);
             cairo_fill(cr);
         }},
        {"clock",
         [](cairo_t* cr) {
             cairo_arc(cr, 50, 50, 36, 0, 2 * kPi);
             strokeW(cr, 9);
             cairo_move_to(cr, 50, 28);
             cairo_line_to(cr, 50, 50);
             cairo_line_to(cr, 66, 60);
             strokeW(cr, 8);
         }},
        {"cards",
         [](cairo_t* cr) {
             // Two cards fanned, the front one cut out of the back one by a gap.
             card(cr, 12, 18, 42, 62, -0.28);
             cairo_fill(cr);
             cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
             card(cr, 40, 20, 42, 62, 0.18);
             cairo_set_line_width(cr, 12);
             // Stroking with width 12 clears 6 units outside the front card's outline, which
             // becomes the visible gap. The path is preserved so that the fill can clear the
             // inside too. The card drawn afterwards needs the same numbers, or the gap turns
             // uneven.
             cairo_stroke_preserve(cr);
             cairo_fill(cr);
             cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
             card(cr, 40, 20, 42, 62, 0.18);
             cairo_fill(cr);
         }},
        {"new_deal",
         [](cairo_t* cr) {
             card(cr, 18, 22, 40, 58, 0);
             cairo_fill(cr);
             cairo_move_to(cr, 76, 34);
             cairo_line_to(cr, 76, 74);
             cairo_move_to(cr, 56, 54);
             cairo_line_to(cr, 96, 54);
             strokeW(cr, 10);
         }},
        {"crown",
         [](cairo_t* cr) {
             cairo_move_to(cr, 14, 74);
             cairo_line_to(cr, 10, 30);
             cairo_line_to(cr, 32, 50);
             cairo_line_to(cr, 50, 20);
             cairo_line_to(cr, 68, 50);
             cairo_line_to(cr, 90, 30);
             cairo_line_to(cr, 86, 74);
             cairo_close_path(cr);
             // The band starts at 78 while the crown's base ends at 74, which leaves a thin slit
             // between them.
             cairo_rectangle(cr, 14, 78, 72, 10);
             cairo_fill(cr);
         }},
        {"tiara",
         [](cairo_t* cr) {
             // A band with five points, each topped with a pearl.
             cairo_move_to(cr, 10, 82);
             cairo_curve_to(cr, 30, 70, 70, 70, 90, 82);
             cairo_line_to(cr, 86, 58);
             // Goes from right to left because the lower edge ended on the right. The peaks stand
             // at x = 86, 68, 50, 32 and 14, with the middle one highest at y = 26.
             for (int i = 4; i >= 0; --i) {
                 double x = 14 + i * 18;
                 cairo_line_to(cr, x + 9, i % 2 ? 52 : 60);
                 cairo_line_to(cr, x, i == 2 ? 26 : (i % 2 ? 36 : 40));
             }
             cairo_line_to(cr, 14, 58);
             cairo_close_path(cr);
             cairo_fill(cr);
             for (int i = 0; i < 5; ++i) {
                 double x = 14 + i * 18;
                 cairo_new_sub_path(cr);
                 // The heights repeat the expression used for the peaks and must change with it.
                 // The centre is one radius above the peak, so each pearl rests on its point: the
                 // middle one is centred at 20 and touches 26.
                 cairo_arc(cr, x, (i == 2 ? 26 : (i % 2 ? 36 : 40)) - 6, 6, 0, 2 * kPi);
             }
             cairo_fill(cr);
         }},
        {"cap",
         [](cairo_t* cr) {
             // A page's beret with a long feather.
             cairo_move_to(cr, 8, 78);
             cairo_curve_to(cr, 8, 40, 40, 30, 60, 36);
             cairo_curve_to(cr, 80, 42, 92, 60, 92, 78);
             cairo_close_path(cr);
             cairo_fill(cr);
             cairo_rectangle(cr, 8, 76, 84, 10);
             cairo_fill(cr);
             cairo_move_to(cr, 62, 38);
             cairo_curve_to(cr, 70, 18, 84, 10, 98, 6);
             cairo_curve_to(cr, 88, 20, 78, 30, 66, 40);
             cairo_close_path(cr);
             cairo_fill(cr);
         }},
        {"play",
         [](cairo_t* cr) {
             polygon(cr, {std::pair{32.0, 18.0}, {82.0, 50.0}, {32.0, 82.0}});
         }},
        {"pause",
         [](cairo_t* cr) {
             cairo_rectangle(cr, 26, 18, 16, 64);
             cairo_rectangle(cr, 58, 18, 16, 64);
             cairo_fill(cr);
         }},
        {"stop",
         [](cairo_t* cr) {
             roundedRect(cr, 22, 22, 56, 56, 6);
             cairo_fill(cr);
         }},
        {"bars",
         [](cairo_t* cr) {
             cairo_rectangle(cr, 16, 52, 16, 32);
             cairo_rectangle(cr, 42, 22, 16, 62);
             cairo_rectangle(cr, 68, 38, 16, 46);
             cairo_fill(cr);
         }},
        {"podium",
         [](cairo_t* cr) {
             // Three steps side by side on a common floor at y = 88: the middle one rises to 40,
             // the left to 56 and the right to 66, which leaves room for the star above.
             cairo_rectangle(cr, 36, 40, 28, 48);
             cairo_rectangle(cr, 8, 56, 28, 32);
             cairo_rectangle(cr, 64, 66, 28, 22);
             cairo_fill(cr);
             star(cr, 50, 22, 14, 6, 5);
             cairo_fill(cr);
         }},
        {"medal",
         [](cairo_t* cr) {
             cairo_move_to(cr, 30, 8);
             cairo_line_to(cr, 44, 44);
             cairo_line_to(cr, 56, 44);
             cairo_line_to(cr, 70, 8);
             cairo_line_to(cr, 58, 8);
             cairo_line_to(cr, 50, 30);
             cairo_line_to(cr, 42, 8);
             cairo_close_path(cr);
             cairo_fill(cr);
             // The disc's top at y = 38 overlaps the ribbon's lower edge at 44, so the two join.
             // It must be filled before the star is cut out of it.
             cairo_arc(cr, 50, 64, 26, 0, 2 * kPi);
             cairo_fill(cr);
             cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
             star(cr, 50, 66, 15, 6.5, 5);
             cairo_fill(cr);
             cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
         }},
        {"dice",
         [](cairo_t* cr) {
             roundedRect(cr, 16, 16, 68, 68, 12);
             cairo_fill(cr);
             punchHoles(cr, {std::pair{34.0, 34.0}, {50.0, 50.0}, {66.0, 66.0}, {66.0, 34.0}, {34.0, 66.0}}, 6.5);
         }},
        {"hash",
         [](cairo_t* cr) {
             cairo_move_to(cr, 40, 14);
             cairo_line_to(cr, 32, 86);
             cairo_move_to(cr, 68, 14);
             cairo_line_to(cr, 60, 86);
             cairo_move_to(cr, 16, 36);
             cairo_line_to(cr, 86, 36);
             cairo_move_to(cr, 14, 64);
             cairo_line_to(cr, 84, 64);
             strokeW(cr, 9);
         }},
        {"speaker",
         [](cairo_t* cr) {
             cairo_move_to(cr, 14, 38);
             cairo_line_to(cr, 32, 38);
             cairo_line_to(cr, 54, 18);
             cairo_line_to(cr, 54, 82);
             cairo_line_to(cr, 32, 62);
             cairo_line_to(cr, 14, 62);
             cairo_close_path(cr);
             cairo_fill(cr);
             cairo_arc(cr, 56, 50, 18, -0.8, 0.8);
             // Keeps the two sound waves separate; each spans about 46 degrees above and below the
             // horizontal.
             cairo_new_sub_path(cr);
             cairo_arc(cr, 56, 50, 32, -0.8, 0.8);
             strokeW(cr, 7);
         }},
        {"palette",
         [](cairo_t* cr) {
             cairo_arc(cr, 50, 50, 38, 0, 2 * kPi);
             cairo_fill(cr);
             punchHoles(cr, {std::pair{34.0, 36.0}, {54.0, 28.0}, {70.0, 44.0}, {36.0, 60.0}}, 7);
             punchHoles(cr, {std::pair{62.0, 68.0}}, 10);  // the thumb hole
         }},
        {"phone_portrait", [](cairo_t* cr) { phone(cr, 44, 76); }},
        {"phone_landscape", [](cairo_t* cr) { phone(cr, 76, 44); }},
        {"rotate",
         [](cairo_t* cr) {
             phone(cr, 34, 58);
             cairo_arc(cr, 50, 50, 42, -kPi * 0.15, kPi * 0.35);
             strokeW(cr, 6);
             // The tip is computed from the arc's own end, near (69.1, 87.4), and its direction is
             // that angle plus a quarter turn: 0.35 pi + 0.5 pi = 0.85 pi. A change to the arc's
             // end angle or radius has to be carried over here.
             arrowHead(cr, 50 + 42 * std::cos(kPi * 0.35), 50 + 42 * std::sin(kPi * 0.35), kPi * 0.85, 12);
             strokeW(cr, 6);
         }},
        {"fb",
         [](cairo_t* cr) {
             cairo_move_to(cr, 62, 16);
             cairo_curve_to(cr, 48, 16, 42, 24, 42, 38);
             cairo_line_to(cr, 42, 88);
             cairo_move_to(cr, 30, 48);
             cairo_line_to(cr, 62, 48);
             strokeW(cr, 13);
         }},
        {"gplus",
         [](cairo_t* cr) {
             cairo_arc(cr, 38, 50, 24, -kPi * 0.25, kPi * 1.75 - 0.01);
             cairo_move_to(cr, 38, 50);
             cairo_line_to(cr, 62, 50);
             strokeW(cr, 9);
             cairo_move_to(cr, 82, 36);
             cairo_line_to(cr, 82, 60);
             cairo_move_to(cr, 70, 48);
             cairo_line_to(cr, 94, 48);
             strokeW(cr, 7);
         }},
        {"pencil",
         [](cairo_t* cr) {
             polygon(cr, {std::pair{22.0, 78.0}, {26.0, 62.0}, {66.0, 22.0}, {78.0, 34.0}, {38.0, 74.0}});
         }},
        {"envelope",
         [](cairo_t* cr) {
             roundedRect(cr, 14, 26, 72, 50, 5);
             strokeW(cr, 7);
             cairo_move_to(cr, 16, 30);
             cairo_line_to(cr, 50, 56);
             cairo_line_to(cr, 84, 30);
             strokeW(cr, 7);
         }},
        {"question",
         [](cairo_t* cr) {
             // Runs from the left over the top to 54 degrees below the horizontal on the right,
             // and the next line leads from there back to the middle for the stem.
             cairo_arc(cr, 50, 36, 18, kPi, kPi * 2.3);
             cairo_line_to(cr, 50, 62);
             strokeW(cr, 11);
             cairo_arc(cr, 50, 82, 7, 0, 2 * kPi);
             cairo_fill(cr);
         }},
        {"info",
         [](cairo_t* cr) {
             cairo_arc(cr, 50, 22, 8, 0, 2 * kPi);
             cairo_fill(cr);
             cairo_move_to(cr, 50, 42);
             cairo_line_to(cr, 50, 84);
             strokeW(cr, 13);
         }},
        {"book",
         [](cairo_t* cr) {
             cairo_move_to(cr, 50, 28);
             cairo_curve_to(cr, 38, 20, 22, 20, 12, 24);
             cairo_line_to(cr, 12, 80);
             cairo_curve_to(cr, 22, 76, 38, 76, 50, 84);
             cairo_curve_to(cr, 62, 76, 78, 76, 88, 80);
             cairo_line_to(cr, 88, 24);
             cairo_curve_to(cr, 78, 20, 62, 20, 50, 28);
             cairo_close_path(cr);
             strokeW(cr, 7);
             cairo_move_to(cr, 50, 28);
             cairo_line_to(cr, 50, 82);
             strokeW(cr, 5);
         }},
        {"grid",
         [](cairo_t* cr) {
             for (int i = 0; i < 2; ++i)
                 for (int j = 0; j < 2; ++j)
                     roundedRect(cr, 16 + 38 * i, 16 + 38 * j, 30, 30, 6);
             cairo_fill(cr);
         }},
        {"person",
         [](cairo_t* cr) {
             cairo_arc(cr, 50, 34, 18, 0, 2 * kPi);
             cairo_fill(cr);
             cairo_move_to(cr, 16, 90);
             cairo_curve_to(cr, 16, 62, 32, 56, 50, 56);
             cairo_curve_to(cr, 68, 56, 84, 62, 84, 90);
             cairo_close_path(cr);
             cairo_fill(cr);
         }},
        {"friends",
         [](cairo_t* cr) {
             cairo_arc(cr, 36, 36, 14, 0, 2 * kPi);
             cairo_new_sub_path(cr);
             cairo_arc(cr, 66, 40, 12, 0, 2 * kPi);
             cairo_fill(cr);
             cairo_move_to(cr, 10, 84);
             cairo_curve_to(cr, 10, 62, 22, 56, 36, 56);
             cairo_curve_to(cr, 50, 56, 62, 62, 62, 84);
             cairo_close_path(cr);
             cairo_move_to(cr, 56, 60);
             cairo_curve_to(cr, 60, 58, 62, 58, 66, 58);
             cairo_curve_to(cr, 80, 58, 90, 64, 90, 84);
             cairo_line_to(cr, 66, 84);
             cairo_close_path(cr);
             cairo_fill(cr);
         }},
        {"happy", [](cairo_t* cr) { face(cr, true); }},
        {"sad", [](cairo_t* cr) { face(cr, false); }},
        {"exit",
         [](cairo_t* cr) {
             cairo_move_to(cr, 56, 20);
             cairo_line_to(cr, 20, 20);
             cairo_line_to(cr, 20, 80);
             cairo_line_to(cr, 56, 80);
             strokeW(cr, 8);
             cairo_move_to(cr, 40, 50);
             cairo_line_to(cr, 84, 50);
             arrowHead(cr, 86, 50, 0, 18);
             strokeW(cr, 8);
         }},
        {"heart",
         [](cairo_t* cr) {
             // The suit icons use the same outlines as suitPath, so a change to a suit's shape
             // there changes these glyphs as well.
             suitPath(cr, Suit::Heart, 50, 52, 80);
             cairo_fill(cr);
         }},
        {"spade",
         [](cairo_t* cr) {
             suitPath(cr, Suit::Spade, 50, 50, 80);
             cairo_fill(cr);
         }},
        {"club",
         [](cairo_t* cr) {
             suitPath(cr, Suit::Club, 50, 50, 80);
             cairo_fill(cr);
         }},
        {"diamond",
         [](cairo_t* cr) {
             suitPath(cr, Suit::Diamond, 50, 50, 84);
             cairo_fill(cr);
         }},
        {"bolt",
         [](cairo_t* cr) {
             polygon(cr, {std::pair{58.0, 8.0}, {24.0, 56.0}, {48.0, 56.0}, {40.0, 92.0}, {76.0, 42.0}, {52.0, 42.0}});
         }},
        {"sun",
         [](cairo_t* cr) {
             cairo_arc(cr, 50, 50, 18, 0, 2 * kPi);
             cairo_fill(cr);
             for (int i = 0; i < 8; ++i) {
                 double a = i * kPi / 4;
                 // The rays begin at radius 28, well clear of the disc of radius 18, so a gap
                 // remains even after the round cap adds 3.5 units.
                 cairo_move_to(cr, 50 + 28 * std::cos(a), 50 + 28 * std::sin(a));
                 cairo_line_to(cr, 50 + 42 * std::cos(a), 50 + 42 * std::sin(a));
             }
             strokeW(cr, 7);
         }},
        {"target",
         [](cairo_t* cr) {
             cairo_arc(cr, 50, 50, 38, 0, 2 * kPi);
             cairo_new_sub_path(cr);
             cairo_arc(cr, 50, 50, 22, 0, 2 * kPi);
             strokeW(cr, 8);
             cairo_arc(cr, 50, 50, 8, 0, 2 * kPi);
             cairo_fill(cr);
         }},
        {"loop",
         [](cairo_t* cr) {
             cairo_arc(cr, 32, 50, 18, 0, 2 * kPi);
             cairo_new_sub_path(cr);
             cairo_arc(cr, 68, 50, 18, 0, 2 * kPi);
             strokeW(cr, 9);
         }},
        {"boot",
         [](cairo_t* cr) {
             polygon(cr, {std::pair{30.0, 12.0}, {56.0, 12.0}, {56.0, 58.0}, {86.0, 70.0}, {86.0, 86.0}, {30.0, 86.0}});
         }},
        {"cookie",
         [](cairo_t* cr) {
             cairo_arc(cr, 50, 50, 38, 0, 2 * kPi);
             cairo_fill(cr);
             punchHoles(cr, {std::pair{36.0, 36.0}, {60.0, 30.0}, {64.0, 58.0}, {40.0, 64.0}, {52.0, 48.0}}, 5);
         }},
        {"rabbit",
         [](cairo_t* cr) {
             cairo_save(cr);
             cairo_translate(cr, 38, 28);
             // Squeezes a circle of radius 20 into an ear 16 wide and 40 high. It reaches down to
             // y = 48, below the head's top at 42, so ear and head join when filled together.
             cairo_scale(cr, 0.4, 1);
             cairo_arc(cr, 0, 0, 20, 0, 2 * kPi);
             cairo_restore(cr);
             cairo_new_sub_path(cr);
             cairo_save(cr);
             cairo_translate(cr, 60, 28);
             cairo_scale(cr, 0.4, 1);
             cairo_arc(cr, 0, 0, 20, 0, 2 * kPi);
             cairo_restore(cr);
             cairo_new_sub_path(cr);
             cairo_arc(cr, 50, 66, 24, 0, 2 * kPi);
             cairo_fill(cr);
         }},
        {"megaphone",
         [](cairo_t* cr) {
             polygon(cr, {std::pair{14.0, 40.0}, {30.0, 40.0}, {78.0, 16.0}, {78.0, 84.0}, {30.0, 60.0}, {14.0, 60.0}});
             cairo_move_to(cr, 32, 62);
             cairo_line_to(cr, 40, 86);
             strokeW(cr, 9);
         }},
        {"infinity",
         [](cairo_t* cr) {
             cairo_move_to(cr, 50, 50);
             // One continuous path: the right loop leaves the centre and returns to it, then the
             // left loop does the same, so the strokes cross at (50, 50).
             cairo_curve_to(cr, 64, 26, 92, 30, 90, 50);
             cairo_curve_to(cr, 88, 70, 64, 74, 50, 50);
             cairo_curve_to(cr, 36, 26, 12, 30, 10, 50);
             cairo_curve_to(cr, 12, 70, 36, 74, 50, 50);
             strokeW(cr, 9);
         }},
    };
    return table;
}

}  // namespace

// Draws the named glyph as large as fits without distortion, centred in the rectangle. An unknown
// name returns false before the context is touched.
bool drawGlyph(cairo_t* cr, const std::string& name, double x, double y, double w, double h, const Rgb& colour) {
    auto it = glyphs().find(name);
    if (it == glyphs().end())
        return false;
    double s = std::min(w, h) / 100.0;
    // A group of its own, so the holes some glyphs cut clear only the glyph.
    cairo_save(cr);
    // The path is not covered by save and restore, so a path the caller had begun would otherwise
    // be painted as part of the glyph. It is gone after this call.
    cairo_new_path(cr);
    cairo_push_group(cr);
    // Centres the square in the longer direction: a 200 x 100 box gives s = 1 and shifts the glyph
    // 50 to the right. This comes after the group is opened, so closing the group undoes the shift
    // and scale.
    cairo_translate(cr, x + (w - 100 * s) / 2, y + (h - 100 * s) / 2);
    cairo_scale(cr, s, s);
    setColour(cr, colour);
    it->second(cr);
    // Drops anything the glyph left in the path, so it cannot leak into the caller's next fill or
    // stroke.
    cairo_new_path(cr);
    // The finished glyph becomes the source, and the paint lays it over the picture in one go;
    // holes are transparent there and let the background show through. The restore then brings
    // back the caller's own source.
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
    return true;
}

}  // namespace art
