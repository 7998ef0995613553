#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/TextAlignment.h"

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;

namespace engine::media {

/// How a text is set: the font (a TrueType file, or empty for the system font),
/// its size in points (one point is one design unit), and the box it is set in.
struct TextStyle {
    std::string fontFile;
    std::string systemFamily;  ///< a system face asked for by name; the default face when empty or unknown
    float fontSize = 12.0f;
    float boxWidth = 0.0f;   ///< 0: lines are as long as they are
    float boxHeight = 0.0f;  ///< 0: as high as the text needs
    TextHAlignment hAlign = TextHAlignment::LEFT;
    TextVAlignment vAlign = TextVAlignment::TOP;
    bool wholePhrases = false;  ///< lines break only between phrases (Label::setKeepPhrasesWhole)
};

/// A laid-out text. It is measured without any drawing surface, with fixed font
/// options, so the size a headless test reads is the size drawn on screen.
class TextLayout {
public:
    TextLayout(const std::string& text, const TextStyle& style);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    /// The box the text occupies: the fixed box where one is set, else the text's own extent.
    float width() const { return _width; }
    float height() const { return _height; }
    /// The laid-out lines' own box, measured from the box's top-left corner with y down.
    Rect textBox() const { return _textBox; }
    /// The box of the glyphs' own pixels, measured the same way.
    Rect inkBox() const { return _inkBox; }
    /// The number of lines after wrapping.
    int lineCount() const;
    /// The text of each line after wrapping, in order (a line's closing break left out).
    std::vector<std::string> lineTexts() const;
    /// How many characters no font could show.
    int missingGlyphCount() const;
    /// Whether the font asked for was found (the system font stands in when not).
    bool fontFound() const { return _fontFound; }
    /// Draws the text with the current source; the context's origin is the
    /// box's top-left corner and its y axis points down.
    void draw(cairo_t* cr) const;

private:
    PangoLayout* _layout = nullptr;
    float _width = 0;
    float _height = 0;
    float _offsetX = 0;
    float _offsetY = 0;
    Rect _textBox;
    Rect _inkBox;
    bool _clip = false;
    bool _fontFound = true;
};

}  // namespace engine::media
