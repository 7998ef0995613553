/*
 * Draws one picture of the game's art with cairo, from a size, a painter word and text parameters.
 * paintPicture looks the word up in the painters table, puts the picture, the fonts and the
 * caller's error text into a Ctx, and runs the routine it finds. Routines take defaults for
 * parameters left out and derive their measures from the picture's size. One that cannot draw what
 * was asked sets the error text and returns false. The card and logo routines are also reused
 * inside other pictures, through a nested Ctx with a Picture built on the spot.
 */
#include "resources/generator/Painter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "resources/generator/Shapes.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;

// What a painter works with. Apart from the size, everything is held by pointer or reference, so a
// Ctx must not outlive the call that made it. A nested Ctx is given the outer error text, so a
// message set inside it still reaches the caller of paintPicture.
struct Ctx {
    cairo_t* cr;
    const Picture& p;
    const Fonts& fonts;
    double w, h;
    std::string& error;
    // Parameter and fallback both go through parseColour, so a default is written as text too: a
    // name such as green, or a value such as #ffe066.
    Rgb colour(const std::string& key, const std::string& fallback) const {
        return parseColour(p.param(key, fallback));
    }
    // Bold unless the picture says otherwise: a bold parameter with any value but 1 picks the
    // regular face.
    cairo_font_face_t* face() const { return p.param("bold", "1") == "1" ? fonts.bold : fonts.regular; }
};

// A soft drop shadow and a vertical gloss make flat shapes read as buttons.
void glossyFill(cairo_t* cr, const Rgb& base, double /*x*/, double y, double /*w*/, double h) {
    // The gradient runs straight down from y to y + h, which is why x and w go unused. The base
    // colour sits at the middle, with a lighter top and a darker bottom.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    Rgb top = base.scaled(1.25), bottom = base.scaled(0.8);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 0.5, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    // The path is kept so that a caller can stroke the same outline. A caller that does not stroke
    // must call cairo_new_path before its next shape, or the old outline is drawn along with it.
    // The gradient stays as the source, so a stroke needs its own colour set first.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
}

// ---- cards ---------------------------------------------------------------

struct CardLook {
    // face is the card's ground and edge its outline; frame colours the inner line and the border
    // of a court panel, and court is that panel's ground.
    Rgb face, edge, frame, court;
    double indexScale;  // corner rank size relative to the card width
    bool doubleFrame;
    double edgeWidth;
};

CardLook cardLook(int style) {
    // The values fill CardLook by position, so a new field must be added to every row in the same
    // place. Style 0 and any number without a case get the plain white look; so does a text that
    // is not a number, which atoi reads as 0.
    switch (style) {
    case 1:
        return {{1.0, 0.97, 0.90}, {0.16, 0.30, 0.58}, {0.16, 0.30, 0.58}, {0.86, 0.90, 0.98}, 0.27, true, 1.5};
    case 2:
        return {{0.97, 0.98, 1.0}, {0.20, 0.22, 0.28}, {0.45, 0.47, 0.55}, {0.90, 0.92, 0.96}, 0.31, false, 3.5};
    case 3:
        return {{1.0, 0.96, 0.86}, {0.70, 0.52, 0.12}, {0.80, 0.60, 0.16}, {1.0, 0.92, 0.70}, 0.27, true, 2.5};
    default:
        return {{1, 1, 1}, {0.55, 0.55, 0.58}, {0.75, 0.75, 0.78}, {0.95, 0.93, 0.86}, 0.27, false, 1.5};
    }
}

const char* rankText(int rank) {
    // Indexed directly by rank, with an empty first entry so that the ace sits at 1. Nothing is
    // checked here: paintCard tests for 1 to 13 beforehand, and paintScreen forms its ranks as 1 +
    // index % 13.
    static const char* names[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return names[rank];
}

// Standard pip layouts in a unit box (column 0..1, row 0..1); rows below the
// middle are drawn upside down, as on a printed card.
const std::vector<std::pair<double, double>>& pips(int rank) {
    static const std::map<int, std::vector<std::pair<double, double>>> layouts = {
        {2, {{0.5, 0}, {0.5, 1}}},
        {3, {{0.5, 0}, {0.5, 0.5}, {0.5, 1}}},
        {4, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {5, {{0, 0}, {1, 0}, {0.5, 0.5}, {0, 1}, {1, 1}}},
        {6, {{0, 0}, {1, 0}, {0, 0.5}, {1, 0.5}, {0, 1}, {1, 1}}},
        {7, {{0, 0}, {1, 0}, {0.5, 0.25}, {0, 0.5}, {1, 0.5}, {0, 1}, {1, 1}}},
        {8, {{0, 0}, {1, 0}, {0.5, 0.25}, {0, 0.5}, {1, 0.5}, {0.5, 0.75}, {0, 1}, {1, 1}}},
        {9, {{0, 0}, {1, 0}, {0, 1 / 3.0}, {1, 1 / 3.0}, {0.5, 0.5}, {0, 2 / 3.0}, {1, 2 / 3.0}, {0, 1}, {1, 1}}},
        {10,
         {{0, 0},
          {1, 0},
          {0.5, 1 / 6.0},
          {0, 1 / 3.0},
          {1, 1 / 3.0},
          {0, 2 / 3.0},
          {1, 2 / 3.0},
          {0.5, 5 / 6.0},
          {0, 1},
          {1, 1}}},
    };
    // Ranks without a layout, the ace and the court cards, get this empty list. It is static like
    // the table, so the returned reference stays valid while the caller loops over it.
    static const std::vector<std::pair<double, double>> none;
    auto it = layouts.find(rank);
    return it == layouts.end() ? none : it->second;
}

void pip(cairo_t* cr, Suit suit, double x, double y, double size, bool flipped) {
    cairo_save(cr);
    // The origin moves to the pip before the turn, so a flipped pip turns on the spot; turning
    // first would throw it across the card. The fill uses the current source, so the caller sets
    // the suit's colour beforehand.
    cairo_translate(cr, x, y);
    if (flipped)
        cairo_rotate(cr, kPi);
    suitPath(cr, suit, 0, 0, size);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The court figure: a framed panel with a headdress for the rank, the big
// letter and the suit, so J, Q and K tell apart at a glance.
void courtFigure(cairo_t* cr, const Fonts& fonts, const CardLook& look, Suit suit, int rank, double w, double h) {
    // On a 104 by 144 card the panel starts at about (22.9, 28.8) and is 58.2 by 86.4. The
    // headdress then begins at 31.8, the letter is centred at 78.0 and the pip at 103.1, which
    // keeps the three stacked in that order.
    double fx = w * 0.22, fy = h * 0.20, fw = w * 0.56, fh = h * 0.60;
    roundedRect(cr, fx, fy, fw, fh, 4);
    setColour(cr, look.court);
    cairo_fill_preserve(cr);
    setColour(cr, look.frame);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    Rgb ink = suitColour(suit);
    // Headdress by rank: the king's crown, the queen's tiara, the jack's
    // feathered cap, in gold (darker on the pale panels of styles 1 and 3).
    const char* head = rank == 13 ? "crown" : rank == 12 ? "tiara" : "cap";
    drawGlyph(cr, head, fx + fw * 0.14, fy + 3, fw * 0.72, fh * 0.34, parseColour("gold").scaled(0.78));
    // Set only after the headdress, which is drawn in gold: the letter and the pip below take
    // whatever source is current.
    setColour(cr, ink);
    centredText(cr, fonts.bold, fh * 0.40, rankText(rank), w / 2, fy + fh * 0.57);
    pip(cr, suit, w / 2, fy + fh * 0.86, fh * 0.18, false);
}

bool paintCard(Ctx& c) {
    Suit suit;
    if (!parseSuit(c.p.param("suit"), suit)) {
        c.error = "card: unknown suit";
        return false;
    }
    // A missing rank is an empty text, which atoi turns into 0, so it fails the range test as
    // well. The test must stay ahead of the drawing, because rankText uses the rank as an array
    // index.
    int rank = std::atoi(c.p.param("rank").c_str());
    if (rank < 1 || rank > 13) {
        c.error = "card: rank out of 1..13";
        return false;
    }
    CardLook look = cardLook(std::atoi(c.p.param("style", "0").c_str()));
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;

    roundedRect(cr, 1, 1, w - 2, h - 2, w * 0.08);
    setColour(cr, look.face);
    cairo_fill_preserve(cr);
    setColour(cr, look.edge);
    cairo_set_line_width(cr, look.edgeWidth);
    cairo_stroke(cr);
    if (look.doubleFrame) {
        roundedRect(cr, 5, 5, w - 10, h - 10, w * 0.06);
        setColour(cr, look.frame, 0.7);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }

    // Corner index: rank at the top left, suit at the top right, both inside
    // the strip a covering card leaves visible in a column; the same turned
    // round at the bottom.
    Rgb ink = suitColour(suit);
    // On a card 104 wide with an index scale of 0.27 the font size is 28.1, and 25.3 for a 10.
    double rankSize = w * look.indexScale * (rank == 10 ? 0.9 : 1.0);
    for (int corner = 0; corner < 2; ++corner) {
        cairo_save(cr);
        if (corner == 1) {
            // With the origin at the bottom right and half a turn, the same coordinates as for the
            // first corner land in the opposite one, upside down.
            cairo_translate(cr, w, h);
            cairo_rotate(cr, kPi);
        }
        setColour(cr, ink);
        cairo_set_font_face(cr, c.fonts.bold);
        cairo_set_font_size(cr, rankSize);
        // Text is placed by its baseline, not by its visible edge. Taking the bearings off the
        // target point puts the ink's left and top edges at (rx, ry), whatever the shape of the
        // character.
        cairo_text_extents_t e;
        cairo_text_extents(cr, rankText(rank), &e);
        double rx = w * 0.07, ry = h * 0.045;
        if (rank == 10) {
            // "10" is set tight so it keeps to the same corner as one digit.
            cairo_save(cr);
            // Only the horizontal direction is squeezed, so only the x bearing is multiplied by
            // 0.82. The move is made before the scale, so the corner position itself is not
            // squeezed.
            cairo_translate(cr, rx - e.x_bearing * 0.82, ry - e.y_bearing);
            cairo_scale(cr, 0.82, 1);
            cairo_move_to(cr, 0, 0);
            cairo_show_text(cr, rankText(rank));
            cairo_restore(cr);
        } else {
            cairo_move_to(cr, rx - e.x_bearing, ry - e.y_bearing);
            cairo_show_text(cr, rankText(rank));
        }
        double suitSize = w * 0.26;
        pip(cr, suit, w - w * 0.07 - suitSize * 0.42, ry + suitSize * 0.52, suitSize, false);
        cairo_restore(cr);
    }

    // The restore at the end of each corner also brought back the earlier source colour, so the
    // ink has to be set again for the middle of the card.
    setColour(cr, ink);
    if (rank == 1) {
        pip(cr, suit, w / 2, h / 2, w * 0.50, false);
    } else if (rank <= 10) {
        // The unit layout is mapped onto this box. On a 104 by 144 card it spans 36.4 to 67.6
        // across and 38.9 to 105.1 down, so the seventh pip of a 7, the one at (0.5, 0.25), lands
        // at (52, 55.4). A pip exactly on the middle row stays upright.
        double left = w * 0.35, right = w * 0.65, top = h * 0.27, bottom = h * 0.73;
        double size = w * 0.18;
        for (auto [col, row] : pips(rank)) {
            double x = left + (right - left) * col, y = top + (bottom - top) * row;
            pip(cr, suit, x, y, size, row > 0.5);
        }
    } else {
        courtFigure(cr, c.fonts, look, suit, rank, w, h);
    }
    return true;
}

// The face buttons of the card-style chooser: a fanned ace and king of the style.
bool paintFaceSample(Ctx& c) {
    int style = std::atoi(c.p.param("style", "0").c_str());
    const int cw = 104, ch = 144;
    // The fan is allowed 1.45 card widths and 1.1 card heights, and the tighter of the two sets
    // the scale. A 200 by 120 picture gives min(1.33, 0.76), so the height decides.
    double s = std::min(c.w / (cw * 1.45), c.h / (ch * 1.1));
    for (int i = 0; i < 2; ++i) {
        Picture p;
        p.name = "sample";
        p.width = cw;
        p.height = ch;
        p.params = {
            {"suit", i == 0 ? "spade" : "heart"}, {"rank", i == 0 ? "1" : "13"}, {"style", std::to_string(style)}};
        cairo_save(c.cr);
        // cairo applies these steps to the drawing in reverse: the last translate puts the card's
        // centre on the origin, then it is scaled, turned, and moved to its side of the picture.
        // In another order the card would turn about its corner. The king comes second and
        // overlaps the ace.
        cairo_translate(c.cr, c.w / 2 + (i == 0 ? -0.22 : 0.22) * cw * s, c.h / 2 + ch * s * 0.02);
        cairo_rotate(c.cr, i == 0 ? -0.18 : 0.18);
        cairo_scale(c.cr, s, s);
        cairo_translate(c.cr, -cw / 2.0, -ch / 2.0);
        Ctx inner{c.cr, p, c.fonts, double(cw), double(ch), c.error};
        paintCard(inner);
        cairo_restore(c.cr);
    }
    return true;
}

// ---- table and screens ---------------------------------------------------

Rgb feltColour(const std::string& theme) {
    if (theme == "grey")
        return {0.36, 0.38, 0.40};
    if (theme == "red")
        return {0.55, 0.14, 0.12};
    // Green is also what a theme name without a case above gets.
    return {0.07, 0.42, 0.30};
}

void felt(cairo_t* cr, const std::string& theme, double w, double h, unsigned seed) {
    Rgb base = feltColour(theme);
    // The light centre sits a little above the middle. The radius, 0.6 of the diagonal, reaches
    // past the farthest corner, so the darkest colour is approached but not reached inside the
    // picture.
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h * 0.45, 0, w / 2, h * 0.45, std::hypot(w, h) * 0.6);
    Rgb in = base.scaled(1.18), out = base.scaled(0.55);
    cairo_pattern_add_color_stop_rgb(g, 0, in.r, in.g, in.b);
    cairo_pattern_add_color_stop_rgb(g, 1, out.r, out.g, out.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // Fine speckle for the cloth's weave.
    Noise n(seed);
    // One dot for every 60 square pixels: a 600 by 300 cloth gets 3000. Each dot takes three
    // numbers from the noise in a fixed order, so an extra draw in the loop would change the whole
    // speckle.
    int dots = static_cast<int>(w * h / 60);
    for (int i = 0; i < dots; ++i) {
        double x = n.next() * w, y = n.next() * h;
        bool light = n.next() > 0.5;
        cairo_set_source_rgba(cr, light ? 1 : 0, light ? 1 : 0, light ? 1 : 0, 0.035);
        cairo_rectangle(cr, x, y, 1.5, 1.5);
        cairo_fill(cr);
    }
}

bool paintBackground(Ctx& c) {
    std::string theme = c.p.param("theme", "green");
    // The seed comes from the size, so backgrounds of different sizes generally differ in speckle:
    // 960 by 640 gives 7360.
    felt(c.cr, theme, c.w, c.h, static_cast<unsigned>(c.w * 7 + c.h));
    if (c.p.param("layout") == "home") {
        // Large faint suits scattered over the home screen's cloth.
        Noise n(static_cast<unsigned>(c.h));
        // The suits take turns through i % 4. Sizes run from 8 to 18 percent of the shorter side,
        // so 48 to 108 pixels when that side is 600, and the tilt stays within 0.6 radians either
        // way.
        for (int i = 0; i < 14; ++i) {
            Suit s = static_cast<Suit>(i % 4);
            double size = (0.08 + 0.10 * n.next()) * std::min(c.w, c.h);
            double x = n.next() * c.w, y = n.next() * c.h, a = (n.next() - 0.5) * 1.2;
            cairo_save(c.cr);
            cairo_translate(c.cr, x, y);
            cairo_rotate(c.cr, a);
            suitPath(c.cr, s, 0, 0, size);
            cairo_set_source_rgba(c.cr, 1, 1, 1, 0.05);
            cairo_fill(c.cr);
            cairo_restore(c.cr);
        }
    }
    return true;
}

// A theme thumbnail: the cloth with a small fan of cards and a border.
bool paintThemeThumb(Ctx& c) {
    std::string theme = c.p.param("theme", "green");
    roundedRect(c.cr, 2, 2, c.w - 4, c.h - 4, 10);
    // felt paints everything the clip allows, so the clip is what rounds the cloth's corners. The
    // save and restore lift it again before the border and cards. Clipping also uses up the path,
    // so the outline is built a second time for the border.
    cairo_save(c.cr);
    cairo_clip(c.cr);
    felt(c.cr, theme, c.w, c.h, 3);
    cairo_restore(c.cr);
    roundedRect(c.cr, 2, 2, c.w - 4, c.h - 4, 10);
    setColour(c.cr, {1, 1, 1}, 0.8);
    cairo_set_line_width(c.cr, 3);
    cairo_stroke(c.cr);
    for (int i = 0; i < 3; ++i) {
        double cw = c.w * 0.26, ch = cw * 1.38;
        cairo_save(c.cr);
        // The card centres stand at 32, 50 and 68 percent of the width, tilted by -0.25, 0 and
        // 0.25 radians. Later cards overlap earlier ones.
        cairo_translate(c.cr, c.w * (0.32 + 0.18 * i), c.h * 0.55);
        cairo_rotate(c.cr, (i - 1) * 0.25);
        roundedRect(c.cr, -cw / 2, -ch / 2, cw, ch, 4);
        setColour(c.cr, {1, 1, 1});
        cairo_fill_preserve(c.cr);
        setColour(c.cr, {0.5, 0.5, 0.5});
        cairo_set_line_width(c.cr, 1);
        cairo_stroke(c.cr);
        Suit s = i == 1 ? Suit::Heart : Suit::Spade;
        setColour(c.cr, suitColour(s));
        suitPath(c.cr, s, 0, 0, cw * 0.5);
        cairo_fill(c.cr);
        cairo_restore(c.cr);
    }
    return true;
}

// An empty pile: a rounded outline on a darker cloth, with a ghost suit for a foundation.
bool paintSlot(Ctx& c) {
    roundedRect(c.cr, 2, 2, c.w - 4, c.h - 4, c.w * 0.08);
    cairo_set_source_rgba(c.cr, 0, 0, 0, 0.22);
    cairo_fill_preserve(c.cr);
    cairo_set_source_rgba(c.cr, 1, 1, 1, 0.55);
    cairo_set_line_width(c.cr, 2.5);
    cairo_stroke(c.cr);
    // A failed parse is no error here: it means a pile without a ghost suit. s has no value in
    // that case and is read only inside the branch.
    Suit s;
    if (parseSuit(c.p.param("suit"), s)) {
        suitPath(c.cr, s, c.w / 2, c.h / 2, c.w * 0.5);
        cairo_set_source_rgba(c.cr, 1, 1, 1, 0.35);
        cairo_fill(c.cr);
        centredText(c.cr, c.fonts.bold, c.w * 0.22, "A", c.w * 0.2, c.h * 0.12);
    }
    return true;
}

// A halo around a card size, for the pile the hint lights up.
bool paintGlow(Ctx& c) {
    Rgb g = c.colour("color", "#ffe066");
    // Ten faint rings, 1.2 pixels apart but 3 wide, overlap their neighbours, so the halo is
    // denser between its edges than any single ring.
    for (int i = 10; i >= 1; --i) {
        double inset = i * 1.2;
        roundedRect(c.cr, inset, inset, c.w - 2 * inset, c.h - 2 * inset, c.w * 0.1);
        setColour(c.cr, g, 0.09);
        cairo_set_line_width(c.cr, 3);
        cairo_stroke(c.cr);
    }
    // The bright line runs 12 pixels inside the picture on each side, so a picture must be 24
    // larger than the card it surrounds: 128 by 168 for a card of 104 by 144.
    roundedRect(c.cr, 12, 12, c.w - 24, c.h - 24, c.w * 0.08);
    setColour(c.cr, g, 0.95);
    cairo_set_line_width(c.cr, 3);
    cairo_stroke(c.cr);
    return true;
}

bool paintSuit(Ctx& c) {
    Suit s;
    if (!parseSuit(c.p.param("suit"), s)) {
        c.error = "suit: unknown suit";
        return false;
    }
    suitPath(c.cr, s, c.w / 2, c.h / 2, std::min(c.w, c.h) * 0.92);
    // The default is the suit's own colour, an Rgb and not a text, so the presence of the
    // parameter is tested first. The empty fallback is therefore not used.
    setColour(c.cr, c.p.params.count("color") ? c.colour("color", "") : suitColour(s));
    cairo_fill(c.cr);
    return true;
}

// A panel: popups, toasts, list rows, frames. Drawn plain enough that a
// nine-slice stretch of its middle keeps the rounded corners.
bool paintPanel(Ctx& c) {
    double r = std::atof(c.p.param("radius", "18").c_str());
    double alpha = std::atof(c.p.param("alpha", "1").c_str());
    double line = std::atof(c.p.param("line", "3").c_str());
    // The inset leaves room for the half of the border that falls outside the path, plus one
    // pixel. With a line of 3 the path starts at 2.5 and the border covers 1 to 4.
    roundedRect(c.cr, line / 2 + 1, line / 2 + 1, c.w - line - 2, c.h - line - 2, r);
    Rgb fill = c.colour("fill", "#ffffff");
    if (c.p.param("gloss") == "1") {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, c.h);
        Rgb top = fill.scaled(1.15), bottom = fill.scaled(0.85);
        cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, alpha);
        cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, alpha);
        cairo_set_source(c.cr, g);
        cairo_fill_preserve(c.cr);
        cairo_pattern_destroy(g);
    } else {
        // alpha goes into the fill alone; the border below is drawn without it, so a see-through
        // panel keeps a clear outline.
        setColour(c.cr, fill, alpha);
        cairo_fill_preserve(c.cr);
    }
    if (line > 0) {
        setColour(c.cr, c.colour("border", "#c9a13b"));
        cairo_set_line_width(c.cr, line);
        cairo_stroke(c.cr);
    }
    // With a line of 0 there is no stroke to use up the path that the fill kept, so it is dropped
    // here.
    cairo_new_path(c.cr);
    return true;
}

bool paintBar(Ctx& c) {
    Rgb fill = c.colour("fill", "green");
    double alpha = std::atof(c.p.param("alpha", "1").c_str());
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, c.h);
    Rgb top = fill.scaled(1.3), bottom = fill.scaled(0.8);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(c.cr, g);
    // Unlike a panel, a bar has no margin or border and fills the picture to its edges; the
    // default radius of 0 gives square corners.
    roundedRect(c.cr, 0, 0, c.w, c.h, std::atof(c.p.param("radius", "0").c_str()));
    cairo_fill(c.cr);
    cairo_pattern_destroy(g);
    return true;
}

// A button: a glossy rounded shape with an optional glyph and caption. The
// pressed look is darker and sits a little lower.
bool paintButton(Ctx& c) {
    bool pressed = c.p.param("pressed") == "1";
    std::string shape = c.p.param("shape", "round");
    Rgb fill = c.colour("fill", "#f2b632");
    if (pressed)
        fill = fill.scaled(0.78);
    // Pressing moves the face down by 2 and shortens the shadow's drop by 2, so the lower edge
    // stays put. In a picture 60 high the face is 51 high: released 3 + 51 + 3, pressed 5 + 51 +
    // 1, both ending at 57.
    double inset = 3, drop = pressed ? 1 : 3;
    double x = inset, y = inset + (pressed ? 2 : 0), w = c.w - 2 * inset, h = c.h - 2 * inset - 3;
    // Builds the button's shape moved down by dy, once for the shadow and once for the face. The
    // circle clears the path first, because cairo_arc would otherwise draw a line to it from the
    // current point.
    auto outline = [&](double dy) {
        if (shape == "circle") {
            cairo_new_path(c.cr);
            cairo_arc(c.cr, c.w / 2, y + h / 2 + dy, std::min(w, h) / 2, 0, 2 * kPi);
        } else {
            roundedRect(c.cr, x, y + dy, w, h, shape == "pill" ? h / 2 : std::min(w, h) * 0.22);
        }
    };
    if (c.p.param("flat") != "1") {
        outline(drop);
        cairo_set_source_rgba(c.cr, 0, 0, 0, 0.35);
        cairo_fill(c.cr);
    }
    outline(0);
    glossyFill(c.cr, fill, x, y, w, h);
    setColour(c.cr, fill.scaled(0.6));
    cairo_set_line_width(c.cr, 2);
    cairo_stroke(c.cr);
    std::string glyph = c.p.param("glyph");
    std::string text = c.p.param("text");
    Rgb ink = c.colour("ink", "#ffffff");
    // A glyph sits at the left when a caption follows it, or when the game
    // lays its own label over the right part (glyph_left=1).
    bool left = !text.empty() || c.p.param("glyph_left") == "1";
    if (!glyph.empty()) {
        // In a 200 by 60 button a glyph at the left takes a square of 32.6 from x = 12.2; alone,
        // it gets the middle 60 percent of the width.
        double gx = left ? x + h * 0.18 : x + w * 0.2;
        double gw = left ? h * 0.64 : w * 0.6;
        if (!drawGlyph(c.cr, glyph, gx, y + h * 0.18, gw, h * 0.64, ink)) {
            c.error = "button: unknown glyph " + glyph;
            return false;
        }
    }
    if (!text.empty()) {
        // This left is the edge of the caption's area and hides the flag of the same name above.
        // With a glyph in a 200 by 60 button the area runs from 43.8 to 197, and the text may take
        // 85 percent of it.
        double left = glyph.empty() ? x : x + h * 0.8;
        double size = fitTextSize(c.cr, c.face(), h * 0.45, text, (x + w - left) * 0.85);
        setColour(c.cr, ink);
        centredText(c.cr, c.face(), size, text, (left + x + w) / 2, y + h / 2);
    }
    return true;
}

// An icon: a glyph, on a disc or a rounded square when asked for.
bool paintIcon(Ctx& c) {
    std::string glyph = c.p.param("glyph");
    double pad = std::atof(c.p.param("pad", "0.08").c_str());
    std::string disc = c.p.param("disc");
    std::string tile = c.p.param("tile");
    if (!disc.empty() || !tile.empty()) {
        // When both are given, disc wins over tile, for the colour as well as the shape.
        Rgb back = parseColour(disc.empty() ? tile : disc);
        if (!disc.empty()) {
            cairo_arc(c.cr, c.w / 2, c.h / 2, std::min(c.w, c.h) / 2 - 2, 0, 2 * kPi);
        } else {
            roundedRect(c.cr, 2, 2, c.w - 4, c.h - 4, std::min(c.w, c.h) * 0.2);
        }
        glossyFill(c.cr, back, 0, 0, c.w, c.h);
        setColour(c.cr, back.scaled(0.6));
        cairo_set_line_width(c.cr, 2);
        cairo_stroke(c.cr);
        // A backing needs a wider margin so that the glyph stays inside its shape. On a 100 by 100
        // disc the glyph gets the 56 by 56 square in the middle, unless pad asks for still more
        // room.
        pad = std::max(pad, 0.22);
    }
    if (!drawGlyph(c.cr, glyph, c.w * pad, c.h * pad, c.w * (1 - 2 * pad), c.h * (1 - 2 * pad),
                   c.colour("color", "#ffffff"))) {
        c.error = "icon: unknown glyph " + glyph;
        return false;
    }
    return true;
}

// An achievement medal: a coloured disc in a gold ring with ribbon tails and a glyph.
bool paintBadge(Ctx& c) {
    Rgb fill = c.colour("fill", "#2f7fd0");
    double cx = c.w / 2, cy = c.h * 0.44, r = std::min(c.w, c.h) * 0.38;
    Rgb ribbon = fill.scaled(0.75);
    // The tails start at the medal's centre line and are drawn first, so the discs cover their
    // upper ends. side mirrors the shape to the left and right, and the point at 0.88 of the
    // height cuts the notch.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(c.cr, cx + side * r * 0.25, cy);
        cairo_line_to(c.cr, cx + side * r * 0.85, c.h * 0.97);
        cairo_line_to(c.cr, cx + side * r * 0.5, c.h * 0.88);
        cairo_line_to(c.cr, cx + side * r * 0.2, c.h * 0.97);
        cairo_close_path(c.cr);
        setColour(c.cr, ribbon);
        cairo_fill(c.cr);
    }
    cairo_arc(c.cr, cx, cy, r, 0, 2 * kPi);
    glossyFill(c.cr, parseColour("gold"), cx - r, cy - r, 2 * r, 2 * r);
    // glossyFill kept the outer circle. Without this, the inner fill would cover that circle too,
    // and the gold ring would be lost.
    cairo_new_path(c.cr);
    cairo_arc(c.cr, cx, cy, r * 0.8, 0, 2 * kPi);
    glossyFill(c.cr, fill, cx - r, cy - r, 2 * r, 2 * r);
    cairo_new_path(c.cr);
    // A caption takes the place of the glyph. The star is drawn only when neither parameter is
    // given.
    std::string text = c.p.param("text");
    if (!text.empty()) {
        setColour(c.cr, {1, 1, 1});
        double size = fitTextSize(c.cr, c.fonts.bold, r * 0.9, text, r * 1.3);
        centredText(c.cr, c.fonts.bold, size, text, cx, cy);
    } else if (!drawGlyph(c.cr, c.p.param("glyph", "star"), cx - r * 0.5, cy - r * 0.5, r, r, {1, 1, 1})) {
        c.error = "badge: unknown glyph";
        return false;
    }
    return true;
}

// A ribbon banner with its caption.
bool paintRibbon(Ctx& c) {
    Rgb fill = c.colour("fill", "#d23c3c");
    // The fold is how far each end is notched inwards. In a 300 by 60 ribbon it is 21; the caption
    // limit, the width less 2.6 folds, is 245.4, which leaves some room beyond both notches.
    double fold = c.h * 0.35;
    cairo_move_to(c.cr, 0, 0);
    cairo_line_to(c.cr, c.w, 0);
    cairo_line_to(c.cr, c.w - fold, c.h / 2);
    cairo_line_to(c.cr, c.w, c.h);
    cairo_line_to(c.cr, 0, c.h);
    cairo_line_to(c.cr, fold, c.h / 2);
    cairo_close_path(c.cr);
    glossyFill(c.cr, fill, 0, 0, c.w, c.h);
    cairo_new_path(c.cr);
    // A ribbon without a caption is one the game writes its own translated text on.
    std::string text = c.p.param("text");
    if (text.empty())
        return true;
    setColour(c.cr, c.colour("ink", "#ffffff"));
    double size = fitTextSize(c.cr, c.fonts.bold, c.h * 0.55, text, c.w - 2.6 * fold);
    centredText(c.cr, c.fonts.bold, size, text, c.w / 2, c.h / 2);
    return true;
}

// Sunburst behind the result screen's score.
bool paintRays(Ctx& c) {
    Rgb col = c.colour("color", "#fff2b0");
    // Half the diagonal reaches the corners, so the rays fill the picture, and the fade to clear
    // ends exactly there.
    double cx = c.w / 2, cy = c.h / 2, r = std::hypot(c.w, c.h) / 2;
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, col.r, col.g, col.b, 0.7);
    cairo_pattern_add_color_stop_rgba(g, 1, col.r, col.g, col.b, 0);
    for (int i = 0; i < 24; ++i) {
        // Each of the 24 steps is 15 degrees: 7.5 for the ray and 7.5 left open. The wedges gather
        // in one path and are filled together after the loop, sharing one gradient.
        double a0 = i * 2 * kPi / 24, a1 = a0 + kPi / 24;
        cairo_move_to(c.cr, cx, cy);
        cairo_line_to(c.cr, cx + r * std::cos(a0), cy + r * std::sin(a0));
        cairo_line_to(c.cr, cx + r * std::cos(a1), cy + r * std::sin(a1));
        cairo_close_path(c.cr);
    }
    cairo_set_source(c.cr, g);
    cairo_fill(c.cr);
    cairo_pattern_destroy(g);
    return true;
}

bool paintDisc(Ctx& c) {
    // The disc touches the edges along the shorter side; there is no margin for an outline.
    cairo_arc(c.cr, c.w / 2, c.h / 2, std::min(c.w, c.h) / 2, 0, 2 * kPi);
    setColour(c.cr, c.colour("color", "#ffffff"));
    cairo_fill(c.cr);
    return true;
}

// Parts of the on/off switch: the track in its on and off looks, the thumb
// and the mask that clips them.
bool paintSwitch(Ctx& c) {
    std::string part = c.p.param("part");
    if (part == "thumb") {
        cairo_arc(c.cr, c.w / 2, c.h / 2, std::min(c.w, c.h) / 2 - 2, 0, 2 * kPi);
        glossyFill(c.cr, {0.96, 0.96, 0.96}, 0, 0, c.w, c.h);
        setColour(c.cr, {0.6, 0.6, 0.6});
        cairo_set_line_width(c.cr, 1.5);
        cairo_stroke(c.cr);
        return true;
    }
    // The radius is half the height of the inset shape, so both ends are half circles. Mask and
    // track share this outline, which keeps them in line.
    roundedRect(c.cr, 1, 1, c.w - 2, c.h - 2, c.h / 2 - 1);
    if (part == "mask") {
        setColour(c.cr, {1, 1, 1});
        cairo_fill(c.cr);
        return true;
    }
    // A part that is not thumb, mask or on gets the off look.
    bool on = part == "on";
    // The switch's word is white: its green is dark enough for it (5:1; 0.18, 0.70, 0.30 gave 2.7:1).
    glossyFill(c.cr, on ? Rgb{0.10, 0.50, 0.20} : Rgb{0.55, 0.55, 0.58}, 0, 0, c.w, c.h);
    // No word on the track: the game writes its own translated "on" and "off" over it.
    cairo_new_path(c.cr);
    return true;
}

// A picture of a short text, such as the about screen's links.
bool paintLabel(Ctx& c) {
    std::string text = c.p.param("text");
    // A label without a text is a plain, see-through picture the game writes its own text on.
    if (text.empty())
        return true;
    setColour(c.cr, c.colour("color", "#ffffff"));
    double size = fitTextSize(c.cr, c.face(), c.h * 0.7, text, c.w * 0.96);
    centredText(c.cr, c.face(), size, text, c.w / 2, c.h / 2);
    if (c.p.param("underline") == "1") {
        // Measured with the face and size that the calls above left on the context, so this must
        // follow them. The line is centred on the picture with the text's own width.
        cairo_text_extents_t e;
        cairo_text_extents(c.cr, text.c_str(), &e);
        cairo_move_to(c.cr, (c.w - e.width) / 2, c.h * 0.86);
        cairo_line_to(c.cr, (c.w + e.width) / 2, c.h * 0.86);
        cairo_set_line_width(c.cr, 2);
        cairo_stroke(c.cr);
    }
    return true;
}

// The game's logo: three fanned cards over the name.
bool paintLogo(Ctx& c) {
    double cw = c.w * 0.2, ch = cw * 1.38;
    const Suit suits[3] = {Suit::Spade, Suit::Heart, Suit::Club};
    for (int i = 0; i < 3; ++i) {
        cairo_save(c.cr);
        // The cards stand just over half a card width apart, the outer two tilted by 0.3 radians,
        // and the last lies on top.
        cairo_translate(c.cr, c.w / 2 + (i - 1) * cw * 0.55, c.h * 0.36);
        cairo_rotate(c.cr, (i - 1) * 0.3);
        roundedRect(c.cr, -cw / 2, -ch / 2, cw, ch, cw * 0.1);
        setColour(c.cr, {1, 1, 1});
        cairo_fill_preserve(c.cr);
        setColour(c.cr, {0.5, 0.5, 0.5});
        cairo_set_line_width(c.cr, 2);
        cairo_stroke(c.cr);
        setColour(c.cr, suitColour(suits[i]));
        suitPath(c.cr, suits[i], 0, 0, cw * 0.55);
        cairo_fill(c.cr);
        cairo_restore(c.cr);
    }
    std::string name = c.p.param("text", "Kestrow");
    double size = fitTextSize(c.cr, c.fonts.bold, c.h * 0.26, name, c.w * 0.9);
    cairo_save(c.cr);
    cairo_set_source_rgba(c.cr, 0, 0, 0, 0.45);
    // The dark copy, 3 pixels right and down, goes first so that the gold name covers all but its
    // shadow.
    centredText(c.cr, c.fonts.bold, size, name, c.w / 2 + 3, c.h * 0.80 + 3);
    setColour(c.cr, parseColour("gold").scaled(1.1));
    centredText(c.cr, c.fonts.bold, size, name, c.w / 2, c.h * 0.80);
    cairo_restore(c.cr);
    return true;
}

// A share poster of the game server: the cloth, the logo and a caption.
bool paintPoster(Ctx& c) {
    felt(c.cr, c.p.param("theme", "green"), c.w, c.h, 5);
    Picture logo;
    // The logo is laid out as if in a picture of its own, 60 percent as large and starting at 20
    // percent of the width, which centres it. Its name falls at 54 percent of the poster's height,
    // clear of the caption at 82 percent.
    logo.width = static_cast<int>(c.w * 0.6);
    logo.height = static_cast<int>(c.h * 0.6);
    logo.params = {{"text", "Kestrow"}};
    cairo_save(c.cr);
    cairo_translate(c.cr, c.w * 0.2, c.h * 0.06);
    // inner refers to the local logo picture, which therefore has to live until paintLogo returns.
    Ctx inner{c.cr, logo, c.fonts, double(logo.width), double(logo.height), c.error};
    paintLogo(inner);
    cairo_restore(c.cr);
    std::string caption = c.p.param("text");
    if (!caption.empty()) {
        setColour(c.cr, {1, 1, 1});
        double size = fitTextSize(c.cr, c.fonts.bold, c.h * 0.09, caption, c.w * 0.9);
        centredText(c.cr, c.fonts.bold, size, caption, c.w / 2, c.h * 0.82);
    }
    return true;
}

// The result screen's king: a crowned face with a beard and a robe.
bool paintKing(Ctx& c) {
    double w = c.w, h = c.h;
    // The layers go from back to front: robe, its white stripe, face, beard, eyes and crown. Each
    // covers part of what came before, so their order matters.
    cairo_move_to(c.cr, w * 0.08, h);
    cairo_curve_to(c.cr, w * 0.1, h * 0.62, w * 0.3, h * 0.56, w * 0.5, h * 0.56);
    cairo_curve_to(c.cr, w * 0.7, h * 0.56, w * 0.9, h * 0.62, w * 0.92, h);
    cairo_close_path(c.cr);
    glossyFill(c.cr, {0.62, 0.10, 0.16}, 0, h * 0.5, w, h * 0.5);
    cairo_new_path(c.cr);
    cairo_rectangle(c.cr, w * 0.46, h * 0.62, w * 0.08, h * 0.38);
    setColour(c.cr, {1, 1, 1});
    cairo_fill(c.cr);
    // Circles take their radius from the width alone, so they stay round when the picture is not
    // square.
    cairo_arc(c.cr, w * 0.5, h * 0.40, w * 0.2, 0, 2 * kPi);
    setColour(c.cr, {0.98, 0.82, 0.68});
    cairo_fill(c.cr);
    // The beard follows two curves down to its tip and up the other side; a third returns to the
    // starting point, passing below the eyes.
    cairo_move_to(c.cr, w * 0.31, h * 0.42);
    cairo_curve_to(c.cr, w * 0.32, h * 0.66, w * 0.45, h * 0.70, w * 0.5, h * 0.72);
    cairo_curve_to(c.cr, w * 0.55, h * 0.70, w * 0.68, h * 0.66, w * 0.69, h * 0.42);
    cairo_curve_to(c.cr, w * 0.6, h * 0.52, w * 0.4, h * 0.52, w * 0.31, h * 0.42);
    setColour(c.cr, {0.92, 0.92, 0.90});
    cairo_fill(c.cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(c.cr, w * (0.5 + side * 0.08), h * 0.38, w * 0.025, 0, 2 * kPi);
        setColour(c.cr, {0.15, 0.12, 0.1});
        cairo_fill(c.cr);
    }
    // In a 200 by 200 picture the face begins at 40 and the crown ends at 56, so the crown sits on
    // the brow with no gap.
    drawGlyph(c.cr, "crown", w * 0.27, h * 0.02, w * 0.46, h * 0.26, parseColour("gold"));
    return true;
}

// A speech bubble in a theme colour, for the king's words.
bool paintBubble(Ctx& c) {
    Rgb fill = c.colour("fill", "green");
    double tail = c.h * 0.18;
    roundedRect(c.cr, 3, 3, c.w - 6, c.h - tail - 6, c.h * 0.2);
    // The tail begins one pixel above the lower edge of the body, so no gap opens between them. In
    // a bubble 100 high the body ends at 79, the tail starts at 78 and its tip is at 98.
    cairo_move_to(c.cr, c.w * 0.12, c.h - tail - 4);
    cairo_line_to(c.cr, c.w * 0.06, c.h - 2);
    cairo_line_to(c.cr, c.w * 0.26, c.h - tail - 4);
    cairo_close_path(c.cr);
    setColour(c.cr, fill.scaled(1.15));
    cairo_fill_preserve(c.cr);
    setColour(c.cr, parseColour("gold"));
    cairo_set_line_width(c.cr, 3);
    cairo_stroke(c.cr);
    return true;
}

// The default avatar: a person on a soft disc.
bool paintAvatar(Ctx& c) {
    cairo_arc(c.cr, c.w / 2, c.h / 2, std::min(c.w, c.h) / 2 - 1, 0, 2 * kPi);
    glossyFill(c.cr, c.colour("fill", "#7a8fa6"), 0, 0, c.w, c.h);
    // Drops the disc's outline, which glossyFill kept, so that it does not join the figure's path.
    cairo_new_path(c.cr);
    drawGlyph(c.cr, "person", c.w * 0.18, c.h * 0.16, c.w * 0.64, c.h * 0.64, {0.95, 0.95, 0.97});
    return true;
}

// A tutorial page's screenshot: a small table with columns of cards, and
// the page's move marked by an arrow.
bool paintScreen(Ctx& c) {
    int page = std::atoi(c.p.param("page", "1").c_str());
    bool landscape = c.p.param("layout") == "landscape";
    felt(c.cr, "green", c.w, c.h, 11u + page);
    double barH = c.h * (landscape ? 0.08 : 0.06);
    cairo_rectangle(c.cr, 0, 0, c.w, barH);
    setColour(c.cr, parseColour("green").scaled(0.8));
    cairo_fill(c.cr);
    // In landscape the columns use the middle 65 percent, leaving 17.5 percent on each side for
    // the cells and foundations.
    double area = landscape ? c.w * 0.65 : c.w;
    double x0 = landscape ? c.w * 0.175 : 0;
    // Eight cards and nine gaps share the width. With an area of 940 a card is 100 wide and 138
    // high, and a gap is about 15.6.
    double cw = area / 9.4, ch = cw * 1.38, gap = (area - 8 * cw) / 9;
    // In portrait the row of cells and foundations takes from 0.25 to 1.25 card heights below the
    // bar, so the columns begin at 1.5.
    double top = barH + (landscape ? c.h * 0.04 : ch * 1.5);
    Noise n(static_cast<unsigned>(page * 31));
    // index runs from 0 to 51: the quotient by 13 is the suit and the remainder plus 1 the rank,
    // so 27 is the 2 of the suit numbered 2.
    auto miniCard = [&](double x, double y, int index) {
        roundedRect(c.cr, x, y, cw, ch, cw * 0.1);
        setColour(c.cr, {1, 1, 1});
        cairo_fill_preserve(c.cr);
        setColour(c.cr, {0.5, 0.5, 0.5});
        cairo_set_line_width(c.cr, 1);
        cairo_stroke(c.cr);
        Suit s = static_cast<Suit>(index / 13);
        setColour(c.cr, suitColour(s));
        suitPath(c.cr, s, x + cw * 0.75, y + cw * 0.22, cw * 0.3);
        cairo_fill(c.cr);
        centredText(c.cr, c.fonts.bold, cw * 0.3, rankText(1 + index % 13), x + cw * 0.25, y + cw * 0.22);
    };
    // A shuffled deck, so no card shows twice; each page deals it differently.
    // Later pages show more play: aces gone home, a card parked in a cell.
    int homes = std::max(0, std::min(page - 1, 4)), parked = page % 3;
    // An ace shown on a foundation is left out of the deck. Page 3 has two aces home and 50 cards
    // to deal; from page 5 on, all four are home and 48 remain.
    std::vector<int> deck;
    for (int i = 0; i < 52; ++i)
        if (i % 13 != 0 || i / 13 >= homes)
            deck.push_back(i);
    for (size_t i = deck.size() - 1; i > 0; --i)
        std::swap(deck[i], deck[static_cast<size_t>(n.next() * (i + 1))]);
    // Cells and columns both deal from this one position, so no card is dealt twice.
    size_t next = 0;
    // Cells (the first four) and foundations above the columns in portrait, at
    // the sides in landscape.
    for (int i = 0; i < 8; ++i) {
        double x, y;
        if (landscape) {
            x = i < 4 ? c.w - cw - c.w * 0.02 : c.w * 0.02;
            y = barH + c.h * 0.03 + (i % 4) * (ch + c.h * 0.02);
        } else {
            x = gap / 2 + i * (area - gap) / 8;
            y = barH + ch * 0.25;
        }
        roundedRect(c.cr, x, y, cw, ch, cw * 0.1);
        cairo_set_source_rgba(c.cr, 1, 1, 1, 0.4);
        cairo_set_line_width(c.cr, 1.5);
        cairo_stroke(c.cr);
        // Foundations show aces 0, 13, 26 and 39 in turn, the same indexes kept out of the deck.
        // Parked cards fill the first cells: one on page 1, two on page 2, none on page 3.
        if (i >= 4 && i - 4 < homes) {
            miniCard(x, y, (i - 4) * 13 + 0);
        } else if (i < parked) {
            miniCard(x, y, deck[next++]);
        }
    }
    for (int col = 0; col < 8; ++col) {
        // Full columns hold 52 cards, 4 times 7 plus 4 times 6. Cards already home or parked make
        // the deck run out first, so the test on next ends the last columns early: page 3 deals
        // only 4 cards to the last one.
        int count = col < 4 ? 7 : 6;
        for (int k = 0; k < count && next < deck.size(); ++k)
            miniCard(x0 + gap + col * (cw + gap), top + k * ch * 0.3, deck[next++]);
    }
    // The move this page explains, from one column to another.
    int from = (page * 3) % 8, to = (from + 3 + page % 3) % 8;
    double fx = x0 + gap + from * (cw + gap) + cw / 2, tx = x0 + gap + to * (cw + gap) + cw / 2;
    // A column of 7 ends 2.8 card heights below top, and this is 2.9, so the arrow starts just
    // under the longest column.
    double y = top + 7 * ch * 0.3 + ch * 0.8;
    cairo_move_to(c.cr, fx, y);
    cairo_curve_to(c.cr, fx, y + ch, tx, y + ch, tx, y + ch * 0.1);
    setColour(c.cr, parseColour("gold"));
    cairo_set_line_width(c.cr, std::max(3.0, cw * 0.08));
    cairo_stroke(c.cr);
    drawGlyph(c.cr, "arrow_up", tx - cw * 0.3, y - ch * 0.2, cw * 0.6, cw * 0.6, parseColour("gold"));
    return true;
}

using PainterFn = std::function<bool(Ctx&)>;

// The words a picture may name as its painter. A new routine can be reached only once it has an
// entry here. The table is built on the first call and shared after that.
const std::map<std::string, PainterFn>& painters() {
    static const std::map<std::string, PainterFn> table = {
        {"card", paintCard},
        {"facesample", paintFaceSample},
        {"background", paintBackground},
        {"thumb", paintThemeThumb},
        {"slot", paintSlot},
        {"glow", paintGlow},
        {"suit", paintSuit},
        {"panel", paintPanel},
        {"bar", paintBar},
        {"button", paintButton},
        {"icon", paintIcon},
        {"badge", paintBadge},
        {"ribbon", paintRibbon},
        {"rays", paintRays},
        {"disc", paintDisc},
        {"switch", paintSwitch},
        {"label", paintLabel},
        {"logo", paintLogo},
        {"king", paintKing},
        {"bubble", paintBubble},
        {"avatar", paintAvatar},
        {"screen", paintScreen},
        {"poster", paintPoster},
    };
    return table;
}

}  // namespace

bool paintPicture(cairo_t* cr, const Picture& picture, const Fonts& fonts, std::string& error) {
    auto it = painters().find(picture.painter);
    // An unknown word fails before the context is touched.
    if (it == painters().end()) {
        error = "unknown painter " + picture.painter;
        return false;
    }
    Ctx c{cr, picture, fonts, double(picture.width), double(picture.height), error};
    // Undoes whatever transform, clip, source or font a painter leaves behind, even when it fails.
    // The current path is not part of the saved state, which is why painters clear leftover
    // outlines themselves.
    cairo_save(cr);
    bool ok = it->second(c);
    cairo_restore(cr);
    return ok;
}

}  // namespace art
