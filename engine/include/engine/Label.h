#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/KeptCopy.h"
#include "engine/Node.h"
#include "engine/TextAlignment.h"

namespace engine {

namespace media {
class TextLayout;
}

/// A text node. Its content size is measured from the font as soon as the text
/// or a setting changes, headless or not: a fixed box when one is set, a width
/// with free height, or the text's own extent. The lower-left corner of that box
/// is the node's origin.
class Label : public Node {
public:
    /// A label drawn from a TrueType file (found through the search paths). A
    /// missing file falls back to the system font rather than failing.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(0, 0), TextHAlignment hAlign = TextHAlignment::LEFT,
                                TextVAlignment vAlign = TextVAlignment::TOP);
    /// A label in the system font (the font name is a hint; empty means the default
    /// face), with fallbacks for Chinese, Japanese, Korean, Thai and Hindi.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size(0, 0),
                                       TextHAlignment hAlign = TextHAlignment::LEFT,
                                       TextVAlignment vAlign = TextVAlignment::TOP);
    /// An empty label in the system font at size 12.
    static Label* create();

    Label();
    ~Label() override;
    bool init() override;

    virtual void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    std::string getNodeText() const override { return _text; }

    /// A fixed text box (width 0: no box; height 0: as high as the text needs). Text wraps at the width.
    void setDimensions(float width, float height);
    Size getDimensions() const { return Size(_boxWidth, _boxHeight); }
    void setWidth(float width) { setDimensions(width, _boxHeight); }
    void setHeight(float height) { setDimensions(_boxWidth, height); }
    /// The box's width and height as set (0 when unset).
    float getWidth() const { return _boxWidth; }
    float getHeight() const { return _boxHeight; }

    /// Lines break only between phrases: after a space or an East Asian closing mark (。、！？),
    /// before an opening bracket; never inside a word of a language that writes no spaces. A
    /// phrase wider than the box runs past it (getTextRect shows it).
    void setKeepPhrasesWhole(bool keep);
    bool getKeepPhrasesWhole() const { return _wholePhrases; }

    void setAlignment(TextHAlignment hAlign);
    void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
    void setHorizontalAlignment(TextHAlignment hAlign) { setAlignment(hAlign, _vAlign); }
    void setVerticalAlignment(TextVAlignment vAlign) { setAlignment(_hAlign, vAlign); }
    TextHAlignment getHorizontalAlignment() const { return _hAlign; }
    TextVAlignment getVerticalAlignment() const { return _vAlign; }

    /// The TrueType file (empty for the system font).
    const std::string& getFontFile() const { return _fontFile; }
    void setFontFile(const std::string& fontFile);
    void setSystemFontName(const std::string& fontName);
    const std::string& getSystemFontName() const { return _systemFontName; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setSystemFontSize(float size) { setFontSize(size); }
    float getSystemFontSize() const { return _fontSize; }
    /// The text's own colour (with alpha); the node colour and opacity multiply it.
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }

    /// The number of lines after wrapping (0 for no text).
    int getStringNumLines() const;
    /// The text of each line after wrapping, in order (none for no text).
    std::vector<std::string> getLineTexts() const;
    /// Whether the TrueType file asked for was found.
    bool isFontFound() const;
    /// How many characters no installed font could show (drawn as boxes).
    int getMissingGlyphCount() const;

    /// The box of the laid-out text in the node's space, as the lines are set in it: it can
    /// be narrower than a fixed box (short lines, aligned) or reach out of it (a fixed height
    /// too small for the lines, which is then cut).
    Rect getTextRect() const;
    Rect getDrawnRect() const override { return getTextRect(); }
    /// The box of the glyphs' own pixels in the node's space (within the text's box, save
    /// for a glyph that leans out of it), cut by nothing.
    Rect getInkRect() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    static Label* make(const std::string& text, const std::string& fontFile, const std::string& systemFont, float size,
                       const Size& dimensions, TextHAlignment h, TextVAlignment v);
    void relayout();

    std::string _text;
    std::string _fontFile;
    std::string _systemFontName;
    float _fontSize = 12.0f;
    float _boxWidth = 0;
    float _boxHeight = 0;
    TextHAlignment _hAlign = TextHAlignment::LEFT;
    TextVAlignment _vAlign = TextVAlignment::TOP;
    bool _wholePhrases = false;
    Color4B _textColor = Color4B::WHITE;
    std::unique_ptr<media::TextLayout> _layout;
    // The text as last drawn, while its layout, colour, scale and place stay.
    KeptCopy _kept;
};

}  // namespace engine
